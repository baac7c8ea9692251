/*
 * Builds the data for the standings chart: the stages up to the last one with a result, and for
 * selected participants the running sum of their stage points. Volgorde sorts the score rows by
 * the stage-points key and keeps the rows of occupied participants. BerekenVerloop takes the first
 * aantal of these rows, and VerloopVan takes the leader plus one participant.
 */
#include "consult/verloop.h"

#include <algorithm>

#include "pool/sorteren.h"

namespace koersgok {

namespace {

constexpr int SleutelEtappePunten = 120;

bool HeeftUitslag(const TEtappe& e) {
    // A stage has a result when any place from Laag to Hoog holds a nonzero entry.
    for (int k = decltype(TEtappe::Uitslag)::Laag; k <= decltype(TEtappe::Uitslag)::Hoog; ++k)
        if (e.Uitslag[k] != 0)
            return true;
    return false;
}

Verloop Leeg(const Poule& p) {
    Verloop v;
    v.etappes = VerloopEtappes(p);
    for (int s : v.etappes)
        v.afkortingen.push_back(p.Etappes[s].Afkorting.str());
    return v;
}

VerloopLijn Lijn(const Poule& p, const TUitslag& u, const std::vector<int>& etappes) {
    VerloopLijn l;
    l.deelnemer = u.Deelnemer;
    l.naam = p.Deelnemers[u.Deelnemer].Naam.str();
    std::int64_t som = 0;
    for (int s : etappes) {
        som += u.Punten[s];
        // A running total: stage points 10, 0 and 5 give 10, 10 and 15, one value per stage in
        // etappes; the 64-bit sum keeps a long tour from overflowing.
        l.punten.push_back(som);
    }
    return l;
}

// The used score rows in the order of the intermediate standings.
std::vector<int> Volgorde(const Poule& p) {
    std::vector<int> volgorde(MaxUitslagen);
    for (int i = 0; i < MaxUitslagen; ++i)
        volgorde[static_cast<std::size_t>(i)] = i;
    // The indices are 0-based while the sort starts at Uitslagen[1], which is why the rows below
    // are read at i + 1.
    SorteerVolgorde(volgorde, &p.Uitslagen[1], SleutelEtappePunten);
    std::vector<int> uit;
    for (int i : volgorde) {
        const TUitslag& u = p.Uitslagen[i + 1];
        // The first row without a participant ends the list, so later rows are never read; a
        // participant number that is out of range or unoccupied is skipped.
        if (u.Deelnemer < 1)
            break;
        if (u.Deelnemer <= MaxDeelnemers && Bezet(p.Deelnemers[u.Deelnemer]))
            uit.push_back(i + 1);
    }
    return uit;
}

} // namespace

std::vector<int> VerloopEtappes(const Poule& p) {
    std::vector<int> uit;
    int laatste = 0;
    for (int s = 1; s <= MaxEtappes; ++s)
        if (Bezet(p.Etappes[s]) && HeeftUitslag(p.Etappes[s]))
            laatste = s;
    // Occupied stages without a result before the last stage with one are kept, so the axis has no
    // gaps; stages after it are left off.
    for (int s = 1; s <= laatste; ++s)
        if (Bezet(p.Etappes[s]))
            uit.push_back(s);
    return uit;
}

Verloop BerekenVerloop(const Poule& p, int aantal) {
    Verloop v = Leeg(p);
    for (int rij : Volgorde(p)) {
        if (static_cast<int>(v.lijnen.size()) >= aantal)
            break;
        v.lijnen.push_back(Lijn(p, p.Uitslagen[rij], v.etappes));
    }
    return v;
}

Verloop VerloopVan(const Poule& p, int deelnemer) {
    Verloop v = Leeg(p);
    const std::vector<int> volgorde = Volgorde(p);
    if (volgorde.empty())
        return v;
    const auto eigen = std::find_if(volgorde.begin(), volgorde.end(), [&](int rij) {
        return p.Uitslagen[rij].Deelnemer == deelnemer;
    });
    if (eigen == volgorde.end())
        return v;
    v.lijnen.push_back(Lijn(p, p.Uitslagen[volgorde.front()], v.etappes));
    // The leader's line comes first; the participant's own line only follows when they are not the
    // leader, so the leader gets one line and an unknown participant gets none.
    if (eigen != volgorde.begin())
        v.lijnen.push_back(Lijn(p, p.Uitslagen[*eigen], v.etappes));
    return v;
}

} // namespace koersgok
