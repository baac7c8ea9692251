#pragma once
// Saving into the pool's data folder.

#include <vector>

#include "pool/bestand.h"

namespace koersgok {

struct Poule;

// Writes the files as SchrijfVeilig does, after making the data folder (its last level) when
// it does not exist yet: a folder is made when the first file is written there.
MogelijkeFout SchrijfInDataMap(const Poule& p, const std::vector<TeSchrijven>& bestanden);

} // namespace koersgok
