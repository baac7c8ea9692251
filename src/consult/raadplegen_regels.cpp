/*
 * Turns a Poule into the grids (Raster) of its lists and into detail records for one participant,
 * stage, rider or team. The three score lists each sort the pool's score table in place on their
 * own key before reading it, so they change p and read its rows in the new order. The other lists
 * walk their table in rank order, or in slot order for stages. Each ranked list passes every row's
 * 1-based position and the value it ranks on to Plaatsen::Volgende to get the place text. The
 * detail functions clamp the slot they are given into the table's range before reading.
 */
#include "consult/raadplegen_regels.h"

#include <algorithm>

#include "pool/rennernaam.h"
#include "pool/sorteren.h"
#include "pool/tekst.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

namespace {

// The capacities of the result and pick fields, read from their table types. They bound the loops
// below, so a setting larger than the field never reads past it.
constexpr int MaxPlaatsen = decltype(TEtappe::Uitslag)::Hoog;
constexpr int MaxKeuzes = decltype(TDeelnemer::Renners)::Hoog;

Raster Leeg(std::vector<std::string> koppen, std::vector<int> breedtes) {
    Raster r;
    r.koppen = std::move(koppen);
    r.breedtes = std::move(breedtes);
    return r;
}

// The used rows of the score table, in table order: from row 1 up to the first row without a
// participant (a row naming a slot outside the table is passed over).
std::vector<const TUitslag*> GebruikteRijen(const Poule& p) {
    std::vector<const TUitslag*> uit;
    // Stops at the first row whose Deelnemer is below 1. A row whose Deelnemer is not a
    // participant slot is skipped, but the loop goes on past it.
    for (int i = 1; i <= p.Uitslagen.Grootte() && p.Uitslagen[i].Deelnemer >= 1; ++i)
        if (IsDeelnemerSlot(p, p.Uitslagen[i].Deelnemer))
            uit.push_back(&p.Uitslagen[i]);
    return uit;
}

std::string Naam(const Poule& p, const TUitslag& u) {
    return p.Deelnemers[u.Deelnemer].Naam.str();
}

// The questions that have a text, in question order.
std::vector<int> GebruikteVragen(const TSysteem& s) {
    std::vector<int> uit;
    // A question counts only if its description is not empty once trailing blanks are trimmed.
    for (int k = 1; k <= MaxVragen; ++k)
        if (!TrimRechts(s.ExtraVragen[k].Omschrijving.sv()).empty())
            uit.push_back(k);
    return uit;
}

std::string Uitval(const TWielrenner& r) {
    // The drop-out date, or an empty cell for a rider still in the race.
    return r.Uitgevallen ? r.DatumUitval.str() : std::string();
}

// For each rank value 1..capacity the first slot that holds it, 0 when none.
template <class T, int C> std::vector<int> SlotsOpRang(const Tabel<T, C>& tabel) {
    std::vector<int> slot(C + 1, 0);
    for (int s = 1; s <= C; ++s) {
        const int rang = tabel[s].Plaats;
        // Ranks outside 1..C are ignored, and only the first slot holding a rank is kept. For
        // example, if slots 3 and 7 both hold rank 2, slot[2] is 3 and slot 7 is never listed.
        // Index 0 always stays 0.
        if (rang >= 1 && rang <= C && slot[static_cast<std::size_t>(rang)] == 0)
            slot[static_cast<std::size_t>(rang)] = s;
    }
    return slot;
}

} // namespace

Raster VulTotaalstand(Poule& p) {
    // Sorting reorders p.Uitslagen, and the rows below follow that order.
    SorteerUitslagen(p, SorteerSleutel::GeldAlles);
    // The untitled column holds the stage money beside the stage points.
    Raster r = Leeg({"Plaats", "Naam deelnemer", "Etappes", "", "Extra vragen", "Totaal punten",
                     "Eindstand", "Totaal"},
                    {50, 155, 70, 70, 70, 70, 70, 69});
    const std::string valuta = p.Systeem.Valuta.str();
    Plaatsen plaatsen;
    for (const TUitslag* u : GebruikteRijen(p)) {
        // The sum is taken in 64 bits so that adding the two amounts cannot overflow.
        const std::int64_t totaal = std::int64_t{u->TotaalGeld} + u->GeldEind;
        r.rijSlot.push_back(u->Deelnemer);
        // Places are ranked on the combined money total, not on points.
        r.rijen.push_back({plaatsen.Volgende(r.Rijen() + 1, totaal), Naam(p, *u),
                           std::to_string(u->TotaalPunten), GeldTekst(u->TotaalGeld, valuta),
                           std::to_string(u->TotaalExtra), std::to_string(u->Totaal),
                           GeldTekst(u->GeldEind, valuta), GeldTekst(totaal, valuta)});
    }
    // When there are no rows, one row of empty cells is added so the grid has the full column
    // count. rijSlot then stays empty, so it is shorter than rijen.
    if (r.rijen.empty())
        r.rijen.emplace_back(static_cast<std::size_t>(r.Kolommen()));
    return r;
}

Raster VulTussenstand(Poule& p) {
    SorteerUitslagen(p, SorteerSleutel::TotaalPunten);
    Raster r = Leeg({"Plaats", "Naam deelnemer", "Totaal", ""}, {50, 150, 60, 60});
    std::vector<int> etappes;
    // Walks stage slots from the highest down, so the last stage comes first. Each stage adds two
    // columns, points and money, and its abbreviation heads the money column.
    for (int s = MaxEtappes; s >= 1; --s) {
        if (!Bezet(p.Etappes[s]))
            continue;
        etappes.push_back(s);
        r.koppen.push_back("Etappe");
        r.koppen.push_back(p.Etappes[s].Afkorting.str());
        r.breedtes.push_back(64);
        r.breedtes.push_back(50);
    }
    const std::string valuta = p.Systeem.Valuta.str();
    Plaatsen plaatsen;
    for (const TUitslag* u : GebruikteRijen(p)) {
        r.rijSlot.push_back(u->Deelnemer);
        std::vector<std::string> rij{plaatsen.Volgende(r.Rijen() + 1, u->TotaalPunten), Naam(p, *u),
                                     std::to_string(u->TotaalPunten),
                                     GeldTekst(u->TotaalGeld, valuta)};
        // The cells follow the same stage order as the headings added above.
        for (int s : etappes) {
            rij.push_back(std::to_string(u->Punten[s]));
            rij.push_back(GeldTekst(u->Geld[s], valuta));
        }
        r.rijen.push_back(std::move(rij));
    }
    return r;
}

Raster VulExtraVragen(Poule& p) {
    // Ranked on the extra-question points; the sort also leaves p.Uitslagen in this order.
    SorteerUitslagen(p, SorteerSleutel::TotaalExtra);
    Raster r = Leeg({"Plaats", "Naam deelnemer", "Totaal"}, {50, 150, 60});
    const std::vector<int> vragen = GebruikteVragen(p.Systeem);
    // One column per question that has a text, headed by that trimmed text.
    for (int k : vragen) {
        r.koppen.push_back(TrimRechts(p.Systeem.ExtraVragen[k].Omschrijving.sv()));
        r.breedtes.push_back(100);
    }
    Plaatsen plaatsen;
    for (const TUitslag* u : GebruikteRijen(p)) {
        r.rijSlot.push_back(u->Deelnemer);
        std::vector<std::string> rij{plaatsen.Volgende(r.Rijen() + 1, u->TotaalExtra), Naam(p, *u),
                                     std::to_string(u->TotaalExtra)};
        for (int k : vragen)
            rij.push_back(std::to_string(u->Extra[k]));
        r.rijen.push_back(std::move(rij));
    }
    return r;
}

Raster VulEtappes(const Poule& p) {
    Raster r = Leeg({"Naam", "Omschrijving", "Datum"}, {50, 150, 60});
    for (int s = 1; s <= MaxEtappes; ++s) {
        const TEtappe& e = p.Etappes[s];
        if (Bezet(e)) {
            r.rijen.push_back({e.Afkorting.str(), e.Omschrijving.str(), e.Datum.str()});
            // Keeps the stage slot of each row, so a row can be traced back to its stage.
            r.rijSlot.push_back(s);
        }
    }
    return r;
}

Raster VulWielrenners(const Poule& p) {
    Raster r =
        Leeg({"Plaats", "Naam wielrenner", "Ploeg", "Uit?", "Punten"}, {50, 135, 100, 75, 75});
    Plaatsen plaatsen;
    // Walks riders in rank order and ranks on Punten[0]. A rider whose Plaats is missing, out of
    // range or shared with an earlier slot is never shown.
    for (int slot : SlotsOpRang(p.Wielrenners)) {
        if (slot == 0 || !Bezet(p.Wielrenners[slot]))
            continue;
        const TWielrenner& w = p.Wielrenners[slot];
        r.rijSlot.push_back(slot);
        r.rijen.push_back({plaatsen.Volgende(r.Rijen() + 1, w.Punten[0]), w.Naam.str(),
                           PloegNaam(p, w.Ploeg), Uitval(w), std::to_string(w.Punten[0])});
    }
    return r;
}

Raster VulPloegen(const Poule& p) {
    Raster r = Leeg({"Plaats", "Naam ploeg", "Punten", "Renners", "Actief"}, {50, 130, 70, 70, 70});
    // Counts per team number, indexed 1..MaxPloegen. Riders with a team number outside that range
    // are ignored. "Actief" counts the riders who have not dropped out.
    std::vector<int> renners(MaxPloegen + 1, 0), actief(MaxPloegen + 1, 0);
    for (const TWielrenner& w : p.Wielrenners) {
        if (!Bezet(w) || w.Ploeg < 1 || w.Ploeg > MaxPloegen)
            continue;
        ++renners[static_cast<std::size_t>(w.Ploeg)];
        actief[static_cast<std::size_t>(w.Ploeg)] += w.Uitgevallen ? 0 : 1;
    }
    Plaatsen plaatsen;
    for (int slot : SlotsOpRang(p.Ploegen)) {
        if (slot == 0 || !Bezet(p.Ploegen[slot]))
            continue;
        const TPloeg& t = p.Ploegen[slot];
        r.rijSlot.push_back(slot);
        r.rijen.push_back({plaatsen.Volgende(r.Rijen() + 1, t.Punten), t.Naam.str(),
                           std::to_string(t.Punten),
                           std::to_string(renners[static_cast<std::size_t>(slot)]),
                           std::to_string(actief[static_cast<std::size_t>(slot)])});
    }
    return r;
}

// Each score list sorts p again, so after this call p.Uitslagen is left in the extra-questions
// order.
Lijsten VulLijsten(Poule& p) {
    Lijsten l;
    l.totaalstand = VulTotaalstand(p);
    l.tussenstand = VulTussenstand(p);
    l.extraVragen = VulExtraVragen(p);
    l.wielrenners = VulWielrenners(p);
    l.ploegen = VulPloegen(p);
    l.etappes = VulEtappes(p);
    return l;
}

std::string AntwoordTekst(const Poule& p, int vraag, std::string_view antwoord) {
    if (vraag < 1 || vraag > MaxVragen)
        return {};
    // A non-numeric answer reads as 0, which is outside the rider range and gives an empty name.
    const int nummer = LeesGetal(antwoord, 0);
    // Type 0 answers hold a rider number, type 1 a team number and type 2 free text. Any other
    // type gives an empty text.
    switch (p.Systeem.ExtraVragen[vraag].Soort) {
    case 0:
        return nummer >= 1 && nummer <= MaxWielrenners ? p.Wielrenners[nummer].Naam.str()
                                                       : std::string();
    case 1:
        return PloegNaam(p, nummer);
    case 2:
        return std::string(antwoord);
    default:
        return {};
    }
}

DeelnemerDetail ToonDeelnemer(const Poule& p, int slot) {
    const TSysteem& s = p.Systeem;
    // The slot is clamped, so an out-of-range slot shows the nearest participant. If ScoreRij
    // finds no score row, the point and money cells are left empty.
    const TDeelnemer& d = p.Deelnemers[std::clamp(slot, 1, p.Deelnemers.Grootte())];
    DeelnemerDetail uit;
    uit.naam = d.Naam.str();
    uit.email = d.Email.str();
    uit.adres1 = d.Adres1.str();
    uit.adres2 = d.Adres2.str();
    uit.adresKop = s.Adresregel1.str();
    uit.plaatsKop = s.Adresregel2.str();
    uit.toonEmail = s.EmailInvullen != 0;
    const TUitslag* u = ScoreRij(p, slot);

    uit.wielrenners = Leeg({"Naam wielrenner", "Uit?", "Punten"}, {150, 40, 50});
    // Only the number of picks the system allows is shown, capped by the field. A pick outside the
    // rider range is skipped without a row.
    const int keuzes = std::clamp(s.RennersPerDeelnemer, 0, MaxKeuzes);
    for (int i = 1; i <= keuzes; ++i) {
        const int r = d.Renners[i];
        if (r < 1 || r > MaxWielrenners)
            continue;
        const TWielrenner& w = p.Wielrenners[r];
        uit.wielrenners.rijen.push_back(
            {w.Naam.str(), w.Uitgevallen ? "Ja" : "", std::to_string(w.Punten[0])});
    }

    uit.reserves = Leeg({"Reserve", "Naam wielrenner"}, {50, 150});
    int prioriteit = 0;
    // Reserves are numbered 1, 2, … in the order ReserveRenners gives them.
    for (int r : ReserveRenners(p, d))
        uit.reserves.rijen.push_back({std::to_string(++prioriteit), p.Wielrenners[r].Naam.str()});

    uit.etappes = Leeg({"Etappe", "Punten", "Geld"}, {50, 50, 70});
    for (int e = 1; e <= MaxEtappes; ++e) {
        if (!Bezet(p.Etappes[e]))
            continue;
        uit.etappes.rijSlot.push_back(e);
        uit.etappes.rijen.push_back({p.Etappes[e].Afkorting.str(),
                                     u ? std::to_string(u->Punten[e]) : std::string(),
                                     u ? BedragTekst(u->Geld[e]) : std::string()});
    }

    uit.vragen = Leeg({"Vraag", "Ingevuld", "Antwoord", "Punten"}, {150, 120, 120, 50});
    for (int k : GebruikteVragen(s)) {
        const TExtraVraag& v = s.ExtraVragen[k];
        // Both the participant's answer and the correct answer go through AntwoordTekst, so each
        // is shown as a name or text rather than a number.
        uit.vragen.rijen.push_back({TrimRechts(v.Omschrijving.sv()),
                                    AntwoordTekst(p, k, d.Antwoorden[k].sv()),
                                    AntwoordTekst(p, k, v.Antwoord.sv()),
                                    u ? std::to_string(u->Extra[k]) : std::string()});
    }
    return uit;
}

EtappeDetail ToonEtappe(const Poule& p, int slot) {
    const TEtappe& e = p.Etappes[std::clamp(slot, 1, MaxEtappes)];
    EtappeDetail uit;
    uit.afkorting = e.Afkorting.str();
    uit.omschrijving = e.Omschrijving.str();
    uit.datum = e.Datum.str();
    uit.uitslag = Leeg({"Plaats", "Wielrenner", "Punten"}, {50, 120, 69});
    // One row for each paying place, even when no rider is entered for it. Points are the stage's
    // weight times the place's points. For example, Puntentelling 2 and Punten[1] = 25 give 50 for
    // first place.
    const int plaatsen = std::clamp(p.Systeem.Etappewinnaars, 0, MaxPlaatsen);
    for (int k = 1; k <= plaatsen; ++k) {
        const int r = e.Uitslag[k];
        uit.uitslag.rijen.push_back(
            {std::to_string(k),
             r >= 1 && r <= MaxWielrenners ? p.Wielrenners[r].Naam.str() : std::string(),
             std::to_string(std::int64_t{e.Puntentelling} * p.Systeem.Punten[k])});
    }
    return uit;
}

WielrennerDetail ToonWielrenner(const Poule& p, int slot) {
    const TWielrenner& w = p.Wielrenners[std::clamp(slot, 1, MaxWielrenners)];
    WielrennerDetail uit;
    uit.naam = w.Naam.str();
    uit.ploeg = PloegNaam(p, w.Ploeg);
    uit.rugnummer = w.Rugnummer.str();
    uit.nederlander = w.Nederlander ? "Ja" : "Nee";
    // The text is cut to 17 characters: "Ja, op " takes 7, leaving 10 for the date.
    uit.uitgevallen = w.Uitgevallen ? ("Ja, op " + w.DatumUitval.str()).substr(0, 17) : "Nee";

    // The first item (vraag 0) is the stage pick with its count. It is followed by one item per
    // rider-type question (Soort 0) that has a text, each carrying its question number.
    uit.popiItems.push_back({"Etappes (" + std::to_string(w.Gekozen) + ")", 0});
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = p.Systeem.ExtraVragen[k];
        const std::string tekst = TrimRechts(v.Omschrijving.sv());
        if (v.Soort != 0 || tekst.empty())
            continue;
        uit.popiItems.push_back(
            {std::to_string(k) + ": " + tekst + " (" + std::to_string(w.ExtraGekozen[k]) + ")", k});
    }

    uit.etappes = Leeg({"Etappe", "", "Punten"}, {50, 129, 59});
    for (int e = 1; e <= MaxEtappes; ++e) {
        const TEtappe& etappe = p.Etappes[e];
        if (Bezet(etappe))
            uit.etappes.rijen.push_back(
                {etappe.Afkorting.str(), etappe.Omschrijving.str(), std::to_string(w.Punten[e])});
    }
    // Popularity is filled only for the first item, and only when the rider was picked at all.
    // Otherwise the grid has the same heading but no rows.
    uit.popi = w.Gekozen > 0 ? Populariteit(p, slot, uit.popiItems.front())
                             : Leeg({"Naam deelnemer"}, {170});
    return uit;
}

Raster Populariteit(const Poule& p, int renner, const PopiItem& item) {
    Raster r = Leeg({"Naam deelnemer"}, {170});
    for (const TDeelnemer& d : p.Deelnemers) {
        if (!Bezet(d))
            continue;
        if (item.vraag == 0) {
            // A participant is listed once for every pick slot holding this rider, so a double
            // pick lists them twice.
            for (int i = 1; i <= MaxKeuzes; ++i)
                if (d.Renners[i] == renner)
                    r.rijen.push_back({d.Naam.str()});
        } else if (item.vraag >= 1 && item.vraag <= MaxVragen &&
                   LeesGetal(d.Antwoorden[item.vraag].sv(), 0) == renner) {
            r.rijen.push_back({d.Naam.str()});
        }
    }
    return r;
}

PloegDetail ToonPloeg(const Poule& p, int slot) {
    // The team number is clamped into range. Riders are then matched against the clamped number,
    // so the list fits the team whose details are shown.
    const int ploeg = std::clamp(slot, 1, MaxPloegen);
    const TPloeg& t = p.Ploegen[ploeg];
    PloegDetail uit;
    uit.naam = t.Naam.str();
    uit.land = t.Land.str();
    uit.ploegleider = t.Ploegleider.str();
    uit.renners = Leeg({"Wielrenner", "Ned?", "Uit?", "Punten"}, {110, 54, 60, 72});
    for (const TWielrenner& w : p.Wielrenners)
        if (Bezet(w) && w.Ploeg == ploeg)
            uit.renners.rijen.push_back(
                {w.Naam.str(), w.Nederlander ? "Ja" : "", Uitval(w), std::to_string(w.Punten[0])});
    return uit;
}

} // namespace koersgok
