// Speed of the participant import: 5,000 participants (and, for the cost of a row that is
// added, as many as the pool's slots) with 25 picks, 15 reserves and 10 answers, in the
// participant list's export shape, read from CSV and from an Excel workbook and put into a
// pool with the full rider list. The pool takes as many as it has free slots; the rows
// beyond them are reported. Run by hand: koersgok_bench_import

#include <benchmark/benchmark.h>

#include <iterator>

#include "participants/deelnemerimport.h"
#include "rapport/csv.h"
#include "rapport/xlsx.h"
#include "rapport/xlsxlezer.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

constexpr int Deelnemers = 5000;

// The full pool's riders, teams and questions, without participants.
std::unique_ptr<Poule> LegePoule() {
    auto p = test::NieuwePoule();
    test::VulVolledig(*p);
    p->Systeem.RennersPerDeelnemer = 25;
    p->Systeem.AantalReserves = 15;
    WisDeelnemers(*p);
    return p;
}

// The export table of 5,000 participants: riders as the list prints them ("Renner 12 -12").
rapport::Rapport Lijst(const Poule& p, int aantal) {
    rapport::Rapport r;
    rapport::ExportTabel t;
    t.kolomnamen = {"Naam", "Adres 1", "Adres 2", "E-mail", "Inleg betaald"};
    for (int i = 1; i <= 25; ++i)
        t.kolomnamen.push_back("Renner " + std::to_string(i));
    for (int i = 1; i <= 15; ++i)
        t.kolomnamen.push_back("Reserve " + std::to_string(i));
    for (int k = 1; k <= MaxVragen; ++k)
        t.kolomnamen.push_back("Vraag " + std::to_string(k));
    const auto renner = [&p](int slot) {
        const TWielrenner& w = p.Wielrenners[slot];
        return w.Naam.str() + " -" + w.Rugnummer.str();
    };
    for (int d = 1; d <= aantal; ++d) {
        std::vector<rapport::Cel> rij = {
            "Deelnemer " + std::to_string(d), "Straat " + std::to_string(d), "Plaats",
            "d" + std::to_string(d) + "@voorbeeld.nl", d % 3 ? "ja" : "nee"};
        for (int i = 0; i < 40; ++i) // 40 different riders
            rij.emplace_back(renner(1 + (d * 7 + i * 23) % MaxWielrenners));
        for (int k = 1; k <= MaxVragen; ++k) {
            const int soort = p.Systeem.ExtraVragen[k].Soort;
            rij.emplace_back(soort == 0   ? renner(1 + (d + k) % MaxWielrenners)
                             : soort == 1 ? p.Ploegen[1 + (d + k) % MaxPloegen].Naam.str()
                                          : std::to_string(d % 50));
        }
        t.rijen.push_back(std::move(rij));
    }
    r.exportTabel = std::move(t);
    return r;
}

struct Bestanden {
    std::unique_ptr<Poule> p = LegePoule();
    std::string csv, xlsx;
    int rijen;
    explicit Bestanden(int aantal) : rijen(aantal) {
        const rapport::Rapport r = Lijst(*p, aantal);
        csv = rapport::CsvTekst(r);
        xlsx = rapport::XlsxInhoud(r).inhoud;
    }
};

// The files of 5,000 rows (0) or of as many rows as the pool has slots (1).
Bestanden& Invoer(int soort) {
    static Bestanden vijfduizend(Deelnemers);
    static Bestanden plaatsen(static_cast<int>(
        std::distance(vijfduizend.p->Deelnemers.begin(), vijfduizend.p->Deelnemers.end())));
    return soort == 0 ? vijfduizend : plaatsen;
}

void Importeer(benchmark::State& state, bool excel) {
    Bestanden& b = Invoer(static_cast<int>(state.range(0)));
    int toegevoegd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WisDeelnemers(*b.p);
        Betalingen betaald;
        state.ResumeTiming();
        const Rekenblad blad = excel ? LeesXlsx(b.xlsx).blad : LeesCsv(b.csv);
        const DeelnemerImport uit = ImporteerDeelnemers(*b.p, betaald, blad);
        toegevoegd = uit.Aantal(DeelnemerUitkomst::Toegevoegd);
        benchmark::DoNotOptimize(uit);
    }
    state.counters["rijen"] = b.rijen;
    state.counters["toegevoegd"] = toegevoegd;
    state.counters["bytes"] = static_cast<double>(excel ? b.xlsx.size() : b.csv.size());
}

// Argument 0: 5,000 rows; 1: as many rows as the pool has slots, each added.
void BM_ImportCsv(benchmark::State& state) {
    Importeer(state, false);
}
BENCHMARK(BM_ImportCsv)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportXlsx(benchmark::State& state) {
    Importeer(state, true);
}
BENCHMARK(BM_ImportXlsx)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
