#include "platform/afdrukvoorbeeld.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "platform/dialogen.h"
#include "platform/rapport_qt.h"
#include "platform/tekst_qt.h"
#include "rapport/csv.h"

namespace koersgok {

namespace {

QString VoorgesteldeNaam(const rapport::Rapport& r, const char* extensie) {
    return NaarQt(r.titel) + QLatin1Char('.') + QLatin1String(extensie);
}

} // namespace

bool ExporteerCsv(QWidget* ouder, const rapport::Rapport& r) {
    BestandKeuze k;
    k.titel = QStringLiteral("Exporteren");
    k.filter = QStringLiteral("Comma-gescheiden (*.csv)");
    k.standaardExtensie = QStringLiteral("csv");
    k.voorgesteldeNaam = VoorgesteldeNaam(r, "csv");
    const auto pad = dialogen().BewaarBestand(ouder, k);
    if (!pad || pad->isEmpty())
        return false;
    return GeenFout(ouder, rapport::SchrijfCsv(r, NaarPad(*pad)));
}

bool BewaarPdf(QWidget* ouder, const rapport::Rapport& r) {
    BestandKeuze k;
    k.titel = QStringLiteral("Opslaan als PDF");
    k.filter = QStringLiteral("PDF-bestanden (*.pdf)");
    k.standaardExtensie = QStringLiteral("pdf");
    k.voorgesteldeNaam = VoorgesteldeNaam(r, "pdf");
    const auto pad = dialogen().BewaarBestand(ouder, k);
    if (!pad || pad->isEmpty())
        return false;
    return GeenFout(ouder, SchrijfPdf(r, NaarPad(*pad)));
}

void ToonAfdrukvoorbeeld(QWidget* ouder, const rapport::Rapport& r) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(NaarQt(r.titel));
    ZetPagina(printer, r);
    QPrintPreviewDialog d(&printer, ouder);
    d.setObjectName(QStringLiteral("Afdrukvoorbeeld"));
    d.setWindowTitle(NaarQt(r.titel));
    QObject::connect(&d, &QPrintPreviewDialog::paintRequested, &d,
                     [&r](QPrinter* p) { TekenRapport(r, *p); });
    if (auto* balk = d.findChild<QToolBar*>()) {
        balk->addSeparator();
        QAction* pdf = balk->addAction(QStringLiteral("Opslaan als PDF..."));
        pdf->setObjectName(QStringLiteral("act_pdf"));
        QObject::connect(pdf, &QAction::triggered, &d, [&d, &r] { BewaarPdf(&d, r); });
        QAction* csv = balk->addAction(QStringLiteral("Exporteren (CSV)..."));
        csv->setObjectName(QStringLiteral("act_csv"));
        QObject::connect(csv, &QAction::triggered, &d, [&d, &r] { ExporteerCsv(&d, r); });
    }
    d.resize(900, 700);
    d.exec();
}

} // namespace koersgok
