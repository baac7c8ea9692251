#pragma once
// A literal, unoptimised model of the standings calculation: row-moving exchange passes for
// every ordering, membership by scanning the picks, every step in the order the rules give.
// The tests compare the real calculation with it on many random pools.

#include "pool/poule.h"

namespace koersgok::test {

void ReferentieBerekening(Poule& p);

} // namespace koersgok::test
