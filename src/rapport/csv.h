#pragma once
// The comma-separated export of a report: one line per printed line of a band (the page
// header and the column header once, not per page; the page footer not at all), the texts of
// the line separated by ",". RFC 4180: a cell holding a comma, a quote or a line break is
// quoted, its quotes doubled; lines end with CR LF. UTF-8 with a byte-order mark, so that
// spreadsheets show "€" and accents.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pool/bestand.h"
#include "rapport/rapport.h"

namespace koersgok::rapport {

// One cell as it goes into the file (UTF-8 in, UTF-8 out). A text that a spreadsheet would
// take for a formula (it begins with =, +, -, @, a tab or CR and is not a plain number) gets
// an apostrophe in front, so that a name from outside cannot run a formula.
std::string CsvCel(std::string_view utf8);

// One line of cells, without its line end.
std::string CsvRegel(const std::vector<std::string>& cellenUtf8);

// The whole file: byte-order mark and lines.
std::string CsvTekst(const Rapport& r);

// Writes the file atomically (an old file stays whole on an error).
MogelijkeFout SchrijfCsv(const Rapport& r, const std::filesystem::path& pad);

} // namespace koersgok::rapport
