#pragma once
// Rules of the teams dialog: the overview list, the lookup by name and the deletion rule.

#include <string>
#include <string_view>
#include <vector>

#include "pool/poule.h"
#include "pool/rennernaam.h" // PloegNaam
#include "preparation/navigator.h"

namespace koersgok {

inline constexpr std::string_view PloegWeigering = "Er zijn nog wielrenners in deze ploeg.";
inline constexpr std::string_view PloegWisVraag = "Deze ploeg wissen?";
inline constexpr std::string_view PloegOngedaanHint = "Wijzigingen aan deze ploeg ongedaan maken";

// One entry per occupied team: its name as stored, sorted alphabetically.
std::vector<LijstRegel> PloegenOverzicht(const Poule& p);

// The first occupied team slot whose name equals the text exactly; 0 when none does (so an
// empty text never finds the name of an empty slot).
int ZoekPloeg(const Poule& p, std::string_view naam);

// A team may be deleted while no occupied rider belongs to it.
bool MagPloegWissen(const Poule& p, int slot);

// Deleting empties the name, the country and the team manager.
void WisPloeg(Poule& p, int slot);

} // namespace koersgok
