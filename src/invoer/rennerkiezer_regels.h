#pragma once
// Rules of the rider picker that the participant, stage result and extra-answers dialogs
// share: the list of riders in three modes, the bib text, the search over the list and the
// bib number typed to choose a rider at once. A choice leaves the picker as the rider text
// "Naam (Ploeg)" (RennerMetPloeg); the host stores it as a slot with RennerBijNaam.

#include <string>
#include <string_view>
#include <vector>

#include "invoer/navigator.h"
#include "pool/poule.h"

namespace koersgok {

// The display modes, in the order of the radio group "Weergeven renners".
enum class Weergave { PerPloeg = 0, OpNaam = 1, OpRugnummer = 2 };

// The bib number with blanks before it up to 4 characters, so that sorted texts follow the
// numbers ("   7", "  12", " 101", "1000").
std::string RugTekst(std::string_view rugnummer);

// One entry per occupied rider, dropped-out riders too, sorted alphabetically without regard
// to case; each carries its rider's slot:
// - PerPloeg: only the riders whose team name equals the filter exactly: "bib: name";
// - OpNaam: "name (team)";
// - OpRugnummer: "bib: name (team)".
// A rider without a team has the empty team name.
std::vector<LijstRegel> KiezerRegels(const Poule& p, Weergave modus, std::string_view ploegFilter);

// The first entry from index `van` on whose rider name is the searched text; failing that,
// the first whose text contains it. Letters a..z compared in capitals; -1 when none fits
// (the search does not wrap around).
int ZoekKiezerRegel(const std::vector<LijstRegel>& regels, std::string_view gezocht, int van);

} // namespace koersgok
