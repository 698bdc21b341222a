// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as Partilo.cpp makes it, fontconfig started on its own thread before
// QApplication: Qt must then find every face of the form as it would have on its own.
#include "Polices.h"
#include "Application.h"
#include "Disposition.h"

#include <QApplication>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Polices, EveryFaceOfTheFormIsFoundAfterFontconfigsEarlyStart) {
    // Each face and size once.
    std::vector<Police> polices;
    auto ajouter = [&polices](const Police& p) {
        for (const Police& q : polices)
            if (q.face == p.face && q.hauteur == p.hauteur && q.gras == p.gras) return;
        polices.push_back(p);
    };
    ajouter(FicheForm1.police);
    for (const DescriptionControle& d : DispositionForm1()) ajouter(d.police);
    for (const Police& p : polices) {
        const QFont demandee = VersQFont(p);
        const QFontInfo trouvee(demandee);
        EXPECT_EQ(trouvee.family().toStdString(), demandee.family().toStdString())
            << p.hauteur << " px, bold " << p.gras;
        EXPECT_EQ(trouvee.bold(), p.gras) << demandee.family().toStdString() << " " << p.hauteur;
        EXPECT_EQ(trouvee.pixelSize(), p.hauteur) << demandee.family().toStdString();
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    FontconfigEnAvance fontconfig;
    QApplication application(argc, argv);
    fontconfig.Attendre();
    InitialiserApplication();
    return RUN_ALL_TESTS();
}
