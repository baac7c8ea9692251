#pragma once
// Saving into the pool's data folder.

#include <vector>

#include "pool/bestand.h"

namespace koersgok {

struct Poule;

// Writes the pool's files as SchrijfVeilig does, as one transaction with the journal in the
// pool folder and as the pool's own files (Toegang::Poule), after making the data folder (its
// last level) when it does not exist yet: a folder is made when the first file is written
// there.
MogelijkeFout SchrijfInDataMap(const Poule& p, std::vector<TeSchrijven> bestanden);

} // namespace koersgok
