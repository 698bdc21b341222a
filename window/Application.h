// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's set-up, once, before the window is built.
#pragma once

// Pins the Fusion style and a light palette, so that a desktop theme cannot change the
// pupil's colours, and the form's font as the application's; in the browser, the page's part
// (Navigateur.h).
void InitialiserApplication();
