/*
 * Builds the landscape report of the extra questions. An optional title band lists each existing
 * question with its right answer and points. When participants are chosen, a bold column header
 * follows, then one detail row per listed participant with a place, the name, one cell per
 * question and the total. The score table in p is sorted in place by question points before the
 * rows are read, and the caller sees it in that order afterwards. JuisteAntwoord turns a stored
 * answer into the text shown, and Indeling fixes the columns that the header and the rows share.
 */
#include "closing/un_qr_lijstextra.h"

#include "pool/rennernaam.h"
#include "pool/sorteren.h"
#include "pool/tekst.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

using namespace rapport;

namespace {

// Each line holds four labels: the number right-aligned at 0, the question at 14, the answer at 96
// and the points at 198. Numbers of questions that do not exist are skipped, so the printed lines
// have no gaps between them.
Band Vragenblok(const Poule& p) {
    Band b;
    b.soort = BandSoort::Titel;
    const Stijl kop{9, true, false, true};
    const Stijl gewoon{9};
    const TSysteem& s = p.Systeem;
    auto regel = [&](int r, const Stijl& st, std::string nr, std::string vraag,
                     std::string antwoord, std::string punten) {
        b.labels.push_back({std::move(nr), 0, 10, r, Uitlijning::Rechts, st});
        b.labels.push_back({std::move(vraag), 14, 80, r, Uitlijning::Links, st});
        b.labels.push_back({std::move(antwoord), 96, 100, r, Uitlijning::Links, st});
        b.labels.push_back({std::move(punten), 198, 30, r, Uitlijning::Links, st});
    };
    regel(0, kop, "Nr", "Vraag", "Juiste antwoord", "Punten");
    int r = 1;
    for (int k = 1; k <= MaxVragen; ++k) {
        if (!VraagBestaat(s, k))
            continue;
        const TExtraVraag& v = s.ExtraVragen[k];
        std::string punten = std::to_string(v.Punten);
        // A question that also awards points for a wrong place shows both values. For example,
        // Punten 10 with PuntenFoutePlaats 5 prints "10 / 5".
        if (v.PuntenFoutePlaats > 0)
            punten += " / " + std::to_string(v.PuntenFoutePlaats);
        regel(r++, gewoon, std::to_string(k), v.Omschrijving.str(), JuisteAntwoord(p, k), punten);
    }
    return b;
}

// Place, name, ten question columns and the total, across a lying page.
Kolommen Indeling() {
    const Stijl s{8};
    Kolommen k;
    k.push_back({0, 10, Uitlijning::Rechts, s});
    k.push_back({13, 60, Uitlijning::Links, s});
    for (int i = 0; i < MaxVragen; ++i)
        k.push_back({75 + 17.0 * i, 15, Uitlijning::Rechts, s});
    k.push_back({75 + 17.0 * MaxVragen, 16, Uitlijning::Rechts, s});
    return k;
}

} // namespace

std::string JuisteAntwoord(const Poule& p, int k) {
    const TExtraVraag& v = p.Systeem.ExtraVragen[k];
    // slot is empty when the stored answer does not read as a number, and every kind that needs a
    // slot then shows nothing.
    const auto slot = LeesGetal(v.Antwoord.sv());
    switch (v.Soort) {
    case 0:
        // Kind 0 is a rider: the slot must lie in 1..MaxWielrenners, or the answer shows as empty.
        return slot && *slot >= 1 && *slot <= MaxWielrenners ? p.Wielrenners[*slot].Naam.str()
                                                             : std::string();
    case 1:
        return slot ? PloegNaam(p, *slot) : std::string();
    case 2:
        return v.Antwoord.str();
    default:
        return {};
    }
}

std::optional<Rapport> BouwLijstExtra(Poule& p, const LijstExtraOpties& o) {
    const TSysteem& s = p.Systeem;
    Rapport r;
    r.titel = "Lijst extra vragen";
    r.liggend = true;
    r.paginaKop =
        Paginakop(s.Titel.sv(), "Overzicht extra vragen", s.Organisatie.sv(), r.Breedte(), true);
    r.paginaVoet = Paginavoet(r.Breedte(), true);
    if (o.antwoorden)
        r.titelBand = Vragenblok(p);

    const Kolommen k = Indeling();
    // Without the participants' part, one row of empty cells is added so the report still has a
    // detail band, and this path never returns nullopt.
    if (!o.deelnemers) {
        r.detail.push_back(Rij(BandSoort::Detail, k, std::vector<std::string>(k.size())));
        return r;
    }
    std::vector<std::string> kop{"Plaats", "Naam"};
    for (int v = 1; v <= MaxVragen; ++v)
        kop.push_back(VraagBestaat(s, v) ? "Vraag " + std::to_string(v) : "");
    kop.push_back("Totaal");
    Kolommen kk = k;
    for (Kolom& kol : kk)
        kol.stijl.vet = true;
    r.kolomKop = Rij(BandSoort::KolomKop, kk, std::move(kop));
    r.kolomnamen = {"Plaats", "Naam"};
    for (int v = 1; v <= MaxVragen; ++v)
        r.kolomnamen.push_back(VraagBestaat(s, v) ? "Vraag " + std::to_string(v) : "");
    r.kolomnamen.push_back("Totaal");

    // The sort changes p's table in place, and the table is not put back afterwards.
    SorteerUitslagen(p, SorteerSleutel::TotaalExtra);
    Plaatsen plaatsen;
    for (int i = 1; i <= p.Uitslagen.Grootte(); ++i) {
        const TUitslag& u = p.Uitslagen[i];
        // Rows whose participant is out of range or not occupied get no line. Their position i is
        // still the one counted in the sorted table.
        if (!IsDeelnemerSlot(p, u.Deelnemer) || !Bezet(p.Deelnemers[u.Deelnemer]))
            continue;
        std::vector<Cel> t{PlaatsCel(plaatsen.Volgende(i, u.TotaalExtra)),
                           p.Deelnemers[u.Deelnemer].Naam.str()};
        for (int v = 1; v <= MaxVragen; ++v)
            t.push_back(VraagBestaat(s, v) ? GetalCel(u.Extra[v]) : Cel());
        t.push_back(GetalCel(u.TotaalExtra));
        r.detail.push_back(Rij(BandSoort::Detail, k, std::move(t)));
    }
    // The participants' part was chosen but no row qualified, so there is nothing to print.
    if (r.detail.empty())
        return std::nullopt;
    return r;
}

} // namespace koersgok
