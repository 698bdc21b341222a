// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window built from its layout table (Disposition.h): its caption, icon, colours, font and
// size, one control per row of the table with its place, font, caption and initial state, the
// menu items, the tab order, and each event bound to the handler that the table names.
#pragma once

class TForm1;

// Builds the whole window, then binds the events, so that setting the initial states raises
// nothing.
void Construire(TForm1& fiche);
