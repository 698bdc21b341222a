// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Exercice.h"

#include <gtest/gtest.h>

#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace Exercice;

namespace {

// The clock reading, in milliseconds since midnight, that the fixture's clock returns. It is
// global because the clock is a plain function pointer and cannot carry state; a test sets it
// before it draws.
std::uint32_t HeureFixe = 0;
std::uint32_t LireHeureFixe() {
    return HeureFixe;
}

// The exercise, the seed and the counters are globals shared by all the tests in the process, so
// they are reset both before and after each one. The fixed clock is put in place here too; a test
// that wants the system clock calls ChoisirHorloge(nullptr) itself.
class ExerciceTest : public ::testing::Test {
protected:
    void SetUp() override {
        EtatInitial();
        ChoisirHorloge(&LireHeureFixe);
    }
    void TearDown() override { EtatInitial(); }
};

// Sets the record directly, as a draw would have left it.
void Poser(std::int32_t d, std::int32_t q, std::int32_t r) {
    // Leaves the seed, the reduced fraction and the counters as they were.
    // IrreducibleExerciseKeepsTheLastReducedFraction depends on that.
    Denominateur = d;
    PartieEntiere = q;
    Reste = r;
    // Derived here so that the record stays consistent: Poser(7, 5, 3) gives 5 * 7 + 3 = 38.
    Numerateur = q * d + r;
}

} // namespace

namespace {
// Taken before main and before any test: the state the process starts with, not the one the
// fixture resets to.
struct Releve {
    // In the order in which Relever lists them, from Denominateur to Entrainement.
    std::int32_t valeurs[8];
    std::uint32_t graine;
    std::int32_t essais[3], bonnes[3];
};
Releve Relever() {
    return {{Denominateur, Numerateur, PartieEntiere, Reste, DiviseurCommun, ResteSimplifie,
             DenominateurSimplifie, Entrainement},
            Graine,
            {Essais[0], Essais[1], Essais[2]},
            {BonnesReponses[0], BonnesReponses[1], BonnesReponses[2]}};
}
// A namespace-scope object initialised by a call, which is what makes the reading happen ahead of
// main. Made inside a test, it could see what earlier tests left.
const Releve AuDemarrage = Relever();
} // namespace

// Does not use the fixture: it looks at the saved copy alone, so its result does not depend on the
// order in which tests run.
TEST(Demarrage, TheProcessStartsAtZero) {
    for (std::int32_t v : AuDemarrage.valeurs) EXPECT_EQ(v, 0);
    EXPECT_EQ(AuDemarrage.graine, 0u);
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(AuDemarrage.essais[l], 0);
        EXPECT_EQ(AuDemarrage.bonnes[l], 0);
    }
}

// For 12:34:56.789, 12 * 3600 + 34 * 60 + 56 = 45,296 seconds, hence 45,296,789. The last
// millisecond of the day is one less than 86,400,000.
TEST_F(ExerciceTest, SeedIsMillisecondsSinceMidnight) {
    EXPECT_EQ(GraineDeLHeure(0, 0, 0, 0), 0u);
    EXPECT_EQ(GraineDeLHeure(12, 34, 56, 789), 45'296'789u);
    EXPECT_EQ(GraineDeLHeure(23, 59, 59, 999), 86'399'999u);
    HeureFixe = 45'296'789;
    Reensemencer();
    EXPECT_EQ(Graine, 45'296'789u);
}

namespace {
// TZ set for this process and the C library told, here and on Windows' C runtime.
void ChoisirZone(const char* tz) {
#ifdef _WIN32
    // On Windows an empty value removes the variable, so null and "" have the same effect there.
    _putenv_s("TZ", tz ? tz : "");
    _tzset();
#else
    // Null removes the variable. That is not the same as setting it to "", so a TZ that was absent
    // has to be restored as absent.
    if (tz)
        setenv("TZ", tz, 1);
    else
        unsetenv("TZ");
    tzset();
#endif
}

// Local time minus UTC, in seconds, for the two readings of one instant.
int Decalage(const std::tm& local, const std::tm& utc) {
    int jours = local.tm_yday - utc.tm_yday;
    // Around New Year the day numbers are no use: local 1 January (0) against UTC 31 December
    // (364) would give -364 days, where the right answer is +1.
    if (local.tm_year != utc.tm_year) jours = local.tm_year > utc.tm_year ? 1 : -1;
    // Local 02:45 against UTC 21:00 the day before: 86,400 - 19 * 3600 + 45 * 60 = 20,700 seconds,
    // which is 5 h 45 min.
    return jours * 86400 + (local.tm_hour - utc.tm_hour) * 3600 + (local.tm_min - utc.tm_min) * 60 +
           (local.tm_sec - utc.tm_sec);
}
} // namespace

// The seed is the time of day in UTC, whatever the local time zone: compared with the UTC
// time of day in zones far from UTC on either side, where local time is hours away.
TEST_F(ExerciceTest, SystemClockGivesTheTimeOfDayInUtcInAnyTimeZone) {
    const char* const sauve = std::getenv("TZ");
    // Copied at once, because changing the environment may invalidate the pointer from getenv.
    // Afterwards sauve serves only to tell whether TZ was set.
    const std::string ancienne = sauve ? sauve : "";
    ChoisirHorloge(nullptr);
    struct Zone {
        const char* tz;
        int decalage; // local time minus UTC, in seconds
    };
#ifdef _WIN32
    // The Windows C runtime spells a zone as a three-letter name and the offset to add to it.
    const Zone zones[] = {{"NPT-05:45", 5 * 3600 + 45 * 60}, {"SST11", -11 * 3600}};
#else
    // POSIX gives the offset to add to local time to reach UTC, so the sign is reversed: -5:45 is
    // a zone ahead of UTC. The angle brackets allow signs and digits in the zone's name.
    const Zone zones[] = {{"<+0545>-5:45", 5 * 3600 + 45 * 60}, {"<-11>11", -11 * 3600}};
#endif
    for (const Zone& z : zones) {
        SCOPED_TRACE(z.tz);
        ChoisirZone(z.tz);
        // Read before the re-seeding, so the seed is normally this instant or slightly later.
        const std::time_t maintenant = std::time(nullptr);
        // Copied by value, as gmtime and localtime may return the same static buffer and the
        // second call would overwrite the first result.
        const std::tm utc = *std::gmtime(&maintenant);
        const std::tm local = *std::localtime(&maintenant);
        // Without this check a zone string the C library did not accept could leave local time
        // equal to UTC, and the comparison below would prove nothing.
        ASSERT_EQ(Decalage(local, utc), z.decalage) << "the zone is in force";
        Reensemencer();
        const std::int64_t attendue =
            (utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec) * std::int64_t{1000};
        // Within two seconds of that reading, across midnight too.
        const std::int64_t ecart = (std::int64_t{Graine} - attendue + 86'400'000) % 86'400'000;
        EXPECT_LT(Graine, 86'400'000u);
        // ecart is the seed's lead over the reading, modulo one day. With a reading of 86,399,000
        // and a seed of 500 just after midnight, it is 500 - 86,399,000 + 86,400,000 = 1500, which
        // passes. The second condition admits a seed up to one second behind the reading.
        EXPECT_TRUE(ecart < 2000 || ecart > 86'400'000 - 1000) << Graine << " vs " << attendue;
    }
    ChoisirZone(sauve ? ancienne.c_str() : nullptr);
}

// TirerSous first advances the seed to seed * 134775813 + 1 modulo 2^32, then scales the new seed
// to 0..n-1 by keeping the high 32 bits of its product with n. From 0 the seeds are therefore 1,
// then 134775814.
TEST_F(ExerciceTest, GeneratorStepAndDrawBelow) {
    Graine = 0;
    EXPECT_EQ(TirerSous(8), 0); // seed 1: 8 / 2^32 rounds down to 0
    EXPECT_EQ(Graine, 1u);
    EXPECT_EQ(TirerSous(1), 0);
    EXPECT_EQ(Graine, 134775814u);
    Graine = 0xFFFFFFFFu;
    // Unsigned arithmetic wraps by definition. The result is 4,160,191,484, so a draw below 90
    // gives 87.
    const std::uint32_t suivante = 0xFFFFFFFFu * 134775813u + 1u;
    // Widened to 64 bits before multiplying; a 32-bit product would lose the high half that holds
    // the result.
    EXPECT_EQ(TirerSous(90), static_cast<std::int32_t>((std::uint64_t{suivante} * 90) >> 32));
    EXPECT_EQ(Graine, suivante);
}

struct ExempleHorloge {
    std::uint32_t h, m, s, ms;
    std::int32_t niveau, d, q, r, n;
};

// For one time of day, the three levels give the same D and r and differ only in q: at
// 12:34:56.789, D = 5 and r = 2 while q is 3, 30 or 34.
TEST_F(ExerciceTest, ClockExamplesAtEachLevel) {
    const std::vector<ExempleHorloge> exemples = {
        {0, 0, 0, 0, 0, 2, 1, 1, 3},         {0, 0, 0, 0, 1, 2, 10, 1, 21},
        {0, 0, 0, 0, 2, 2, 12, 1, 25},       {12, 34, 56, 789, 0, 5, 3, 2, 17},
        {12, 34, 56, 789, 1, 5, 30, 2, 152}, {12, 34, 56, 789, 2, 5, 34, 2, 172},
        {23, 59, 59, 999, 0, 7, 10, 3, 73},  {23, 59, 59, 999, 1, 7, 90, 3, 633},
        {23, 59, 59, 999, 2, 7, 99, 3, 696},
    };
    for (const auto& e : exemples) {
        SCOPED_TRACE(::testing::Message()
                     << e.h << ":" << e.m << ":" << e.s << "." << e.ms << " level " << e.niveau);
        HeureFixe = GraineDeLHeure(e.h, e.m, e.s, e.ms);
        TirerAuNiveau(e.niveau);
        EXPECT_EQ(Denominateur, e.d);
        EXPECT_EQ(PartieEntiere, e.q);
        EXPECT_EQ(Reste, e.r);
        EXPECT_EQ(Numerateur, e.n);
        // The same final seed is expected at all three levels, so each must advance the generator
        // by the same number of steps.
        if (e.h == 12) {
            EXPECT_EQ(Graine, 1'524'927'712u);
        }
    }
}

// TirerAuNiveau re-seeds from the clock on each call, so with the clock standing still a second
// draw repeats the first.
TEST_F(ExerciceTest, SameMillisecondSameExerciseOtherLevelDrawsNothing) {
    HeureFixe = 45'296'789;
    TirerAuNiveau(2);
    const std::int32_t avant[4] = {Denominateur, Numerateur, PartieEntiere, Reste};
    TirerAuNiveau(2);
    EXPECT_EQ(Denominateur, avant[0]);
    EXPECT_EQ(Numerateur, avant[1]);
    EXPECT_EQ(PartieEntiere, avant[2]);
    EXPECT_EQ(Reste, avant[3]);
    for (std::int32_t niveau : {-1, 3, 1000}) {
        // A new reading, so that finding it in Graine shows the re-seeding took place. A generator
        // step after it would show as well, since a step always changes the seed.
        HeureFixe = 12345;
        TirerAuNiveau(niveau);
        EXPECT_EQ(Graine, 12345u) << "level " << niveau << " re-seeds and draws nothing";
        EXPECT_EQ(Denominateur, avant[0]);
        EXPECT_EQ(Numerateur, avant[1]);
        EXPECT_EQ(PartieEntiere, avant[2]);
        EXPECT_EQ(Reste, avant[3]);
    }
}

// Every millisecond of the day at each level: the ranges hold and every allowed (D, q, r)
// comes out of some seed.
TEST_F(ExerciceTest, EveryMillisecondOfTheDay) {
    using Niveau = void (*)();
    // Called directly, because TirerAuNiveau would replace the seed under test with the clock's.
    const Niveau niveaux[3] = {&Niveau1, &Niveau2, &Niveau3};
    const auto debut = std::chrono::steady_clock::now();
    for (int l = 0; l < 3; ++l) {
        // The highest index an allowed draw reaches is (9 * 100 + 99) * 10 + 8 = 9998, which fits
        // in the 10,000 bits.
        std::bitset<10 * 100 * 10> vus; // index (D, q, r)
        std::uint32_t fautes = 0;
        std::uint32_t premiereFaute = 0;
        for (std::uint32_t s = 0; s < 86'400'000u; ++s) {
            Graine = s;
            niveaux[l]();
            const int d = Denominateur, q = PartieEntiere, r = Reste;
            // 891 is 9 * 99, the largest product a draw may give and the most that three digits
            // need to hold.
            bool bon =
                d >= 2 && d <= 9 && r >= 1 && r <= d - 1 && Numerateur == q * d + r && q * d <= 891;
            if (l == 0) bon = bon && q >= 1 && q <= 10;
            if (l == 1) bon = bon && q >= 10 && q <= 90 && q % 10 == 0;
            if (l == 2) bon = bon && q >= 10 && q <= 99;
            if (!bon) {
                // Faults are counted and the first seed kept, instead of one assertion per seed,
                // which could print millions of failures.
                if (fautes++ == 0) premiereFaute = s;
                // A draw out of range must not reach vus.set, which throws when the index is too
                // large.
                continue;
            }
            vus.set((d * 100 + q) * 10 + r);
        }
        EXPECT_EQ(fautes, 0u) << "level " << l << ", first bad seed " << premiereFaute;
        std::string manquants;
        std::size_t attendus = 0;
        for (int d = 2; d <= 9; ++d)
            for (int q = 1; q <= 99; ++q) {
                const bool permis = (l == 0 && q <= 10) || (l == 1 && q >= 10 && q % 10 == 0) ||
                                    (l == 2 && q >= 10);
                if (!permis) continue;
                for (int r = 1; r < d; ++r) {
                    // For one q there are 1 + 2 + ... + 8 = 36 pairs (D, r), so the totals are
                    // 360, 324 and 3240 for the three levels.
                    ++attendus;
                    if (!vus.test((d * 100 + q) * 10 + r))
                        manquants += " (" + std::to_string(d) + "," + std::to_string(q) + "," +
                                     std::to_string(r) + ")";
                }
            }
        // Only allowed triples were marked, so equal counts mean that every one of them was drawn.
        EXPECT_EQ(vus.count(), attendus) << "level " << l << " never draws:" << manquants;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - debut)
                        .count();
    std::printf("[ info ] 3 x 86,400,000 seeds in %lld ms\n", static_cast<long long>(ms));
}

TEST_F(ExerciceTest, AnswerKeyAndVerdict) {
    // With D = 7, q = 5 and r = 3, box 1 expects q * D = 35, boxes 2 and 3 expect q, and boxes 4
    // to 6 expect r. The text must match exactly: a leading zero, a sign, a space or a line break
    // makes it wrong, and box numbers outside 1 to 6 are never right.
    Poser(7, 5, 3);
    struct Cas {
        int boite;
        const char* texte;
        bool juste;
    };
    const std::vector<Cas> cas = {
        {1, "35", true},  {1, "035", false}, {1, " 35", false}, {1, "35 ", false},
        {1, "3", false},  {1, "", false},    {1, "350", false}, {2, "5", true},
        {2, "05", false}, {2, "5\n", false}, {2, "55", false},  {3, "5", true},
        {3, "", false},   {4, "3", true},    {5, "3", true},    {6, "3", true},
        {6, "03", false}, {6, "+3", false},  {6, "4", false},   {0, "35", false},
        {7, "3", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Juste(c.boite, c.texte), c.juste)
            << "box " << c.boite << " text \"" << c.texte << "\" expected \""
            << TexteAttendu(c.boite) << "\"";
    // The largest values fill their boxes exactly: 3, 2 and 1 characters.
    Poser(9, 99, 8);
    EXPECT_EQ(TexteAttendu(1), "891");
    EXPECT_EQ(TexteAttendu(2), "99");
    EXPECT_EQ(TexteAttendu(6), "8");
    // The expected text follows the record of the moment.
    Poser(2, 1, 1);
    EXPECT_TRUE(Juste(1, "2"));
    EXPECT_FALSE(Juste(1, "891"));
}

TEST_F(ExerciceTest, GreatestCommonDivisorBySubtraction) {
    struct Cas {
        std::int32_t a, b, pgcd;
    };
    for (const Cas c : {Cas{8, 6, 2}, Cas{7, 3, 1}, Cas{9, 1, 1}, Cas{9, 6, 3}, Cas{8, 4, 4},
                        Cas{5, 5, 5}, Cas{1, 1, 1}, Cas{891, 99, 99}}) {
        EXPECT_EQ(Simplifiable(c.a, c.b), c.pgcd) << c.a << ", " << c.b;
        // The same pair the other way round: the result must not depend on which number is larger.
        EXPECT_EQ(Simplifiable(c.b, c.a), c.pgcd) << c.b << ", " << c.a;
    }
    // Outside the drawn values it still returns.
    EXPECT_GE(Simplifiable(0, 5), 1);
    // With a zero operand, bare repeated subtraction would never end. The exact result is left
    // open; it just has to be at least 1.
    EXPECT_GE(Simplifiable(-3, 0), 1);
}

TEST_F(ExerciceTest, ReductionOfEveryDrawablePair) {
    struct Reduit {
        int d, r, pgcd, rs, ds;
    };
    // Columns are D, r, their common divisor, then r and D divided by it: 6/8 has divisor 2 and
    // becomes 3/4.
    const std::vector<Reduit> reductibles = {{4, 2, 2, 1, 2}, {6, 2, 2, 1, 3}, {6, 3, 3, 1, 2},
                                             {6, 4, 2, 2, 3}, {8, 2, 2, 1, 4}, {8, 4, 4, 1, 2},
                                             {8, 6, 2, 3, 4}, {9, 3, 3, 1, 3}, {9, 6, 3, 2, 3}};
    int nombreReductibles = 0;
    for (int d = 2; d <= 9; ++d)
        for (int r = 1; r < d; ++r) {
            // Needed for each pair, because Reduire leaves the reduced fraction alone when the
            // divisor is 1, and the previous pair's values would still be there.
            EtatInitial();
            Poser(d, 3, r);
            Reduire();
            const Reduit* attendu = nullptr;
            for (const auto& x : reductibles)
                if (x.d == d && x.r == r) attendu = &x;
            if (attendu) {
                ++nombreReductibles;
                EXPECT_EQ(DiviseurCommun, attendu->pgcd) << d << "/" << r;
                EXPECT_EQ(ResteSimplifie, attendu->rs) << d << "/" << r;
                EXPECT_EQ(DenominateurSimplifie, attendu->ds) << d << "/" << r;
            } else {
                EXPECT_EQ(DiviseurCommun, 1) << r << "/" << d;
                EXPECT_EQ(ResteSimplifie, 0) << r << "/" << d;
                EXPECT_EQ(DenominateurSimplifie, 0) << r << "/" << d;
            }
        }
    // Confirms that each of the nine table rows was met by the loops, so a mistyped pair cannot go
    // unnoticed.
    EXPECT_EQ(nombreReductibles, 9);
}

TEST_F(ExerciceTest, IrreducibleExerciseKeepsTheLastReducedFraction) {
    Poser(8, 4, 6);
    Reduire();
    Reduire(); // again for the same exercise: same values
    EXPECT_EQ(DiviseurCommun, 2);
    Poser(7, 4, 3);
    Reduire();
    EXPECT_EQ(DiviseurCommun, 1);
    // These are 6 / 2 and 8 / 2 from the first exercise. They equal the second one's r and q by
    // coincidence only.
    EXPECT_EQ(ResteSimplifie, 3);
    EXPECT_EQ(DenominateurSimplifie, 4);
}

TEST_F(ExerciceTest, CountingRulePerModeAndLevel) {
    struct Cas {
        std::int32_t entrainement;
        Issue issue;
        int essais, bonnes;
    };
    // Mode 0 counts an attempt for a right or wrong answer and a success for a right one; an
    // incomplete answer counts as neither. Mode 1 counts nothing.
    const std::vector<Cas> cas = {
        {0, Issue::ToutJuste, 1, 1}, {0, Issue::Faux, 1, 0}, {0, Issue::Incomplet, 0, 0},
        {1, Issue::ToutJuste, 0, 0}, {1, Issue::Faux, 0, 0}, {1, Issue::Incomplet, 0, 0},
    };
    for (const auto& c : cas)
        for (int niveau = 0; niveau < 3; ++niveau) {
            RemettreScoreAZero();
            Entrainement = c.entrainement;
            Compter(c.issue, niveau);
            // Looks at the counters of all three levels, so that a count landing on the wrong
            // level is caught.
            for (int l = 0; l < 3; ++l) {
                const bool ici = l == niveau;
                EXPECT_EQ(Essais[l], ici ? c.essais : 0)
                    << "mode " << c.entrainement << " outcome " << int(c.issue) << " level "
                    << niveau << " counter of level " << l;
                EXPECT_EQ(BonnesReponses[l], ici ? c.bonnes : 0)
                    << "mode " << c.entrainement << " outcome " << int(c.issue) << " level "
                    << niveau << " counter of level " << l;
            }
        }
    // A level outside 0..2 counts nothing and does not write out of bounds.
    RemettreScoreAZero();
    // In mode 1 nothing would be counted anyway; mode 0 leaves the level as the sole reason for
    // the counters to stay at zero.
    Entrainement = 0;
    Compter(Issue::ToutJuste, 3);
    Compter(Issue::Faux, -1);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(Essais[l], 0);
}

TEST_F(ExerciceTest, ResetZeroesAllSixCounters) {
    // Counting requires mode 0. Each level then receives two attempts, one of them right.
    Entrainement = 0;
    for (int l = 0; l < 3; ++l) {
        Compter(Issue::ToutJuste, l);
        Compter(Issue::Faux, l);
    }
    // Shows that there was something to erase; otherwise the checks after the reset could pass
    // without proving anything.
    EXPECT_EQ(Essais[2], 2);
    EXPECT_EQ(BonnesReponses[2], 1);
    Entrainement = 1; // the reset works in either mode
    RemettreScoreAZero();
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(Essais[l], 0) << l;
        EXPECT_EQ(BonnesReponses[l], 0) << l;
    }
}
