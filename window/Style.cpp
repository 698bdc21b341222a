// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Style.h"

#include "Images.h"

#include <QGroupBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

StyleFusion::StyleFusion()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))),
      Cadre(QPixmap::fromImage(ImageCadreGroupe())) {
    setObjectName(QStringLiteral("Fusion"));
}

void StyleFusion::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion's own placement: the frame starts below the title, or just below the top edge of
    // a box with neither title nor check box.
    constexpr int margeHaute = 3;
    int haut = margeHaute;
    const auto* boite = qobject_cast<const QGroupBox*>(widget);
    if (!boite || boite->isCheckable() || !boite->title().isEmpty())
        haut += qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                     option->fontMetrics.height());
    const int bord = BordDuCadreGroupe();
    qDrawBorderPixmap(painter, option->rect.adjusted(0, haut, 0, 0),
                      QMargins(bord, bord, bord, bord), Cadre);
}
