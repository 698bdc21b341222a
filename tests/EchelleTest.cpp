// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window at the scale factor that ctest sets (QT_SCALE_FACTOR, 1 when unset): drawn with
// that many more device pixels, each bar at its scaled place. The places and sizes themselves
// are the window tests' business.
#include "Fenetre.h"

#include <QImage>
#include <QPixmap>

using namespace Essai;

namespace {

double EchelleDemandee() {
    bool ok = false;
    const double e = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? e : 1.0;
}

class EchelleTest : public FenetreTest {};

TEST_F(EchelleTest, TheWindowIsDrawnAtTheRequestedScale) {
    const double echelle = EchelleDemandee();
    EXPECT_DOUBLE_EQ(Form->devicePixelRatioF(), echelle);
    EXPECT_EQ(Form->size(), TailleDuClient());
    const QPixmap image = Form->grab();
    EXPECT_DOUBLE_EQ(image.devicePixelRatio(), echelle);
    EXPECT_EQ(image.size(), TailleDuClient() * echelle);
}

// The levels are spread by the font's height, which the scale may round otherwise.
TEST_F(EchelleTest, LevelsStayInsideTheirGroupOneBelowTheOther) {
    TRadioGroup* groupe = Form->RadioGroup1;
    for (int i = 0; i < groupe->Count(); ++i) {
        const QRect item = groupe->Item(i)->geometry();
        EXPECT_TRUE(groupe->rect().contains(item)) << i;
        if (i > 0) {
            EXPECT_GE(item.top(), groupe->Item(i - 1)->geometry().bottom()) << i;
        }
    }
}

// The drawing agrees: each visible bar is found at its place, scaled, and the window's colour
// just outside it.
TEST_F(EchelleTest, BarsAreDrawnAtTheirScaledPlaces) {
    const double echelle = EchelleDemandee();
    const QImage image = Form->grab().toImage();
    const auto pixel = [&](double x, double y) {
        return image.pixelColor(qRound(x * echelle), qRound(y * echelle));
    };
    for (const DescriptionControle& d : DispositionForm1()) {
        if (d.genre != Genre::Shape || !d.visible) continue;
        SCOPED_TRACE(d.nom);
        const double x = d.left + d.width / 2.0, y = d.top + d.height / 2.0;
        EXPECT_EQ(pixel(x, y), VersQColor(d.couleur));
        EXPECT_EQ(pixel(x, d.top - 1.5), VersQColor(CouleurNeutre));
        EXPECT_EQ(pixel(x, d.top + d.height + 0.5), VersQColor(CouleurNeutre));
    }
}

} // namespace
