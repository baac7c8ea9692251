#pragma once
// The rider import: teams and riders read from a text file, one rider a line
// "name:bib:team" with a separator of the user's choice, and a report line per line read.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pool/bestand.h"
#include "pool/poule.h"

namespace koersgok {

// The file's text in the pool's character set. A file saved as UTF-8 (with or without a
// byte-order mark) is converted; utf8 says so.
struct ImportTekst {
    std::string tekst; // Windows-1252
    bool utf8 = false;
};
ImportTekst NaarImportTekst(std::string_view bytes);

// The lines of a text: LF, CR LF and a lone CR end a line; a line end at the very end makes
// no extra empty line.
std::vector<std::string_view> ImportRegels(std::string_view tekst);

// What became of one line of the file.
enum class RegelUitkomst {
    Toegevoegd, // the rider was added
    AlAanwezig, // "renner bestaat al."
    Geweigerd,  // any other refusal
};

// The report of one line: what became of it, whether a warning came with it, and its report
// lines (Windows-1252).
struct RegelVerslag {
    int regel = 0;
    RegelUitkomst uitkomst = RegelUitkomst::Geweigerd;
    bool waarschuwing = false;
    std::vector<std::string> tekst;
    // A line that needs a look: refused (apart from "already there") or added with a warning.
    bool Probleem() const { return uitkomst == RegelUitkomst::Geweigerd || waarschuwing; }
};

struct ImportVerslag {
    std::vector<RegelVerslag> regels;
    int nieuwePloegen = 0;
    int Aantal(RegelUitkomst u) const;
    int Waarschuwingen() const;
};

// Reads every line of the text into the tables and reports each line: "Regel N ..." for each
// line that was refused or taken, with the lines of what was added after it. Riders and teams
// are added at once, in the lowest empty slot. A name is compared as it would be stored (cut
// to its capacity), letters a to z in capitals, so that a team or rider whose name is longer
// than its field is found again. Beyond that:
// - a rider whose name differs from one of the same team only in accents and capitals
//   ("Primo\x9E" beside "Primoz") is taken for him and not added: "lijkt op ...";
// - a name or team name cut to its field, and (utf8: the text is UTF-8, converted line by
//   line) a name whose letters lost an accent that Windows-1252 lacks, are added with a
//   warning; a name with characters Windows-1252 has no letter for at all (Cyrillic, Greek)
//   is refused.
ImportVerslag ImporteerRegels(Poule& p, std::string_view tekst, std::string_view scheiding,
                              bool utf8 = false);
// The same, as the report lines only (Windows-1252 text).
std::vector<std::string> ImporteerTekst(Poule& p, std::string_view tekst,
                                        std::string_view scheiding);

// "Toegevoegd: 120 (6 nieuwe ploegen); al aanwezig: 3; geweigerd: 2; waarschuwingen: 4."
std::string ImportSamenvatting(const ImportVerslag& verslag);

// The whole run of "Analyseren" on a file: "Bestand niet gevonden." for a missing file, a
// note for a UTF-8 or empty file, then the lines. A read error comes back as fout, with the
// report so far.
struct ImportUitkomst {
    std::vector<std::string> meldingen; // about the file, Windows-1252
    ImportVerslag regels;
    std::vector<std::string> verslag; // Windows-1252: meldingen, the summary, every line
    MogelijkeFout fout;
    bool gelezen = false; // false: the file is missing or too large, nothing was read
};
ImportUitkomst ImporteerBestand(Poule& p, const std::filesystem::path& bestand,
                                std::string_view scheiding);
// The report as the dialog shows it: the notes about the file, the summary, and the lines
// (only those with a problem when asked).
std::vector<std::string> VerslagTekst(const ImportUitkomst& uitkomst, bool alleenProblemen);

// A start list holds a few thousand lines at most; a larger file is refused unread.
inline constexpr std::size_t MaxImportBestand = 16 * 1024 * 1024;

} // namespace koersgok
