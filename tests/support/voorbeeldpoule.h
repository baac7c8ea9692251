#pragma once
// Pools for tests and benchmarks, built in code.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>

#include "pool/un_algemeen.h"

namespace koersgok::test {

// A fresh pool (defaults, cleared tables) with the given working folder.
std::unique_ptr<Poule> NieuwePoule(const std::filesystem::path& werkMap = ".");

// A small pool to add stages and participants to: two picks per participant, the first three
// of a stage scoring 10, 6 and 4, and riders 1..renners ("Renner 1"...) in team 1 ("Ploeg").
std::unique_ptr<Poule> KleinePoule(const std::filesystem::path& werkMap, int renners);

void ZetPloeg(Poule& p, int slot, const std::string& naam);
void ZetRenner(Poule& p, int slot, const std::string& naam, int ploeg = 0,
               const std::string& rugnummer = "");
// A stage with the riders at places 1, 2, ... (0 for an empty place).
void ZetEtappe(Poule& p, int slot, const std::string& afkorting, std::initializer_list<int> uitslag,
               int puntentelling = 1);
// A participant with picks in entries 1, 2, ... and reserves in entries 50, 49, ...
void ZetDeelnemer(Poule& p, int slot, const std::string& naam, std::initializer_list<int> keuzes,
                  std::initializer_list<int> reserves = {});

// A large pool: 50 teams, 999 riders, 25 stages of 25 places, the given number of
// participants (slots 1 up, at most MaxDeelnemers) with 25 picks and 15 reserves, 10 questions
// with right answers and answers of every participant. The same seed gives the same first
// participants whatever the number.
void VulGroot(Poule& p, int deelnemers, std::uint32_t zaad = 1);
// VulGroot with the 999 participants that Koersgok.Gok holds: the largest pool of one file each.
void VulVolledig(Poule& p, std::uint32_t zaad = 1);
// That largest pool with its standings calculated, made once and shared by the caller's
// tests or benchmarks, which only read it.
Poule& BerekendeVollePoule();
// The same for a pool made by VulGroot with the given number of participants (one per number).
Poule& BerekendeGrotePoule(int deelnemers);

// A random pool of random size with the edge cases the calculation must survive: empty
// records between occupied ones, out-of-range slot numbers, ties, shares of 0 and below,
// weights 0..3, blank and case-different answers.
void VulWillekeurig(Poule& p, std::mt19937& rng);

// Every byte of every table (pad bytes and bytes after text lengths included) random;
// text lengths kept within their capacity. The password field is left as it was.
void VulWillekeurigeBytes(Poule& p, std::mt19937& rng);

} // namespace koersgok::test
