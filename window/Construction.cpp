// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Construction.h"

#include "Accessibilite.h"
#include "Disposition.h"
#include "Images.h"
#include "Unit1.h"

#include <QIcon>

#ifndef Q_OS_WIN
#include "Bureau.h"
#endif

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// The table holds its strings as UTF-8 bytes, so every name, caption and title passes through
// here; accented French letters would be garbled if the bytes were read as Latin-1.
QString Texte(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Shared by every kind of control: the table's rectangle and font are applied first, and the
// switch in CreerControle then adds what is particular to the kind.
void Placer(QWidget* controle, const DescriptionControle& d) {
    controle->setGeometry(d.left, d.top, d.width, d.height);
    controle->setFont(VersQFont(d.police));
}

// Builds the control for one row and gives it its kind's properties; name, visibility, enabled
// state and registration are left to CreerControles. The result is null only for a menu item,
// which the caller must divert beforehand because it uses the pointer unchecked. A new Genre
// therefore needs its own case here.
TControl* CreerControle(TForm1& fiche, const DescriptionControle& d) {
    const QString texte = Texte(d.texte);
    switch (d.genre) {
    case Genre::Label: {
        auto* label = new TLabel(&fiche, d.fixe);
        Placer(label, d);
        label->SetFontColor(d.police.couleur);
        label->SetCaption(texte);
        return label;
    }
    case Genre::Memo: {
        auto* memo = new TMemo(&fiche);
        Placer(memo, d);
        memo->SetFontColor(d.police.couleur);
        memo->SetColor(d.couleur);
        // The length limit is in place before the row's text is put in.
        memo->setMaxLength(d.longueurMax);
        memo->SetText(texte);
        return memo;
    }
    case Genre::Button: {
        auto* bouton = new TButton(&fiche);
        Placer(bouton, d);
        bouton->SetCaption(texte);
        fiche.AccepterLettres(bouton);
        return bouton;
    }
    case Genre::RadioGroup: {
        auto* groupe = new TRadioGroup(&fiche);
        Placer(groupe, d);
        groupe->setTitle(Texte(d.titre));
        // One string carries all the choices, one per line: "a\nb\nc" gives three buttons, with
        // indexes 0 to 2. The items must exist before the index can select one and before the loop
        // below can reach them.
        groupe->SetItems(texte.split('\n'));
        groupe->SetItemIndex(d.itemIndex);
        for (int i = 0; i < groupe->Count(); ++i) fiche.AccepterLettres(groupe->Item(i));
        return groupe;
    }
    case Genre::CheckBox: {
        auto* boite = new TCheckBox(&fiche);
        Placer(boite, d);
        boite->setText(texte);
        boite->SetChecked(d.checked);
        fiche.AccepterLettres(boite);
        return boite;
    }
    case Genre::Shape: {
        auto* barre = new TShape(&fiche);
        Placer(barre, d);
        barre->SetColor(d.couleur);
        return barre;
    }
    case Genre::Bevel: {
        auto* cadre = new TBevel(&fiche);
        Placer(cadre, d);
        return cadre;
    }
    case Genre::MenuItem: // not a control: an item of the menu
        break;
    }
    return nullptr;
}

// One control per row of the table, registered under its name; the menu items go to the menu.
void CreerControles(TForm1& fiche) {
    for (const DescriptionControle& d : DispositionForm1()) {
        const QString nom = Texte(d.nom);
        // Handled before CreerControle, which has no control to return for it. Items join the
        // popup in table order, so moving rows in the table reorders the menu.
        if (d.genre == Genre::MenuItem) {
            auto* item = new TMenuItem(&fiche, Texte(d.texte), d.raccourci);
            item->setObjectName(nom);
            fiche.Inscrire(item);
            fiche.PopupMenu1->Items.push_back(item);
            continue;
        }
        TControl* controle = CreerControle(fiche, d);
        controle->Widget()->setObjectName(nom);
        // Only the departures from the default are applied: a new control is taken to be visible
        // and enabled.
        if (!d.visible) controle->Hide();
        if (!d.enabled) controle->SetEnabled(false);
        fiche.Inscrire(controle->Widget());
        // A negative order means no Tab stop. Only these passive kinds also lose focus altogether;
        // a button or memo with a negative order keeps its own focus policy and is merely left out
        // of the chain.
        if (d.ordreTab < 0 &&
            (d.genre == Genre::Label || d.genre == Genre::Shape || d.genre == Genre::Bevel))
            controle->Widget()->setFocusPolicy(Qt::NoFocus);
    }
}

// Tab follows the table's order numbers; the level group is one stop per level, of which only
// the selected one takes Tab.
void OrdonnerTabulation(TForm1& fiche) {
    std::vector<std::pair<int, std::vector<QWidget*>>> tabulation;
    for (const DescriptionControle& d : DispositionForm1()) {
        auto* controle = dynamic_cast<TControl*>(fiche.FindComponent(Texte(d.nom)));
        // Menu items drop out here too, since they are not TControl and the cast gives null.
        if (!controle || d.ordreTab < 0) continue;
        std::vector<QWidget*> arrets;
        if (auto* groupe = dynamic_cast<TRadioGroup*>(controle))
            for (int i = 0; i < groupe->Count(); ++i) arrets.push_back(groupe->Item(i));
        else
            arrets.push_back(controle->Widget());
        tabulation.emplace_back(d.ordreTab, arrets);
    }
    // Only the order numbers are compared and the sort is not stable, so two rows sharing a number
    // would come out in no guaranteed order.
    std::sort(tabulation.begin(), tabulation.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* precedent = nullptr;
    for (const auto& [ordre, arrets] : tabulation)
        for (QWidget* w : arrets) {
            // Qt takes the order as pairs, each linking a widget to the one before it: stops A, B,
            // C give (A, B) then (B, C). The pairs must be set from first to last for the chain to
            // hold.
            if (precedent) QWidget::setTabOrder(precedent, w);
            precedent = w;
        }
    // The lowest order number supplies the form's first control. That entry needs at least one
    // widget, so a radio group placed first must have an item.
    if (!tabulation.empty()) fiche.SetPremierControle(tabulation.front().second.front());
}

// Fills the form's members by looking up the names registered by CreerControles, so it must run
// after it. Renaming one of these rows in the table means changing the string here as well.
void RetrouverControles(TForm1& fiche) {
    fiche.Button1 = fiche.Composant<TButton>(QStringLiteral("Button1"));
    fiche.Button2 = fiche.Composant<TButton>(QStringLiteral("Button2"));
    fiche.Button3 = fiche.Composant<TButton>(QStringLiteral("Button3"));
    fiche.RadioGroup1 = fiche.Composant<TRadioGroup>(QStringLiteral("RadioGroup1"));
    fiche.CheckBox1 = fiche.Composant<TCheckBox>(QStringLiteral("CheckBox1"));
    fiche.Label13 = fiche.Composant<TLabel>(QStringLiteral("Label13"));
    fiche.Label29 = fiche.Composant<TLabel>(QStringLiteral("Label29"));
    fiche.Label31 = fiche.Composant<TLabel>(QStringLiteral("Label31"));
    fiche.Label32 = fiche.Composant<TLabel>(QStringLiteral("Label32"));
    fiche.Memo1 = fiche.Composant<TMemo>(QStringLiteral("Memo1"));
    fiche.Shape7 = fiche.Composant<TShape>(QStringLiteral("Shape7"));
    fiche.Bevel1 = fiche.Composant<TBevel>(QStringLiteral("Bevel1"));
}

// Each event of the table gets the member of TForm1 that the table names.
void LierEvenements(TForm1& fiche) {
    // Turns a member pointer from the table into a callable bound to this form. A null pointer
    // gives an empty handler, so a row without a click can be assigned like the others. The form
    // is held by reference and must outlive the handlers.
    const auto clic = [&fiche](TClic h) -> TNotifyEvent {
        if (!h) return {};
        return [&fiche, h](TObject* sender) { (fiche.*h)(sender); };
    };
    for (const DescriptionControle& d : DispositionForm1()) {
        QObject* objet = fiche.FindComponent(Texte(d.nom));
        if (auto* item = dynamic_cast<TMenuItem*>(objet)) item->OnClick = clic(d.onClick);
        auto* controle = dynamic_cast<TControl*>(objet);
        if (!controle) continue;
        controle->OnClick = clic(d.onClick);
        auto* memo = dynamic_cast<TMemo*>(controle);
        // The key is passed by reference all the way, so what the form's method writes into it
        // reaches the memo's caller.
        if (memo && d.onKeyPress)
            memo->OnKeyPress = [&fiche, h = d.onKeyPress](TObject* s, unsigned char& k) {
                (fiche.*h)(s, k);
            };
    }
    fiche.OnActivate = clic(FicheForm1.onActivate);
}
} // namespace

// The steps depend on their order: form properties and size, then the menu, then the controls, and
// last what looks the controls up.
void Construire(TForm1& fiche) {
    fiche.setObjectName(Texte(FicheForm1.nom));
    fiche.setWindowTitle(Texte(FicheForm1.caption));
    // Kept as its 16 kB of indexed pixels rather than 64 kB of ARGB: the window keeps its icon,
    // which the platform converts once when it hands it to the desktop.
    fiche.setWindowIcon(QIcon(QPixmap::fromImage(ImageIcone(), Qt::NoFormatConversion)));
    fiche.SetColor(FicheForm1.couleur);
    fiche.setFont(VersQFont(FicheForm1.police));
    const QSize client(FicheForm1.largeurClient, FicheForm1.hauteurClient);
    fiche.SetTaille(client, {FicheForm1.largeurExterieure, FicheForm1.hauteurExterieure});
#ifndef Q_OS_WIN
    // Windows refuses the resizing through the form's WMSysCommand; elsewhere no system command
    // reaches the window: it holds its size itself.
    new Bureau(&fiche, client);
#endif

    // Created before the controls because CreerControles appends the menu rows to its Items.
    fiche.PopupMenu1 = new TPopupMenu(&fiche);
    fiche.PopupMenu1->setObjectName(Texte(FicheForm1.popupMenu));
    fiche.Inscrire(fiche.PopupMenu1);

    CreerControles(fiche);
    OrdonnerTabulation(fiche);
    RetrouverControles(fiche);
    LierEvenements(fiche);
    // Last, once every control exists, is named and has its text.
    DecrirePourLecteursDEcran(fiche);
}
