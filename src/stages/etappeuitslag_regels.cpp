/*
 * Helpers of the stage result dialog that move a stage's places between the pool's 1-based Uitslag
 * record and the 0-based vector of rider slots that the grid edits. UitslagRenners loads the grid,
 * PlaatsRenner and EersteLegePlaats act on it while editing, and SlaUitslagOp writes it back.
 * PlaatsenGewijzigd compares the places in memory with the stages file to tell whether anything
 * changed.
 */
#include "stages/etappeuitslag_regels.h"

#include <algorithm>
#include <cstring>

#include "pool/rennernaam.h"

namespace koersgok {

int AantalPlaatsen(const TSysteem& systeem) {
    // A stored count of -2 gives 0 places; a count above MaxPlaatsen gives MaxPlaatsen.
    return std::clamp(systeem.Etappewinnaars, 0, MaxPlaatsen);
}

std::vector<int> UitslagRenners(const Poule& p, int etappe, int n) {
    std::vector<int> renners(static_cast<std::size_t>(std::clamp(n, 0, MaxPlaatsen)));
    const TEtappe& e = p.Etappes[etappe];
    for (std::size_t k = 0; k < renners.size(); ++k) {
        // Place k+1 fills index k, since Uitslag counts from 1. An out-of-range value leaves the
        // zero the vector started with.
        const int renner = e.Uitslag[static_cast<int>(k) + 1];
        if (renner >= 1 && renner <= MaxWielrenners)
            renners[k] = renner;
    }
    return renners;
}

std::string PlaatsTekst(const Poule& p, int renner) {
    return renner >= 1 && renner <= MaxWielrenners ? RennerMetPloeg(p, renner) : std::string();
}

void SlaUitslagOp(Poule& p, int etappe, const std::vector<int>& renners) {
    TEtappe& e = p.Etappes[etappe];
    // A grid longer than the record writes only its first MaxPlaatsen entries.
    const int n = std::min(static_cast<int>(renners.size()), MaxPlaatsen);
    for (int k = 1; k <= n; ++k)
        e.Uitslag[k] = renners[static_cast<std::size_t>(k - 1)];
    // The places beyond the grid stay: the dialog shows fewer places when "Aantal
    // etappewinnaars" was lowered, and raising it again brings them back. A rider now on a
    // shown place leaves a later place, so that he never holds two.
    for (int k = n + 1; k <= MaxPlaatsen; ++k)
        for (int j = 1; j <= n; ++j)
            if (e.Uitslag[k] != 0 && e.Uitslag[k] == e.Uitslag[j])
                e.Uitslag[k] = 0;
}

Datum VoorgesteldeDatum(const Poule& p, int etappe) {
    // A valid date of the stage's own wins. The backward search below stops at stage 1 and looks
    // only at stages where Bezet holds.
    if (const auto eigen = LeesDatum(p.Etappes[etappe].Datum.sv()))
        return *eigen;
    // The nearest earlier stage with a date, the day after it.
    for (int s = etappe - 1; s >= 1; --s)
        if (Bezet(p.Etappes[s]))
            if (const auto d = LeesDatum(p.Etappes[s].Datum.sv()))
                return PlusDagen(*d, 1);
    return Vandaag();
}

bool PlaatsRenner(std::vector<int>& renners, int rij, int renner) {
    if (rij < 0 || rij >= static_cast<int>(renners.size()) || renner < 1 || renner > MaxWielrenners)
        return false;
    // Only other rows are checked, so putting a rider again on the row that already holds him
    // succeeds. With {7,0}, placing 7 on row 1 fails, while placing 7 on row 0 succeeds.
    for (int k = 0; k < static_cast<int>(renners.size()); ++k)
        if (k != rij && renners[static_cast<std::size_t>(k)] == renner)
            return false;
    renners[static_cast<std::size_t>(rij)] = renner;
    return true;
}

int EersteLegePlaats(const std::vector<int>& renners) {
    if (renners.empty())
        return -1;
    const auto leeg = std::find(renners.begin(), renners.end(), 0);
    // {5,0,7} gives 1; {5,6}, with no empty place, gives 0, the first row.
    return leeg == renners.end() ? 0 : static_cast<int>(leeg - renners.begin());
}

void WisEtappe(Poule& p, int etappe) {
    TEtappe& e = p.Etappes[etappe];
    e.Afkorting.wis();
    e.Omschrijving.wis();
    for (int k = 1; k <= MaxPlaatsen; ++k)
        e.Uitslag[k] = 0;
}

bool PlaatsenGewijzigd(const Poule& p) {
    const Gelezen g = LeesBestand(EtappesBestand(p), sizeof(TEtappe) * MaxEtappes);
    for (int s = 1; s <= MaxEtappes; ++s) {
        TEtappe opSchijf{};
        const std::size_t begin = sizeof(TEtappe) * static_cast<std::size_t>(s - 1);
        // A file too short to hold record s leaves that record zero-filled, so any stage in memory
        // with places counts as changed.
        if (g.inhoud.size() >= begin + sizeof(TEtappe))
            std::memcpy(&opSchijf, g.inhoud.data() + begin, sizeof(TEtappe));
        if (std::memcmp(&opSchijf.Uitslag, &p.Etappes[s].Uitslag, sizeof opSchijf.Uitslag) != 0)
            return true;
    }
    return false;
}

} // namespace koersgok
