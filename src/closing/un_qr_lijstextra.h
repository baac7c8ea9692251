#pragma once
// Tqr_lijstextra: the extra questions with their right answers and points, and the
// participants ranked by the points they earned with them, per question.

#include <optional>
#include <string>

#include "pool/poule.h"
#include "rapport/lijsttekst.h"
#include "rapport/rapport.h"

namespace koersgok {

// The options of Tfrm_lijstextravragen, as they stand when the program starts.
struct LijstExtraOpties {
    bool antwoorden = true; // chk_antwoorden: the question block
    bool deelnemers = true; // chk_deelnemers: the participants' part
};

// The right answer as the report shows it: the rider's or team's name for a rider or team
// question whose answer is a valid slot, the text for a text question, else empty.
std::string JuisteAntwoord(const Poule& p, int k);

// Orders the score table by the points of the questions (ties keep their order) and builds
// the report; nullopt when the participants' part is chosen and nobody can be listed.
std::optional<rapport::Rapport> BouwLijstExtra(Poule& p, const LijstExtraOpties& opties);

} // namespace koersgok
