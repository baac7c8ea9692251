/*
 * Converts between a rider's slot and the "name (team)" text shown for him, cutting that text at
 * its brackets to find the name again.
 */
#include "pool/rennernaam.h"

namespace koersgok {

std::string PloegNaam(const Poule& p, int ploeg) {
    if (ploeg < 1 || ploeg > MaxPloegen)
        return {};
    return p.Ploegen[ploeg].Naam.str();
}

std::string RennerMetPloeg(const Poule& p, int slot) {
    const TWielrenner& r = p.Wielrenners[slot];
    return r.Naam.str() + " (" + PloegNaam(p, r.Ploeg) + ")";
}

namespace {

int RennerMetNaam(const Poule& p, std::string_view naam) {
    if (naam.empty())
        return 0;
    for (int s = 1; s <= MaxWielrenners; ++s)
        if (p.Wielrenners[s].Naam == naam)
            return s;
    return 0;
}

} // namespace

int RennerBijNaam(const Poule& p, std::string_view tekst) {
    std::size_t haakje = tekst.rfind(" (");
    if (haakje == std::string_view::npos)
        return RennerMetNaam(p, tekst);
    // Cuts are tried from the last " (" back: "Jan (jr) (Ploeg)" tries "Jan (jr)" first, then
    // "Jan".
    for (;;) {
        if (const int slot = RennerMetNaam(p, tekst.substr(0, haakje)); slot > 0)
            return slot;
        // At 0 there is no earlier bracket, and haakje - 1 would wrap round and search the whole
        // text again.
        if (haakje == 0)
            return 0;
        haakje = tekst.rfind(" (", haakje - 1);
        if (haakje == std::string_view::npos)
            return 0;
    }
}

} // namespace koersgok
