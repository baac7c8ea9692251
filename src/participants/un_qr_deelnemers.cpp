#include "participants/un_qr_deelnemers.h"

#include <algorithm>

#include "pool/betaald.h"
#include "pool/rennernaam.h"
#include "pool/tekst.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

using namespace rapport;

namespace {

constexpr std::size_t Cellen = 5;

Kolommen Indeling() {
    return NaastElkaar({55, 55, 55, 56, 56}, Uitlijning::Links, Stijl{8});
}

// Texts fill rows of five, left to right; the cells left over in the last row stay empty.
void VulRijen(Rapport& r, std::vector<std::string> teksten, const Kolommen& k) {
    for (std::size_t i = 0; i < teksten.size(); i += Cellen) {
        std::vector<std::string> rij(Cellen);
        for (std::size_t j = 0; j < Cellen && i + j < teksten.size(); ++j)
            rij[j] = std::move(teksten[i + j]);
        r.detail.push_back(Rij(BandSoort::Detail, k, std::move(rij)));
    }
}

std::string Renner(const Poule& p, int slot, bool rugnummer) {
    const TWielrenner& w = p.Wielrenners[slot];
    return rugnummer ? w.Naam.str() + " -" + w.Rugnummer.str() : w.Naam.str();
}

std::string Antwoord(const Poule& p, const TDeelnemer& d, int k, bool rugnummer) {
    const TExtraVraag& v = p.Systeem.ExtraVragen[k];
    const std::string_view a = d.Antwoorden[k].sv();
    const auto slot = LeesGetal(a);
    switch (v.Soort) {
    case 0:
        return slot && *slot >= 1 && *slot <= MaxWielrenners ? Renner(p, *slot, rugnummer)
                                                             : std::string();
    case 1:
        return slot ? PloegNaam(p, *slot) : std::string();
    case 2:
        return std::string(a);
    default:
        return {};
    }
}

std::string Kop(std::string_view bijschrift, const char* anders) {
    std::string kop = TrimRechts(bijschrift);
    return kop.empty() ? std::string(anders) : kop;
}

// The picks a participant has: as many as the pool asks for and a record holds.
int Keuzes(const TSysteem& s) {
    return std::clamp(s.RennersPerDeelnemer, 0, RennerVakken);
}

// As many reserve columns as the pool asks for and the picks leave room for.
int ReserveKolommen(const TSysteem& s) {
    return std::clamp(s.AantalReserves, 0, RennerVakken - Keuzes(s));
}

// The export table's headings: the fields the printed block of a participant shows, each
// pick, reserve and answer in a column of its own.
ExportTabel TabelKoppen(const TSysteem& s, const DeelnemerlijstOpties& o) {
    ExportTabel t;
    std::vector<std::string>& namen = t.kolomnamen;
    namen.push_back("Naam");
    if (o.adres1)
        namen.push_back(Kop(s.Adresregel1.sv(), "Adres 1"));
    if (o.adres2)
        namen.push_back(Kop(s.Adresregel2.sv(), "Adres 2"));
    if (o.email)
        namen.push_back("E-mail");
    namen.push_back("Inleg betaald");
    if (o.wielrenners) {
        for (int i = 1; i <= Keuzes(s); ++i)
            namen.push_back("Renner " + std::to_string(i));
        for (int i = 1; i <= ReserveKolommen(s); ++i)
            namen.push_back("Reserve " + std::to_string(i));
    }
    if (o.extra)
        for (int v = 1; v <= MaxVragen; ++v)
            if (VraagBestaat(s, v))
                namen.push_back("Vraag " + std::to_string(v));
    return t;
}

// A participant's row of the export table; the picks and reserves as printed, without the
// ones that name no rider, so that reserve k is the one printed as "k.".
std::vector<Cel> TabelRij(const Poule& p, const TDeelnemer& d, bool betaald,
                          const std::vector<std::string>& renners,
                          const std::vector<std::string>& reserves, const DeelnemerlijstOpties& o,
                          std::size_t kolommen) {
    std::vector<Cel> rij;
    rij.reserve(kolommen);
    rij.emplace_back(d.Naam.str());
    if (o.adres1)
        rij.emplace_back(d.Adres1.str());
    if (o.adres2)
        rij.emplace_back(d.Adres2.str());
    if (o.email)
        rij.emplace_back(d.Email.str());
    rij.emplace_back(betaald ? "ja" : "nee");
    if (o.wielrenners) {
        const auto keuzes = static_cast<std::size_t>(Keuzes(p.Systeem));
        for (std::size_t i = 0; i < keuzes; ++i)
            rij.emplace_back(i < renners.size() ? renners[i] : std::string());
        const std::size_t aantal = static_cast<std::size_t>(ReserveKolommen(p.Systeem));
        for (std::size_t i = 0; i < aantal; ++i)
            rij.emplace_back(i < reserves.size() ? reserves[i] : std::string());
    }
    if (o.extra)
        for (int v = 1; v <= MaxVragen; ++v)
            if (VraagBestaat(p.Systeem, v)) {
                std::string a = Antwoord(p, d, v, o.rugnummers);
                rij.push_back(p.Systeem.ExtraVragen[v].Soort == 2 ? TekstOfGetalCel(std::move(a))
                                                                  : Cel(std::move(a)));
            }
    return rij;
}

void Deelnemer(const Poule& p, const Betalingen& betalingen, int slot,
               const DeelnemerlijstOpties& o, Rapport& r, const Kolommen& k) {
    const TDeelnemer& d = p.Deelnemers[slot];
    std::string kop = d.Naam.str();
    if (o.adres1)
        kop += ", " + d.Adres1.str();
    if (o.adres2)
        kop += ", " + d.Adres2.str();
    if (o.email)
        kop += " (" + d.Email.str() + ")";
    // A row whose first cell begins with a blank is printed in normal type, others bold.
    const bool vet = !kop.empty() && kop[0] != ' ';
    // Who paid the entry fee: "inleg betaald" in the last column of the heading row.
    const bool betaald = betalingen.Betaald(p, slot);
    Band b = Rij(BandSoort::Detail, k, {kop, "", "", "", betaald ? "inleg betaald" : ""});
    b.labels[0].stijl.vet = vet;
    // The heading runs over the empty cells, up to the column of the fee when it is paid.
    b.labels[0].breedte =
        betaald ? k.back().x - k.front().x : k.back().x + k.back().breedte - k.front().x;
    r.detail.push_back(std::move(b));

    std::vector<std::string> renners, reserveTeksten;
    if (o.wielrenners) {
        const int keuzes = Keuzes(p.Systeem);
        for (int i = 1; i <= keuzes; ++i) {
            const int w = d.Renners[i];
            if (w >= 1 && w <= MaxWielrenners)
                renners.push_back(Renner(p, w, o.rugnummers));
        }
        std::vector<std::string> gedrukt = renners;
        for (std::size_t i = 0; i < gedrukt.size(); i += Cellen)
            gedrukt[i].insert(0, "  ");
        VulRijen(r, std::move(gedrukt), k);

        // The reserves in their order of priority, four a row after the caption "Reserves:".
        for (int w : ReserveRenners(p, d))
            reserveTeksten.push_back(Renner(p, w, o.rugnummers));
        for (std::size_t i = 0; i < reserveTeksten.size(); i += Cellen - 1) {
            std::vector<std::string> rij(Cellen);
            if (i == 0)
                rij[0] = "  Reserves:";
            for (std::size_t j = 0; j + 1 < Cellen && i + j < reserveTeksten.size(); ++j)
                rij[j + 1] = std::to_string(i + j + 1) + ". " + reserveTeksten[i + j];
            r.detail.push_back(Rij(BandSoort::Detail, k, std::move(rij)));
        }
    }

    if (o.extra) {
        std::vector<std::string> vragen;
        for (int v = 1; v <= MaxVragen; ++v)
            if (VraagBestaat(p.Systeem, v))
                vragen.push_back("     " + TrimRechts(p.Systeem.ExtraVragen[v].Omschrijving.sv()) +
                                 ": " + Antwoord(p, d, v, o.rugnummers));
        // Two questions a row: columns 1 and 3.
        for (std::size_t i = 0; i < vragen.size(); i += 2) {
            std::vector<std::string> rij(Cellen);
            rij[0] = "  " + vragen[i];
            if (i + 1 < vragen.size())
                rij[2] = vragen[i + 1];
            Band b = Rij(BandSoort::Detail, k, std::move(rij));
            // An answer may run over the empty cells beside it.
            b.labels[0].breedte = k[2].x - k[0].x;
            b.labels[2].breedte = k.back().x + k.back().breedte - k[2].x;
            r.detail.push_back(std::move(b));
        }
    }
    r.detail.push_back(Rij(BandSoort::Detail, k, std::vector<std::string>(Cellen)));
    r.exportTabel->rijen.push_back(
        TabelRij(p, d, betaald, renners, reserveTeksten, o, r.exportTabel->kolomnamen.size()));
}

} // namespace

std::string DeelnemerSleutel(const TDeelnemer& d, int slot, DeelnemerlijstVolgorde volgorde) {
    std::string sleutel;
    switch (volgorde) {
    case DeelnemerlijstVolgorde::Naam:
        sleutel = d.Naam.str();
        break;
    case DeelnemerlijstVolgorde::Adres:
        sleutel = d.Adres1.str() + d.Adres2.str() + d.Naam.str();
        break;
    case DeelnemerlijstVolgorde::Email:
        sleutel = d.Email.str() + d.Naam.str();
        break;
    }
    return sleutel + ">>" + std::to_string(slot);
}

std::vector<int> DeelnemersInVolgorde(const Poule& p, DeelnemerlijstVolgorde volgorde) {
    std::vector<std::string> sleutels;
    for (int s = 1; s <= p.Deelnemers.Grootte(); ++s)
        if (Bezet(p.Deelnemers[s]))
            sleutels.push_back(DeelnemerSleutel(p.Deelnemers[s], s, volgorde));
    SorteerZonderHoofdletters(sleutels);
    std::vector<int> slots;
    slots.reserve(sleutels.size());
    for (const std::string& s : sleutels)
        slots.push_back(SlotNaSleutel(s));
    return slots;
}

std::optional<Rapport> BouwDeelnemerlijst(const Poule& p, const DeelnemerlijstOpties& o) {
    Rapport r;
    r.titel = "Overzicht deelnemers";
    r.liggend = true;
    r.paginaKop = Paginakop(p.Systeem.Titel.sv(), "Overzicht deelnemers",
                            p.Systeem.Organisatie.sv(), r.Breedte(), true);
    r.paginaVoet = Paginavoet(r.Breedte(), true);
    const Kolommen k = Indeling();
    const Betalingen betaald = LeesBetalingen(p).betalingen;
    r.exportTabel = TabelKoppen(p.Systeem, o);
    const std::vector<int> slots = DeelnemersInVolgorde(p, o.volgorde);
    r.exportTabel->rijen.reserve(slots.size());
    for (int slot : slots)
        Deelnemer(p, betaald, slot, o, r, k);
    if (r.detail.empty())
        return std::nullopt;
    return r;
}

} // namespace koersgok
