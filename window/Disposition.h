// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a form file would describe it: every control with its place, size, font,
// caption, initial state, tab order and bound handlers. The window is built from this table
// (Construction.h) and the tests read it back.
#pragma once

#include "Controles.h"

#include <span>
#include <vector>

class TForm1;

// A handler of TForm1, as the table binds it: a name that does not exist does not compile.
using TClic = void (TForm1::*)(TObject* Sender);
using TTouche = void (TForm1::*)(TObject* Sender, unsigned char& Key);

enum class Genre { Label, Memo, Button, RadioGroup, CheckBox, Shape, Bevel, MenuItem };

struct DescriptionControle {
    Genre genre;
    const char* nom;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Police police = {Face::SansSerif, 11, false, clWindowText};
    const char* texte = ""; // caption, text, or the items of the level group split by '\n'
    bool fixe = false;      // label keeps its size and centres its text
    bool visible = true;
    bool enabled = true;
    TColor couleur = CouleurNeutre; // answer box background; brush and outline of a bar
    int longueurMax = 0;
    int ordreTab = -1; // -1: takes no focus by Tab
    TClic onClick = nullptr;
    TTouche onKeyPress = nullptr;
    bool checked = false;
    int itemIndex = -1;
    int raccourci = 0;           // menu item: Windows virtual key code
    const char* titre = nullptr; // level group: items follow in texte
};

struct DescriptionFiche {
    const char* nom;
    const char* classe;
    const char* caption;
    int left, top; // stored, not used: the window is centred at first show
    int largeurExterieure, hauteurExterieure;
    int largeurClient, hauteurClient;
    TColor couleur;
    Police police;
    const char* popupMenu;
    TClic onActivate;
};

namespace Polices {
constexpr Police S11 = {Face::SansSerif, 11, false, clWindowText};
constexpr Police S11B = {Face::SansSerif, 11, true, clWindowText};
constexpr Police S16BBleu = {Face::SansSerif, 16, true, clBlue};
constexpr Police T27B = {Face::TimesNewRoman, 27, true, clWindowText};
constexpr Police S27B = {Face::SansSerif, 27, true, clWindowText};
constexpr Police S37B = {Face::SansSerif, 37, true, clWindowText};
constexpr Police T27BBleu = {Face::TimesNewRoman, 27, true, clBlue};
constexpr Police S27BBleu = {Face::SansSerif, 27, true, clBlue};
constexpr Police S37BBleu = {Face::SansSerif, 37, true, clBlue};
} // namespace Polices

constexpr TColor CouleurBoiteDisposition = 13631487; // pale yellow, replaced at start-up

extern const DescriptionFiche FicheForm1;
std::span<const DescriptionControle> DispositionForm1();
// The answer boxes by number (1 for Memo1), in the table's tab order: row by row.
const std::vector<int>& OrdreDesBoites();
