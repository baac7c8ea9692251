#pragma once
// The Excel export of a report (libxlsxwriter, no Qt): one sheet named after the report with
// the lines of exportregels.h. The page header's texts stand first, one a row in the first
// column (title, kind of report, organiser, then any further header lines); an empty row;
// the title band's lines; the column headings in bold, the rows under them kept in view
// when scrolling; the detail rows and the summary in bold. Numbers and places are number
// cells, money a currency cell in the pool's currency; the columns are as wide as their
// contents.

#include <filesystem>
#include <string>

#include "pool/bestand.h"
#include "rapport/rapport.h"

namespace koersgok::rapport {

// The workbook's bytes, or the error (its file is the temporary workbook).
struct XlsxUitkomst {
    std::string inhoud;
    MogelijkeFout fout;
};
XlsxUitkomst XlsxInhoud(const Rapport& r);

// Writes the workbook to pad atomically (an old file stays whole on an error).
MogelijkeFout SchrijfXlsx(const Rapport& r, const std::filesystem::path& pad);

} // namespace koersgok::rapport
