#pragma once
// The report renderer: paints a report model on pages through QPainter, for the print
// preview, a printer or a PDF file. It knows the model only, never the pool.

#include <QByteArray>
#include <QDateTime>
#include <filesystem>
#include <functional>

#include "pool/bestand.h"
#include "rapport/rapport.h"

class QPagedPaintDevice;
class QPaintDevice;

namespace koersgok {

// A4 in the report's orientation with margins of 10 mm.
void ZetPagina(QPagedPaintDevice& apparaat, const rapport::Rapport& r);

// Paints every page of the report on a prepared device (ZetPagina) and returns the number of
// pages. moment is the date and time the footer shows.
int TekenRapport(const rapport::Rapport& r, QPagedPaintDevice& apparaat,
                 const QDateTime& moment = QDateTime::currentDateTime());

// The same on any paint device; nieuwePagina is called between two pages. Texts are never
// cut: a text too wide for its box takes the free room beside it, a smaller letter, or more
// lines; only the page header elides the title and the organiser when they cannot share a line.
int TekenRapportOp(const rapport::Rapport& r, QPaintDevice& apparaat,
                   const std::function<void()>& nieuwePagina,
                   const QDateTime& moment = QDateTime::currentDateTime());

// The number of pages the report takes on the device, without painting.
int TelPaginas(const rapport::Rapport& r, QPagedPaintDevice& apparaat);

// The report as the bytes of a PDF file; moment is the date and time the footer shows.
QByteArray PdfVan(const rapport::Rapport& r,
                  const QDateTime& moment = QDateTime::currentDateTime());

// Writes the report as a PDF file; the file is replaced only when it is complete.
MogelijkeFout SchrijfPdf(const rapport::Rapport& r, const std::filesystem::path& pad);

} // namespace koersgok
