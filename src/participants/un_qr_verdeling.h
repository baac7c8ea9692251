#pragma once
// Tqr_verdeling: how often each rider was picked by the participants, and per extra question
// that asks for a rider how often he was given as the answer.

#include <optional>

#include "pool/poule.h"
#include "rapport/rapport.h"

namespace koersgok {

enum class VerdelingVolgorde { Ploeg, Naam, Rugnummer }; // rgp_volgorde

// The options of Tfrm_lijstverdeling, as they stand when the program starts.
struct VerdelingOpties {
    VerdelingVolgorde volgorde = VerdelingVolgorde::Naam;
    bool ploeg = true;      // chk_ploeg
    bool nummer = true;     // chk_nummer
    bool verklaring = true; // chk_verklaring: the legend of the questions
    bool vragen = true;     // chk_vragen: the question columns
    // chk_gekozen: only the riders somebody picked or gave as the answer to a question that
    // has a column; the others are left out.
    bool alleenGekozen = true;
};

// Whether question k gets a column: shown, existing, and asking for a rider.
bool HeeftVraagKolom(const TSysteem& s, int k, const VerdelingOpties& opties);

// Whether a rider gets a row: with "alleen gekozen", only when his pick count or his count
// in a question column is above 0.
bool VerdelingToont(const TSysteem& s, const TWielrenner& w, const VerdelingOpties& opties);

// The report of the counts the calculation left; nullopt without riders (to show).
std::optional<rapport::Rapport> BouwVerdeling(const Poule& p, const VerdelingOpties& opties);

} // namespace koersgok
