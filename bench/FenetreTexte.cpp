// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a window that draws text: Partilo's size, one label, Qt's defaults otherwise.
// A window without text never starts fontconfig, so it would not be a fair floor.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(750, 470);
    QLabel texte(QStringLiteral("Écris la partie entière."), &fenetre);
    texte.move(32, 29);
    fenetre.show();
    return application.exec();
}
