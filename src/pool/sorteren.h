#pragma once
// The order of the score table: descending by one column, stable, so ties keep the order
// the previous ordering left.

#include <cstdint>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

// Whether a key orders the table: 1..25, 51..75, 101..110, 115, 120, 130, 140, 150, 160.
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
