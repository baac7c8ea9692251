/*
 * Holds the rules behind the riders dialog: list entries in three orders, the check that refuses
 * deletion while a participant, stage or question still refers to a rider's slot, the deletion
 * itself, the duplicate bib check and the drop-out date. A slot is an index from 1 into
 * p.Wielrenners, and every function reads or writes the pool directly without state of its own.
 * WisRenner checks nothing, so the caller asks WaaromRennerNietWissen (or MagRennerWissen) first.
 */
#include "preparation/wielrenners_regels.h"

#include <algorithm>
#include <chrono>

#include "pool/tekst.h"
#include "preparation/ploegen_regels.h"

namespace koersgok {

std::string RennerRegel(const Poule& p, int slot, RennerVolgorde volgorde) {
    const TWielrenner& r = p.Wielrenners[slot];
    switch (volgorde) {
    case RennerVolgorde::Ploeg:
        return PloegNaam(p, r.Ploeg) + ": " + r.Naam.str();
    case RennerVolgorde::Naam:
        return r.Naam.str() + ": " + PloegNaam(p, r.Ploeg);
    case RennerVolgorde::Rugnr: {
        const std::string rug = r.Rugnummer.str();
        // The min keeps the subtraction from wrapping below zero: bib "12" gets three spaces ("
        // 12: name"), and a bib longer than five characters gets no padding and is not cut.
        return std::string(5 - std::min<std::size_t>(rug.size(), 5), ' ') + rug + ": " +
               r.Naam.str();
    }
    }
    // Reached only for a value outside the three enumerators, such as a cast integer; it gives an
    // empty entry.
    return {};
}

std::vector<LijstRegel> RennersOverzicht(const Poule& p, RennerVolgorde volgorde) {
    // Each entry keeps its slot next to its text, so a choice in the sorted list leads back to the
    // rider; the sort runs on the whole text, whose first field is the team, the name or the
    // padded bib.
    std::vector<LijstRegel> regels;
    for (int s = 1; s <= MaxWielrenners; ++s)
        if (Bezet(p.Wielrenners[s]))
            regels.push_back({RennerRegel(p, s, volgorde), s});
    SorteerAlfabetisch(regels);
    return regels;
}

namespace {

// The existing questions that a rider answers.
bool IsRennerVraag(const TExtraVraag& v) {
    // A question counts only when its Soort is 0 and its description is not blank once trailing
    // spaces are trimmed.
    return v.Soort == 0 && !TrimRechts(v.Omschrijving.sv()).empty();
}

bool NoemtRenner(std::string_view antwoord, int slot) {
    // The number that LeesGetal reads from the answer text is compared with the slot.
    return LeesGetal(antwoord, 0) == slot;
}

} // namespace

std::optional<std::string> WaaromRennerNietWissen(const Poule& p, int slot) {
    // The highest index of the picks array; the reserves are counted down from it.
    constexpr int renners = decltype(TDeelnemer::Renners)::Hoog;
    // Clamping keeps the loop inside the array when the setting is negative or larger than the
    // array.
    const int keuzes = std::clamp<int>(p.Systeem.RennersPerDeelnemer, 0, renners);
    // One participant who picked him and one stage where he placed, so that the organiser
    // knows where to look.
    std::string waar;
    // The outer condition stops at the first participant found, and the break below leaves his
    // picks.
    for (int s = 1; s <= p.Deelnemers.Grootte() && waar.empty(); ++s) {
        const TDeelnemer& d = p.Deelnemers[s];
        if (!Bezet(d))
            continue;
        for (int k = 1; k <= keuzes; ++k)
            if (d.Renners[k] == slot) {
                waar = "Gekozen door deelnemer " + TrimRechts(d.Naam.sv()) + ".";
                break;
            }
    }
    // Every place a stage holds counts, also those beyond "Aantal etappewinnaars": they stay
    // stored and come back when the number is raised.
    for (int s = 1; s <= MaxEtappes; ++s) {
        const TEtappe& e = p.Etappes[s];
        if (!Bezet(e))
            continue;
        // Entries 1 to Hoog are searched as one contiguous range, so every stored place counts.
        const auto plaats =
            std::find(&e.Uitslag[1], &e.Uitslag[1] + decltype(TEtappe::Uitslag)::Hoog, slot);
        if (plaats == &e.Uitslag[1] + decltype(TEtappe::Uitslag)::Hoog)
            continue;
        // Turns the pointer into a 1-based place: a match at &Uitslag[3] gives 3.
        const auto nummer = plaats - &e.Uitslag[1] + 1;
        // The space is added only when a participant sentence comes first.
        waar += std::string(waar.empty() ? "" : " ") + "Geplaatst in etappe " +
                TrimRechts(e.Afkorting.sv()) + " op plaats " + std::to_string(nummer) + ".";
        break;
    }
    if (!waar.empty())
        return std::string(RennerWeigering) + "\n" + waar;
    const int reserves = std::clamp<int>(p.Systeem.AantalReserves, 0, renners);
    // Only reached when no pick or place refers to the rider; the first reserve or answer found
    // gives the message.
    for (const TDeelnemer& d : p.Deelnemers) {
        if (!Bezet(d))
            continue;
        for (int k = 1; k <= reserves; ++k)
            if (d.Renners[renners + 1 - k] == slot)
                return "Deze wielrenner komt nog voor als reserve bij deelnemer " +
                       TrimRechts(d.Naam.sv()) + ".";
        for (int v = 1; v <= MaxVragen; ++v)
            if (IsRennerVraag(p.Systeem.ExtraVragen[v]) && NoemtRenner(d.Antwoorden[v].sv(), slot))
                return "Deze wielrenner komt nog voor als antwoord op extra vraag " +
                       std::to_string(v) + " bij deelnemer " + TrimRechts(d.Naam.sv()) + ".";
    }
    // Correct answers are checked only after every participant.
    for (int v = 1; v <= MaxVragen; ++v) {
        const TExtraVraag& vraag = p.Systeem.ExtraVragen[v];
        if (IsRennerVraag(vraag) && NoemtRenner(vraag.Antwoord.sv(), slot))
            return "Deze wielrenner komt nog voor als goed antwoord op extra vraag " +
                   std::to_string(v) + ".";
    }
    return std::nullopt;
}

Datum LaatsteEtappeDatum(const Poule& p) {
    // Searches from the highest slot down; a stage whose date text does not parse is skipped in
    // favour of an earlier one.
    for (int s = MaxEtappes; s >= 1; --s)
        if (Bezet(p.Etappes[s]))
            if (const auto d = LeesDatum(p.Etappes[s].Datum.sv()))
                return *d;
    return Vandaag();
}

void WisRenner(Poule& p, int slot, const Datum& vandaag) {
    TWielrenner& r = p.Wielrenners[slot];
    // Only the fields listed below change; the team and any references to the slot stay as they
    // are.
    r.Naam.wis();
    r.Rugnummer.wis();
    r.Nederlander = 0;
    r.Uitgevallen = 0;
    r.DatumUitval = DatumTekst(vandaag);
}

bool RugnummerKomtVoor(const Poule& p, int slot) {
    const TWielrenner& eigen = p.Wielrenners[slot];
    for (int s = 1; s <= MaxWielrenners; ++s) {
        // The rider's own slot and empty slots are skipped, so only other occupied riders count.
        if (s == slot || !Bezet(p.Wielrenners[s]))
            continue;
        if (p.Wielrenners[s].Rugnummer == eigen.Rugnummer.str())
            return true;
    }
    return false;
}

Datum UitvalDatumVoorKiezer(std::string_view opgeslagen, const Datum& vandaag) {
    const auto d = LeesDatum(opgeslagen);
    // A date exactly 365 days ahead is kept and one day later gives today; past dates are kept.
    if (!d || std::chrono::sys_days(*d) > std::chrono::sys_days(PlusDagen(vandaag, 365)))
        return vandaag;
    return *d;
}

void ZetUitgevallen(TWielrenner& r, bool uit, const Datum& vandaag) {
    r.Uitgevallen = uit ? 1 : 0;
    // Checking stores the picker's date, so a valid stored date stays and an unreadable one
    // becomes today; unchecking does not touch the date text.
    if (uit)
        r.DatumUitval = DatumTekst(UitvalDatumVoorKiezer(r.DatumUitval.str(), vandaag));
}

} // namespace koersgok
