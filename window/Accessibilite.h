// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says about the window beyond what it shows: the six answer boxes named
// by their place in the rows, the number labels described by theirs, and each box's verdict in
// words, so that right and wrong do not rest on colour alone.
#pragma once

#include "Controles.h"

// Names the answer boxes and describes the labels; the labels' captions stay their names. Adds
// the window's notification (Annonces.h).
void DecrirePourLecteursDEcran(TForm& fiche);

// A box's verdict from the colour that shows it: "juste", "faux", or empty while unjudged.
QString VerdictEnMots(TColor couleur);
