#pragma once
// The rider as the lists, answers and reports show him: his name with his team's name in
// brackets, "Tadej Pogacar (UAE Team Emirates)", and the way back from such a text to his
// slot. Every window, report and message that shows a rider by name and stores him by slot
// uses these two, so that they agree.

#include <string>
#include <string_view>

#include "pool/poule.h"

namespace koersgok {

// The name of team slot `ploeg`; empty for 0 or any value outside 1..50.
std::string PloegNaam(const Poule& p, int ploeg);

// Naam, " (", the team's name, ")"; a rider without a team gets empty brackets.
std::string RennerMetPloeg(const Poule& p, int slot);

// The rider a text names: the text before its first " (" (the whole text without one), and
// then the first rider slot 1..999 whose Naam equals it exactly (case and blanks count). Two
// riders with the same name cannot be told apart: the lower slot wins. 0 when the name is
// empty or no slot has it. A name that itself holds " (" ("Jan (jr)") is found too: the cuts
// at the later brackets are tried first, down to the first one.
int RennerBijNaam(const Poule& p, std::string_view tekst);

} // namespace koersgok
