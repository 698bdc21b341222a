// SPDX-FileCopyrightText: 2026 The Partilo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Google Benchmark of the offscreen window: one whole exercise cycle from the keyboard, and the
// form's construction with its first show.
#include "Application.h"
#include "Exercice.h"
#include "Unit1.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::uint32_t Heure = 0;
std::uint32_t LireHeure() {
    return Heure;
}

std::unique_ptr<TForm1> FicheAffichee() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    QCoreApplication::processEvents();
    return form;
}

// Enter on Draw, the six expected answers typed key by key into their boxes, Enter in the last
// box to check, then the repaint: what a pupil who knows the answers does once per exercise.
void BM_CycleComplet(benchmark::State& state) {
    Exercice::EtatInitial();
    Exercice::ChoisirHorloge(&LireHeure);
    auto form = FicheAffichee();
    if (!form) {
        state.SkipWithError("the window never became active");
        return;
    }
    TMemo* boites[6];
    for (int n = 0; n < 6; ++n) boites[n] = form->Composant<TMemo>(QStringLiteral("Memo"), n + 1);
    form->Button1->SetFocus();
    for (auto _ : state) {
        Heure = (Heure + 7'919'011u) % 86'400'000u; // a different exercise each time
        QTest::keyClick(form->Button1, Qt::Key_Return);
        for (int n = 0; n < 6; ++n)
            QTest::keyClicks(boites[n], QString::fromStdString(Exercice::TexteAttendu(n + 1)));
        QTest::keyClick(boites[5], Qt::Key_Return);
        QCoreApplication::processEvents();
        if (!form->Button1->Enabled()) {
            state.SkipWithError("the cycle did not end all right");
            break;
        }
    }
    form.reset();
    Exercice::EtatInitial();
}
BENCHMARK(BM_CycleComplet)->Unit(benchmark::kMicrosecond);

// Construction from the layout table, first show, activation and first paint.
void BM_ConstructionEtPremierAffichage(benchmark::State& state) {
    Exercice::EtatInitial();
    for (auto _ : state) {
        auto form = FicheAffichee();
        benchmark::DoNotOptimize(form.get());
        state.PauseTiming();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    Exercice::EtatInitial();
}
BENCHMARK(BM_ConstructionEtPremierAffichage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitialiserApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
