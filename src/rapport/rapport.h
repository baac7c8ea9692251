#pragma once
// A report as plain data: the bands it prints and their labels, without painting. Each
// report's builder fills one from the pool; the renderer in the platform layer paints it on
// pages (preview, printer, PDF) and the CSV writer writes its texts.
//
// Texts are pool text (Windows-1252). Positions are millimetres from the left margin of an A4
// page with 10 mm margins: 190 mm wide standing, 277 mm lying. The renderer shrinks the whole
// page to fit narrower paper.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koersgok::rapport {

enum class Uitlijning { Links, Midden, Rechts };

// What a label shows after its text: the footer's moment of printing and page number are
// only known when the report is printed.
enum class Veld { Tekst, Afdrukmoment, Paginanummer };

struct Stijl {
    double punten = 9; // letter size in points
    bool vet = false;
    bool cursief = false;
    bool onderstreept = false;
};

// What a cell holds, for the exports (CSV, Excel): a text, a whole number, an amount of money
// or a place in a ranking. The printed text is the label's text either way.
enum class Celsoort { Tekst, Getal, Geld, Plaats };

struct Label {
    std::string tekst{}; // Windows-1252
    double x = 0;        // mm from the left margin
    double breedte = 0;
    int regel = 0; // line within the band, from 0
    Uitlijning uitlijning = Uitlijning::Links;
    Stijl stijl{};
    Veld veld = Veld::Tekst;
    Celsoort soort = Celsoort::Tekst;
    std::int64_t waarde = 0; // the number, place or cents of a cell that is no text
};

enum class BandSoort { PaginaKop, Titel, KolomKop, Detail, Samenvatting, PaginaVoet };

struct Band {
    BandSoort soort = BandSoort::Detail;
    std::vector<Label> labels{};
    bool kader = false;     // a frame around the band
    bool lijnBoven = false; // a line along its top edge

    // Lines of the band: its highest label line + 1, at least 1.
    int Regels() const;
    // The texts of one line, in label order (the cells of one exported line).
    std::vector<std::string> Teksten(int regel) const;
};

// One column of a table of cells: where it is and how it prints.
struct Kolom {
    double x = 0;
    double breedte = 0;
    Uitlijning uitlijning = Uitlijning::Links;
    Stijl stijl{};
};
using Kolommen = std::vector<Kolom>;

// One cell of a row: its printed text and, for a number, money or a place, its value.
struct Cel {
    std::string tekst{};
    Celsoort soort = Celsoort::Tekst;
    std::int64_t waarde = 0;

    Cel() = default;
    Cel(std::string t) : tekst(std::move(t)) {}
    Cel(const char* t) : tekst(t) {}
    Cel(std::string t, Celsoort s, std::int64_t w) : tekst(std::move(t)), soort(s), waarde(w) {}
};

// A table of its own for the exports of a list-shaped report, whose printed rows fill a
// page with texts side by side (rows of three riders, a block per participant): one row per
// item with a heading on every column.
struct ExportTabel {
    std::vector<std::string> kolomnamen{}; // none empty
    std::vector<std::vector<Cel>> rijen{}; // at most one cell per column name
};

// Every band in the order a report prints them. The page header and footer come on every
// page, the first and the last included; the title band once, below the first page header;
// the column header below the page header of every page; the summary after the last row.
struct Rapport {
    std::string titel; // e.g. "Tussenstand": the preview's caption and the PDF's title
    bool liggend = false;
    Band paginaKop{BandSoort::PaginaKop, {}, true, false};
    std::optional<Band> titelBand;
    std::optional<Band> kolomKop;
    std::vector<Band> detail;
    std::optional<Band> samenvatting;
    Band paginaVoet{BandSoort::PaginaVoet, {}, false, true};
    // The headings of the exported columns (CSV, Excel), one per cell of a detail row, in
    // place of the printed column header, whose headings may span two columns or be blank.
    // A column with an empty name is a spacer and is left out of the exports. Empty: the
    // detail rows are exported as printed, under the printed column header if any.
    std::vector<std::string> kolomnamen{};
    // Present: the exports write this table in place of the detail rows (the page header's
    // and title band's lines still come first, the summary last); the printed report does
    // not use it.
    std::optional<ExportTabel> exportTabel{};
    // The currency of the money cells (the pool's Valuta, Windows-1252), for the exports.
    std::string valuta = "\x80";

    // Usable width of the page in mm.
    double Breedte() const { return liggend ? 277.0 : 190.0; }
};

// A whole number, printed as such.
Cel GetalCel(std::int64_t n);
// A place of a ranked list as Plaatsen gives it: a number, or empty on a tie (a text cell).
Cel PlaatsCel(std::string plaats);
// A text that is a plain whole number ("12", not "012", "+3" or "1.5") as a number cell,
// any other text (a bib such as "12a", a free answer) as a text cell.
Cel TekstOfGetalCel(std::string tekst);

// Columns side by side from x = 0 with the given widths, all with one alignment and style.
Kolommen NaastElkaar(const std::vector<double>& breedtes, Uitlijning u = Uitlijning::Links,
                     Stijl stijl = {});

// A one-line band whose labels are the texts in the columns (more texts than columns is an
// error of the builder; fewer leave the last columns out).
Band Rij(BandSoort soort, const Kolommen& kolommen, std::vector<std::string> teksten);
// The same with cells that may be numbers, money or places.
Band Rij(BandSoort soort, const Kolommen& kolommen, std::vector<Cel> cellen);
Band Rij(BandSoort soort, const Kolommen& kolommen, std::initializer_list<Cel> cellen);

// The page header every report shares: left the pool's title, centred the kind of report,
// right the organiser, all bold; groot makes the centre text larger. Later lines are added by
// the builder that needs them.
Band Paginakop(std::string_view titel, std::string_view soort, std::string_view organisatie,
               double breedte, bool groot);

// The page footer: left the date and time of printing, in the middle (when metVermelding) a
// line in small italics naming the program, right "Pagina " and the page number.
Band Paginavoet(double breedte, bool metVermelding);

// The line in the footer that names the program.
inline constexpr std::string_view Vermelding = "Dit overzicht is gegenereerd door Koersgok";

} // namespace koersgok::rapport
