// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Controles.h"
#include "Navigateur.h"
#include "Style.h"

#include <QApplication>
#include <QStyle>

void InitialiserApplication() {
    PreparerLeNavigateur();
    QApplication::setStyle(new StyleFusion);
    QApplication::setPalette(QApplication::style()->standardPalette());
    // A form's default font for the whole program: every control gets its own, but a text box
    // first lays out its empty text in the application's font, which would load the platform's
    // face for that alone (about 3 % of the start-up's instructions).
    QApplication::setFont(VersQFont({Face::SansSerif, 11, false, clWindowText}));
}
