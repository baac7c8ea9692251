// Speed of the reports at full capacity (999 participants, 25 stages): building each
// report's model, writing it as CSV and as PDF, and the print preview until its first page
// is there. Runs on Qt's offscreen platform: koersgok_bench_rapporten

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "platform/rapport_qt.h"
#include "rapport/csv.h"
#include "stages/un_qr_tussenstand.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

Poule& Volle() {
    static std::unique_ptr<Poule> p = [] {
        auto p = test::NieuwePoule();
        test::VulVolledig(*p);
        BerekenStandInGeheugen(*p);
        return p;
    }();
    return *p;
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
