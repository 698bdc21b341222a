// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include "Accessibilite.h"
#include "Annonces.h"
#include "Bureau.h"
#include "Disposition.h"
#include "Exercice.h"
#include "Images.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QWindow>

#include <algorithm>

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

void Placer(QWidget* controle, const DescriptionControle& d) {
    controle->setGeometry(d.left, d.top, d.width, d.height);
    controle->setFont(VersQFont(d.police));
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
#elif defined(Q_OS_WASM)
// In the browser the document is a file of the site, beside the page: the browser opens it in
// a new tab, and tells the pupil itself when the site has none.
std::function<void(const QUrl&)> TForm1::OuvrirDocument = [](const QUrl& url) {
    QDesktopServices::openUrl(QUrl(url.fileName()));
};
#else
std::function<void(const QUrl&)> TForm1::OuvrirDocument = [](const QUrl& url) {
    QDesktopServices::openUrl(url);
};
#endif

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    Construire();
}

// Builds the window from its layout table, then binds the events to the table's handlers, so
// that setting the initial states raises nothing.
void TForm1::Construire() {
    setObjectName(Texte(FicheForm1.nom));
    setWindowTitle(Texte(FicheForm1.caption));
    setWindowIcon(QIcon(QPixmap::fromImage(ImageIcone())));
    SetColor(FicheForm1.couleur);
    setFont(VersQFont(FicheForm1.police));
    SetTailleExterieure({FicheForm1.largeurExterieure, FicheForm1.hauteurExterieure});
#ifdef Q_OS_WIN
    // Windows refuses the resizing through WMSysCommand and keeps maximise working. The client
    // area is the layout's, in device-independent pixels, which Qt keeps at every scale and
    // on a move to a monitor of another scale; the outer size is the system's frame around it
    // (758 x 497 with the classic metrics at 96 dpi). A frame measured here in physical pixels
    // at the system's dpi would not match that client area beyond 100 %.
    resize(FicheForm1.largeurClient, FicheForm1.hauteurClient);
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        // The native window, and with it the frame of its screen's scale, for the centring.
        winId();
        SetCadre(windowHandle()->frameMargins());
    }
#else
    // Elsewhere no system command reaches the window: it holds its size itself.
    new Bureau(this, {FicheForm1.largeurClient, FicheForm1.hauteurClient});
#endif

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(Texte(FicheForm1.popupMenu));
    Inscrire(PopupMenu1);

    CreerControles();
    OrdonnerTabulation();
    RetrouverControles();
    LierEvenements();
    DecrirePourLecteursDEcran(*this);
}

// One control per row of the table, registered under its name; the menu items go to the menu.
void TForm1::CreerControles() {
    for (const DescriptionControle& d : DispositionForm1()) {
        const QString nom = Texte(d.nom);
        if (d.genre == Genre::MenuItem) {
            auto* item = new TMenuItem(this, Texte(d.texte), d.raccourci);
            item->setObjectName(nom);
            Inscrire(item);
            PopupMenu1->Items.push_back(item);
            continue;
        }
        TControl* controle = CreerControle(d);
        controle->Widget()->setObjectName(nom);
        if (!d.visible) controle->Hide();
        if (!d.enabled) controle->SetEnabled(false);
        Inscrire(controle->Widget());
        if (d.ordreTab < 0 &&
            (d.genre == Genre::Label || d.genre == Genre::Shape || d.genre == Genre::Bevel))
            controle->Widget()->setFocusPolicy(Qt::NoFocus);
    }
}

TControl* TForm1::CreerControle(const DescriptionControle& d) {
    const QString texte = Texte(d.texte);
    switch (d.genre) {
    case Genre::Label: {
        auto* label = new TLabel(this, d.fixe);
        Placer(label, d);
        label->SetFontColor(d.police.couleur);
        label->SetCaption(texte);
        return label;
    }
    case Genre::Memo: {
        auto* memo = new TMemo(this);
        Placer(memo, d);
        memo->SetFontColor(d.police.couleur);
        memo->SetColor(d.couleur);
        memo->setMaxLength(d.longueurMax);
        memo->SetText(texte);
        return memo;
    }
    case Genre::Button: {
        auto* bouton = new TButton(this);
        Placer(bouton, d);
        bouton->SetCaption(texte);
        AccepterLettres(bouton);
        return bouton;
    }
    case Genre::RadioGroup: {
        auto* groupe = new TRadioGroup(this);
        Placer(groupe, d);
        groupe->setTitle(Texte(d.titre));
        groupe->SetItems(texte.split('\n'));
        groupe->SetItemIndex(d.itemIndex);
        for (int i = 0; i < groupe->Count(); ++i) AccepterLettres(groupe->Item(i));
        return groupe;
    }
    case Genre::CheckBox: {
        auto* boite = new TCheckBox(this);
        Placer(boite, d);
        boite->setText(texte);
        boite->SetChecked(d.checked);
        AccepterLettres(boite);
        return boite;
    }
    case Genre::Shape: {
        auto* barre = new TShape(this);
        Placer(barre, d);
        barre->SetColor(d.couleur);
        return barre;
    }
    case Genre::Bevel: {
        auto* cadre = new TBevel(this);
        Placer(cadre, d);
        return cadre;
    }
    case Genre::MenuItem: // not a control: an item of the menu
        break;
    }
    return nullptr;
}

// Tab follows the table's order numbers; the level group is one stop per level, of which only
// the selected one takes Tab.
void TForm1::OrdonnerTabulation() {
    std::vector<std::pair<int, std::vector<QWidget*>>> tabulation;
    for (const DescriptionControle& d : DispositionForm1()) {
        auto* controle = dynamic_cast<TControl*>(FindComponent(Texte(d.nom)));
        if (!controle || d.ordreTab < 0) continue;
        std::vector<QWidget*> arrets;
        if (auto* groupe = dynamic_cast<TRadioGroup*>(controle))
            for (int i = 0; i < groupe->Count(); ++i) arrets.push_back(groupe->Item(i));
        else
            arrets.push_back(controle->Widget());
        tabulation.emplace_back(d.ordreTab, arrets);
    }
    std::sort(tabulation.begin(), tabulation.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* precedent = nullptr;
    for (const auto& [ordre, arrets] : tabulation)
        for (QWidget* w : arrets) {
            if (precedent) setTabOrder(precedent, w);
            precedent = w;
        }
    if (!tabulation.empty()) SetPremierControle(tabulation.front().second.front());
}

void TForm1::RetrouverControles() {
    Button1 = Composant<TButton>(QStringLiteral("Button1"));
    Button2 = Composant<TButton>(QStringLiteral("Button2"));
    Button3 = Composant<TButton>(QStringLiteral("Button3"));
    RadioGroup1 = Composant<TRadioGroup>(QStringLiteral("RadioGroup1"));
    CheckBox1 = Composant<TCheckBox>(QStringLiteral("CheckBox1"));
    Label13 = Composant<TLabel>(QStringLiteral("Label13"));
    Label29 = Composant<TLabel>(QStringLiteral("Label29"));
    Label31 = Composant<TLabel>(QStringLiteral("Label31"));
    Label32 = Composant<TLabel>(QStringLiteral("Label32"));
    Memo1 = Composant<TMemo>(QStringLiteral("Memo1"));
    Shape7 = Composant<TShape>(QStringLiteral("Shape7"));
    Bevel1 = Composant<TBevel>(QStringLiteral("Bevel1"));
}

// Each event of the table gets the member of TForm1 that the table names.
void TForm1::LierEvenements() {
    const auto clic = [this](TClic h) -> TNotifyEvent {
        if (!h) return {};
        return [this, h](TObject* sender) { (this->*h)(sender); };
    };
    for (const DescriptionControle& d : DispositionForm1()) {
        QObject* objet = FindComponent(Texte(d.nom));
        if (auto* item = dynamic_cast<TMenuItem*>(objet)) item->OnClick = clic(d.onClick);
        auto* controle = dynamic_cast<TControl*>(objet);
        if (!controle) continue;
        controle->OnClick = clic(d.onClick);
        auto* memo = dynamic_cast<TMemo*>(controle);
        if (!memo) continue;
        memo->OnColorChange = [this](TObject* s) { MemoColorChange(s); };
        // The reveal's mark goes with the value it marks: the resets that empty a box without
        // painting it take it off.
        QObject::connect(memo, &QLineEdit::textChanged, this, [this, memo] {
            if (memo->accessibleDescription() == Texte(ReponseDonnee)) DecrireBoite(memo, false);
        });
        if (d.onKeyPress)
            memo->OnKeyPress = [this, h = d.onKeyPress](TObject* s, unsigned char& k) {
                (this->*h)(s, k);
            };
    }
    OnActivate = clic(FicheForm1.onActivate);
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
bool TForm1::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_DPICHANGED && !IsZoomed(msg->hwnd) && !IsIconic(msg->hwnd)) {
        // On a move to a monitor of another scale Qt sizes the window with the old frame
        // scaled, not the new scale's own frame, which can leave the client area a pixel or two
        // off: the rectangle Qt is about to apply becomes the layout's client area at the new
        // dpi with that dpi's frame.
        const UINT ppp = HIWORD(msg->wParam);
        RECT cadre{0, 0, MulDiv(FicheForm1.largeurClient, static_cast<int>(ppp), 96),
                   MulDiv(FicheForm1.hauteurClient, static_cast<int>(ppp), 96)};
        AdjustWindowRectExForDpi(
            &cadre, static_cast<DWORD>(GetWindowLongPtrW(msg->hwnd, GWL_STYLE)), FALSE,
            static_cast<DWORD>(GetWindowLongPtrW(msg->hwnd, GWL_EXSTYLE)), ppp);
        auto* propose = reinterpret_cast<RECT*>(msg->lParam);
        propose->right = propose->left + (cadre.right - cadre.left);
        propose->bottom = propose->top + (cadre.bottom - cadre.top);
    }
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
#ifndef Q_OS_WASM
    // In the browser the document is the site's, out of the program's sight.
    if (!document.isFile()) return;
#endif
    if (OuvrirDocument) OuvrirDocument(QUrl::fromLocalFile(document.absoluteFilePath()));
}
