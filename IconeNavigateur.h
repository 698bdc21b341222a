// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's build only.
#pragma once

class QWidget;

// The browser's title bar takes the window's icon as PNG, encoded when the window is made: the
// encoder, compiled on its first call, would delay the first frame. The window shows without
// its icon and gets it once that frame is painted.
void IconeApresLaPremiereImage(QWidget& fenetre);
