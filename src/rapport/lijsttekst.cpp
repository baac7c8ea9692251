#include "rapport/lijsttekst.h"

#include <algorithm>
#include <array>

#include "pool/tekst.h"

namespace koersgok {

std::string Plaatsen::Volgende(int nummer, std::int64_t waarde) {
    const bool gelijk = m_vorige && *m_vorige == waarde;
    m_vorige = waarde;
    return gelijk ? std::string() : std::to_string(nummer);
}

std::vector<int> ReserveRenners(const Poule& p, const TDeelnemer& d) {
    const int hoog = decltype(TDeelnemer::Renners)::Hoog;
    const int keuzes = std::clamp(p.Systeem.RennersPerDeelnemer, 0, hoog);
    const int aantal = std::clamp(p.Systeem.AantalReserves, 0, hoog - keuzes);
    std::vector<int> uit;
    for (int k = 1; k <= aantal; ++k) {
        const int renner = d.Renners[hoog + 1 - k];
        if (renner >= 1 && renner <= MaxWielrenners && Bezet(p.Wielrenners[renner]))
            uit.push_back(renner);
    }
    return uit;
}

bool VraagBestaat(const TSysteem& s, int k) {
    return !TrimRechts(s.ExtraVragen[k].Omschrijving.sv()).empty();
}

std::string GeldCel(std::int64_t centen, std::string_view valuta) {
    return centen > 0 ? GeldTekst(centen, valuta) : std::string();
}

rapport::Cel BedragCel(std::int64_t centen, std::string_view valuta) {
    if (centen <= 0)
        return {};
    return {GeldTekst(centen, valuta), rapport::Celsoort::Geld, centen};
}

std::string NaamKop(const TSysteem& s, AdresKeuze adres) {
    switch (adres) {
    case AdresKeuze::Adres1:
        return "Naam, " + s.Adresregel1.str();
    case AdresKeuze::Adres2:
        return "Naam, " + s.Adresregel2.str();
    case AdresKeuze::Email:
        return "Naam, e-mail";
    case AdresKeuze::AlleenNaam:
        break;
    }
    return "Naam";
}

std::string NaamMetAdres(const TDeelnemer& d, AdresKeuze adres) {
    switch (adres) {
    case AdresKeuze::Adres1:
        return d.Naam.str() + ", " + d.Adres1.str();
    case AdresKeuze::Adres2:
        return d.Naam.str() + ", " + d.Adres2.str();
    case AdresKeuze::Email:
        return d.Naam.str() + ", " + d.Email.str();
    case AdresKeuze::AlleenNaam:
        break;
    }
    return d.Naam.str();
}

namespace {

// Per Windows-1252 byte: its base letter in capitals (accents dropped), or the byte itself.
// Letters with two base letters (Æ, Œ, ß) keep a byte of their own after their first letter's
// range, which is close enough for names.
constexpr std::array<unsigned char, 256> MaakBasis() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'a' + 'A');
    const char* groepen[] = {
        "A\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5",
        "C\xC7\xE7",
        "E\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB",
        "I\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF",
        "D\xD0\xF0",
        "N\xD1\xF1",
        "O\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8",
        "U\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC",
        "Y\xDD\xFD\xFF\x9F",
        "S\x8A\x9A",
        "Z\x8E\x9E",
    };
    for (const char* g : groepen) {
        const auto basis = static_cast<unsigned char>(g[0]);
        for (const char* p = g + 1; *p; ++p)
            t[static_cast<unsigned char>(*p)] = basis;
    }
    // The ">>" that joins a sort key to its slot number comes before every other character,
    // so that a text sorts before its continuations ("Jan>>5" before "Jan de Vries>>3",
    // bib "1>>3" before "10>>2").
    t[static_cast<unsigned char>('>')] = 1;
    return t;
}

constexpr std::array<unsigned char, 256> Basis = MaakBasis();

// The same letter in one case: capitals of Windows-1252 to small letters.
unsigned char Klein(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F)
        return 0xFF;
    return c;
}

template <class F> int Vergelijk(std::string_view a, std::string_view b, F f) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = f(static_cast<unsigned char>(a[i]));
        const unsigned char y = f(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

bool VoorZonderHoofdletters(std::string_view a, std::string_view b) {
    if (int c = Vergelijk(a, b, [](unsigned char x) { return Basis[x]; }))
        return c < 0;
    return Vergelijk(a, b, [](unsigned char x) { return Klein(x); }) < 0;
}

void SorteerZonderHoofdletters(std::vector<std::string>& teksten) {
    std::stable_sort(
        teksten.begin(), teksten.end(),
        [](const std::string& a, const std::string& b) { return VoorZonderHoofdletters(a, b); });
}

int SlotNaSleutel(std::string_view sleutel) {
    const auto p = sleutel.rfind(">>");
    if (p == std::string_view::npos)
        return 0;
    return LeesGetal(sleutel.substr(p + 2)).value_or(0);
}

} // namespace koersgok
