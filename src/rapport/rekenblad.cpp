/*
 * Reads CSV bytes into a Rekenblad. LeesCsv refuses UTF-16 input and strips a UTF-8 byte-order
 * mark. Other bytes that are not valid UTF-8 are converted from Windows-1252. Unless a separator
 * is given, CsvScheidingVan picks one. A single character loop then builds cells and rows with the
 * two lambdas celKlaar and rijKlaar, stopping with a note at the row and cell limits.
 */
#include "rapport/rekenblad.h"

#include <array>

#include "pool/tekst.h"
#include "pool/utf8.h"

namespace koersgok {

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

bool IsRegeleinde(char c) {
    return c == '\r' || c == '\n';
}

// The apostrophe the CSV export puts before a text that starts like a formula.
void ZonderFormuleApostrof(std::string& cel) {
    // The apostrophe is removed only when a formula-like character follows it, so a text such as
    // "'t Hof" keeps its apostrophe.
    if (cel.size() >= 2 && cel[0] == '\'' &&
        std::string_view("=+-@\t\r").find(cel[1]) != std::string_view::npos)
        cel.erase(0, 1);
}

} // namespace

std::string TeGrootMelding(int regel) {
    return "Het bestand is te groot om in te lezen; vanaf regel " + std::to_string(regel) +
           " is het niet gelezen.";
}

char CsvScheidingVan(std::string_view tekst) {
    constexpr std::array<char, 3> kandidaten = {';', ',', '\t'};
    // Each candidate counts lines, not occurrences. With the lines "a;b,c" and "d;e", ';' is on 2
    // lines and ',' on 1, so ';' wins.
    std::array<int, 3> regels{}, op{}; // lines holding it, and on the current line
    bool inQuotes = false;
    const auto regelKlaar = [&] {
        for (std::size_t k = 0; k < kandidaten.size(); ++k) {
            regels[k] += op[k] > 0;
            op[k] = 0;
        }
    };
    for (char c : tekst) {
        if (c == '"') {
            // Separators and line breaks inside quotes are not counted, so a quoted cell with
            // commas does not sway the choice.
            inQuotes = !inQuotes; // a doubled quote toggles twice
            continue;
        }
        if (inQuotes)
            continue;
        if (IsRegeleinde(c)) {
            regelKlaar();
            continue;
        }
        for (std::size_t k = 0; k < kandidaten.size(); ++k)
            op[k] += c == kandidaten[k];
    }
    regelKlaar();
    std::size_t beste = 0;
    // The comparison is strictly greater, so on a tie the earlier candidate is kept, and ';' is
    // kept when no candidate appears at all.
    for (std::size_t k = 1; k < kandidaten.size(); ++k)
        if (regels[k] > regels[beste])
            beste = k;
    return kandidaten[beste];
}

Rekenblad LeesCsv(std::string_view bytes, char scheiding) {
    Rekenblad blad;
    // These are the two UTF-16 byte-order marks, and the table stays empty in that case.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        blad.meldingen.push_back("Het bestand is in UTF-16 opgeslagen; sla het op als CSV "
                                 "(UTF-8 of Windows) en lees het opnieuw in.");
        return blad;
    }
    const bool bom = bytes.starts_with(Bom);
    if (bom)
        bytes.remove_prefix(Bom.size());
    std::string omgezet;
    std::string_view tekst = bytes;
    // Text that is valid UTF-8 is used as it is, and anything else is read as Windows-1252. The
    // note tells the user which case applied.
    if (!IsUtf8(bytes)) {
        omgezet = Cp1252NaarUtf8(bytes);
        tekst = omgezet;
        blad.meldingen.push_back("Het bestand is niet in UTF-8 opgeslagen en is gelezen als "
                                 "Windows-1252.");
    }
    const char sep = scheiding != 0 ? scheiding : CsvScheidingVan(tekst);

    BladRij rij{1, {}};
    std::string cel;
    bool gequote = false; // the cell being read started with a quote
    bool inQuotes = false;
    bool open = false; // something of the current record was read
    int nummer = 1;
    std::size_t cellen = 0;
    std::size_t i = 0;
    const auto celKlaar = [&] {
        // A quoted cell keeps a leading apostrophe, because the export quotes only cells that it
        // leaves unchanged.
        if (!gequote)
            ZonderFormuleApostrof(cel);
        // Cells past MaxBladKolommen are dropped but still cleared. Only stored cells count
        // towards MaxBladCellen.
        if (static_cast<int>(rij.cellen.size()) < MaxBladKolommen) {
            rij.cellen.push_back(std::move(cel));
            ++cellen;
        }
        cel.clear();
        gequote = false;
    };
    const auto rijKlaar = [&] {
        celKlaar();
        blad.rijen.push_back(std::move(rij));
        // nummer goes up once for each finished record. A quoted cell that spans lines still
        // counts as one row.
        rij = BladRij{++nummer, {}};
        open = false;
    };
    while (i < tekst.size()) {
        // The limit is checked before each character. The row being read is not stored, and the
        // note names that row.
        if (static_cast<int>(blad.rijen.size()) >= MaxBladRijen || cellen >= MaxBladCellen) {
            blad.meldingen.push_back(TeGrootMelding(rij.nummer));
            return blad;
        }
        const char c = tekst[i];
        if (inQuotes) {
            if (c == '"') {
                // Inside quotes, a doubled quote becomes one quote character, and a single quote
                // closes the quotes.
                if (i + 1 < tekst.size() && tekst[i + 1] == '"') {
                    cel += '"';
                    i += 2;
                    continue;
                }
                // Characters after the closing quote are added to the same cell, so "ab"c reads as
                // abc.
                inQuotes = false;
            } else {
                cel += c;
            }
            ++i;
            continue;
        }
        // open is set on the line ending as well, so an empty line gives a row with one empty
        // cell.
        open = true;
        // A quote opens quoting only at the start of a cell. Further on in a cell it is an
        // ordinary character.
        if (c == '"' && cel.empty() && !gequote) {
            gequote = inQuotes = true;
        } else if (c == sep) {
            celKlaar();
        } else if (IsRegeleinde(c)) {
            // CR LF counts as one record end, and a lone CR also ends a record.
            if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
            rijKlaar();
        } else {
            cel += c;
        }
        ++i;
    }
    if (inQuotes)
        blad.meldingen.push_back("Regel " + std::to_string(rij.nummer) +
                                 ": een aanhalingsteken wordt niet gesloten; de rest van het "
                                 "bestand is als \xE9\xE9n cel gelezen.");
    // A file that ends with a line break adds no extra empty row, because open was reset by the
    // last rijKlaar.
    if (open || inQuotes)
        rijKlaar();
    return blad;
}

} // namespace koersgok
