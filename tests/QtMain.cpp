// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests on Qt's offscreen platform: real widgets and real events, no display.
// Built with PARTILO_PLATEFORME_DU_SYSTEME, on the platform the system gives instead (windows, or
// xcb on a virtual screen): what needs a real accessibility bridge or window manager.
#include "Application.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
#ifndef PARTILO_PLATEFORME_DU_SYSTEME
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    InitialiserApplication();
    return RUN_ALL_TESTS();
}
