#pragma once
// The course of the standings over the race: for the leading participants their stage points
// added up after each stage, as the chart of the consult window and of the web site shows it.

#include <cstdint>
#include <string>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

struct VerloopLijn {
    int deelnemer = 0;                // participant slot
    std::string naam;                 // pool text
    std::vector<std::int64_t> punten; // after each stage of the chart, added up
};

struct Verloop {
    std::vector<int> etappes; // the stage slots of the chart, in slot order
    std::vector<std::string> afkortingen;
    std::vector<VerloopLijn> lijnen; // the leader first
};

// How many participants the chart follows unless asked otherwise.
inline constexpr int VerloopAantal = 10;

// The stages of the chart: the stages in use up to the last one that has a result (so the
// stages still to be ridden do not flatten every line).
std::vector<int> VerloopEtappes(const Poule& p);

// The leading participants by stage points, in the order of the intermediate standings (ties
// as the score table stands); the score table itself is not reordered.
Verloop BerekenVerloop(const Poule& p, int aantal = VerloopAantal);
// One participant against the leader: the leader's line first, then his (only one line when
// he leads, none for a participant without a score row).
Verloop VerloopVan(const Poule& p, int deelnemer);
// The same from a course that holds every participant's line (BerekenVerloop with
// the size of the participant table), so that a page per participant does not order the table again
// each time.
Verloop VerloopVan(const Verloop& alle, int deelnemer);
// The first n lines of a course.
Verloop TopVan(const Verloop& v, int n);

} // namespace koersgok
