/*
 * Keeps a fixed, ordered table of named report kinds, each paired with a builder that makes its
 * report with default options. ZoekRapportSoort finds a kind by its exact name, and RapportSoorten
 * joins the names in table order. The table is built once, on first use, as a function-local
 * static, so pointers returned by ZoekRapportSoort stay valid for the rest of the program. Only
 * the "etappe" builder reads the RapportKeuze; the others ignore it and never set fout.
 */
#include "cli/rapporten.h"

#include <vector>

#include "closing/un_qr_eindstand.h"
#include "closing/un_qr_lijstextra.h"
#include "participants/un_qr_deelnemers.h"
#include "participants/un_qr_verdeling.h"
#include "preparation/un_qr_wielrenners.h"
#include "stages/un_qr_etappe.h"
#include "stages/un_qr_tussenstand.h"

namespace koersgok {

namespace {

const std::vector<RapportSoort>& Soorten() {
    static const std::vector<RapportSoort> soorten = {
        {"renners", [](Poule& p, const RapportKeuze&,
                       std::string&) { return BouwRennerlijst(p, RennerlijstOpties{}); }},
        {"deelnemers", [](Poule& p, const RapportKeuze&,
                          std::string&) { return BouwDeelnemerlijst(p, DeelnemerlijstOpties{}); }},
        {"verdeling", [](Poule& p, const RapportKeuze&,
                         std::string&) { return BouwVerdeling(p, VerdelingOpties{}); }},
        {"tussenstand", [](Poule& p, const RapportKeuze&,
                           std::string&) { return BouwTussenstand(p, TussenstandOpties{}); }},
        {"eindstand", [](Poule& p, const RapportKeuze&,
                         std::string&) { return BouwEindstand(p, EindstandOpties{}); }},
        {"etappe",
         [](Poule& p, const RapportKeuze& k, std::string& fout) -> std::optional<rapport::Rapport> {
             const std::vector<int> inGebruik = EtappesInGebruik(p);
             if (inGebruik.empty()) {
                 fout = "er is geen etappe";
                 return std::nullopt;
             }
             // An etappe of 0 means no choice, so the first element of EtappesInGebruik is taken;
             // with 2 and 5 in use and no choice, s is 2.
             const int s = k.etappe ? k.etappe : inGebruik.front();
             // The || stops at the bound, so p.Etappes is never indexed with a number above
             // MaxEtappes; etappe 99 gives "etappe 99 bestaat niet".
             if (s > MaxEtappes || !Bezet(p.Etappes[s])) {
                 fout = "etappe " + std::to_string(s) + " bestaat niet";
                 return std::nullopt;
             }
             return BouwEtappe(p, s, EtappeOpties{});
         }},
        {"extravragen", [](Poule& p, const RapportKeuze&,
                           std::string&) { return BouwLijstExtra(p, LijstExtraOpties{}); }},
    };
    return soorten;
}

} // namespace

const RapportSoort* ZoekRapportSoort(std::string_view naam) {
    // Linear scan with an exact, case-sensitive comparison; an unknown name yields nullptr, which
    // the caller must check.
    for (const RapportSoort& s : Soorten())
        if (s.naam == naam)
            return &s;
    return nullptr;
}

std::string RapportSoorten() {
    std::string uit;
    for (const RapportSoort& s : Soorten()) {
        // The separator goes before every name except the first, so there is no trailing ", ".
        if (!uit.empty())
            uit += ", ";
        uit += s.naam;
    }
    return uit;
}

} // namespace koersgok
