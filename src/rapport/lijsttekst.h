#pragma once
// Texts that every ranked list shows the same way (reports, the consult window, the pages):
// the place column, money cells, and the alphabetical order without regard to case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/poule.h"
#include "rapport/rapport.h"

namespace koersgok {

// Numbers the rows of a ranked list as they are shown: the row's number on the first row and
// on every row whose ranking value differs from the row above; empty on a tie with the row
// above. Values 50, 50, 40 give "1", "", "3".
class Plaatsen {
public:
    // The place text of the next row. nummer is the row's number in the list (usually one
    // more than the previous call's).
    std::string Volgende(int nummer, std::int64_t waarde);

private:
    std::optional<std::int64_t> m_vorige;
};

// What follows a participant's name in the standings reports (their "Adresgegevens").
enum class AdresKeuze { AlleenNaam, Adres1, Adres2, Email };

// The heading of the name column: "Naam", "Naam, " and an address line's caption, or
// "Naam, e-mail".
std::string NaamKop(const TSysteem& s, AdresKeuze adres);
// The participant's name followed by ", " and the chosen address field.
std::string NaamMetAdres(const TDeelnemer& d, AdresKeuze adres);

// A participant's reserves in their order of priority (reserve k in entry 51 - k, as many as
// the pool asks for and the picks leave room for): the rider slots in use, skipping entries
// that name no rider.
std::vector<int> ReserveRenners(const Poule& p, const TDeelnemer& d);

// Whether extra question k exists: its Omschrijving is not blank.
bool VraagBestaat(const TSysteem& s, int k);

// A money cell: the money text ("€ 1.234,56", Windows-1252) when the amount is above 0,
// otherwise empty.
std::string GeldCel(std::int64_t centen, std::string_view valuta);
// The same as a cell of a report: money the exports write as an amount, or an empty cell.
rapport::Cel BedragCel(std::int64_t centen, std::string_view valuta);

// Orders pool texts and sort keys ("text>>slot") alphabetically without regard to case or
// accents (VergelijkAlfabetisch, so "Émile" sorts among the E's and "Æbelø" as "aebelo"); a
// text comes before its continuations. True when a comes before b.
bool VoorZonderHoofdletters(std::string_view a, std::string_view b);

// Sorts texts that way; texts that differ only in case keep their order.
void SorteerZonderHoofdletters(std::vector<std::string>& teksten);

// The slot number after the last ">>" of a sort key built as text + ">>" + slot; 0 when none.
int SlotNaSleutel(std::string_view sleutel);

} // namespace koersgok
