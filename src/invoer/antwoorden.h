#pragma once
// The answers to the extra questions as the participant dialog and the extra-answers dialog
// show them in their grid: one row per existing question, and the answer of each row as a
// cell text, to and from the stored form (a rider or team as its slot number in digits, a
// text as itself).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

// The kinds of answer (TExtraVraag::Soort).
namespace soort {
constexpr int Renner = 0;
constexpr int Ploeg = 1;
constexpr int Tekst = 2;
} // namespace soort

// One row of the answers grid: the question it shows (1..10), its kind and the text of its
// first cell: the question's Omschrijving without trailing blanks and " (renner)", " (ploeg)"
// or " (tekst)" by kind (nothing for another kind).
struct VraagRij {
    int vraag = 0;
    int soort = 0;
    std::string tekst;
    bool operator==(const VraagRij&) const = default;
};

// A row for every question 1..10 that exists (Omschrijving not blank), in order.
std::vector<VraagRij> ExtraVraagRijen(const TSysteem& systeem);

// The cell of a stored answer: a rider question whose answer is an occupied rider slot shows
// the rider text "Naam (Ploeg)", a team question whose answer is an occupied team slot the
// team's name, a text question the text itself; anything else an empty cell.
std::string AntwoordCel(const Poule& p, int soort, std::string_view antwoord);

// The stored answer of a cell: empty for an empty cell; a rider (name lookup) or team (the
// first occupied team slot with exactly that name) as its slot number in digits; a text cut
// to the 50 characters of the field. nullopt when the cell names no rider or team (or the
// kind is unknown): the host decides whether the answer then becomes empty or stays.
std::optional<std::string> AntwoordUitCel(const Poule& p, int soort, std::string_view cel);

} // namespace koersgok
