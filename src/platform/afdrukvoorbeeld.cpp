/*
 * Holds the print preview and the three save paths. Each export asks for a file through
 * KiesBestand, which suggests the report's title with the extension added. It then writes the file
 * with the report library's writer and lets GeenFout show any error. The preview draws the report
 * whenever it asks to, and its extra tool bar reaches the same three exports.
 */
#include "platform/afdrukvoorbeeld.h"

#include <QAction>
#include <QBoxLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <filesystem>
#include <optional>

#include "platform/dialogen.h"
#include "platform/rapport_qt.h"
#include "platform/tekst_qt.h"
#include "rapport/csv.h"
#include "rapport/xlsx.h"

namespace koersgok {

namespace {

// The file the report is saved to, named after the report; nothing when the organiser
// cancels. gekozen receives the file type chosen in the dialog.
std::optional<std::filesystem::path> KiesBestand(QWidget* ouder, const rapport::Rapport& r,
                                                 QString titel, QString filter,
                                                 const char* extensie, QString* gekozen = nullptr) {
    BestandKeuze k;
    k.titel = std::move(titel);
    k.filter = std::move(filter);
    k.standaardExtensie = QLatin1String(extensie);
    // A report titled "Verdeling" saved as CSV is offered as "Verdeling.csv".
    k.voorgesteldeNaam = NaarQt(r.titel) + QLatin1Char('.') + QLatin1String(extensie);
    k.gekozenFilter = gekozen;
    const auto pad = dialogen().BewaarBestand(ouder, k);
    // An empty path counts as a cancel, just like no answer at all.
    if (!pad || pad->isEmpty())
        return std::nullopt;
    return NaarPad(*pad);
}

} // namespace

const QString CsvPuntkomma =
    QStringLiteral("Comma-gescheiden, puntkomma en decimale komma (*.csv)");
const QString CsvKomma = QStringLiteral("Comma-gescheiden, komma en decimale punt (*.csv)");

bool ExporteerCsv(QWidget* ouder, const rapport::Rapport& r) {
    QString gekozen;
    // Qt separates the filters with ";;"; the semicolon type comes first, so it is the dialog's
    // default.
    const auto pad = KiesBestand(ouder, r, QStringLiteral("Exporteren"),
                                 CsvPuntkomma + QStringLiteral(";;") + CsvKomma, "csv", &gekozen);
    if (!pad)
        return false;
    // Only an exact match with CsvKomma gives commas; any other chosen filter text gives
    // semicolons.
    const auto scheiding =
        gekozen == CsvKomma ? rapport::CsvScheiding::Komma : rapport::CsvScheiding::Puntkomma;
    return GeenFout(ouder, rapport::SchrijfCsv(r, *pad, scheiding));
}

bool ExporteerExcel(QWidget* ouder, const rapport::Rapport& r) {
    const auto pad = KiesBestand(ouder, r, QStringLiteral("Exporteren naar Excel"),
                                 QStringLiteral("Excel-werkmappen (*.xlsx)"), "xlsx");
    // The && stops here when the dialog was cancelled, so nothing is written and false comes back.
    return pad && GeenFout(ouder, rapport::SchrijfXlsx(r, *pad));
}

bool BewaarPdf(QWidget* ouder, const rapport::Rapport& r) {
    const auto pad = KiesBestand(ouder, r, QStringLiteral("Opslaan als PDF"),
                                 QStringLiteral("PDF-bestanden (*.pdf)"), "pdf");
    return pad && GeenFout(ouder, SchrijfPdf(r, *pad));
}

void ToonAfdrukvoorbeeld(QWidget* ouder, const rapport::Rapport& r) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(NaarQt(r.titel));
    ZetPagina(printer, r);
    QPrintPreviewDialog d(&printer, ouder);
    d.setObjectName(QStringLiteral("Afdrukvoorbeeld"));
    d.setWindowTitle(NaarQt(r.titel));
    // The report is captured by reference; d.exec() below runs the dialog to its end within this
    // call, while r is still alive.
    QObject::connect(&d, &QPrintPreviewDialog::paintRequested, &d,
                     [&r](QPrinter* p) { TekenRapport(r, *p); });
    // The preview's own tool bar fills its width with icons, so actions added to it fall into
    // its overflow menu; ours get a bar of their own under it.
    auto* balk = new QToolBar(&d);
    // The bar is created with the dialog as parent, so the dialog deletes it.
    balk->setObjectName(QStringLiteral("tb_exporteren"));
    balk->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* pdf = balk->addAction(QStringLiteral("Opslaan als PDF..."));
    pdf->setObjectName(QStringLiteral("act_pdf"));
    // The preview is the parent, so the save dialogs open over it.
    QObject::connect(pdf, &QAction::triggered, &d, [&d, &r] { BewaarPdf(&d, r); });
    QAction* csv = balk->addAction(QStringLiteral("Exporteren (CSV)..."));
    csv->setObjectName(QStringLiteral("act_csv"));
    QObject::connect(csv, &QAction::triggered, &d, [&d, &r] { ExporteerCsv(&d, r); });
    QAction* xlsx = balk->addAction(QStringLiteral("Exporteren (Excel)..."));
    xlsx->setObjectName(QStringLiteral("act_xlsx"));
    QObject::connect(xlsx, &QAction::triggered, &d, [&d, &r] { ExporteerExcel(&d, r); });
    // Index 1 places the bar second in the dialog's box layout. If the layout is not a QBoxLayout,
    // the bar is not inserted.
    if (auto* indeling = qobject_cast<QBoxLayout*>(d.layout()))
        indeling->insertWidget(1, balk);
    d.resize(900, 700);
    d.exec();
}

} // namespace koersgok
