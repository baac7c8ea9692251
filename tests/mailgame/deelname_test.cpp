// Reading participation messages: riders and teams from typed text, the fields of the body,
// the participant and the analysis text, and entering the participant.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "bericht_hulp.h"
#include "mailgame/deelname.h"
#include "platform/mail/mime.h"
#include "pool/ontrafelen.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

using test::Velden;

// A few teams and riders with the traps of the lookup: a bib that is no number, a deleted
// slot that kept its bib, a name with a hyphen, an accented name.
void VulRenners(Poule& p) {
    test::ZetPloeg(p, 1, "US Postal");
    test::ZetPloeg(p, 2, "Deutsche Telekom");
    test::ZetPloeg(p, 3, "Rabobank");
    // A team name with '&' checks that a name the form escapes is still found.
    test::ZetPloeg(p, 4, "Caf\xe9 & Co");
    test::ZetRenner(p, 1, "Lance Armstrong", 1, "1");
    test::ZetRenner(p, 2, "Jan Ullrich", 2, "11");
    test::ZetRenner(p, 3, "Erik Zabel", 2, "7");
    test::ZetRenner(p, 4, "Jean-Patrick Nazon", 0, "12");
    // An empty name marks the slot as deleted. Its leftover bib "5" must find nothing.
    test::ZetRenner(p, 5, "", 0, "5");               // deleted rider, bib left behind
    // A bib with a trailing blank is no number. Bib "8" does not find this rider, but the name
    // "Beloki " does.
    test::ZetRenner(p, 6, "Joseba Beloki", 0, "8 "); // a bib that is no number
    test::ZetRenner(p, 7, "St\xe9phane Heulot", 3, "45");
    test::ZetRenner(p, 8, "Michael Boogerd", 3, "46");
}

// A typed number matches only the bib of a named rider. Any other text matches part of a name,
// ignoring case and finally accents, and the lowest slot wins.
TEST(OntrafelRenner, BibOrPartOfTheName) {
    auto p = test::NieuwePoule();
    VulRenners(*p);
    // Leading zeros and a plus sign still read as 7. "99" matches no bib and is not tried as part
    // of a name. "a" occurs in several names, and the lowest slot, 1, is returned.
    const struct {
        const char* tekst;
        int slot;
    } gevallen[] = {
        {"7", 3},
        {"007", 3},
        {" 7", 3},
        {"+7", 3},
        {"11", 2},
        {"1", 1},
        {"99", 0}, // a number is only a bib
        {"7 ", 3}, // blanks around a typed piece do not count
        {"5", 0},
        {"8", 0}, // deleted; a bib that is no number
        {"0", 0},
        {"ullrich", 2},
        {"ULL", 2},
        {"a", 1}, // first slot wins
        {"jean-patrick", 4},
        {"Jean", 4},
        {"st\xe9phane", 7},
        {"ST\xc9PHANE", 7}, // without case and accents, as the last step
        {"stephane", 7},
        {"", 0},
        {"Beloki ", 6},
        {"xyz", 0},
    };
    // The quotes in the failure message make leading and trailing blanks visible.
    for (const auto& g : gevallen)
        EXPECT_EQ(OntrafelRenner(*p, g.tekst), g.slot) << '"' << g.tekst << '"';
}

// A team is found by part of its name without regard to case. A url-encoded form of the name is
// not decoded here and finds nothing, and "2" finds no team.
TEST(OntrafelPloeg, PartOfTheNameInCapitals) {
    auto p = test::NieuwePoule();
    VulRenners(*p);
    const struct {
        const char* tekst;
        int slot;
    } gevallen[] = {{"rabo", 3},          {"TELEKOM", 2}, {"o", 1},       {"Caf\xe9 & Co", 4},
                    {"Caf%E9+%26+Co", 0}, {"", 0},        {"Banesto", 0}, {"2", 0}};
    for (const auto& g : gevallen)
        EXPECT_EQ(OntrafelPloeg(*p, g.tekst), g.slot) << '"' << g.tekst << '"';
}

// The form text of a message whose body lines are sent as they are, in quoted-printable.
std::vector<std::string> FormulierRegels(const std::vector<std::string>& regels) {
    return LeesBericht(test::Bericht("KG:deelname", regels)).regels;
}

// Each case gives body lines in quoted-printable form, where "=3D" encodes '=' and a trailing '='
// is a soft break, and the value LeesVeld must return for a key.
TEST(LeesVeld, ValuesOfTheQuotedPrintableForm) {
    const struct {
        const char* wat;
        std::vector<std::string> regels;
        const char* sleutel;
        std::string waarde;
    } gevallen[] = {
        {"plain pair", {"naam=3DJan+de+Vries&adres=3DDorp+1"}, "naam", "Jan de Vries"},
        {"last pair runs to the end", {"naam=3DJan&adres=3DDorp+1"}, "adres", "Dorp 1"},
        {"soft break inside the name",
         {"naam=3DJan+de=", "+Vries&adres=3DX"},
         "naam",
         "Jan de Vries"},
        {"soft break inside the key", {"na=", "am=3DPiet"}, "naam", "Piet"},
        // A hard line break ends a value: what follows is no part of the form.
        {"a line break ends the value", {"naam=3DJan", "Piet"}, "naam", "Jan"},
        {"key in any case, value as sent", {"NAAM=3DjAn"}, "naam", "jAn"},
        {"empty value", {"adres=3D&plaats=3DX"}, "adres", ""},
        {"missing key", {"naam=3DJan"}, "email", ""},
        // The form without its quoted-printable layer is read as well.
        {"no quoted-printable form", {"naam=Jan&adres=Dorp"}, "naam", "Jan"},
        {"empty body", {}, "naam", ""},
        {"first occurrence counts", {"naam=3DA&naam=3DB"}, "naam", "A"},
        {"vraag1 is not vraag10", {"vraag10=3DX&vraag1=3DY"}, "vraag1", "Y"},
        {"a key inside another key is none", {"xnaam=3DA&naam=3DB"}, "naam", "B"},
        {"comma", {"adres=3DDorp+1%2C+Huis"}, "adres", "Dorp 1, Huis"},
        {"other escapes decoded", {"naam=3DM%FCller+%26+Zn+%2B+%40"}, "naam", "M\xfcller & Zn + @"},
        {"lower-case hex digits", {"email=3Dpiet%40example.org%2c"}, "email", "piet@example.org,"},
        {"broken escapes stay", {"naam=3DA%+%4&x"}, "naam", "A% %4"},
        {"no escape across the cut at '&'", {"naam=3DA%2&adres=3D1"}, "naam", "A%2"},
        // Only the form's own keys join a url-encoded line: any other '&' is text.
        {"'&' before no key of the form", {"naam=3DA%2&6&x=3D1"}, "naam", "A%2&6&x=1"},
        {"control characters become blanks", {"naam=3DA%00B%0AC%09D%0DE%7F"}, "naam", "A B C D E "},
        {"a '%' at the end", {"naam=3DA%"}, "naam", "A%"},
        {"a lone '=' line", {"=", "naam=3DJan"}, "naam", "Jan"},
        // A soft break without its '=' is a line break: the value ends there.
        {"broken quoted-printable", {"naam=3", "DJan"}, "naam", "3"},
        {"NUL bytes sent as they are", {std::string("naam=3DA\0B", 10)}, "naam", "A B"},
        {"line breaks and commas of a text area",
         {"wielrenners=3D12%0D%0A45%2C+7"},
         "wielrenners",
         "12  45, 7"},
        {"escapes that are UTF-8",
         {"naam=3DZo%C3%AB+%C3%98deg%C3%A5rd"},
         "naam",
         "Zo\xeb \xd8"
         "deg\xe5rd"},
        {"a letter outside Windows-1252 as a character reference",
         {"naam=3DPoga%26%23269%3Bar+%26%23x10D%3B"},
         "naam",
         "Pogacar c"},
        {"a signature after the last field",
         {"naam=3DA&vraag4=3D6", "-- ", "Verstuurd"},
         "vraag4",
         "6"},
    };
    // The case's description is printed with each failure.
    for (const auto& g : gevallen)
        EXPECT_EQ(LeesVeld(FormulierRegels(g.regels), g.sleutel), g.waarde) << g.wat;
}

// The limit of 1000 counts the encoded value. 999 'a' plus "b" fill it and "c" is dropped. 1200
// '+' are cut to 1000, and each decodes to a blank.
TEST(LeesVeld, AValueIsCutAtAThousandCharactersBeforeDecoding) {
    // The cut counts the characters as sent, before decoding.
    const std::string lang = "naam=" + std::string(999, 'a') + "bc&x=1";
    EXPECT_TRUE(LeesVeld({lang}, "naam") == std::string(999, 'a') + "b");
    const std::string plussen = "naam=" + std::string(1200, '+') + "&x=1";
    EXPECT_TRUE(LeesVeld({plussen}, "naam") == std::string(1000, ' '));
    // A line break cut in half is no line break: its CR becomes a blank.
    const std::string halve = "naam=" + std::string(996, 'a') + "%0D%0A&x=1";
    EXPECT_TRUE(LeesVeld({halve}, "naam") == std::string(996, 'a') + " %");
}

TEST(LeesVeld, TheTextPlainFormEncoding) {
    // "key=value" lines, as a browser posts a form with enctype text/plain and as a person
    // types one into a mail program; a text area's lines follow its key.
    const std::vector<std::string> regels = {"naam=Zo\xc3\xab de Vries+Zn",
                                             "adres=Dorp 1 & zo",
                                             "email=zoe@example.org",
                                             "wielrenners=12",
                                             "45",
                                             "",
                                             "zabel, ullrich",
                                             "reserverenners=7",
                                             "vraag4=6",
                                             "Groeten van Zo\xc3\xab",
                                             "-- ",
                                             "naam=handtekening"};
    // These lines are read as not url-encoded, so '+' and '&' stay as typed. The two-byte UTF-8
    // letter in the name becomes a single byte.
    const FormulierTekst f(regels);
    EXPECT_FALSE(f.UrlGecodeerd());
    EXPECT_EQ(f.Veld("naam"), "Zo\xeb de Vries+Zn");
    EXPECT_EQ(f.Veld("adres"), "Dorp 1 & zo");
    EXPECT_EQ(f.Veld("email"), "zoe@example.org");
    // A list field takes the lines that follow it up to the next key. Empty lines are skipped and
    // pieces are split at commas and trimmed.
    EXPECT_EQ(f.Lijst("wielrenners"), (std::vector<std::string>{"12", "45", "zabel", "ullrich"}));
    EXPECT_EQ(f.Lijst("reserverenners"), std::vector<std::string>{"7"});
    // A one-line field is its first line; free text after it is no part of it.
    EXPECT_EQ(f.Veld("vraag4"), "6");
    // A key that does not occur gives an empty value.
    EXPECT_EQ(f.Veld("plaats"), "");
}

// Pieces are split at CR, LF, CRLF, commas and semicolons and then trimmed. A piece that is blank
// after trimming is dropped; in the fourth case this includes a tab and the byte 0xA0.
TEST(SplitsRennerLijst, PiecesAtLineBreaksCommasAndSemicolons) {
    using V = std::vector<std::string>;
    const struct {
        const char* waarde;
        V stukken;
    } gevallen[] = {
        // An empty line or a piece of blanks is no rider and takes no place.
        {"12\r\n45\r\n\r\n7\r\n", {"12", "45", "7"}},
        {"12\n45\n\n7\n", {"12", "45", "7"}},
        {"12\r45\r\r7\r", {"12", "45", "7"}},
        {"12\n \n\t\n\xa0\n7", {"12", "7"}},
        {"12, 45 ,7", {"12", "45", "7"}},
        {"12;45; 7;", {"12", "45", "7"}},
        {"12,,7", {"12", "7"}},
        {"Jean-Patrick Nazon", {"Jean-Patrick Nazon"}},
        {"  Jan Ullrich\t", {"Jan Ullrich"}},
        {"227 ", {"227"}},
        {"\r\n", {}},
        {"\r\n\r\n", {}},
        {"7", {"7"}},
        {"", {}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(SplitsRennerLijst(g.waarde), g.stukken) << '"' << g.waarde << '"';
}

// A message body from form fields, as a browser and a mail program send it.
Bericht Formulier(const Velden& velden, std::size_t breedte = 76) {
    return LeesBericht(
        test::Bericht("KG:deelname", test::QpRegels(test::FormulierCodering(velden), breedte)));
}

// The fixture has the riders of VulRenners, three picks and two reserves, and questions 1, 2 and 4
// of kinds 0, 1 and 2.
class VerwerkBerichtTest : public ::testing::Test {
protected:
    void SetUp() override {
        VulRenners(*p);
        TSysteem& s = p->Systeem;
        s.RennersPerDeelnemer = 3;
        s.AantalReserves = 2;
        for (int k = 1; k <= MaxVragen; ++k)
            s.ExtraVragen[k].Omschrijving = "";
        s.ExtraVragen[1].Omschrijving = "Gele trui   ";
        s.ExtraVragen[1].Soort = 0;
        s.ExtraVragen[2].Omschrijving = "Beste ploeg";
        s.ExtraVragen[2].Soort = 1;
        s.ExtraVragen[4].Omschrijving = "Tijdsverschil";
        s.ExtraVragen[4].Soort = 2;
    }
    // Every call processes a fresh message into the fixture's single participant record, so tests
    // can check what stays between calls.
    std::vector<std::string> Verwerk(const Velden& velden) {
        return VerwerkBericht(*p, Formulier(velden), nieuw);
    }
    std::unique_ptr<Poule> p = test::NieuwePoule();
    TDeelnemer nieuw{};
};

// "onbekend" finds no rider, so entry 3 stays 0. The analysis lists only the riders found, by bib
// and name, and counts them against the number asked.
TEST_F(VerwerkBerichtTest, AWholeMessageAndItsAnalysis) {
    const auto analyse = Verwerk({{"naam", "Piet Pienter"},
                                  {"adres", "Dorpsstraat 1, achterom"},
                                  {"plaats", "Ergens"},
                                  {"email", "piet@example.org"},
                                  {"wielrenners", "11\nzabel\nonbekend\n"},
                                  {"reserverenners", "45\n1"},
                                  {"vraag1", "armstrong"},
                                  {"vraag2", "Rabobank"},
                                  {"vraag4", "2 minuten"}});
    EXPECT_EQ(nieuw.Naam, "Piet Pienter");
    EXPECT_EQ(nieuw.Adres1, "Dorpsstraat 1, achterom");
    EXPECT_EQ(nieuw.Adres2, "Ergens");
    EXPECT_EQ(nieuw.Email, "piet@example.org");
    // Ullrich (bib 11) is slot 2 and Zabel is slot 3.
    EXPECT_EQ(nieuw.Renners[1], 2);
    EXPECT_EQ(nieuw.Renners[2], 3);
    EXPECT_EQ(nieuw.Renners[3], 0);
    // Reserves "45" and "1" go to entries 50 and 49 as slots 7 and 1.
    EXPECT_EQ(nieuw.Renners[50], 7);
    EXPECT_EQ(nieuw.Renners[49], 1);
    // "armstrong" is rider slot 1 and Rabobank is team slot 3. Question 3 has no description, so
    // its answer stays empty.
    EXPECT_EQ(nieuw.Antwoorden[1], "1");
    EXPECT_EQ(nieuw.Antwoorden[2], "3");
    EXPECT_EQ(nieuw.Antwoorden[3], "");
    EXPECT_EQ(nieuw.Antwoorden[4], "2 minuten");
    // In the analysis, answers of kinds 0 and 1 are shown by name, not by slot number.
    const std::vector<std::string> verwacht = {
        "Naam van deelnemer : Piet Pienter",
        "Adres van deelnemer : Dorpsstraat 1, achterom",
        "Woonplaats deelnemer : Ergens",
        "Email-adres : piet@example.org",
        "---------------- wielrenners ------------------",
        "11: Jan Ullrich",
        "7: Erik Zabel",
        "Wielrenners gevraagd: 3",
        "Wielrenners ingevuld: 2",
        "---------------- reserves ------------------",
        "45: St\xe9phane Heulot",
        "1: Lance Armstrong",
        "Reserverenners gevraagd: 2",
        "Reserverenners ingevuld: 2",
        "--------------- extra vragen -----------------",
        "Vraag 1: Lance Armstrong",
        "Vraag 2: Rabobank",
        "Vraag 4: 2 minuten",
    };
    EXPECT_EQ(analyse, verwacht);
}

TEST_F(VerwerkBerichtTest, EdgeCasesOfPicksReservesAndAnswers) {
    struct Geval {
        const char* wat;
        int renners, reserves;
        Velden velden;
        std::vector<std::pair<int, int>> renner; // entry, slot
        std::vector<std::pair<int, std::string>> antwoord;
        std::vector<std::string> regels; // lines the analysis holds
    };
    // With 4 picks, the empty line takes no entry, so bib 7 lands in entry 3 and entry 4 stays 0.
    // With 3 reserves, "7", "11" and "1" fill entries 50, 49 and 48 and leave 47 empty. With 49
    // picks, entries 1 to 49 belong to the picks, so only entry 50 takes a reserve.
    const Geval gevallen[] = {
        {"bibs, an empty line (no place) and a final line break",
         4,
         0,
         {{"wielrenners", "11\n45\n\n7\n"}},
         {{1, 2}, {2, 7}, {3, 3}, {4, 0}},
         {},
         {"Wielrenners ingevuld: 3"}},
        {"further riders are identified but not kept",
         2,
         0,
         {{"wielrenners", "1\n11\n7"}},
         {{1, 1}, {2, 2}, {3, 0}},
         {},
         {"Wielrenners gevraagd: 2", "Wielrenners ingevuld: 2"}},
        {"a hyphenated name typed whole is one piece",
         3,
         0,
         {{"wielrenners", "Jean-Patrick Nazon"}},
         {{1, 4}, {2, 0}},
         {},
         {"Wielrenners ingevuld: 1"}},
        {"picks separated by commas and semicolons",
         4,
         0,
         {{"wielrenners", "11, zabel;45"}},
         {{1, 2}, {2, 3}, {3, 7}},
         {},
         {"Wielrenners ingevuld: 3"}},
        {"no reserves asked: the field is not read",
         3,
         0,
         {{"reserverenners", "1"}},
         {{50, 0}},
         {},
         {"Reserverenners gevraagd: 0", "Reserverenners ingevuld: 0"}},
        {"reserves from entry 50 downwards",
         2,
         3,
         {{"reserverenners", "7\n\n11\n1"}},
         {{50, 3}, {49, 2}, {48, 1}, {47, 0}},
         {},
         {"Reserverenners ingevuld: 3"}},
        {"a missing answer field",
         3,
         0,
         {{"naam", "X"}},
         {},
         {{1, "0"}, {2, "0"}, {4, ""}},
         {"Vraag 4: "}},
        {"a text answer keeps 25 characters",
         3,
         0,
         {{"vraag4", std::string(40, 'x')}},
         {},
         {{4, std::string(25, 'x')}},
         {"Vraag 4: " + std::string(25, 'x')}},
        {"a team name the form escapes is found",
         3,
         0,
         {{"vraag2", "Caf\xe9 & Co"}},
         {},
         {{2, "4"}},
         {"Vraag 2: Caf\xe9 & Co"}},
        {"an accented rider name",
         3,
         0,
         {{"wielrenners", "st\xe9phane"}},
         {{1, 7}},
         {},
         {"45: St\xe9phane Heulot"}},
        {"blanks around a bib do not count",
         3,
         0,
         {{"wielrenners", "7 "}, {"vraag1", " 7 "}},
         {{1, 3}},
         {{1, "3"}},
         {"Wielrenners ingevuld: 1"}},
        {"more picks and reserves than 50 entries: the reserves give way",
         49,
         15,
         {{"wielrenners", std::string("1")}, {"reserverenners", "11\n7"}},
         {{1, 1}, {50, 2}, {49, 0}},
         {},
         {"Reserverenners gevraagd: 15"}},
    };
    // Each case changes the settings on the same pool and then processes its fields into the same
    // record.
    for (const Geval& g : gevallen) {
        p->Systeem.RennersPerDeelnemer = g.renners;
        p->Systeem.AantalReserves = g.reserves;
        const auto analyse = Verwerk(g.velden);
        // Where a case expects slot 0, that entry must be left empty.
        for (const auto& [plaats, slot] : g.renner)
            EXPECT_EQ(nieuw.Renners[plaats], slot) << g.wat << ", entry " << plaats;
        for (const auto& [k, tekst] : g.antwoord)
            EXPECT_EQ(nieuw.Antwoorden[k], tekst) << g.wat << ", question " << k;
        for (const std::string& regel : g.regels)
            EXPECT_NE(std::find(analyse.begin(), analyse.end(), regel), analyse.end())
                << g.wat << ": no line \"" << regel << '"';
    }
}

// When a remarks list is passed, VerwerkBericht fills it with remarks on likely mistakes. What the
// list held before is not kept: "van een vorig bericht" must be gone.
TEST_F(VerwerkBerichtTest, RemarksOnWhatMayNotBeMeant) {
    using V = std::vector<std::string>;
    const struct {
        const char* wat;
        Velden velden;
        V opmerkingen;
    } gevallen[] = {
        {"nothing odd", {{"wielrenners", "1\n11\n7"}, {"reserverenners", "45\n46"}}, {}},
        {"a rider twice",
         {{"wielrenners", "1\narmstrong\n7"}, {"reserverenners", "45\n46"}},
         {"Wielrenner Lance Armstrong is twee keer opgegeven."}},
        {"a pick that is also a reserve",
         {{"wielrenners", "1\n11\n7"}, {"reserverenners", "zabel\n45"}},
         {"Wielrenner Erik Zabel is zowel gekozen als reserve."}},
        {"more picks than asked",
         {{"wielrenners", "1\n11\n7\n45"}, {"reserverenners", "46\n12"}},
         {"Er zijn 4 wielrenners opgegeven waar 3 gevraagd zijn: de eerste 3 zijn genomen."}},
        {"more reserves than asked",
         {{"wielrenners", "45\n46\n12"}, {"reserverenners", "1\n11\n7"}},
         {"Er zijn 3 reserverenners opgegeven waar 2 gevraagd zijn: de eerste 2 zijn genomen."}},
        {"pieces that name no rider; an empty line is no piece",
         {{"wielrenners", "onbekend\n\n99"}, {"reserverenners", "Beloky"}},
         {"Wielrenner \"onbekend\" is niet gevonden.", "Wielrenner \"99\" is niet gevonden.",
          "Er zijn 0 wielrenners gevonden waar er 3 gevraagd zijn.",
          "Reserverenner \"Beloky\" is niet gevonden.",
          "Er zijn 0 reserverenners gevonden waar er 2 gevraagd zijn."}},
        {"fewer picks than asked, no reserves at all",
         {{"wielrenners", "1\n \n11\n"}},
         {"Er zijn 2 wielrenners gevonden waar er 3 gevraagd zijn.",
          "Er zijn geen reserverenners opgegeven."}},
        {"no name",
         {{"naam", "  "}, {"wielrenners", "1\n11\n7"}, {"reserverenners", "45\n46"}},
         {"Er is geen naam ingevuld."}},
        {"part of a name that fits several riders: the first, said",
         {{"wielrenners", "an\n11\n7"}, {"reserverenners", "45\n46"}},
         {"Wielrenner \"an\" past op meer renners (Lance Armstrong, Jan Ullrich, "
          "Jean-Patrick Nazon, St\xe9phane Heulot): Lance Armstrong is genomen."}},
        {"an address that is no address",
         {{"email", "piet at example.org"},
          {"wielrenners", "1\n11\n7"},
          {"reserverenners", "45\n46"}},
         {"Het e-mailadres \"piet at example.org\" is geen geldig adres."}},
    };
    for (const auto& g : gevallen) {
        // A name and an address unless the case gives its own (the first field counts).
        Velden velden = g.velden;
        // These fields are appended after the case's own, and the first occurrence of a key
        // counts, so a case's own naam or email wins.
        velden.insert(velden.end(), {{"naam", "Piet"}, {"email", "piet@example.org"}});
        V opmerkingen = {"van een vorig bericht"};
        const V analyse = VerwerkBericht(*p, Formulier(velden), nieuw, &opmerkingen);
        EXPECT_EQ(opmerkingen, g.opmerkingen) << g.wat;
        // The analysis itself stays as it was; the remarks come below it.
        EXPECT_EQ(analyse, VerwerkBericht(*p, Formulier(velden), nieuw)) << g.wat;
        // When there are remarks, AnalyseMetOpmerkingen adds one line more than their count. The
        // last line is the last remark with "Let op: " before it. Without remarks the length is
        // unchanged.
        const V samen = AnalyseMetOpmerkingen(analyse, opmerkingen);
        ASSERT_EQ(samen.size(),
                  analyse.size() + (g.opmerkingen.empty() ? 0 : g.opmerkingen.size() + 1));
        if (!g.opmerkingen.empty()) {
            EXPECT_EQ(samen.back(), "Let op: " + g.opmerkingen.back());
        }
    }
}

TEST_F(VerwerkBerichtTest, TwentyFivePicksAskedTwentyThreeGiven) {
    p->Systeem.RennersPerDeelnemer = 25;
    p->Systeem.AantalReserves = 15;
    // Riders 11 to 60 get bibs 111 to 160.
    for (int r = 11; r <= 60; ++r)
        test::ZetRenner(*p, r, "Renner " + std::to_string(r), 1, std::to_string(100 + r));
    std::string lijst, reserves;
    for (int r = 11; r <= 33; ++r)
        lijst += std::to_string(100 + r) + "\n";
    for (int r = 41; r <= 55; ++r)
        reserves += std::to_string(100 + r) + "\n";
    const auto analyse = Verwerk({{"wielrenners", lijst}, {"reserverenners", reserves}});
    EXPECT_NE(std::find(analyse.begin(), analyse.end(), "Wielrenners gevraagd: 25"), analyse.end());
    EXPECT_NE(std::find(analyse.begin(), analyse.end(), "Wielrenners ingevuld: 23"), analyse.end());
    // Picks 111 to 133 are slots 11 to 33, so entry 23 holds slot 33 and entry 24 stays empty.
    EXPECT_EQ(nieuw.Renners[23], 33);
    EXPECT_EQ(nieuw.Renners[24], 0);
    EXPECT_EQ(nieuw.Renners[50], 41); // the first reserve
    // The 15 reserves fill entries 50 down to 50 - 14 = 36.
    EXPECT_EQ(nieuw.Renners[36], 55); // the fifteenth
}

// The second message has only a name. Nothing of the first message may remain, nor the field set
// by hand. Only the name stays, plus "0" for questions 1 and 2, the two question kinds stored as
// slots.
TEST_F(VerwerkBerichtTest, NothingOfAnEarlierMessageStays) {
    Verwerk({{"naam", "Eerste"},
             {"email", "a@example.org"},
             {"wielrenners", "1\n11\n7"},
             {"reserverenners", "45"},
             {"vraag4", "tekst"}});
    // This field is set by hand, and the byte comparison below expects it back at zero, so the
    // record is cleared as a whole.
    nieuw.Gereserveerd2[3].A = 9;
    const auto analyse = Verwerk({{"naam", "Tweede"}});
    TDeelnemer leeg{};
    leeg.Naam = "Tweede";
    for (int k : {1, 2})
        leeg.Antwoorden[k] = "0";
    EXPECT_EQ(std::memcmp(&nieuw, &leeg, sizeof leeg), 0);
    EXPECT_EQ(analyse[0], "Naam van deelnemer : Tweede");
}

TEST_F(VerwerkBerichtTest, ALongBodyLosesTheRidersBeyondAThousandCharacters) {
    p->Systeem.RennersPerDeelnemer = 50;
    p->Systeem.AantalReserves = 0;
    std::string lijst;
    for (int i = 0; i < 200; ++i)
        lijst += "zabel\n"; // 11 characters each once encoded: "zabel%0D%0A"
    Verwerk({{"wielrenners", lijst}});
    // 1000 / 11 = 90 whole pieces and a cut one: every entry up to 50 is Zabel.
    EXPECT_EQ(nieuw.Renners[50], 3);
    // 995 'x' plus "%0D%0A" make 1001 characters, so the "7" after them lies outside the cut and
    // entry 2 stays empty.
    Verwerk({{"wielrenners", std::string(995, 'x') + "\n7"}});
    EXPECT_EQ(nieuw.Renners[2], 0); // the "7" lay beyond the cut
}

// The organiser's answers, scripted.
class Antwoorden : public InvoerVragen {
public:
    // Answers to Vervangen are given in order. vector::at throws when a test asks more often than
    // scripted.
    std::vector<bool> vervangen;
    std::vector<std::string> namen;
    // Counts both kinds of question asked.
    int gevraagd = 0;
    bool Vervangen() override {
        ++gevraagd;
        const bool ja = vervangen.at(0);
        vervangen.erase(vervangen.begin());
        return ja;
    }
    std::optional<std::string> NieuweNaam(const std::string&) override {
        ++gevraagd;
        // An empty list stands for the organiser cancelling the name box.
        if (namen.empty())
            return std::nullopt; // cancelled
        std::string n = namen.front();
        namen.erase(namen.begin());
        return n;
    }
};

// Anna is in slot 1 with pick 1, "Piet   " is in slot 3 with pick 2, and slot 2 is empty. The new
// participant is Piet with first pick 7.
class NeemDeelnemerOpTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ZetDeelnemer(*p, 1, "Anna", {1});
        test::ZetDeelnemer(*p, 3, "Piet   ", {2});
        nieuw.Naam = "Piet";
        nieuw.Renners[1] = 7;
    }
    // Reads the participant file written into the temporary folder, in binary, so every byte is
    // compared.
    std::string GokBestand() {
        std::ifstream f(map.pad() / "Koersgok.Gok", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    test::TijdelijkeMap map;
    // Members are initialised in declaration order, so map exists before the pool that writes into
    // its folder.
    std::unique_ptr<Poule> p = test::NieuwePoule(map.pad());
    TDeelnemer nieuw{};
    Antwoorden antwoorden;
};

// "piet" differs in case from the stored name, so it is new: no question is asked and it takes
// slot 2. The file holds BasisDeelnemers records, and slot 2 is the second record, at offset
// sizeof(TDeelnemer).
TEST_F(NeemDeelnemerOpTest, ANewNameTakesTheFirstEmptySlotAndIsWritten) {
    nieuw.Naam = "piet"; // capitals count
    const auto uit = NeemDeelnemerOp(*p, nieuw, antwoorden);
    EXPECT_EQ(uit.soort, InvoerUitkomst::Soort::Ingevoerd);
    EXPECT_EQ(uit.slot, 2);
    EXPECT_EQ(antwoorden.gevraagd, 0);
    EXPECT_EQ(p->Deelnemers[2].Renners[1], 7);
    const std::string gok = GokBestand();
    ASSERT_EQ(gok.size(), sizeof(TDeelnemer) * BasisDeelnemers);
    EXPECT_EQ(std::memcmp(gok.data() + sizeof(TDeelnemer), &p->Deelnemers[2], sizeof(TDeelnemer)),
              0);
}

// The new data replace slot 3, and the stored name is now "Piet" without its trailing blanks. Slot
// 2 stays empty.
TEST_F(NeemDeelnemerOpTest, ReplacingTheParticipantOfThatName) {
    antwoorden.vervangen = {true};
    const auto uit = NeemDeelnemerOp(*p, nieuw, antwoorden);
    EXPECT_EQ(uit.slot, 3);
    EXPECT_EQ(p->Deelnemers[3].Naam, "Piet");
    EXPECT_EQ(p->Deelnemers[3].Renners[1], 7);
    EXPECT_FALSE(Bezet(p->Deelnemers[2]));
}

// The other name is cut to 30 characters and placed in slot 2. Piet in slot 3 keeps his pick 2.
TEST_F(NeemDeelnemerOpTest, AnotherNameGoesToTheFirstEmptySlot) {
    antwoorden.vervangen = {false};
    antwoorden.namen = {"Piet de tweede, met een naam langer dan dertig tekens"};
    const auto uit = NeemDeelnemerOp(*p, nieuw, antwoorden);
    EXPECT_EQ(uit.slot, 2);
    EXPECT_EQ(p->Deelnemers[2].Naam, "Piet de tweede, met een naam l");
    EXPECT_EQ(p->Deelnemers[3].Renners[1], 2);
}

// Annuleren in the name box enters nobody: a second "Piet" would double the participant.
TEST_F(NeemDeelnemerOpTest, CancellingTheNameEntersNothing) {
    // The file is read first, so the comparison below shows nothing was written.
    const auto voor = GokBestand();
    antwoorden.vervangen = {false};
    const auto uit = NeemDeelnemerOp(*p, nieuw, antwoorden);
    EXPECT_EQ(uit.soort, InvoerUitkomst::Soort::Geannuleerd);
    EXPECT_FALSE(Bezet(p->Deelnemers[2]));
    EXPECT_EQ(GokBestand(), voor);
}

// Another name that is taken as well asks again: replace that one, or yet another name.
TEST_F(NeemDeelnemerOpTest, AnotherNameThatIsTakenAsksAgain) {
    // "Anna" is taken, so the replace question comes again. It is answered no, and "Kees" then
    // takes slot 2 while Anna is left as she was. In the second round, replacing Anna's slot 1 is
    // accepted, and the scripted answers are used up exactly.
    antwoorden.vervangen = {false, false};
    antwoorden.namen = {"Anna", "Kees"};
    const auto uit = NeemDeelnemerOp(*p, nieuw, antwoorden);
    EXPECT_EQ(uit.soort, InvoerUitkomst::Soort::Ingevoerd);
    EXPECT_EQ(uit.slot, 2);
    EXPECT_EQ(p->Deelnemers[2].Naam, "Kees");
    EXPECT_EQ(p->Deelnemers[1].Renners[1], 1);
    antwoorden.vervangen = {false, true};
    antwoorden.namen = {"Anna"};
    nieuw.Naam = "Piet";
    EXPECT_EQ(NeemDeelnemerOp(*p, nieuw, antwoorden).slot, 1);
    EXPECT_EQ(p->Deelnemers[1].Renners[1], 7);
    EXPECT_TRUE(antwoorden.vervangen.empty());
}

TEST_F(NeemDeelnemerOpTest, NoNameIsNotEntered) {
    const auto voor = GokBestand();
    // An empty or blank name is refused before any question is asked.
    for (const char* naam : {"", "   "}) {
        nieuw.Naam = naam;
        EXPECT_EQ(NeemDeelnemerOp(*p, nieuw, antwoorden).soort, InvoerUitkomst::Soort::GeenNaam);
    }
    nieuw.Naam = "Piet";
    antwoorden.vervangen = {false};
    // A blank name given as the other name is refused as well, and the file stays as it was.
    antwoorden.namen = {"  "};
    EXPECT_EQ(NeemDeelnemerOp(*p, nieuw, antwoorden).soort, InvoerUitkomst::Soort::GeenNaam);
    EXPECT_FALSE(Bezet(p->Deelnemers[2]));
    EXPECT_EQ(GokBestand(), voor);
}

// With every one of MaxDeelnemers slots taken, a new name gives Vol. Turning down replacement of
// D5 and choosing a new name also gives Vol, and slot 5 keeps its data.
TEST_F(NeemDeelnemerOpTest, AFullTableChangesNothing) {
    p->Deelnemers.ZetGrootte(MaxDeelnemers);
    for (int slot = 1; slot <= MaxDeelnemers; ++slot)
        p->Deelnemers[slot].Naam = "D" + std::to_string(slot);
    nieuw.Naam = "Nieuw";
    EXPECT_EQ(NeemDeelnemerOp(*p, nieuw, antwoorden).soort, InvoerUitkomst::Soort::Vol);
    antwoorden.vervangen = {false};
    antwoorden.namen = {"Nieuw"};
    nieuw.Naam = "D5";
    EXPECT_EQ(NeemDeelnemerOp(*p, nieuw, antwoorden).soort, InvoerUitkomst::Soort::Vol);
    EXPECT_EQ(p->Deelnemers[5].Naam, "D5");
    EXPECT_EQ(p->Deelnemers[5].Renners[1], 0);
}

// Replacement is chosen, then every write stores nothing and sets ENOSPC. The outcome is Fout with
// an error, and slot 3 still holds its old bytes.
TEST_F(NeemDeelnemerOpTest, AFailedWriteLeavesTheTableAsItWas) {
    antwoorden.vervangen = {true};
    const TDeelnemer oud = p->Deelnemers[3];
    const auto uit = [&] {
        // vol is created inside the lambda, so it is destroyed before the checks below run.
        testnaad::VervangSchrijfBlok vol([](std::FILE*, const char*, std::size_t) -> std::size_t {
            errno = ENOSPC;
            return 0;
        });
        return NeemDeelnemerOp(*p, nieuw, antwoorden);
    }();
    EXPECT_EQ(uit.soort, InvoerUitkomst::Soort::Fout);
    ASSERT_TRUE(uit.fout);
    EXPECT_EQ(std::memcmp(&p->Deelnemers[3], &oud, sizeof oud), 0);
}

// Each of '/', '\\', ':', '*', '?', '"', '<', '>', '|' and a tab becomes '_'. Dots stay, except
// that a name of ".." becomes "_", and so does an empty name.
TEST(AnalyseBestand, TheNameIsMadeSafe) {
    const struct {
        const char* naam;
        const char* bestand;
    } gevallen[] = {{"Piet", "Piet"},
                    {"../../etc/passwd", ".._.._etc_passwd"},
                    {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
                    {"..", "_"},
                    {"", "_"},
                    {"tab\there", "tab_here"}};
    for (const auto& g : gevallen)
        EXPECT_EQ(VeiligeBestandsnaam(g.naam), g.bestand);
    auto p = test::NieuwePoule("/werk");
    // The folder setting, with "." and backslashes, is taken relative to the pool's folder, and
    // ".txt" is added. A name byte above 127 appears in the path as its two-byte UTF-8 form.
    p->Systeem.EmailVerwerktMap = ".\\Verwerkt\\";
    EXPECT_EQ(AnalyseBestand(*p, "../x"), std::filesystem::path("/werk/Verwerkt/.._x.txt"));
    EXPECT_EQ(AnalyseBestand(*p, "Ren\xe9"),
              std::filesystem::path("/werk/Verwerkt/Ren\xc3\xa9.txt"));
}

TEST(AnalyseBestand, WrittenAsUtf8IntoTheFolder) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.EmailVerwerktMap = "Verwerkt/";
    // SchrijfAnalyse returns false on success and creates the missing Verwerkt folder. Each line
    // ends in "\n", and the text is converted to UTF-8.
    ASSERT_FALSE(SchrijfAnalyse(*p, "Ren\xe9", {"Naam van deelnemer : Ren\xe9", "x"}));
    std::ifstream f(map.pad() / "Verwerkt" / "Ren\xc3\xa9.txt");
    const std::string inhoud(std::istreambuf_iterator<char>(f), {});
    EXPECT_EQ(inhoud, "Naam van deelnemer : Ren\xc3\xa9\nx\n");
}

TEST(AnalyseBestand, AnExistingFileIsNeverOverwritten) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.EmailVerwerktMap = "Verwerkt/";
    std::filesystem::path pad;
    for (const char* inhoud : {"een", "twee", "drie"}) {
        // The path written goes back through pad. Further files for the same name get " (2)" and "
        // (3)" while the first keeps its content.
        ASSERT_FALSE(SchrijfAnalyse(*p, "Piet", {inhoud}, &pad));
        std::ifstream f(pad);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), std::string(inhoud) + "\n");
    }
    EXPECT_EQ(pad, map.pad() / "Verwerkt" / "Piet (3).txt");
    std::ifstream eerste(map.pad() / "Verwerkt" / "Piet.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(eerste), {}), "een\n");
}

TEST(VerwerktLijst, AMessageIsRememberedInTheFolder) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.EmailVerwerktMap = "Verwerkt\\";
    // MerkVerwerkt returns false on success. The whole string is matched, including any CR and LF,
    // so "<1@x>" alone is not marked.
    EXPECT_FALSE(IsVerwerkt(*p, "<1@x> a"));
    ASSERT_FALSE(MerkVerwerkt(*p, "<1@x> a"));
    ASSERT_FALSE(MerkVerwerkt(*p, "<2@x>\r\nb"));
    EXPECT_TRUE(IsVerwerkt(*p, "<1@x> a"));
    EXPECT_TRUE(IsVerwerkt(*p, "<2@x>\r\nb"));
    EXPECT_FALSE(IsVerwerkt(*p, "<1@x>"));
    EXPECT_FALSE(IsVerwerkt(*p, "<2@x>"));
    // A new pool on the same folder sees the marks, so they are stored in the folder. The setting
    // gives the same folder with '/' as with '\\'.
    auto later = test::NieuwePoule(map.pad()); // another run of the program
    later->Systeem.EmailVerwerktMap = "Verwerkt/";
    EXPECT_TRUE(IsVerwerkt(*later, "<1@x> a"));
}

} // namespace
} // namespace koersgok
