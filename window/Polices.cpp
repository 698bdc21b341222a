// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Polices.h"

#ifdef PARTILO_FONTCONFIG
#include <fontconfig/fontconfig.h>
#ifdef __GLIBC__
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#endif

namespace {
void UnSeulTas() {
#ifdef __GLIBC__
    // Every thread in the one heap: a thread's arena of its own would keep what fontconfig's
    // start frees, unused.
    mallopt(M_ARENA_MAX, 1);
#endif
}

// A new thread starts on its parent's processor; on a busy machine it would stay there and
// take turns with the main thread instead of running beside it.
void AilleursQue(int processeur) {
#ifdef __GLIBC__
    cpu_set_t permis;
    if (processeur < 0 || sched_getaffinity(0, sizeof permis, &permis) != 0) return;
    CPU_CLR(processeur, &permis);
    if (CPU_COUNT(&permis) > 0) pthread_setaffinity_np(pthread_self(), sizeof permis, &permis);
#else
    (void)processeur;
#endif
}

int Processeur() {
#ifdef __GLIBC__
    return sched_getcpu();
#else
    return -1;
#endif
}
} // namespace

FontconfigEnAvance::FontconfigEnAvance() {
    UnSeulTas();
    Fil = std::thread([processeur = Processeur()] {
        AilleursQue(processeur);
        FcInit();
    });
}
#else
FontconfigEnAvance::FontconfigEnAvance() = default;
#endif
