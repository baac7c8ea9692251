/*
 * Reads a Raster defensively: out-of-range cells give an empty string and out-of-range rows give
 * slot 0.
 */
#include "rapport/raster.h"

namespace koersgok {

const std::string& Raster::Cel(int rij, int kolom) const {
    // The static empty string lets the function return a reference that stays valid for any
    // position.
    static const std::string leeg;
    if (rij < 0 || rij >= Rijen() || kolom < 0)
        return leeg;
    const auto& r = rijen[static_cast<std::size_t>(rij)];
    return kolom < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(kolom)] : leeg;
}

int Raster::Slot(int rij) const {
    // Rows beyond rijSlot give slot 0, which means the row has no record.
    return rij >= 0 && rij < static_cast<int>(rijSlot.size())
               ? rijSlot[static_cast<std::size_t>(rij)]
               : 0;
}

} // namespace koersgok
