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
std::vector<BestandsFout> WisOnderdelen(Poule& pool, const NieuwKeuze& keuze);

// Empties the bib number of every rider slot and writes the riders file.
MogelijkeFout WisRugnummers(Poule& pool);

} // namespace koersgok
