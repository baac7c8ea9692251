// The standings pages: the literal frame, the grid as a table, every pool text escaped, the
// encoding, and writing a page over an old one.

#include <gtest/gtest.h>

#include <fstream>

#include "consult/raadplegen_regels.h"
#include "rapport/pagina.h"
#include "support/htmlcontrole.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

// Fixed date every page in these tests is rendered with; the footer test expects it as 14-07-2002,
// so the day and month are zero-padded and the year comes last.
const Datum Dag{std::chrono::year{2002}, std::chrono::month{7}, std::chrono::day{14}};

// Reads a whole file back in binary mode, so the bytes compared with RasterPagina are exactly
// those written, with no line-end translation.
std::string Lees(const std::filesystem::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    // A default-constructed istreambuf_iterator is end-of-stream, so this reads to the end; a file
    // that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// Pins the header and footer byte for byte: title left, page name centred, organisation right; the
// footer has the date left and a non-breaking space in its right cell.
TEST(Pagina, TheFrameIsTheLiteralMarkup) {
    auto p = test::NieuwePoule();
    p->Systeem.Titel = "Tour 2002";
    p->Systeem.Organisatie = "Jansen";
    EXPECT_EQ(HtmlKoptekst(p->Systeem, "Totaalstand"),
              "<table border=\"1\" width=\"100%\"><tr><td width=\"25%\"><b>Tour 2002</b></td>"
              "<td width=\"50%\"><p align=\"center\"><b>Totaalstand</b></td><td width=\"25%\">"
              "<p align=\"right\"><b>Jansen</b></td></tr></table><p align=\"left\">");
    EXPECT_EQ(HtmlVoettekst(Dag),
              "<table border=\"1\" width=\"100%\"><tr><td width=\"15%\"><b>14-07-2002</b></td>"
              "<td width=\"70%\"><p align=\"center\"><i>Dit overzicht is gegenereerd door "
              "Koersgok</i></td> <td width=\"15%\">&nbsp;</td></tr></table>");
}

// Header cells are bold and each row ends in a newline; empty cells stay as empty td pairs rather
// than being dropped, so columns keep their place.
TEST(Pagina, TheGridBecomesOneTableHeaderFirst) {
    Raster r;
    r.koppen = {"Plaats", ""};
    r.rijen = {{"1", "Anna"}, {"", "Bert"}};
    EXPECT_EQ(HtmlTabel(r), "<table border=\"1\" width=\"100%\" cellspacing=\"0\" "
                            "cellpadding=\"2\">\n"
                            "<tr><td><b>Plaats</b></td><td><b></b></td></tr>\n"
                            "<tr><td>1</td><td>Anna</td></tr>\n"
                            "<tr><td></td><td>Bert</td></tr>\n"
                            "</table>");
}

// Names from mailed forms are outside input: none of them may change the page's markup.
TEST(Pagina, EveryPoolTextIsEscapedAndTheEuroIsUtf8) {
    auto p = test::NieuwePoule();
    p->Systeem.Titel = "<script>alert(1)</script>";
    p->Systeem.Organisatie = "Jansen & \"Zonen\"";
    // A one-byte currency symbol that the page must show as the three UTF-8 bytes checked below,
    // so pool text is converted before it is written.
    p->Systeem.Valuta = "\x80";
    // The name mixes a single non-ASCII byte with markup; the page must both convert it to UTF-8
    // and escape the tag.
    test::ZetDeelnemer(*p, 1, "Ren\xE9 <b>", {});
    p->Uitslagen[1].Deelnemer = 1;
    // Money is in cents, written with a dot for thousands and a comma for decimals: 123456 becomes
    // 1.234,56.
    p->Uitslagen[1].TotaalGeld = 123456;
    const std::string pagina =
        RasterPagina(p->Systeem, "Deelnemer: a<b \"c\" ", VulTotaalstand(*p), Dag);

    EXPECT_EQ(pagina.find("<script"), std::string::npos);
    EXPECT_NE(pagina.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(pagina.find("Jansen &amp; &quot;Zonen&quot;"), std::string::npos);
    EXPECT_NE(pagina.find("Deelnemer: a&lt;b &quot;c&quot; </b>"), std::string::npos);
    EXPECT_NE(pagina.find("<td>Ren\xC3\xA9 &lt;b&gt;</td>"), std::string::npos);
    EXPECT_NE(pagina.find("<td>\xE2\x82\xAC 1.234,56</td>"), std::string::npos);
    // The page says what it is: a byte-order mark and the meta element come first.
    EXPECT_EQ(pagina.rfind("\xEF\xBB\xBF<meta charset=\"utf-8\">\n", 0), 0u);
    // The checker returns one string per problem it finds; an empty list means the whole page
    // passed.
    EXPECT_EQ(test::ControleerHtml(pagina), std::vector<std::string>{});
}

// Each of the first four inputs shows one thing the checker must report: a raw script tag, a bare
// ampersand, crossed tags and an unquoted attribute value. The last is markup like the frame's and
// must pass.
TEST(Pagina, TheCheckerCatchesWhatAnUnescapedNameDoes) {
    EXPECT_FALSE(
        test::ControleerHtml("<table><tr><td>Jan <script>x</script></td></tr></table>").empty());
    EXPECT_FALSE(test::ControleerHtml("<table><tr><td>A & B</td></tr></table>").empty());
    EXPECT_FALSE(test::ControleerHtml("<table><tr><td><b>x</td></b></tr></table>").empty());
    EXPECT_FALSE(test::ControleerHtml("<td width=50%>x</td>").empty());
    EXPECT_TRUE(test::ControleerHtml("<td><p align=\"center\"><b>x</b></td>").empty());
}

// An empty standings list is written as the grid shows it: the header and one empty row.
TEST(Pagina, AnEmptyTotaalstandGivesTheHeaderAndOneEmptyRow) {
    auto p = test::NieuwePoule();
    // With no participants set, VulTotaalstand still gives the header and one empty row.
    const std::string pagina = RasterPagina(p->Systeem, "Totaalstand", VulTotaalstand(*p), Dag);
    EXPECT_NE(pagina.find("<tr><td><b>Plaats</b></td>"), std::string::npos);
    // Eight empty cells, one per column of the standings grid, closed by the end of the table.
    EXPECT_NE(pagina.find("<tr><td></td><td></td><td></td><td></td><td></td><td></td><td></td>"
                          "<td></td></tr>\n</table>"),
              std::string::npos);
}

TEST(Pagina, WritingReplacesTheOldPageAndReportsAFolderThatIsNotThere) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule();
    const Raster r = VulTotaalstand(*p);
    {
        // The old file is far larger than the new page, so a write that did not truncate would
        // leave trailing x bytes and fail the comparison below.
        std::ofstream oud(map / "totaalstand.htm");
        oud << std::string(100000, 'x');
    }
    // SchrijfRasterPagina gives an empty result on success and an error otherwise, so false means
    // the write succeeded.
    ASSERT_FALSE(SchrijfRasterPagina(map / "totaalstand.htm", p->Systeem, "Totaalstand", r, Dag));
    EXPECT_EQ(Lees(map / "totaalstand.htm"), RasterPagina(p->Systeem, "Totaalstand", r, Dag));

    const auto fout =
        SchrijfRasterPagina(map / "weg" / "totaalstand.htm", p->Systeem, "Totaalstand", r, Dag);
    ASSERT_TRUE(fout);
    // The error text names the file it could not write.
    EXPECT_NE(fout->Tekst().find("totaalstand.htm"), std::string::npos);
}
