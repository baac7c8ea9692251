#include "preparation/ploegen_regels.h"

namespace koersgok {

std::vector<LijstRegel> PloegenOverzicht(const Poule& p) {
    std::vector<LijstRegel> regels;
    for (int s = 1; s <= MaxPloegen; ++s)
        if (Bezet(p.Ploegen[s]))
            regels.push_back({p.Ploegen[s].Naam.str(), s});
    SorteerAlfabetisch(regels);
    return regels;
}

int ZoekPloeg(const Poule& p, std::string_view naam) {
    for (int s = 1; s <= MaxPloegen; ++s)
        if (Bezet(p.Ploegen[s]) && p.Ploegen[s].Naam == naam)
            return s;
    return 0;
}

bool MagPloegWissen(const Poule& p, int slot) {
    for (const TWielrenner& r : p.Wielrenners)
        if (Bezet(r) && r.Ploeg == slot)
            return false;
    return true;
}

void WisPloeg(Poule& p, int slot) {
    TPloeg& t = p.Ploegen[slot];
    t.Naam.wis();
    t.Land.wis();
    t.Ploegleider.wis();
}

} // namespace koersgok
