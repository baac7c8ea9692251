#pragma once
// Rules of the stage result dialog: how many places a stage has, the riders on its places
// and back, putting a rider on a place, and deleting a stage.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/datum.h"
#include "pool/poule.h"

namespace koersgok {

inline constexpr std::string_view EtappeWisVraag = "Deze etappe wissen?";
inline constexpr std::string_view EtappeOngedaanHint = "Ongedaan maken";
// The stage dialog's message (the participant dialog has its own wording).
inline constexpr std::string_view WielrennerAlGekozen = "Deze wielrenner is al gekozen.";

// The places a stage record holds.
inline constexpr int MaxPlaatsen = decltype(TEtappe::Uitslag)::Hoog;

// The weightings of "Puntentelling", by their stored value 0..3.
inline constexpr std::string_view Zwaartes[] = {"geen", "normaal", "x 2", "x 3"};

// The number of places entered per stage: "Aantal etappewinnaars", bounded to 0..MaxPlaatsen
// (a pool written elsewhere may hold more than a record can).
int AantalPlaatsen(const TSysteem& systeem);

// The riders on places 1..n of a stage, as the grid edits them: the rider slot of each place
// (any value in 1..999), 0 for an empty place or any other value. n is bounded to
// 0..MaxPlaatsen.
std::vector<int> UitslagRenners(const Poule& p, int etappe, int n);

// A place of the grid as it shows: the rider text "Naam (Ploeg)" of a slot in 1..999, an empty
// text for any other value.
std::string PlaatsTekst(const Poule& p, int renner);

// Stores the grid into the stage: place k+1 (at most MaxPlaatsen) gets renners[k]. Places
// beyond the grid keep their rider, unless he is on one of the grid's places now.
void SlaUitslagOp(Poule& p, int etappe, const std::vector<int>& renners);

// The date a stage shows: its own when it has a valid one; else the day after the nearest
// earlier stage that has one; else today.
Datum VoorgesteldeDatum(const Poule& p, int etappe);

// Putting rider slot `renner` on the place in row `rij` (0-based) of the grid: refused (false)
// when there is no such row, the slot is outside 1..999, or another row holds him already;
// else the row takes him. A rider text comes to a slot by RennerBijNaam, so two riders of
// the same name both come to the lower slot, and the second is refused beside the first.
bool PlaatsRenner(std::vector<int>& renners, int rij, int renner);

// The row (0-based) to fill next when a stage is shown or pasted: the first empty place,
// else the first row; -1 without rows.
int EersteLegePlaats(const std::vector<int>& renners);

// Deleting a stage empties its abbreviation, its description and all places; the date and
// the weighting stay for a stage inserted later into the slot.
void WisEtappe(Poule& p, int etappe);

// Whether the places of any stage in memory differ from the stages file on disk (a missing
// file counts as stages without places).
bool PlaatsenGewijzigd(const Poule& p);

} // namespace koersgok
