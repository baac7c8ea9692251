#pragma once
// The print preview of a report, and the exports that it and the options dialogs offer.

#include <QString>

#include "rapport/rapport.h"

class QWidget;

namespace koersgok {

// Shows the report modally in the print preview, from which it is printed. Besides printing,
// a second tool bar under the preview's own saves the report as PDF ("Opslaan als PDF..."),
// exports it as a comma-separated file ("Exporteren (CSV)...") or as an Excel workbook
// ("Exporteren (Excel)..."); it holds only these, so they are in view at any window width at
// which the preview's own tool bar is usable.
void ToonAfdrukvoorbeeld(QWidget* ouder, const rapport::Rapport& r);

// The two file types of the CSV export's save dialog: semicolons with a decimal comma, what
// a Dutch spreadsheet opens in columns (the first, so the default), and commas with a
// decimal point.
extern const QString CsvPuntkomma;
extern const QString CsvKomma;

// Asks for a file with the save dialog "Exporteren" and writes the report there as a
// comma-separated file, separated as the chosen file type says; an error is shown. False
// when cancelled or failed.
bool ExporteerCsv(QWidget* ouder, const rapport::Rapport& r);

// Asks for a file with the save dialog "Exporteren naar Excel" and writes the report there as
// an Excel workbook (.xlsx); an error is shown. False when cancelled or failed.
bool ExporteerExcel(QWidget* ouder, const rapport::Rapport& r);

// Asks for a file with the save dialog "Opslaan als PDF" and writes the report there.
bool BewaarPdf(QWidget* ouder, const rapport::Rapport& r);

} // namespace koersgok
