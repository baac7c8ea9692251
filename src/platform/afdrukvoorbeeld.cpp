#include "platform/afdrukvoorbeeld.h"

#include <QAction>
#include <QBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include "platform/dialogen.h"
#include "platform/rapport_qt.h"
#include "platform/tekst_qt.h"
#include "rapport/csv.h"
#include "rapport/xlsx.h"

namespace koersgok {

namespace {

QString VoorgesteldeNaam(const rapport::Rapport& r, const char* extensie) {
    return NaarQt(r.titel) + QLatin1Char('.') + QLatin1String(extensie);
}

} // namespace

const QString CsvPuntkomma =
    QStringLiteral("Comma-gescheiden, puntkomma en decimale komma (*.csv)");
const QString CsvKomma = QStringLiteral("Comma-gescheiden, komma en decimale punt (*.csv)");

bool ExporteerCsv(QWidget* ouder, const rapport::Rapport& r) {
    QString gekozen;
    BestandKeuze k;
    k.titel = QStringLiteral("Exporteren");
    k.filter = CsvPuntkomma + QStringLiteral(";;") + CsvKomma;
    k.standaardExtensie = QStringLiteral("csv");
    k.voorgesteldeNaam = VoorgesteldeNaam(r, "csv");
    k.gekozenFilter = &gekozen;
    const auto pad = dialogen().BewaarBestand(ouder, k);
    if (!pad || pad->isEmpty())
        return false;
    const auto scheiding =
        gekozen == CsvKomma ? rapport::CsvScheiding::Komma : rapport::CsvScheiding::Puntkomma;
    return GeenFout(ouder, rapport::SchrijfCsv(r, NaarPad(*pad), scheiding));
}

bool ExporteerExcel(QWidget* ouder, const rapport::Rapport& r) {
    BestandKeuze k;
    k.titel = QStringLiteral("Exporteren naar Excel");
    k.filter = QStringLiteral("Excel-werkmappen (*.xlsx)");
    k.standaardExtensie = QStringLiteral("xlsx");
    k.voorgesteldeNaam = VoorgesteldeNaam(r, "xlsx");
    const auto pad = dialogen().BewaarBestand(ouder, k);
    if (!pad || pad->isEmpty())
        return false;
    return GeenFout(ouder, rapport::SchrijfXlsx(r, NaarPad(*pad)));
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
    // The preview's own tool bar fills its width with icons, so actions added to it fall into
    // its overflow menu; ours get a bar of their own under it.
    auto* balk = new QToolBar(&d);
    balk->setObjectName(QStringLiteral("tb_exporteren"));
    balk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* pdf = balk->addAction(QStringLiteral("Opslaan als PDF..."));
    pdf->setObjectName(QStringLiteral("act_pdf"));
    QObject::connect(pdf, &QAction::triggered, &d, [&d, &r] { BewaarPdf(&d, r); });
    QAction* csv = balk->addAction(QStringLiteral("Exporteren (CSV)..."));
    csv->setObjectName(QStringLiteral("act_csv"));
    QObject::connect(csv, &QAction::triggered, &d, [&d, &r] { ExporteerCsv(&d, r); });
    QAction* xlsx = balk->addAction(QStringLiteral("Exporteren (Excel)..."));
    xlsx->setObjectName(QStringLiteral("act_xlsx"));
    QObject::connect(xlsx, &QAction::triggered, &d, [&d, &r] { ExporteerExcel(&d, r); });
    if (auto* indeling = qobject_cast<QBoxLayout*>(d.layout()))
        indeling->insertWidget(1, balk);
    d.resize(900, 700);
    d.exec();
}

} // namespace koersgok
