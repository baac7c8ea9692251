/*
 * Converts the answers to the extra questions between their stored form and their grid cell text:
 * one row for each non-blank question, a stored answer to its cell text, and a cell back to a
 * stored answer.
 */
#include "invoer/antwoorden.h"

#include "invoer/ploegenlijst.h"
#include "pool/rennernaam.h"
#include "pool/tekst.h"

namespace koersgok {

std::vector<VraagRij> ExtraVraagRijen(const TSysteem& systeem) {
    std::vector<VraagRij> rijen;
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = systeem.ExtraVragen[k];
        std::string tekst = TrimRechts(v.Omschrijving.sv());
        if (tekst.empty())
            continue;
        switch (v.Soort) {
        case soort::Renner:
            tekst += " (renner)";
            break;
        case soort::Ploeg:
            tekst += " (ploeg)";
            break;
        case soort::Tekst:
            tekst += " (tekst)";
            break;
        default:
            break;
        }
        rijen.push_back({k, v.Soort, std::move(tekst)});
    }
    return rijen;
}

std::string AntwoordCel(const Poule& p, int soort, std::string_view antwoord) {
    if (soort == soort::Tekst)
        return std::string(antwoord);
    // Text that is not a number falls back to 0, which no range check below accepts, so the cell
    // stays empty.
    const int n = LeesGetal(antwoord, 0);
    if (soort == soort::Renner && n >= 1 && n <= MaxWielrenners && Bezet(p.Wielrenners[n]))
        return RennerMetPloeg(p, n);
    if (soort == soort::Ploeg && n >= 1 && n <= MaxPloegen && Bezet(p.Ploegen[n]))
        return p.Ploegen[n].Naam.str();
    return {};
}

std::optional<std::string> AntwoordUitCel(const Poule& p, int soort, std::string_view cel) {
    // An empty cell is a valid empty answer, never nullopt.
    if (cel.empty())
        return std::string();
    int slot = 0;
    switch (soort) {
    case soort::Tekst:
        // A text answer is cut to the field's capacity and returned without any lookup.
        return std::string(cel.substr(0, decltype(TExtraVraag::Antwoord)::Capaciteit));
    case soort::Renner:
        slot = RennerBijNaam(p, cel);
        break;
    case soort::Ploeg:
        slot = ZoekPloeg(p, cel);
        break;
    default:
        break;
    }
    // Slot 0 means the lookup found nothing, or the kind was unknown and no lookup ran.
    if (slot == 0)
        return std::nullopt;
    return std::to_string(slot);
}

} // namespace koersgok
