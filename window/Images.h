// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two pictures, built from their pixels: the first image read through Qt's
// readers loads every image-format plug-in and starts a thread pool, about 4 % of the
// start-up's instructions and 0.8 MB.
#pragma once

#include <QIcon>
#include <QImage>

// The desktop icon, packaging/icone.png.
QImage ImageIcone();
// The picture that Fusion draws a group box's frame from, and the width of its border, which
// stays as it is while the middle stretches.
QImage ImageCadreGroupe();
int BordDuCadreGroupe();
// Whether the running Qt holds the very file that ImageCadreGroupe() was taken from.
bool CadreGroupeDeCeQt();
