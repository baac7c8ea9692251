// Speed of the reports at full capacity (999 participants, 25 stages): building each
// report's model, writing it as CSV, as PDF and as an Excel workbook, and the print preview
// until its first page is there. Runs on Qt's offscreen platform: koersgok_bench_rapporten

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "closing/un_qr_eindstand.h"
#include "closing/un_qr_lijstextra.h"
#include "participants/un_qr_deelnemers.h"
#include "participants/un_qr_verdeling.h"
#include "platform/rapport_qt.h"
#include "preparation/import_regels.h"
#include "preparation/un_qr_wielrenners.h"
#include "rapport/csv.h"
#include "rapport/xlsx.h"
#include "stages/un_qr_etappe.h"
#include "stages/un_qr_tussenstand.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

Poule& Volle() {
    return test::BerekendeVollePoule();
}

void BM_BouwTussenstand(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BouwTussenstand(Volle(), {}));
}
BENCHMARK(BM_BouwTussenstand)->Unit(benchmark::kMillisecond);

void BM_CsvTussenstand(benchmark::State& state) {
    const auto r = BouwTussenstand(Volle(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(rapport::CsvTekst(*r));
}
BENCHMARK(BM_CsvTussenstand)->Unit(benchmark::kMillisecond);

void BM_PdfTussenstand(benchmark::State& state) {
    const auto r = BouwTussenstand(Volle(), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfVan(*r));
}
BENCHMARK(BM_PdfTussenstand)->Unit(benchmark::kMillisecond);

// Every report of the full pool as a PDF, model included.
template <class Bouw> void BM_Pdf(benchmark::State& state, Bouw bouw) {
    for (auto _ : state) {
        const auto r = bouw(Volle());
        benchmark::DoNotOptimize(PdfVan(*r));
    }
}
BENCHMARK_CAPTURE(BM_Pdf, renners, [](Poule& p) { return BouwRennerlijst(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pdf, deelnemers, [](Poule& p) { return BouwDeelnemerlijst(p, {}); })
    ->Unit(benchmark::kMillisecond);

// The participant list of a pool of as many participants as the argument says, as a PDF.
void BM_PdfDeelnemerlijstGroot(benchmark::State& state) {
    Poule& p = test::BerekendeGrotePoule(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto r = BouwDeelnemerlijst(p, {});
        benchmark::DoNotOptimize(PdfVan(*r));
    }
}
BENCHMARK(BM_PdfDeelnemerlijstGroot)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pdf, verdeling, [](Poule& p) { return BouwVerdeling(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pdf, etappe, [](Poule& p) { return BouwEtappe(p, 1, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pdf, extravragen, [](Poule& p) { return BouwLijstExtra(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pdf, eindstand, [](Poule& p) { return BouwEindstand(p, {}); })
    ->Unit(benchmark::kMillisecond);

// Every report of the full pool as an Excel workbook (its bytes), model included.
template <class Bouw> void BM_Xlsx(benchmark::State& state, Bouw bouw) {
    for (auto _ : state) {
        const auto r = bouw(Volle());
        const rapport::XlsxUitkomst x = rapport::XlsxInhoud(*r);
        if (x.fout)
            state.SkipWithError(x.fout->Tekst().c_str());
        benchmark::DoNotOptimize(x.inhoud.data());
    }
}
BENCHMARK_CAPTURE(BM_Xlsx, renners, [](Poule& p) { return BouwRennerlijst(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Xlsx, deelnemers, [](Poule& p) { return BouwDeelnemerlijst(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Xlsx, verdeling, [](Poule& p) { return BouwVerdeling(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Xlsx, etappe, [](Poule& p) { return BouwEtappe(p, 1, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Xlsx, tussenstand, [](Poule& p) { return BouwTussenstand(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Xlsx, extravragen, [](Poule& p) { return BouwLijstExtra(p, {}); })
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Xlsx, eindstand, [](Poule& p) { return BouwEindstand(p, {}); })
    ->Unit(benchmark::kMillisecond);

// Importing a start list of 999 riders in 50 teams into an empty pool.
void BM_Import999(benchmark::State& state) {
    std::string lijst;
    for (int r = 1; r <= MaxWielrenners; ++r)
        lijst += "Renner nummer " + std::to_string(r) + ":" + std::to_string(r) + ":Ploeg " +
                 std::to_string((r - 1) % MaxPloegen + 1) + "\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        auto p = test::NieuwePoule();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ImporteerTekst(*p, NaarImportTekst(lijst).tekst, ":"));
    }
}
BENCHMARK(BM_Import999)->Unit(benchmark::kMillisecond);

// From the click to a preview whose pages are laid out and the first one shown.
void BM_VoorbeeldTussenstand(benchmark::State& state) {
    for (auto _ : state) {
        const auto r = BouwTussenstand(Volle(), {});
        QPrinter printer(QPrinter::HighResolution);
        ZetPagina(printer, *r);
        QPrintPreviewDialog d(&printer);
        QObject::connect(&d, &QPrintPreviewDialog::paintRequested,
                         [&r](QPrinter* p) { TekenRapport(*r, *p); });
        d.show();
        auto* w = d.findChild<QPrintPreviewWidget*>();
        while (w->pageCount() == 0)
            QApplication::processEvents();
        QApplication::processEvents();
        state.PauseTiming();
        d.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VoorbeeldTussenstand)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
