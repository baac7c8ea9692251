#pragma once
// The teams as the windows list and find them: the teams dialog, the riders dialog's team
// chooser and the answers grid's team chooser.

#include <string_view>
#include <vector>

#include "invoer/navigator.h"
#include "pool/poule.h"

namespace koersgok {

// One entry per occupied team: its name as stored, sorted alphabetically.
std::vector<LijstRegel> PloegenOverzicht(const Poule& p);

// The first occupied team slot whose name equals the text exactly; 0 when none does (so an
// empty text never finds the name of an empty slot).
int ZoekPloeg(const Poule& p, std::string_view naam);

} // namespace koersgok
