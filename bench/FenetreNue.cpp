// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt 6 window of Partilo's size with nothing in it: it starts no fontconfig and loads no
// font, so it shows what text costs; the yardstick is FenetreTexte.cpp.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(750, 470);
    fenetre.show();
    return application.exec();
}
