#pragma once
// The CSV export of a report: one line per line of the exported report (see exportregels.h:
// the page header and the column headings once, no page footer). Numbers, places and money
// are plain numbers (money without its currency, two decimals, no thousands separator), so
// that a spreadsheet can add them up. Two forms: separated by ";" with a decimal comma, what a
// Dutch spreadsheet opens in columns (the default), or by "," with a decimal point. RFC 4180:
// a cell holding the separator, a quote or a line break is quoted, its quotes doubled; lines
// end with CR LF. UTF-8 with a byte-order mark, so that spreadsheets show "€" and accents.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pool/bestand.h"
#include "rapport/rapport.h"

namespace koersgok::rapport {

enum class CsvScheiding {
    Puntkomma, // ";" between cells, "1234,56"
    Komma,     // "," between cells, "1234.56"
};

// One text cell as it goes into the file (UTF-8 in, UTF-8 out). A text that a spreadsheet
// would take for a formula (it begins with =, +, -, @, a tab or CR and is not a plain number)
// gets an apostrophe in front, so that a name from outside cannot run a formula.
std::string CsvCel(std::string_view utf8, CsvScheiding s = CsvScheiding::Komma);

// One line of text cells, without its line end.
std::string CsvRegel(const std::vector<std::string>& cellenUtf8,
                     CsvScheiding s = CsvScheiding::Komma);

// An amount in cents as a plain number: "1234,56" or "1234.56".
std::string CsvBedrag(std::int64_t centen, CsvScheiding s);

// The whole file: byte-order mark and lines.
std::string CsvTekst(const Rapport& r, CsvScheiding s = CsvScheiding::Puntkomma);

// Writes the file atomically (an old file stays whole on an error).
MogelijkeFout SchrijfCsv(const Rapport& r, const std::filesystem::path& pad,
                         CsvScheiding s = CsvScheiding::Puntkomma);

} // namespace koersgok::rapport
