/*
 * Supplies helpers for list reports: rank numbers that leave ties blank, a participant's reserve
 * riders, whether a question exists, money cells left blank at zero, name columns with a chosen
 * address, and an order for "text>>slot" keys. A Plaatsen object keeps the previous value between
 * calls, so rows must reach it in rank order.
 */
#include "rapport/lijsttekst.h"

#include <algorithm>

#include "pool/tekst.h"

namespace koersgok {

std::string Plaatsen::Volgende(int nummer, std::int64_t waarde) {
    // The first call always gives a number; a value equal to the one before gives an empty string,
    // so values 50, 50, 40 with numbers 1, 2, 3 give "1", "", "3".
    const bool gelijk = m_vorige && *m_vorige == waarde;
    m_vorige = waarde;
    return gelijk ? std::string() : std::to_string(nummer);
}

std::vector<int> ReserveRenners(const Poule& p, const TDeelnemer& d) {
    const int hoog = decltype(TDeelnemer::Renners)::Hoog;
    const int keuzes = std::clamp(p.Systeem.RennersPerDeelnemer, 0, hoog);
    // Reserves are limited to the entries the picks leave free: with 50 entries, 48 picks and 5
    // reserves set, 2 are read.
    const int aantal = std::clamp(p.Systeem.AantalReserves, 0, hoog - keuzes);
    std::vector<int> uit;
    for (int k = 1; k <= aantal; ++k) {
        // Read from the last entry downward, so the result starts with the top entry.
        const int renner = d.Renners[hoog + 1 - k];
        // Out-of-range and empty slots are skipped, so the result can be shorter than aantal.
        if (renner >= 1 && renner <= MaxWielrenners && Bezet(p.Wielrenners[renner]))
            uit.push_back(renner);
    }
    return uit;
}

bool VraagBestaat(const TSysteem& s, int k) {
    return !TrimRechts(s.ExtraVragen[k].Omschrijving.sv()).empty();
}

std::string GeldCel(std::int64_t centen, std::string_view valuta) {
    // Zero and negative amounts give an empty cell.
    return centen > 0 ? GeldTekst(centen, valuta) : std::string();
}

rapport::Cel BedragCel(std::int64_t centen, std::string_view valuta) {
    // A default cell is returned for zero or negative amounts, and no value is passed on.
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

// The ">>" that joins a sort key to its slot number comes before every other character, so
// that a text sorts before its continuations ("Jan>>5" before "Jan de Vries>>3", bib "1>>3"
// before "10>>2").
std::string Sleutelvorm(std::string_view sleutel) {
    std::string uit(sleutel);
    // Every '>' is replaced, so a single '>' inside the text sorts early as well.
    std::replace(uit.begin(), uit.end(), '>', '\x01');
    return uit;
}

} // namespace

bool VoorZonderHoofdletters(std::string_view a, std::string_view b) {
    return VergelijkAlfabetisch(Sleutelvorm(a), Sleutelvorm(b)) < 0;
}

void SorteerZonderHoofdletters(std::vector<std::string>& teksten) {
    // Stable, so texts that compare equal keep their input order.
    std::stable_sort(
        teksten.begin(), teksten.end(),
        [](const std::string& a, const std::string& b) { return VoorZonderHoofdletters(a, b); });
}

int SlotNaSleutel(std::string_view sleutel) {
    // The last ">>" is taken, so one inside the text itself is passed over; no ">>" or no number
    // after it gives 0, and "Jan de Vries>>3" gives 3.
    const auto p = sleutel.rfind(">>");
    if (p == std::string_view::npos)
        return 0;
    return LeesGetal(sleutel.substr(p + 2)).value_or(0);
}

} // namespace koersgok
