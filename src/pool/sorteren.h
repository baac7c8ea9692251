#pragma once
// The order of the score table: descending by one column, stable, so ties keep the order
// the previous ordering left.

#include <cstdint>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

// The keys the score table is ordered by: a stage's points or money, a question's points,
// or one of the totals. The numbers are those of the stored format's sort codes.
namespace SorteerSleutel {
constexpr int EtappePunten(int etappe) {
    return etappe; // 1..25
}
constexpr int EtappeGeld(int etappe) {
    return 50 + etappe; // 51..75
}
constexpr int ExtraPunten(int vraag) {
    return 100 + vraag; // 101..110
}
inline constexpr int TotaalExtra = 115;
inline constexpr int TotaalPunten = 120; // the stage points of all stages together
inline constexpr int TotaalGeld = 130;   // the stage prize money together
inline constexpr int Totaal = 140;       // stage points and extra points
inline constexpr int GeldEind = 150;
inline constexpr int GeldAlles = 160; // TotaalGeld + GeldEind
} // namespace SorteerSleutel

// Whether a key orders the table: one of the keys above.
bool HeeftVolgorde(int sleutel);

// The value a row is ordered by (0 for keys without an order).
std::int64_t SleutelWaarde(const TUitslag& u, int sleutel);

// Orders the row numbers (0-based positions into rows) by the key, descending and stable.
// Rows in use (Deelnemer 1 or more) always stay before unused rows, so a participant with a
// negative score does not end up behind the rows that end every list.
void SorteerVolgorde(std::vector<int>& volgorde, const TUitslag* rows, int sleutel);

// Reorders Uitslagen in place by the key; keys without an order leave it as it is.
void SorteerUitslagen(Poule& p, int sleutel);

} // namespace koersgok
