// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told when the window changes without a focus move that would say it:
// the fraction drawn, the verdicts of a check, the revealed answers, the reduced row, the mode
// and the score. Each message is a notification that the reader speaks as it appears; nothing
// of it is drawn. Messages are short French sentences without colons (read aloud as words) and
// with numbers as digits.
#pragma once

#include "Exercice.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QAccessibleEvent;
class QWidget;
class TForm;

// The window's voice. A message is sent once the running handler returns: a handler that runs
// inside another (the level and mode changes inside the reset) leaves only the outer one's
// message. How it reaches a reader depends on the Qt version (Annonces.cpp, Envoyer).
class TAnnonce : public QObject {
public:
    explicit TAnnonce(QWidget* fiche);
    void Annoncer(const QString& message);
    // The last message sent.
    QString Message() const { return Dernier; }
    int Envois() const { return NombreDEnvois; }
    // The 1×1 notification child that carries the messages where Qt has no announcements of
    // its own, else none.
    QWidget* Notification() const { return Porteur; }

    static TAnnonce* De(const TForm& fiche);

private:
    void Envoyer();
    QWidget* const Fiche;
    QWidget* Porteur = nullptr;
    QString Prochain, Dernier;
    bool Prevu = false;
    int NombreDEnvois = 0;
};

// Where each message goes as well, just before the reader's event: set where the reader hears
// no such event (the browser's page, Navigateur.cpp).
inline std::function<void(const QString&)> RelaisDesAnnonces;

// A check as Verifier found it: its outcome and each box's verdict, Memo1 to Memo6.
enum class Verdict { NonJuge, Juste, Faux };
struct Verification {
    Exercice::Issue issue;
    std::array<Verdict, Exercice::NombreDeBoites> verdicts;
};

// The message that this accessibility event gives a reader, or an empty text when it is not
// one of the window's announcements: what a test or a bridge watching the events hears.
QString MessageAnnonce(const QAccessibleEvent& evenement);
// Whether this build sends Qt's own announcement events rather than a notification child.
bool AnnoncesDeQt();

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
