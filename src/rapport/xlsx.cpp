/*
 * Writes a Rapport as an Excel workbook using libxlsxwriter. RegelsVoorExport turns the report
 * into export lines. VulBlad writes those lines onto a single sheet, using the formats that
 * MaakFormaten registers with the workbook. XlsxInhoud has the library write the file into a
 * private temporary folder and then reads the bytes back. SchrijfXlsx passes those bytes to
 * SchrijfVeilig. TijdelijkeMap owns the folder and removes it, with everything the library left
 * there, when XlsxInhoud returns.
 */
#include "rapport/xlsx.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "pool/systeem.h"
#include "pool/tekst.h"
#include "rapport/exportregels.h"

namespace koersgok::rapport {

namespace {

namespace fs = std::filesystem;

// Widest column, in characters, and the room a cell gets beside its text.
constexpr double MaxBreedte = 60;
// Marge is added to the widest cell's character count before capping at MaxBreedte, so a column of
// 10 characters becomes 12 wide.
constexpr double Marge = 2;
// Sheet names: at most 31 characters, none of []:*?/\.
constexpr std::size_t MaxBladnaam = 31;

std::string Bladnaam(std::string_view titel) {
    // Forbidden characters are dropped, not replaced, so "[Tussenstand]" becomes "Tussenstand".
    std::string naam;
    for (char c : titel)
        if (std::string_view("[]:*?/\\").find(c) == std::string_view::npos)
            naam += c;
    while (!naam.empty() && (naam.front() == '\'' || naam.front() == ' '))
        naam.erase(naam.begin());
    if (naam.size() > MaxBladnaam)
        naam.resize(MaxBladnaam);
    // Trailing apostrophes and spaces are trimmed after cutting to 31 characters, because the cut
    // can leave a space at the end. A name with nothing left becomes "Rapport".
    while (!naam.empty() && (naam.back() == '\'' || naam.back() == ' '))
        naam.pop_back();
    return naam.empty() ? std::string("Rapport") : naam;
}

std::string_view Getrimd(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// The number format of money: "€ 1.234,56" in a Dutch spreadsheet. The euro gets Excel's
// currency code for it (Dutch), another currency its symbol as literal text.
std::string Geldformaat(std::string_view valutaCp1252) {
    const std::string_view v = Getrimd(valutaCp1252);
    if (v == "\x80")
        return "[$\xE2\x82\xAC-413] #,##0.00";
    std::string symbool;
    // Quotes are removed from the symbol because it is placed inside a quoted literal. For
    // example, "$" gives "\"$ \"#,##0.00".
    for (char c : Cp1252NaarUtf8(v))
        if (c != '"')
            symbool += c;
    // A currency with no symbol left gets a plain number format with two decimals.
    if (symbool.empty())
        return "#,##0.00";
    return "\"" + symbool + " \"#,##0.00";
}

// The number of characters a cell shows.
std::size_t Tekens(const ExportCel& c) {
    switch (c.soort) {
    case Celsoort::Getal:
    case Celsoort::Plaats:
        return std::to_string(c.waarde).size();
    case Celsoort::Geld: {
        const std::size_t cijfers = std::to_string(c.waarde / 100).size();
        // For 123456 cents the whole part 1234 has 4 digits and 1 thousands point. That gives 2 +
        // 4 + 1 + 3 = 10 characters.
        return 2 + cijfers + (cijfers - 1) / 3 + 3; // "€ " 1.234 ",56"
    }
    case Celsoort::Tekst:
        break;
    }
    // A text is measured as written, without spaces at either end, which is how SchrijfCel writes
    // it.
    return Getrimd(c.tekst).size(); // one byte a character in Windows-1252
}

// A temporary folder of our own for libxlsxwriter's file; removed with the object.
class TijdelijkeMap {
public:
    TijdelijkeMap() {
        std::error_code ec;
        const fs::path basis = fs::temp_directory_path(ec);
        // On failure m_pad stays empty, and m_fout keeps the error from finding the temp directory
        // or else errno from creating the folder.
        if (!ec)
            m_pad = MaakTijdelijkeMap(basis, "koersgok-xlsx-");
        if (m_pad.empty())
            m_fout = ec ? ec.value() : errno;
    }
    ~TijdelijkeMap() {
        if (!m_pad.empty()) {
            std::error_code ec;
            // remove_all also removes the workbook file and libxlsxwriter's own temporary files,
            // because tmpdir points into this folder.
            fs::remove_all(m_pad, ec);
        }
    }
    // Copying is deleted so that only one object owns the folder and removes it.
    TijdelijkeMap(const TijdelijkeMap&) = delete;
    TijdelijkeMap& operator=(const TijdelijkeMap&) = delete;
    const fs::path& pad() const { return m_pad; }
    int fout() const { return m_fout; }

private:
    fs::path m_pad;
    int m_fout = 0;
};

struct Formaten {
    lxw_format* titel;
    lxw_format* vet;
    lxw_format* kop;
    lxw_format* geld;
    lxw_format* vetGeld;
    lxw_format* vetGetal;
};

Formaten MaakFormaten(lxw_workbook* wb, const std::string& geldformaat) {
    // The formats belong to the workbook and stay valid until workbook_close.
    Formaten f{};
    f.titel = workbook_add_format(wb);
    format_set_bold(f.titel);
    format_set_font_size(f.titel, 14);
    f.vet = workbook_add_format(wb);
    format_set_bold(f.vet);
    f.kop = workbook_add_format(wb);
    format_set_bold(f.kop);
    format_set_bottom(f.kop, LXW_BORDER_THIN);
    f.geld = workbook_add_format(wb);
    format_set_num_format(f.geld, geldformaat.c_str());
    f.vetGeld = workbook_add_format(wb);
    format_set_num_format(f.vetGeld, geldformaat.c_str());
    format_set_bold(f.vetGeld);
    f.vetGetal = workbook_add_format(wb);
    format_set_bold(f.vetGetal);
    return f;
}

void SchrijfCel(lxw_worksheet* ws, lxw_row_t rij, lxw_col_t kol, const ExportCel& c,
                lxw_format* tekst, lxw_format* getal, lxw_format* geld) {
    switch (c.soort) {
    case Celsoort::Getal:
    case Celsoort::Plaats:
        // Numbers and places are written as numbers, so a spreadsheet can sort and add them. Money
        // is written in units with the money format.
        worksheet_write_number(ws, rij, kol, static_cast<double>(c.waarde), getal);
        return;
    case Celsoort::Geld:
        worksheet_write_number(ws, rij, kol, static_cast<double>(c.waarde) / 100.0, geld);
        return;
    case Celsoort::Tekst:
        break;
    }
    const std::string_view t = Getrimd(c.tekst);
    // Blank texts are not written at all, so the cell stays empty rather than holding spaces.
    if (!t.empty())
        worksheet_write_string(ws, rij, kol, Cp1252NaarUtf8(t).c_str(), tekst);
}

// Fills the sheet; the column widths from every line below the page header.
void VulBlad(lxw_worksheet* ws, const Formaten& f, const std::vector<ExportRegel>& regels) {
    std::vector<std::size_t> breedtes;
    lxw_row_t rij = 0;
    Regelsoort vorige = Regelsoort::Kop;
    bool eersteKop = true;
    for (const ExportRegel& regel : regels) {
        // Each non-empty page header cell gets its own row in column 0. The first one in the sheet
        // is the 14-point title and the rest are bold. These rows do not affect the column widths.
        if (regel.soort == Regelsoort::Kop) {
            for (const ExportCel& c : regel.cellen) {
                const std::string_view t = Getrimd(c.tekst);
                if (t.empty())
                    continue;
                worksheet_write_string(ws, rij++, 0, Cp1252NaarUtf8(t).c_str(),
                                       eersteKop ? f.titel : f.vet);
                eersteKop = false;
            }
            continue;
        }
        // An empty row after the header and between the title lines and the table.
        if (vorige != regel.soort &&
            (vorige == Regelsoort::Kop ||
             (vorige == Regelsoort::Titel && regel.soort != Regelsoort::Titel)))
            ++rij;
        const bool kop = regel.soort == Regelsoort::Kolomkop;
        const bool som = regel.soort == Regelsoort::Samenvatting;
        for (std::size_t k = 0; k < regel.cellen.size(); ++k) {
            const ExportCel& c = regel.cellen[k];
            // Column header texts get the bordered bold format and summary cells get bold. Money
            // in a header row uses the plain money format.
            SchrijfCel(ws, rij, static_cast<lxw_col_t>(k), c,
                       kop   ? f.kop
                       : som ? f.vet
                             : nullptr,
                       som ? f.vetGetal : nullptr, som ? f.vetGeld : f.geld);
            if (breedtes.size() <= k)
                breedtes.resize(k + 1, 0);
            breedtes[k] = std::max(breedtes[k], Tekens(c));
        }
        if (kop)
            worksheet_freeze_panes(ws, rij + 1, 0);
        vorige = regel.soort;
        ++rij;
    }
    for (std::size_t k = 0; k < breedtes.size(); ++k)
        worksheet_set_column(ws, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k),
                             std::min(MaxBreedte, static_cast<double>(breedtes[k]) + Marge),
                             nullptr);
}

MogelijkeFout Fout(const fs::path& pad, std::string reden) {
    return BestandsFout{pad, "schrijven", std::move(reden)};
}

} // namespace

XlsxUitkomst XlsxInhoud(const Rapport& r) {
    XlsxUitkomst uit;
    TijdelijkeMap map;
    if (map.pad().empty()) {
        // No workbook is attempted without the folder. The error names a path under the temp
        // directory, with the reason from TijdelijkeMap.
        uit.fout = Fout(fs::temp_directory_path() / "koersgok-xlsx", RedenVanFout(map.fout()));
        return uit;
    }
    const fs::path bestand = map.pad() / "rapport.xlsx";
    lxw_workbook_options opties{};
    // libxlsxwriter takes UTF-8 names on every system.
    std::string tmp = PadUtf8(map.pad());
    // tmp must stay alive while opties is in use, because tmpdir points into its buffer.
    opties.tmpdir = tmp.data();
    lxw_workbook* wb = workbook_new_opt(PadUtf8(bestand).c_str(), &opties);
    if (!wb) {
        uit.fout = Fout(bestand, RedenVanFout(ENOMEM));
        return uit;
    }
    std::string titel = Cp1252NaarUtf8(r.titel);
    lxw_doc_properties eigenschappen{};
    // titel holds the UTF-8 buffer that the properties point to, so it must outlive
    // workbook_set_properties.
    eigenschappen.title = titel.data();
    workbook_set_properties(wb, &eigenschappen);
    const Formaten f = MaakFormaten(wb, Geldformaat(r.valuta));
    lxw_worksheet* ws = workbook_add_worksheet(wb, Cp1252NaarUtf8(Bladnaam(r.titel)).c_str());
    if (ws)
        VulBlad(ws, f, RegelsVoorExport(r));
    // workbook_close runs even when no sheet was made, so the workbook is released in every case.
    // The error text is the library's own, or a note that the sheet is missing.
    if (const lxw_error e = workbook_close(wb); e != LXW_NO_ERROR || !ws) {
        uit.fout = Fout(bestand, ws ? lxw_strerror(e) : "werkblad niet gemaakt");
        return uit;
    }
    std::ifstream in(bestand, std::ios::binary);
    // The file is read back completely here, before the TijdelijkeMap destructor deletes the
    // folder.
    uit.inhoud.assign(std::istreambuf_iterator<char>(in), {});
    // Reaching end of file is the normal end of the read. Any other stream failure is reported as
    // a read error on the temporary file.
    if (!in.good() && !in.eof())
        uit.fout = BestandsFout{bestand, "lezen", RedenVanFout(EIO)};
    return uit;
}

MogelijkeFout SchrijfXlsx(const Rapport& r, const fs::path& pad) {
    XlsxUitkomst x = XlsxInhoud(r);
    // A failed build returns before SchrijfVeilig is called, so nothing is written to pad.
    if (x.fout)
        return x.fout;
    return SchrijfVeilig(pad, std::move(x.inhoud));
}

} // namespace koersgok::rapport
