// Speed of the consult window at full capacity (999 participants, 999 riders, 25 stages): the
// rows of every list, opening the window (every tab filled and the first one painted), and
// writing a standings page; the lists, the window and the site also at 5,000 participants
// (argument 5000; 0 is the full pool of 999). Runs on Qt's offscreen platform:
// koersgok_bench_raadplegen

#include <benchmark/benchmark.h>

#include <QApplication>

#include "consult/infosite.h"
#include "consult/raadpleging.h"
#include "consult/un_raadplegen.h"
#include "rapport/pagina.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

Poule& Volle() {
    return test::BerekendeVollePoule();
}

// The pool of a benchmark: the full one, or one of as many participants as its argument says.
Poule& PouleVan(const benchmark::State& state) {
    return state.range(0) > 0 ? test::BerekendeGrotePoule(static_cast<int>(state.range(0)))
                              : Volle();
}

void BM_VulLijsten(benchmark::State& state) {
    Poule& p = PouleVan(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(VulLijsten(p));
}
BENCHMARK(BM_VulLijsten)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(5000);

// From show() to the window painted with every tab filled.
void BM_OpenRaadplegen(benchmark::State& state) {
    Tfrm_raadplegen d(PouleVan(state));
    for (auto _ : state) {
        d.show();
        QApplication::processEvents();
        state.PauseTiming();
        d.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRaadplegen)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(5000);

// The largest page: the Tussenstand with 999 rows of 54 cells, built and written.
void BM_PaginaSchrijven(benchmark::State& state) {
    test::TijdelijkeMap map;
    Raadpleging r(Volle());
    r.Activeer();
    const Rooster rooster = state.range(0) ? Rooster::Tussen : Rooster::Totaal;
    for (auto _ : state) {
        auto fout = SchrijfRasterPagina(map / "pagina.htm", Volle().Systeem, "Tussenstand",
                                        r.Inhoud(rooster), Vandaag());
        benchmark::DoNotOptimize(fout);
    }
}
BENCHMARK(BM_PaginaSchrijven)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole web site of a full pool (999 participant pages, 25 stage pages, the lists, the
// charts), built and written into its folder; from the second run on it replaces a site.
void BM_Infosite(benchmark::State& state) {
    test::TijdelijkeMap map;
    Poule& p = PouleVan(state);
    int bestanden = 0;
    for (auto _ : state) {
        const InfositeUitkomst u = SchrijfInfosite(p, map / "site", Vandaag());
        if (u.fout)
            state.SkipWithError(u.fout->c_str());
        bestanden = u.bestanden;
    }
    state.counters["bestanden"] = bestanden;
}
BENCHMARK(BM_Infosite)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(5000);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
