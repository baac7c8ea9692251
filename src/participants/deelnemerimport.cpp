/*
 * Reads participants from a spreadsheet into the pool. KopRij finds the heading row by its "Naam"
 * cell, Kolommen maps the headings to fields, and Invoer turns each later row into a participant
 * in a free slot, with a DeelnemerRegel reporting its outcome and warnings. Zoeker caches rider
 * and team lookups for the whole import, and Invoer keeps a set of names so that a name already in
 * the pool or earlier in the sheet is refused. ImporteerDeelnemers changes the pool and payments
 * in memory only, and SlaDeelnemerImportOp then writes them.
 */
#include "participants/deelnemerimport.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "invoer/antwoorden.h"
#include "participants/muteren_regels.h"
#include "pool/ontrafelen.h"
#include "pool/tekst.h"
#include "rapport/lijsttekst.h"

namespace koersgok {

namespace {

// The order of these values matters: Kolommen sorts the columns by it.
enum class Veld { Naam, Adres1, Adres2, Email, Betaald, Renner, Reserve, Vraag };

struct Kolom {
    Veld veld;
    int nummer = 0; // Renner, Reserve, Vraag: its number
    // The position of the column's cell in each row.
    std::size_t index = 0;
};

bool IsBlanco(char c) {
    // Every byte up to the space counts as blank, tabs and line breaks included; the unsigned cast
    // keeps bytes above 127 from being taken as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view Getrimd(std::string_view t) {
    while (!t.empty() && IsBlanco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsBlanco(t.back()))
        t.remove_suffix(1);
    return t;
}

// A cell as pool text: Windows-1252, without blanks around it, line breaks and tabs inside it
// as blanks.
std::string PoolTekst(std::string_view utf8) {
    // The text is converted first, then blanks are replaced, then the ends are trimmed.
    std::string t = Utf8NaarCp1252(utf8);
    for (char& c : t)
        if (IsBlanco(c))
            c = ' ';
    return std::string(Getrimd(t));
}

// A heading as compared: without regard to case or accents, one blank between words.
std::string KopSleutel(std::string_view utf8) {
    // Runs of blanks shrink to one, and leading blanks are dropped, so "Renner   12" compares like
    // "renner 12".
    const std::string grond = Grondvorm(PoolTekst(utf8));
    std::string uit;
    for (char c : grond) {
        if (c == ' ' && (uit.empty() || uit.back() == ' '))
            continue;
        uit += c;
    }
    return uit;
}

// The number after a heading's word ("renner 12" with woord "renner " gives 12).
std::optional<int> NummerNa(std::string_view kop, std::string_view woord) {
    // Only digits may follow the word, and the number must be at least 1, so "renner 12a", "renner
    // " and "renner 0" all give nullopt.
    if (!kop.starts_with(woord))
        return std::nullopt;
    const std::string_view n = kop.substr(woord.size());
    if (n.empty() || n.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto getal = LeesGetal(n);
    if (!getal || *getal < 1)
        return std::nullopt;
    return *getal;
}

std::string Getal(std::size_t n) {
    return std::to_string(n);
}

// The columns the heading row names. A heading not known, or known twice, goes to onbekend.
std::vector<Kolom> Kolommen(const TSysteem& s, const BladRij& kop,
                            std::vector<std::string>& onbekend) {
    // The pool's own captions for the address lines also count as headings, with "Adres 1" and
    // "Adres 2" when a caption is blank.
    const auto bijschrift = [](std::string_view b, const char* anders) {
        const std::string t = KopSleutel(TrimRechts(b));
        return t.empty() ? KopSleutel(anders) : t;
    };
    const std::string adres1 = bijschrift(s.Adresregel1.sv(), "Adres 1");
    const std::string adres2 = bijschrift(s.Adresregel2.sv(), "Adres 2");
    std::vector<Kolom> kolommen;
    // A second column for the same field and number is refused, so the first column is used and
    // the later one is listed as unknown.
    const auto voegToe = [&](Veld v, int nummer, std::size_t index) {
        for (const Kolom& k : kolommen)
            if (k.veld == v && k.nummer == nummer)
                return false;
        kolommen.push_back({v, nummer, index});
        return true;
    };
    for (std::size_t i = 0; i < kop.cellen.size(); ++i) {
        const std::string sleutel = KopSleutel(kop.cellen[i]);
        // Empty heading cells are skipped without being listed as unknown.
        if (sleutel.empty())
            continue;
        bool bekend = false;
        if (sleutel == "naam")
            bekend = voegToe(Veld::Naam, 0, i);
        else if (sleutel == "adres 1" || sleutel == adres1)
            bekend = voegToe(Veld::Adres1, 0, i);
        else if (sleutel == "adres 2" || sleutel == adres2)
            bekend = voegToe(Veld::Adres2, 0, i);
        else if (sleutel == "e-mail" || sleutel == "email" || sleutel == "e-mailadres" ||
                 sleutel == "emailadres")
            bekend = voegToe(Veld::Email, 0, i);
        else if (sleutel == "inleg betaald")
            bekend = voegToe(Veld::Betaald, 0, i);
        else if (const auto r = NummerNa(sleutel, "renner "))
            bekend = voegToe(Veld::Renner, *r, i);
        else if (const auto r = NummerNa(sleutel, "reserve "))
            bekend = voegToe(Veld::Reserve, *r, i);
        else if (const auto v = NummerNa(sleutel, "vraag ");
                 v && *v <= MaxVragen && VraagBestaat(s, *v))
            bekend = voegToe(Veld::Vraag, *v, i);
        if (!bekend)
            onbekend.push_back(PoolTekst(kop.cellen[i]));
    }
    // Picks, reserves and answers in the order of their numbers.
    std::stable_sort(kolommen.begin(), kolommen.end(), [](const Kolom& a, const Kolom& b) {
        // The sort is stable, ordered by field and then by number: columns "Renner 3" and "Renner
        // 1" become 1 then 3, and that is the order in which picks fill.
        return a.veld != b.veld ? a.veld < b.veld : a.nummer < b.nummer;
    });
    return kolommen;
}

// The first row with a cell "Naam".
std::optional<std::size_t> KopRij(const Rekenblad& blad) {
    // The first row that has such a cell anywhere is the heading, and rows above it are ignored.
    const std::string naam = KopSleutel(KolomNaam);
    for (std::size_t r = 0; r < blad.rijen.size(); ++r)
        for (const std::string& cel : blad.rijen[r].cellen)
            if (KopSleutel(cel) == naam)
                return r;
    return std::nullopt;
}

// A name as stored and as compared for "exists already".
std::string NaamSleutel(std::string_view opgeslagen) {
    // Names are trimmed and uppercased, so "jan " and "Jan" clash.
    return HoofdlettersAZ(Getrimd(opgeslagen));
}

// "Inleg betaald": true, false, or nullopt for a text that says neither.
std::optional<bool> Betaald(std::string_view tekst) {
    // Only whole words count, after lowercasing. An empty cell means not paid, and a text such as
    // "ja!" gives nullopt.
    const std::string t = KleineLettersAZ(tekst);
    for (std::string_view ja : {"ja", "j", "yes", "y", "x", "1", "waar", "true"})
        if (t == ja)
            return true;
    for (std::string_view nee : {"", "nee", "n", "no", "0", "onwaar", "false"})
        if (t == nee)
            return false;
    return std::nullopt;
}

// Finding riders and teams, each text looked up once.
class Zoeker {
public:
    explicit Zoeker(const Poule& p) : m_p(p) {}

    const RennerVondst& Renner(const std::string& tekst) {
        // try_emplace inserts only on the first sight of a text, so repeated texts across rows are
        // looked up once. The returned reference stays valid, because unordered_map does not move
        // its elements when it rehashes.
        const auto [it, nieuw] = m_renners.try_emplace(tekst);
        if (nieuw)
            it->second = ZoekRennerTekst(tekst);
        return it->second;
    }
    int Ploeg(const std::string& tekst) {
        // A team not found is cached as 0 too.
        const auto [it, nieuw] = m_ploegen.try_emplace(tekst, 0);
        if (nieuw)
            it->second = OntrafelPloeg(m_p, tekst);
        return it->second;
    }

private:
    // "Naam -12" as the participant list prints a rider with his bib: the rider of that bib
    // and name; otherwise the text as a participation message gives it.
    RennerVondst ZoekRennerTekst(std::string_view tekst) const {
        // The last " -" splits the text: "Jan Jansen -12" gives the name "Jan Jansen" and the bib
        // "12".
        if (const auto streep = tekst.rfind(" -"); streep != std::string_view::npos) {
            const std::string_view bib = Getrimd(tekst.substr(streep + 2));
            const std::string_view naam = Getrimd(tekst.substr(0, streep));
            if (bib.find_first_not_of("0123456789") == std::string_view::npos && !naam.empty()) {
                const std::string gezocht = HoofdlettersAZ(naam);
                // An occupied rider with the same uppercased name and the same bib is an exact
                // match.
                for (int slot = 1; slot <= MaxWielrenners; ++slot) {
                    const TWielrenner& r = m_p.Wielrenners[slot];
                    if (Bezet(r) && HoofdlettersAZ(TrimRechts(r.Naam.sv())) == gezocht &&
                        Getrimd(r.Rugnummer.sv()) == bib)
                        return {RennerVondst::Soort::Naam, slot, {}};
                }
                // Failing that, the name without the bib is searched, and the result is kept only
                // when it found a slot.
                if (RennerVondst v = ZoekRenner(m_p, naam); v.slot != 0)
                    return v;
            }
        }
        return ZoekRenner(m_p, tekst);
    }

    const Poule& m_p;
    std::unordered_map<std::string, RennerVondst> m_renners;
    std::unordered_map<std::string, int> m_ploegen;
};

// The rows of the table into the pool, one at a time.
class Invoer {
public:
    Invoer(Poule& p, Betalingen& betaald, std::vector<Kolom> kolommen)
        : m_p(p), m_betaald(betaald), m_kolommen(std::move(kolommen)), m_zoeker(p),
          m_grenzen(Grenzen(p.Systeem)) {
        // The names already in the pool are seeded, so rows repeating them count as existing.
        for (int slot = 1; slot <= Plaatsen(); ++slot)
            if (Bezet(p.Deelnemers[slot]))
                m_namen.insert(NaamSleutel(p.Deelnemers[slot].Naam.sv()));
    }

    std::optional<DeelnemerRegel> Rij(const BladRij& rij);
    int AantalBetaald() const { return m_aantalBetaald; }

private:
    // The number of participant slots of the pool.
    int Plaatsen() const {
        // Counted afresh each call, because MaakRuimte can add slots during the import.
        return static_cast<int>(std::distance(m_p.Deelnemers.begin(), m_p.Deelnemers.end()));
    }
    // The lowest empty slot from the last one taken on; the table grows past its last slot
    // (up to MaxDeelnemers) when every slot is occupied. 0 when the pool is full.
    int VrijeSlot() {
        // m_vrij only moves up, so slots already passed are never searched again.
        while (m_vrij <= Plaatsen() && Bezet(m_p.Deelnemers[m_vrij]))
            ++m_vrij;
        // Past the last slot, MaakRuimte is asked to make slot m_vrij; when it cannot, the result
        // is 0.
        return m_vrij <= Plaatsen() || m_p.Deelnemers.MaakRuimte(m_vrij) ? m_vrij : 0;
    }
    std::string Cel(const BladRij& rij, const Kolom& k) const {
        // A row shorter than the column's index gives empty text.
        return k.index < rij.cellen.size() ? PoolTekst(rij.cellen[k.index]) : std::string();
    }
    void Let(DeelnemerRegel& r, std::string tekst) {
        r.waarschuwing = true;
        r.tekst.push_back("  - " + tekst);
    }
    template <std::size_t N>
    void ZetTekst(DeelnemerRegel& r, KorteTekst<N>& veld, const std::string& tekst,
                  std::string_view naam) {
        // The field keeps at most N characters; when the text was longer, the warning quotes what
        // was stored.
        veld = tekst;
        if (tekst.size() > N)
            Let(r, std::string(naam) + " langer dan " + Getal(N) + " tekens, ingekort tot \"" +
                       veld.str() + "\".");
    }
    // Picks (reserve false) or reserves into their entries of Renners.
    void Renners(DeelnemerRegel& r, const BladRij& rij, bool reserve, TDeelnemer& d);
    // The rider of a cell; 0 after a warning when the text names nobody or several.
    int RennerVan(DeelnemerRegel& r, const std::string& tekst, const std::string& wie);
    void Antwoorden(DeelnemerRegel& r, const BladRij& rij, TDeelnemer& d);

    Poule& m_p;
    Betalingen& m_betaald;
    std::vector<Kolom> m_kolommen;
    Zoeker m_zoeker;
    Keuzegrenzen m_grenzen;
    std::unordered_set<std::string> m_namen;
    int m_vrij = 1;
    int m_aantalBetaald = 0;
};

int Invoer::RennerVan(DeelnemerRegel& r, const std::string& tekst, const std::string& wie) {
    const RennerVondst& v = m_zoeker.Renner(tekst);
    if (v.soort == RennerVondst::Soort::Meerdere) {
        std::string namen;
        for (int slot : v.kandidaten)
            namen += (namen.empty() ? "" : ", ") + TrimRechts(m_p.Wielrenners[slot].Naam.sv());
        Let(r, wie + " past op meerdere renners (" + namen + "), niet opgenomen.");
    } else if (v.slot == 0) {
        Let(r, wie + " is niet gevonden.");
    }
    return v.slot;
}

void Invoer::Renners(DeelnemerRegel& r, const BladRij& rij, bool reserve, TDeelnemer& d) {
    const Veld veld = reserve ? Veld::Reserve : Veld::Renner;
    const int max = reserve ? m_grenzen.reserves : m_grenzen.renners;
    const std::string soort = reserve ? "Reserve" : "Renner";
    // Picks fill Renners from index 1 up, and reserves fill from RennerVakken down: reserve 1 at
    // RennerVakken, reserve 2 one below it.
    const auto plaats = [&](int n) -> std::int32_t& {
        return reserve ? d.Renners[RennerVakken + 1 - n] : d.Renners[n];
    };
    int genomen = 0, opgegeven = 0;
    for (const Kolom& k : m_kolommen) {
        if (k.veld != veld)
            continue;
        const std::string tekst = Cel(rij, k);
        if (tekst.empty())
            continue;
        // Every non-empty cell counts as given, even when its rider is not found or is left out
        // later.
        ++opgegeven;
        const std::string wie = soort + " " + std::to_string(k.nummer) + " \"" + tekst + "\"";
        const int slot = RennerVan(r, tekst, wie);
        if (slot == 0)
            continue;
        bool dubbel = false;
        // A duplicate is checked only against the riders already taken in this pass.
        for (int i = 1; i <= genomen && !dubbel; ++i)
            dubbel = plaats(i) == slot;
        if (dubbel) {
            Let(r, wie + ": " + m_p.Wielrenners[slot].Naam.str() +
                       " is twee keer opgegeven, de tweede keer is weggelaten.");
            continue;
        }
        // Riders beyond the maximum are skipped quietly; the message after the loop names them in
        // total.
        if (genomen == max)
            continue;
        plaats(++genomen) = slot;
        // A reserve that is also a pick is kept, with a warning. Rij fills picks before reserves,
        // so the picks are already in place here.
        if (reserve)
            for (int i = 1; i <= m_grenzen.renners; ++i)
                if (d.Renners[i] == slot)
                    Let(r, wie + ": " + m_p.Wielrenners[slot].Naam.str() +
                               " is zowel gekozen als reserve.");
    }
    const int teVeel = opgegeven - max;
    // For example, with a maximum of 15 and 17 cells given of which 15 were taken, this says more
    // were given than asked. There is no message when fewer than 15 could be taken.
    if (teVeel > 0 && genomen == max)
        Let(r, "Er zijn meer " + std::string(reserve ? "reserves" : "renners") +
                   " opgegeven dan de " + std::to_string(max) + " gevraagde: de eerste " +
                   std::to_string(max) + " zijn genomen.");
}

void Invoer::Antwoorden(DeelnemerRegel& r, const BladRij& rij, TDeelnemer& d) {
    for (const Kolom& k : m_kolommen) {
        if (k.veld != Veld::Vraag)
            continue;
        const std::string tekst = Cel(rij, k);
        if (tekst.empty())
            continue;
        const std::string wie = "Vraag " + std::to_string(k.nummer) + " \"" + tekst + "\"";
        // Rider and team answers are stored as their slot number in text, text answers as they are
        // with length checked; other kinds are ignored.
        switch (m_p.Systeem.ExtraVragen[k.nummer].Soort) {
        case soort::Renner:
            if (const int slot = RennerVan(r, tekst, wie))
                d.Antwoorden[k.nummer] = std::to_string(slot);
            break;
        case soort::Ploeg:
            if (const int slot = m_zoeker.Ploeg(tekst))
                d.Antwoorden[k.nummer] = std::to_string(slot);
            else
                Let(r, wie + ": ploeg niet gevonden.");
            break;
        case soort::Tekst:
            ZetTekst(r, d.Antwoorden[k.nummer], tekst, "Vraag " + std::to_string(k.nummer));
            break;
        default:
            break;
        }
    }
}

std::optional<DeelnemerRegel> Invoer::Rij(const BladRij& rij) {
    // An all-blank row is skipped, with no line in the report.
    if (std::all_of(rij.cellen.begin(), rij.cellen.end(),
                    [](const std::string& c) { return Getrimd(c).empty(); }))
        return std::nullopt;
    DeelnemerRegel r;
    r.regel = rij.nummer;
    const std::string kop = "Regel " + std::to_string(rij.nummer) + ": ";
    TDeelnemer d{};
    // Starting at false means that without a "Inleg betaald" column a participant is unpaid, with
    // no warning.
    std::optional<bool> betaald = false;
    std::string betaaldTekst;
    r.tekst.emplace_back(); // the line about the row comes first, once its outcome is known
    for (const Kolom& k : m_kolommen) {
        const std::string tekst = Cel(rij, k);
        switch (k.veld) {
        case Veld::Naam:
            ZetTekst(r, d.Naam, tekst, "Naam");
            break;
        case Veld::Adres1:
            ZetTekst(r, d.Adres1, tekst, "Adres 1");
            break;
        case Veld::Adres2:
            ZetTekst(r, d.Adres2, tekst, "Adres 2");
            break;
        case Veld::Email:
            ZetTekst(r, d.Email, tekst, "E-mail");
            break;
        case Veld::Betaald:
            betaaldTekst = tekst;
            betaald = Betaald(tekst);
            break;
        default:
            break;
        }
    }
    const std::string naam = TrimRechts(d.Naam.sv());
    if (naam.empty()) {
        r.uitkomst = DeelnemerUitkomst::Geweigerd;
        // Replacing the text drops any warnings gathered so far, such as a shortened address,
        // leaving one line.
        r.tekst = {kop + "geen naam, niet toegevoegd."};
        return r;
    }
    // The insert fails for a name already in the pool and for one from an earlier row of the
    // sheet.
    if (!m_namen.insert(NaamSleutel(d.Naam.sv())).second) {
        r.uitkomst = DeelnemerUitkomst::Bestaat;
        r.tekst = {kop + "deelnemer " + naam + " bestaat al, niet toegevoegd."};
        return r;
    }
    const int slot = VrijeSlot();
    if (slot == 0) {
        // The name goes back out of the set, since the participant was not added.
        m_namen.erase(NaamSleutel(d.Naam.sv()));
        r.uitkomst = DeelnemerUitkomst::Geweigerd;
        r.tekst = {kop + naam + " niet toegevoegd: de poule is vol (" + std::to_string(Plaatsen()) +
                   " deelnemers)."};
        return r;
    }
    // Picks come before reserves so that the reserve check can see the picks.
    Renners(r, rij, false, d);
    Renners(r, rij, true, d);
    Antwoorden(r, rij, d);
    if (!betaald)
        Let(r, "Inleg betaald \"" + betaaldTekst + "\" is geen ja of nee: niet betaald.");
    // The participant is written to its slot only after everything is filled, and the payment
    // after that.
    m_p.Deelnemers[slot] = d;
    if (betaald.value_or(false)) {
        m_betaald.Zet(m_p, slot, true);
        ++m_aantalBetaald;
    }
    r.uitkomst = DeelnemerUitkomst::Toegevoegd;
    // Fills the placeholder line kept at the front.
    r.tekst.front() = kop + naam + " toegevoegd.";
    return r;
}

} // namespace

int DeelnemerImport::Aantal(DeelnemerUitkomst u) const {
    return static_cast<int>(std::count_if(
        regels.begin(), regels.end(), [u](const DeelnemerRegel& r) { return r.uitkomst == u; }));
}

// Only added rows count, since refused rows have had their text replaced.
int DeelnemerImport::Waarschuwingen() const {
    return static_cast<int>(
        std::count_if(regels.begin(), regels.end(), [](const DeelnemerRegel& r) {
            return r.waarschuwing && r.uitkomst == DeelnemerUitkomst::Toegevoegd;
        }));
}

DeelnemerImport ImporteerDeelnemers(Poule& p, Betalingen& betaald, const Rekenblad& blad) {
    DeelnemerImport uit;
    uit.meldingen = blad.meldingen;
    // Without a heading row, only the sheet's messages and this notice are returned, and gelezen
    // is not set.
    const auto kopRij = KopRij(blad);
    if (!kopRij) {
        uit.meldingen.push_back("Geen kopregel gevonden: de kolom \"Naam\" ontbreekt, er is "
                                "niets ingelezen.");
        return uit;
    }
    const BladRij& kop = blad.rijen[*kopRij];
    std::vector<std::string> onbekend;
    std::vector<Kolom> kolommen = Kolommen(p.Systeem, kop, onbekend);
    uit.meldingen.push_back("Kopregel: regel " + std::to_string(kop.nummer) + ".");
    if (!onbekend.empty()) {
        std::string lijst;
        for (const std::string& k : onbekend)
            lijst += (lijst.empty() ? "" : ", ") + k;
        uit.meldingen.push_back("Niet gebruikte kolommen: " + lijst + ".");
    }
    uit.gelezen = true;
    Invoer invoer(p, betaald, std::move(kolommen));
    // Room for every row after the heading, blank rows included.
    uit.regels.reserve(blad.rijen.size() - *kopRij);
    for (std::size_t r = *kopRij + 1; r < blad.rijen.size(); ++r)
        if (auto regel = invoer.Rij(blad.rijen[r]))
            uit.regels.push_back(std::move(*regel));
    uit.betaald = invoer.AantalBetaald();
    return uit;
}

std::string DeelnemerImportSamenvatting(const DeelnemerImport& u) {
    return "Toegevoegd: " + std::to_string(u.Aantal(DeelnemerUitkomst::Toegevoegd)) +
           "; al aanwezig: " + std::to_string(u.Aantal(DeelnemerUitkomst::Bestaat)) +
           "; geweigerd: " + std::to_string(u.Aantal(DeelnemerUitkomst::Geweigerd)) +
           "; waarschuwingen: " + std::to_string(u.Waarschuwingen()) + ".";
}

// When alleenProblemen is set, only rows for which Probleem() holds add their lines; a sheet that
// was not read gives only its messages.
std::vector<std::string> DeelnemerImportVerslag(const DeelnemerImport& u, bool alleenProblemen) {
    std::vector<std::string> uit = u.meldingen;
    if (!u.gelezen)
        return uit;
    uit.push_back(DeelnemerImportSamenvatting(u));
    for (const DeelnemerRegel& r : u.regels)
        if (!alleenProblemen || r.Probleem())
            uit.insert(uit.end(), r.tekst.begin(), r.tekst.end());
    return uit;
}

MogelijkeFout SlaDeelnemerImportOp(const Poule& p, const Betalingen& betaald,
                                   const DeelnemerImport& uitkomst) {
    // Payments are written only when some row set one, and when that write fails the participants
    // are not written.
    if (uitkomst.betaald > 0)
        if (auto fout = SchrijfBetalingen(p, betaald))
            return fout;
    return SchrijfDeelnemers(p);
}

} // namespace koersgok
