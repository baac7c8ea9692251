#pragma once
// Finding a rider or a team from what a person typed: a bib number or (part of) a name. The
// participation messages use it for every pick, reserve and answer; any window that matches
// typed or pasted text to riders or teams uses it too, so that they all agree.

#include <string_view>

#include "pool/poule.h"

namespace koersgok {

// The rider slot (1..999) that the text names, 0 for none.
// - A text that reads as a whole number above 0 (optional leading blanks and sign, then
//   digits and nothing else: a trailing blank makes it no number) is a bib number: the
//   first occupied rider, in slot order, whose Rugnummer reads as the same number ("007"
//   is 7; a Rugnummer that is no number never matches).
// - Any other text is (part of) a name: the first occupied rider, in slot order, whose
//   Naam (without trailing blanks) equals the text; failing that, the first whose Naam
//   contains it. Letters a..z are compared in capitals. An empty text names nobody.
int OntrafelRenner(const Poule& p, std::string_view tekst);

// The rider a search text typed in a window names when it is a bib number (digits only, "007"
// is 7, blanks around it left out): the first occupied rider with that number; 0 when the
// text is no number or no rider has it.
int RennerOpRugnummer(const Poule& p, std::string_view tekst);

// The occupied team slot (1..50) whose Naam equals the text, else the first whose Naam
// contains it (a..z compared in capitals, slot order); 0 for an empty text or no match.
int OntrafelPloeg(const Poule& p, std::string_view tekst);

} // namespace koersgok
