// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it was designed, control by control, written here from the design and not
// from window/Disposition.cpp: a slip in the program's table (a place, a size, a font, a
// colour, a caption) shows as a difference between the two.
#include "Fenetre.h"

#include <QFontInfo>

#include <cstring>

using namespace Essai;

namespace {

// The font a row expects. serif picks the list of faces that VerifierFaces checks, and hauteur is
// in pixels, since it is compared with QFontInfo::pixelSize().
struct PoliceVoulue {
    bool serif;
    int hauteur;
    bool gras;
    // Compared for the two kinds of label alone, as the WindowText colour of their palette.
    TColor couleur;
};
// These names spell out their values: S or T for serif false or true, then the pixel height, B for
// bold, and Bleu for blue instead of the window text colour. T27BBleu is thus serif, 27 pixels,
// bold and blue.
constexpr PoliceVoulue S11{false, 11, false, clWindowText};
constexpr PoliceVoulue S11B{false, 11, true, clWindowText};
constexpr PoliceVoulue S16BBleu{false, 16, true, clBlue};
constexpr PoliceVoulue T27B{true, 27, true, clWindowText};
constexpr PoliceVoulue S27B{false, 27, true, clWindowText};
constexpr PoliceVoulue S37B{false, 37, true, clWindowText};
constexpr PoliceVoulue T27BBleu{true, 27, true, clBlue};
constexpr PoliceVoulue S27BBleu{false, 27, true, clBlue};
constexpr PoliceVoulue S37BBleu{false, 37, true, clBlue};

// Selects the checks made in ControlAsDesigned. Libelle is a label that takes its size from its
// caption, LibelleFixe one that keeps the size given in the table.
enum Sorte { Libelle, LibelleFixe, Boite, Barre, Cadre, Bouton, Groupe, Case };

struct ControleVoulu {
    const char* nom;
    Sorte sorte;
    // Relative to the window, in the units of Left() and Top(). For a Libelle the width and height
    // are not compared, because the test asks the widget's size hint instead.
    int left, top, width, height;
    PoliceVoulue police;
    // For a box only the length counts: "999" stands for a maximum of 3 characters. Bars and
    // frames leave it empty and it is not read for them.
    const char* texte; // caption; the maximum length of a box as that many digits
    bool visible;
    bool enabled;
    TColor couleur; // bar: brush and outline
};

// Both columns are plain bool, so these names keep them apart in the table: visible comes first,
// enabled second.
constexpr bool Vu = true, Cache = false, Actif = true, Inactif = false;
// Fills the last column of rows that are not bars; their couleur is never compared.
constexpr TColor Aucune = 0;

// clang-format off
const ControleVoulu Voulus[] = {
    // Row 1
    {"Label1",  LibelleFixe, 32,  29, 58, 31, T27B, "?", Vu, Actif, Aucune},
    {"Shape2",  Barre,       31,  63, 60,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label4",  LibelleFixe, 32,  69, 58, 31, T27B, "?", Vu, Actif, Aucune},
    {"Label17", Libelle,    107,  41, 24, 48, S37B, "=", Vu, Actif, Aucune},
    {"Memo1",   Boite,      171,  29, 46, 33, T27B, "999", Vu, Actif, Aucune},
    {"Shape6",  Barre,      157,  64, 74,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label7",  LibelleFixe,166,  70, 57, 31, T27B, "?", Vu, Actif, Aucune},
    {"Label33", Libelle,    281,  49, 16, 32, S27B, "+", Vu, Actif, Aucune},
    {"Memo4",   Boite,      348,  28, 28, 33, T27B, "9", Vu, Actif, Aucune},
    {"Shape8",  Barre,      337,  63, 50,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label9",  LibelleFixe,334,  69, 57, 31, T27B, "?", Vu, Actif, Aucune},
    // Row 2
    {"Label2",  LibelleFixe, 32, 160, 58, 31, T27B, "?", Vu, Actif, Aucune},
    {"Shape4",  Barre,       31, 195, 60,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label5",  LibelleFixe, 32, 200, 58, 31, T27B, "?", Vu, Actif, Aucune},
    {"Label18", Libelle,    107, 173, 24, 48, S37B, "=", Vu, Actif, Aucune},
    {"Memo2",   Boite,      148, 172, 33, 33, T27B, "99", Vu, Actif, Aucune},
    {"Label20", Libelle,    187, 181, 15, 31, T27B, "\u00d7", Vu, Actif, Aucune},
    {"Label8",  LibelleFixe,214, 160, 38, 31, T27B, "?", Vu, Actif, Aucune},
    {"Shape1",  Barre,      209, 195, 48,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label10", LibelleFixe,219, 200, 28, 31, T27B, "?", Vu, Actif, Aucune},
    {"Label24", Libelle,    281, 181, 16, 32, S27B, "+", Vu, Actif, Aucune},
    {"Memo5",   Boite,      348, 159, 28, 33, T27B, "9", Vu, Actif, Aucune},
    {"Shape9",  Barre,      336, 195, 50,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label11", LibelleFixe,348, 200, 28, 31, T27B, "?", Vu, Actif, Aucune},
    // Row 3
    {"Label3",  LibelleFixe, 32, 284, 58, 31, T27B, "?", Vu, Actif, Aucune},
    {"Shape5",  Barre,       31, 318, 60,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label6",  LibelleFixe, 32, 324, 58, 31, T27B, "?", Vu, Actif, Aucune},
    {"Label19", Libelle,    107, 295, 24, 48, S37B, "=", Vu, Actif, Aucune},
    {"Memo3",   Boite,      178, 296, 33, 33, T27B, "99", Vu, Actif, Aucune},
    {"Label25", Libelle,    281, 300, 16, 32, S27B, "+", Vu, Actif, Aucune},
    {"Memo6",   Boite,      348, 279, 28, 33, T27B, "9", Vu, Actif, Aucune},
    {"Shape3",  Barre,      337, 314, 50,  5, S11,  "",  Vu, Actif, clBlack},
    {"Label12", LibelleFixe,348, 325, 28, 31, T27B, "?", Vu, Actif, Aucune},
    // Row 4, the reduced row
    {"Label30", Libelle,    107, 392, 24, 48, S37BBleu, "=", Cache, Actif, Aucune},
    {"Label31", LibelleFixe,170, 392, 48, 31, T27BBleu, "?", Cache, Actif, Aucune},
    {"Label28", Libelle,    281, 400, 16, 32, S27BBleu, "+", Cache, Actif, Aucune},
    {"Label32", LibelleFixe,348, 381, 28, 31, T27BBleu, "?", Cache, Actif, Aucune},
    {"Shape7",  Barre,      337, 414, 50,  5, S11,      "",  Cache, Actif, clBlue},
    {"Label29", LibelleFixe,348, 423, 28, 31, T27BBleu, "?", Cache, Actif, Aucune},
    // The frame around rows 1 to 3
    {"Bevel1",  Cadre,       14,  10, 405, 360, S11, "", Vu, Actif, Aucune},
    // Mode, level and score
    {"CheckBox1", Case,     550,  14,  97,  17, S11B, "Entra\u00eenement", Vu, Actif, Aucune},
    {"Label13", LibelleFixe,467,  45, 264,  40, S16BBleu,
     "Tu peux corriger tes erreurs tant \r\nque tu n'as pas vu la r\u00e9ponse.", Vu, Actif, Aucune},
    {"RadioGroup1", Groupe, 434, 133, 114, 142, S11B, " Difficult\u00e9 ", Vu, Actif, Aucune},
    {"Label15", Libelle,    557, 133,  45,  13, S11B, "Essais :", Cache, Actif, Aucune},
    {"Label16", Libelle,    624, 133, 106,  13, S11B, "Bonnes r\u00e9ponses :", Cache, Actif, Aucune},
    {"Label41", Libelle,    574, 159,   8,  13, S11B, "0", Cache, Actif, Aucune},
    {"Label42", Libelle,    574, 201,   8,  13, S11B, "0", Cache, Actif, Aucune},
    {"Label43", Libelle,    574, 243,   8,  13, S11B, "0", Cache, Actif, Aucune},
    {"Label21", Libelle,    672, 159,   8,  13, S11B, "0", Cache, Actif, Aucune},
    {"Label22", Libelle,    672, 201,   8,  13, S11B, "0", Cache, Actif, Aucune},
    {"Label23", Libelle,    672, 243,   8,  13, S11B, "0", Cache, Actif, Aucune},
    // Commands
    {"Button1", Bouton,     435, 344,  75,  25, S11, "&Tirer", Vu, Actif, Aucune},
    {"Button2", Bouton,     543, 344,  75,  25, S11, "&V\u00e9rifier", Vu, Inactif, Aucune},
    {"Button3", Bouton,     650, 344,  75,  25, S11, "&R\u00e9ponse", Vu, Inactif, Aucune},
};
// clang-format on

struct ItemVoulu {
    const char* nom;
    const char* caption;
    int raccourci;
};
// The order counts: the last test compares these rows with PopupMenu1->Items index by index.
const ItemVoulu ItemsVoulus[] = {
    {"RAZ1", "RAZ", 121},
    {"Changerdemodedetravail1", "Changer de mode de travail", 116},
    {"Aide1", "Aide", 112},
};

QString Utf8(const char* s) {
    return QString::fromUtf8(s);
}

// GoogleTest finds this through the argument's namespace, so it has to stay beside ControleVoulu.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const ControleVoulu& c, std::ostream* os) {
    *os << c.nom;
}

// Joins the window fixture to a table row, so each row is checked on a window of its own, as it
// stands just after being built and shown.
class DispositionTest : public FenetreTest, public ::testing::WithParamInterface<ControleVoulu> {};

} // namespace

TEST_P(DispositionTest, ControlAsDesigned) {
    const ControleVoulu& v = GetParam();
    // The cast gives null for a null pointer as well as for a component that is not a TControl, so
    // the assertion below covers both cases before anything is dereferenced.
    auto* c = dynamic_cast<TControl*>(Form->FindComponent(Utf8(v.nom)));
    ASSERT_NE(c, nullptr);
    QWidget* w = c->Widget();
    // Left and Top count from the parent, so the table's places mean something only if that parent
    // is the window itself.
    EXPECT_EQ(w->parentWidget(), Form.get());
    EXPECT_EQ(c->Left(), v.left);
    EXPECT_EQ(c->Top(), v.top);
    // The size of a caption depends on the font in use, so the label is held to its own size hint
    // and not to fixed numbers.
    if (v.sorte == Libelle) {
        EXPECT_EQ(w->width(), w->sizeHint().width()) << "sized to its caption";
        EXPECT_EQ(w->height(), w->sizeHint().height()) << "sized to its caption";
    } else {
        EXPECT_EQ(c->Width(), v.width);
        EXPECT_EQ(c->Height(), v.height);
    }
    EXPECT_EQ(c->Visible(), v.visible);
    EXPECT_EQ(c->Enabled(), v.enabled);
    // Bars and frames carry S11 in the table just to fill the column, so their font is left out.
    if (v.sorte != Barre && v.sorte != Cadre) {
        // QFontInfo describes the font really matched, not the one requested, so a substitution
        // with another size or weight fails here.
        const QFontInfo police(w->font());
        EXPECT_EQ(police.pixelSize(), v.police.hauteur);
        EXPECT_EQ(police.bold(), v.police.gras);
        VerifierFaces(w, v.police.serif);
    }
    switch (v.sorte) {
    case Libelle:
    case LibelleFixe: {
        auto* label = dynamic_cast<TLabel*>(c);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), Utf8(v.texte));
        // Separates the two label kinds: a caption-sized label must report false even if its
        // present size happens to equal the table's.
        EXPECT_EQ(label->Fixe(), v.sorte == LibelleFixe);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), VersQColor(v.police.couleur));
        break;
    }
    case Boite: {
        auto* boite = dynamic_cast<TMemo*>(c);
        ASSERT_NE(boite, nullptr);
        // strlen counts bytes, which equals the number of characters because the box rows hold
        // plain digits: "99" gives 2.
        EXPECT_EQ(boite->MaxLength(), static_cast<int>(std::strlen(v.texte)));
        EXPECT_EQ(boite->palette().color(QPalette::Base), VersQColor(CouleurNeutre));
        break;
    }
    case Barre:
        ASSERT_NE(dynamic_cast<TShape*>(c), nullptr);
        EXPECT_EQ(w->palette().color(QPalette::Window), VersQColor(v.couleur));
        break;
    case Cadre:
        // Nothing follows that uses the pointer, so the type is the last thing to check; place and
        // size were compared above.
        EXPECT_NE(dynamic_cast<TBevel*>(c), nullptr);
        break;
    case Bouton: {
        auto* bouton = dynamic_cast<TButton*>(c);
        ASSERT_NE(bouton, nullptr);
        EXPECT_EQ(bouton->Caption(), Utf8(v.texte));
        break;
    }
    case Groupe: {
        auto* groupe = dynamic_cast<TRadioGroup*>(c);
        ASSERT_NE(groupe, nullptr);
        EXPECT_EQ(groupe->Caption(), Utf8(v.texte));
        // Fatal, because the loop below indexes three items.
        ASSERT_EQ(groupe->Count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(groupe->Item(i)->text(), QStringLiteral("Niveau %1").arg(i + 1));
        // Index 0 is "Niveau 1": the window opens on the first level.
        EXPECT_EQ(groupe->ItemIndex(), 0);
        break;
    }
    case Case: {
        auto* boite = dynamic_cast<TCheckBox*>(c);
        ASSERT_NE(boite, nullptr);
        EXPECT_EQ(boite->Caption(), Utf8(v.texte));
        // The box starts ticked, so a test that needs the other mode has to click it first, as
        // PasserEnTest does.
        EXPECT_TRUE(boite->Checked());
        break;
    }
    }
}

// The last argument names each test after its control, for instance
// Fenetre/DispositionTest.ControlAsDesigned/Label1. GoogleTest requires such names to be unique
// and made of letters, digits and underscores, so each nom must be too.
INSTANTIATE_TEST_SUITE_P(Fenetre, DispositionTest, ::testing::ValuesIn(Voulus),
                         [](const auto& info) { return std::string(info.param.nom); });

// Nothing more than the design: every control and menu item the window holds is one of it.
TEST_F(FenetreTest, TheWindowHoldsTheDesignedControlsAndMenuItemsOnly) {
    // Both lists are sorted before the comparison, so the order of creation does not matter, while
    // a missing, extra or repeated name still shows.
    QStringList voulus;
    for (const ControleVoulu& v : Voulus) voulus << Utf8(v.nom);
    for (const ItemVoulu& i : ItemsVoulus) voulus << Utf8(i.nom);
    QStringList tenus;
    // The popup menu is a component of the window but stands in neither table, so it is skipped by
    // its address; its items are kept.
    for (QObject* o : Form->Composants())
        if (o != Form->PopupMenu1) tenus << o->objectName();
    voulus.sort();
    tenus.sort();
    // Joined into one string each, so that a failure prints both lists whole.
    EXPECT_EQ(tenus.join(' '), voulus.join(' '));
    // Fatal, since a shorter menu would make the indexing below run past its end.
    ASSERT_EQ(Form->PopupMenu1->Items.size(), std::size(ItemsVoulus));
    for (std::size_t i = 0; i < std::size(ItemsVoulus); ++i) {
        SCOPED_TRACE(ItemsVoulus[i].nom);
        const TMenuItem* item = Form->PopupMenu1->Items[i];
        EXPECT_EQ(item->objectName(), Utf8(ItemsVoulus[i].nom));
        EXPECT_EQ(item->Caption(), Utf8(ItemsVoulus[i].caption));
        EXPECT_EQ(item->ShortCut(), ItemsVoulus[i].raccourci);
    }
}
