#pragma once
// Rules of the participant dialog: the picks, reserves and answers of the participant being
// edited in their editable form (lists and grid cells of rider texts), to and from the
// record, adding a choice under the limits, deleting, and the entry checks shown while
// typing.

#include <string>
#include <string_view>
#include <vector>

#include "invoer/antwoorden.h"
#include "invoer/navigator.h"
#include "pool/poule.h"

namespace koersgok {

inline constexpr std::string_view GenoegRenners = "Er zijn al genoeg renners gekozen.";
inline constexpr std::string_view GenoegReserves = "Er zijn al genoeg reserves gekozen.";
inline constexpr std::string_view AlGekozen = "Deze renner is al gekozen.";
inline constexpr std::string_view DeelnemerWisVraag = "Deze deelnemer wissen?";
inline constexpr std::string_view DeelnemerOngedaanHint =
    "Wijzigingen aan deze deelnemer ongedaan maken";

// How many picks and reserves a participant has: RennersPerDeelnemer and AantalReserves,
// kept within the 50 entries of Renners so that the picks (from the front) and the reserves
// (from the back) never overlap, whatever a settings file holds.
struct Keuzegrenzen {
    int renners = 0;
    int reserves = 0;
};
Keuzegrenzen Grenzen(const TSysteem& systeem);

// The picks, reserves and answers of one participant as the dialog edits them.
struct Deelnemerkeuzes {
    std::vector<std::string> gekozen;    // rider texts, alphabetically
    std::vector<std::string> reserves;   // rider texts, in the order of priority
    std::vector<std::string> antwoorden; // per row of the answers grid, its cell
    bool operator==(const Deelnemerkeuzes&) const = default;
};

// From the record: the picks in Renners 1..renners, the reserves in Renners 50, 49, ..., each
// that refers to an occupied rider as its rider text; the answers as their cells.
Deelnemerkeuzes HaalWielrennersop(const Poule& p, int slot, const std::vector<VraagRij>& rijen);

// Into the record: all 50 Renners cleared, then the picks from entry 1 and the reserves from
// entry 50 down, each by the name lookup (a text that names no rider leaves a 0); all
// answers cleared, then each row's answer (an empty cell, or one that names no rider or team,
// leaves it empty).
void SlaWielrennersop(Poule& p, int slot, const Deelnemerkeuzes& keuzes,
                      const std::vector<VraagRij>& rijen);

// Adds a rider text to the picks (kept in alphabetical order) or to the end of the reserves,
// unless the list is full or already holds that text. The messages to show, in order: the
// limit, then the duplicate (both can come for one choice); none when it was added.
std::vector<std::string_view> Onderhoudgekozen(Deelnemerkeuzes& keuzes, const std::string& keuze,
                                               const Keuzegrenzen& grenzen);
std::vector<std::string_view> Onderhoudreserves(Deelnemerkeuzes& keuzes, const std::string& keuze,
                                                const Keuzegrenzen& grenzen);

// Deleting: name, reserved text, both address lines and e-mail emptied, all 50 Renners 0, all
// ten answers empty.
void WisDeelnemer(Poule& p, int slot);

// The entry checks, one line each, for what the dialog shows of participant `slot` (its
// record and its pending picks and reserves). They only inform: nothing is refused or
// changed. In this order, each only when it applies:
// - another participant has the same name (letters a..z without regard to case, blanks
//   around it left out);
// - fewer picks than RennersPerDeelnemer;
// - riders picked twice (two texts that name the same rider);
// - riders both among the picks and among the reserves;
// - picked or reserve riders who have dropped out.
std::vector<std::string> Invoercontroles(const Poule& p, int slot, const Deelnemerkeuzes& keuzes);

// The orders of the participants' overview list: as entered (slot order) or by name.
enum class DeelnemerVolgorde { Invoer = 0, Naam = 1 };

// The overview list: every occupied participant, his name as the entry. By name: in
// alphabetical order (equal names in slot order); as entered: in slot order, the name behind
// its number ("  3: Naam").
std::vector<LijstRegel> DeelnemersOverzicht(const Poule& p, DeelnemerVolgorde volgorde);

// Where the participant in `slot` stands: "Deelnemer n van m", n his place in the overview
// list's order and m the number of participants; for a slot without a participant (one
// being inserted) "Nieuwe deelnemer (m deelnemers)".
std::string DeelnemerTeller(const Poule& p, int slot, DeelnemerVolgorde volgorde);

} // namespace koersgok
