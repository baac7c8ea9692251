/*
 * Builds the printable rider list and, alongside it, an export table with one row per rider. By
 * team, each occupied team gets a heading, its riders in rows of three and a blank row. In the
 * other two orders, all riders are made into single texts that are sorted case-insensitively and
 * laid out in rows of three. In both cases, the export row is added in the same pass as the
 * printed text, so the two share one order. The report is empty, and not returned, when no detail
 * band was added.
 */
#include "preparation/un_qr_wielrenners.h"

#include <algorithm>
#include <numeric>

#include "pool/rennernaam.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

using namespace rapport;

namespace {

constexpr std::size_t Kolommen3 = 3;
const Stijl Klein{8};
const Stijl Kop{10, true};

// The three widths add up to 190, the same width a team heading is given when it runs over all the
// columns.
Kolommen Indeling() {
    return NaastElkaar({63, 63, 64}, Uitlijning::Links, Klein);
}

// Uses the first entry of the rider's points, so 12 points gives " -12 pt."; the result is empty
// when rider points are off.
std::string Punten(const TWielrenner& r, const RennerlijstOpties& o) {
    return o.puntenRenner ? " -" + std::to_string(r.Punten[0]) + " pt." : std::string();
}

// Texts fill rows of three, left to right; the cells left over in the last row stay empty.
void VulRijen(Rapport& r, const std::vector<std::string>& teksten, const Kolommen& k) {
    // For example, 7 texts make rows starting at 0, 3 and 6; the last row has one text and two
    // empty cells.
    for (std::size_t i = 0; i < teksten.size(); i += Kolommen3) {
        std::vector<std::string> cellen(Kolommen3);
        for (std::size_t j = 0; j < Kolommen3 && i + j < teksten.size(); ++j)
            cellen[j] = teksten[i + j];
        r.detail.push_back(Rij(BandSoort::Detail, k, std::move(cellen)));
    }
}

void LegeRij(Rapport& r, const Kolommen& k) {
    r.detail.push_back(Rij(BandSoort::Detail, k, std::vector<std::string>(Kolommen3)));
}

// The bib is printed in the order by number whatever chk_nummer says.
bool MetNummer(const RennerlijstOpties& o) {
    return o.nummer || o.volgorde == RennerlijstVolgorde::Nummer;
}

// The export table's headings: the fields the printed list shows of a rider, the team's
// country and points only where the list is printed by team.
ExportTabel TabelKoppen(const RennerlijstOpties& o) {
    const bool perPloeg = o.volgorde == RennerlijstVolgorde::Ploeg;
    ExportTabel t;
    if (MetNummer(o))
        t.kolomnamen.push_back("Rugnummer");
    t.kolomnamen.insert(t.kolomnamen.end(), {"Naam", "Nederlander", "Ploeg"});
    if (perPloeg)
        t.kolomnamen.push_back("Land");
    if (perPloeg && o.puntenPloeg)
        t.kolomnamen.push_back("Punten ploeg");
    if (o.puntenRenner)
        t.kolomnamen.push_back("Punten");
    return t;
}

// The cells must come in the same order and under the same conditions as the headings in
// TabelKoppen; a change to one needs the same change in the other.
std::vector<Cel> TabelRij(const Poule& p, const TWielrenner& w, const RennerlijstOpties& o) {
    const bool perPloeg = o.volgorde == RennerlijstVolgorde::Ploeg;
    std::vector<Cel> rij;
    if (MetNummer(o))
        rij.push_back(TekstOfGetalCel(w.Rugnummer.str()));
    rij.insert(rij.end(), {w.Naam.str(), w.Nederlander ? "ja" : "nee", PloegNaam(p, w.Ploeg)});
    if (perPloeg)
        rij.emplace_back(p.Ploegen[w.Ploeg].Land.str());
    if (perPloeg && o.puntenPloeg)
        rij.push_back(GetalCel(p.Ploegen[w.Ploeg].Punten));
    if (o.puntenRenner)
        rij.push_back(GetalCel(w.Punten[0]));
    return rij;
}

void PerPloeg(const Poule& p, const RennerlijstOpties& o, Rapport& r, const Kolommen& k) {
    // Teams come in slot order, and unused slots are skipped; a team without riders still gets its
    // heading and a blank row.
    for (int t = 1; t <= MaxPloegen; ++t) {
        const TPloeg& ploeg = p.Ploegen[t];
        if (!Bezet(ploeg))
            continue;
        std::string kop = ploeg.Naam.str() + " (" + ploeg.Land.str() + ")";
        if (o.puntenPloeg)
            kop += " - " + std::to_string(ploeg.Punten) + " punten";
        kop += ":";
        Band b = Rij(BandSoort::Detail, k, {kop, "", ""});
        b.labels[0].stijl = Kop;
        b.labels[0].breedte = 190; // a heading may run over the next columns
        r.detail.push_back(std::move(b));

        std::vector<std::string> renners;
        for (int s = 1; s <= MaxWielrenners; ++s) {
            const TWielrenner& w = p.Wielrenners[s];
            if (!Bezet(w) || w.Ploeg != t)
                continue;
            std::string tekst;
            // Here the bib follows chk_nummer alone, since MetNummer only forces it for the order
            // by number.
            if (o.nummer)
                tekst += w.Rugnummer.str() + ", ";
            tekst += w.Naam.str();
            if (w.Nederlander)
                tekst += " (NL)";
            tekst += Punten(w, o);
            renners.push_back(std::move(tekst));
            r.exportTabel->rijen.push_back(TabelRij(p, w, o));
        }
        // A rider in the first column is indented.
        for (std::size_t i = 0; i < renners.size(); i += Kolommen3)
            renners[i].insert(0, "  ");
        VulRijen(r, renners, k);
        LegeRij(r, k);
    }
}

void Gesorteerd(const Poule& p, const RennerlijstOpties& o, Rapport& r, const Kolommen& k) {
    std::vector<std::string> teksten;
    std::vector<int> slots;
    for (int s = 1; s <= MaxWielrenners; ++s) {
        const TWielrenner& w = p.Wielrenners[s];
        if (!Bezet(w))
            continue;
        std::string tekst;
        if (o.volgorde == RennerlijstVolgorde::Nummer) {
            const std::string nummer = w.Rugnummer.str();
            // A bib number is padded with leading blanks to four characters, so "7" becomes "   7,
            // ", and the numbers line up at the start of each text.
            tekst = std::string(nummer.size() < 4 ? 4 - nummer.size() : 0, ' ') + nummer + ", ";
        }
        tekst += w.Naam.str() + " ";
        if (w.Nederlander)
            tekst += "(NL) ";
        // In the order by name, the bib goes after the name between dashes, so the sort is still
        // by name.
        if (o.volgorde == RennerlijstVolgorde::Naam && o.nummer)
            tekst += "-" + w.Rugnummer.str() + "- ";
        tekst += "(" + PloegNaam(p, w.Ploeg) + ")" + Punten(w, o);
        teksten.push_back(std::move(tekst));
        slots.push_back(s);
    }
    // With no rider, no band is added, and BouwRennerlijst returns nullopt.
    if (teksten.empty())
        return;
    // Sorted as SorteerZonderHoofdletters sorts, the export rows along with the texts.
    std::vector<std::size_t> volgorde(teksten.size());
    std::iota(volgorde.begin(), volgorde.end(), std::size_t{0});
    // Indices are sorted instead of the texts, so slots[i] still names the rider of teksten[i];
    // the stable sort keeps slot order for equal texts.
    std::stable_sort(volgorde.begin(), volgorde.end(), [&](std::size_t a, std::size_t b) {
        return VoorZonderHoofdletters(teksten[a], teksten[b]);
    });
    std::vector<std::string> gesorteerd;
    gesorteerd.reserve(teksten.size());
    for (std::size_t i : volgorde) {
        gesorteerd.push_back(std::move(teksten[i]));
        r.exportTabel->rijen.push_back(TabelRij(p, p.Wielrenners[slots[i]], o));
    }
    VulRijen(r, gesorteerd, k);
    LegeRij(r, k);
}

} // namespace

std::optional<Rapport> BouwRennerlijst(const Poule& p, const RennerlijstOpties& o) {
    Rapport r;
    r.titel = "Overzicht wielrenners";
    r.paginaKop = Paginakop(p.Systeem.Titel.sv(), "Overzicht wielrenners",
                            p.Systeem.Organisatie.sv(), r.Breedte(), false);
    r.paginaVoet = Paginavoet(r.Breedte(), true);
    // The export table must be in place before PerPloeg or Gesorteerd push rows into it through
    // exportTabel.
    r.exportTabel = TabelKoppen(o);
    const Kolommen k = Indeling();
    if (o.volgorde == RennerlijstVolgorde::Ploeg)
        PerPloeg(p, o, r, k);
    else
        Gesorteerd(p, o, r, k);
    if (r.detail.empty())
        return std::nullopt;
    return r;
}

} // namespace koersgok
