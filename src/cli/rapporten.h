#pragma once
// The reports koersgok-cli writes, by name, each with the options the program starts with.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pool/poule.h"
#include "rapport/rapport.h"

namespace koersgok {

// What the command line chooses beyond the defaults.
struct RapportKeuze {
    int etappe = 0; // stage slot of the stage report; 0: the first stage in use
};

struct RapportSoort {
    std::string_view naam;
    // The report after the recalculation, or nullopt: nothing to print, or an error (fout set).
    std::function<std::optional<rapport::Rapport>(Poule&, const RapportKeuze&, std::string& fout)>
        bouw;
};

const RapportSoort* ZoekRapportSoort(std::string_view naam);
// The names, for the usage text: "tussenstand, eindstand, ...".
std::string RapportSoorten();

} // namespace koersgok
