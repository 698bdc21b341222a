// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The style the whole program is drawn in.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

// Fusion, which finds its group box frame ready in ImageCadreGroupe() while the running Qt
// holds the file it was taken from.
class StyleFusion : public QProxyStyle {
public:
    StyleFusion();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // The frame as Fusion draws it, or on Qt 6.4 as this style does.
    void DessinerCadre(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // Qt 6.4 and before: the frame that this style draws itself.
    QPixmap Cadre;
};
