// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "Annonces.h"
#include "Construction.h"
#include "Exercice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

using namespace Exercice;

namespace {
QString IntToStr(std::int32_t valeur) {
    return QString::number(valeur);
}
QString Texte(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

const QString TForm1::MessageEntrainement =
    QStringLiteral(u"Tu peux corriger tes erreurs tant\r\nque tu n'as pas vu la réponse.");
const QString TForm1::MessageTest =
    QStringLiteral(u"Attention ! Tu n'as droit qu'à\r\nune seule réponse !");

#ifdef Q_OS_WIN
namespace {
HWND FenetrePrincipale() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TForm1*>(w) && w->isVisible()) return reinterpret_cast<HWND>(w->winId());
    return nullptr;
}
} // namespace

// The shell's default action on the document, owned by the main window, by its relative name:
// the name is plain ASCII whatever the folder's, which the 8-bit call could not always spell.
std::function<void(const QUrl&)> TForm1::OuvrirDocument = [](const QUrl& /*url*/) {
    ShellExecuteA(FenetrePrincipale(), nullptr, "Partilo.pdf", nullptr, nullptr, SW_SHOW);
};
#else
std::function<void(const QUrl&)> TForm1::OuvrirDocument = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
};
#endif

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    Construire(*this);
    for (int n = 1; n <= NombreDeBoites; ++n) {
        TMemo* boite = Boite(n);
        boite->OnColorChange = [this](TObject* s) { MemoColorChange(s); };
        // The reveal's mark goes with the value it marks: the resets that empty a box without
        // painting it take it off.
        QObject::connect(boite, &QLineEdit::textChanged, this, [this, boite] {
            if (boite->accessibleDescription() == Texte(ReponseDonnee)) DecrireBoite(boite, false);
        });
    }
}

// Start-up

void TForm1::FormActivate(TObject* /*Sender*/) {
    Entrainement = 1;
    for (int n = 1; n <= 6; ++n) {
        Boite(n)->SetColor(CouleurNeutre);
        Boite(n)->Clear();
    }
}

bool TForm1::WMSysCommand(TWMSysCommand& Message) {
    // $F000 is the size command; $F001 to $F008 are the drags of each edge and corner.
    if ((Message.CmdType() & 0xFFF0) == CommandeTaille) {
        Message.Result = 0;
        Message.Arrete = true;
        return true;
    }
    return false;
}

#ifdef Q_OS_WIN
// The window's own commands come as system commands; the form's placement and scale are
// TForm's (Fiche.cpp).
bool TForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND) {
        TWMSysCommand commande;
        commande.WParam = msg->wParam;
        if (WMSysCommand(commande)) {
            *result = commande.Result;
            return true;
        }
    }
    return TForm::nativeEvent(eventType, message, result);
}
#endif

// Exercise cycle

void TForm1::Button1Click(TObject* /*Sender*/) {
    TirerAuNiveau(RadioGroup1->ItemIndex());
    for (int n = 4; n <= 12; ++n) Libelle("Label", n)->SetCaption(IntToStr(Denominateur));
    for (int n = 1; n <= 3; ++n) Libelle("Label", n)->SetCaption(IntToStr(Numerateur));
    for (int n = 1; n <= 6; ++n) {
        TMemo* boite = Boite(n);
        boite->Clear();
        boite->SetColor(CouleurNeutre);
        boite->SetReadOnly(false);
        boite->SetFontColor(clBlue);
    }
    CacherRangee4();
    RadioGroup1->SetEnabled(false);
    CheckBox1->SetEnabled(false);
    Button2->SetEnabled(true);
    Button1->SetEnabled(false);
    Memo1->SetFocus();
    AnnoncerTirage(*this);
}

void TForm1::Button2Click(TObject* /*Sender*/) {
    Verifier();
}

void TForm1::Verifier() {
    for (int n = 1; n <= 6; ++n) {
        TMemo* boite = Boite(n);
        if (boite->Text().isEmpty()) continue;
        boite->SetColor(Juste(n, boite->Text().toStdString()) ? clLime : clRed);
        boite->SetReadOnly(true);
    }

    const int niveau = RadioGroup1->ItemIndex();
    bool toutJuste = true;
    bool incomplet = false;
    Verification verification{};
    for (int n = 1; n <= 6; ++n) {
        const TColor couleur = Boite(n)->Color();
        toutJuste = toutJuste && couleur == clLime;
        incomplet = incomplet || couleur == CouleurNeutre;
        verification.verdicts[n - 1] = couleur == clLime  ? Verdict::Juste
                                       : couleur == clRed ? Verdict::Faux
                                                          : Verdict::NonJuge;
    }
    verification.issue = toutJuste ? Issue::ToutJuste : incomplet ? Issue::Incomplet : Issue::Faux;
    if (toutJuste) {
        Simplifier();
        Button2->SetEnabled(false);
        Button1->SetEnabled(true);
        RadioGroup1->SetEnabled(true);
        Button1->SetFocus();
        CheckBox1->SetEnabled(true);
        Compter(verification.issue, niveau);
    } else if (incomplet) {
        Memo1->SetFocus();
    } else {
        Button3->SetEnabled(true);
        Button3->SetFocus();
        if (Entrainement == 0) {
            Compter(verification.issue, niveau);
            Button2->SetEnabled(false);
        }
    }

    if (Entrainement == 0 && niveau >= 0 && niveau < NombreDeNiveaux) {
        Libelle("Label4", niveau + 1)->SetCaption(IntToStr(Essais[niveau]));
        Libelle("Label2", niveau + 1)->SetCaption(IntToStr(BonnesReponses[niveau]));
    }
    AnnoncerVerification(*this, verification);
}

// The verdict that the check paints, in words as well, so that right and wrong do not rest on
// colour alone for a pupil with a screen reader.
QString VerdictEnMots(TColor couleur) {
    if (couleur == clLime) return QStringLiteral("juste");
    if (couleur == clRed) return QStringLiteral("faux");
    return QString();
}

void TForm1::MemoColorChange(TObject* Sender) {
    if (auto* boite = dynamic_cast<TMemo*>(Sender)) DecrireBoite(boite, false);
}

// The one writer of a box's description: the verdict of its colour, or, while it shows the
// expected value that the reveal wrote, that it does.
void TForm1::DecrireBoite(TMemo* boite, bool revelee) {
    boite->setAccessibleDescription(revelee ? Texte(ReponseDonnee) : VerdictEnMots(boite->Color()));
}

void TForm1::Button3Click(TObject* /*Sender*/) {
    Reponse();
}

void TForm1::Reponse() {
    std::vector<int> revelees;
    for (int n = 1; n <= 6; ++n) {
        TMemo* boite = Boite(n);
        if (Juste(n, boite->Text().toStdString())) continue;
        boite->SetColor(CouleurNeutre);
        boite->SetFontColor(clRed);
        boite->SetText(QString::fromStdString(TexteAttendu(n)));
        revelees.push_back(n);
    }
    for (int n = 1; n <= 6; ++n) Boite(n)->SetReadOnly(true);
    Simplifier();
    Button3->SetEnabled(false);
    CheckBox1->SetEnabled(true);
    Button1->SetEnabled(true);
    RadioGroup1->SetEnabled(true);
    Button1->SetFocus();
    Button2->SetEnabled(false);
    for (int n : revelees) DecrireBoite(Boite(n), true);
    AnnoncerReponse(*this, revelees);
}

void TForm1::Simplifier() {
    Reduire();
    if (DiviseurCommun <= 1) return;
    for (int n = 28; n <= 32; ++n) Libelle("Label", n)->Show();
    Shape7->Show();
    Label32->SetCaption(IntToStr(ResteSimplifie));
    Label29->SetCaption(IntToStr(DenominateurSimplifie));
    Label31->SetCaption(IntToStr(PartieEntiere));
    Bevel1->SetHeight(450);
}

void TForm1::MemoClick(TObject* Sender) {
    if (Entrainement != 1) return;
    if (Button1->Enabled()) return;
    auto* boite = dynamic_cast<TMemo*>(Sender);
    if (!boite) return;
    boite->SetText(QString());
    boite->SetColor(CouleurNeutre);
    boite->SetReadOnly(false);
    Button3->SetEnabled(false);
}

void TForm1::MemoKeyPress(TObject* /*Sender*/, unsigned char& Key) {
    if (Key != 8 && Key != 13 && (Key < '0' || Key > '9')) Key = 0;
    bool toutesVides = true;
    for (int n = 1; n <= 6 && toutesVides; ++n) toutesVides = Boite(n)->Text().isEmpty();
    if (toutesVides) return;
    if (Key == 13 && Button2->Enabled()) Button2Click(nullptr);
}

void TForm1::CacherRangee4() {
    for (int n = 28; n <= 32; ++n) Libelle("Label", n)->Hide();
    Shape7->Hide();
    Bevel1->SetHeight(360);
}

// Level, mode and commands

void TForm1::RadioGroup1Click(TObject* /*Sender*/) {
    for (int n = 1; n <= 6; ++n) {
        Boite(n)->Clear();
        Boite(n)->SetColor(CouleurNeutre);
    }
    for (int n = 1; n <= 12; ++n) Libelle("Label", n)->SetCaption(QStringLiteral("?"));
    Button1->SetEnabled(true);
    Button1->SetFocus();
    AnnoncerNiveau(*this);
}

void TForm1::CheckBox1Click(TObject* /*Sender*/) {
    for (int n = 1; n <= 12; ++n) Libelle("Label", n)->SetCaption(QStringLiteral("?"));
    for (int n = 1; n <= 6; ++n) {
        Boite(n)->SetText(QString());
        Boite(n)->SetColor(CouleurNeutre);
    }
    CacherRangee4();
    // The flag is flipped, never copied from the box.
    const bool versEntrainement = Entrainement == 0;
    Entrainement = versEntrainement ? 1 : 0;
    for (int n = 1; n <= 3; ++n) {
        Libelle("Label4", n)->SetVisible(!versEntrainement);
        Libelle("Label2", n)->SetVisible(!versEntrainement);
    }
    for (int n = 1; n <= 2; ++n) Libelle("Label1", n + 4)->SetVisible(!versEntrainement);
    Label13->SetFontColor(versEntrainement ? clBlue : clBlack);
    Label13->SetCaption(versEntrainement ? MessageEntrainement : MessageTest);
    Button1->SetFocus();
    AnnoncerMode(*this);
}

void TForm1::RAZ1Click(TObject* /*Sender*/) {
    RemettreScoreAZero();
    for (int n = 1; n <= 3; ++n) {
        Libelle("Label4", n)->SetCaption(QStringLiteral("0"));
        Libelle("Label2", n)->SetCaption(QStringLiteral("0"));
    }
    for (int n = 1; n <= 6; ++n) Boite(n)->SetText(QString());
    for (int n = 1; n <= 12; ++n) Libelle("Label", n)->SetCaption(QStringLiteral("?"));
    CacherRangee4();
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    Button1->SetEnabled(true);
    Button1->SetFocus();
    CheckBox1->SetEnabled(true);
    RadioGroup1->SetEnabled(true);
    RadioGroup1->SetItemIndex(0); // raises RadioGroup1Click when the level changes
    CheckBox1->SetChecked(true);  // raises CheckBox1Click when leaving test mode
    AnnoncerRemiseAZero(*this);
}

void TForm1::Changerdemodedetravail1Click(TObject* /*Sender*/) {
    for (int n = 1; n <= 6; ++n) {
        Boite(n)->SetText(QString());
        Boite(n)->SetColor(CouleurNeutre);
    }
    for (int n = 1; n <= 12; ++n) Libelle("label", n)->SetCaption(QStringLiteral("?"));
    CacherRangee4();
    Button2->SetEnabled(false);
    Button3->SetEnabled(false);
    Button1->SetEnabled(true);
    CheckBox1->SetEnabled(true);
    RadioGroup1->SetEnabled(true);
    Button1->SetFocus();
    AnnoncerArret(*this);
}

void TForm1::Aide1Click(TObject* /*Sender*/) {
    // A fixed name in the current directory; nothing is launched when it is not there, so no
    // opener can pop a message of its own.
    const QFileInfo document(QDir::current(), QStringLiteral("Partilo.pdf"));
    if (AideDansLeDossier && !document.isFile()) return;
    if (OuvrirDocument) OuvrirDocument(QUrl::fromLocalFile(document.absoluteFilePath()));
}
