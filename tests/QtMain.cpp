// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests on Qt's offscreen platform: real widgets and real events, no display.
#include "Controles.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    InitialiserApplication();
    return RUN_ALL_TESTS();
}
