/*
 * Builds the picker's entries from the pool's rider slots, padding bib numbers to a fixed width so
 * that alphabetical sorting puts them in number order, and searches the entries by exact rider
 * name first and by contained text second.
 */
#include "invoer/rennerkiezer_regels.h"

#include "pool/rennernaam.h"
#include "pool/tekst.h"

namespace koersgok {

std::string RugTekst(std::string_view rugnummer) {
    constexpr std::size_t breedte = decltype(TWielrenner::Rugnummer)::Capaciteit;
    // Example with a width of 4: "7" gets 3 blanks and becomes "   7". The min means a longer text
    // gets no blanks rather than a negative count.
    std::string uit(breedte - std::min(rugnummer.size(), breedte), ' ');
    uit += rugnummer;
    return uit;
}

std::vector<LijstRegel> KiezerRegels(const Poule& p, Weergave modus, std::string_view ploegFilter) {
    std::vector<LijstRegel> regels;
    regels.reserve(MaxWielrenners);
    for (int s = 1; s <= MaxWielrenners; ++s) {
        const TWielrenner& r = p.Wielrenners[s];
        if (!Bezet(r))
            continue;
        switch (modus) {
        case Weergave::PerPloeg:
            // The comparison is exact, so an empty filter lists the riders without a team.
            if (PloegNaam(p, r.Ploeg) == ploegFilter)
                regels.push_back({RugTekst(r.Rugnummer.sv()) + ": " + r.Naam.str(), s});
            break;
        case Weergave::OpNaam:
            regels.push_back({RennerMetPloeg(p, s), s});
            break;
        case Weergave::OpRugnummer:
            regels.push_back({RugTekst(r.Rugnummer.sv()) + ": " + RennerMetPloeg(p, s), s});
            break;
        }
    }
    SorteerAlfabetisch(regels);
    return regels;
}

namespace {

// The name in an entry "bib: name (team)", "name (team)" or "bib: name".
std::string_view NaamInRegel(std::string_view tekst) {
    // Example: "  12: Jan Smit (Ploeg)" loses everything up to ": " and from the last " (",
    // leaving "Jan Smit".
    if (const auto dubbel = tekst.find(": "); dubbel != std::string_view::npos)
        tekst.remove_prefix(dubbel + 2);
    if (const auto haak = tekst.rfind(" ("); haak != std::string_view::npos)
        tekst = tekst.substr(0, haak);
    return ZonderBlanken(tekst);
}

} // namespace

int ZoekKiezerRegel(const std::vector<LijstRegel>& regels, std::string_view gezocht, int van) {
    // Both passes start at the same van. Searching "Smit" finds "Smit (X)" at row 9 ahead of
    // "Smits (Y)" at row 3.
    const std::string hoofd = HoofdlettersAZ(gezocht);
    // A rider whose name is the text wins over one whose entry only contains it.
    for (int i = std::max(van, 0); i < static_cast<int>(regels.size()); ++i)
        if (HoofdlettersAZ(NaamInRegel(regels[static_cast<std::size_t>(i)].tekst)) ==
            HoofdlettersAZ(ZonderBlanken(gezocht)))
            return i;
    // The second pass looks at the whole entry text, so a team name or a bib number can match as
    // well.
    for (int i = std::max(van, 0); i < static_cast<int>(regels.size()); ++i)
        if (HoofdlettersAZ(regels[static_cast<std::size_t>(i)].tekst).find(hoofd) !=
            std::string::npos)
            return i;
    return -1;
}

} // namespace koersgok
