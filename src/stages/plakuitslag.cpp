#include "stages/plakuitslag.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "pool/ontrafelen.h"
#include "pool/rennernaam.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

// Marks of a rider who did not finish, and words of column headings (folded, without dots).
constexpr std::array<std::string_view, 11> NietGefinishtTekens = {
    "dnf", "dns", "otl", "dsq", "dq", "dnq", "hd", "abd", "np", "opg", "nf"};
constexpr std::array<std::string_view, 35> KopWoorden = {
    "rnk",   "rank",   "pos",       "pl",        "plaats",  "rider",     "renner",
    "naam",  "name",   "team",      "ploeg",     "time",    "tijd",      "bib",
    "rugnr", "nr",     "rugnummer", "land",      "country", "nat",       "nation",
    "gap",   "uci",    "pnt",       "points",    "punten",  "age",       "leeftijd",
    "gc",    "result", "uitslag",   "specialty", "h2h",     "timelapse", "achterstand"};
// Words of the time column that say "same time".
constexpr std::array<std::string_view, 4> ZelfdeTijd = {"s.t.", "st", "m.t.", "z.t."};

template <std::size_t N>
bool Een(const std::array<std::string_view, N>& lijst, std::string_view woord) {
    return std::find(lijst.begin(), lijst.end(), woord) != lijst.end();
}

bool IsCijfer(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
           (b >= 0xC0 && b != 0xD7 && b != 0xF7) || b == 0x8A || b == 0x8C || b == 0x8E ||
           b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F;
}

std::string Getrimd(std::string_view t) {
    const auto blanco = [](char c) { return c == ' ' || c == '\t'; };
    while (!t.empty() && blanco(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blanco(t.back()))
        t.remove_suffix(1);
    return std::string(t);
}

// Splits at every separator character; empty parts are dropped.
std::vector<std::string> Delen(std::string_view t, std::string_view scheiding) {
    std::vector<std::string> uit;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= t.size(); ++i) {
        if (i == t.size() || scheiding.find(t[i]) != std::string_view::npos) {
            if (i > begin)
                uit.emplace_back(t.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    return uit;
}

// The columns of a line: at tabs, or, without tabs, at runs of two or more blanks.
std::vector<std::string> Kolommen(const std::string& regel) {
    if (regel.find('\t') != std::string::npos)
        return Delen(regel, "\t");
    std::vector<std::string> uit;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= regel.size(); ++i) {
        if (i == regel.size() || (regel[i] == ' ' && i + 1 < regel.size() && regel[i + 1] == ' ')) {
            if (const std::string k = Getrimd(std::string_view(regel).substr(begin, i - begin));
                !k.empty())
                uit.push_back(k);
            while (i < regel.size() && regel[i] == ' ')
                ++i;
            begin = i;
        }
    }
    return uit;
}

// A word folded for comparing: letters to their plain small letter, the punctuation around
// it removed, a typographic apostrophe as a plain one.
std::string Gevouwen(std::string_view woord) {
    std::string uit = Grondvorm(woord);
    for (char& c : uit)
        if (c == '\x92' || c == '`' || c == '\xB4')
            c = '\'';
    const std::string_view rand = ",;:()[]{}\"*!?|/";
    while (!uit.empty() && rand.find(uit.front()) != std::string_view::npos)
        uit.erase(uit.begin());
    while (!uit.empty() && rand.find(uit.back()) != std::string_view::npos)
        uit.pop_back();
    return uit;
}

// The words of a name for comparing: at blanks and hyphens ("Ben-Healy" is "ben" "healy").
std::vector<std::string> NaamWoorden(std::string_view naam) {
    std::vector<std::string> uit;
    for (const std::string& w : Delen(naam, " -\xA0"))
        if (std::string g = Gevouwen(w); !g.empty())
            uit.push_back(std::move(g));
    return uit;
}

std::string ZonderPunten(std::string w) {
    w.erase(std::remove(w.begin(), w.end(), '.'), w.end());
    return w;
}

// A pasted word against a word of a rider's name: equal, or an initial ("t.") of it.
bool WoordGelijk(const std::string& gezocht, const std::string& naamWoord) {
    if (gezocht == naamWoord)
        return true;
    if (gezocht.size() >= 2 && gezocht.size() <= 3 && gezocht.back() == '.')
        return naamWoord.starts_with(std::string_view(gezocht).substr(0, gezocht.size() - 1));
    return false;
}

struct Renner {
    int slot;
    std::vector<std::string> woorden;
    std::string geheel; // the whole name folded
    int rugnummer;      // 0: none
};

std::vector<Renner> Renners(const Poule& p) {
    std::vector<Renner> uit;
    for (int s = 1; s <= MaxWielrenners; ++s) {
        const TWielrenner& r = p.Wielrenners[s];
        if (!Bezet(r))
            continue;
        const std::string_view rug = r.Rugnummer.sv();
        const bool getal = !rug.empty() && std::all_of(rug.begin(), rug.end(), IsCijfer);
        uit.push_back(
            {s, NaamWoorden(r.Naam.sv()), Grondvorm(r.Naam.sv()), getal ? LeesGetal(rug, 0) : 0});
    }
    return uit;
}

// A line taken apart: runs of name words (never across a column), the bib-like numbers in
// order, and whether there is a digit at all.
struct Ontleding {
    std::vector<std::vector<std::string>> reeksen;
    std::vector<std::string> woorden; // all name words
    std::vector<std::string> getallen;
    bool cijfers = false;
};

Ontleding Ontleed(const std::string& regel) {
    Ontleding o;
    for (const std::string& kolom : Kolommen(regel)) {
        std::vector<std::string> reeks;
        auto sluit = [&] {
            if (!reeks.empty())
                o.reeksen.push_back(std::move(reeks));
            reeks.clear();
        };
        for (const std::string& woord : Delen(kolom, " ")) {
            const bool cijfer = std::any_of(woord.begin(), woord.end(), IsCijfer);
            const bool letter = std::any_of(woord.begin(), woord.end(), IsLetter);
            o.cijfers = o.cijfers || cijfer;
            if (!cijfer && letter) {
                const std::string g = Gevouwen(woord);
                if (Een(ZelfdeTijd, g)) {
                    sluit();
                    continue;
                }
                for (std::string& deel : NaamWoorden(woord)) {
                    o.woorden.push_back(deel);
                    reeks.push_back(std::move(deel));
                }
                continue;
            }
            sluit();
            if (cijfer && std::all_of(woord.begin(), woord.end(), IsCijfer))
                o.getallen.push_back(woord);
        }
        sluit();
    }
    return o;
}

// Riders that fit a run of words, by a test of (run, rider).
template <class Past>
std::vector<int> Passend(const std::vector<Renner>& renners, const std::vector<std::string>& reeks,
                         Past past) {
    std::vector<int> uit;
    for (const Renner& r : renners)
        if (past(reeks, r))
            uit.push_back(r.slot);
    return uit;
}

// Every word of the run is a word of the name.
bool AlleWoorden(const std::vector<std::string>& reeks, const Renner& r) {
    return std::all_of(reeks.begin(), reeks.end(), [&](const std::string& w) {
        return std::any_of(r.woorden.begin(), r.woorden.end(),
                           [&](const std::string& n) { return WoordGelijk(w, n); });
    });
}

// Every word of the run is part of the name.
bool DelenVanNaam(const std::vector<std::string>& reeks, const Renner& r) {
    return std::all_of(reeks.begin(), reeks.end(), [&](const std::string& w) {
        return r.geheel.find(ZonderPunten(w)) != std::string::npos;
    });
}

std::vector<int> ZoekOpNaam(const std::vector<Renner>& renners, const Ontleding& o) {
    // The column whose words all occur in a name; the longest such run wins.
    std::vector<int> beste;
    std::size_t besteLengte = 0;
    for (const auto& reeks : o.reeksen) {
        std::vector<int> passend = Passend(renners, reeks, AlleWoorden);
        if (passend.empty() || reeks.size() < besteLengte)
            continue;
        if (reeks.size() > besteLengte)
            beste.clear();
        besteLengte = reeks.size();
        for (int s : passend)
            if (std::find(beste.begin(), beste.end(), s) == beste.end())
                beste.push_back(s);
    }
    if (!beste.empty())
        return beste;

    // A name whose words all occur in the line; the name with the most words wins.
    const std::set<std::string> regelWoorden(o.woorden.begin(), o.woorden.end());
    std::size_t meeste = 0;
    for (const Renner& r : renners) {
        if (r.woorden.empty() || r.woorden.size() < meeste ||
            !std::all_of(r.woorden.begin(), r.woorden.end(),
                         [&](const std::string& w) { return regelWoorden.count(w) > 0; }))
            continue;
        if (r.woorden.size() > meeste)
            beste.clear();
        meeste = r.woorden.size();
        beste.push_back(r.slot);
    }
    if (!beste.empty())
        return beste;

    // Typed by hand: parts of a name.
    if (o.reeksen.size() == 1)
        return Passend(renners, o.reeksen.front(), DelenVanNaam);
    return {};
}

// A letter in small type with its accent kept (Windows-1252): A..Z, the accented capitals
// and the four capitals in 0x8A..0x9F.
char KleinMetAccent(char c) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return static_cast<char>(b + 0x20);
    switch (b) {
    case 0x8A:
        return '\x9A';
    case 0x8C:
        return '\x9C';
    case 0x8E:
        return '\x9E';
    case 0x9F:
        return '\xFF';
    default:
        return c;
    }
}

std::vector<std::string> WoordenMetAccent(std::string_view tekst) {
    std::vector<std::string> uit;
    std::string woord;
    for (const char c : tekst) {
        if (c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\xA0') {
            if (!woord.empty())
                uit.push_back(std::move(woord));
            woord.clear();
        } else {
            woord += KleinMetAccent(c);
        }
    }
    if (!woord.empty())
        uit.push_back(std::move(woord));
    return uit;
}

// Every word of the name occurs in the line as written, apart from capitals.
bool NaamExactInRegel(std::string_view naam, std::string_view regel) {
    const std::vector<std::string> naamWoorden = WoordenMetAccent(naam);
    const std::vector<std::string> regelWoorden = WoordenMetAccent(regel);
    return !naamWoorden.empty() &&
           std::all_of(naamWoorden.begin(), naamWoorden.end(), [&](const std::string& w) {
               return std::find(regelWoorden.begin(), regelWoorden.end(), w) != regelWoorden.end();
           });
}

RegelHerkenning Herken(const Poule& p, const std::vector<Renner>& renners,
                       const std::string& regel) {
    const Ontleding o = Ontleed(regel);
    RegelHerkenning h;
    for (const std::string& w : o.woorden)
        if (Een(NietGefinishtTekens, ZonderPunten(w))) {
            h.uitkomst = PlakUitkomst::NietGefinisht;
            return h;
        }

    if (!o.reeksen.empty()) {
        h.renners = ZoekOpNaam(renners, o);
        if (h.renners.size() > 1) {
            // A bib on the line may tell riders of the same name apart.
            std::vector<int> metRug;
            for (int s : h.renners) {
                const auto r = std::find_if(renners.begin(), renners.end(),
                                            [s](const Renner& x) { return x.slot == s; });
                for (const std::string& g : o.getallen)
                    if (r->rugnummer > 0 && LeesGetal(g, -1) == r->rugnummer)
                        metRug.push_back(s);
            }
            if (metRug.size() == 1)
                h.renners = metRug;
        }
        if (h.renners.size() > 1) {
            // A name written exactly as one of them, accents included, wins over names that
            // match only without their accents ("Primo\x9E" beside "Primoz").
            std::vector<int> exact;
            for (int s : h.renners)
                if (NaamExactInRegel(p.Wielrenners[s].Naam.sv(), regel))
                    exact.push_back(s);
            if (exact.size() == 1)
                h.renners = exact;
        }
        if (h.renners.empty()) {
            int kop = 0;
            for (const std::string& w : o.woorden)
                kop += Een(KopWoorden, ZonderPunten(w)) ? 1 : 0;
            h.uitkomst =
                !o.cijfers && kop >= 2 ? PlakUitkomst::Kopregel : PlakUitkomst::NietGevonden;
            return h;
        }
        h.uitkomst = h.renners.size() == 1 ? PlakUitkomst::Gevonden : PlakUitkomst::Meerdere;
        return h;
    }

    // Numbers only: a bib, or a place and then a bib.
    const std::size_t eerste = o.getallen.size() > 1 ? 1 : 0;
    for (std::size_t i = eerste; i < o.getallen.size(); ++i)
        if (const int s = RennerOpRugnummer(p, o.getallen[i]);
            s > 0 && std::find(h.renners.begin(), h.renners.end(), s) == h.renners.end())
            h.renners.push_back(s);
    h.uitkomst = h.renners.empty()       ? PlakUitkomst::NietGevonden
                 : h.renners.size() == 1 ? PlakUitkomst::Gevonden
                                         : PlakUitkomst::Meerdere;
    return h;
}

// The line without its line end, non-breaking blanks as blanks, trimmed.
std::string SchoneRegel(std::string_view regel) {
    std::string uit(regel);
    uit.erase(std::remove(uit.begin(), uit.end(), '\r'), uit.end());
    std::replace(uit.begin(), uit.end(), '\xA0', ' ');
    return Getrimd(uit);
}

// Whether a line says anything at all: a letter or a digit.
bool HeeftInhoud(const std::string& regel) {
    return std::any_of(regel.begin(), regel.end(),
                       [](char c) { return IsLetter(c) || IsCijfer(c); });
}

} // namespace

RegelHerkenning HerkenRegel(const Poule& p, std::string_view regel) {
    const std::string schoon = SchoneRegel(regel);
    if (!HeeftInhoud(schoon))
        return {};
    return Herken(p, Renners(p), schoon);
}

GeplakteUitslag LeesGeplakteUitslag(const Poule& p, std::string_view tekst, int plaatsen) {
    GeplakteUitslag uit;
    const std::vector<Renner> renners = Renners(p);
    std::map<int, int> geplaatst; // rider -> place
    int plaats = 0;
    for (const std::string& ruw : Delen(tekst, "\n")) {
        const std::string regel = SchoneRegel(ruw);
        if (!HeeftInhoud(regel))
            continue;
        if (plaats >= plaatsen) {
            ++uit.overigeRegels;
            continue;
        }
        const RegelHerkenning h = Herken(p, renners, regel);
        PlakRegel r;
        r.tekst = regel;
        r.uitkomst = h.uitkomst;
        if (h.uitkomst != PlakUitkomst::NietGefinisht && h.uitkomst != PlakUitkomst::Kopregel)
            r.plaats = ++plaats;
        if (h.uitkomst == PlakUitkomst::Meerdere)
            r.renners = h.renners;
        if (h.uitkomst == PlakUitkomst::Gevonden) {
            r.renner = h.renners.front();
            if (const auto eerder = geplaatst.find(r.renner); eerder != geplaatst.end()) {
                r.uitkomst = PlakUitkomst::Dubbel;
                r.eerderePlaats = eerder->second;
            } else {
                geplaatst[r.renner] = r.plaats;
            }
        }
        uit.regels.push_back(std::move(r));
    }
    return uit;
}

std::vector<int> PlakPlaatsen(const GeplakteUitslag& uitslag, int plaatsen) {
    std::vector<int> uit(static_cast<std::size_t>(std::max(plaatsen, 0)), 0);
    for (const PlakRegel& r : uitslag.regels)
        if (r.uitkomst == PlakUitkomst::Gevonden && r.plaats >= 1 && r.plaats <= plaatsen)
            uit[static_cast<std::size_t>(r.plaats - 1)] = r.renner;
    return uit;
}

std::string PlakOpmerking(const Poule& p, const PlakRegel& regel) {
    switch (regel.uitkomst) {
    case PlakUitkomst::Gevonden:
        return RennerMetPloeg(p, regel.renner);
    case PlakUitkomst::NietGevonden:
        return "niet gevonden";
    case PlakUitkomst::Meerdere: {
        constexpr std::size_t getoond = 4;
        std::string uit = "meerdere renners: ";
        for (std::size_t i = 0; i < regel.renners.size() && i < getoond; ++i)
            uit += (i > 0 ? ", " : "") + RennerMetPloeg(p, regel.renners[i]);
        if (regel.renners.size() > getoond)
            uit += ", ...";
        return uit;
    }
    case PlakUitkomst::Dubbel:
        return "al op plaats " + std::to_string(regel.eerderePlaats) + ": " +
               RennerMetPloeg(p, regel.renner);
    case PlakUitkomst::NietGefinisht:
        return "niet gefinisht";
    case PlakUitkomst::Kopregel:
        return "kopregel";
    }
    return {};
}

} // namespace koersgok
