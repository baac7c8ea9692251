#include "rapport/rapport.h"

#include <algorithm>
#include <stdexcept>

namespace koersgok::rapport {

int Band::Regels() const {
    int n = 1;
    for (const Label& l : labels)
        n = std::max(n, l.regel + 1);
    return n;
}

std::vector<std::string> Band::Teksten(int regel) const {
    // Lines with no labels give an empty list, and labels keep their order within the band.
    std::vector<std::string> uit;
    for (const Label& l : labels)
        if (l.regel == regel)
            uit.push_back(l.tekst);
    return uit;
}

Cel GetalCel(std::int64_t n) {
    return {std::to_string(n), Celsoort::Getal, n};
}

Cel PlaatsCel(std::string plaats) {
    int n = 0;
    for (char c : plaats) {
        // The limit is checked before each digit, so "1234567" still becomes a place but
        // "12345678" falls back to a text cell. The value never gets near the int range.
        if (c < '0' || c > '9' || n > 1'000'000)
            return Cel(std::move(plaats));
        n = n * 10 + (c - '0');
    }
    // Only the empty text reaches this check, because a non-digit returns earlier. A tie gives an
    // empty text cell, not a place.
    if (plaats.empty())
        return Cel();
    return {std::move(plaats), Celsoort::Plaats, n};
}

Cel TekstOfGetalCel(std::string tekst) {
    // Up to 15 digits: exact as a number in any spreadsheet.
    if (tekst.empty() || tekst.size() > 15 || (tekst.size() > 1 && tekst[0] == '0'))
        return Cel(std::move(tekst));
    std::int64_t n = 0;
    for (char c : tekst) {
        // Signs, decimal points and letters make the whole text a text cell, so "12a" keeps its
        // text.
        if (c < '0' || c > '9')
            return Cel(std::move(tekst));
        n = n * 10 + (c - '0');
    }
    return {std::move(tekst), Celsoort::Getal, n};
}

Kolommen NaastElkaar(const std::vector<double>& breedtes, Uitlijning u, Stijl stijl) {
    Kolommen k;
    double x = 0;
    // Each column starts where the previous one ends. Widths 10, 30 and 20 give x = 0, 10 and 40.
    for (double b : breedtes) {
        k.push_back({x, b, u, stijl});
        x += b;
    }
    return k;
}

Band Rij(BandSoort soort, const Kolommen& kolommen, std::vector<std::string> teksten) {
    if (teksten.size() > kolommen.size())
        throw std::logic_error("rapport: meer teksten dan kolommen");
    Band b;
    b.soort = soort;
    b.labels.reserve(teksten.size());
    // With fewer texts than columns, the loop stops at the last text and adds no labels for the
    // remaining columns.
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        const Kolom& k = kolommen[i];
        b.labels.push_back({std::move(teksten[i]), k.x, k.breedte, 0, k.uitlijning, k.stijl});
    }
    return b;
}

Band Rij(BandSoort soort, const Kolommen& kolommen, std::vector<Cel> cellen) {
    if (cellen.size() > kolommen.size())
        throw std::logic_error("rapport: meer cellen dan kolommen");
    Band b;
    b.soort = soort;
    b.labels.reserve(cellen.size());
    for (std::size_t i = 0; i < cellen.size(); ++i) {
        const Kolom& k = kolommen[i];
        Cel& c = cellen[i];
        // The cell's text can be moved because cellen is this call's own copy.
        b.labels.push_back({std::move(c.tekst), k.x, k.breedte, 0, k.uitlijning, k.stijl,
                            Veld::Tekst, c.soort, c.waarde});
    }
    return b;
}

Band Rij(BandSoort soort, const Kolommen& kolommen, std::initializer_list<Cel> cellen) {
    // The list's elements are const and cannot be moved, so they are copied into a vector first.
    return Rij(soort, kolommen, std::vector<Cel>(cellen));
}

Band Paginakop(std::string_view titel, std::string_view soort, std::string_view organisatie,
               double breedte, bool groot) {
    Band b;
    b.soort = BandSoort::PaginaKop;
    b.kader = true;
    const Stijl vet{10, true};
    const Stijl midden{groot ? 14.0 : 10.0, true};
    // Texts keep 2 mm from the frame.
    const double derde = (breedte - 4) / 3;
    b.labels.push_back({std::string(titel), 2, derde, 0, Uitlijning::Links, vet});
    b.labels.push_back({std::string(soort), 2 + derde, derde, 0, Uitlijning::Midden, midden});
    b.labels.push_back(
        {std::string(organisatie), 2 + 2 * derde, derde, 0, Uitlijning::Rechts, vet});
    return b;
}

Band Paginavoet(double breedte, bool metVermelding) {
    Band b;
    b.soort = BandSoort::PaginaVoet;
    b.lijnBoven = true;
    const Stijl gewoon{8};
    // The label text stays empty because the renderer fills in the moment of printing.
    b.labels.push_back({"", 0, 50, 0, Uitlijning::Links, gewoon, Veld::Afdrukmoment});
    if (metVermelding)
        b.labels.push_back({std::string(Vermelding), 50, breedte - 100, 0, Uitlijning::Midden,
                            Stijl{7, false, true}});
    b.labels.push_back(
        {"Pagina ", breedte - 50, 50, 0, Uitlijning::Rechts, gewoon, Veld::Paginanummer});
    return b;
}

} // namespace koersgok::rapport
