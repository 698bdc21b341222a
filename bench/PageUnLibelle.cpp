// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the browser's page: Partilo's window size, one label, in the face that Partilo
// brings for its text (the browser lends none), built and served as Partilo's page is. What
// Partilo's first frame takes beyond this one's is Partilo's own.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QFontDatabase::addApplicationFont(QStringLiteral(":/polices/LiberationSans-Regular.ttf"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 11));
    QWidget fenetre;
    fenetre.setFixedSize(750, 470);
    QLabel texte(QStringLiteral("Écris la partie entière."), &fenetre);
    texte.move(32, 29);
    // At its size, as Partilo's form: the browser's platform shows a window full screen.
    fenetre.showNormal();
    return application.exec();
}
