/*
 * Builds the stage result report and the per-place and per-participant data that feed it.
 * EtappePlaatsen lists the stage's paid places with their riders and weighted points.
 * EtappeDeelnemers sorts the pool's score table by the chosen key and gives one line per valid
 * participant. BouwEtappe puts together the page header, an optional riders' title band, a
 * two-line column heading and one detail row per participant. The heading and the detail rows
 * share the seven columns from Indeling. Because of the sorting, both list functions change the
 * order of p.Uitslagen.
 */
#include "stages/un_qr_etappe.h"

#include <algorithm>

#include "pool/datum.h"
#include "pool/rennernaam.h"
#include "pool/sorteren.h"

namespace koersgok {

using namespace rapport;

namespace {

// PuntenEtappe, and any value not listed, falls through to sorting by this stage's points.
int VolgordeSleutel(EtappeSortering s, int etappe) {
    switch (s) {
    case EtappeSortering::GeldEtappe:
        return SorteerSleutel::EtappeGeld(etappe);
    case EtappeSortering::PuntenTotaal:
        return SorteerSleutel::TotaalPunten;
    case EtappeSortering::GeldTotaal:
        return SorteerSleutel::TotaalGeld;
    case EtappeSortering::PuntenEtappe:
        break;
    }
    return SorteerSleutel::EtappePunten(etappe);
}

// A Dutch rider named A with bib 7 on team T gives "A (NL) -7-  (T)". Each part after the name is
// added only when it applies or is chosen.
std::string RennerTekst(const Poule& p, const TWielrenner& r, const EtappeOpties& o) {
    std::string t = r.Naam.str();
    if (r.Nederlander)
        t += " (NL)";
    if (o.rugnummer)
        t += " -" + r.Rugnummer.str() + "- ";
    if (o.ploegnaam)
        t += " (" + PloegNaam(p, r.Ploeg) + ")";
    return t;
}

Band Wielrennersdeel(const Poule& p, int s, const EtappeOpties& o) {
    Band b;
    b.soort = BandSoort::Titel;
    const Stijl kop{9, true, false, true};
    const Stijl gewoon{9};
    b.labels.push_back({"Plaats", 0, 14, 0, Uitlijning::Rechts, kop});
    b.labels.push_back({"Naam wielrenner", 20, 120, 0, Uitlijning::Links, kop});
    b.labels.push_back({"Punten", 140, 20, 0, Uitlijning::Rechts, kop});
    for (const EtappePlaats& pl : EtappePlaatsen(p, s, o)) {
        const int k = pl.plaats;
        b.labels.push_back({std::to_string(k), 0, 14, k, Uitlijning::Rechts, gewoon, Veld::Tekst,
                            Celsoort::Plaats, k});
        b.labels.push_back({pl.renner, 20, 120, k, Uitlijning::Links, gewoon});
        b.labels.push_back({std::to_string(pl.punten), 140, 20, k, Uitlijning::Rechts, gewoon,
                            Veld::Tekst, Celsoort::Getal, pl.punten});
    }
    return b;
}

// Place, name and address, stage points and money, total points and money, picked riders.
Kolommen Indeling() {
    // The seven widths are placed side by side and right-aligned. The name column alone is
    // left-aligned and indented 2 units within its own width.
    const Stijl s{8};
    Kolommen k = NaastElkaar({10, 68, 14, 22, 14, 24, 24}, Uitlijning::Rechts, s);
    k[1].uitlijning = Uitlijning::Links;
    k[1].x += 2;
    k[1].breedte -= 2;
    return k;
}

Band Kolomkop(const TSysteem& s, const EtappeOpties& o) {
    Kolommen k = Indeling();
    // Columns 2 and 4 take on the width of their right-hand neighbours and are centred, so "Deze
    // etappe" and "Totaal" stand over the points and money pair. Columns 3 and 5 get empty
    // headings.
    for (int i : {2, 4}) {
        k[static_cast<std::size_t>(i)].breedte += k[static_cast<std::size_t>(i) + 1].breedte;
        k[static_cast<std::size_t>(i)].uitlijning = Uitlijning::Midden;
    }
    for (Kolom& kol : k)
        kol.stijl.vet = true;
    const bool resterend = o.resterend != EtappeResterend::NietAfdrukken;
    std::string boven, onder;
    if (o.aantalRenners) {
        boven = resterend ? "Renners" : "";
        onder = resterend ? "(actief)" : "Renners";
    }
    auto als = [](bool toon, const char* tekst) { return std::string(toon ? tekst : ""); };
    // The headings stand on the second line, beside the last column's lower line.
    Band b = Rij(BandSoort::KolomKop, k,
                 {"Plaats", NaamKop(s, o.adres), als(o.etappePunten || o.etappeGeld, "Deze etappe"),
                  "", als(o.totaalPunten || o.totaalGeld, "Totaal"), "", onder});
    for (Label& l : b.labels)
        l.regel = 1;
    if (!boven.empty()) {
        Label l = b.labels.back();
        l.tekst = boven;
        l.regel = 0;
        b.labels.push_back(l);
    }
    return b;
}

} // namespace

std::string EtappeItem(const TEtappe& e) {
    return e.Afkorting.str() + " (" + e.Omschrijving.str() + ")";
}

std::string ZwaarteTekst(const TEtappe& e) {
    // A weight of 3 gives "punten x 3".
    if (e.Puntentelling == 1)
        return {};
    if (e.Puntentelling == 0)
        return "geen punten";
    return "punten x " + std::to_string(e.Puntentelling);
}

std::vector<int> EtappesInGebruik(const Poule& p) {
    std::vector<int> s;
    // Slots run from 1 to MaxEtappes; slot 0 is never looked at.
    for (int e = 1; e <= MaxEtappes; ++e)
        if (Bezet(p.Etappes[e]))
            s.push_back(e);
    return s;
}

int ZoekEtappe(const Poule& p, std::string_view tekst) {
    for (int e : EtappesInGebruik(p))
        if (EtappeItem(p.Etappes[e]) == tekst)
            return e;
    return 0;
}

bool NogInKoers(const TWielrenner& r, const TEtappe& etappe, EtappeResterend resterend) {
    if (!r.Uitgevallen)
        return true;
    // Only with TotDezeEtappe can a rider who dropped out still count.
    if (resterend != EtappeResterend::TotDezeEtappe)
        return false;
    const auto uitval = LeesDatum(r.DatumUitval.sv());
    const auto datum = LeesDatum(etappe.Datum.sv());
    if (!uitval || !datum)
        return false;
    // The rider counts only when the stage date is strictly before his drop-out date; a stage on
    // the day he dropped out counts him as out.
    return *datum < *uitval;
}

std::vector<EtappePlaats> EtappePlaatsen(const Poule& p, int s, const EtappeOpties& o) {
    const TEtappe& e = p.Etappes[s];
    std::vector<EtappePlaats> uit;
    // The place count is clamped to the bounds of the Uitslag array, so an Etappewinnaars value
    // that is too large or negative cannot index outside it.
    const int plaatsen = std::clamp(p.Systeem.Etappewinnaars, 0, decltype(TEtappe::Uitslag)::Hoog);
    for (int k = 1; k <= plaatsen; ++k) {
        const int r = e.Uitslag[k];
        EtappePlaats pl;
        pl.plaats = k;
        // A rider number outside 1..MaxWielrenners leaves the place's rider text empty.
        if (r >= 1 && r <= MaxWielrenners)
            pl.renner = RennerTekst(p, p.Wielrenners[r], o);
        // The points are computed in 64 bits. A weight of 2 and 50 points for place 1 give 100.
        pl.punten = std::int64_t{e.Puntentelling} * p.Systeem.Punten[k];
        uit.push_back(std::move(pl));
    }
    return uit;
}

std::vector<EtappeDeelnemer> EtappeDeelnemers(Poule& p, int s, const EtappeOpties& o) {
    const TEtappe& e = p.Etappes[s];
    const int sleutel = VolgordeSleutel(o.sorteren, s);
    // Sorting reorders p.Uitslagen itself, which is why the pool is taken as non-const.
    SorteerUitslagen(p, sleutel);
    const bool totDeze = o.totalen == EtappeTotalen::TotDezeEtappe;
    const int keuzes =
        std::clamp(p.Systeem.RennersPerDeelnemer, 0, decltype(TDeelnemer::Renners)::Hoog);
    std::vector<EtappeDeelnemer> uit;
    Plaatsen plaatsen;
    for (int i = 1; i <= p.Uitslagen.Grootte(); ++i) {
        const TUitslag& u = p.Uitslagen[i];
        // Rows whose participant slot is invalid or unused give no line and do not advance the
        // place numbering as a printed line.
        if (!IsDeelnemerSlot(p, u.Deelnemer) || !Bezet(p.Deelnemers[u.Deelnemer]))
            continue;
        const TDeelnemer& d = p.Deelnemers[u.Deelnemer];
        EtappeDeelnemer r;
        r.deelnemer = u.Deelnemer;
        // The place comes from the row number and the sort key's value, so equal values share a
        // place.
        r.plaats = plaatsen.Volgende(i, SleutelWaarde(u, sleutel));
        r.naam = NaamMetAdres(d, o.adres);
        r.etappePunten = u.Punten[s];
        r.etappeGeld = u.Geld[s];
        r.totaalPunten = u.TotaalPunten;
        r.totaalGeld = u.TotaalGeld;
        // Only stages 1..s are summed. For s = 3 the total is Punten[1] + Punten[2] + Punten[3],
        // and later slots are ignored even when they hold results.
        if (totDeze) {
            r.totaalPunten = r.totaalGeld = 0;
            for (int j = 1; j <= s; ++j) {
                r.totaalPunten += u.Punten[j];
                r.totaalGeld += u.Geld[j];
            }
        }
        // Only picks that name a valid, used rider slot are counted, and actief adds 1 for each of
        // these riders still in the race.
        for (int j = 1; j <= keuzes; ++j) {
            const int rr = d.Renners[j];
            if (rr < 1 || rr > MaxWielrenners || !Bezet(p.Wielrenners[rr]))
                continue;
            ++r.gekozen;
            r.actief += NogInKoers(p.Wielrenners[rr], e, o.resterend);
        }
        uit.push_back(std::move(r));
    }
    return uit;
}

std::optional<Rapport> BouwEtappe(Poule& p, int s, const EtappeOpties& o) {
    const TSysteem& sys = p.Systeem;
    const TEtappe& e = p.Etappes[s];
    const std::string valuta = sys.Valuta.str();

    Rapport r;
    r.titel = "Uitslag etappe";
    r.paginaKop = Paginakop(sys.Titel.sv(), "Uitslag etappe : " + e.Afkorting.str(),
                            sys.Organisatie.sv(), r.Breedte(), false);
    std::string onder = e.Omschrijving.str() + " (" + e.Datum.str() + ")";
    if (const std::string zwaarte = ZwaarteTekst(e); !zwaarte.empty())
        onder += " - " + zwaarte;
    r.paginaKop.labels.push_back(
        {onder, r.Breedte() / 3, r.Breedte() / 3, 1, Uitlijning::Midden, Stijl{10}});
    r.paginaVoet = Paginavoet(r.Breedte(), true);
    if (o.wielrenners)
        r.titelBand = Wielrennersdeel(p, s, o);

    const Kolommen k = Indeling();
    // Without the participants' part, one empty detail row keeps a detail band in the report, and
    // a report is always returned.
    if (!o.deelnemers) {
        r.detail.push_back(Rij(BandSoort::Detail, k, std::vector<std::string>(k.size())));
        return r;
    }
    r.kolomKop = Kolomkop(sys, o);
    r.kolomnamen = {"Plaats",
                    NaamKop(sys, o.adres),
                    "Deze etappe punten",
                    "Deze etappe geld",
                    "Totaal punten",
                    "Totaal geld",
                    o.resterend != EtappeResterend::NietAfdrukken ? "Renners (actief)" : "Renners"};
    r.valuta = valuta;

    const bool resterend = o.resterend != EtappeResterend::NietAfdrukken;
    for (const EtappeDeelnemer& d : EtappeDeelnemers(p, s, o)) {
        std::string renners;
        // With the active count the cell reads, for example, "5 (3)": five picked riders, three
        // still in the race.
        if (o.aantalRenners) {
            renners = std::to_string(d.gekozen);
            if (resterend)
                renners += " (" + std::to_string(d.actief) + ")";
        }
        r.detail.push_back(
            Rij(BandSoort::Detail, k,
                {PlaatsCel(d.plaats), d.naam, o.etappePunten ? GetalCel(d.etappePunten) : Cel(),
                 o.etappeGeld ? BedragCel(d.etappeGeld, valuta) : Cel(),
                 o.totaalPunten ? GetalCel(d.totaalPunten) : Cel(),
                 o.totaalGeld ? BedragCel(d.totaalGeld, valuta) : Cel(), renners}));
    }
    // nullopt only when no participant gave a row.
    if (r.detail.empty())
        return std::nullopt;
    return r;
}

} // namespace koersgok
