#pragma once
// A table read from a spreadsheet file: its rows of cells as the file holds them, for an
// import that finds its columns by their headings. CSV is read here (standard C++ only); the
// Excel reader (xlsxlezer.h) fills the same table.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

// One row: its number in the file (1 the first, as a spreadsheet numbers them) and its cells
// from the first column on, as UTF-8 text.
struct BladRij {
    int nummer = 0;
    std::vector<std::string> cellen;
};

struct Rekenblad {
    std::vector<BladRij> rijen;
    // What the reader noticed (Windows-1252, Dutch, one line each): the encoding it converted,
    // a quote left open, rows beyond MaxBladRijen or cells beyond MaxBladCellen left unread;
    // cells beyond MaxBladKolommen are left out.
    std::vector<std::string> meldingen;
};

// Limits that keep a hostile file from taking the machine: a spreadsheet of participants has
// a few thousand rows of some seventy columns.
inline constexpr std::size_t MaxBladBestand = 16 * 1024 * 1024;
inline constexpr int MaxBladRijen = 100000;
inline constexpr int MaxBladKolommen = 1024;
// The most cells of all rows together (counting the empty ones before a filled one).
inline constexpr std::size_t MaxBladCellen = 2'000'000;

// The note for a table cut off at MaxBladRijen or MaxBladCellen, from row `regel` on.
std::string TeGrootMelding(int regel);

// The separator of a CSV text: ';', ',' or a tab, whichever stands (outside quotes) on the
// most lines; ';' when none does or two tie, as a Dutch spreadsheet writes.
char CsvScheidingVan(std::string_view tekst);

// Reads a CSV file as spreadsheets write it (RFC 4180): cells between the separator,
// records ended by CR LF, LF or CR; a cell that starts with a quote runs to the closing quote,
// separators and line breaks inside it included, a doubled quote standing for one. The bytes
// are UTF-8 (with or without a byte-order mark) when they are valid UTF-8, otherwise
// Windows-1252. The apostrophe that the program's own CSV export puts before a text that a
// spreadsheet would take for a formula is taken off again. An empty line is an empty row
// (so row numbers stay those of the file). scheiding 0 chooses it with CsvScheidingVan.
Rekenblad LeesCsv(std::string_view bytes, char scheiding = 0);

} // namespace koersgok
