// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: lays out the help page (HTML) and writes it as an A4 PDF with Qt's own text
// engine, so that the help needs nothing beyond Qt. Every picture the page names must be found
// in the image folder: a missing one fails the build rather than shipping a blank frame.
// Usage: partilo_aide PAGE.html IMAGE_FOLDER OUTPUT.pdf
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>

namespace {
int Echec(const QString& message) {
    std::fprintf(stderr, "partilo_aide: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    // A build machine has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 4) return Echec(QStringLiteral("usage: partilo_aide PAGE.html IMAGES OUTPUT.pdf"));
    const QString page = QString::fromLocal8Bit(argv[1]);
    const QDir images(QString::fromLocal8Bit(argv[2]));
    const QString sortie = QString::fromLocal8Bit(argv[3]);

    QFile source(page);
    if (!source.open(QIODevice::ReadOnly)) return Echec(QStringLiteral("cannot read ") + page);
    const QString html = QString::fromUtf8(source.readAll());

    QTextDocument document;
    static const QRegularExpression img(QStringLiteral(R"(<img\s[^>]*src="([^"]+)\")"));
    for (auto it = img.globalMatch(html); it.hasNext();) {
        const QString nom = it.next().captured(1);
        QImage image(images.filePath(nom));
        if (image.isNull()) return Echec(QStringLiteral("missing picture ") + images.filePath(nom));
        document.addResource(QTextDocument::ImageResource, QUrl(nom), image);
    }
    document.setHtml(html);

    QPdfWriter pdf(sortie);
    pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    pdf.setCreator(QStringLiteral("Partilo"));
    // No page margins: printing puts a 2 cm margin round the text itself.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    pdf.setResolution(300);
    document.print(&pdf);
    if (QFile(sortie).size() == 0) return Echec(QStringLiteral("nothing written to ") + sortie);
    return 0;
}
