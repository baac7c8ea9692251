#include "mailgame/deelname.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <set>
#include <system_error>

#include "mailbericht/mailopmaak.h"
#include "mailbericht/tekstvorm.h"
#include "pool/bestand.h"
#include "pool/ontrafelen.h"
#include "pool/tekst.h"
#include "pool/tekstregel.h"
#include "pool/utf8.h"

namespace koersgok {

namespace {

int HexWaarde(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSleutelTeken(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// A character reference as UTF-8; &#0; is no character either.
void VoegCodepuntToe(std::string& uit, char32_t c) {
    VoegUtf8Toe(uit, c == 0 ? 0xFFFD : c);
}

// "+" a blank and every run of "%XX" the bytes it stands for: as UTF-8 when the run is valid
// UTF-8, otherwise each byte as Windows-1252. A '%' without two hex digits stays. UTF-8 out.
std::string ZonderProcentCodes(std::string_view waarde) {
    std::string uit;
    uit.reserve(waarde.size());
    std::size_t i = 0;
    while (i < waarde.size()) {
        if (waarde[i] == '+') {
            uit += ' ';
            ++i;
            continue;
        }
        std::string bytes;
        while (i + 2 < waarde.size() && waarde[i] == '%' && HexWaarde(waarde[i + 1]) >= 0 &&
               HexWaarde(waarde[i + 2]) >= 0) {
            bytes += static_cast<char>(HexWaarde(waarde[i + 1]) * 16 + HexWaarde(waarde[i + 2]));
            i += 3;
        }
        if (!bytes.empty()) {
            uit += IsUtf8(bytes) ? bytes : Cp1252NaarUtf8(bytes);
            continue;
        }
        uit += waarde[i++];
    }
    return uit;
}

// Numeric character references ("&#269;", "&#x10D;") as the characters they name. UTF-8.
std::string ZonderTekenverwijzingen(std::string_view tekst) {
    std::string uit;
    uit.reserve(tekst.size());
    std::size_t i = 0;
    while (i < tekst.size()) {
        if (tekst.compare(i, 2, "&#") == 0) {
            std::size_t k = i + 2;
            const bool hex = k < tekst.size() && (tekst[k] == 'x' || tekst[k] == 'X');
            if (hex)
                ++k;
            char32_t c = 0;
            std::size_t cijfers = 0;
            while (k < tekst.size() && cijfers < 8) {
                const int w = hex ? HexWaarde(tekst[k])
                                  : (tekst[k] >= '0' && tekst[k] <= '9' ? tekst[k] - '0' : -1);
                if (w < 0)
                    break;
                c = c * (hex ? 16 : 10) + static_cast<char32_t>(w);
                ++cijfers;
                ++k;
            }
            if (cijfers > 0 && k < tekst.size() && tekst[k] == ';') {
                VoegCodepuntToe(uit, c);
                i = k + 1;
                continue;
            }
        }
        uit += tekst[i++];
    }
    return uit;
}

// Where the value of key starts in the line: after "key=" standing at the start of the line
// (blanks before it allowed) or, with url, after a '&'. npos when the key is not there.
std::size_t WaardeBegin(std::string_view regel, std::string_view hoofdSleutel, bool url) {
    const std::string hoofd = HoofdlettersAZ(regel);
    for (auto pos = hoofd.find(hoofdSleutel); pos != std::string::npos;
         pos = hoofd.find(hoofdSleutel, pos + 1)) {
        const std::size_t na = pos + hoofdSleutel.size();
        if (na >= hoofd.size() || hoofd[na] != '=')
            continue;
        std::size_t voor = pos;
        while (voor > 0 && (hoofd[voor - 1] == ' ' || hoofd[voor - 1] == '\t'))
            --voor;
        if (voor == 0 || (url && hoofd[pos - 1] == '&'))
            return na + 1;
    }
    return std::string::npos;
}

// Whether a line starts a field of its own ("key=...") in a text/plain form.
bool IsVeldRegel(std::string_view regel) {
    std::size_t i = 0;
    while (i < regel.size() && (regel[i] == ' ' || regel[i] == '\t'))
        ++i;
    if (i >= regel.size() || !IsLetter(regel[i]))
        return false;
    while (i < regel.size() && IsSleutelTeken(regel[i]))
        ++i;
    return i < regel.size() && regel[i] == '=';
}

// The keys of the participation form (in capitals): a line is only read as a form line when
// it holds one of them.
bool IsEigenSleutel(std::string_view hoofd) {
    if (hoofd == "NAAM" || hoofd == "ADRES" || hoofd == "PLAATS" || hoofd == "EMAIL" ||
        hoofd == "WIELRENNERS" || hoofd == "RESERVERENNERS")
        return true;
    if (!hoofd.starts_with("VRAAG"))
        return false;
    const std::string_view nummer = hoofd.substr(5);
    return nummer.size() >= 1 && nummer.size() <= 2 &&
           nummer.find_first_not_of("0123456789") == std::string_view::npos;
}

// The key at pos (letters, digits, '_', '-') when a '=' follows it: its end, else npos.
std::size_t SleutelEind(std::string_view regel, std::size_t pos) {
    if (pos >= regel.size() || !IsLetter(regel[pos]))
        return std::string_view::npos;
    std::size_t k = pos;
    while (k < regel.size() && IsSleutelTeken(regel[k]))
        ++k;
    return k < regel.size() && regel[k] == '=' ? k : std::string_view::npos;
}

// Whether a line starts with one of the form's own keys followed by '=' (blanks before it
// allowed).
bool IsEigenVeldRegel(std::string_view regel) {
    std::size_t i = 0;
    while (i < regel.size() && (regel[i] == ' ' || regel[i] == '\t'))
        ++i;
    const std::size_t eind = SleutelEind(regel, i);
    return eind != std::string_view::npos &&
           IsEigenSleutel(HoofdlettersAZ(regel.substr(i, eind - i)));
}

// Whether a line joins the form's own fields url-encoded: "&key=" with a key of the form.
// Any other '&' (an answer "R&D=ja", a link in a signature) leaves the line plain text.
bool IsUrlRegel(std::string_view regel) {
    for (auto pos = regel.find('&'); pos != std::string_view::npos;
         pos = regel.find('&', pos + 1)) {
        const std::size_t eind = SleutelEind(regel, pos + 1);
        if (eind != std::string_view::npos &&
            IsEigenSleutel(HoofdlettersAZ(regel.substr(pos + 1, eind - pos - 1))))
            return true;
    }
    return false;
}

// A line that stands for something that is no part of the form where it was found: a line
// of another quote depth, or a line that introduces a quoted or forwarded message. A value
// never runs on into it.
constexpr std::string_view StopRegel = "\x1e";

// Where a text/plain value ends: a field of its own, a signature, a quoted line, an
// enclosed signature block.
bool IsEindeWaarde(std::string_view regel) {
    return regel == StopRegel || IsVeldRegel(regel) || regel == "-- " || regel == "--" ||
           Citaat(regel).diepte > 0 || regel.starts_with("-----BEGIN PGP") ||
           regel.starts_with("- -----BEGIN PGP");
}

bool IsRegeleinde(char c) {
    return c == '\r' || c == '\n';
}

// Resets the record as reading a message does: every text empty, every rider, answer and
// reserved pair 0. Bytes after the text lengths are cleared too, so that a participant
// entered from a message carries nothing of an earlier one into the file.
void WisNieuweDeelnemer(TDeelnemer& d) {
    d = TDeelnemer{};
}

std::string Getal(int n) {
    return std::to_string(n);
}

bool IsRennerSlot(const Poule& p, int slot) {
    return slot >= 1 && slot <= MaxWielrenners &&
           !TrimRechts(p.Wielrenners[slot].Naam.sv()).empty();
}

bool IsPloegSlot(int slot) {
    return slot >= 1 && slot <= MaxPloegen;
}

// Soort 0 rider, 1 team; anything else is a free text, as the form page offers it.
enum class VraagSoort { Renner, Ploeg, Tekst };
VraagSoort SoortVan(const TExtraVraag& v) {
    return v.Soort == 0 ? VraagSoort::Renner : v.Soort == 1 ? VraagSoort::Ploeg : VraagSoort::Tekst;
}

constexpr std::size_t MaxTekstAntwoord = 25;

// What the reading found that the organiser must see: remarks (Windows-1252) and, for those
// that mean data may be missing, a short reason (UTF-8) to leave the message for review.
struct Bevindingen {
    std::vector<std::string> opmerkingen;
    std::vector<std::string> twijfels;
    void Twijfel(std::string reden) {
        if (std::find(twijfels.begin(), twijfels.end(), reden) == twijfels.end())
            twijfels.push_back(std::move(reden));
    }
};

std::string Namen(const Poule& p, const std::vector<int>& slots) {
    std::string uit;
    for (std::size_t i = 0; i < slots.size() && i < 5; ++i)
        uit += (i ? ", " : "") + TrimRechts(p.Wielrenners[slots[i]].Naam.sv());
    if (slots.size() > 5)
        uit += ", ...";
    return uit;
}

// The rider a piece names, with a remark when it names nobody or several.
int LeesStuk(const Poule& p, const std::string& stuk, std::string_view enkel, Bevindingen& b) {
    const RennerVondst v = ZoekRenner(p, stuk);
    const std::string wie = std::string(enkel) + " \"" + stuk + "\"";
    switch (v.soort) {
    case RennerVondst::Soort::Geen:
        b.opmerkingen.push_back(wie + " is niet gevonden.");
        b.Twijfel("wielrenner niet gevonden");
        break;
    case RennerVondst::Soort::Meerdere:
        b.opmerkingen.push_back(wie + " past op meer renners (" + Namen(p, v.kandidaten) +
                                "): er is geen gekozen.");
        b.Twijfel("wielrenner niet eenduidig");
        break;
    case RennerVondst::Soort::DeelNaam:
        if (!v.kandidaten.empty())
            b.opmerkingen.push_back(wie + " past op meer renners (" + Namen(p, v.kandidaten) +
                                    "): " + TrimRechts(p.Wielrenners[v.slot].Naam.sv()) +
                                    " is genomen.");
        break;
    default:
        break;
    }
    return v.slot;
}

// The riders of one list into their entries; what looks unintended goes into the findings.
void LeesLijst(const Poule& p, const std::vector<std::string>& stukken, int aantal,
               const std::function<int&(int)>& plaats, std::string_view enkel,
               std::string_view meervoud, Bevindingen& b) {
    int n = 0, gevonden = 0;
    for (const std::string& stuk : stukken) {
        ++n;
        const int slot = LeesStuk(p, stuk, enkel, b);
        if (n <= aantal) {
            plaats(n) = slot;
            gevonden += slot != 0;
        }
    }
    if (n > aantal)
        b.opmerkingen.push_back("Er zijn " + Getal(n) + " " + std::string(meervoud) +
                                " opgegeven waar " + Getal(aantal) + " gevraagd zijn: de eerste " +
                                Getal(aantal) + " zijn genomen.");
    if (aantal <= 0)
        return;
    if (n == 0) {
        b.opmerkingen.push_back("Er zijn geen " + std::string(meervoud) + " opgegeven.");
        b.Twijfel("geen " + std::string(meervoud));
    } else if (gevonden < aantal) {
        b.opmerkingen.push_back("Er zijn " + Getal(gevonden) + " " + std::string(meervoud) +
                                " gevonden waar er " + Getal(aantal) + " gevraagd zijn.");
        b.Twijfel("minder " + std::string(meervoud) + " dan gevraagd");
    }
}

void LeesRenners(const Poule& p, const FormulierTekst& velden, TDeelnemer& d, Bevindingen& b) {
    const int keuzes = AantalKeuzes(p.Systeem);
    LeesLijst(
        p, velden.Lijst("wielrenners"), keuzes, [&d](int n) -> int& { return d.Renners[n]; },
        "Wielrenner", "wielrenners", b);
    const int reserves = AantalReservesBinnen(p.Systeem);
    if (reserves > 0)
        LeesLijst(
            p, velden.Lijst("reserverenners"), reserves,
            [&d](int k) -> int& { return d.Renners[ReservePlaats(k)]; }, "Reserverenner",
            "reserverenners", b);
}

// A rider twice among the picks and reserves, or a pick that is also a reserve.
void ControleerDubbel(const Poule& p, const TDeelnemer& d, std::vector<std::string>& opmerkingen) {
    const int keuzes = AantalKeuzes(p.Systeem);
    const int reserves = AantalReservesBinnen(p.Systeem);
    std::vector<std::pair<int, bool>> gezien; // slot, as a reserve
    const auto naam = [&p](int slot) { return p.Wielrenners[slot].Naam.str(); };
    const auto kijk = [&](int slot, bool reserve) {
        if (!IsRennerSlot(p, slot))
            return;
        for (const auto& [s, r] : gezien) {
            if (s != slot)
                continue;
            if (r == reserve)
                opmerkingen.push_back("Wielrenner " + naam(slot) + " is twee keer opgegeven.");
            else
                opmerkingen.push_back("Wielrenner " + naam(slot) +
                                      " is zowel gekozen als reserve.");
            return;
        }
        gezien.push_back({slot, reserve});
    };
    for (int i = 1; i <= keuzes; ++i)
        kijk(d.Renners[i], false);
    for (int k = 1; k <= reserves; ++k)
        kijk(d.Renners[ReservePlaats(k)], true);
}

void LeesAntwoorden(const Poule& p, const FormulierTekst& velden, TDeelnemer& d, Bevindingen& b) {
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = p.Systeem.ExtraVragen[k];
        if (!VraagBestaat(v))
            continue;
        const std::string waarde = velden.Veld("vraag" + Getal(k));
        switch (SoortVan(v)) {
        case VraagSoort::Renner:
            d.Antwoorden[k] = Getal(waarde.find_first_not_of(" \t") == std::string::npos
                                        ? 0
                                        : LeesStuk(p, waarde, "Antwoord op vraag " + Getal(k), b));
            break;
        case VraagSoort::Ploeg:
            d.Antwoorden[k] = Getal(OntrafelPloeg(p, waarde));
            break;
        case VraagSoort::Tekst:
            d.Antwoorden[k] = std::string_view(waarde).substr(0, MaxTekstAntwoord);
            break;
        }
    }
}

// "<bib>: <name>" for an entry that holds a rider, nothing otherwise.
bool RennerRegel(const Poule& p, int slot, std::vector<std::string>& regels) {
    if (!IsRennerSlot(p, slot))
        return false;
    const TWielrenner& r = p.Wielrenners[slot];
    regels.push_back(r.Rugnummer.str() + ": " + r.Naam.str());
    return true;
}

std::vector<std::string> Analyse(const Poule& p, const TDeelnemer& d) {
    const TSysteem& s = p.Systeem;
    std::vector<std::string> a;
    a.push_back("Naam van deelnemer : " + d.Naam.str());
    a.push_back("Adres van deelnemer : " + d.Adres1.str());
    a.push_back("Woonplaats deelnemer : " + d.Adres2.str());
    a.push_back("Email-adres : " + d.Email.str());
    a.push_back("---------------- wielrenners ------------------");
    int ingevuld = 0;
    for (int i = 1; i <= AantalKeuzes(s); ++i)
        ingevuld += RennerRegel(p, d.Renners[i], a);
    a.push_back("Wielrenners gevraagd: " + Getal(s.RennersPerDeelnemer));
    a.push_back("Wielrenners ingevuld: " + Getal(ingevuld));
    a.push_back("---------------- reserves ------------------");
    int reserves = 0;
    for (int k = 1; k <= AantalReservesBinnen(s); ++k)
        reserves += RennerRegel(p, d.Renners[ReservePlaats(k)], a);
    a.push_back("Reserverenners gevraagd: " + Getal(s.AantalReserves));
    a.push_back("Reserverenners ingevuld: " + Getal(reserves));
    a.push_back("--------------- extra vragen -----------------");
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = s.ExtraVragen[k];
        if (!VraagBestaat(v))
            continue;
        const std::string kop = "Vraag " + Getal(k) + ": ";
        const int slot = AntwoordSlot(d.Antwoorden[k]);
        switch (SoortVan(v)) {
        case VraagSoort::Renner:
            if (slot >= 1 && slot <= MaxWielrenners)
                a.push_back(kop + p.Wielrenners[slot].Naam.str());
            break;
        case VraagSoort::Ploeg:
            if (IsPloegSlot(slot))
                a.push_back(kop + p.Ploegen[slot].Naam.str());
            break;
        case VraagSoort::Tekst:
            a.push_back(kop + d.Antwoorden[k].str());
            break;
        }
    }
    return a;
}

int ZelfdeNaam(const Poule& p, std::string_view naam) {
    const std::string gezocht = TrimRechts(naam);
    for (int slot = 1; slot <= p.Deelnemers.Grootte(); ++slot)
        if (TrimRechts(p.Deelnemers[slot].Naam.sv()) == gezocht)
            return slot;
    return 0;
}

// The slot a new participant gets: beyond the table's last one when all are occupied.
int EersteLege(const Poule& p) {
    return VrijeDeelnemerSlot(p);
}

} // namespace

namespace {

bool HeeftProcentCode(std::string_view r) {
    for (std::size_t i = 0; i + 2 < r.size(); ++i)
        if (r[i] == '%' && HexWaarde(r[i + 1]) >= 0 && HexWaarde(r[i + 2]) >= 0)
            return true;
    return false;
}

// A caption of the form typed by hand, "Naam:" or "E-mail adres :", as the form's key.
struct Bijschrift {
    std::string sleutel; // lower case, as the form's key; empty when the line has none
    std::string waarde;  // the text after the ':'
};

Bijschrift LeesBijschrift(std::string_view regel) {
    const auto dubbelepunt = regel.find(':');
    if (dubbelepunt == std::string_view::npos || dubbelepunt > 40)
        return {};
    std::string kop;
    for (char c : regel.substr(0, dubbelepunt))
        if (c != ' ' && c != '\t' && c != '-' && c != '_' && c != '*')
            kop += c;
    kop = HoofdlettersAZ(kop);
    std::string_view waarde = regel.substr(dubbelepunt + 1);
    while (!waarde.empty() && (waarde.front() == ' ' || waarde.front() == '\t'))
        waarde.remove_prefix(1);
    struct Paar {
        std::string_view kop, sleutel;
    };
    static constexpr Paar Paren[] = {
        {"NAAM", "naam"},
        {"ADRES", "adres"},
        {"WOONPLAATS", "plaats"},
        {"PLAATS", "plaats"},
        {"EMAIL", "email"},
        {"EMAILADRES", "email"},
        {"RENNERS", "wielrenners"},
        {"WIELRENNERS", "wielrenners"},
        {"RESERVES", "reserverenners"},
        {"RESERVERENNERS", "reserverenners"},
    };
    for (const Paar& paar : Paren)
        if (kop == paar.kop)
            return {std::string(paar.sleutel), std::string(waarde)};
    if (kop.starts_with("VRAAG") && IsEigenSleutel(kop))
        return {KleineLettersAZ(kop), std::string(waarde)};
    return {};
}

// A line that introduces a forwarded message in the text ("---------- Forwarded message
// ---------", "Begin forwarded message:", "-----Original Message-----", ...).
bool IsDoorstuurRegel(std::string_view regel) {
    const std::string r = HoofdlettersAZ(regel);
    return r.find("FORWARDED MESSAGE") != std::string::npos ||
           r.find("DOORGESTUURD BERICHT") != std::string::npos ||
           r.find("ORIGINAL MESSAGE") != std::string::npos ||
           r.find("OORSPRONKELIJK BERICHT") != std::string::npos ||
           r.find("BEGIN FORWARDED") != std::string::npos;
}

// The lines of one quote depth without their quote marks; every other line, and at depth 0
// a line that introduces the quote below it ("Op ... schreef Jan:"), stands as StopRegel.
std::vector<std::string> OpDiepte(const std::vector<std::string>& regels, int diepte) {
    std::vector<std::string> uit;
    uit.reserve(regels.size());
    for (std::size_t i = 0; i < regels.size(); ++i) {
        const CitaatRegel c = Citaat(regels[i]);
        if (c.diepte != diepte) {
            uit.emplace_back(StopRegel);
            continue;
        }
        const bool inleiding = diepte == 0 && i + 1 < regels.size() &&
                               Citaat(regels[i + 1]).diepte > 0 && !regels[i].empty() &&
                               regels[i].back() == ':';
        uit.emplace_back(inleiding ? std::string(StopRegel) : std::string(c.tekst));
    }
    return uit;
}

// The quote depths the lines have, from the least deep; 0 always.
std::set<int> Diepten(const std::vector<std::string>& regels) {
    std::set<int> diepten{0};
    for (const std::string& r : regels)
        if (diepten.size() < 10)
            diepten.insert(Citaat(r).diepte);
    return diepten;
}

} // namespace

FormulierTekst::FormulierTekst(const std::vector<std::string>& regels) : m_regels(regels) {
    m_urlRegel.resize(m_regels.size());
    bool blank = false, teken = false;
    for (std::size_t i = 0; i < m_regels.size(); ++i) {
        const std::string& r = m_regels[i];
        const bool url = IsUrlRegel(r);
        const bool veld = url || IsEigenVeldRegel(r);
        if (veld && !m_gevonden) {
            m_gevonden = true;
            m_eersteVeld = i;
        }
        m_urlRegel[i] = url;
        m_url = m_url || url;
        if (!veld || url)
            continue;
        blank = blank || r.find_first_of(" \t") != std::string::npos;
        teken = teken || r.find('+') != std::string::npos || HeeftProcentCode(r);
    }
    // A form of one field as a browser encodes it: no blank, and a '+' or an escape.
    if (!m_url && teken && !blank)
        m_url = m_urlZonderEn = true;
    if (!m_gevonden)
        LeesGetypt();
}

void FormulierTekst::LeesGetypt() {
    std::vector<std::string> velden;
    bool naam = false, renner = false;
    std::string lijst; // the list whose lines follow, empty for none
    bool lijstGevuld = false;
    std::size_t eerste = 0;
    for (std::size_t i = 0; i < m_regels.size(); ++i) {
        const std::string& r = m_regels[i];
        const Bijschrift b = LeesBijschrift(r);
        if (!b.sleutel.empty()) {
            if (velden.empty())
                eerste = i;
            velden.push_back(b.sleutel + "=" + b.waarde);
            const bool isLijst = b.sleutel == "wielrenners" || b.sleutel == "reserverenners";
            lijst = isLijst ? b.sleutel : "";
            lijstGevuld = b.waarde.find_first_not_of(" \t") != std::string::npos;
            naam = naam ||
                   (b.sleutel == "naam" && b.waarde.find_first_not_of(" \t") != std::string::npos);
            renner = renner || (b.sleutel == "wielrenners" &&
                                b.waarde.find_first_not_of(" \t,;") != std::string::npos);
            continue;
        }
        // A list runs on to the next caption, a blank line after its riders or the end of
        // what was typed.
        const bool leeg = r.find_first_not_of(" \t") == std::string::npos;
        if (lijst.empty() || IsEindeWaarde(r) || (leeg && lijstGevuld)) {
            lijst.clear();
            velden.emplace_back(StopRegel);
            continue;
        }
        lijstGevuld = lijstGevuld || !leeg;
        velden.push_back(r);
        renner =
            renner || (lijst == "wielrenners" && r.find_first_not_of(" \t,;") != std::string::npos);
    }
    if (!naam || !renner)
        return;
    m_regels = std::move(velden);
    m_urlRegel.assign(m_regels.size(), false);
    m_gevonden = m_getypt = true;
    m_eersteVeld = eerste;
}

FormulierTekst::FormulierTekst(const Bericht& bericht)
    : FormulierTekst(std::vector<std::string>{}) {
    // One text: outside its quotes first, then its quotes from the least deep.
    const auto probeer = [this](const std::vector<std::string>& regels,
                                const std::string& herkomst) {
        const std::set<int> diepten = Diepten(regels);
        for (const int d : diepten) {
            FormulierTekst f(diepten.size() == 1 ? regels : OpDiepte(regels, d));
            if (!f.m_gevonden)
                continue;
            std::string waar = herkomst;
            if (d > 0) {
                waar = herkomst.empty() ? "een geciteerd deel van het bericht"
                                        : herkomst + ", in een geciteerd deel";
            } else if (waar.empty()) {
                for (std::size_t i = 0; i < f.m_eersteVeld && i < regels.size(); ++i)
                    if (IsDoorstuurRegel(regels[i])) {
                        waar = "een doorgestuurd bericht in de tekst";
                        break;
                    }
            }
            *this = std::move(f);
            m_herkomst = std::move(waar);
            return true;
        }
        return false;
    };
    if (probeer(bericht.regels, ""))
        return;
    for (const BijgevoegdeTekst& t : bericht.bijgevoegd)
        if (probeer(t.regels, t.herkomstUtf8))
            return;
}

FormulierTekst::Ruw FormulierTekst::RuweWaarde(std::string_view sleutel) const {
    const std::string hoofdSleutel = HoofdlettersAZ(sleutel);
    if (hoofdSleutel.empty())
        return {};
    for (std::size_t i = 0; i < m_regels.size(); ++i) {
        const std::string& regel = m_regels[i];
        const bool url = m_urlRegel[i] || m_urlZonderEn;
        const std::size_t begin = WaardeBegin(regel, hoofdSleutel, url);
        if (begin == std::string::npos)
            continue;
        std::string waarde = regel.substr(begin, MaxVeldLengte);
        if (url) {
            if (const auto en = waarde.find('&'); en != std::string::npos)
                waarde.resize(en);
            if (const auto cr = waarde.find('\r'); cr != std::string::npos)
                waarde.resize(cr);
            return {waarde, true};
        }
        // A text/plain value continues on the lines that start no field of their own.
        for (std::size_t k = i + 1; k < m_regels.size() && waarde.size() < MaxVeldLengte; ++k) {
            const std::string& volgende = m_regels[k];
            if (IsEindeWaarde(volgende))
                break;
            waarde += '\n';
            waarde += volgende;
        }
        if (waarde.size() > MaxVeldLengte)
            waarde.resize(MaxVeldLengte);
        return {waarde, url};
    }
    return {};
}

std::string FormulierTekst::Decodeer(const Ruw& ruw) {
    const std::string utf8 =
        ZonderTekenverwijzingen(ruw.url ? ZonderProcentCodes(ruw.waarde) : ruw.waarde);
    std::string uit = Utf8NaarCp1252(IsUtf8(utf8) ? utf8 : Cp1252NaarUtf8(utf8));
    for (char& c : uit) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 32 || b == 127) && !IsRegeleinde(c))
            c = ' ';
    }
    return uit;
}

std::string FormulierTekst::Veld(std::string_view sleutel) const {
    Ruw ruw = RuweWaarde(sleutel);
    if (!ruw.url) // a text/plain field of one line: its first line
        ruw.waarde.resize(std::min(ruw.waarde.size(), ruw.waarde.find('\n')));
    std::string waarde = Decodeer(ruw);
    for (char& c : waarde)
        if (IsRegeleinde(c))
            c = ' ';
    return waarde;
}

std::vector<std::string> FormulierTekst::Lijst(std::string_view sleutel) const {
    return SplitsRennerLijst(Decodeer(RuweWaarde(sleutel)));
}

std::string LeesVeld(const std::vector<std::string>& regels, std::string_view sleutel) {
    return FormulierTekst(regels).Veld(sleutel);
}

std::vector<std::string> SplitsRennerLijst(std::string_view waarde) {
    std::vector<std::string> stukken;
    const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\xa0'; };
    std::size_t begin = 0;
    while (begin <= waarde.size()) {
        auto eind = waarde.find_first_of("\r\n,;", begin);
        if (eind == std::string_view::npos)
            eind = waarde.size();
        std::string_view stuk = waarde.substr(begin, eind - begin);
        while (!stuk.empty() && blanco(stuk.front()))
            stuk.remove_prefix(1);
        while (!stuk.empty() && blanco(stuk.back()))
            stuk.remove_suffix(1);
        if (!stuk.empty())
            stukken.emplace_back(stuk);
        begin = eind + 1;
    }
    return stukken;
}

int AantalKeuzes(const TSysteem& s) {
    return std::clamp<int>(s.RennersPerDeelnemer, 0, RennerPlaatsen);
}

int AantalReservesBinnen(const TSysteem& s) {
    return std::clamp<int>(s.AantalReserves, 0, RennerPlaatsen - AantalKeuzes(s));
}

BerichtAnalyse AnalyseerBericht(const Poule& p, const Bericht& bericht,
                                TDeelnemer& nieuweDeelnemer) {
    TDeelnemer& d = nieuweDeelnemer;
    WisNieuweDeelnemer(d);
    BerichtAnalyse uit;
    const FormulierTekst velden(bericht);
    if (!velden.Gevonden()) {
        uit.regels.emplace_back(GeenFormulierRegel);
        for (std::string& r : Analyse(p, d))
            uit.regels.push_back(std::move(r));
        uit.twijfels.emplace_back("geen deelnameformulier");
        return uit;
    }
    uit.formulier = true;
    Bevindingen b;
    if (!velden.HerkomstUtf8().empty())
        b.opmerkingen.push_back("Het formulier staat in " + Utf8NaarCp1252(velden.HerkomstUtf8()) +
                                ".");
    if (velden.Getypt())
        b.opmerkingen.push_back("Het formulier is met de hand getypt (\"Naam: ...\").");
    d.Naam = velden.Veld("naam");
    d.Adres1 = velden.Veld("adres");
    d.Adres2 = velden.Veld("plaats");
    d.Email = velden.Veld("email");
    if (!HeeftNaam(d)) {
        b.opmerkingen.push_back("Er is geen naam ingevuld.");
        b.Twijfel("geen naam");
    }
    LeesRenners(p, velden, d, b);
    ControleerDubbel(p, d, b.opmerkingen);
    const std::string adres = TrimRechts(d.Email.sv());
    if (adres.empty() && p.Systeem.EmailInvullen)
        b.opmerkingen.push_back("Er is geen e-mailadres ingevuld.");
    if (!adres.empty() && !IsMailadres(adres))
        b.opmerkingen.push_back("Het e-mailadres \"" + adres + "\" is geen geldig adres.");
    LeesAntwoorden(p, velden, d, b);
    uit.regels = Analyse(p, d);
    uit.opmerkingen = std::move(b.opmerkingen);
    uit.twijfels = std::move(b.twijfels);
    return uit;
}

std::vector<std::string> VerwerkBericht(const Poule& p, const Bericht& bericht,
                                        TDeelnemer& nieuweDeelnemer,
                                        std::vector<std::string>* opmerkingen) {
    BerichtAnalyse a = AnalyseerBericht(p, bericht, nieuweDeelnemer);
    if (opmerkingen)
        *opmerkingen = std::move(a.opmerkingen);
    return std::move(a.regels);
}

std::vector<std::string> AnalyseMetOpmerkingen(std::vector<std::string> analyse,
                                               const std::vector<std::string>& opmerkingen) {
    if (!opmerkingen.empty())
        analyse.emplace_back();
    for (const std::string& o : opmerkingen)
        analyse.push_back("Let op: " + o);
    return analyse;
}

bool HeeftNaam(const TDeelnemer& d) {
    return Bezet(d);
}

bool VraagBestaat(const TExtraVraag& v) {
    return !TrimRechts(v.Omschrijving.sv()).empty();
}

int AntwoordSlot(const KorteTekst<50>& antwoord) {
    return LeesGetal(antwoord.sv(), 0);
}

int DeelnemerMetNaam(const Poule& p, std::string_view naam) {
    return ZelfdeNaam(p, naam);
}

bool KanWordenOpgenomen(const Poule& p, const TDeelnemer& nieuweDeelnemer) {
    return ZelfdeNaam(p, nieuweDeelnemer.Naam.sv()) > 0 || EersteLege(p) > 0;
}

InvoerUitkomst KiesPlaats(const Poule& p, TDeelnemer& nieuweDeelnemer, InvoerVragen& vragen) {
    TDeelnemer& d = nieuweDeelnemer;
    if (!HeeftNaam(d))
        return {InvoerUitkomst::Soort::GeenNaam, 0, {}};
    int doel = ZelfdeNaam(p, d.Naam.sv());
    // A name that is taken: replace that participant, or another name that is not taken.
    while (doel > 0 && !vragen.Vervangen()) {
        const std::optional<std::string> naam = vragen.NieuweNaam(d.Naam.str());
        if (!naam)
            return {InvoerUitkomst::Soort::Geannuleerd, 0, {}};
        d.Naam = *naam;
        if (!HeeftNaam(d))
            return {InvoerUitkomst::Soort::GeenNaam, 0, {}};
        doel = ZelfdeNaam(p, d.Naam.sv());
        if (doel == 0)
            doel = -1; // a free name: the first empty slot
    }
    if (doel <= 0)
        doel = EersteLege(p);
    if (doel == 0)
        return {InvoerUitkomst::Soort::Vol, 0, {}};
    return {InvoerUitkomst::Soort::Ingevoerd, doel, {}};
}

InvoerUitkomst ZetOpPlaats(Poule& p, const TDeelnemer& nieuweDeelnemer, int slot) {
    const int grootte = p.Deelnemers.Grootte();
    if (!p.Deelnemers.MaakRuimte(slot))
        return {InvoerUitkomst::Soort::Vol, 0, {}};
    const TDeelnemer oud = p.Deelnemers[slot];
    p.Deelnemers[slot] = nieuweDeelnemer;
    if (auto fout = SchrijfDeelnemers(p)) {
        p.Deelnemers[slot] = oud;
        p.Deelnemers.ZetGrootte(grootte); // a slot added for it goes again
        return {InvoerUitkomst::Soort::Fout, 0, fout};
    }
    return {InvoerUitkomst::Soort::Ingevoerd, slot, {}};
}

InvoerUitkomst NeemDeelnemerOp(Poule& p, TDeelnemer& nieuweDeelnemer, InvoerVragen& vragen) {
    const InvoerUitkomst plaats = KiesPlaats(p, nieuweDeelnemer, vragen);
    if (plaats.soort != InvoerUitkomst::Soort::Ingevoerd)
        return plaats;
    return ZetOpPlaats(p, nieuweDeelnemer, plaats.slot);
}

std::string VeiligeBestandsnaam(std::string_view naam) {
    std::string uit(naam);
    for (char& c : uit) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            c = '_';
    }
    if (uit.empty() || uit == "." || uit == "..")
        uit = "_";
    return uit;
}

std::filesystem::path AnalyseBestand(const Poule& p, std::string_view naam) {
    return PadVanMap(p.Systeem.EmailVerwerktMap.sv(), p.WerkMap) /
           Cp1252NaarUtf8(VeiligeBestandsnaam(naam) + ".txt");
}

std::filesystem::path NieuwAnalyseBestand(const Poule& p, std::string_view naam) {
    std::filesystem::path pad = AnalyseBestand(p, naam);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(pad, ec)); ++n)
        pad = AnalyseBestand(p, std::string(naam) + " (" + std::to_string(n) + ")");
    return pad;
}

MogelijkeFout SchrijfAnalyse(const Poule& p, std::string_view naam,
                             const std::vector<std::string>& regels,
                             std::filesystem::path* gekozen) {
    const std::filesystem::path pad = NieuwAnalyseBestand(p, naam);
    if (gekozen)
        *gekozen = pad;
    std::error_code ec;
    std::filesystem::create_directories(pad.parent_path(), ec); // a failure shows on writing
    std::string inhoud;
    for (const std::string& r : regels)
        inhoud += Cp1252NaarUtf8(r) + "\n";
    return SchrijfVeilig(pad, std::move(inhoud));
}

std::filesystem::path VerwerktLijst(const Poule& p) {
    return PadVanMap(p.Systeem.EmailVerwerktMap.sv(), p.WerkMap) / "verwerkte-berichten.lst";
}

namespace {

// A message's line in the list: a fixed-size hash of its identification, so that a list
// stays small whatever a message puts in its headers. Lists written before held the
// identification itself; such a line counts through its hash.
constexpr std::string_view HashVoorvoegsel = "h:";

std::string LijstRegel(std::string_view kenmerk) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a, 64 bits
    for (const char c : kenmerk) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char tekst[24];
    std::snprintf(tekst, sizeof tekst, "h:%016llx", static_cast<unsigned long long>(h));
    return tekst;
}

// An older line held the identification with control characters as blanks.
std::string OudeRegel(std::string_view kenmerk) {
    std::string regel(kenmerk);
    for (char& c : regel)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return regel;
}

struct VerwerktInhoud {
    std::string inhoud;
    MogelijkeFout fout;
};

VerwerktInhoud LeesVerwerkt(const std::filesystem::path& pad) {
    Gelezen g = LeesEigenBestand(pad, MaxVerwerktLijst + 1);
    if (!g.fout && g.inhoud.size() > MaxVerwerktLijst)
        g.fout = BestandsFout{pad, "lezen", "het bestand is groter dan 16 MB"};
    return {std::move(g.inhoud), std::move(g.fout)};
}

} // namespace

VerwerktStand ZoekVerwerkt(const Poule& p, std::string_view kenmerk) {
    const VerwerktInhoud lijst = LeesVerwerkt(VerwerktLijst(p));
    if (lijst.fout)
        return {false, lijst.fout};
    const std::string regel = LijstRegel(kenmerk);
    std::size_t begin = 0;
    while (begin < lijst.inhoud.size()) {
        auto eind = lijst.inhoud.find('\n', begin);
        if (eind == std::string::npos)
            eind = lijst.inhoud.size();
        const std::string_view r =
            ZonderCr(std::string_view(lijst.inhoud).substr(begin, eind - begin));
        if (r == regel || (!r.starts_with(HashVoorvoegsel) && r == OudeRegel(kenmerk)))
            return {true, {}};
        begin = eind + 1;
    }
    return {false, {}};
}

bool IsVerwerkt(const Poule& p, std::string_view kenmerk) {
    return ZoekVerwerkt(p, kenmerk).verwerkt;
}

MogelijkeFout MerkVerwerkt(const Poule& p, std::string_view kenmerk) {
    const std::filesystem::path pad = VerwerktLijst(p);
    VerwerktInhoud lijst = LeesVerwerkt(pad);
    if (lijst.fout)
        return lijst.fout;
    std::error_code ec;
    std::filesystem::create_directories(pad.parent_path(), ec); // a failure shows on writing
    if (!lijst.inhoud.empty() && lijst.inhoud.back() != '\n')
        lijst.inhoud += '\n';
    return SchrijfVeilig(pad, lijst.inhoud + LijstRegel(kenmerk) + "\n");
}

bool IsDeelnameBericht(std::string_view onderwerp) {
    return HoofdlettersAZ(onderwerp).find("KG:DEELNAME") != std::string::npos;
}

} // namespace koersgok
