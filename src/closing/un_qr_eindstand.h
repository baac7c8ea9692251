#pragma once
// Tqr_eindstand: the final standings report. Every participant with stage points, stage
// money, question points, final points, final money and total money, ordered by points or
// by money, with optional address data and a summary of the money paid out.

#include <optional>

#include "pool/poule.h"
#include "rapport/lijsttekst.h"
#include "rapport/rapport.h"

namespace koersgok {

enum class EindstandVolgorde { PuntenEindstand, GeldEindstand, GeldTotaal };

// The options of Tfrm_lijsteindstand, as they stand when the program starts.
struct EindstandOpties {
    bool etappePunten = true; // chk_etappept
    bool etappeGeld = true;   // chk_etappegeld
    bool vragenPunten = true; // chk_vragenpt
    bool eindPunten = true;   // chk_eindept
    bool eindGeld = true;     // chk_eindgeld
    bool totaalGeld = true;   // chk_totaalgeld
    bool sommeren = true;     // chk_sommeren
    AdresKeuze adres = AdresKeuze::AlleenNaam;
    EindstandVolgorde volgorde = EindstandVolgorde::PuntenEindstand;
};

// Orders the score table as chosen (ties keep their order) and builds the report; nullopt
// when there is no participant to print.
std::optional<rapport::Rapport> BouwEindstand(Poule& p, const EindstandOpties& opties);

} // namespace koersgok
