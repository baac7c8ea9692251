/*
 * Builds the two grids of the stage result screen from the rankings of EtappePlaatsen and
 * EtappeDeelnemers, plus the file name and title used when a grid is saved as a page. Each grid's
 * headings, widths and cells are filled in the same column order, so every row lines up with its
 * headings.
 */
#include "stages/etappe_scherm.h"

#include "pool/tekst.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

Raster EtappeRennersRaster(const Poule& p, int etappe, const EtappeOpties& o) {
    Raster r;
    r.koppen = {"Plaats", "Naam wielrenner", "Punten"};
    r.breedtes = {64, 353, 64};
    for (const EtappePlaats& pl : EtappePlaatsen(p, etappe, o))
        r.rijen.push_back({std::to_string(pl.plaats), pl.renner, std::to_string(pl.punten)});
    return r;
}

Raster EtappeDeelnemersRaster(Poule& p, int etappe, const EtappeOpties& o) {
    Raster r;
    r.koppen = {"Plaats", NaamKop(p.Systeem, o.adres)};
    r.breedtes = {50, 131};
    // The Actief column appears only together with the Renners column, and never when the
    // remaining count is set not to be printed.
    const bool actief = o.aantalRenners && o.resterend != EtappeResterend::NietAfdrukken;
    // Fixed column order; both money columns carry an empty heading. The cell pushes below follow
    // this same order and the same conditions, so a cell never lands under the wrong heading.
    const std::pair<bool, const char*> kolommen[] = {
        {o.etappePunten, "Etappe"}, {o.etappeGeld, ""},           {o.totaalPunten, "Totaal"},
        {o.totaalGeld, ""},         {o.aantalRenners, "Renners"}, {actief, "Actief"}};
    for (const auto& [aan, kop] : kolommen) {
        if (aan) {
            r.koppen.push_back(kop);
            r.breedtes.push_back(50);
        }
    }
    const std::string valuta = p.Systeem.Valuta.str();
    for (const EtappeDeelnemer& d : EtappeDeelnemers(p, etappe, o)) {
        // rijSlot gets one participant per real row, in step with rijen; the placeholder row below
        // gets none.
        r.rijSlot.push_back(d.deelnemer);
        std::vector<std::string> rij{d.plaats, d.naam};
        if (o.etappePunten)
            rij.push_back(std::to_string(d.etappePunten));
        if (o.etappeGeld)
            rij.push_back(GeldCel(d.etappeGeld, valuta));
        if (o.totaalPunten)
            rij.push_back(std::to_string(d.totaalPunten));
        if (o.totaalGeld)
            rij.push_back(GeldCel(d.totaalGeld, valuta));
        if (o.aantalRenners)
            rij.push_back(std::to_string(d.gekozen));
        if (actief)
            rij.push_back(std::to_string(d.actief));
        r.rijen.push_back(std::move(rij));
    }
    // An empty ranking still yields one row of empty cells, one per heading: with two optional
    // columns switched on, that is four cells.
    if (r.rijen.empty())
        r.rijen.emplace_back(r.koppen.size());
    return r;
}

std::string EtappePaginaNaam(const TEtappe& e, std::string_view deel) {
    std::string afkorting = TrimRechts(e.Afkorting.sv());
    // Example: abbreviation "A/B" with part "renners" gives "etappe_A_B_renners.htm".
    for (char& c : afkorting)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return "etappe_" + afkorting + "_" + std::string(deel) + ".htm";
}

std::string EtappePaginaTitel(const TEtappe& e) {
    return "Etappe: " + e.Omschrijving.str() + " ";
}

} // namespace koersgok
