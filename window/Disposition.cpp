// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Disposition.h"

#include "Unit1.h"

#include <algorithm>
#include <array>
#include <cstdlib>

// clang-format off
const DescriptionFiche FicheForm1 = {
    .nom = "Form1", .classe = "TForm1",
    .caption = "Partilo - Partie enti\u00e8re d'une fraction",
    .left = 23, .top = 43,
    // 758 x 497 outside: a 4-pixel sizing border each side and a 19-pixel title bar.
    .largeurExterieure = 758, .hauteurExterieure = 497,
    .largeurClient = 750, .hauteurClient = 470,
    .couleur = CouleurNeutre, .police = Polices::S11,
    .popupMenu = "PopupMenu1", .onActivate = &TForm1::FormActivate,
};

namespace {
// One row per control or menu item. The designators must stay in the order in which the struct
// declares its members, as C++20 requires, and a member left out takes its default, so a row
// states only what departs from it. std::to_array counts the rows, so adding one needs no size to
// update. The ordreTab values given here run from 0 on Button1 to 10 on CheckBox1, without gap or
// duplicate; a new focusable control has to take its place in that sequence, and the later ranks
// shift. Each Memo row's text has as many digits as its longueurMax, as with "999" and 3.
const auto Controles = std::to_array<DescriptionControle>({
    // The frame first, so that every other control lies above it.
    {.genre = Genre::Bevel, .nom = "Bevel1", .left = 14, .top = 10, .width = 405, .height = 360},
    // Row 1: N/D = (q x D)/D + r/D
    {.genre = Genre::Label, .nom = "Label1", .left = 32, .top = 29, .width = 58, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Shape, .nom = "Shape2", .left = 31, .top = 63, .width = 60, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label4", .left = 32, .top = 69, .width = 58, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Label, .nom = "Label17", .left = 107, .top = 41, .width = 24, .height = 48, .police = Polices::S37B, .texte = "="},
    {.genre = Genre::Memo, .nom = "Memo1", .left = 171, .top = 29, .width = 46, .height = 33, .police = Polices::T27B, .texte = "999", .couleur = CouleurBoiteDisposition, .longueurMax = 3, .ordreTab = 1, .onClick = &TForm1::MemoClick, .onKeyPress = &TForm1::MemoKeyPress},
    {.genre = Genre::Shape, .nom = "Shape6", .left = 157, .top = 64, .width = 74, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label7", .left = 166, .top = 70, .width = 57, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Label, .nom = "Label33", .left = 281, .top = 49, .width = 16, .height = 32, .police = Polices::S27B, .texte = "+"},
    {.genre = Genre::Memo, .nom = "Memo4", .left = 348, .top = 28, .width = 28, .height = 33, .police = Polices::T27B, .texte = "9", .couleur = CouleurBoiteDisposition, .longueurMax = 1, .ordreTab = 2, .onClick = &TForm1::MemoClick, .onKeyPress = &TForm1::MemoKeyPress},
    {.genre = Genre::Shape, .nom = "Shape8", .left = 337, .top = 63, .width = 50, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label9", .left = 334, .top = 69, .width = 57, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    // Row 2: N/D = q x D/D + r/D
    {.genre = Genre::Label, .nom = "Label2", .left = 32, .top = 160, .width = 58, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Shape, .nom = "Shape4", .left = 31, .top = 195, .width = 60, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label5", .left = 32, .top = 200, .width = 58, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Label, .nom = "Label18", .left = 107, .top = 173, .width = 24, .height = 48, .police = Polices::S37B, .texte = "="},
    {.genre = Genre::Memo, .nom = "Memo2", .left = 148, .top = 172, .width = 33, .height = 33, .police = Polices::T27B, .texte = "99", .couleur = CouleurBoiteDisposition, .longueurMax = 2, .ordreTab = 3, .onClick = &TForm1::MemoClick, .onKeyPress = &TForm1::MemoKeyPress},
    {.genre = Genre::Label, .nom = "Label20", .left = 187, .top = 181, .width = 15, .height = 31, .police = Polices::T27B, .texte = "\u00d7"},
    {.genre = Genre::Label, .nom = "Label8", .left = 214, .top = 160, .width = 38, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Shape, .nom = "Shape1", .left = 209, .top = 195, .width = 48, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label10", .left = 219, .top = 200, .width = 28, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Label, .nom = "Label24", .left = 281, .top = 181, .width = 16, .height = 32, .police = Polices::S27B, .texte = "+"},
    {.genre = Genre::Memo, .nom = "Memo5", .left = 348, .top = 159, .width = 28, .height = 33, .police = Polices::T27B, .texte = "9", .couleur = CouleurBoiteDisposition, .longueurMax = 1, .ordreTab = 4, .onClick = &TForm1::MemoClick, .onKeyPress = &TForm1::MemoKeyPress},
    {.genre = Genre::Shape, .nom = "Shape9", .left = 336, .top = 195, .width = 50, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label11", .left = 348, .top = 200, .width = 28, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    // Row 3: N/D = q + r/D
    {.genre = Genre::Label, .nom = "Label3", .left = 32, .top = 284, .width = 58, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Shape, .nom = "Shape5", .left = 31, .top = 318, .width = 60, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label6", .left = 32, .top = 324, .width = 58, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    {.genre = Genre::Label, .nom = "Label19", .left = 107, .top = 295, .width = 24, .height = 48, .police = Polices::S37B, .texte = "="},
    {.genre = Genre::Memo, .nom = "Memo3", .left = 178, .top = 296, .width = 33, .height = 33, .police = Polices::T27B, .texte = "99", .couleur = CouleurBoiteDisposition, .longueurMax = 2, .ordreTab = 5, .onClick = &TForm1::MemoClick, .onKeyPress = &TForm1::MemoKeyPress},
    {.genre = Genre::Label, .nom = "Label25", .left = 281, .top = 300, .width = 16, .height = 32, .police = Polices::S27B, .texte = "+"},
    {.genre = Genre::Memo, .nom = "Memo6", .left = 348, .top = 279, .width = 28, .height = 33, .police = Polices::T27B, .texte = "9", .couleur = CouleurBoiteDisposition, .longueurMax = 1, .ordreTab = 6, .onClick = &TForm1::MemoClick, .onKeyPress = &TForm1::MemoKeyPress},
    {.genre = Genre::Shape, .nom = "Shape3", .left = 337, .top = 314, .width = 50, .height = 5, .couleur = clBlack},
    {.genre = Genre::Label, .nom = "Label12", .left = 348, .top = 325, .width = 28, .height = 31, .police = Polices::T27B, .texte = "?", .fixe = true},
    // Row 4, the reduced row in blue, hidden until an exercise ends with r/D reducible
    {.genre = Genre::Label, .nom = "Label30", .left = 107, .top = 392, .width = 24, .height = 48, .police = Polices::S37BBleu, .texte = "=", .visible = false},
    {.genre = Genre::Label, .nom = "Label31", .left = 170, .top = 392, .width = 48, .height = 31, .police = Polices::T27BBleu, .texte = "?", .fixe = true, .visible = false},
    {.genre = Genre::Label, .nom = "Label28", .left = 281, .top = 400, .width = 16, .height = 32, .police = Polices::S27BBleu, .texte = "+", .visible = false},
    {.genre = Genre::Label, .nom = "Label32", .left = 348, .top = 381, .width = 28, .height = 31, .police = Polices::T27BBleu, .texte = "?", .fixe = true, .visible = false},
    {.genre = Genre::Shape, .nom = "Shape7", .left = 337, .top = 414, .width = 50, .height = 5, .visible = false, .couleur = clBlue},
    {.genre = Genre::Label, .nom = "Label29", .left = 348, .top = 423, .width = 28, .height = 31, .police = Polices::T27BBleu, .texte = "?", .fixe = true, .visible = false},
    // Mode, level and score
    {.genre = Genre::CheckBox, .nom = "CheckBox1", .left = 550, .top = 14, .width = 97, .height = 17, .police = Polices::S11B, .texte = "Entra\u00eenement", .ordreTab = 10, .onClick = &TForm1::CheckBox1Click, .checked = true},
    {.genre = Genre::Label, .nom = "Label13", .left = 467, .top = 45, .width = 264, .height = 40, .police = Polices::S16BBleu, .texte = "Tu peux corriger tes erreurs tant \r\nque tu n'as pas vu la r\u00e9ponse.", .fixe = true},
    {.genre = Genre::RadioGroup, .nom = "RadioGroup1", .left = 434, .top = 133, .width = 114, .height = 142, .police = Polices::S11B, .texte = "Niveau 1\nNiveau 2\nNiveau 3", .ordreTab = 9, .onClick = &TForm1::RadioGroup1Click, .itemIndex = 0, .titre = " Difficult\u00e9 "},
    {.genre = Genre::Label, .nom = "Label15", .left = 557, .top = 133, .width = 45, .height = 13, .police = Polices::S11B, .texte = "Essais :", .visible = false},
    {.genre = Genre::Label, .nom = "Label16", .left = 624, .top = 133, .width = 106, .height = 13, .police = Polices::S11B, .texte = "Bonnes r\u00e9ponses :", .visible = false},
    {.genre = Genre::Label, .nom = "Label41", .left = 574, .top = 159, .width = 8, .height = 13, .police = Polices::S11B, .texte = "0", .visible = false},
    {.genre = Genre::Label, .nom = "Label42", .left = 574, .top = 201, .width = 8, .height = 13, .police = Polices::S11B, .texte = "0", .visible = false},
    {.genre = Genre::Label, .nom = "Label43", .left = 574, .top = 243, .width = 8, .height = 13, .police = Polices::S11B, .texte = "0", .visible = false},
    {.genre = Genre::Label, .nom = "Label21", .left = 672, .top = 159, .width = 8, .height = 13, .police = Polices::S11B, .texte = "0", .visible = false},
    {.genre = Genre::Label, .nom = "Label22", .left = 672, .top = 201, .width = 8, .height = 13, .police = Polices::S11B, .texte = "0", .visible = false},
    {.genre = Genre::Label, .nom = "Label23", .left = 672, .top = 243, .width = 8, .height = 13, .police = Polices::S11B, .texte = "0", .visible = false},
    // Commands
    {.genre = Genre::Button, .nom = "Button1", .left = 435, .top = 344, .width = 75, .height = 25, .police = Polices::S11, .texte = "&Tirer", .ordreTab = 0, .onClick = &TForm1::Button1Click},
    {.genre = Genre::Button, .nom = "Button2", .left = 543, .top = 344, .width = 75, .height = 25, .police = Polices::S11, .texte = "&V\u00e9rifier", .enabled = false, .ordreTab = 7, .onClick = &TForm1::Button2Click},
    {.genre = Genre::Button, .nom = "Button3", .left = 650, .top = 344, .width = 75, .height = 25, .police = Polices::S11, .texte = "&R\u00e9ponse", .enabled = false, .ordreTab = 8, .onClick = &TForm1::Button3Click},
    // PopupMenu1: never shown, there for its shortcuts
    {.genre = Genre::MenuItem, .nom = "RAZ1", .texte = "RAZ", .onClick = &TForm1::RAZ1Click, .raccourci = ToucheF10},
    {.genre = Genre::MenuItem, .nom = "Changerdemodedetravail1", .texte = "Changer de mode de travail", .onClick = &TForm1::Changerdemodedetravail1Click, .raccourci = ToucheF5},
    {.genre = Genre::MenuItem, .nom = "Aide1", .texte = "Aide", .onClick = &TForm1::Aide1Click, .raccourci = ToucheF1},
});
// clang-format on
} // namespace

// Gives other files their way to the table, which has internal linkage and can't be named outside
// this one. The rows come in the order written above, which is not the tab order: Button1 has rank
// 0 but stands near the end. A caller that needs the tab order has to sort on ordreTab, as
// OrdreDesBoites does for the answer boxes.
std::span<const DescriptionControle> DispositionForm1() {
    // The array converts to a span, a pointer and a length, so no row is copied. The view stays
    // valid until the program ends because the array has static storage, and its const elements
    // keep callers from altering the layout.
    return Controles;
}

// Lists the answer boxes in the order in which Tab visits them, each given as the number in its
// name. It picks the Memo rows out of the table, sorts them by ordreTab and reads the digits after
// the prefix. With the present rows the result is 1, 4, 2, 5, 3, 6: the left box of a row, then
// its right one, from the first row to the third. The values are name suffixes, neither tab ranks
// nor positions in the table: the second entry is 4, for Memo4, whose rank is 2.
const std::vector<int>& OrdreDesBoites() {
    // The lambda runs once, on the first call, and later calls reuse its result. The table is
    // const, so the list can't fall out of step with it. The language also makes this first
    // initialisation safe when several threads reach it together.
    static const std::vector<int> ordre = [] {
        // Pointers to the rows, so that sorting moves addresses and not whole descriptions. They
        // stay valid because the table is a fixed array that never reallocates.
        std::vector<const DescriptionControle*> boites;
        // The reference matters here: with a copy for c, the address stored below would be that of
        // a loop variable that dies at each turn.
        for (const auto& c : Controles)
            if (c.genre == Genre::Memo) boites.push_back(&c);
        // The Memo rows already stand in tab order, ranks 1 to 6, so today the sort changes
        // nothing; it keeps the result right if rows are moved in the table. std::sort doesn't
        // preserve the order of equal elements, so two boxes sharing a rank would come out in an
        // unspecified order. The ranks must therefore stay distinct.
        std::sort(boites.begin(), boites.end(),
                  [](const auto* a, const auto* b) { return a->ordreTab < b->ordreTab; });
        // Only plain numbers leave the lambda; the row pointers are dropped with it.
        std::vector<int> numeros;
        // Skipping four characters turns "Memo4" into "4", and atoi into 4; a name such as
        // "Memo10" would give 10. This ties the table to a naming rule: each Memo row needs a
        // prefix of exactly four characters followed by digits. With no digit there atoi returns 0
        // without any error, and a name shorter than four characters would be read past its end.
        for (const auto* b : boites) numeros.push_back(std::atoi(b->nom + 4)); // after "Memo"
        return numeros;
    }();
    // The reference is to the static list, so a caller may keep it for as long as the program runs
    // normally, and repeated calls allocate nothing.
    return ordre;
}
