// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says about the window beyond what it shows: the six answer boxes named
// by their place in the rows and the number labels described by theirs. Each box's verdict in
// words comes with the check that paints it (Unit1).
#pragma once

#include "Fiche.h"

// Names the answer boxes and describes the labels; the labels' captions stay their names. Adds
// the window's notification (Annonces.h).
void DecrirePourLecteursDEcran(TForm& fiche);
