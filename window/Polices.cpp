// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Polices.h"

#ifdef PARTILO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
int UnSeulTas() {
#ifdef __GLIBC__
    // Every thread in the one heap: a thread's arena of its own would keep what fontconfig's
    // start frees, unused.
    mallopt(M_ARENA_MAX, 1);
#endif
    return 0;
}
} // namespace

FontconfigEnAvance::FontconfigEnAvance() : Fil((UnSeulTas(), [] { FcInit(); })) {}
#else
FontconfigEnAvance::FontconfigEnAvance() = default;
#endif
