// Speed of the pool core at full capacity: loading and saving each file, ordering the score
// table, and the standings calculation without its file writes. The calculation, the order and
// the participants' files also at 5,000 participants (the argument: the number of them).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

struct VollePoule {
    test::TijdelijkeMap map;
    std::unique_ptr<Poule> p;
    explicit VollePoule(int deelnemers) : p(test::NieuwePoule(map.pad())) {
        p->SleutelBestand = map.pad().parent_path() / (map.pad().filename().string() + ".sleutel");
        test::VulGroot(*p, deelnemers);
        p->Systeem.Wachtwoord = "geheim";
        // The standings are computed once here, so the results, scores and order exist before any
        // benchmark writes, reads or sorts them.
        BerekenStandInGeheugen(*p);
    }
};

// The pool of that many participants, made once.
VollePoule& Volle(int deelnemers = BasisDeelnemers) {
    // One pool per participant count, made the first time a benchmark asks for it and then kept
    // for the whole run; the setup happens before the timed loop, so it is never measured.
    static std::map<int, std::unique_ptr<VollePoule>> gemaakt;
    auto& v = gemaakt[deelnemers];
    if (!v)
        v = std::make_unique<VollePoule>(deelnemers);
    return *v;
}

// The number of participants a benchmark runs with: its argument.
int Deelnemers(const benchmark::State& state) {
    // The value given with Arg() at registration, so this is only meaningful for benchmarks
    // registered with an argument.
    return static_cast<int>(state.range(0));
}

// The participant count is a template argument, so each count is a separate function that can be
// registered under its own name.
template <MogelijkeFout (*Schrijf)(const Poule&), int N = BasisDeelnemers>
void BM_Schrijf(benchmark::State& state) {
    auto& v = Volle(N);
    for (auto _ : state)
        benchmark::DoNotOptimize(Schrijf(*v.p));
}

// The file is written once from the full pool, then read on every iteration into a fresh pool that
// points at the same folder.
template <MogelijkeFout (*Schrijf)(const Poule&), LeesUitkomst (*Lees)(Poule&),
          int N = BasisDeelnemers>
void BM_Lees(benchmark::State& state) {
    auto& v = Volle(N);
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
    // The system file is read with the same key file it was written with; the fresh pool would
    // otherwise not have it.
    q->SleutelBestand = v.p->SleutelBestand;
    for (auto _ : state)
        benchmark::DoNotOptimize(LeesSysteem(*q));
}

void BM_SorteerUitslagen(benchmark::State& state) {
    auto& v = Volle(Deelnemers(state));
    // The sort runs on a copy, so the order of the shared pool stays as other benchmarks expect
    // it.
    auto q = std::make_unique<Poule>(*v.p);
    // Alternate two keys so that every call really reorders every row.
    int i = 0;
    for (auto _ : state) {
        SorteerUitslagen(*q, (i++ % 2) ? 1 : 2);
        benchmark::ClobberMemory();
    }
}

void BM_BerekenStandInGeheugen(benchmark::State& state) {
    auto& v = Volle(Deelnemers(state));
    for (auto _ : state) {
        // ClobberMemory makes the writes into the pool count as observed, so the calculation is
        // not optimized away.
        BerekenStandInGeheugen(*v.p);
        benchmark::ClobberMemory();
    }
}

void BM_BerekenStandMetOpslaan(benchmark::State& state) {
    auto& v = Volle(Deelnemers(state));
    // This calculation includes the file writes, unlike the in-memory one above.
    for (auto _ : state)
        benchmark::DoNotOptimize(BerekenStand(*v.p));
}

} // namespace

BENCHMARK(BM_LeesSysteem);
BENCHMARK(BM_SchrijfSysteem);
// Name() replaces the template spelling in the report with a plain benchmark name.
BENCHMARK(BM_Lees<SchrijfDeelnemers, LeesDeelnemers>)->Name("BM_LeesDeelnemers");
BENCHMARK(BM_Schrijf<SchrijfDeelnemers>)->Name("BM_SchrijfDeelnemers");
BENCHMARK(BM_Lees<SchrijfDeelnemers, LeesDeelnemers, 5000>)->Name("BM_LeesDeelnemers/5000");
BENCHMARK(BM_Schrijf<SchrijfDeelnemers, 5000>)->Name("BM_SchrijfDeelnemers/5000");
BENCHMARK(BM_Lees<SchrijfPloegen, LeesPloegen>)->Name("BM_LeesPloegen");
BENCHMARK(BM_Schrijf<SchrijfPloegen>)->Name("BM_SchrijfPloegen");
BENCHMARK(BM_Lees<SchrijfWielrenners, LeesWielrenners>)->Name("BM_LeesWielrenners");
BENCHMARK(BM_Schrijf<SchrijfWielrenners>)->Name("BM_SchrijfWielrenners");
BENCHMARK(BM_Lees<SchrijfEtappes, LeesEtappes>)->Name("BM_LeesEtappes");
BENCHMARK(BM_Schrijf<SchrijfEtappes>)->Name("BM_SchrijfEtappes");
BENCHMARK(BM_Lees<SchrijfUitslagen, LeesUitslagen>)->Name("BM_LeesUitslagen");
BENCHMARK(BM_Schrijf<SchrijfUitslagen>)->Name("BM_SchrijfUitslagen");
BENCHMARK(BM_Lees<SchrijfUitslagen, LeesUitslagen, 5000>)->Name("BM_LeesUitslagen/5000");
BENCHMARK(BM_Schrijf<SchrijfUitslagen, 5000>)->Name("BM_SchrijfUitslagen/5000");
BENCHMARK(BM_SorteerUitslagen)->Arg(999)->Arg(5000);
// Five repetitions, with only their mean, median and spread reported.
BENCHMARK(BM_BerekenStandInGeheugen)
    ->Arg(999)
    ->Arg(5000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BerekenStandMetOpslaan)->Arg(999)->Arg(5000);

BENCHMARK_MAIN();
