// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Partilo: a French exercise program on taking the integer part out of an improper fraction.
#include "Application.h"
#include "Polices.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WASM
#include "IconeNavigateur.h"
#endif

#ifdef PARTILO_DOSSIER_AIDE
namespace {
// The menu and the command on the path start the installed program from anywhere: it then starts
// in the folder of its help, given relative to its own, as a shortcut's working folder would, so
// that F1 finds the document by its relative name.
void EntrerDansLeDossierDeLAide() {
    const QDir dossier(QCoreApplication::applicationDirPath() +
                       QStringLiteral("/" PARTILO_DOSSIER_AIDE));
    if (QFileInfo(dossier, QStringLiteral("Partilo.pdf")).isFile())
        QDir::setCurrent(dossier.absolutePath());
}
} // namespace
#endif

int main(int argc, char* argv[]) {
    FontconfigEnAvance fontconfig;
    // Qt takes its own options (-platform, -style…); Partilo reads no command line.
    QApplication application(argc, argv);
    fontconfig.Attendre();
#ifdef PARTILO_DOSSIER_AIDE
    EntrerDansLeDossierDeLAide();
#endif
    QApplication::setApplicationName(QStringLiteral("Partilo"));
    // Desktops match the running window to its menu entry by this name (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.partilo.Partilo"));
    InitialiserApplication();
    TForm1 Form1;
#ifdef Q_OS_WASM
    IconeApresLaPremiereImage(Form1);
#endif
    // At its size: a platform that shows a main window full screen (the browser's) would
    // stretch the form; on the others show() is the same.
    Form1.showNormal();
    application.exec();
    return 0;
}
