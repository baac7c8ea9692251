// Speed of the participant dialog at full capacity (999 participants with 25 picks and 15
// reserves, 999 riders, 50 teams, 10 questions): opening it, moving to the next participant
// (storing the current one and showing the next), and closing it with the write of
// Koersgok.Gok; each also at 5,000 participants (argument 5000). Runs on Qt's offscreen
// platform: koersgok_bench_muteren

#include <benchmark/benchmark.h>

#include <map>

#include <QApplication>
#include <QToolButton>

#include "participants/un_muteren.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

struct Opstelling {
    test::TijdelijkeMap map;
    std::unique_ptr<Poule> p = test::NieuwePoule(map.pad());
    std::unique_ptr<Tfrm_ploegen> ploegen;
    std::unique_ptr<Tfrm_wielrenners> renners;
    std::unique_ptr<Tfrm_muteren> dlg;
    explicit Opstelling(int deelnemers) {
        test::VulGroot(*p, deelnemers);
        ploegen = std::make_unique<Tfrm_ploegen>(*p);
        renners = std::make_unique<Tfrm_wielrenners>(*p, *ploegen);
        dlg = std::make_unique<Tfrm_muteren>(*p, *renners);
    }
};

// Made on first use (one per number of participants: the argument of a benchmark, 0 for the
// full 999), gone before the application ends.
std::map<int, std::unique_ptr<Opstelling>> opstellingen;

Opstelling& Vol(const benchmark::State& state) {
    const int deelnemers = state.range(0) > 0 ? static_cast<int>(state.range(0)) : BasisDeelnemers;
    auto& o = opstellingen[deelnemers];
    if (!o)
        o = std::make_unique<Opstelling>(deelnemers);
    return *o;
}

// From the menu's click to the dialog shown with the first participant.
void BM_MuterenOpenen(benchmark::State& state) {
    auto& o = Vol(state);
    for (auto _ : state) {
        o.dlg->show();
        QApplication::processEvents();
        state.PauseTiming();
        o.dlg->hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MuterenOpenen)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(5000);

// "Volgende": the current participant's lists stored, the next one's shown and painted.
void BM_MuterenVolgende(benchmark::State& state) {
    auto& o = Vol(state);
    o.dlg->show();
    QApplication::processEvents();
    auto* volgende = o.dlg->findChild<QToolButton*>(QStringLiteral("spb_next"));
    auto* eerste = o.dlg->findChild<QToolButton*>(QStringLiteral("spb_first"));
    int stappen = 0;
    for (auto _ : state) {
        volgende->click();
        QApplication::processEvents();
        if (++stappen == o.p->Deelnemers.Grootte() - 1) {
            state.PauseTiming();
            eerste->click();
            stappen = 0;
            state.ResumeTiming();
        }
    }
    o.dlg->hide();
}
BENCHMARK(BM_MuterenVolgende)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(5000);

// OK: the lists stored and the whole participants file written.
void BM_MuterenSluiten(benchmark::State& state) {
    auto& o = Vol(state);
    for (auto _ : state) {
        state.PauseTiming();
        o.dlg->show();
        QApplication::processEvents();
        state.ResumeTiming();
        o.dlg->accept();
    }
}
BENCHMARK(BM_MuterenSluiten)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(5000);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    opstellingen.clear();
    return 0;
}
