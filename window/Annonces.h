// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told when the window changes without a focus move that would say it:
// the fraction drawn, the verdicts of a check, the revealed answers, the reduced row, the mode
// and the score. Each message is a notification that the reader speaks as it appears; nothing
// of it is drawn. Messages are short French sentences without colons (read aloud as words) and
// with numbers as digits.
#pragma once

#include "Exercice.h"

#include <QWidget>

#include <array>
#include <vector>

class TForm;

// A 1×1 child at the window's corner that paints nothing and takes neither the focus nor
// clicks. Its accessible role is Notification and its name the message; it is shown again for
// each message, since that is what makes a reader speak it.
class TAnnonce : public QWidget {
public:
    explicit TAnnonce(QWidget* fiche);
    // Shown once the running handler returns: a handler that runs inside another (the level
    // and mode changes inside the reset) leaves only the outer one's message.
    void Annoncer(const QString& message);
    QString Message() const { return accessibleName(); }

    static TAnnonce* De(const TForm& fiche);

protected:
    void paintEvent(QPaintEvent*) override {}

private:
    void Montrer();
    QString Prochain;
    bool Prevu = false;
};

// A check as Verifier found it: its outcome and each box's verdict, Memo1 to Memo6.
enum class Verdict { NonJuge, Juste, Faux };
struct Verification {
    Exercice::Issue issue;
    std::array<Verdict, Exercice::NombreDeBoites> verdicts;
};

// One call at the end of each handler, with what the handler did that the controls do not say.
void AnnoncerTirage(const TForm& fiche);
void AnnoncerVerification(const TForm& fiche, const Verification& verification);
// The boxes the reveal wrote, by number.
void AnnoncerReponse(const TForm& fiche, const std::vector<int>& revelees);
void AnnoncerNiveau(const TForm& fiche);
void AnnoncerMode(const TForm& fiche);
void AnnoncerArret(const TForm& fiche);
void AnnoncerRemiseAZero(const TForm& fiche);

// The description of a box whose expected value the reveal wrote (it has no verdict colour).
inline const char* const ReponseDonnee = "réponse donnée";
