// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Style.h"

#include "Images.h"

#include <QGroupBox>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

// Another Qt's picture is left for Fusion to read: the frame is then always its own.
StyleFusion::StyleFusion() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {
    setObjectName(QStringLiteral("Fusion"));
    if (!CadreGroupeDeCeQt()) return;
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4 and before: Fusion reads the picture at each frame, so the frame is drawn here.
    Cadre = QPixmap::fromImage(ImageCadreGroupe());
#else
    // Qt 6.8 (and 6.11): Fusion draws the frame itself, from the picture it keeps under this
    // name in the pixmap cache once read.
    QPixmapCache::insert(QStringLiteral("fusion_groupbox"), QPixmap::fromImage(ImageCadreGroupe()));
#endif
}

void StyleFusion::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Qt's raster engine hands a fill of 96 rows or more to a pool of threads, which the first
    // frame would start for this frame alone: it is drawn in bands of 64 rows of the screen,
    // each clipped from the same whole drawing, so that every pixel is the one drawn at once.
    // At a scale that is not whole, band edges could fall between rows: drawn at once.
    const QTransform ecran = painter->deviceTransform();
    const qreal echelle = ecran.m22();
    if (ecran.type() > QTransform::TxScale || echelle < 1 || echelle != std::floor(echelle)) {
        DessinerCadre(option, painter, widget);
        return;
    }
    const int bande = std::max(1, 64 / static_cast<int>(echelle));
    const QRect r = option->rect;
    for (int y = r.top(); y <= r.bottom(); y += bande) {
        painter->save();
        painter->setClipRect(QRect(r.left(), y, r.width(), bande), Qt::IntersectClip);
        DessinerCadre(option, painter, widget);
        painter->restore();
    }
}

void StyleFusion::DessinerCadre(const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    if (Cadre.isNull()) {
        QProxyStyle::drawPrimitive(PE_FrameGroupBox, option, painter, widget);
        return;
    }
    // Fusion 6.4's own placement: the frame starts below the title, or just below the top edge
    // of a box with neither title nor check box.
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
