// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Fontconfig's start, ahead of Qt's font database.
#pragma once

#include <thread>

// Where Qt finds its faces through fontconfig, fontconfig's start (its configuration files
// parsed and its caches read: about 30 % of the start-up's instructions) runs on a thread of
// its own from construction, while QApplication loads its platform plug-in and connects to the
// display; Qt's own start of fontconfig then finds it done. Elsewhere it does nothing.
class FontconfigEnAvance {
public:
    FontconfigEnAvance();
    ~FontconfigEnAvance() { Attendre(); }
    FontconfigEnAvance(const FontconfigEnAvance&) = delete;
    FontconfigEnAvance& operator=(const FontconfigEnAvance&) = delete;

    // Waits for it: before anything asks Qt for a face, or Qt would start fontconfig a second
    // time beside it.
    void Attendre() {
        if (Fil.joinable()) Fil.join();
    }

private:
    std::thread Fil;
};
