/*
 * Builds the "Verdeling" report, which counts how often each rider was picked and how often he was
 * given as the answer to each rider question. HeeftVraagKolom decides which of the question
 * columns carry a count. Columns for other questions stay blank, so every row keeps the same cell
 * positions as the header and the export names. VerdelingToont filters the occupied rider slots.
 * The keys from VerdelingSleutel are sorted and then turned back into slots, so the rows come out
 * in the chosen order. The counts Gekozen and ExtraGekozen are printed as they stand in the pool.
 */
#include "participants/un_qr_verdeling.h"

#include "pool/rennernaam.h"
#include "pool/tekst.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

using namespace rapport;

namespace {

// Rider text, pick count, the "Vraag:" column and ten question columns.
Kolommen Indeling() {
    const Stijl s{8};
    Kolommen k;
    k.push_back({0, 80, Uitlijning::Links, s});
    // Question column i starts at 108 + 8.2 * i and is 8 wide: column 0 sits at 108 and column 2
    // at 124.4, so neighbouring columns are 0.2 apart.
    k.push_back({80, 14, Uitlijning::Rechts, s});
    k.push_back({97, 10, Uitlijning::Links, s});
    for (int i = 0; i < MaxVragen; ++i)
        k.push_back({108 + 8.2 * i, 8, Uitlijning::Rechts, s});
    return k;
}

// The ">>" and slot suffix keep riders with equal texts apart, and SlotNaSleutel reads the slot
// back from the sorted key.
std::string VerdelingSleutel(const Poule& p, int slot, VerdelingVolgorde v) {
    const TWielrenner& r = p.Wielrenners[slot];
    std::string sleutel;
    switch (v) {
    case VerdelingVolgorde::Ploeg:
        sleutel = PloegNaam(p, r.Ploeg) + r.Naam.str();
        break;
    case VerdelingVolgorde::Naam:
        sleutel = r.Naam.str();
        break;
    case VerdelingVolgorde::Rugnummer: {
        std::string_view nummer = r.Rugnummer.sv();
        // Leading blanks are dropped so that a padded number and an unpadded one compare by their
        // digits.
        while (!nummer.empty() && nummer.front() == ' ')
            nummer.remove_prefix(1);
        sleutel = std::string(nummer);
        break;
    }
    }
    return sleutel + ">>" + std::to_string(slot);
}

Band Legende(const TSysteem& s, const VerdelingOpties& o) {
    Band b;
    b.soort = BandSoort::Titel;
    // Each question that has a column gets its own legend line, because regel goes up once per
    // label.
    int regel = 0;
    for (int k = 1; k <= MaxVragen; ++k)
        if (HeeftVraagKolom(s, k, o))
            b.labels.push_back(
                {"Vraag " + std::to_string(k) + " =   " + s.ExtraVragen[k].Omschrijving.str(), 0,
                 190, regel++, Uitlijning::Links, Stijl{9}});
    return b;
}

} // namespace

bool HeeftVraagKolom(const TSysteem& s, int k, const VerdelingOpties& o) {
    // Soort 0 is the kind of question whose answer is a rider slot; only those answers can be
    // counted per rider.
    return o.vragen && VraagBestaat(s, k) && s.ExtraVragen[k].Soort == 0;
}

bool VerdelingToont(const TSysteem& s, const TWielrenner& w, const VerdelingOpties& o) {
    // Without "alleen gekozen" every rider passes; with it, a rider shows only if he was picked or
    // was the answer to a question that has a column.
    if (!o.alleenGekozen || w.Gekozen > 0)
        return true;
    for (int v = 1; v <= MaxVragen; ++v)
        if (HeeftVraagKolom(s, v, o) && w.ExtraGekozen[v] > 0)
            return true;
    return false;
}

std::optional<Rapport> BouwVerdeling(const Poule& p, const VerdelingOpties& o) {
    const TSysteem& s = p.Systeem;
    Rapport r;
    r.titel = "Verdeling";
    r.paginaKop = Paginakop(s.Titel.sv(), "Verdeling", s.Organisatie.sv(), r.Breedte(), true);
    r.paginaKop.labels.push_back({"Hoe vaak is een wielrenner gekozen door de deelnemers?", 0,
                                  r.Breedte(), 1, Uitlijning::Midden, Stijl{10, true}});
    r.paginaVoet = Paginavoet(r.Breedte(), true);
    if (o.verklaring)
        r.titelBand = Legende(s, o);

    const Kolommen k = Indeling();
    // The "Vraag:" caption is printed only when question columns are shown; otherwise that header
    // cell is empty.
    std::vector<std::string> kop{"Wielrenner", "Etappes", o.vragen ? "Vraag:" : ""};
    for (int v = 1; v <= MaxVragen; ++v)
        kop.push_back(HeeftVraagKolom(s, v, o) ? "-" + std::to_string(v) + "-" : "");
    // The header uses a bold copy of the columns, so the detail rows keep normal type.
    Kolommen kk = k;
    for (Kolom& kol : kk)
        kol.stijl.vet = true;
    r.kolomKop = Rij(BandSoort::KolomKop, kk, std::move(kop));
    // The "Vraag:" column only prints a caption; the question columns are named in full.
    r.kolomnamen = {"Wielrenner", "Etappes", ""};
    for (int v = 1; v <= MaxVragen; ++v)
        r.kolomnamen.push_back(HeeftVraagKolom(s, v, o) ? "Vraag " + std::to_string(v) : "");

    std::vector<std::string> sleutels;
    // Empty rider slots are skipped before the filter, so Bezet is tested on each slot first.
    for (int slot = 1; slot <= MaxWielrenners; ++slot)
        if (Bezet(p.Wielrenners[slot]) && VerdelingToont(s, p.Wielrenners[slot], o))
            sleutels.push_back(VerdelingSleutel(p, slot, o.volgorde));
    SorteerZonderHoofdletters(sleutels);
    for (const std::string& sleutel : sleutels) {
        const TWielrenner& w = p.Wielrenners[SlotNaSleutel(sleutel)];
        std::string tekst = w.Naam.str();
        if (o.nummer)
            tekst += " -" + w.Rugnummer.str() + "-";
        if (o.ploeg)
            tekst += " (" + PloegNaam(p, w.Ploeg) + ")";
        // The empty third cell lies under the "Vraag:" caption column.
        std::vector<Cel> t{std::move(tekst), GetalCel(w.Gekozen), ""};
        for (int v = 1; v <= MaxVragen; ++v)
            t.push_back(HeeftVraagKolom(s, v, o) ? GetalCel(w.ExtraGekozen[v]) : Cel());
        r.detail.push_back(Rij(BandSoort::Detail, k, std::move(t)));
    }
    // With no rider left after the filter there is no report, and the caller prints nothing.
    if (r.detail.empty())
        return std::nullopt;
    return r;
}

} // namespace koersgok
