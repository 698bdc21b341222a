// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The style the whole program is drawn in.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

// Fusion, with the group box frame drawn from ImageCadreGroupe() as Fusion draws it.
class StyleFusion : public QProxyStyle {
public:
    StyleFusion();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    QPixmap Cadre;
};
