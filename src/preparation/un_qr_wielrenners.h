#pragma once
// Tqr_lijstwielrenners: all riders in rows of three, grouped by team or in one alphabetical
// or numeric order, with optional bib numbers and points. The exports get one row per rider
// in the printed order: Rugnummer (when printed), Naam, Nederlander ("ja"/"nee"), Ploeg, by
// team also Land and "Punten ploeg" (when printed), and Punten (when printed).

#include <optional>

#include "pool/poule.h"
#include "rapport/rapport.h"

namespace koersgok {

enum class RennerlijstVolgorde { Ploeg, Naam, Nummer }; // rgp_volgorde

// The options of Tfrm_lijstwielrenners, as they stand when the program starts.
struct RennerlijstOpties {
    RennerlijstVolgorde volgorde = RennerlijstVolgorde::Ploeg;
    bool nummer = true;       // chk_nummer
    bool puntenRenner = true; // chk_puntenrenner
    bool puntenPloeg = true;  // chk_puntenploeg
};

// The report; nullopt without a row to print (no teams for "Ploeg", no riders otherwise).
std::optional<rapport::Rapport> BouwRennerlijst(const Poule& p, const RennerlijstOpties& opties);

} // namespace koersgok
