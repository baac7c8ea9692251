#pragma once
// Rules of the riders dialog: the overview list in three orders, the deletion rule, the bib
// number check and the drop-out date.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoer/navigator.h"
#include "pool/datum.h"
#include "pool/poule.h"

namespace koersgok {

inline constexpr std::string_view RennerWeigering =
    "Deze wielrenner komt nog voor bij deelnemers/etappes.";
inline constexpr std::string_view RennerWisVraag = "Deze wielrenner wissen?";
inline constexpr std::string_view RennerOngedaanHint =
    "Wijzigingen aan deze wielrenner ongedaan maken";
inline constexpr std::string_view RugnummerDubbel = "Dit rugnummer komt al voor!";

// The orders of the overview list, in the order of the radio group.
enum class RennerVolgorde { Ploeg = 0, Naam = 1, Rugnr = 2 };

// The entry of one rider: "team: name", "name: team" or the bib number right-aligned in
// five characters, ": ", the name.
std::string RennerRegel(const Poule& p, int slot, RennerVolgorde volgorde);

// One entry per occupied rider, sorted alphabetically.
std::vector<LijstRegel> RennersOverzicht(const Poule& p, RennerVolgorde volgorde);

// Why a rider may not be deleted; nullopt when he may. Participants, stages and answers refer
// to a rider by slot, and a deleted rider's slot goes to the next rider inserted, so a rider
// stays while anything refers to him:
// - an occupied participant has him among the scoring picks (entries 1..RennersPerDeelnemer)
//   or an occupied stage among its places (all 25: places beyond Etappewinnaars stay
//   stored): RennerWeigering, a line break, and the first such participant and stage
//   ("Gekozen door deelnemer Jan. Geplaatst in etappe 3 op plaats 2.");
// - an occupied participant has him as a reserve (entries 50 down to 51-AantalReserves) or
//   as the answer to an existing rider question: a message naming that participant;
// - he is the right answer to an existing rider question: a message naming the question.
std::optional<std::string> WaaromRennerNietWissen(const Poule& p, int slot);
inline bool MagRennerWissen(const Poule& p, int slot) {
    return !WaaromRennerNietWissen(p, slot);
}

// Deleting empties the name and the bib number, clears both flags and sets the drop-out
// date to today; the team stays.
void WisRenner(Poule& p, int slot, const Datum& vandaag);

// The date of the last stage that has a valid one, the default drop-out date; today when no
// stage has a date.
Datum LaatsteEtappeDatum(const Poule& p);

// Whether another occupied rider has exactly the same bib number (two empty ones count).
bool RugnummerKomtVoor(const Poule& p, int slot);

// The date the drop-out picker shows for a stored text: today when the text is no valid
// date or lies more than 365 days ahead.
Datum UitvalDatumVoorKiezer(std::string_view opgeslagen, const Datum& vandaag);

// Checking "Uitgevallen": the flag set and the date the picker shows stored. Unchecking
// clears the flag and keeps the date text.
void ZetUitgevallen(TWielrenner& r, bool uit, const Datum& vandaag);

} // namespace koersgok
