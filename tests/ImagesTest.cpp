// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The icon and the group box frame are built from pixels written into the program; they must
// stay those of packaging/icone.png and of Fusion, whatever Qt version draws them.
#include "Images.h"
#include "Style.h"
#include "Unit1.h"

#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QGroupBox>
#include <QPixmapCache>
#include <QRadioButton>
#include <QStyleFactory>
#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const Regenerer =
    "write window/ImagesDonnees.inc again: cmake --build build --target partilo_images && "
    "build/outils/partilo_images packaging/icone.png > window/ImagesDonnees.inc";

// Pixels only: a PNG file also carries its colour space, which nothing here converts with.
QImage EnArgb(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setColorSpace(QColorSpace());
    return pixels;
}

#ifdef Q_OS_LINUX
int FilsDuProcessus() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

// Qt's raster engine shares a fill of many rows out to a pool of threads, which a first frame
// would start for the level group's frame alone. First in this file: ctest runs each test in a
// process of its own, and a pool started by an earlier test would hide a new one.
TEST(Images, ATallGroupBoxIsDrawnWithoutStartingThreads) {
    StyleFusion style;
    QGroupBox boite(QString::fromUtf8(" Difficult\u00e9 "));
    boite.setStyle(&style);
    boite.resize(200, 400);
    const int avant = FilsDuProcessus();
    EXPECT_FALSE(boite.grab().isNull());
    EXPECT_EQ(FilsDuProcessus(), avant);
}
#endif

TEST(Images, TheIconHasThePixelsOfTheDesktopIcon) {
    const QImage fichier(QStringLiteral(PARTILO_ICONE));
    ASSERT_FALSE(fichier.isNull());
    EXPECT_EQ(ImageIcone().colorTable(), fichier.colorTable()) << Regenerer;
    EXPECT_EQ(EnArgb(ImageIcone()), EnArgb(fichier)) << Regenerer;
}

// The window keeps its icon as the picture's own indexed pixels: a premultiplied copy would
// round the colours of its half-transparent edge.
TEST(Images, TheWindowsIconIsThePictureItself) {
    TForm1 fiche;
    const QImage icone = fiche.windowIcon().pixmap(ImageIcone().size()).toImage();
    EXPECT_EQ(EnArgb(icone), EnArgb(ImageIcone()))
        << "the window's icon is not the picture's pixels";
}

TEST(Images, TheFrameHasThePixelsOfFusionsPicture) {
    const QImage fusion(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    ASSERT_FALSE(fusion.isNull());
    EXPECT_EQ(EnArgb(ImageCadreGroupe()), EnArgb(fusion)) << Regenerer;
    // Otherwise Fusion reads its picture itself at the first frame, and start-up pays for it.
    EXPECT_TRUE(CadreGroupeDeCeQt()) << Regenerer;
}

// The same group box drawn by Fusion itself and by the program's style, at both scales a
// pupil's screen may have. Fusion keeps its frame in the pixmap cache, where the program's
// style puts it ready: emptied, Fusion reads its own picture again.
TEST(Images, GroupBoxesAreDrawnAsFusionDrawsThem) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Cas {
        const char* titre;
        bool cochable;
        int hauteurPolice;
    };
    for (const Cas& c : {Cas{" Difficult\u00e9 ", false, 11}, Cas{"", false, 11},
                         Cas{"Niveau", true, 11}, Cas{" Difficult\u00e9 ", false, 27}}) {
        auto dessin = [&](QStyle* s) {
            QGroupBox boite(QString::fromUtf8(c.titre));
            boite.setCheckable(c.cochable);
            QFont police = boite.font();
            police.setPixelSize(c.hauteurPolice);
            boite.setFont(police);
            boite.setStyle(s);
            auto* bouton = new QRadioButton(QStringLiteral("Niveau 1"), &boite);
            bouton->setStyle(s);
            bouton->move(8, 30);
            boite.resize(114, 142);
            return boite.grab().toImage();
        };
        StyleFusion style;
        const QImage programme = dessin(&style);
        QPixmapCache::clear();
        EXPECT_EQ(programme, dessin(fusion.get())) << "title \"" << c.titre << "\", checkable "
                                                   << c.cochable << ", font " << c.hauteurPolice;
    }
}

} // namespace
