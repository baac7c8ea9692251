#pragma once
// The standings calculation: every computed field of the pool from the entered data.

#include <cstdint>

#include "pool/poule.h"

namespace koersgok {

// Recomputes riders, teams and the score table, leaves the score table ordered by Totaal
// and writes Koersgok.Sys, .Plg, .Ren and .Uit together: the old files are kept until all
// four are replaced, and when one cannot be replaced the ones before it are put back, so on
// an error none is changed. A killed program can leave some of the four new and some old
// (each whole); the next calculation, which every output runs first, makes them agree.
MogelijkeFout BerekenStand(Poule& p);

// The computation alone, without writing the files.
void BerekenStandInGeheugen(Poule& p);

// The pot in whole currency units: n × (Inleg / 100), halves to the even neighbour.
long double Pot(int deelnemers, std::int32_t inleg);

// A share of the pot in cents: pot / 100 × share / deler / groep × 100, evaluated in that
// order in 64-bit-significand floating point and rounded to the cent, halves to even.
// The stage amounts divide by MeetellendeEtappes, the final amounts by 1.
std::int32_t Bedrag(long double pot, std::int64_t aandeel, std::int32_t deler, int groep);

} // namespace koersgok
