/*
 * Builds the final-standings report. It first sorts the pool's results in place by the chosen key,
 * then adds one detail row per result whose participant slot is valid and occupied. Each row has
 * eight columns: place, name with address, and points and money, where each number column is left
 * empty when its option is off. Stage money and final money are summed along the way and, if
 * asked, shown in a bold summary row under a line. It returns nullopt when no row qualifies.
 */
#include "closing/un_qr_eindstand.h"

#include "pool/sorteren.h"
#include "pool/tekst.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

using namespace rapport;

namespace {

// Points order, and any value outside the listed cases, falls through to the total-points key.
int VolgordeSleutel(EindstandVolgorde v) {
    switch (v) {
    case EindstandVolgorde::GeldEindstand:
        return SorteerSleutel::GeldEind;
    case EindstandVolgorde::GeldTotaal:
        return SorteerSleutel::GeldAlles;
    case EindstandVolgorde::PuntenEindstand:
        break;
    }
    return SorteerSleutel::Totaal;
}

// Place, name and address, stage points and money, question points, final points and money,
// total money, across a standing page.
Kolommen Indeling() {
    const Stijl s{8};
    // Eight widths side by side, all right-aligned except the name column, which is shifted 2
    // units right and narrowed by 2 so its right edge stays put.
    Kolommen k = NaastElkaar({10, 64, 14, 22, 14, 14, 22, 24}, Uitlijning::Rechts, s);
    k[1].uitlijning = Uitlijning::Links;
    k[1].x += 2;
    k[1].breedte -= 2;
    return k;
}

Band Kolomkop(const TSysteem& s, const EindstandOpties& o) {
    Kolommen k = Indeling();
    // "Etappes" over the stage points and money, "Eindstand" over the final points and money.
    for (int i : {2, 5}) {
        // Columns 2 and 5 are widened over their right-hand neighbour, so one centred heading
        // spans points and money, for example 14 + 22 = 36 for "Etappes". The neighbours get ""
        // below.
        k[static_cast<std::size_t>(i)].breedte += k[static_cast<std::size_t>(i) + 1].breedte;
        k[static_cast<std::size_t>(i)].uitlijning = Uitlijning::Midden;
    }
    for (Kolom& kol : k)
        kol.stijl.vet = true;
    // A hidden heading becomes an empty string rather than a missing cell, so the header keeps
    // eight cells in line with the details.
    auto als = [](bool toon, const char* tekst) { return std::string(toon ? tekst : ""); };
    return Rij(BandSoort::KolomKop, k,
               {"Plaats", NaamKop(s, o.adres), als(o.etappePunten || o.etappeGeld, "Etappes"), "",
                als(o.vragenPunten, "Vragen"), als(o.eindPunten || o.eindGeld, "Eindstand"), "",
                als(o.totaalGeld, "Totaal")});
}

Cel Som(std::int64_t centen, const std::string& valuta) {
    // The summary puts two blanks between the currency and the amount.
    return {GeldTekst(centen, valuta + " "), Celsoort::Geld, centen};
}

} // namespace

std::optional<Rapport> BouwEindstand(Poule& p, const EindstandOpties& o) {
    const int sleutel = VolgordeSleutel(o.volgorde);
    // Sorting reorders p.Uitslagen, which is why p is not const; the detail rows and places follow
    // this new order.
    SorteerUitslagen(p, sleutel);
    const TSysteem& s = p.Systeem;
    const std::string valuta = s.Valuta.str();
    const Kolommen k = Indeling();

    Rapport r;
    r.titel = "Eindstand";
    r.paginaKop = Paginakop(s.Titel.sv(), "Eindstand", s.Organisatie.sv(), r.Breedte(), false);
    r.kolomKop = Kolomkop(s, o);
    r.kolomnamen = {"Plaats",        NaamKop(s, o.adres), "Etappes punten", "Etappes geld",
                    "Vragen punten", "Eindstand punten",  "Eindstand geld", "Totaal geld"};
    r.valuta = valuta;
    r.paginaVoet = Paginavoet(r.Breedte(), false);

    std::int64_t somEtappes = 0, somEind = 0;
    Plaatsen plaatsen;
    // Results are indexed from 1 to Grootte inclusive.
    for (int i = 1; i <= p.Uitslagen.Grootte(); ++i) {
        const TUitslag& u = p.Uitslagen[i];
        // A result with an out-of-range or empty participant slot gets no row and adds to neither
        // sum.
        if (!IsDeelnemerSlot(p, u.Deelnemer) || !Bezet(p.Deelnemers[u.Deelnemer]))
            continue;
        // Converted to 64 bits before adding, so the sum of the two amounts is formed in int64.
        const std::int64_t totaalGeld = std::int64_t{u.TotaalGeld} + u.GeldEind;
        auto getal = [](bool toon, std::int32_t v) { return toon ? GetalCel(v) : Cel(); };
        auto geld = [&valuta](bool toon, std::int64_t centen) {
            return toon ? BedragCel(centen, valuta) : Cel();
        };
        r.detail.push_back(
            Rij(BandSoort::Detail, k,
                {PlaatsCel(plaatsen.Volgende(i, SleutelWaarde(u, sleutel))),
                 NaamMetAdres(p.Deelnemers[u.Deelnemer], o.adres),
                 getal(o.etappePunten, u.TotaalPunten), geld(o.etappeGeld, u.TotaalGeld),
                 getal(o.vragenPunten, u.TotaalExtra), getal(o.eindPunten, u.Totaal),
                 geld(o.eindGeld, u.GeldEind), geld(o.totaalGeld, totaalGeld)}));
        // The sums grow whether or not the money columns are shown, so the summary always carries
        // the money.
        somEtappes += u.TotaalGeld;
        somEind += u.GeldEind;
    }
    // With no qualifying participant there is nothing to print, and the caller gets nullopt.
    if (r.detail.empty())
        return std::nullopt;
    if (o.sommeren) {
        Kolommen ks = k;
        for (Kolom& kol : ks)
            kol.stijl.vet = true;
        r.samenvatting = Rij(BandSoort::Samenvatting, ks,
                             {"", "Totaal:", "", Som(somEtappes, valuta), "", "",
                              Som(somEind, valuta), Som(somEtappes + somEind, valuta)});
        r.samenvatting->lijnBoven = true;
    }
    return r;
}

} // namespace koersgok
