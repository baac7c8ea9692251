/*
 * Scans the team slots 1..MaxPloegen of a pool, skipping empty ones, either to list the teams
 * alphabetically or to find one by its exact name.
 */
#include "invoer/ploegenlijst.h"

namespace koersgok {

std::vector<LijstRegel> PloegenOverzicht(const Poule& p) {
    std::vector<LijstRegel> regels;
    for (int s = 1; s <= MaxPloegen; ++s)
        if (Bezet(p.Ploegen[s]))
            regels.push_back({p.Ploegen[s].Naam.str(), s});
    SorteerAlfabetisch(regels);
    return regels;
}

// Returning 0 can mean "no team" because the scan starts at slot 1.
int ZoekPloeg(const Poule& p, std::string_view naam) {
    for (int s = 1; s <= MaxPloegen; ++s)
        if (Bezet(p.Ploegen[s]) && p.Ploegen[s].Naam == naam)
            return s;
    return 0;
}

} // namespace koersgok
