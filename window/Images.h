// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two pictures, built from their pixels: the first image read through Qt's
// readers loads every image-format plug-in and starts a thread pool, about 4 % of the
// start-up's instructions and 0.8 MB.
#pragma once

#include <QIcon>
#include <QImage>
#include <QProxyStyle>

// The desktop icon, packaging/icone.png.
QImage ImageIcone();
// The picture that Fusion draws a group box's frame from.
QImage ImageCadreGroupe();
// Whether the running Qt holds the very file that ImageCadreGroupe() was taken from.
bool CadreGroupeDeCeQt();

// Fusion, which finds its group box frame ready in ImageCadreGroupe() when that holds.
class StyleFusion : public QProxyStyle {
public:
    StyleFusion();
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // Qt 6.4 and before: the frame that this style draws itself.
    QPixmap Cadre;
};
