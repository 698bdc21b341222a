// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader gets in the browser, where Qt's platform mirrors each control by an
// element of the page: the mirror on from the start, each element with its control's name,
// description, value and state, and the window's announcements in a live region of the page.
// Built for the browser only.
#pragma once

#include <QString>

class TForm;

// Once, as the window is built: the live region, the mirror switched on once the window shows.
void PreparerLaPage(TForm& fiche);
// The message in the page's live region, which the reader speaks as it appears.
void DireDansLaPage(const QString& message);
