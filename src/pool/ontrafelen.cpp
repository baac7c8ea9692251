#include "pool/ontrafelen.h"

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

// Whether the name is the text, letters a..z compared in capitals.
bool Gelijk(std::string_view naam, std::string_view tekst) {
    return naam.size() == tekst.size() && Bevat(naam, tekst);
}

// The occupied slot whose Naam is the text; failing that, the first whose Naam contains it. A
// name equal to the text wins over an earlier one that only contains it.
template <class T, int C> int OpNaam(const Tabel<T, C>& tabel, std::string_view tekst) {
    int deel = 0;
    for (int slot = 1; slot <= C; ++slot) {
        const T& r = tabel[slot];
        if (!Bezet(r))
            continue;
        if (Gelijk(TrimRechts(r.Naam.sv()), tekst))
            return slot;
        if (deel == 0 && Bevat(r.Naam.sv(), tekst))
            deel = slot;
    }
    return deel;
}

} // namespace

int OntrafelRenner(const Poule& p, std::string_view tekst) {
    if (tekst.empty())
        return 0;
    if (const auto nummer = LeesGetal(tekst); nummer && *nummer > 0) {
        for (int slot = 1; slot <= MaxWielrenners; ++slot) {
            const TWielrenner& r = p.Wielrenners[slot];
            if (Bezet(r) && LeesGetal(r.Rugnummer.sv()) == nummer)
                return slot;
        }
        return 0;
    }
    return OpNaam(p.Wielrenners, tekst);
}

int OntrafelPloeg(const Poule& p, std::string_view tekst) {
    if (tekst.empty())
        return 0;
    return OpNaam(p.Ploegen, tekst);
}

int RennerOpRugnummer(const Poule& p, std::string_view tekst) {
    const std::string_view nummer = ZonderBlanken(tekst); // typed: blanks around it don't count
    if (nummer.empty() || nummer.find_first_not_of("0123456789") != std::string_view::npos ||
        LeesGetal(nummer, 0) <= 0)
        return 0;
    return OntrafelRenner(p, nummer); // the bib-number half of the messages' rule
}

} // namespace koersgok
