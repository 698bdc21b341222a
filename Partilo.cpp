// Partilo: a French exercise program on taking the integer part out of an improper fraction.
#include "Controles.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Qt takes its own options (-platform, -style…); Partilo reads no command line.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Partilo"));
    // Desktops match the running window to its menu entry by this name (the Wayland app id).
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.partilo.Partilo"));
    InitialiserApplication();
    TForm1 Form1;
    Form1.show();
    application.exec();
    return 0;
}
