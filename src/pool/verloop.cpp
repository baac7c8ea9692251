/*
 * Builds the data of the standings chart. VerloopEtappes picks the stage slots, Volgorde orders
 * the score rows as the intermediate standings without reordering the table, and Lijn turns one
 * row into running totals over those slots. BerekenVerloop joins these for the first aantal rows.
 * VerloopVan and TopVan only pick lines from a finished course and keep its stages and
 * abbreviations, so one full calculation can serve several views.
 */
#include "pool/verloop.h"

#include <algorithm>

#include "pool/sorteren.h"

namespace koersgok {

namespace {

// True when any result place of the stage holds a nonzero entry; a stage whose places are all zero
// counts as having no result.
bool HeeftUitslag(const TEtappe& e) {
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

// The points are added up over the chart's stages in order: stage points 5, 0 and 7 give 5, 5 and
// 12.
VerloopLijn Lijn(const Poule& p, const TUitslag& u, const std::vector<int>& etappes) {
    VerloopLijn l;
    l.deelnemer = u.Deelnemer;
    l.naam = p.Deelnemers[u.Deelnemer].Naam.str();
    std::int64_t som = 0;
    for (int s : etappes) {
        som += u.Punten[s];
        l.punten.push_back(som);
    }
    return l;
}

// The used score rows in the order of the intermediate standings.
std::vector<int> Volgorde(const Poule& p) {
    const int n = p.Uitslagen.Grootte();
    std::vector<int> volgorde(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        volgorde[static_cast<std::size_t>(i)] = i;
    // The sort is handed the table from row 1, so its positions 0..n-1 stand for rows 1..n, hence
    // the i + 1 below.
    SorteerVolgorde(volgorde, &p.Uitslagen[1], SorteerSleutel::TotaalPunten);
    std::vector<int> uit;
    for (int i : volgorde) {
        const TUitslag& u = p.Uitslagen[i + 1];
        // Unused rows and rows of a participant no longer in the pool are passed over.
        if (IsDeelnemerSlot(p, u.Deelnemer) && Bezet(p.Deelnemers[u.Deelnemer]))
            uit.push_back(i + 1);
    }
    return uit;
}

} // namespace

std::vector<int> VerloopEtappes(const Poule& p) {
    std::vector<int> uit;
    int laatste = 0;
    // Only the last used stage with a result sets the end; used stages before it enter the chart
    // even without a result, and when no stage has a result the chart has no stages.
    for (int s = 1; s <= MaxEtappes; ++s)
        if (Bezet(p.Etappes[s]) && HeeftUitslag(p.Etappes[s]))
            laatste = s;
    for (int s = 1; s <= laatste; ++s)
        if (Bezet(p.Etappes[s]))
            uit.push_back(s);
    return uit;
}

Verloop BerekenVerloop(const Poule& p, int aantal) {
    Verloop v = Leeg(p);
    for (int rij : Volgorde(p)) {
        // An aantal of 0 or less gives a course with its stages but no lines.
        if (static_cast<int>(v.lijnen.size()) >= aantal)
            break;
        v.lijnen.push_back(Lijn(p, p.Uitslagen[rij], v.etappes));
    }
    return v;
}

Verloop VerloopVan(const Poule& p, int deelnemer) {
    // Asking for as many lines as the participant table has slots keeps every participant's line.
    return VerloopVan(BerekenVerloop(p, p.Deelnemers.Grootte()), deelnemer);
}

Verloop VerloopVan(const Verloop& alle, int deelnemer) {
    Verloop v{alle.etappes, alle.afkortingen, {}};
    const auto eigen = std::find_if(alle.lijnen.begin(), alle.lijnen.end(),
                                    [&](const VerloopLijn& l) { return l.deelnemer == deelnemer; });
    if (eigen == alle.lijnen.end())
        return v;
    v.lijnen.push_back(alle.lijnen.front());
    if (eigen != alle.lijnen.begin())
        v.lijnen.push_back(*eigen);
    return v;
}

Verloop TopVan(const Verloop& v, int n) {
    Verloop uit{v.etappes, v.afkortingen, {}};
    for (const VerloopLijn& l : v.lijnen) {
        if (static_cast<int>(uit.lijnen.size()) >= n)
            break;
        uit.lijnen.push_back(l);
    }
    return uit;
}

} // namespace koersgok
