#pragma once
// Rules of the teams dialog: the deletion rule (the list and the lookup by name, which other
// windows share, are in invoer/ploegenlijst.h).

#include <string>
#include <string_view>
#include <vector>

#include "invoer/navigator.h"
#include "invoer/ploegenlijst.h"
#include "pool/poule.h"
#include "pool/rennernaam.h" // PloegNaam

namespace koersgok {

inline constexpr std::string_view PloegWeigering = "Er zijn nog wielrenners in deze ploeg.";
inline constexpr std::string_view PloegWisVraag = "Deze ploeg wissen?";
inline constexpr std::string_view PloegOngedaanHint = "Wijzigingen aan deze ploeg ongedaan maken";

// A team may be deleted while no occupied rider belongs to it.
bool MagPloegWissen(const Poule& p, int slot);

// Deleting empties the name, the country and the team manager.
void WisPloeg(Poule& p, int slot);

} // namespace koersgok
