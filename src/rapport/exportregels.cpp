/*
 * Flattens a report model into export lines in one of three shapes, chosen in RegelsVoorExport: an
 * export table, bands copied line by line, or bands cut down to their named columns. RegelsVan,
 * NaamdeRegel and TabelRegels each append to the same output vector, so the order of the calls is
 * the order of the lines. Every cell views text owned by the model, and the heading cells view its
 * column names.
 */
#include "rapport/exportregels.h"

namespace koersgok::rapport {

namespace {

ExportCel CelVan(const Label& l) {
    // Copies the view, the kind and the value; the text itself stays in the label.
    return {l.tekst, l.soort, l.waarde};
}

// Every printed line of the band that has a label, in line order.
void RegelsVan(const Band& b, Regelsoort soort, std::vector<ExportRegel>& uit) {
    // A label belongs to the line given by its regel index, and cells follow the labels' order in
    // the band; a line without labels yields no export line.
    const int n = b.Regels();
    for (int r = 0; r < n; ++r) {
        ExportRegel regel{soort, {}};
        bool iets = false;
        for (const Label& l : b.labels) {
            if (l.regel != r)
                continue;
            iets = true;
            regel.cellen.push_back(CelVan(l));
        }
        if (iets)
            uit.push_back(std::move(regel));
    }
}

// A one-line band's cells in the named columns only.
void NaamdeRegel(const Band& b, Regelsoort soort, const std::vector<std::string>& namen,
                 std::vector<ExportRegel>& uit) {
    ExportRegel regel{soort, {}};
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // Label i is paired with column name i by position, and a named column beyond the last
        // label gets an empty text cell.
        if (namen[i].empty())
            continue;
        regel.cellen.push_back(i < b.labels.size() ? CelVan(b.labels[i]) : ExportCel{});
    }
    // A line is always added, even when every name is empty and the line has no cells.
    uit.push_back(std::move(regel));
}

// The export table: its headings, then each row with one cell per heading.
void TabelRegels(const ExportTabel& t, std::vector<ExportRegel>& uit) {
    ExportRegel koppen{Regelsoort::Kolomkop, {}};
    for (const std::string& naam : t.kolomnamen)
        koppen.cellen.push_back({naam});
    uit.push_back(std::move(koppen));
    for (const std::vector<Cel>& rij : t.rijen) {
        // Pre-sized to the heading count: a short row leaves empty cells at the end and a long row
        // is cut.
        ExportRegel regel{Regelsoort::Detail, std::vector<ExportCel>(t.kolomnamen.size())};
        for (std::size_t k = 0; k < rij.size() && k < regel.cellen.size(); ++k)
            regel.cellen[k] = {rij[k].tekst, rij[k].soort, rij[k].waarde};
        uit.push_back(std::move(regel));
    }
}

} // namespace

std::vector<ExportRegel> RegelsVoorExport(const Rapport& r) {
    std::vector<ExportRegel> uit;
    // Rows plus a few header lines, only to avoid reallocating.
    uit.reserve((r.exportTabel ? r.exportTabel->rijen.size() : r.detail.size()) + 8);
    // The page header always comes first, from every shape.
    RegelsVan(r.paginaKop, Regelsoort::Kop, uit);
    if (r.titelBand)
        RegelsVan(*r.titelBand, Regelsoort::Titel, uit);
    if (r.exportTabel) {
        TabelRegels(*r.exportTabel, uit);
        if (r.samenvatting)
            RegelsVan(*r.samenvatting, Regelsoort::Samenvatting, uit);
        // An export table replaces the column header, the column names and the detail bands
        // completely.
        return uit;
    }
    if (r.kolomnamen.empty()) {
        if (r.kolomKop)
            RegelsVan(*r.kolomKop, Regelsoort::Kolomkop, uit);
        for (const Band& b : r.detail)
            RegelsVan(b, Regelsoort::Detail, uit);
        if (r.samenvatting)
            RegelsVan(*r.samenvatting, Regelsoort::Samenvatting, uit);
        return uit;
    }
    ExportRegel koppen{Regelsoort::Kolomkop, {}};
    for (const std::string& naam : r.kolomnamen)
        if (!naam.empty())
            koppen.cellen.push_back({naam});
    uit.push_back(std::move(koppen));
    for (const Band& b : r.detail)
        NaamdeRegel(b, Regelsoort::Detail, r.kolomnamen, uit);
    if (r.samenvatting)
        NaamdeRegel(*r.samenvatting, Regelsoort::Samenvatting, r.kolomnamen, uit);
    return uit;
}

} // namespace koersgok::rapport
