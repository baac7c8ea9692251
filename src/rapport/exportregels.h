#pragma once
// The lines that the exports of a report (CSV, Excel) write, taken from its model: the page
// header's lines once (not per page), the title band's lines, the column headings, the
// detail rows and the summary; the page footer not at all. With column names in the model
// the headings are one line of those names, and the cells of spacer columns (no name) are
// left out of every detail and summary line. With an export table in the model its headings
// and rows take the place of the column header and the detail rows, each row as many cells
// as there are headings.

#include <cstdint>
#include <string_view>
#include <vector>

#include "rapport/rapport.h"

namespace koersgok::rapport {

enum class Regelsoort { Kop, Titel, Kolomkop, Detail, Samenvatting };

// One cell: a view into the report, which must outlive it.
struct ExportCel {
    std::string_view tekst; // Windows-1252, as printed
    Celsoort soort = Celsoort::Tekst;
    std::int64_t waarde = 0;
};

struct ExportRegel {
    Regelsoort soort = Regelsoort::Detail;
    std::vector<ExportCel> cellen{};
};

std::vector<ExportRegel> RegelsVoorExport(const Rapport& r);

} // namespace koersgok::rapport
