/*
 * Holds the rules of the participant dialog. Rider entries and answers of a record are turned into
 * editable text lists and back, choices are added under limits taken from the pool settings, and a
 * slot can be cleared. Picks fill Renners from entry 1 upward and reserves from the last entry
 * downward. Grenzen bounds both before any loop indexes the record, and HaalWielrennersop and
 * SlaWielrennersop mirror that layout. The overview list also feeds the counter, which finds a
 * slot by its place in that list.
 */
#include "participants/muteren_regels.h"

#include <algorithm>

#include "invoer/navigator.h"
#include "pool/rennernaam.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

// The highest index of Renners. It is used both as the number of entries and as the entry that
// holds reserve 1.
constexpr int AantalRenners = decltype(TDeelnemer::Renners)::Hoog;

// Renners entry of reserve k (1-based).
constexpr int ReserveIngang(int k) {
    // Reserves count down from the last entry: with 50 entries, reserve 1 is entry 50 and reserve
    // 3 is entry 48.
    return AantalRenners + 1 - k;
}

std::vector<std::string_view> VoegToe(std::vector<std::string>& lijst, const std::string& keuze,
                                      int limiet, std::string_view genoeg, bool gesorteerd) {
    std::vector<std::string_view> meldingen;
    // Both checks run before anything returns, so a full list that already holds the text yields
    // two messages. The list changes only when neither check applies.
    if (static_cast<int>(lijst.size()) >= limiet)
        meldingen.push_back(genoeg);
    if (std::find(lijst.begin(), lijst.end(), keuze) != lijst.end())
        meldingen.push_back(AlGekozen);
    if (!meldingen.empty())
        return meldingen;
    // Inserting at upper_bound puts a text that ranks equal after its equals, so the picks stay
    // sorted without a full re-sort.
    if (gesorteerd)
        lijst.insert(std::upper_bound(lijst.begin(), lijst.end(), keuze,
                                      [](const std::string& a, const std::string& b) {
                                          return AlfabetischVoor(a, b);
                                      }),
                     keuze);
    else
        lijst.push_back(keuze);
    return meldingen;
}

// The names of riders, for a check's line: "A, B, C".
std::string Namen(const Poule& p, const std::vector<int>& slots) {
    std::string uit;
    for (int s : slots) {
        if (!uit.empty())
            uit += ", ";
        // Trailing blanks of each stored name are left out, so the line reads "A, B" rather than
        // padded names.
        uit += TrimRechts(p.Wielrenners[s].Naam.sv());
    }
    return uit;
}

// A participant's name as the check compares it: without blanks around it, a..z in capitals.
std::string VergelijkNaam(std::string_view naam) {
    // Leading blanks are skipped here and trailing ones by TrimRechts. An empty or all-blank name
    // gives an empty string, which Invoercontroles treats as no name to compare.
    const std::size_t begin = naam.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string()
                                           : HoofdlettersAZ(TrimRechts(naam.substr(begin)));
}

// Keeps each slot only once, so a rider named three times appears once in "Twee keer gekozen".
void VoegUniekToe(std::vector<int>& slots, int s) {
    if (std::find(slots.begin(), slots.end(), s) == slots.end())
        slots.push_back(s);
}

} // namespace

Keuzegrenzen Grenzen(const TSysteem& systeem) {
    Keuzegrenzen g;
    g.renners = std::clamp<int>(systeem.RennersPerDeelnemer, 0, AantalRenners);
    // Reserves get only what the picks leave. For example, 45 picks and 10 reserves with 50
    // entries give 5 reserves, so the front and back ranges never meet.
    g.reserves = std::clamp<int>(systeem.AantalReserves, 0, AantalRenners - g.renners);
    return g;
}

Deelnemerkeuzes HaalWielrennersop(const Poule& p, int slot, const std::vector<VraagRij>& rijen) {
    const TDeelnemer& d = p.Deelnemers[slot];
    const Keuzegrenzen g = Grenzen(p.Systeem);
    // Entries outside 1..MaxWielrenners, or pointing at an unoccupied rider, are skipped rather
    // than shown.
    auto bezet = [&](int r) { return r >= 1 && r <= MaxWielrenners && Bezet(p.Wielrenners[r]); };
    Deelnemerkeuzes k;
    for (int i = 1; i <= g.renners; ++i)
        if (bezet(d.Renners[i]))
            k.gekozen.push_back(RennerMetPloeg(p, d.Renners[i]));
    // Picks are shown alphabetically whatever their record order. Reserves are not sorted, because
    // their order is their priority.
    std::stable_sort(
        k.gekozen.begin(), k.gekozen.end(),
        [](const std::string& a, const std::string& b) { return AlfabetischVoor(a, b); });
    for (int i = 1; i <= g.reserves; ++i)
        if (bezet(d.Renners[ReserveIngang(i)]))
            k.reserves.push_back(RennerMetPloeg(p, d.Renners[ReserveIngang(i)]));
    for (const VraagRij& rij : rijen)
        k.antwoorden.push_back(AntwoordCel(p, rij.soort, d.Antwoorden[rij.vraag].sv()));
    return k;
}

void SlaWielrennersop(Poule& p, int slot, const Deelnemerkeuzes& keuzes,
                      const std::vector<VraagRij>& rijen) {
    TDeelnemer& d = p.Deelnemers[slot];
    const Keuzegrenzen g = Grenzen(p.Systeem);
    // Clearing every entry first drops entries beyond the current limits and leftovers from a
    // longer earlier list.
    for (int i = 1; i <= AantalRenners; ++i)
        d.Renners[i] = 0;
    for (int i = 0; i < static_cast<int>(keuzes.gekozen.size()) && i < g.renners; ++i)
        d.Renners[i + 1] = RennerBijNaam(p, keuzes.gekozen[static_cast<std::size_t>(i)]);
    for (int i = 0; i < static_cast<int>(keuzes.reserves.size()) && i < g.reserves; ++i)
        d.Renners[ReserveIngang(i + 1)] =
            RennerBijNaam(p, keuzes.reserves[static_cast<std::size_t>(i)]);
    for (int v = 1; v <= MaxVragen; ++v)
        d.Antwoorden[v].wis();
    // Stops at the shorter of rows and cells. A question without a row stays cleared.
    for (std::size_t r = 0; r < rijen.size() && r < keuzes.antwoorden.size(); ++r)
        if (const auto antwoord = AntwoordUitCel(p, rijen[r].soort, keuzes.antwoorden[r]))
            d.Antwoorden[rijen[r].vraag] = *antwoord;
}

std::vector<std::string_view> Onderhoudgekozen(Deelnemerkeuzes& keuzes, const std::string& keuze,
                                               const Keuzegrenzen& grenzen) {
    return VoegToe(keuzes.gekozen, keuze, grenzen.renners, GenoegRenners, true);
}

std::vector<std::string_view> Onderhoudreserves(Deelnemerkeuzes& keuzes, const std::string& keuze,
                                                const Keuzegrenzen& grenzen) {
    return VoegToe(keuzes.reserves, keuze, grenzen.reserves, GenoegReserves, false);
}

void WisDeelnemer(Poule& p, int slot) {
    TDeelnemer& d = p.Deelnemers[slot];
    d.Naam.wis();
    d.Gereserveerd.wis();
    d.Adres1.wis();
    d.Adres2.wis();
    d.Email.wis();
    for (int i = 1; i <= AantalRenners; ++i)
        d.Renners[i] = 0;
    for (int v = 1; v <= MaxVragen; ++v)
        d.Antwoorden[v].wis();
}

std::vector<std::string> Invoercontroles(const Poule& p, int slot, const Deelnemerkeuzes& keuzes) {
    std::vector<std::string> regels;

    const std::string naam = VergelijkNaam(p.Deelnemers[slot].Naam.sv());
    // An empty name skips the duplicate check, so blank participants are never reported as equal.
    if (!naam.empty())
        for (int s = 1; s <= p.Deelnemers.Grootte(); ++s)
            if (s != slot && VergelijkNaam(p.Deelnemers[s].Naam.sv()) == naam) {
                regels.push_back("Er is al een deelnemer met deze naam.");
                break;
            }

    const Keuzegrenzen g = Grenzen(p.Systeem);
    const int aantal = static_cast<int>(keuzes.gekozen.size());
    if (aantal < g.renners)
        regels.push_back("Nog " + std::to_string(g.renners - aantal) + " van de " +
                         std::to_string(g.renners) + " renners te kiezen.");

    std::vector<int> gekozen, dubbel, ookReserve, uitgevallen;
    for (const std::string& t : keuzes.gekozen) {
        const int s = RennerBijNaam(p, t);
        // A text that names no rider takes part in none of the checks below.
        if (s == 0)
            continue;
        // A second occurrence marks the rider as double, but every occurrence is still kept in
        // gekozen.
        if (std::find(gekozen.begin(), gekozen.end(), s) != gekozen.end())
            VoegUniekToe(dubbel, s);
        gekozen.push_back(s);
    }
    for (const std::string& t : keuzes.reserves) {
        const int s = RennerBijNaam(p, t);
        if (s == 0)
            continue;
        // Reserves are compared only with the picks, not with each other.
        if (std::find(gekozen.begin(), gekozen.end(), s) != gekozen.end())
            VoegUniekToe(ookReserve, s);
        if (p.Wielrenners[s].Uitgevallen)
            VoegUniekToe(uitgevallen, s);
    }
    for (int s : gekozen)
        if (p.Wielrenners[s].Uitgevallen)
            VoegUniekToe(uitgevallen, s);
    // Dropped-out riders are sorted by name, so the line does not depend on whether a rider came
    // from the picks or the reserves.
    std::sort(uitgevallen.begin(), uitgevallen.end(), [&](int a, int b) {
        return AlfabetischVoor(p.Wielrenners[a].Naam.sv(), p.Wielrenners[b].Naam.sv());
    });

    if (!dubbel.empty())
        regels.push_back("Twee keer gekozen: " + Namen(p, dubbel) + ".");
    if (!ookReserve.empty())
        regels.push_back("Gekozen en ook reserve: " + Namen(p, ookReserve) + ".");
    if (!uitgevallen.empty())
        regels.push_back("Uitgevallen: " + Namen(p, uitgevallen) + ".");
    return regels;
}

std::vector<LijstRegel> DeelnemersOverzicht(const Poule& p, DeelnemerVolgorde volgorde) {
    std::vector<LijstRegel> regels;
    for (int s = 1; s <= p.Deelnemers.Grootte(); ++s) {
        if (!Bezet(p.Deelnemers[s]))
            continue;
        std::string naam = p.Deelnemers[s].Naam.str();
        if (volgorde == DeelnemerVolgorde::Invoer) {
            std::string nummer = std::to_string(s);
            // Slot numbers are padded to three characters: slot 3 becomes "  3: " and slot 120
            // becomes "120: ".
            naam =
                std::string(nummer.size() < 3 ? 3 - nummer.size() : 0, ' ') + nummer + ": " + naam;
        }
        regels.push_back({std::move(naam), s});
    }
    // By-name entries carry the bare name, since the numbering above applies only in entry order.
    if (volgorde == DeelnemerVolgorde::Naam)
        SorteerAlfabetisch(regels);
    return regels;
}

std::string DeelnemerTeller(const Poule& p, int slot, DeelnemerVolgorde volgorde) {
    const std::vector<LijstRegel> regels = DeelnemersOverzicht(p, volgorde);
    const std::string aantal = std::to_string(regels.size());
    // The slot is searched in the same order the overview uses, so n matches the list the dialog
    // shows. An unoccupied slot is absent from it and gives the "Nieuwe deelnemer" text.
    const auto hier = std::find_if(regels.begin(), regels.end(),
                                   [slot](const LijstRegel& r) { return r.slot == slot; });
    if (hier == regels.end())
        return "Nieuwe deelnemer (" + aantal +
               (regels.size() == 1 ? " deelnemer)" : " deelnemers)");
    return "Deelnemer " + std::to_string(hier - regels.begin() + 1) + " van " + aantal;
}

} // namespace koersgok
