// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Images.h"

#include <QResource>

#include <algorithm>
#include <iterator>

#include "ImagesDonnees.inc"

QImage ImageIcone() {
    QImage image(IconeLargeur, IconeHauteur, QImage::Format_Indexed8);
    QList<QRgb> couleurs(std::begin(IconeCouleurs), std::end(IconeCouleurs));
    image.setColorTable(couleurs);
    static_assert(IconeLargeur % 4 == 0, "rows follow one another without padding");
    uchar* pixel = image.bits();
    // Pairs of a run length and a colour index: fill_n returns the end of its run, where the next
    // one starts, so a run may cross rows. The lengths must add up to IconeLargeur x IconeHauteur.
    for (std::size_t i = 0; i + 1 < std::size(IconeSuites); i += 2)
        pixel = std::fill_n(pixel, IconeSuites[i], IconeSuites[i + 1]);
    return image;
}

QImage ImageCadreGroupe() {
    QImage image(CadreLargeur, CadreHauteur, QImage::Format_ARGB32);
    auto source = [](int i, int taille) {
        // The first six indices stay, the last six become 7 to 12, and those between repeat 6:
        // with a size of 20, 13 gives 6, 14 gives 7 and 19 gives 12.
        return i < 6 ? i : i < taille - 6 ? 6 : i - taille + 13;
    };
    for (int y = 0; y < CadreHauteur; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < CadreLargeur; ++x)
            ligne[x] = CadreCoins[source(y, CadreHauteur)][source(x, CadreLargeur)];
    }
    return image;
}

int BordDuCadreGroupe() {
    return CadreBord;
}

bool CadreGroupeDeCeQt() {
    const QResource fichier(QString::fromLatin1(CadreFichier));
    // A resource that is absent gives false; the bytes are compared uncompressed, however the
    // resource is stored.
    return fichier.isValid() &&
           fichier.uncompressedData() ==
               QByteArray::fromRawData(reinterpret_cast<const char*>(CadreOctets),
                                       sizeof CadreOctets);
}
