// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exercice.h"

#include <chrono>

namespace Exercice {

// Makes exercises N/D = q + r/D, supplies the expected answers, reduces r/D and keeps the score,
// all in process-wide variables. TirerAuNiveau re-seeds from the clock and picks a level's rule,
// which TirerExercice uses to fill the record. The answer key and Reduire then read that record,
// so a draw has to come first. Compter needs only the mode, the level and the outcome.
std::int32_t Denominateur = 0;
std::int32_t Numerateur = 0;
std::int32_t PartieEntiere = 0;
std::int32_t Reste = 0;

std::uint32_t Graine = 0;

std::int32_t DiviseurCommun = 0;
std::int32_t ResteSimplifie = 0;
std::int32_t DenominateurSimplifie = 0;

std::int32_t Entrainement = 0;
std::int32_t Essais[3] = {0, 0, 0};
std::int32_t BonnesReponses[3] = {0, 0, 0};

namespace {
Horloge HorlogeCourante = nullptr;

constexpr std::uint32_t MillisecondesParJour = 86'400'000;
} // namespace

std::uint32_t HeureSysteme() {
    // Unix time counts every UTC day as 86,400 s, so the remainder is the time of day in UTC.
    const auto depuisEpoque = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // The remainder takes the sign of the count, so a clock set before 1970 gives a negative one:
    // -1 becomes 86,399,999.
    const auto ms = depuisEpoque.count() % MillisecondesParJour;
    return static_cast<std::uint32_t>(ms < 0 ? ms + MillisecondesParJour : ms);
}

void ChoisirHorloge(Horloge horloge) {
    HorlogeCourante = horloge;
}

void Reensemencer() {
    Graine = HorlogeCourante ? HorlogeCourante() : HeureSysteme();
}

std::int32_t TirerSous(std::int32_t n) {
    // The seed advances even when n is below 1, so such a call still shifts later draws.
    Graine = Graine * 134775813u + 1u; // wraps modulo 2^32
    if (n < 1) return 0;
    // The high half of the 64-bit product scales the seed to 0..n-1: seed 2^31 with n = 8 gives 4.
    const std::uint64_t produit =
        static_cast<std::uint64_t>(Graine) * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(produit >> 32);
}

namespace {
// D first, then q by the level's rule, then r below D - 1 so that r/D stays proper and non-zero.
template <typename PartieEntiereDuNiveau> void TirerExercice(PartieEntiereDuNiveau tirerQ) {
    // D is 2 to 9. The order of these three draws decides which exercise a given seed produces.
    const std::int32_t d = 2 + TirerSous(8);
    const std::int32_t q = tirerQ();
    // r is 1 to D - 1; D = 2 always gives 1.
    const std::int32_t r = 1 + TirerSous(d - 1);
    Denominateur = d;
    PartieEntiere = q;
    Reste = r;
    Numerateur = q * d + r;
}
} // namespace

void Niveau1() {
    TirerExercice([] { return 1 + TirerSous(10); });
}

void Niveau2() {
    TirerExercice([] { return 10 * (1 + TirerSous(9)); });
}

void Niveau3() {
    TirerExercice([] { return 10 + TirerSous(90); });
}

void TirerAuNiveau(std::int32_t niveau) {
    Reensemencer();
    switch (niveau) {
    case 0:
        Niveau1();
        break;
    case 1:
        Niveau2();
        break;
    case 2:
        Niveau3();
        break;
    // The seed has changed, but the previous record stays.
    default:
        break;
    }
}

// For 17/5 the boxes expect 15, 3, 3, 2, 2, 2.
std::int32_t ValeurAttendue(int boite) {
    switch (boite) {
    case 1:
        return PartieEntiere * Denominateur;
    case 2:
    case 3:
        return PartieEntiere;
    case 4:
    case 5:
    case 6:
        return Reste;
    default:
        return 0;
    }
}

std::string TexteAttendu(int boite) {
    return std::to_string(ValeurAttendue(boite));
}

bool Juste(int boite, std::string_view texte) {
    // Without this check "0" would pass for an unknown box, whose expected value is 0.
    if (boite < 1 || boite > NombreDeBoites) return false;
    return texte == TexteAttendu(boite);
}

std::int32_t Simplifiable(std::int32_t a, std::int32_t b) {
    if (a < 1 || b < 1) return 1; // never reached from a draw; keeps the loop finite
    std::int32_t x = a;
    std::int32_t y = b;
    // 8 and 6 go to 2 and 6, 2 and 4, then 2 and 2. A zero would never let them meet.
    while (x != y) {
        if (x > y)
            x -= y;
        else
            y -= x;
    }
    return x;
}

void Reduire() {
    DiviseurCommun = Simplifiable(Denominateur, Reste);
    // Callers must test DiviseurCommun before using the other two, which may belong to an earlier
    // exercise.
    if (DiviseurCommun <= 1) return;
    DenominateurSimplifie = Denominateur / DiviseurCommun;
    ResteSimplifie = Reste / DiviseurCommun;
}

void Compter(Issue issue, std::int32_t niveau) {
    if (Entrainement != 0) return;
    // Keeps the index inside the three-entry counters.
    if (niveau < 0 || niveau >= NombreDeNiveaux) return;
    switch (issue) {
    case Issue::ToutJuste:
        Essais[niveau] += 1;
        BonnesReponses[niveau] += 1;
        break;
    case Issue::Faux:
        Essais[niveau] += 1;
        break;
    case Issue::Incomplet:
        break;
    }
}

void RemettreScoreAZero() {
    for (int n = 0; n < NombreDeNiveaux; ++n) {
        BonnesReponses[n] = 0;
        Essais[n] = 0;
    }
}

void EtatInitial() {
    Denominateur = Numerateur = PartieEntiere = Reste = 0;
    Graine = 0;
    DiviseurCommun = ResteSimplifie = DenominateurSimplifie = 0;
    Entrainement = 0;
    RemettreScoreAZero();
    // The chosen clock is dropped too, so call ChoisirHorloge after this, not before.
    HorlogeCourante = nullptr;
}

} // namespace Exercice
