// Reading spreadsheets: CSV as spreadsheets write it and the first sheet of an .xlsx, and
// hostile workbooks that must be refused without a crash or a hang.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "rapport/rekenblad.h"
#include "rapport/xlsxlezer.h"
#include "support/zipmaker.h"

namespace koersgok {
namespace {

using test::MaakXlsx;
using test::MaakZip;

// The table as text: a line per row, "number: cell|cell|...".
std::string Tabel(const Rekenblad& b) {
    // Rows keep the number the reader gave them, so a skipped row shows as a gap in the numbers
    // and an empty row as "n:". Cells "a", "" and "c" in row 1 give "1:a||c".
    std::string uit;
    for (const BladRij& r : b.rijen) {
        uit += std::to_string(r.nummer) + ":";
        for (std::size_t i = 0; i < r.cellen.size(); ++i)
            uit += (i ? "|" : "") + r.cellen[i];
        uit += "\n";
    }
    return uit;
}

// One CSV case: the raw file bytes, and the table that Tabel must make of what LeesCsv reads from
// them.
struct CsvGeval {
    const char* naam;
    std::string bytes;
    std::string tabel; // UTF-8
};

TEST(LeesCsv, AsSpreadsheetsWriteIt) {
    // Each case goes through LeesCsv on its own, so the separator is found per file: the first
    // three cases differ only in their separator and give the same table. In the Windows-1252
    // case, the bytes 0xE9 and 0x80 come out as the UTF-8 é and € that the expected table holds.
    const CsvGeval gevallen[] = {
        {"semicolons", "Naam;Adres 1\r\nJan;Dorp\r\n", "1:Naam|Adres 1\n2:Jan|Dorp\n"},
        {"commas", "Naam,Adres 1\nJan,Dorp\n", "1:Naam|Adres 1\n2:Jan|Dorp\n"},
        {"tabs", "Naam\tAdres 1\nJan\tDorp", "1:Naam|Adres 1\n2:Jan|Dorp\n"},
        {"a quoted separator, quote and line break",
         "Naam;Adres 1\n\"de Vries; Jan\";\"Kerkstraat \"\"12\"\"\nDorp\"\n",
         "1:Naam|Adres 1\n2:de Vries; Jan|Kerkstraat \"12\"\nDorp\n"},
        {"the quoted commas of a comma file", "Naam,Adres 1\n\"Vries, Jan de\",Dorp\n",
         "1:Naam|Adres 1\n2:Vries, Jan de|Dorp\n"},
        {"a byte-order mark", "\xEF\xBB\xBFNaam;E-mail\nJos\xC3\xA9;j@x.nl\n",
         "1:Naam|E-mail\n2:Jos\xC3\xA9|j@x.nl\n"},
        {"Windows-1252", "Naam;Adres 1\nJos\xE9;\x80 5\n",
         "1:Naam|Adres 1\n2:Jos\xC3\xA9|\xE2\x82\xAC 5\n"},
        {"CR line ends and empty rows keep their numbers", "Naam\r\rJan\r", "1:Naam\n2:\n3:Jan\n"},
        {"empty cells and a short row", "a;;c\nd\n", "1:a||c\n2:d\n"},
        {"the export's apostrophe before a formula goes, others stay",
         "'=1+2;'-x;'abc;\"'=quoted\"\n", "1:=1+2|-x|'abc|'=quoted\n"},
        {"no line end at the end", "x;y", "1:x|y\n"},
        {"an empty file", "", ""},
    };
    // The case name follows each failure, so a failing case can be found among the twelve.
    for (const CsvGeval& g : gevallen)
        EXPECT_EQ(Tabel(LeesCsv(g.bytes)), g.tabel) << g.naam;
}

TEST(LeesCsv, TellsWhatItConvertedOrCouldNotRead) {
    // Plain ASCII needs no conversion, so it gives no message.
    EXPECT_TRUE(LeesCsv("Naam\nJan\n").meldingen.empty());
    // A lone 0xE9 followed by a line end is not valid UTF-8, so the file is read as Windows-1252,
    // and one message says so.
    const Rekenblad cp = LeesCsv("Naam\nJos\xE9\n");
    ASSERT_EQ(cp.meldingen.size(), 1u);
    EXPECT_NE(cp.meldingen[0].find("Windows-1252"), std::string::npos);
    const Rekenblad open = LeesCsv("Naam\n\"Jan\nPiet\n");
    ASSERT_EQ(open.meldingen.size(), 1u);
    EXPECT_NE(open.meldingen[0].find("Regel 2"), std::string::npos);
    // The open cell keeps every line break it swallowed, the last one included, hence the double
    // newline at the end.
    EXPECT_EQ(Tabel(open), "1:Naam\n2:Jan\nPiet\n\n");
    // The length is given because the bytes hold zeros, where a C string would stop. FF FE opens
    // UTF-16 little-endian text, which is refused with no rows instead of being read as bytes.
    const Rekenblad utf16 = LeesCsv(std::string("\xFF\xFEN\0a\0", 6));
    EXPECT_TRUE(utf16.rijen.empty());
    ASSERT_EQ(utf16.meldingen.size(), 1u);
    EXPECT_NE(utf16.meldingen[0].find("UTF-16"), std::string::npos);
}

TEST(LeesCsv, TheSeparatorIsTheOneOnMostLines) {
    // The page header lines of an export hold no separator; a title may hold a comma.
    EXPECT_EQ(CsvScheidingVan("Tour 2026, de poule\nOverzicht\nNaam;Adres 1\nJan;Dorp, Wijk\n"),
              ';');
    // Commas are on all three lines; the semicolon is on one, inside quotes.
    EXPECT_EQ(CsvScheidingVan("Naam,Adres 1\nJan,Dorp\nPiet,\"Dorp; Wijk\"\n"), ',');
    // A tab on every line makes the tab the separator.
    EXPECT_EQ(CsvScheidingVan("Naam\tAdres 1\nJan\tDorp\n"), '\t');
    // With no separator on any line, the answer is the semicolon.
    EXPECT_EQ(CsvScheidingVan("Naam\nJan\n"), ';');
}

TEST(LeesCsv, StaysWithinItsLimits) {
    // 5000 semicolons would make 5001 cells on one row; the row is cut at MaxBladKolommen.
    std::string breed(5000, ';');
    const Rekenblad b = LeesCsv(breed + "\n");
    ASSERT_EQ(b.rijen.size(), 1u);
    EXPECT_EQ(b.rijen[0].cellen.size(), static_cast<std::size_t>(MaxBladKolommen));

    // MaxBladRijen + 5 one-cell lines: the rows past the limit are dropped, and the last message
    // calls the file too big.
    std::string lang;
    for (int i = 0; i < MaxBladRijen + 5; ++i)
        lang += "x\n";
    const Rekenblad l = LeesCsv(lang);
    EXPECT_EQ(l.rijen.size(), static_cast<std::size_t>(MaxBladRijen));
    ASSERT_FALSE(l.meldingen.empty());
    EXPECT_NE(l.meldingen.back().find("te groot"), std::string::npos);
}

TEST(LeesXlsx, SharedAndInlineStringsNumbersAsTyped) {
    // Row 2 is absent and C1 follows A1, so the table shows a missing row number and an empty B1.
    // An index with t="s" picks from the list given as the second argument: 0 is "Naam", 1 the
    // text whose &amp; is read back as &.
    const std::string xlsx = MaakXlsx(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="inlineStr"><is><t>Vraag 1</t></is></c></row>)"
        R"(<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3"><v>12</v></c><c r="C3"><v>7.5</v></c>)"
        R"(<c r="D3" t="inlineStr"><is><r><t>Rijke </t></r><r><t>tekst</t></r><rPh><t>fon</t></rPh></is></c>)"
        R"(<c r="E3" t="b"><v>1</v></c><c r="F3" t="str"><f>A1</f><v>Naam</v></c><c r="G3" t="e"><v>#N/A</v></c>)"
        R"(<c r="H3"><v>1.2E+3</v></c><c r="I3" t="s"><v>99</v></c></row>)",
        {"Naam", "Jos\xC3\xA9 &amp; Co"});
    // A boolean 1 comes out as WAAR, a formula cell as its stored value, an error cell empty and
    // 1.2E+3 as 1200. The rPh run is left out, and index 99, past the two shared strings, leaves
    // nothing after 1200.
    const XlsxBlad b = LeesXlsx(xlsx);
    // *b.fout is evaluated only when the assertion fails, that is, only when fout holds a message.
    ASSERT_FALSE(b.fout) << *b.fout;
    EXPECT_EQ(Tabel(b.blad),
              "1:Naam||Vraag 1\n3:Jos\xC3\xA9 & Co|12|7.5|Rijke tekst|WAAR|Naam||1200\n");
}

TEST(LeesXlsx, TheFirstSheetAsTheWorkbookNamesIt) {
    // The first sheet of the workbook is sheet2.xml; cells without a reference follow on.
    const std::string xlsx = MaakXlsx(
        R"(<row><c t="inlineStr"><is><t>niet</t></is></c></row>)", {},
        {{"xl/workbook.xml",
          R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Eerste" sheetId="2" r:id="rId9"/><sheet name="Tweede" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId9" Type="x/worksheet" Target="/xl/worksheets/sheet2.xml"/></Relationships>)"},
         {"xl/worksheets/sheet2.xml",
          R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData><x:row><x:c t="inlineStr"><x:is><x:t>wel</x:t></x:is></x:c><x:c><x:v>3</x:v></x:c></x:row></x:sheetData></x:worksheet>)"}});
    // The workbook lists "Eerste" first, with rId9, and the relationships map rId9 to the absolute
    // target /xl/worksheets/sheet2.xml. So sheet2 is read, although its sheetId is 2 and a sheet1
    // exists. Its elements carry a namespace prefix.
    const XlsxBlad b = LeesXlsx(xlsx);
    ASSERT_FALSE(b.fout) << *b.fout;
    // Row 1 although the row has no r attribute, and the cells without r fill columns A and B in
    // turn.
    EXPECT_EQ(Tabel(b.blad), "1:wel|3\n");
}

// Workbooks made to hurt the reader: each is refused or read within the limits, quickly.
TEST(LeesXlsx, HostileWorkbooksAreRefusedNotFollowed) {
    // Each level repeats the one before ten times, so lol9 expands to 10^8 copies of "lol".
    const std::string lachen =
        R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;"><!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;"><!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;"><!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;"><!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;"><!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;"><!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;"><!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">]><sst><si><t>&lol9;</t></si></sst>)";
    // A system entity that names a local file; the check in the loop makes sure that no error
    // message carries its path back.
    const std::string extern_ =
        R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY x SYSTEM "file:///etc/passwd">]><sst><si><t>&x;</t></si></sst>)";
    // Were these loaded, reading /dev/zero would never end.
    const std::string externParameter =
        R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY % p SYSTEM "file:///dev/zero"> %p;]><sst><si><t>x</t></si></sst>)";
    // The document type itself points at an endless file, with no entity needed.
    const std::string externDtd =
        R"(<?xml version="1.0"?><!DOCTYPE sst SYSTEM "file:///dev/zero"><sst><si><t>x</t></si></sst>)";
    // 65 MB of one letter packs into a small part.
    const std::string bom = MaakXlsx(R"(<row><c t="inlineStr"><is><t>)" +
                                     std::string(65u << 20, 'a') + "</t></is></c></row>");
    // 100000 nested opening tags, none of them closed.
    std::string diep;
    for (int i = 0; i < 100000; ++i)
        diep += "<a>";
    const struct {
        const char* naam;
        std::string bytes;
    } gevallen[] = {
        {"no zip", "PK\x03\x04 kapot"},
        {"an empty zip", MaakZip({})},
        {"entities that multiply", MaakXlsx("", {}, {{"xl/sharedStrings.xml", lachen}})},
        {"an external entity", MaakXlsx("", {}, {{"xl/sharedStrings.xml", extern_}})},
        {"an external parameter entity",
         MaakXlsx("", {}, {{"xl/sharedStrings.xml", externParameter}})},
        {"an external document type", MaakXlsx("", {}, {{"xl/sharedStrings.xml", externDtd}})},
        {"a part larger than allowed once unpacked", bom},
        {"nesting without end", MaakXlsx(diep)},
        {"no sheet", MaakXlsx("", {},
                              {{"xl/_rels/workbook.xml.rels", "<Relationships/>"},
                               {"xl/worksheets/sheet1.xml", ""}})},
        {"broken XML", MaakXlsx("<row><c><v>1</row>")},
    };
    for (const auto& g : gevallen) {
        const auto begin = std::chrono::steady_clock::now();
        // Every case must give a message and no rows, including "no sheet", where the
        // relationships list no sheet and sheet1.xml is empty.
        const XlsxBlad b = LeesXlsx(g.bytes);
        EXPECT_TRUE(b.fout) << g.naam;
        EXPECT_TRUE(b.blad.rijen.empty()) << g.naam;
        if (b.fout) {
            // The message must not echo the path of the external entity.
            EXPECT_EQ(b.fout->find("/etc/passwd"), std::string::npos);
        }
        // The bound of 20 seconds for each case catches a workbook that is refused only after the
        // work it asks for has been done.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20)) << g.naam;
    }
}

TEST(LeesXlsx, CellsFarOutStayWithinTheLimits) {
    std::string rijen;
    // A cell in the last column of each row would make every row 16384 cells wide.
    for (int r = 1; r <= 3; ++r)
        rijen += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                 "\"><v>1</v></c><c r=\"XFD" + std::to_string(r) + "\"><v>2</v></c></row>";
    // A shared-string index beyond the list, a reference that is no column.
    rijen +=
        R"(<row r="9"><c r="A9" t="s"><v>4000000000</v></c><c r="ZZZZZZZZ9"><v>3</v></c></row>)";
    // Only column A survives in rows 1 to 3, and the XFD cells leave no trace. In row 9 the index
    // past the list gives an empty first cell, and the cell with the bad reference follows on as
    // 3.
    const XlsxBlad b = LeesXlsx(MaakXlsx(rijen));
    ASSERT_FALSE(b.fout) << *b.fout;
    EXPECT_EQ(Tabel(b.blad), "1:1\n2:1\n3:1\n9:|3\n");

    std::string veel;
    // Column ALL is number 1000 (1×676 + 12×26 + 12), and a cell there brings the empty cells
    // before it. So n rows would pass MaxBladCellen by about ten rows of 1000 cells.
    const int n = static_cast<int>(MaxBladCellen / 1000) + 10;
    for (int r = 1; r <= n; ++r)
        veel += "<row><c r=\"ALL" + std::to_string(r) + "\"><v>1</v></c></row>";
    const XlsxBlad v = LeesXlsx(MaakXlsx(veel));
    ASSERT_FALSE(v.fout);
    std::size_t cellen = 0;
    for (const BladRij& r : v.blad.rijen)
        cellen += r.cellen.size();
    // Reading stops adding cells at the limit, and the last message says the sheet is too big.
    EXPECT_LE(cellen, MaxBladCellen);
    ASSERT_FALSE(v.blad.meldingen.empty());
    EXPECT_NE(v.blad.meldingen.back().find("te groot"), std::string::npos);
}

// Random damage to a good workbook: never a crash, always an answer.
TEST(LeesXlsx, SurvivesRandomDamage) {
    const std::string goed = MaakXlsx(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>Jan</t></is></c><c r="B2"><v>5</v></c></row>)",
        {"Naam", "Renner 1"});
    // The undamaged workbook reads without error, so any failure below comes from the damage.
    ASSERT_FALSE(LeesXlsx(goed).fout);
    // A fixed seed makes each run damage the same 1500 copies.
    std::mt19937 rng(36);
    for (int i = 0; i < 1500; ++i) {
        std::string kapot = goed;
        // One to eight bytes are overwritten at random places. In about a quarter of the copies
        // the file is also cut short, possibly to zero bytes.
        const int n = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < n; ++k)
            kapot[rng() % kapot.size()] = static_cast<char>(rng());
        if (rng() % 4 == 0)
            kapot.resize(rng() % kapot.size());
        const XlsxBlad b = LeesXlsx(kapot);
        // Either a message, or at most the two rows of the good workbook: damage may lose rows but
        // must not add any.
        EXPECT_TRUE(b.fout || b.blad.rijen.size() <= 2);
    }
}

TEST(LeesRekenbladBestand, ChoosesTheReaderByTheBytes) {
    test::TijdelijkeMap map;
    const auto schrijf = [&](const std::string& naam, const std::string& bytes) {
        // The stream is a temporary, so it is closed and flushed before the path is returned and
        // read.
        std::ofstream(map / naam, std::ios::binary) << bytes;
        return map / naam;
    };
    // The name does not decide: a workbook saved as .csv is still read as a workbook.
    const GelezenBlad xlsx = LeesRekenbladBestand(
        schrijf("a.csv", MaakXlsx(R"(<row><c t="inlineStr"><is><t>Naam</t></is></c></row>)")));
    ASSERT_TRUE(xlsx.gelezen);
    EXPECT_EQ(Tabel(xlsx.blad), "1:Naam\n");
    // Plain text named .xlsx is read as CSV.
    const GelezenBlad csv = LeesRekenbladBestand(schrijf("b.xlsx", "Naam;X\n"));
    ASSERT_TRUE(csv.gelezen);
    EXPECT_EQ(Tabel(csv.blad), "1:Naam|X\n");

    // A missing file gives gelezen false and a single fixed message.
    const GelezenBlad weg = LeesRekenbladBestand(map / "weg.csv");
    EXPECT_FALSE(weg.gelezen);
    EXPECT_EQ(weg.meldingen, std::vector<std::string>{"Bestand niet gevonden."});
    // One byte over MaxBladBestand is enough to be refused as too big.
    const GelezenBlad groot =
        LeesRekenbladBestand(schrijf("groot.csv", std::string(MaxBladBestand + 1, 'x')));
    EXPECT_FALSE(groot.gelezen);
    ASSERT_EQ(groot.meldingen.size(), 1u);
    EXPECT_NE(groot.meldingen[0].find("te groot"), std::string::npos);
    // The zip signature with nothing behind it is taken as a workbook and refused as damaged, not
    // read as CSV.
    const GelezenBlad kapot = LeesRekenbladBestand(schrijf("kapot.xlsx", "PK\x03\x04xx"));
    EXPECT_FALSE(kapot.gelezen);
    ASSERT_EQ(kapot.meldingen.size(), 1u);
    EXPECT_NE(kapot.meldingen[0].find("beschadigd"), std::string::npos);
}

} // namespace
} // namespace koersgok
