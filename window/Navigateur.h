// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a page of the browser (Qt for WebAssembly): all that the browser build does
// otherwise than the desktop, behind one call. There the faces the form uses come with the
// program, F1 opens the site's help, the window's announcements go to a live region of the page,
// Qt's mirror of the controls is switched on and each element gets its control's name, value
// and state, and the first control takes the focus once it shows. Elsewhere the call does
// nothing.
#pragma once

#include <QtGlobal>

#ifdef Q_OS_WASM
// Once, as the application is set up, before the window is built.
void PreparerLeNavigateur();
#else
inline void PreparerLeNavigateur() {}
#endif
