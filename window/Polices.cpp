// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Polices.h"

#ifdef PARTILO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

FontconfigEnAvance::FontconfigEnAvance()
    : Fil([] {
          FcInit();
#ifdef __GLIBC__
          // What it freed goes back: this thread's own arena would otherwise keep it, unused.
          malloc_trim(0);
#endif
      }) {
}
#else
FontconfigEnAvance::FontconfigEnAvance() = default;
#endif
