/*
 * Turns a start-list file into riders and teams in the pool and a report per line.
 * ImporteerBestand checks the path and size, reads the bytes, strips a UTF-8 byte-order mark and
 * decides whether the text is UTF-8. It then hands the text to ImporteerRegels, which splits it
 * with ImportRegels, cuts each line at its first two separators and converts each field with
 * NaarVeld. Riders and new teams are written into the lowest empty slots. The name maps Namen and
 * Tweelingen are built once from the pool and extended after each added rider, so later lines of
 * one file see earlier ones; VerslagTekst and ImportSamenvatting turn the per-line RegelVerslag
 * entries into the dialog's text.
 */
#include "preparation/import_regels.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "invoer/navigator.h"
#include "pool/tekst.h"
#include "pool/utf8.h"

namespace koersgok {

namespace {

// Blanks and control characters around a field.
bool IsBlanco(char c) {
    // Every byte up to 0x20 counts, so tabs, CR and NUL are trimmed as well; the cast to unsigned
    // keeps Windows-1252 letters (0x80 and above) from being taken for blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimLinks(std::string_view t) {
    while (!t.empty() && IsBlanco(t.front()))
        t.remove_prefix(1);
    return t;
}

std::string_view TrimRechtsBlanco(std::string_view t) {
    while (!t.empty() && IsBlanco(t.back()))
        t.remove_suffix(1);
    return t;
}

// A name as the table would hold it, and the form names are compared in.
template <std::size_t N> std::string Opgeslagen(std::string_view naam) {
    // Keeps the first N bytes, the field's capacity: with N = 30 a 35-byte name keeps its first
    // 30, the same text a slot holds after that name was stored.
    return std::string(naam.substr(0, std::min(naam.size(), N)));
}

template <class T> std::string NaamSleutel(const T& naam) {
    // Two names that HoofdlettersAZ maps to the same string count as one name in every lookup
    // below.
    return HoofdlettersAZ(naam);
}

std::string Regel(int n, std::string_view tekst) {
    // For n = 7 and "geen ploegnaam." this gives "Regel 7 geen ploegnaam.".
    return "Regel " + std::to_string(n) + " " + std::string(tekst);
}

using NaamCapaciteitRenner = decltype(TWielrenner::Naam);
using NaamCapaciteitPloeg = decltype(TPloeg::Naam);

// The occupied riders and teams by their name in capitals; the lowest slot wins.
struct Namen {
    std::unordered_map<std::string, int> renners;
    std::unordered_map<std::string, int> ploegen;

    // Slots run from 1 to the maximum inclusive; emplace keeps the first entry for a key, so of
    // two occupied slots with one key the lower one stays.
    explicit Namen(const Poule& p) {
        for (int s = 1; s <= MaxWielrenners; ++s)
            if (Bezet(p.Wielrenners[s]))
                renners.emplace(NaamSleutel(p.Wielrenners[s].Naam.sv()), s);
        for (int s = 1; s <= MaxPloegen; ++s)
            if (Bezet(p.Ploegen[s]))
                ploegen.emplace(NaamSleutel(p.Ploegen[s].Naam.sv()), s);
    }
};

// Whether the bytes are UTF-8 with a character beyond ASCII: plain ASCII reads the same
// either way and counts as Windows-1252.
bool IsUtf8BuitenAscii(std::string_view bytes) {
    // The byte test comes first, so a text of pure ASCII is never reported as UTF-8 and takes the
    // unconverted path.
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
           IsUtf8(bytes);
}

template <class Tabel> int EersteVrije(const Tabel& t, int vanaf = 1) {
    // Returns 0 when every slot is occupied; slots start at 1, so 0 is never a valid slot and
    // callers test for it.
    for (int s = vanaf; s <= Tabel::Capaciteit; ++s)
        if (!Bezet(t[s]))
            return s;
    return 0;
}

} // namespace

ImportTekst NaarImportTekst(std::string_view bytes) {
    // With a byte-order mark the text is treated as UTF-8 even when the rest is plain ASCII.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return {Utf8NaarCp1252(bytes), true};
    }
    if (IsUtf8BuitenAscii(bytes))
        return {Utf8NaarCp1252(bytes), true};
    return {std::string(bytes), false};
}

std::vector<std::string_view> ImportRegels(std::string_view t) {
    std::vector<std::string_view> regels;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\n' && t[i] != '\r')
            continue;
        // The line is taken before the CR LF check, so no returned line holds a CR or LF.
        regels.push_back(t.substr(begin, i - begin));
        // CR LF is one line end: "a\r\nb" gives "a" and "b", not "a", "" and "b". A lone "\n"
        // still gives one empty line.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    // Text after the last line end is a line of its own; an empty text gives no lines.
    if (begin < t.size())
        regels.push_back(t.substr(begin));
    return regels;
}

namespace {

// A field of a UTF-8 line in the pool's character set, and what the conversion lost.
struct Veld {
    std::string tekst;         // Windows-1252
    bool zonderAccent = false; // a letter lost an accent Windows-1252 lacks
    bool onleesbaar = false;   // a character without any Windows-1252 letter
};

Veld NaarVeld(std::string_view veld, bool utf8) {
    // Without utf8 the field is kept byte for byte and both flags stay false.
    if (!utf8)
        return {std::string(veld)};
    Veld v{Utf8NaarCp1252(veld)};
    // A character Windows-1252 has no letter for becomes '?'.
    v.onleesbaar =
        std::count(v.tekst.begin(), v.tekst.end(), '?') > std::count(veld.begin(), veld.end(), '?');
    // A letter that lost its accent does not come back as written. An accent typed as a
    // separate mark (U+0300..U+036F) comes back joined to its letter: no loss of its own.
    const bool losseTekens =
        veld.find("\xCC") != std::string_view::npos || veld.find("\xCD") != std::string_view::npos;
    // A field whose conversion turns back into its own bytes lost nothing; an unreadable field is
    // refused anyway, so it gets no accent warning on top.
    v.zonderAccent = !v.onleesbaar && !losseTekens && Cp1252NaarUtf8(v.tekst) != veld;
    return v;
}

// Riders by team and by their name folded (accents and capitals ignored).
using Tweelingen = std::map<std::pair<int, std::string>, int>;

} // namespace

int ImportVerslag::Aantal(RegelUitkomst u) const {
    // Counts the lines with this outcome; lines without a separator count as Geweigerd, their
    // default.
    return static_cast<int>(std::count_if(regels.begin(), regels.end(),
                                          [u](const RegelVerslag& r) { return r.uitkomst == u; }));
}

int ImportVerslag::Waarschuwingen() const {
    return static_cast<int>(std::count_if(regels.begin(), regels.end(),
                                          [](const RegelVerslag& r) { return r.waarschuwing; }));
}

ImportVerslag ImporteerRegels(Poule& p, std::string_view tekst, std::string_view scheidingPool,
                              bool utf8) {
    ImportVerslag verslag;
    Namen namen(p);
    Tweelingen tweelingen;
    // Keyed on the team slot and the folded, right-trimmed name, so a look-alike is only found
    // within one team.
    for (int s = 1; s <= MaxWielrenners; ++s)
        if (Bezet(p.Wielrenners[s]))
            tweelingen.emplace(std::pair{p.Wielrenners[s].Ploeg,
                                         Grondvorm(TrimRechts(p.Wielrenners[s].Naam.sv()))},
                               s);
    // The separator as the line holds it.
    const std::string scheidingTekst =
        utf8 ? Cp1252NaarUtf8(scheidingPool) : std::string(scheidingPool);
    // A view of scheidingTekst, which lives until the end of the function.
    const std::string_view scheiding = scheidingTekst;
    int n = 0;
    for (std::string_view regel : ImportRegels(tekst)) {
        RegelVerslag rv;
        // Numbering starts at 1 and counts every line, empty ones too, so numbers match the file.
        rv.regel = ++n;
        // Each path calls klaar exactly once and then continues; rv is moved away there and must
        // not be used after it.
        const auto meld = [&rv](std::string_view t) { rv.tekst.push_back(Regel(rv.regel, t)); };
        const auto let = [&rv](const std::string& t) {
            rv.tekst.push_back(" * let op: " + t);
            rv.waarschuwing = true;
        };
        const auto klaar = [&verslag, &rv] { verslag.regels.push_back(std::move(rv)); };

        const std::size_t eerste =
            scheiding.empty() ? std::string_view::npos : regel.find(scheiding);
        if (eerste == std::string_view::npos) {
            meld("bevat geen scheidingsteken.");
            klaar();
            continue;
        }
        // The search starts past the first separator: with ":" the line "a::b" gives an empty bib
        // and team "b". Separators after the second one stay in the team name.
        const std::size_t tweede = regel.find(scheiding, eerste + scheiding.size());
        if (tweede == std::string_view::npos) {
            meld("bevat maar \xE9\xE9n scheidingsteken.");
            klaar();
            continue;
        }
        const Veld naamVeld = NaarVeld(TrimRechtsBlanco(TrimLinks(regel.substr(0, eerste))), utf8);
        const Veld rugVeld =
            NaarVeld(TrimRechtsBlanco(regel.substr(eerste + scheiding.size(),
                                                   tweede - eerste - scheiding.size())),
                     utf8);
        // The team name is trimmed on the left only; its right side is kept as the line has it.
        const Veld ploegVeld = NaarVeld(TrimLinks(regel.substr(tweede + scheiding.size())), utf8);
        const std::string_view naam = naamVeld.tekst;
        const std::string_view rugnummer = rugVeld.tekst;
        const std::string_view ploegnaam = ploegVeld.tekst;
        if (naam.empty())
            meld("geen rennersnaam.");
        if (ploegnaam.empty())
            meld("geen ploegnaam.");
        // Both checks run first, so a line missing both names gets two report lines before it is
        // refused.
        if (naam.empty() || ploegnaam.empty()) {
            klaar();
            continue;
        }
        if (naamVeld.onleesbaar || ploegVeld.onleesbaar) {
            // When both fields are unreadable only the name is reported.
            meld(std::string(naamVeld.onleesbaar ? "naam " : "ploegnaam ") +
                 "bevat tekens die in de poule niet bestaan (" +
                 (naamVeld.onleesbaar ? naamVeld.tekst : ploegVeld.tekst) + "), niet toegevoegd.");
            klaar();
            continue;
        }

        const std::string ploegSleutel =
            NaamSleutel(Opgeslagen<NaamCapaciteitPloeg::Capaciteit>(ploegnaam));
        const auto bekend = namen.ploegen.find(ploegSleutel);
        const bool nieuwePloeg = bekend == namen.ploegen.end();
        // A new team only reserves the lowest free slot here; it is written after the rider is
        // accepted, so a refused line leaves no empty team behind.
        const int ploeg = nieuwePloeg ? EersteVrije(p.Ploegen) : bekend->second;
        if (ploeg == 0) {
            meld("ploegenbestand vol.");
            klaar();
            continue;
        }
        const std::string opgeslagenNaam = Opgeslagen<NaamCapaciteitRenner::Capaciteit>(naam);
        const std::string rennerSleutel = NaamSleutel(opgeslagenNaam);
        // This outcome is AlAanwezig, not Geweigerd, so Probleem() does not list it among the
        // problems.
        if (namen.renners.contains(rennerSleutel)) {
            meld("renner bestaat al.");
            rv.uitkomst = RegelUitkomst::AlAanwezig;
            klaar();
            continue;
        }
        // A team that is new in this line holds no riders yet, so there is nothing to compare
        // with.
        const auto tweeling = nieuwePloeg
                                  ? tweelingen.end()
                                  : tweelingen.find({ploeg, Grondvorm(TrimRechts(opgeslagenNaam))});
        if (tweeling != tweelingen.end()) {
            meld("lijkt op " + TrimRechts(p.Wielrenners[tweeling->second].Naam.sv()) + " (ploeg " +
                 TrimRechts(p.Ploegen[ploeg].Naam.sv()) + "), niet toegevoegd.");
            klaar();
            continue;
        }
        // The team slot is still unwritten at this point, so a full rider table does not leave a
        // team without riders.
        const int slot = EersteVrije(p.Wielrenners);
        if (slot == 0) {
            meld("wielrennersbestand vol.");
            klaar();
            continue;
        }

        meld("wordt verwerkt:");
        TWielrenner& r = p.Wielrenners[slot];
        r.Naam = naam;
        r.Rugnummer = rugnummer;
        r.Ploeg = ploeg;
        r.Nederlander = 0;
        r.Uitgevallen = 0;
        // A name of blanks only after cutting would leave the slot empty; it is occupied now
        // only when its stored name is not blank.
        if (Bezet(r)) {
            namen.renners.emplace(rennerSleutel, slot);
            tweelingen.emplace(std::pair{ploeg, Grondvorm(TrimRechts(r.Naam.sv()))}, slot);
            rv.uitkomst = RegelUitkomst::Toegevoegd;
        }
        // The line is reported as added even when the stored name is blank; its outcome then stays
        // Geweigerd.
        rv.tekst.push_back(" * toegevoegd wordt " + r.Naam.str() + "(" + r.Rugnummer.str() + ").");
        if (nieuwePloeg) {
            TPloeg& t = p.Ploegen[ploeg];
            t.Naam = ploegnaam;
            t.Land.wis();
            t.Ploegleider.wis();
            // nieuwePloegen counts only teams that became occupied, the same test as for the
            // rider.
            if (Bezet(t)) {
                namen.ploegen.emplace(ploegSleutel, ploeg);
                ++verslag.nieuwePloegen;
            }
            rv.tekst.push_back(" * en nieuwe ploeg " + std::string(ploegnaam) + " toegevoegd.");
        } else {
            rv.tekst.push_back(" * en wordt toegevoegd aan " + p.Ploegen[ploeg].Naam.str() + ".");
        }
        // What was stored differs from the line: say so.
        if (naam.size() > NaamCapaciteitRenner::Capaciteit)
            let("naam langer dan " + std::to_string(NaamCapaciteitRenner::Capaciteit) +
                " tekens, ingekort tot " + r.Naam.str() + ".");
        // These warnings compare the typed length with the capacity and show what the slot holds
        // now.
        if (rugnummer.size() > decltype(TWielrenner::Rugnummer)::Capaciteit)
            let("rugnummer " + std::string(rugnummer) + " ingekort tot " + r.Rugnummer.str() + ".");
        if (nieuwePloeg && ploegnaam.size() > NaamCapaciteitPloeg::Capaciteit)
            let("ploegnaam langer dan " + std::to_string(NaamCapaciteitPloeg::Capaciteit) +
                " tekens, ingekort tot " + p.Ploegen[ploeg].Naam.str() + ".");
        // Two riders with one bib: entry by bib number would pick one of them.
        const auto rugVan = [](const TWielrenner& w) {
            return std::string(TrimLinks(TrimRechts(w.Rugnummer.sv())));
        };
        // Bibs are compared trimmed on both sides; the search stops at the first other rider, so
        // only one is named.
        if (const std::string rug = rugVan(r); !rug.empty() && Bezet(r)) {
            for (int s = 1; s <= MaxWielrenners; ++s) {
                const TWielrenner& ander = p.Wielrenners[s];
                if (s != slot && Bezet(ander) && rugVan(ander) == rug) {
                    // The team name is looked up only for a team number within 1..MaxPloegen.
                    const bool metPloeg = ander.Ploeg >= 1 && ander.Ploeg <= MaxPloegen;
                    let("rugnummer " + rug + " heeft ook " + TrimRechts(ander.Naam.sv()) +
                        (metPloeg ? " (ploeg " + TrimRechts(p.Ploegen[ander.Ploeg].Naam.sv()) + ")"
                                  : std::string()) +
                        ".");
                    break;
                }
            }
        }
        if (naamVeld.zonderAccent)
            let("naam bevat letters die de poule niet kent, bewaard als " + r.Naam.str() + ".");
        if (nieuwePloeg && ploegVeld.zonderAccent)
            let("ploegnaam bevat letters die de poule niet kent, bewaard als " +
                p.Ploegen[ploeg].Naam.str() + ".");
        klaar();
    }
    return verslag;
}

std::vector<std::string> ImporteerTekst(Poule& p, std::string_view tekst,
                                        std::string_view scheiding) {
    std::vector<std::string> uit;
    // Called without utf8, so the text is taken as Windows-1252 as it is.
    for (const RegelVerslag& r : ImporteerRegels(p, tekst, scheiding).regels)
        uit.insert(uit.end(), r.tekst.begin(), r.tekst.end());
    return uit;
}

std::string ImportSamenvatting(const ImportVerslag& v) {
    // Geweigerd includes every refused line, also those without separators or names.
    return "Toegevoegd: " + std::to_string(v.Aantal(RegelUitkomst::Toegevoegd)) + " (" +
           std::to_string(v.nieuwePloegen) +
           " nieuwe ploegen); al aanwezig: " + std::to_string(v.Aantal(RegelUitkomst::AlAanwezig)) +
           "; geweigerd: " + std::to_string(v.Aantal(RegelUitkomst::Geweigerd)) +
           "; waarschuwingen: " + std::to_string(v.Waarschuwingen()) + ".";
}

std::vector<std::string> VerslagTekst(const ImportUitkomst& u, bool alleenProblemen) {
    std::vector<std::string> uit = u.meldingen;
    // A file that was not read, or that has no lines, gives its notes only, without a summary.
    if (!u.gelezen || u.regels.regels.empty())
        return uit;
    uit.push_back(ImportSamenvatting(u.regels));
    for (const RegelVerslag& r : u.regels.regels)
        if (!alleenProblemen || r.Probleem())
            uit.insert(uit.end(), r.tekst.begin(), r.tekst.end());
    return uit;
}

ImportUitkomst ImporteerBestand(Poule& p, const std::filesystem::path& bestand,
                                std::string_view scheiding) {
    ImportUitkomst uit;
    std::error_code ec;
    // Every exit returns through klaar, so verslag always holds the report up to that point.
    const auto klaar = [&uit] {
        uit.verslag = VerslagTekst(uit, false);
        return uit;
    };
    // A link to a file the organiser chose is read; a folder, pipe, socket or device is
    // named as what it is (a pipe is never opened, so nothing can hang on it).
    const std::filesystem::file_type soort = std::filesystem::status(bestand, ec).type();
    if (soort == std::filesystem::file_type::directory) {
        uit.meldingen.push_back("Het gekozen pad is een map, geen bestand.");
        return klaar();
    }
    if (soort != std::filesystem::file_type::regular &&
        soort != std::filesystem::file_type::not_found &&
        soort != std::filesystem::file_type::none) {
        uit.meldingen.push_back("Het gekozen bestand is geen gewoon bestand maar een pijp, socket "
                                "of apparaat; het wordt niet gelezen.");
        return klaar();
    }
    // not_found and none both end here as a missing file.
    if (soort != std::filesystem::file_type::regular) {
        uit.meldingen.push_back("Bestand niet gevonden.");
        return klaar();
    }
    const auto grootte = std::filesystem::file_size(bestand, ec);
    // When the size cannot be read, ec stays set and reading is capped at MaxImportBestand
    // instead.
    if (!ec && grootte > MaxImportBestand) {
        uit.meldingen.push_back("Bestand is te groot voor een startlijst (meer dan 16 MB).");
        return klaar();
    }
    // Read what is there (one byte more shows a file that grew meanwhile), not the maximum.
    Gelezen gelezen =
        LeesBestand(bestand, ec ? MaxImportBestand : static_cast<std::size_t>(grootte) + 1);
    if (!gelezen.bestaat) {
        uit.meldingen.push_back("Bestand niet gevonden.");
        return klaar();
    }
    if (gelezen.fout) {
        uit.fout = gelezen.fout;
        return klaar();
    }
    uit.gelezen = true;
    // A UTF-8 file is converted line by line, so that each line can say what it lost.
    std::string_view bytes = gelezen.inhoud;
    // The mark is stripped here rather than through NaarImportTekst, because the text is converted
    // field by field in ImporteerRegels.
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    if (bom)
        bytes.remove_prefix(3);
    const bool utf8 = bom || IsUtf8BuitenAscii(bytes);
    if (utf8)
        uit.meldingen.push_back("Het bestand is in UTF-8 opgeslagen en is omgezet.");
    // Only a file with no bytes after the mark counts as empty; a file of one line end gives one
    // empty line, refused for lacking a separator.
    if (ImportRegels(bytes).empty()) {
        uit.meldingen.push_back("Het bestand is leeg.");
        return klaar();
    }
    uit.regels = ImporteerRegels(p, bytes, scheiding, utf8);
    return klaar();
}

} // namespace koersgok
