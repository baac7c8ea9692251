#include "pool/ontrafelen.h"

#include <algorithm>
#include <string>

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

std::string_view Getrimd(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// Every letter in small, accented ones included (Windows-1252).
std::string KleineLetters(std::string_view t) {
    std::string uit(t);
    for (char& c : uit)
        c = static_cast<char>(KleineLetter(static_cast<unsigned char>(c)));
    return uit;
}

// The occupied slots by name, in the order of the steps 2 to 4: equal, the first that
// contains the text (with every slot that does), then by Grondvorm equal, then contains.
template <class T, int C> RennerVondst OpNaam(const Tabel<T, C>& tabel, std::string_view tekst) {
    using S = RennerVondst::Soort;
    RennerVondst deel;
    std::vector<int> grondGelijk, grondDeel;
    const std::string grond = Grondvorm(tekst);
    for (int slot = 1; slot <= C; ++slot) {
        const T& r = tabel[slot];
        if (!Bezet(r))
            continue;
        const std::string_view naam = r.Naam.sv();
        if (Gelijk(TrimRechts(naam), tekst))
            return {S::Naam, slot, {}};
        if (Bevat(naam, tekst)) {
            if (deel.slot == 0)
                deel = {S::DeelNaam, slot, {}};
            deel.kandidaten.push_back(slot);
            continue;
        }
        if (deel.slot != 0 || grond.empty())
            continue;
        const std::string naamGrond = Grondvorm(TrimRechts(naam));
        if (naamGrond == grond)
            grondGelijk.push_back(slot);
        else if (naamGrond.find(grond) != std::string::npos)
            grondDeel.push_back(slot);
    }
    if (deel.slot != 0) {
        if (deel.kandidaten.size() < 2)
            deel.kandidaten.clear();
        return deel;
    }
    // Several equal without case and accents: the one with the accents as typed decides.
    if (grondGelijk.size() > 1) {
        std::vector<int> zelfdeAccenten;
        for (int slot : grondGelijk)
            if (KleineLetters(TrimRechts(tabel[slot].Naam.sv())) == KleineLetters(tekst))
                zelfdeAccenten.push_back(slot);
        if (zelfdeAccenten.size() == 1)
            return {S::Grondvorm, zelfdeAccenten.front(), {}};
    }
    const std::vector<int>& grondvorm = grondGelijk.empty() ? grondDeel : grondGelijk;
    if (grondvorm.size() == 1)
        return {S::Grondvorm, grondvorm.front(), {}};
    if (grondvorm.size() > 1)
        return {S::Meerdere, 0, grondvorm};
    return {};
}

} // namespace

RennerVondst ZoekRenner(const Poule& p, std::string_view tekst) {
    tekst = Getrimd(tekst);
    if (tekst.empty())
        return {};
    if (const auto nummer = LeesGetal(tekst); nummer && *nummer > 0) {
        for (int slot = 1; slot <= MaxWielrenners; ++slot) {
            const TWielrenner& r = p.Wielrenners[slot];
            if (Bezet(r) && LeesGetal(r.Rugnummer.sv()) == nummer)
                return {RennerVondst::Soort::Rugnummer, slot, {}};
        }
        return {};
    }
    return OpNaam(p.Wielrenners, tekst);
}

int OntrafelRenner(const Poule& p, std::string_view tekst) {
    return ZoekRenner(p, tekst).slot;
}

int OntrafelPloeg(const Poule& p, std::string_view tekst) {
    tekst = Getrimd(tekst);
    if (tekst.empty())
        return 0;
    return OpNaam(p.Ploegen, tekst).slot;
}

int RennerOpRugnummer(const Poule& p, std::string_view tekst) {
    const std::string_view nummer = ZonderBlanken(tekst); // typed: blanks around it don't count
    if (nummer.empty() || nummer.find_first_not_of("0123456789") != std::string_view::npos ||
        LeesGetal(nummer, 0) <= 0)
        return 0;
    return OntrafelRenner(p, nummer); // the bib-number half of the messages' rule
}

} // namespace koersgok
