#pragma once
// A small pool as the standings calculation leaves it, for the consult window's tests: four
// participants whose score rows tie differently in each standings list, riders and teams
// with ranks and a drop-out, stages and questions with gaps between the slots in use.

#include <memory>

#include "pool/poule.h"

namespace koersgok::test {

// Score rows in the calculation's order Anna, Bert, Cor, Dirk:
//   prize money (stage + final)  Anna 5,00  Bert 5,00  Cor 1,00  Dirk 9,00
//   stage points                 Anna 30    Bert 20    Cor 30    Dirk 20
//   extra-question points        Anna 5     Bert 5     Cor 8     Dirk 5
// Stages in slots 1 (E1), 2 (E2) and 4 (E4); questions 1 (rider), 3 (team), 4 (text), with
// question 2 empty. Riders Piet (40), Jan (20), Kees (20, dropped out), Joop (5) in that
// rank; teams Rabo (40: Jan, Kees), Jumbo (40: Piet), Quick (5: Joop).
std::unique_ptr<Poule> Raadpleegpoule();

} // namespace koersgok::test
