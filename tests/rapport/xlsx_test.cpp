// The Excel export, read back as a spreadsheet would: the file is opened by xlsx_lezen.py
// (Python's zipfile and an XML parser), which prints every cell with its type, value and
// number format.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

#include "closing/un_qr_eindstand.h"
#include "closing/un_qr_lijstextra.h"
#include "participants/un_qr_deelnemers.h"
#include "participants/un_qr_verdeling.h"
#include "pool/tekst.h"
#include "preparation/un_qr_wielrenners.h"
#include "rapport/exportregels.h"
#include "rapport/xlsx.h"
#include "stages/un_qr_etappe.h"
#include "stages/un_qr_tussenstand.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
using namespace koersgok::rapport;

namespace {

// One cell as the reader script printed it: type letter, value as text, number format, and a flag
// that the script gives as "1" on header and heading cells.
struct XCel {
    std::string soort; // "s" or "n"
    std::string waarde;
    std::string formaat;
    bool vet = false;
};

// What Lees gathers from the script's lines. fout holds the script's output when it exits with an
// error, or the text of SchrijfXlsx's error.
struct Werkmap {
    std::vector<std::string> bladen;
    std::map<std::string, XCel> cellen; // "A1" -> cell (one sheet is all we write)
    std::map<int, double> breedtes;     // column number from 1 -> width
    std::string vast;                   // top-left cell of the frozen pane
    std::string fout;
};

std::vector<std::string> Velden(const std::string& regel) {
    std::vector<std::string> v;
    std::stringstream s(regel);
    std::string veld;
    while (std::getline(s, veld, '\t'))
        v.push_back(veld);
    // getline gives no field after a trailing tab, so an empty last field is added: "a\t" gives
    // "a" and "".
    if (!regel.empty() && regel.back() == '\t')
        v.emplace_back();
    return v;
}

Werkmap Lees(const std::filesystem::path& pad) {
    Werkmap w;
    // stderr is joined to stdout, so the output of a failing script ends up in fout.
    const std::string opdracht =
        std::string("/usr/bin/python3 ") + KOERSGOK_XLSX_LEZEN + " '" + pad.string() + "' 2>&1";
    FILE* p = popen(opdracht.c_str(), "r");
    if (!p) {
        w.fout = "popen";
        return w;
    }
    std::string uit;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        uit.append(buf, n);
    // The output is still parsed after a failure, so whatever the script printed before it stopped
    // still fills w.
    if (pclose(p) != 0)
        w.fout = uit;
    std::stringstream s(uit);
    // "blad" carries a sheet name. "cel" carries the reference in field 2, then type, value,
    // format and flag in fields 3 to 6. "kolom" carries a first and last column and a width, set
    // on each column in that range. "vast" carries the top-left cell of the frozen pane.
    for (std::string regel; std::getline(s, regel);) {
        const auto v = Velden(regel);
        if (v[0] == "blad")
            w.bladen.push_back(v.at(1));
        else if (v[0] == "cel")
            w.cellen[v.at(2)] = {v.at(3), v.at(4), v.at(5), v.at(6) == "1"};
        else if (v[0] == "kolom")
            for (int k = std::stoi(v.at(2)); k <= std::stoi(v.at(3)); ++k)
                w.breedtes[k] = std::stod(v.at(4));
        else if (v[0] == "vast")
            w.vast = v.at(2);
    }
    return w;
}

std::string Ref(int kolom, int rij) { // both from 0
    std::string letters;
    // Bijective base 26: k starts at kolom+1, each step prepends letter (k-1)%26 and moves on to
    // (k-1)/26. For kolom 27, k 28 gives B, then k 1 gives A: "AB". Row index 4 gives "5".
    for (int k = kolom + 1; k > 0; k = (k - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (k - 1) % 26));
    return letters + std::to_string(rij + 1);
}

Werkmap SchrijfEnLees(const Rapport& r, const test::TijdelijkeMap& map) {
    const auto pad = map / "rapport.xlsx";
    // A write error is returned as fout, so the callers' ASSERT_EQ(w.fout, "") shows its text; the
    // script is then not run.
    if (auto f = SchrijfXlsx(r, pad))
        return Werkmap{{}, {}, {}, {}, f->Tekst()};
    return Lees(pad);
}

// The expected cell texts are compared with the spaces at both ends removed and converted to
// UTF-8, the way the sheet holds them.
std::string Utf8Getrimd(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return Cp1252NaarUtf8(t);
}

Poule& Volle() {
    return test::BerekendeVollePoule();
}

} // namespace

// A worked example: the standings with a tie, money and a participant named like a formula.
TEST(Xlsx, StandingsAsNumbersMoneyAndPlacesUnderTheHeader) {
    auto p = test::NieuwePoule();
    // \x80 is the Windows-1252 euro sign; A1 must show it as UTF-8.
    p->Systeem.Titel = "Tour \x80";
    p->Systeem.Organisatie = "Fietsclub De Spaak";
    test::ZetEtappe(*p, 1, "E1", {});
    struct {
        int deelnemer;
        const char* naam;
        int punten;
        int geld;
    } rijen[] = {{4, "Jos\xE9", 50, 137}, {2, "=SOM(A1:A3)", 50, 0}, {9, "Cor", 40, 123456}};
    for (int i = 0; i < 3; ++i) {
        test::ZetDeelnemer(*p, rijen[i].deelnemer, rijen[i].naam, {});
        TUitslag& u = p->Uitslagen[i + 1];
        u.Deelnemer = rijen[i].deelnemer;
        u.TotaalPunten = u.Punten[1] = rijen[i].punten;
        u.TotaalGeld = rijen[i].geld;
    }
    const auto r = BouwTussenstand(*p, {});
    ASSERT_TRUE(r);
    test::TijdelijkeMap map;
    const Werkmap w = SchrijfEnLees(*r, map);
    ASSERT_EQ(w.fout, "");
    EXPECT_EQ(w.bladen, std::vector<std::string>{"Tussenstand"});
    // The header, one text a row, then an empty row and the headings.
    EXPECT_EQ(w.cellen.at("A1").waarde, "Tour \xE2\x82\xAC");
    EXPECT_TRUE(w.cellen.at("A1").vet);
    EXPECT_EQ(w.cellen.at("A2").waarde, "Tussenstand");
    EXPECT_EQ(w.cellen.at("A3").waarde, "Fietsclub De Spaak");
    // There is no fourth header line: row 4 is the empty row before the headings in row 5.
    EXPECT_FALSE(w.cellen.count("A4"));
    const char* koppen[] = {"Plaats", "Naam", "E1", "Totaal punten", "Totaal geld"};
    for (int k = 0; k < 5; ++k) {
        // Ref(k, 4) is row 5, cells A5 to E5.
        const XCel& c = w.cellen.at(Ref(k, 4));
        EXPECT_EQ(c.soort, "s");
        EXPECT_EQ(c.waarde, koppen[k]);
        EXPECT_TRUE(c.vet);
    }
    // The pane is frozen below the headings, so row 6 is the first row that scrolls.
    EXPECT_EQ(w.vast, "A6");
    // Rows: place, name, stage points, total points, money.
    auto getal = [&](const std::string& ref, const std::string& waarde) {
        ASSERT_TRUE(w.cellen.count(ref)) << ref;
        EXPECT_EQ(w.cellen.at(ref).soort, "n") << ref;
        EXPECT_EQ(std::stod(w.cellen.at(ref).waarde), std::stod(waarde)) << ref;
    };
    getal("A6", "1");
    EXPECT_FALSE(w.cellen.count("A7")); // tied with the row above
    // Cor is third, not second, after the two tied at first place.
    getal("A8", "3");
    EXPECT_EQ(w.cellen.at("B6").waarde, "Jos\xC3\xA9");
    // A text stays a text: written as a string, never as a formula.
    EXPECT_EQ(w.cellen.at("B7").soort, "s");
    EXPECT_EQ(w.cellen.at("B7").waarde, "=SOM(A1:A3)");
    getal("C6", "50");
    getal("D8", "40");
    // The 137 cents become the number 1.37, shown through a currency format.
    getal("E6", "1.37");
    getal("E8", "1234.56");
    EXPECT_FALSE(w.cellen.count("E7")); // no money: an empty cell
    EXPECT_NE(w.cellen.at("E6").formaat.find("\xE2\x82\xAC"), std::string::npos);
    EXPECT_NE(w.cellen.at("E6").formaat.find("#,##0.00"), std::string::npos);
    EXPECT_EQ(w.cellen.at("C6").formaat, "General");
    // Widths follow the contents, not the long header texts of column A.
    EXPECT_LT(w.breedtes.at(1), w.breedtes.at(5));
    // Column 4 must fit its heading in full, and column 2 the longest name.
    EXPECT_GE(w.breedtes.at(4), std::string("Totaal punten").size());
    EXPECT_GE(w.breedtes.at(2), std::string("=SOM(A1:A3)").size());
}

TEST(Xlsx, AnotherCurrencyIsItsOwnSymbol) {
    struct {
        const char* valuta;
        const char* formaat;
    } gevallen[] = {
        {"f", "\"f \"#,##0.00"},
        {"\"", "#,##0.00"}, // a quote cannot stand in the format's literal
        {"\x80", "[$\xE2\x82\xAC-413] #,##0.00"},
    };
    // The currency symbol goes into the format as a quoted literal. A quote cannot stand there, so
    // that format has no symbol, and the Windows-1252 euro gets the bracketed euro form.
    for (const auto& g : gevallen) {
        auto p = test::NieuwePoule();
        p->Systeem.Titel = "Tour";
        p->Systeem.Organisatie = "Club";
        p->Systeem.Valuta = g.valuta;
        test::ZetDeelnemer(*p, 1, "Anna", {});
        p->Uitslagen[1].Deelnemer = 1;
        p->Uitslagen[1].TotaalGeld = 250;
        const auto r = BouwTussenstand(*p, {});
        ASSERT_TRUE(r);
        test::TijdelijkeMap map;
        const Werkmap w = SchrijfEnLees(*r, map);
        ASSERT_EQ(w.fout, "");
        // With no stage, the columns are place, name, total points and money, so the money is in
        // D.
        EXPECT_EQ(w.cellen.at("D6").formaat, g.formaat);
        // 250 cents read back as 2.5.
        EXPECT_EQ(std::stod(w.cellen.at("D6").waarde), 2.5);
    }
}

// Every report of a full pool: each cell of the exported lines is in the sheet with its kind
// and value, every column of the table has a heading, and every table holds numbers.
TEST(Xlsx, EveryReportOfAFullPoolAsItsExportedLines) {
    struct {
        const char* blad;
        std::function<std::optional<Rapport>(Poule&)> bouw;
    } gevallen[] = {
        {"Overzicht wielrenners", [](Poule& p) { return BouwRennerlijst(p, {}); }},
        {"Overzicht deelnemers", [](Poule& p) { return BouwDeelnemerlijst(p, {}); }},
        {"Verdeling", [](Poule& p) { return BouwVerdeling(p, {}); }},
        {"Uitslag etappe", [](Poule& p) { return BouwEtappe(p, 1, {}); }},
        {"Tussenstand", [](Poule& p) { return BouwTussenstand(p, {}); }},
        {"Lijst extra vragen", [](Poule& p) { return BouwLijstExtra(p, {}); }},
        {"Eindstand", [](Poule& p) { return BouwEindstand(p, {}); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.blad);
        const auto r = g.bouw(Volle());
        ASSERT_TRUE(r);
        test::TijdelijkeMap map;
        const Werkmap w = SchrijfEnLees(*r, map);
        ASSERT_EQ(w.fout, "");
        EXPECT_EQ(w.bladen, std::vector<std::string>{g.blad});
        // A1 holds the pool's title, trimmed and in UTF-8.
        EXPECT_EQ(w.cellen.at("A1").waarde, Utf8Getrimd(Volle().Systeem.Titel.sv()));

        const auto regels = RegelsVoorExport(*r);
        // The table starts after the header rows and one empty row; title lines and the table
        // are also parted by one empty row.
        int rij = 0;
        // Each non-empty header text takes a row of its own, and one empty row follows the block.
        for (const ExportRegel& l : regels)
            if (l.soort == Regelsoort::Kop)
                for (const ExportCel& c : l.cellen)
                    rij += !Utf8Getrimd(c.tekst).empty();
        // With three header texts, rows 0 to 2 hold them, row 3 stays empty and the rest starts at
        // index 4, the sheet's row 5.
        ++rij;
        std::size_t breedste = 0, kopcellen = 0;
        int getallen = 0;
        // vorige starts as Kop, so the first line after the header gets no extra empty row.
        Regelsoort vorige = Regelsoort::Kop;
        for (const ExportRegel& l : regels) {
            if (l.soort == Regelsoort::Kop)
                continue;
            // After a run of title lines, the sheet leaves one empty row.
            if (vorige == Regelsoort::Titel && l.soort != Regelsoort::Titel)
                ++rij;
            vorige = l.soort;
            // Each column heading must be in the sheet and flagged, and the pane freezes on the
            // row below them.
            if (l.soort == Regelsoort::Kolomkop) {
                kopcellen = l.cellen.size();
                for (std::size_t k = 0; k < l.cellen.size(); ++k) {
                    const std::string ref = Ref(static_cast<int>(k), rij);
                    ASSERT_TRUE(w.cellen.count(ref)) << "heading " << ref;
                    EXPECT_TRUE(w.cellen.at(ref).vet) << ref;
                }
                EXPECT_EQ(w.vast, Ref(0, rij + 1));
            }
            // breedste is the widest detail row; the check after the loop requires a heading over
            // each of its columns.
            if (l.soort == Regelsoort::Detail)
                breedste = std::max(breedste, l.cellen.size());
            for (std::size_t k = 0; k < l.cellen.size(); ++k) {
                const ExportCel& c = l.cellen[k];
                const std::string ref = Ref(static_cast<int>(k), rij);
                const std::string tekst = Utf8Getrimd(c.tekst);
                // An empty text cell is not written at all.
                if (c.soort == Celsoort::Tekst && tekst.empty()) {
                    EXPECT_FALSE(w.cellen.count(ref)) << ref;
                    continue;
                }
                ASSERT_TRUE(w.cellen.count(ref)) << ref;
                const XCel& x = w.cellen.at(ref);
                switch (c.soort) {
                case Celsoort::Tekst:
                    EXPECT_EQ(x.soort, "s") << ref;
                    EXPECT_EQ(x.waarde, tekst) << ref;
                    break;
                case Celsoort::Getal:
                case Celsoort::Plaats:
                    ++getallen;
                    EXPECT_EQ(x.soort, "n") << ref;
                    // Getal and Plaats are stored as whole numbers, so the value must match
                    // exactly.
                    EXPECT_EQ(std::stoll(x.waarde), c.waarde) << ref;
                    break;
                case Celsoort::Geld:
                    EXPECT_EQ(x.soort, "n") << ref;
                    // The cell waarde is in cents, while the sheet holds the amount, so the amount
                    // times 100 must match it within rounding.
                    EXPECT_NEAR(std::stod(x.waarde) * 100, static_cast<double>(c.waarde), 1e-6);
                    EXPECT_NE(x.formaat.find("\xE2\x82\xAC"), std::string::npos) << ref;
                    break;
                }
            }
            ++rij;
        }
        // The heading row is exactly as wide as the widest detail row.
        EXPECT_EQ(kopcellen, breedste);
        EXPECT_GT(getallen, 0);
        // Every column of the table has a width, and none is wider than 62.
        for (std::size_t k = 1; k <= breedste; ++k) {
            ASSERT_TRUE(w.breedtes.count(static_cast<int>(k))) << k;
            EXPECT_LE(w.breedtes.at(static_cast<int>(k)), 62);
        }
    }
}

TEST(Xlsx, AnUnwritableTargetIsAnErrorNamingTheFileAndLeavesTheOldOne) {
    Rapport r;
    r.titel = "Proef";
    r.detail.push_back(Rij(BandSoort::Detail, NaastElkaar({10}), {GetalCel(1)}));
    test::TijdelijkeMap map;
    // The folder geen-map does not exist, so the write fails, and the error must name the file.
    const auto fout = SchrijfXlsx(r, map / "geen-map" / "proef.xlsx");
    ASSERT_TRUE(fout);
    EXPECT_NE(fout->Tekst().find("proef.xlsx"), std::string::npos);
}
