/*
 * Finds the slot of a rider or team in a pool from a text. A rider text that reads as a positive
 * number is matched against bib numbers only; any other text picks the first occupied slot, from
 * slot 1 up, whose name contains it with a..z compared in capitals. 0 means nothing was found, as
 * it does for an empty text.
 */
#include "mailgame/ontrafelen.h"

#include <algorithm>

#include "pool/tekst.h"

namespace koersgok {

namespace {

char Hoofdletter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the name contains the text, letters a..z compared in capitals.
bool Bevat(std::string_view naam, std::string_view tekst) {
    return std::search(naam.begin(), naam.end(), tekst.begin(), tekst.end(), [](char a, char b) {
               return Hoofdletter(a) == Hoofdletter(b);
           }) != naam.end();
}

} // namespace

int OntrafelRenner(const Poule& p, std::string_view tekst) {
    if (tekst.empty())
        return 0;
    // "12" returns only the rider whose Rugnummer reads 12, even if a name contains "12". "0" is
    // not a bib number and falls through to the name search.
    if (const auto nummer = LeesGetal(tekst); nummer && *nummer > 0) {
        for (int slot = 1; slot <= MaxWielrenners; ++slot) {
            const TWielrenner& r = p.Wielrenners[slot];
            if (Bezet(r) && LeesGetal(r.Rugnummer.sv()) == nummer)
                return slot;
        }
        return 0;
    }
    for (int slot = 1; slot <= MaxWielrenners; ++slot) {
        const TWielrenner& r = p.Wielrenners[slot];
        if (Bezet(r) && Bevat(r.Naam.sv(), tekst))
            return slot;
    }
    return 0;
}

int OntrafelPloeg(const Poule& p, std::string_view tekst) {
    if (tekst.empty())
        return 0;
    for (int slot = 1; slot <= MaxPloegen; ++slot) {
        const TPloeg& t = p.Ploegen[slot];
        if (Bezet(t) && Bevat(t.Naam.sv(), tekst))
            return slot;
    }
    return 0;
}

} // namespace koersgok
