#pragma once
// Clearing parts of a pool before a new race: which parts go together, deleting their files
// and resetting their tables, and clearing only the bib numbers.

#include <vector>

#include "pool/poule.h"

namespace koersgok {

struct NieuwKeuze {
    bool parameters = false;
    bool deelnemers = false;
    bool etappes = false;
    bool wielrenners = false;
    bool ploegen = false;
};

// Participants and stages refer to riders: clearing the riders clears them too, so they
// stay chosen while the riders are.
NieuwKeuze Koppel(NieuwKeuze keuze);

// Deletes the file of every chosen part that has one and resets its table, in the order
// parameters, participants, riders, teams, stages. The file names are fixed first, with the
// data folder of this moment. A part without a file is left alone, table included. A file
// that cannot be deleted stays and its table is still reset; its error is returned. The
// reset tables are not written and the score table is not touched.
// The right answers of the extra questions name a rider or team by its slot: when the riders
// (teams) are reset, the answers of rider (team) questions are emptied too, and the settings
// file is written when it exists and the parameters were kept. Participants take the file of
// who paid the entry fee along (Koersgok.Bet), and nothing else.
std::vector<BestandsFout> WisOnderdelen(Poule& pool, const NieuwKeuze& keuze);

// Empties the right answers of the questions of this kind (0 rider, 1 team); true when one
// was not empty.
bool WisAntwoorden(TSysteem& systeem, std::int32_t soort);

// The folder proposed for the next race: beside the pool's folder, named after its title
// (characters a folder name cannot hold become blanks), with " (2)", " (3)", ... when a
// folder of that name exists.
std::filesystem::path VoorgesteldeNieuweMap(const Poule& pool);

// Starts a new pool in the folder map (created when missing; a folder that holds pool files
// is refused): the parameters of pool with the right answers emptied and the data folder the
// new folder itself, and when ploegenEnRenners the teams and riders without what the last
// race gave them (points, places, picks, drop-outs). Nothing in the pool's own folder
// changes.
MogelijkeFout MaakNieuweMapPoule(const Poule& pool, const std::filesystem::path& map,
                                 bool ploegenEnRenners);

// The list of recent pool folders after opening map: map first, no double, at most max.
std::vector<std::string> RecentePoules(std::vector<std::string> lijst, const std::string& map,
                                       std::size_t max = 5);

// Empties the bib number of every rider slot and writes the riders file.
MogelijkeFout WisRugnummers(Poule& pool);

} // namespace koersgok
