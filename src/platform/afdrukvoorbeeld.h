#pragma once
// The print preview of a report, and the two exports that it and the options dialogs offer.

#include "rapport/rapport.h"

class QWidget;

namespace koersgok {

// Shows the report modally in the print preview, from which it is printed. Besides printing,
// its tool bar saves the report as PDF ("Opslaan als PDF...") or exports it as a
// comma-separated file ("Exporteren (CSV)...").
void ToonAfdrukvoorbeeld(QWidget* ouder, const rapport::Rapport& r);

// Asks for a file with the save dialog "Exporteren" and writes the report there as a
// comma-separated file; an error is shown. False when cancelled or failed.
bool ExporteerCsv(QWidget* ouder, const rapport::Rapport& r);

// Asks for a file with the save dialog "Opslaan als PDF" and writes the report there.
bool BewaarPdf(QWidget* ouder, const rapport::Rapport& r);

} // namespace koersgok
