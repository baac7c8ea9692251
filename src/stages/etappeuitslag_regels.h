#pragma once
// Rules of the stage result dialog: how many places a stage has, the places as rider texts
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

// The places 1..n of a stage as the grid shows them: the rider text "Naam (Ploeg)" of each
// rider slot in 1..999, an empty text for any other value.
std::vector<std::string> UitslagCellen(const Poule& p, int etappe, int n);

// Stores the grid into the stage: each cell k (place k+1, at most MaxPlaatsen) that names a
// rider (the name lookup; the lower slot of two riders with the same name) gets his slot; a
// cell that names nobody empties its place. Places beyond the cells keep their rider, unless
// he is on one of the cells' places now.
void SlaUitslagOp(Poule& p, int etappe, const std::vector<std::string>& cellen);

// The date a stage shows: its own when it has a valid one; else the day after the nearest
// earlier stage that has one; else today.
Datum VoorgesteldeDatum(const Poule& p, int etappe);

// Putting a rider text on the place in row `rij` (0-based) of the cells: refused (false) when
// another row already holds this text, or a text that names the same rider (two riders of
// the same name are stored as the lower slot, so placing both would give him two places);
// else the cell takes it.
bool PlaatsRenner(const Poule& p, std::vector<std::string>& cellen, int rij,
                  const std::string& rennerTekst);

// The row (0-based) to fill next when a stage is shown or pasted: the first empty cell, else
// the first row; -1 without rows.
int EersteLegePlaats(const std::vector<std::string>& cellen);

// Deleting a stage empties its abbreviation, its description and all places; the date and
// the weighting stay for a stage inserted later into the slot.
void WisEtappe(Poule& p, int etappe);

// Whether the places of any stage in memory differ from the stages file on disk (a missing
// file counts as stages without places).
bool PlaatsenGewijzigd(const Poule& p);

} // namespace koersgok
