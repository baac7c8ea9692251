// The report engine's UI-free parts: the CSV writer, the place column, money cells and the
// alphabetical order of the lists.

#include <gtest/gtest.h>

#include "rapport/csv.h"
#include "rapport/lijsttekst.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"

#include <cstdint>
#include <fstream>

using namespace koersgok;
using namespace koersgok::rapport;
using koersgok::test::Inhoud;

namespace {} // namespace

// A cell is quoted only when it holds the active separator, a quote or a line break, and inner
// quotes are doubled. A cell that starts with = or @, or with a sign not followed by a plain
// number ("-2+3", "-1-"), gets an apostrophe in front, while "-12" and "+3" stay as they are. The
// apostrophe is added before quoting, so "=1,2" under the comma separator becomes "\"'=1,2\"".
TEST(Csv, QuotesCellsAsRfc4180AndKeepsFormulasInert) {
    struct {
        const char* in;
        CsvScheiding scheiding;
        const char* uit;
    } gevallen[] = {
        {"Jan", CsvScheiding::Komma, "Jan"},
        {"", CsvScheiding::Komma, ""},
        {"Jansen, Piet", CsvScheiding::Komma, "\"Jansen, Piet\""},
        {"Jansen, Piet", CsvScheiding::Puntkomma, "Jansen, Piet"},
        {"Jansen; Piet", CsvScheiding::Puntkomma, "\"Jansen; Piet\""},
        {"Jansen; Piet", CsvScheiding::Komma, "Jansen; Piet"},
        {"Piet \"de Pet\"", CsvScheiding::Puntkomma, "\"Piet \"\"de Pet\"\"\""},
        {"regel 1\nregel 2", CsvScheiding::Puntkomma, "\"regel 1\nregel 2\""},
        {"regel 1\r\nregel 2", CsvScheiding::Komma, "\"regel 1\r\nregel 2\""},
        {"\xE2\x82\xAC 1.234,56", CsvScheiding::Komma, "\"\xE2\x82\xAC 1.234,56\""},
        {"\xE2\x82\xAC 12.34", CsvScheiding::Komma, "\xE2\x82\xAC 12.34"},
        {"-12", CsvScheiding::Komma, "-12"},
        {"+3", CsvScheiding::Puntkomma, "+3"},
        {"=SOM(A1:A9)", CsvScheiding::Komma, "'=SOM(A1:A9)"},
        {"=SOM(A1;A9)", CsvScheiding::Puntkomma, "\"'=SOM(A1;A9)\""},
        {"@cmd", CsvScheiding::Puntkomma, "'@cmd"},
        {"-2+3", CsvScheiding::Komma, "'-2+3"},
        {"-1-", CsvScheiding::Puntkomma, "'-1-"},
        {"=1,2", CsvScheiding::Komma, "\"'=1,2\""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(CsvCel(g.in, g.scheiding), g.uit) << g.in;
    // The default separator is the comma, and an empty last cell leaves a trailing separator.
    EXPECT_EQ(CsvRegel({"a", "b,c", ""}), "a,\"b,c\",");
    EXPECT_EQ(CsvRegel({"a", "b,c", ""}, CsvScheiding::Puntkomma), "a;b,c;");
}

// Cents become a whole part and two decimals, with no grouping. The decimal mark is the one the
// other separator allows: a comma for Puntkomma, a point for Komma. INT64_MIN must come out whole:
// -9223372036854775808 cents gives -92233720368547758,08.
TEST(Csv, MoneyIsAPlainNumberWithTheSeparatorsDecimalMark) {
    struct {
        std::int64_t centen;
        const char* puntkomma;
        const char* komma;
    } gevallen[] = {
        {137, "1,37", "1.37"},    {5, "0,05", "0.05"},
        {0, "0,00", "0.00"},      {123456789, "1234567,89", "1234567.89"},
        {-250, "-2,50", "-2.50"}, {INT64_MIN, "-92233720368547758,08", "-92233720368547758.08"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(CsvBedrag(g.centen, CsvScheiding::Puntkomma), g.puntkomma);
        EXPECT_EQ(CsvBedrag(g.centen, CsvScheiding::Komma), g.komma);
    }
}

// A report with every kind of band; kolomnamen and cell kinds as the builders set them, and
// an export table of its own as the list reports have.
Rapport Proefrapport(bool metKolomnamen, bool metTabel = false) {
    // The texts are single-byte strings; the expected CSV bytes show them written out as UTF-8.
    Rapport r;
    r.titel = "Proef";
    r.paginaKop = Paginakop("Tour \x80", "Proef", "Org", r.Breedte(), false);
    r.paginaKop.labels.push_back({"tweede regel", 0, 100, 1});
    Band titel;
    titel.soort = BandSoort::Titel;
    titel.labels = {{"Nr", 0, 10, 0}, {"Vraag", 10, 50, 0}, {"1", 0, 10, 1}, {"Wie?", 10, 50, 1}};
    titel.labels[2].soort = Celsoort::Plaats;
    titel.labels[2].waarde = 1;
    r.titelBand = titel;
    const Kolommen k = NaastElkaar({10, 60, 10, 20, 20});
    r.kolomKop = Rij(BandSoort::KolomKop, k, {"Plaats", "Naam", "", "Totaal", ""});
    // With column names, a column whose name is empty is left out of the CSV: the third column
    // disappears in the first two cases.
    if (metKolomnamen)
        r.kolomnamen = {"Plaats", "Naam", "", "Punten", "Geld"};
    r.detail.push_back(
        Rij(BandSoort::Detail, k,
            {PlaatsCel("1"), "Jos\xE9, \"Zo\xEB\"", "", GetalCel(-3), BedragCel(123456, "\x80")}));
    r.detail.push_back(
        Rij(BandSoort::Detail, k,
            {PlaatsCel(""), "Ren\xE9; -1-", "", GetalCel(12), BedragCel(0, "\x80")}));
    Band som = Rij(BandSoort::Samenvatting, k,
                   {"", "Totaal:", "", "", Cel("\x80  1.234,56", Celsoort::Geld, 123456)});
    r.samenvatting = som;
    r.paginaVoet = Paginavoet(r.Breedte(), true);
    // The export table has rows shorter than its headings, even an empty one; the CSV pads each
    // row to three cells.
    if (metTabel)
        r.exportTabel = ExportTabel{{"Nr", "Naam", "Punten"},
                                    {{GetalCel(7), "Jos\xE9", GetalCel(-3)}, {"12a"}, {}}};
    return r;
}

// Each file starts with the byte order mark, and every line ends in CR LF. A money cell is written
// as a plain amount, and a zero amount leaves the cell empty. "Ren\xE9; -1-" is quoted only where
// the semicolon is the separator; "-1-" is not at the cell start, so it gets no apostrophe.
TEST(Csv, WritesEachExportedLineOnceInUtf8WithByteOrderMark) {
    struct {
        bool kolomnamen;
        bool tabel;
        CsvScheiding scheiding;
        std::string verwacht;
    } gevallen[] = {
        {true, false, CsvScheiding::Puntkomma,
         "\xEF\xBB\xBF"
         "Tour \xE2\x82\xAC;Proef;Org\r\n"
         "tweede regel\r\n"
         "Nr;Vraag\r\n"
         "1;Wie?\r\n"
         "Plaats;Naam;Punten;Geld\r\n"
         "1;\"Jos\xC3\xA9, \"\"Zo\xC3\xAB\"\"\";-3;1234,56\r\n"
         ";\"Ren\xC3\xA9; -1-\";12;\r\n"
         ";Totaal:;;1234,56\r\n"},
        {true, false, CsvScheiding::Komma,
         "\xEF\xBB\xBF"
         "Tour \xE2\x82\xAC,Proef,Org\r\n"
         "tweede regel\r\n"
         "Nr,Vraag\r\n"
         "1,Wie?\r\n"
         "Plaats,Naam,Punten,Geld\r\n"
         "1,\"Jos\xC3\xA9, \"\"Zo\xC3\xAB\"\"\",-3,1234.56\r\n"
         ",Ren\xC3\xA9; -1-,12,\r\n"
         ",Totaal:,,1234.56\r\n"},
        // Without column names: the printed column header and every column.
        {false, false, CsvScheiding::Puntkomma,
         "\xEF\xBB\xBF"
         "Tour \xE2\x82\xAC;Proef;Org\r\n"
         "tweede regel\r\n"
         "Nr;Vraag\r\n"
         "1;Wie?\r\n"
         "Plaats;Naam;;Totaal;\r\n"
         "1;\"Jos\xC3\xA9, \"\"Zo\xC3\xAB\"\"\";;-3;1234,56\r\n"
         ";\"Ren\xC3\xA9; -1-\";;12;\r\n"
         ";Totaal:;;;1234,56\r\n"},
        // An export table: its headings and rows in place of the detail rows, each row
        // filled up to the headings; the header and title lines before, the summary after.
        {false, true, CsvScheiding::Puntkomma,
         "\xEF\xBB\xBF"
         "Tour \xE2\x82\xAC;Proef;Org\r\n"
         "tweede regel\r\n"
         "Nr;Vraag\r\n"
         "1;Wie?\r\n"
         "Nr;Naam;Punten\r\n"
         "7;Jos\xC3\xA9;-3\r\n"
         "12a;;\r\n"
         ";;\r\n"
         ";Totaal:;;;1234,56\r\n"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(CsvTekst(Proefrapport(g.kolomnamen, g.tabel), g.scheiding), g.verwacht)
            << g.kolomnamen << g.tabel << static_cast<int>(g.scheiding);

    // SchrijfCsv defaults to the semicolon and returns no error on success. When the folder does
    // not exist, the error text names the file.
    const Rapport r = Proefrapport(true);
    test::TijdelijkeMap map;
    ASSERT_FALSE(SchrijfCsv(r, map / "proef.csv"));
    EXPECT_EQ(Inhoud(map / "proef.csv"), CsvTekst(r, CsvScheiding::Puntkomma));
    ASSERT_FALSE(SchrijfCsv(r, map / "komma.csv", CsvScheiding::Komma));
    EXPECT_EQ(Inhoud(map / "komma.csv"), CsvTekst(r, CsvScheiding::Komma));
    const auto fout = SchrijfCsv(r, map / "bestaat-niet" / "proef.csv");
    ASSERT_TRUE(fout);
    EXPECT_NE(fout->Tekst().find("proef.csv"), std::string::npos);
}

// Only digits without a leading zero, sign, blank or point, at most 15 of them, make a number
// cell. "0" alone qualifies, while 16 digits stay text. The text itself is kept either way.
TEST(Lijsttekst, OnlyAPlainWholeNumberBecomesANumberCell) {
    struct {
        const char* tekst;
        bool getal;
        std::int64_t waarde;
    } gevallen[] = {
        {"12", true, 12},  {"0", true, 0},     {"999999999999999", true, 999999999999999},
        {"012", false, 0}, {"12a", false, 0},  {"", false, 0},
        {"+3", false, 0},  {"-3", false, 0},   {"1.5", false, 0},
        {" 7", false, 0},  {"3:45", false, 0}, {"1000000000000000", false, 0},
    };
    for (const auto& g : gevallen) {
        const Cel c = TekstOfGetalCel(g.tekst);
        EXPECT_EQ(c.tekst, g.tekst);
        EXPECT_EQ(c.soort, g.getal ? Celsoort::Getal : Celsoort::Tekst) << g.tekst;
        EXPECT_EQ(c.waarde, g.waarde) << g.tekst;
    }
}

// The place is the row number given, and it is empty when the value equals the row above. After a
// tie, the next value gets its own row number: 3, not 2.
TEST(Lijsttekst, PlacesAreEmptyOnATieWithTheRowAbove) {
    struct {
        std::vector<std::int64_t> waarden;
        std::vector<std::string> plaatsen;
    } gevallen[] = {
        {{50, 50, 40}, {"1", "", "3"}},
        {{9, 7, 7, 3}, {"1", "2", "", "4"}},
        {{0, 0, 0}, {"1", "", ""}},
        {{5, -1, -1}, {"1", "2", ""}},
    };
    for (const auto& g : gevallen) {
        Plaatsen p;
        std::vector<std::string> uit;
        for (std::size_t i = 0; i < g.waarden.size(); ++i)
            uit.push_back(p.Volgende(static_cast<int>(i) + 1, g.waarden[i]));
        EXPECT_EQ(uit, g.plaatsen);
    }
}

// Zero and negative amounts leave the cell empty. Otherwise the symbol, a blank, dot-grouped
// thousands and a decimal comma follow: 123456789 cents gives "f 1.234.567,89".
TEST(Lijsttekst, MoneyCellsAreEmptyWithoutMoney) {
    EXPECT_EQ(GeldCel(0, "\x80"), "");
    EXPECT_EQ(GeldCel(-150, "\x80"), "");
    EXPECT_EQ(GeldCel(1, "\x80"), "\x80 0,01");
    EXPECT_EQ(GeldCel(123456789, "f"), "f 1.234.567,89");
}

// Leading blanks count, so "   3, Piet" comes before "  12, Jan". Case is ignored ("Ed" before
// "eva"), and the high-byte names sort among the plain letters, as the expected order shows.
TEST(Lijsttekst, SortsWithoutRegardToCaseOrAccents) {
    std::vector<std::string> t = {"bert", "Zo\xEB", "eva",       "\xC9mile",  "Anna",
                                  "anna", "Ed",     "  12, Jan", "   3, Piet"};
    SorteerZonderHoofdletters(t);
    EXPECT_EQ(t, (std::vector<std::string>{"   3, Piet", "  12, Jan", "Anna", "anna", "bert", "Ed",
                                           "\xC9mile", "eva", "Zo\xEB"}));
    // ">>" ends the name part: "Jan" sorts before "Jan de Vries" even though a plain byte
    // comparison would put ' ' (32) before '>' (62). What follows is compared as text, so "10"
    // comes before "9".
    EXPECT_TRUE(VoorZonderHoofdletters("Jan>>5", "Jan de Vries>>3"));
    EXPECT_TRUE(VoorZonderHoofdletters("1>>3", "10>>2"));
    EXPECT_TRUE(VoorZonderHoofdletters("Jan>>10", "Jan>>9"));
    // The slot is the number after the last ">>", and it is 0 when the key has none.
    EXPECT_EQ(SlotNaSleutel("Jan>>Piet>>17"), 17);
    EXPECT_EQ(SlotNaSleutel("Jan"), 0);
}
