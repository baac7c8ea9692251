// Speed of the pool core at full capacity: loading and saving each file, ordering the score
// table, and the standings calculation without its file writes.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

struct VollePoule {
    test::TijdelijkeMap map;
    std::unique_ptr<Poule> p;
    VollePoule() : p(test::NieuwePoule(map.pad())) {
        p->SleutelBestand = map.pad().parent_path() / (map.pad().filename().string() + ".sleutel");
        test::VulVolledig(*p);
        p->Systeem.Wachtwoord = "geheim";
        BerekenStandInGeheugen(*p);
    }
};

VollePoule& Volle() {
    static VollePoule v;
    return v;
}

template <MogelijkeFout (*Schrijf)(const Poule&)> void BM_Schrijf(benchmark::State& state) {
    auto& v = Volle();
    for (auto _ : state)
        benchmark::DoNotOptimize(Schrijf(*v.p));
}

template <MogelijkeFout (*Schrijf)(const Poule&), LeesUitkomst (*Lees)(Poule&)>
void BM_Lees(benchmark::State& state) {
    auto& v = Volle();
    Schrijf(*v.p);
    auto q = test::NieuwePoule(v.map.pad());
    for (auto _ : state)
        benchmark::DoNotOptimize(Lees(*q));
}

void BM_SchrijfSysteem(benchmark::State& state) {
    auto& v = Volle();
    for (auto _ : state)
        benchmark::DoNotOptimize(SchrijfSysteem(*v.p));
}

void BM_LeesSysteem(benchmark::State& state) {
    auto& v = Volle();
    SchrijfSysteem(*v.p);
    auto q = test::NieuwePoule(v.map.pad());
    q->SleutelBestand = v.p->SleutelBestand;
    for (auto _ : state)
        benchmark::DoNotOptimize(LeesSysteem(*q));
}

void BM_SorteerUitslagen(benchmark::State& state) {
    auto& v = Volle();
    auto q = std::make_unique<Poule>(*v.p);
    // Alternate two keys so that every call really reorders 999 rows.
    int i = 0;
    for (auto _ : state) {
        SorteerUitslagen(*q, (i++ % 2) ? 1 : 2);
        benchmark::ClobberMemory();
    }
}

void BM_BerekenStandInGeheugen(benchmark::State& state) {
    auto& v = Volle();
    for (auto _ : state) {
        BerekenStandInGeheugen(*v.p);
        benchmark::ClobberMemory();
    }
}

void BM_BerekenStandMetOpslaan(benchmark::State& state) {
    auto& v = Volle();
    for (auto _ : state)
        benchmark::DoNotOptimize(BerekenStand(*v.p));
}

} // namespace

BENCHMARK(BM_LeesSysteem);
BENCHMARK(BM_SchrijfSysteem);
BENCHMARK(BM_Lees<SchrijfDeelnemers, LeesDeelnemers>)->Name("BM_LeesDeelnemers");
BENCHMARK(BM_Schrijf<SchrijfDeelnemers>)->Name("BM_SchrijfDeelnemers");
BENCHMARK(BM_Lees<SchrijfPloegen, LeesPloegen>)->Name("BM_LeesPloegen");
BENCHMARK(BM_Schrijf<SchrijfPloegen>)->Name("BM_SchrijfPloegen");
BENCHMARK(BM_Lees<SchrijfWielrenners, LeesWielrenners>)->Name("BM_LeesWielrenners");
BENCHMARK(BM_Schrijf<SchrijfWielrenners>)->Name("BM_SchrijfWielrenners");
BENCHMARK(BM_Lees<SchrijfEtappes, LeesEtappes>)->Name("BM_LeesEtappes");
BENCHMARK(BM_Schrijf<SchrijfEtappes>)->Name("BM_SchrijfEtappes");
BENCHMARK(BM_Lees<SchrijfUitslagen, LeesUitslagen>)->Name("BM_LeesUitslagen");
BENCHMARK(BM_Schrijf<SchrijfUitslagen>)->Name("BM_SchrijfUitslagen");
BENCHMARK(BM_SorteerUitslagen);
BENCHMARK(BM_BerekenStandInGeheugen)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BerekenStandMetOpslaan);

BENCHMARK_MAIN();
