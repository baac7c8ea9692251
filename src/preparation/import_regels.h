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

// Reads every line of the text into the tables and returns the report, one text per line
// (Windows-1252): "Regel N ..." for each line that was refused or taken, with the lines of
// what was added after it. Riders and teams are added at once, in the lowest empty slot.
// A name is compared as it would be stored (cut to its capacity), letters a to z in
// capitals, so that a team or rider whose name is longer than its field is found again.
std::vector<std::string> ImporteerTekst(Poule& p, std::string_view tekst,
                                        std::string_view scheiding);

// The whole run of "Analyseren" on a file: "Bestand niet gevonden." for a missing file, a
// note for a UTF-8 or empty file, then the lines. A read error comes back as fout, with the
// report so far.
struct ImportUitkomst {
    std::vector<std::string> verslag; // Windows-1252
    MogelijkeFout fout;
    bool gelezen = false; // false: the file is missing or too large, nothing was read
};
ImportUitkomst ImporteerBestand(Poule& p, const std::filesystem::path& bestand,
                                std::string_view scheiding);

// A start list holds a few thousand lines at most; a larger file is refused unread.
inline constexpr std::size_t MaxImportBestand = 16 * 1024 * 1024;

} // namespace koersgok
