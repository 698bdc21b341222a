// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window-free logic of an exercise: the record, the clock-seeded generator, the draws at
// each level, the answer key and its verdict, the reduction of r/D, the work mode and the score.
// Everything is process-wide state that starts at zero and is touched from the GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Exercice {

// The exercise record, written all four together by a draw and by nothing else.
extern std::int32_t Denominateur;
extern std::int32_t Numerateur;
extern std::int32_t PartieEntiere;
extern std::int32_t Reste;

// The generator's seed.
extern std::uint32_t Graine;

// Results of the last reduction; the last two keep their values when the divisor is 1.
extern std::int32_t DiviseurCommun;
extern std::int32_t ResteSimplifie;
extern std::int32_t DenominateurSimplifie;

// Work mode (1 training, 0 test) and the score, one counter pair per level.
extern std::int32_t Entrainement;
extern std::int32_t Essais[3];
extern std::int32_t BonnesReponses[3];

constexpr int NombreDeNiveaux = 3;
constexpr int NombreDeBoites = 6;

// Milliseconds since midnight: the seed that a given time of day gives.
constexpr std::uint32_t GraineDeLHeure(std::uint32_t heures, std::uint32_t minutes,
                                       std::uint32_t secondes, std::uint32_t millisecondes) {
    return ((heures * 60 + minutes) * 60 + secondes) * 1000 + millisecondes;
}

// The clock that the re-seed reads: milliseconds since midnight UTC. Tests put their own in
// place to get an exact exercise; nullptr restores the system clock.
using Horloge = std::uint32_t (*)();
void ChoisirHorloge(Horloge horloge);
std::uint32_t HeureSysteme();

void Reensemencer();
std::int32_t TirerSous(std::int32_t n);

void Niveau1();
void Niveau2();
void Niveau3();
// Re-seeds, then draws at level 0, 1 or 2; any other level draws nothing.
void TirerAuNiveau(std::int32_t niveau);

// Answer key of the boxes Memo1 to Memo6 (numbers 1 to 6), from the current record.
std::int32_t ValeurAttendue(int boite);
std::string TexteAttendu(int boite);
// Right only when the text is exactly the expected decimal text: nothing is trimmed.
bool Juste(int boite, std::string_view texte);

// Greatest common divisor by repeated subtraction; arguments below 1 give 1.
std::int32_t Simplifiable(std::int32_t a, std::int32_t b);
// Reduces Reste/Denominateur into DiviseurCommun, ResteSimplifie, DenominateurSimplifie.
void Reduire();

enum class Issue { ToutJuste, Incomplet, Faux };
// The counting rule: in test mode, all right counts a try and a good answer, wrong counts a
// try, incomplete nothing; in training mode nothing counts.
void Compter(Issue issue, std::int32_t niveau);
void RemettreScoreAZero();

// Back to the start of the process (record, seed, reduction, mode, score); for tests.
void EtatInitial();

} // namespace Exercice
