#pragma once
// The exported table of a report as text, for comparing with what a test expects: the lines
// from the column headings on, cells joined by ";". A number cell is written "#" and its value
// and any other non-text cell "?" and its text, so that a number that lost its kind (or a text
// that became one) shows. Header-only: for tests that link the report model.

#include <string>
#include <vector>

#include "rapport/exportregels.h"

namespace koersgok::test {

inline std::vector<std::string> ExportTabelTekst(const rapport::Rapport& r) {
    using namespace rapport;
    std::vector<std::string> uit;
    for (const ExportRegel& l : RegelsVoorExport(r)) {
        if (l.soort == Regelsoort::Kop || l.soort == Regelsoort::Titel)
            continue;
        std::string regel;
        for (std::size_t k = 0; k < l.cellen.size(); ++k) {
            const ExportCel& c = l.cellen[k];
            if (k > 0)
                regel += ';';
            if (c.soort == Celsoort::Getal && c.tekst == std::to_string(c.waarde))
                regel += "#" + std::to_string(c.waarde);
            else if (c.soort != Celsoort::Tekst)
                regel += "?" + std::string(c.tekst);
            else
                regel += c.tekst;
        }
        uit.push_back(std::move(regel));
    }
    return uit;
}

} // namespace koersgok::test
