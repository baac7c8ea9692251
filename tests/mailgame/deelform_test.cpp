// The form, rules and rider list pages, and the round trip from the written form through a
// browser and a mail program back to the participant.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

#include "bericht_hulp.h"
#include "mailbericht/bericht.h"
#include "mailgame/deelform.h"
#include "mailgame/deelname.h"
#include "platform/mail/mime.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

using Regels = std::vector<std::string>;

// Searches for an exact whole-line match. The tests use it where a line's place in the page may
// vary but its text must not.
bool Heeft(const Regels& r, const std::string& regel) {
    return std::find(r.begin(), r.end(), regel) != r.end();
}

// The fixture's pool reaches every branch of the form: e-mail asked, three picks and two reserves,
// three kinds of question with a gap in their numbering, and riders with and without team and bib.
class PaginaTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSysteem& s = p->Systeem;
        s.Titel = "Tour 2002";
        s.Organisatie = "Club";
        s.Emailadres = "poule@example.org";
        s.Adresregel1 = "Adres";
        s.Adresregel2 = "Woonplaats";
        s.EmailInvullen = 1;
        s.RennersPerDeelnemer = 3;
        s.AantalReserves = 2;
        // Every question is blanked first, so only questions 1, 2 and 4 below are set. The absent
        // question 3 must leave no field on the form.
        for (int k = 1; k <= MaxVragen; ++k)
            s.ExtraVragen[k].Omschrijving = "";
        // The trailing blanks check that the description is trimmed: the expected form shows "Gele
        // trui:" without them.
        s.ExtraVragen[1].Omschrijving = "Gele trui  ";
        // Judging by the expected form, kind 0 and kind 2 give a text input and kind 1 gives a
        // select of the team names.
        s.ExtraVragen[1].Soort = 0;
        s.ExtraVragen[2].Omschrijving = "Beste ploeg";
        s.ExtraVragen[2].Soort = 1;
        s.ExtraVragen[4].Omschrijving = "Tijdsverschil";
        s.ExtraVragen[4].Soort = 2;
        test::ZetPloeg(*p, 2, "Rabobank");
        test::ZetPloeg(*p, 5, "Telekom");
        test::ZetRenner(*p, 1, "Michael Boogerd", 2, "46");
        test::ZetRenner(*p, 3, "Erik Zabel", 5, "7");
        // This rider has team 0 and an empty bib. The rider list shows it without "Nr -" and with
        // empty parentheses.
        test::ZetRenner(*p, 4, "Zonder Nummer", 0, "");
    }
    // A member initialiser runs before SetUp, so each test gets a fresh pool for SetUp to fill.
    std::unique_ptr<Poule> p = test::NieuwePoule();
};

// The whole page is compared line for line, so any change of markup, spacing or order shows up
// here.
TEST_F(PaginaTest, TheFormPageLineByLine) {
    const Regels verwacht = {
        "<HTML>",
        "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
        "<HEADER><TITLE>",
        "Deelnameformulier Tour 2002 Club",
        "</TITLE><base target=\"_blank\"></HEADER>",
        "<BODY bgcolor=\"blue\" text=\"yellow\" link=\"white\" vlink=\"white\" alink=\"aqua\">",
        "<p><font size=\"4\">Deelnameformulier Tour 2002 Club",
        "<p><font size=\"3\">Als je de spelregels wilt inzien, klik dan <a "
        "href=\"spelregels.htm\">hier</a>.",
        "<FORM action=\"mailto:poule@example.org?subject=KG:deelname\" method=\"post\">",
        "<p>Naam:  <input type=\"text\" name=\"naam\" size=\"30\" maxlength=\"30\">",
        "<p>Adres: <input type=\"text\" name=\"adres\" size=\"30\" maxlength=\"30\">",
        "<p>Woonplaats: <input type=\"text\" name=\"plaats\" size=\"30\" maxlength=\"30\">",
        "<p>Email: <input type=\"text\" name=\"email\" size=\"30\" maxlength=\"50\">",
        "<p>Bij het opgeven van wielrenners kun je het rugnummer opgeven of de <b>exacte "
        "naam</b>. De volgorde is niet van belang.<br>",
        "Een overzicht van de wielrenners is ook <a href=\"wielrenners.htm\">aanwezig</a>.",
        "<p>Geef hier 3 wielrenners op:<br>",
        "<textarea name=\"wielrenners\" cols=\"40\" rows=\"3\"></textarea>",
        "<p>Naast de gewone renners dien je ook nog 2 reserve-",
        "wielrenners op te geven. Hierbij is de volgorde wel van de belang: de bovenste wordt "
        "als 1e gebruikt.</br>",
        "Bij het opgeven van wielrenners kun je het rugnummer opgeven of de <b>exacte "
        "naam</b>.<br>",
        "Een overzicht van de wielrenners is ook <a href=\"wielrenners.htm\">aanwezig</a>.",
        "<p>Geef hier maximaal 2 reserve-renners op:<br>",
        "<textarea name=\"reserverenners\" cols=\"40\" rows=\"2\"></textarea>",
        "<p>Gele trui: <input type=\"text\" name=\"vraag1\">",
        "<p>Beste ploeg: <select name=\"vraag2\">",
        "<option value=\"Rabobank\">Rabobank",
        "<option value=\"Telekom\">Telekom",
        "</select>",
        "<p>Tijdsverschil: <input type=\"text\" name=\"vraag4\">",
        "<input type=\"hidden\" value=\"hidden\">",
        "<p><input type=\"reset\" value=\"Opnieuw invullen\"><input type=\"submit\" "
        "value=\"Formulier verzenden\">",
        "</FONT>",
        "</FORM>",
        "</BODY>",
        "</HTML>",
    };
    // DeelnamePagina returns the page as lines without line endings. The written file starts with
    // "<HTML>\n", so SchrijfPagina adds them.
    EXPECT_EQ(DeelnamePagina(*p), verwacht);
}

// Switching off the e-mail field and the reserves, and giving question 2 a description of only
// blanks, removes each from the form. A blank description counts as no question.
TEST_F(PaginaTest, TheFormFollowsTheSettings) {
    p->Systeem.EmailInvullen = 0;
    p->Systeem.AantalReserves = 0;
    p->Systeem.ExtraVragen[2].Omschrijving = "   ";
    const Regels r = DeelnamePagina(*p);
    // Each check runs on every line, so no label or field name of the three removed parts may
    // appear anywhere on the page.
    for (const Regels::value_type& regel : r) {
        EXPECT_EQ(regel.find("name=\"email\""), std::string::npos);
        EXPECT_EQ(regel.find("reserve"), std::string::npos);
        EXPECT_EQ(regel.find("vraag2"), std::string::npos);
    }
    // Question 4 keeps its own number after question 2 is dropped; the numbering does not shift.
    EXPECT_TRUE(Heeft(r, "<p>Tijdsverschil: <input type=\"text\" name=\"vraag4\">"));
}

// Pool text in the title, an address line, a question, a team name, a rider name and a bib must
// reach all three pages only in escaped form.
TEST_F(PaginaTest, PoolTextCannotChangeTheMarkup) {
    const std::string boos = "<b>&\"x\"";
    p->Systeem.Titel = boos;
    p->Systeem.Adresregel1 = boos;
    p->Systeem.ExtraVragen[1].Omschrijving = boos;
    test::ZetPloeg(*p, 1, boos);
    test::ZetRenner(*p, 2, boos, 1, "<9>");
    // In the expected escaping, '<', '>', '&' and '"' each become their entity, and the '&' is
    // escaped too rather than left as text.
    const std::string veilig = "&lt;b&gt;&amp;&quot;x&quot;";
    for (const Regels& pagina : {DeelnamePagina(*p), SpelregelsPagina(*p), WielrennersPagina(*p)}) {
        for (const std::string& regel : pagina)
            EXPECT_EQ(regel.find(boos), std::string::npos) << regel;
        EXPECT_TRUE(Heeft(pagina, "<p><font size=\"4\">" + pagina[3]));
        EXPECT_NE(pagina[3].find(veilig), std::string::npos);
    }
    const Regels form = DeelnamePagina(*p);
    EXPECT_TRUE(Heeft(form, "<option value=\"" + veilig + "\">" + veilig));
    EXPECT_TRUE(Heeft(form, "<p>" + veilig + ": <input type=\"text\" name=\"vraag1\">"));
    // The bib is escaped as well as the names: "<9>" appears as "&lt;9&gt;".
    EXPECT_TRUE(Heeft(WielrennersPagina(*p), "<td width=\"50%\">&lt;9&gt; - <b>" + veilig +
                                                 "</b> (" + veilig + ")</font></td>"));
}

// Only places with points get a row in the points table, only nonzero money shares get a row in
// the prize table, and each question gets a row with its points.
TEST_F(PaginaTest, TheRulesPage) {
    TSysteem& s = p->Systeem;
    s.Etappewinnaars = 10;
    for (int i = 1; i <= 25; ++i)
        s.Punten[i] = i <= 2 ? 30 - 10 * i : 0;
    // The stake is given in hundredths. 750 is printed as "7,5" after the Valuta text, as the
    // InlegTekst test below traces.
    s.Inleg = 750;
    s.Valuta = "\x80";
    s.ExtraVragen[1].Punten = 50;
    s.ExtraVragen[1].PuntenFoutePlaats = 20;
    s.ExtraVragen[2].Punten = 25;
    s.ExtraVragen[2].PuntenFoutePlaats = 0;
    s.ExtraVragen[4].Punten = 10;
    // The expected table shows blanks for question 4's wrong-place points. Question 2 shows blanks
    // too, because its value is 0.
    s.ExtraVragen[4].PuntenFoutePlaats = 5; // only questions 1..3 have it
    for (int i = 1; i <= 27; ++i) {
        s.GeldEtappes[i] = 0;
        s.GeldEind[i] = 0;
    }
    // In the expected lines, the positive value at place 5 is printed as "5 %". The negative value
    // at 26 is printed as an amount of 12 after the Valuta text, under the label "Voorlaatste".
    s.GeldEtappes[5] = 5;
    s.GeldEtappes[26] = -12;
    const Regels r = SpelregelsPagina(*p);
    const Regels verwacht = {
        "<p><font size=\"3\">Iedere deelnemer dient, naast algemene gegevens zoals naam, 3 "
        "wielrenners in te vullen.",
        "Iedere etappe wordt gekeken naar de bovenste 10 wielrenners ",
        "die aankomen. Hiermee zijn punten te verdienen.",
        "<p>Deze puntentelling is als volgt samengesteld.",
        "<p><table border=\"1\" align=\"center\" width=100%\"><tr>",
        "<td width=\"25%\"><b>Plaats</b></td>",
        "<td width=\"75%\"><b>Punten</b></td></tr>",
        "<td width=\"25%\"><b>1</b></td>",
        "<td width=\"75%\"><b>20</b></td></tr>",
        "<td width=\"25%\"><b>2</b></td>",
        "<td width=\"75%\"><b>10</b></td></tr>",
        "</table>",
        "<p>",
        "Naast de etappes kunnen ook nog punten worden verdiend met het beantwoorden ",
        "van extra vragen. Deze zijn als volgt:",
        "<p><table border=\"1\" align=\"center\" width=\"100%\"><tr>",
        "<td width=\"50%\"><b>Omschrijving</b></td>",
        "<td width=\"15%\"><b>Punten</b></td>",
        "<td width=\"25%\"><b>Wel goed op foute plaats</b></td></tr>",
        "<td width=\"50%\">Gele trui</td>",
        "<td width=\"15%\">50</td>",
        "<td width=\"25%\">20</td></tr>",
        "<td width=\"50%\">Beste ploeg</td>",
        "<td width=\"15%\">25</td>",
        "<td width=\"25%\">  </td></tr>",
        "<td width=\"50%\">Tijdsverschil</td>",
        "<td width=\"15%\">10</td>",
        "<td width=\"25%\">  </td></tr>",
        "</table>",
        "<p>Iedere deelnemer dient vooraf in de kas van de organisatie \x80 7,5",
        "te storten.",
        "<p>Iedere etappe wordt een deel van het prijzengeld uitgekeerd.",
        "Hiervoor wordt de volgende verdeling gebruikt:",
        "<p><table border=\"1\" align=\"center\" width=\"100%\"><tr>",
        "<td width=\"25%\"><b>Plaats</b></td>",
        "<td width=\"75%\"><b>Uitkering</b></td></tr>",
        "<td width=\"25%\"><b>5</b></td>",
        "<td width=\"75%\"><b>5 % </b></td></tr>",
        "<td width=\"25%\"><b>Voorlaatste</b></td>",
        "<td width=\"75%\"><b>\x80 12</b></td></tr>",
        "</table>",
        "</FONT>",
        "</BODY>",
        "</HTML>",
    };
    ASSERT_GE(r.size(), 7u);
    EXPECT_EQ(r[3], "Spelregels Tour 2002 Club");
    // Unlike the form page, the rules page head has no base target.
    EXPECT_EQ(r[4], "</TITLE></HEADER>");
    EXPECT_EQ(Regels(r.begin() + 7, r.end()), verwacht);
}

TEST(InlegTekst, WholeUnitsWithADecimalComma) {
    EXPECT_EQ(InlegTekst(750), "7,5");
    EXPECT_EQ(InlegTekst(1000), "10");
    EXPECT_EQ(InlegTekst(1), "0,01");
    EXPECT_EQ(InlegTekst(1234567), "12345,7");
}

// Riders go two to a table row, and a row closes with "</tr>" after its second cell. A last rider
// alone gets its cell with no closing "</tr>" before "</table>".
TEST_F(PaginaTest, TheRiderListTwoToARow) {
    const Regels r = WielrennersPagina(*p);
    const Regels staart = {
        "<p><font size=\"3\">De volgende wielrenners zijn actief in dit spel:",
        "<p>",
        "<table border=\"1\" height=\"100%\" width=\"100%\"><tr>",
        "<td width=\"50%\"><b>Nr - Renner (Ploeg)</b></td>",
        "<td width=\"50%\"><b>Nr - Renner (Ploeg)</b></td></tr>",
        "<td width=\"50%\">46 - <b>Michael Boogerd</b> (Rabobank)</font></td>",
        "<td width=\"50%\">7 - <b>Erik Zabel</b> (Telekom)</font></td>",
        "</tr>",
        "<td width=\"50%\"><b>Zonder Nummer</b> ()</font></td>",
        "</table>",
        "",
        "</FONT>",
        "</BODY>",
        "</HTML>",
    };
    // Lines before 7 are the page head and are not checked here.
    EXPECT_EQ(Regels(r.begin() + 7, r.end()), staart);
}

// SchrijfPagina returns false when the write succeeds and true when the folder does not exist.
TEST_F(PaginaTest, AFolderThatIsMissingIsAnError) {
    test::TijdelijkeMap map;
    EXPECT_FALSE(SchrijfPagina(map / "p.htm", DeelnamePagina(*p)));
    // The file is opened in binary so that the check sees the line ending exactly as written, a
    // single "\n".
    std::ifstream f(map / "p.htm", std::ios::binary);
    const std::string inhoud(std::istreambuf_iterator<char>(f), {});
    EXPECT_EQ(inhoud.substr(0, 7), "<HTML>\n");
    EXPECT_TRUE(SchrijfPagina(map / "ontbreekt" / "p.htm", DeelnamePagina(*p)));
}

// What a browser does with the page: finds the fields of the form in their order and the
// values it may send. Entities in attribute values are resolved.
struct Formulier {
    // adres and onderwerp come from the mailto action, split at its "?subject=".
    std::string adres, onderwerp;
    std::vector<std::string> velden;                        // names in page order
    std::map<std::string, std::vector<std::string>> opties; // select name -> option values
};

// Resolves the four entities the pages use. "&amp;" goes last, so an escaped entity such as
// "&amp;lt;" becomes "&lt;" and not "<". After each replacement the search resumes at pos + 1, so
// replaced text is not matched again at the same place.
std::string ZonderEntiteiten(std::string s) {
    const std::pair<const char*, const char*> entiteiten[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [van, naar] : entiteiten)
        for (auto pos = s.find(van); pos != std::string::npos; pos = s.find(van, pos + 1))
            s.replace(pos, std::strlen(van), naar);
    return s;
}

// Joins the lines into one text and scans it the way a browser reads the form. The action must be
// a mailto with a subject. Field names are kept in page order, and each option value is filed
// under the most recent select.
Formulier LeesFormulier(const Regels& pagina) {
    Formulier f;
    std::string html;
    for (const std::string& r : pagina)
        html += r + "\n";
    std::smatch m;
    EXPECT_TRUE(std::regex_search(
        html, m, std::regex("<FORM action=\"mailto:([^?\"]*)\\?subject=([^\"]*)\"")));
    f.adres = ZonderEntiteiten(m[1]);
    f.onderwerp = ZonderEntiteiten(m[2]);
    // Groups 1 and 2 match a field's kind and name, and group 3 matches an option's value. Hidden,
    // reset and submit inputs are not of type text, so they are not counted as fields.
    const std::regex veld(
        "<(input type=\"text\"|textarea|select) name=\"([^\"]*)\"|<option value=\"([^\"]*)\"");
    std::string laatsteSelect;
    for (std::sregex_iterator i(html.begin(), html.end(), veld), e; i != e; ++i) {
        // An option that came before any select would be filed under the empty name.
        if ((*i)[3].matched) {
            f.opties[laatsteSelect].push_back(ZonderEntiteiten((*i)[3]));
            continue;
        }
        f.velden.push_back((*i)[2]);
        if ((*i)[1] == "select")
            laatsteSelect = (*i)[2];
    }
    return f;
}

// A full round trip: the written form is read as a browser reads it, filled in, encoded and
// wrapped as a mail program sends it, parsed and processed. The resulting participant must equal
// the expected one byte for byte.
TEST_F(PaginaTest, FromTheWrittenFormBackToTheSameParticipant) {
    test::ZetRenner(*p, 6, "Jan Ullrich", 5, "11");
    // Quotes and angle brackets in a question description must not break the form's markup; if
    // they did, the field list checked below would differ.
    p->Systeem.ExtraVragen[4].Omschrijving = "Tijd <in> \"min\"";
    const Formulier form = LeesFormulier(DeelnamePagina(*p));
    EXPECT_EQ(form.adres, "poule@example.org");
    EXPECT_EQ(form.onderwerp, "KG:deelname");
    EXPECT_EQ(form.velden,
              (std::vector<std::string>{"naam", "adres", "plaats", "email", "wielrenners",
                                        "reserverenners", "vraag1", "vraag2", "vraag4"}));
    // The select's values are the team names. The second one, "Telekom", is sent as answer 2 and
    // stored as its slot number 5.
    ASSERT_EQ(form.opties.at("vraag2"), (std::vector<std::string>{"Rabobank", "Telekom"}));

    // Filled in as a participant does, with long texts so that the mail program breaks lines.
    const std::map<std::string, std::string> invulling = {
        {"naam", "Piet van der Pietersen-Smit"},
        {"adres", "Lange Nieuwstraat 123, zolder"},
        {"plaats", "'s-Hertogenbosch (J\xf6rg)"},
        {"email", "piet.van.der.pietersen@example.org"},
        {"wielrenners", "46\nzabel\n11\n"},
        {"reserverenners", "ullrich\n7"},
        {"vraag1", "Boogerd"},
        {"vraag2", form.opties.at("vraag2")[1]},
        {"vraag4", "12 min & 3 sec, ongeveer"},
    };
    // Fields are filled in page order, as a browser posts them.
    test::Velden velden;
    for (const std::string& naam : form.velden)
        velden.emplace_back(naam, invulling.at(naam));
    // FormulierCodering url-encodes the fields, QpRegels wraps the result in quoted-printable
    // lines, and Bericht builds the message with the form's subject.
    const std::string ruw =
        test::Bericht(form.onderwerp, test::QpRegels(test::FormulierCodering(velden)));
    const Bericht bericht = LeesBericht(ruw);
    ASSERT_TRUE(IsDeelnameBericht(bericht.onderwerp));
    TDeelnemer d{};
    // VerwerkBericht fills d in place.
    VerwerkBericht(*p, bericht, d);

    TDeelnemer verwacht{};
    verwacht.Naam = "Piet van der Pietersen-Smit";
    verwacht.Adres1 = "Lange Nieuwstraat 123, zolder";
    verwacht.Adres2 = "'s-Hertogenbosch (J\xf6rg)";
    verwacht.Email = "piet.van.der.pietersen@example.org";
    // Picks are stored in typed order: bib 46 is slot 1, "zabel" is slot 3 and bib 11 is slot 6.
    verwacht.Renners[1] = 1;
    verwacht.Renners[2] = 3;
    verwacht.Renners[3] = 6;
    // Reserves fill from entry 50 downwards: "ullrich" puts slot 6 in entry 50, and bib 7 puts
    // slot 3 in entry 49.
    verwacht.Renners[50] = 6;
    verwacht.Renners[49] = 3;
    // A kind 0 answer is stored as the rider's slot, so "Boogerd" becomes "1". The kind 1 answer
    // is stored as the team's slot ("5"), and the kind 2 answer is kept as text.
    verwacht.Antwoorden[1] = "1";
    verwacht.Antwoorden[2] = "5";
    verwacht.Antwoorden[4] = "12 min & 3 sec, ongeveer";
    // Name and answer 4 are compared as strings first, so a failure shows readable text before the
    // byte comparison.
    EXPECT_EQ(d.Naam.str(), verwacht.Naam.str());
    EXPECT_EQ(d.Antwoorden[4].str(), verwacht.Antwoorden[4].str());
    // Compares the whole record byte for byte, so every field left unset must still be zero.
    EXPECT_EQ(std::memcmp(&d, &verwacht, sizeof d), 0);
}

} // namespace
} // namespace koersgok
