#pragma once
// Finding a rider or a team from what a person typed: a bib number or (part of) a name. The
// participation messages use it for every pick, reserve and answer; any window or import that
// matches typed or pasted text to riders or teams uses it too, so that they all agree.

#include <string_view>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

// What a typed piece names among the riders.
struct RennerVondst {
    enum class Soort {
        Geen,      // nobody: slot 0
        Rugnummer, // the bib number of slot
        Naam,      // slot's name is the text (a..z compared in capitals)
        DeelNaam,  // the first name that contains the text (a..z compared in capitals);
                   // kandidaten holds every rider whose name contains it when there are more
        Grondvorm, // the one rider whose name is, or else contains, the text when case and
                   // accents do not count (Grondvorm)
        Meerdere,  // without case and accents the text fits several riders equally: slot
                   // 0, they are in kandidaten; the text is not settled by slot order
    } soort = Soort::Geen;
    int slot = 0;
    std::vector<int> kandidaten; // DeelNaam, Meerdere: the riders that fit, in slot order
};

// The rider a typed text names. Blanks and tabs at both ends of the text do not count; an
// empty text names nobody. In this order, the first step that finds someone decides:
// 1. a whole number above 0 (optional sign, digits: "007" is 7) is a bib number: the first
//    occupied rider, in slot order, whose Rugnummer reads as that number (a Rugnummer that is
//    no number never matches); such a number finds nobody by name;
// 2. the first occupied rider whose Naam (trailing blanks removed) equals the text, letters
//    a..z compared in capitals;
// 3. the first occupied rider whose Naam contains the text, a..z compared in capitals;
// 4. compared by Grondvorm (no case, no accents: "primoz roglic" for "Primož Roglič"): the
//    rider whose name equals the text, else the rider whose name contains it; when several
//    riders fit the same step nobody is chosen (Meerdere), unless only one of several equal
//    names has the accents as typed.
RennerVondst ZoekRenner(const Poule& p, std::string_view tekst);

// The rider slot (1..999) that the text names, 0 for none or several: ZoekRenner's slot.
int OntrafelRenner(const Poule& p, std::string_view tekst);

// The rider a search text typed in a window names when it is a bib number (digits only, "007"
// is 7, blanks around it left out): the first occupied rider with that number; 0 when the
// text is no number or no rider has it.
int RennerOpRugnummer(const Poule& p, std::string_view tekst);

// The occupied team slot (1..50) whose Naam equals the text, else the first whose Naam
// contains it (a..z compared in capitals, slot order); failing both, the one team whose name
// equals or else contains it by Grondvorm. 0 for an empty text, no match or several teams by
// Grondvorm. Blanks at both ends of the text do not count.
int OntrafelPloeg(const Poule& p, std::string_view tekst);

} // namespace koersgok
