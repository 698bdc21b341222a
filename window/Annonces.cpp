// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Annonces.h"

#include "Disposition.h"
#include "Fiche.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>

#include <algorithm>

namespace {
const QString NomDeLAnnonce = QStringLiteral("Annonce");

QString Texte(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A sentence from a piece of text: capital first, full stop last.
QString Phrase(QString texte) {
    if (texte.isEmpty()) return texte;
    texte[0] = texte[0].toUpper();
    if (!texte.endsWith('.') && !texte.endsWith('!')) texte += '.';
    return texte;
}

QString Phrases(const QStringList& morceaux) {
    QStringList phrases;
    for (const QString& m : morceaux)
        if (!m.isEmpty()) phrases << Phrase(m);
    return phrases.join(' ');
}

TMemo* Boite(const TForm& fiche, int n) {
    return fiche.Composant<TMemo>(QStringLiteral("Memo"), n);
}
TLabel* Libelle(const TForm& fiche, const QString& prefixe, int n) {
    return fiche.Composant<TLabel>(prefixe, n);
}
QString Legende(const TForm& fiche, const QString& prefixe, int n) {
    TLabel* l = Libelle(fiche, prefixe, n);
    return l ? l->Caption() : QString();
}

// "1 case fausse", "2 cases fausses".
QString Cases(int nombre, const char* adjectif) {
    const QString s = nombre > 1 ? QStringLiteral("s") : QString();
    return QStringLiteral("%1 case%2 %3%2").arg(nombre).arg(s, Texte(adjectif));
}

QString Fraction(const TForm& fiche) {
    return QStringLiteral("%1 sur %2").arg(Legende(fiche, "Label", 1), Legende(fiche, "Label", 4));
}

// N/D = q + r/D, as the third row reads once it is right.
QString Decomposition(const TForm& fiche) {
    return Texte("%1 égale %2 plus %3 sur %4")
        .arg(Fraction(fiche), QString::fromStdString(Exercice::TexteAttendu(3)),
             QString::fromStdString(Exercice::TexteAttendu(6)), Legende(fiche, "Label", 4));
}

// Row 4 when it is shown.
QString RangeeReduite(const TForm& fiche) {
    TLabel* entier = Libelle(fiche, "Label", 31);
    if (!entier || !entier->Visible()) return QString();
    return Texte("ligne 4, fraction réduite, %1 plus %2 sur %3")
        .arg(entier->Caption(), Legende(fiche, "Label", 32), Legende(fiche, "Label", 29));
}

int Niveau(const TForm& fiche) {
    auto* groupe = fiche.Composant<TRadioGroup>(QStringLiteral("RadioGroup1"));
    return groupe ? groupe->ItemIndex() : -1;
}

// The work mode where the handlers read it (Unit1's MemoClick).
bool ModeTest() {
    return Exercice::Entrainement == 0;
}

// The selected level's line of the score, as its labels show it, in test mode only.
QString Score(const TForm& fiche) {
    const int niveau = Niveau(fiche);
    if (!ModeTest() || niveau < 0 || niveau >= Exercice::NombreDeNiveaux) return QString();
    return Texte("niveau %1, essais %2, bonnes réponses %3")
        .arg(niveau + 1)
        .arg(Legende(fiche, "Label4", niveau + 1), Legende(fiche, "Label2", niveau + 1));
}

QString PremiereCase(const TForm& fiche) {
    TMemo* premiere = Boite(fiche, 1);
    return Texte("première case, ") + (premiere ? premiere->accessibleName() : QString());
}

const QString BoutonTirer = QStringLiteral("bouton Tirer");
const QString CorrigerAuClavier =
    QString::fromUtf8("retour arrière dans une case la vide pour corriger");

// The mode message on one line.
QString MessageDuMode(const TForm& fiche) {
    return Legende(fiche, "Label", 13).replace(QLatin1String("\r\n"), QLatin1String(" "));
}

void Annoncer(const TForm& fiche, const QStringList& morceaux) {
    if (TAnnonce* annonce = TAnnonce::De(fiche)) annonce->Annoncer(Phrases(morceaux));
}
} // namespace

// Qt 6.8 has announcements of its own: AT-SPI's Announcement signal, which Orca 48 and later
// speak, and UI Automation's notification event on Windows. Before it a reader hears only a
// notification object that is shown again (Orca 43 with Qt 6.4), and Windows nothing.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
namespace {
QWidget* CreerPorteur(QWidget*) {
    return nullptr;
}
} // namespace

void TAnnonce::Envoyer() {
    QAccessibleAnnouncementEvent evenement(Fiche, Dernier);
    QAccessible::updateAccessibility(&evenement);
}

bool AnnoncesDeQt() {
    return true;
}

QString MessageAnnonce(const QAccessibleEvent& evenement) {
    if (evenement.type() != QAccessible::Announcement) return QString();
    return static_cast<const QAccessibleAnnouncementEvent&>(evenement).message();
}
#else
namespace {
// A 1×1 child at the window's corner that paints nothing and takes neither the focus nor
// clicks; its accessible role is Notification and its name the message.
class TNotification : public QWidget {
public:
    explicit TNotification(QWidget* fiche) : QWidget(fiche) {
        setGeometry(0, 0, 1, 1);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

QAccessibleInterface* Fabrique(const QString& /*classe*/, QObject* objet) {
    if (auto* notification = dynamic_cast<TNotification*>(objet))
        return new QAccessibleWidget(notification, QAccessible::Notification);
    return nullptr;
}

QWidget* CreerPorteur(QWidget* fiche) {
    static const bool installee = (QAccessible::installFactory(&Fabrique), true);
    (void)installee;
    return new TNotification(fiche);
}
} // namespace

// Shown again for each message, since that is what makes a reader speak it.
void TAnnonce::Envoyer() {
    Porteur->hide();
    Porteur->setAccessibleName(Dernier);
    Porteur->show();
}

bool AnnoncesDeQt() {
    return false;
}

QString MessageAnnonce(const QAccessibleEvent& evenement) {
    if (evenement.type() != QAccessible::ObjectShow ||
        !dynamic_cast<TNotification*>(evenement.object()))
        return QString();
    return static_cast<QWidget*>(evenement.object())->accessibleName();
}
#endif

TAnnonce::TAnnonce(QWidget* fiche) : QObject(fiche), Fiche(fiche), Porteur(CreerPorteur(fiche)) {
    setObjectName(NomDeLAnnonce);
}

TAnnonce* TAnnonce::De(const TForm& fiche) {
    return dynamic_cast<TAnnonce*>(
        fiche.findChild<QObject*>(NomDeLAnnonce, Qt::FindDirectChildrenOnly));
}

void TAnnonce::Annoncer(const QString& message) {
    Prochain = message;
    if (Prevu) return;
    Prevu = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            Prevu = false;
            Dernier = Prochain;
            ++NombreDEnvois;
            if (RelaisDesAnnonces) RelaisDesAnnonces(Dernier);
            Envoyer();
        },
        Qt::QueuedConnection);
}

void AnnoncerTirage(const TForm& fiche) {
    Annoncer(fiche, {Texte("nouvelle fraction, ") + Fraction(fiche), PremiereCase(fiche)});
}

void AnnoncerVerification(const TForm& fiche, const Verification& verification) {
    if (verification.issue == Exercice::Issue::ToutJuste) {
        Annoncer(fiche, {Texte("tout est juste"), Decomposition(fiche), RangeeReduite(fiche),
                         Score(fiche), BoutonTirer});
        return;
    }
    int justes = 0, vides = 0;
    QStringList fausses;
    for (int n : OrdreDesBoites()) {
        const TMemo* boite = Boite(fiche, n);
        if (!boite) continue;
        switch (verification.verdicts[static_cast<std::size_t>(n - 1)]) {
        case Verdict::Juste:
            ++justes;
            break;
        case Verdict::Faux:
            fausses << boite->accessibleName();
            break;
        case Verdict::NonJuge:
            ++vides;
            break;
        }
    }
    QStringList morceaux;
    if (vides > 0) morceaux << Cases(vides, "vide");
    if (!fausses.isEmpty()) morceaux << Cases(static_cast<int>(fausses.size()), "fausse");
    morceaux << fausses;
    if (justes > 0) morceaux << Cases(justes, "juste");
    // In training mode a wrong box can be emptied from the keyboard (Unit1's MemoClick).
    if (!fausses.isEmpty() && !ModeTest()) morceaux << CorrigerAuClavier;
    morceaux << Score(fiche);
    morceaux << (vides > 0 ? PremiereCase(fiche) : Texte("bouton Réponse"));
    Annoncer(fiche, morceaux);
}

void AnnoncerReponse(const TForm& fiche, const std::vector<int>& revelees) {
    QStringList morceaux{Texte(ReponseDonnee)};
    for (int n : OrdreDesBoites())
        if (const TMemo* boite = Boite(fiche, n);
            boite && std::find(revelees.begin(), revelees.end(), n) != revelees.end())
            morceaux << boite->accessibleName() + QStringLiteral(", ") + boite->Text();
    morceaux << Decomposition(fiche) << RangeeReduite(fiche) << BoutonTirer;
    Annoncer(fiche, morceaux);
}

void AnnoncerNiveau(const TForm& fiche) {
    Annoncer(fiche, {QStringLiteral("niveau %1").arg(Niveau(fiche) + 1),
                     Score(fiche).section(", ", 1), BoutonTirer});
}

void AnnoncerMode(const TForm& fiche) {
    Annoncer(fiche, {ModeTest() ? Texte("mode test") : Texte("mode entraînement"),
                     MessageDuMode(fiche), Score(fiche), BoutonTirer});
}

void AnnoncerArret(const TForm& fiche) {
    Annoncer(fiche, {Texte("exercice arrêté"), Texte("tu peux changer de niveau ou de mode"),
                     BoutonTirer});
}

void AnnoncerRemiseAZero(const TForm& fiche) {
    Annoncer(fiche, {Texte("remise à zéro"), Texte("score à zéro, niveau 1, mode entraînement"),
                     BoutonTirer});
}
