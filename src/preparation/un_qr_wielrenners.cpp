#include "preparation/un_qr_wielrenners.h"

#include "pool/rennernaam.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

using namespace rapport;

namespace {

constexpr std::size_t Kolommen3 = 3;
const Stijl Klein{8};
const Stijl Kop{10, true};

Kolommen Indeling() {
    return NaastElkaar({63, 63, 64}, Uitlijning::Links, Klein);
}

std::string Punten(const TWielrenner& r, const RennerlijstOpties& o) {
    return o.puntenRenner ? " -" + std::to_string(r.Punten[0]) + " pt." : std::string();
}

// Texts fill rows of three, left to right; the cells left over in the last row stay empty.
void VulRijen(Rapport& r, const std::vector<std::string>& teksten, const Kolommen& k) {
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

void PerPloeg(const Poule& p, const RennerlijstOpties& o, Rapport& r, const Kolommen& k) {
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
            if (o.nummer)
                tekst += w.Rugnummer.str() + ", ";
            tekst += w.Naam.str();
            if (w.Nederlander)
                tekst += " (NL)";
            tekst += Punten(w, o);
            renners.push_back(std::move(tekst));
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
    for (int s = 1; s <= MaxWielrenners; ++s) {
        const TWielrenner& w = p.Wielrenners[s];
        if (!Bezet(w))
            continue;
        std::string tekst;
        if (o.volgorde == RennerlijstVolgorde::Nummer) {
            const std::string nummer = w.Rugnummer.str();
            tekst = std::string(nummer.size() < 4 ? 4 - nummer.size() : 0, ' ') + nummer + ", ";
        }
        tekst += w.Naam.str() + " ";
        if (w.Nederlander)
            tekst += "(NL) ";
        if (o.volgorde == RennerlijstVolgorde::Naam && o.nummer)
            tekst += "-" + w.Rugnummer.str() + "- ";
        tekst += "(" + PloegNaam(p, w.Ploeg) + ")" + Punten(w, o);
        teksten.push_back(std::move(tekst));
    }
    if (teksten.empty())
        return;
    SorteerZonderHoofdletters(teksten);
    VulRijen(r, teksten, k);
    LegeRij(r, k);
}

} // namespace

std::optional<Rapport> BouwRennerlijst(const Poule& p, const RennerlijstOpties& o) {
    Rapport r;
    r.titel = "Overzicht wielrenners";
    r.paginaKop = Paginakop(p.Systeem.Titel.sv(), "Overzicht wielrenners",
                            p.Systeem.Organisatie.sv(), r.Breedte(), false);
    r.paginaVoet = Paginavoet(r.Breedte(), true);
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
