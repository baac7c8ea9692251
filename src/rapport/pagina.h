#pragma once
// The standings pages: a grid written as a web page between a header table (the pool's title,
// the page title, the organiser) and a footer table (the date and the program's credit line).
// The consult window and the stage result screen write their grids this way.
//
// Texts from the pool are escaped for HTML; the page is UTF-8 and says so (a byte-order mark
// and a meta element before the header), so "€" and accents show right in any browser, also
// when a web server announces another encoding.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "pool/bestand.h"
#include "pool/datum.h"
#include "pool/records.h"
#include "rapport/raster.h"

namespace koersgok {

// The header table for a page title (Windows-1252 in and out).
std::string HtmlKoptekst(const TSysteem& s, std::string_view paginaTitel);
// The footer table with the date (dd-mm-yyyy) and the credit line.
std::string HtmlVoettekst(const Datum& datum);
// The grid as one table: the header row in bold, then every row, a cell per column.
std::string HtmlTabel(const Raster& r);
// The same with links: a cell whose link gives a non-empty address (a file name the program
// made, never pool text) holds its text as a link there.
using CelLink = std::function<std::string(int rij, int kolom)>;
std::string HtmlTabel(const Raster& r, const CelLink& link);

// The whole page in UTF-8: the encoding, the header, the grid's table, the footer.
std::string RasterPagina(const TSysteem& s, std::string_view paginaTitel, const Raster& r,
                         const Datum& datum);
// Writes the page, replacing an existing file as a whole (never half a page).
MogelijkeFout SchrijfRasterPagina(const std::filesystem::path& pad, const TSysteem& s,
                                  std::string_view paginaTitel, const Raster& r,
                                  const Datum& datum);

} // namespace koersgok
