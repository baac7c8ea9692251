#pragma once
// Tqr_tussenstand: the intermediate standings report. Every participant with the points of
// each stage so far (at most 23 stage columns), the total of the stage points and the prize
// money won in the stages, best first.

#include <optional>

#include "pool/poule.h"
#include "rapport/rapport.h"

namespace koersgok {

// The options of Tfrm_lijsttussenstand, as they stand when the program starts.
struct TussenstandOpties {
    bool totaalPunten = true; // chk_totaalpt
    bool totaalGeld = true;   // chk_totaalgeld
};

// At most this many stages get a column; later stages are left out.
inline constexpr int TussenstandEtappeKolommen = 23;

// Orders the score table by total stage points (ties keep the order they had) and builds the
// report; nullopt when there is no participant to print.
std::optional<rapport::Rapport> BouwTussenstand(Poule& p, const TussenstandOpties& opties);

} // namespace koersgok
