// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and all its handlers: the exercise cycle (draw, type, check, correct, reveal,
// reduced row) and the level, the work mode and the three commands F10, F5 and F1. The window
// itself is built from its layout table (Construction.h).
#pragma once

#include "Fiche.h"

#include <QUrl>

// A box's verdict from the colour that shows it: "juste", "faux", or empty while unjudged.
QString VerdictEnMots(TColor couleur);

class TForm1 : public TForm {
public:
    explicit TForm1(QWidget* parent = nullptr);

    // Controls the handlers name directly; the others are found by composed name.
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TLabel* Label13 = nullptr;
    TLabel* Label29 = nullptr;
    TLabel* Label31 = nullptr;
    TLabel* Label32 = nullptr;
    TMemo* Memo1 = nullptr;
    TShape* Shape7 = nullptr;
    TBevel* Bevel1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;

    // Start-up
    void FormActivate(TObject* Sender);
    bool WMSysCommand(TWMSysCommand& Message);

    // Exercise cycle
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Verifier();
    void Button3Click(TObject* Sender);
    void Reponse();
    void Simplifier();
    void MemoClick(TObject* Sender);
    void MemoKeyPress(TObject* Sender, unsigned char& Key);
    void MemoColorChange(TObject* Sender);

    // Level, mode and commands
    void RadioGroup1Click(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void RAZ1Click(TObject* Sender);
    void Changerdemodedetravail1Click(TObject* Sender);
    void Aide1Click(TObject* Sender);

    // What opens the help document; the desktop's opener unless a test puts its own.
    static std::function<void(const QUrl&)> OuvrirDocument;
    // Whether the document is a file of the current folder, without which F1 does nothing; not
    // where it is the site's, out of the program's sight (Navigateur.h).
    static inline bool AideDansLeDossier = true;

    // The two mode messages as the mode switch writes them.
    static const QString MessageEntrainement;
    static const QString MessageTest;

protected:
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    TLabel* Libelle(const QString& prefixe, int n) const {
        return Composant<TLabel>(prefixe, n);
    }
    TMemo* Boite(int n) const {
        return Composant<TMemo>(QStringLiteral("Memo"), n);
    }
    void CacherRangee4();
    void DecrireBoite(TMemo* boite, bool revelee);
};
