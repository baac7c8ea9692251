#pragma once
// Tqr_deelnemers: every participant with name and address, optionally the picked riders with
// the reserves in their order of priority, and the answers to the extra questions, in rows of
// five cells. The exports get one row per participant in the printed order: Naam, the
// address fields and e-mail (when printed), "Inleg betaald" ("ja"/"nee"), "Renner 1".. and
// "Reserve 1".. (when the riders are printed) and "Vraag k" for each question (when printed).

#include <optional>
#include <string>
#include <vector>

#include "pool/poule.h"
#include "rapport/rapport.h"

namespace koersgok {

enum class DeelnemerlijstVolgorde { Naam, Adres, Email }; // rgp_volgorde

// The options of Tfrm_lijstdeelnemers, as they stand when the program starts.
struct DeelnemerlijstOpties {
    DeelnemerlijstVolgorde volgorde = DeelnemerlijstVolgorde::Naam;
    bool wielrenners = true; // chk_wielrenners
    bool rugnummers = true;  // chk_rugnummers
    bool extra = true;       // chk_extra
    bool adres1 = true;      // chk_adres1
    bool adres2 = true;      // chk_adres2
    bool email = true;       // chk_email
};

// The sort key of a participant: the chosen text, ">>" and the slot number.
std::string DeelnemerSleutel(const TDeelnemer& d, int slot, DeelnemerlijstVolgorde volgorde);
// The occupied participant slots in the chosen order.
std::vector<int> DeelnemersInVolgorde(const Poule& p, DeelnemerlijstVolgorde volgorde);

// The report; nullopt without participants.
std::optional<rapport::Rapport> BouwDeelnemerlijst(const Poule& p,
                                                   const DeelnemerlijstOpties& opties);

} // namespace koersgok
