/*
 * Builds the landscape intermediate standings report. Rows are sorted by total points and give
 * each participant's points per stage and his totals. EtappeKolommen picks the stages that get a
 * column. Indeling places those columns. Kolomkop and the detail rows both use that layout, so the
 * headings line up with the cells. Sorting changes the order of the pool's score table.
 */
#include "stages/un_qr_tussenstand.h"

#include "pool/sorteren.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

using namespace rapport;

namespace {

// The present stages that get a column, in slot order.
std::vector<int> EtappeKolommen(const Poule& p) {
    std::vector<int> s;
    // The scan stops once TussenstandEtappeKolommen stages are collected; stages in later slots
    // get no column.
    for (int e = 1; e <= MaxEtappes && static_cast<int>(s.size()) < TussenstandEtappeKolommen; ++e)
        if (Bezet(p.Etappes[e]))
            s.push_back(e);
    return s;
}

// Place, name, one narrow column per stage, total points and total money, across a lying
// page.
Kolommen Indeling(std::size_t etappes) {
    const Stijl s{8};
    Kolommen k;
    k.push_back({0, 9, Uitlijning::Rechts, s});
    k.push_back({11, 50, Uitlijning::Links, s});
    // Stage columns are 7.6 units wide, starting at x = 61.
    double x = 61;
    for (std::size_t i = 0; i < etappes; ++i, x += 7.6)
        k.push_back({x, 7.6, Uitlijning::Rechts, s});
    // The totals stand at a fixed position of 61 + 7.6 × 23 = 235.8, with money at 249.8, whatever
    // the number of stages.
    x = 61 + 7.6 * TussenstandEtappeKolommen;
    k.push_back({x, 14, Uitlijning::Rechts, s});
    k.push_back({x + 14, 24, Uitlijning::Rechts, s});
    return k;
}

Band Kolomkop(const Poule& p, const std::vector<int>& etappes, const TussenstandOpties& o) {
    Kolommen k = Indeling(etappes.size());
    for (Kolom& kol : k)
        kol.stijl.onderstreept = true;
    std::vector<std::string> t{"Plaats", "Naam"};
    for (int e : etappes)
        t.push_back(p.Etappes[e].Afkorting.str());
    const bool totaal = o.totaalPunten || o.totaalGeld;
    // "Totaal" stands over the points column; the money column's heading stays empty.
    t.push_back(totaal ? "Totaal" : "");
    t.push_back("");
    return Rij(BandSoort::KolomKop, k, std::move(t));
}

} // namespace

std::optional<Rapport> BouwTussenstand(Poule& p, const TussenstandOpties& o) {
    SorteerUitslagen(p, SorteerSleutel::TotaalPunten);
    const std::vector<int> etappes = EtappeKolommen(p);
    const Kolommen k = Indeling(etappes.size());
    const std::string valuta = p.Systeem.Valuta.str();

    Rapport r;
    r.titel = "Tussenstand";
    r.liggend = true;
    r.paginaKop = Paginakop(p.Systeem.Titel.sv(), "Tussenstand", p.Systeem.Organisatie.sv(),
                            r.Breedte(), true);
    r.kolomKop = Kolomkop(p, etappes, o);
    r.kolomnamen = {"Plaats", "Naam"};
    for (int e : etappes)
        r.kolomnamen.push_back(p.Etappes[e].Afkorting.str());
    r.kolomnamen.insert(r.kolomnamen.end(), {"Totaal punten", "Totaal geld"});
    r.valuta = valuta;
    r.paginaVoet = Paginavoet(r.Breedte(), false);

    Plaatsen plaatsen;
    for (int i = 1; i <= p.Uitslagen.Grootte(); ++i) {
        const TUitslag& u = p.Uitslagen[i];
        if (!IsDeelnemerSlot(p, u.Deelnemer) || !Bezet(p.Deelnemers[u.Deelnemer]))
            continue;
        std::vector<Cel> t;
        t.reserve(k.size());
        // The place comes from the row number and the total points, so equal totals share a place.
        t.push_back(PlaatsCel(plaatsen.Volgende(i, u.TotaalPunten)));
        t.push_back(p.Deelnemers[u.Deelnemer].Naam.str());
        for (int e : etappes)
            t.push_back(GetalCel(u.Punten[e]));
        // An option that is off still leaves an empty cell, so every row has as many cells as
        // there are columns.
        t.push_back(o.totaalPunten ? GetalCel(u.TotaalPunten) : Cel());
        t.push_back(o.totaalGeld ? BedragCel(u.TotaalGeld, valuta) : Cel());
        r.detail.push_back(Rij(BandSoort::Detail, k, std::move(t)));
    }
    // No row means no participant was printed, and then there is no report.
    if (r.detail.empty())
        return std::nullopt;
    return r;
}

} // namespace koersgok
