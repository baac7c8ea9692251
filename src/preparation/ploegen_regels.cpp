/*
 * Team deletion: a slot may be deleted only while no occupied rider names it, and deleting it
 * clears its three texts.
 */
#include "preparation/ploegen_regels.h"

namespace koersgok {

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
