// Participation messages in the shapes mail programs really send: made by the programs
// themselves where Debian has them (echte_berichten.py), the rest byte for byte in the
// layouts of the big webmail and desktop programs. Each row says what the organiser must
// get: name, address, picks, reserves, answers, and every remark; a message that cannot be
// read right says so.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "mailgame/deelname.h"
#include "mailgame/postbus.h"
#include "platform/mail/mime.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

// Three picks, one reserve, a rider question and a text question; riders whose names carry
// accents the participants do not always type.
std::unique_ptr<Poule> VormenPoule() {
    // The last ZetRenner argument is the number a form uses for the rider, and the first is the
    // index stored in Renners. So picks "1", "11", "21" give 1, 2, 3, and reserve "31" gives 4.
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Jumbo-Visma");
    test::ZetPloeg(*p, 2, "UAE Team Emirates");
    // The rider's name is stored in Windows-1252 bytes; forms with the UTF-8 spelling, or with no
    // accent at all, must still find it.
    test::ZetRenner(*p, 1, "Primo\x9e Roglic", 1, "1");
    test::ZetRenner(*p, 2, "Tadej Pogacar", 2, "11");
    test::ZetRenner(*p, 3, "Jonas Vingegaard", 1, "21");
    test::ZetRenner(*p, 4, "Remco Evenepoel", 0, "31");
    test::ZetRenner(*p, 5, "Wout van Aert", 1, "41");
    TSysteem& s = p->Systeem;
    s.RennersPerDeelnemer = 3;
    s.AantalReserves = 1;
    s.EmailInvullen = true;
    // All question descriptions are emptied first, so only questions 1 and 2 below exist.
    for (int k = 1; k <= MaxVragen; ++k)
        s.ExtraVragen[k].Omschrijving = "";
    // Question 1, of kind 0, is answered with a rider and stored as that rider's index; question
    // 2, of kind 2, keeps the answer text.
    s.ExtraVragen[1].Omschrijving = "Gele trui";
    s.ExtraVragen[1].Soort = 0;
    s.ExtraVragen[2].Omschrijving = "Inzet";
    s.ExtraVragen[2].Soort = 2;
    return p;
}

// The defaults are the full reading of the form. Picks and reserve are indices, and question 1 is
// index 3, the rider named by "vraag1=vingegaard". Question 2 is in Windows-1252 with "(R&D=ja)"
// kept. There are no remarks, and the reason is empty, so the message needs no look.
struct Verwacht {
    std::string naam = "Jan de Vries";
    std::string email = "jan@example.org";
    std::vector<int> keuzes = {1, 2, 3};
    int reserve = 4;
    std::string vraag1 = "3";
    std::string vraag2 = "\x80 5 (R&D=ja)";
    std::vector<std::string> opmerkingen = {};
    std::string reden = ""; // why "Verwerk alle nieuwe" leaves it, UTF-8
};

// Each case gets a fresh pool and an empty TDeelnemer, so no earlier case can leave picks or
// answers behind.
void Controleer(const std::string& wat, const std::string& ruw, const Verwacht& v) {
    auto p = VormenPoule();
    const Bericht b = LeesBericht(ruw);
    EXPECT_TRUE(IsDeelnameBericht(b.onderwerp)) << wat << ": " << b.onderwerp;
    TDeelnemer d{};
    const BerichtAnalyse a = AnalyseerBericht(*p, b, d);
    EXPECT_EQ(d.Naam.str(), v.naam) << wat;
    EXPECT_EQ(d.Email.str(), v.email) << wat;
    // Only the first three pick slots, numbered from 1, are checked; a shorter keuzes expects 0 in
    // the slots past its end.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(d.Renners[static_cast<int>(i) + 1], i < v.keuzes.size() ? v.keuzes[i] : 0)
            << wat << ", pick " << i + 1;
    EXPECT_EQ(d.Renners[ReservePlaats(1)], v.reserve) << wat;
    EXPECT_EQ(d.Antwoorden[1].str(), v.vraag1) << wat;
    EXPECT_EQ(d.Antwoorden[2].str(), v.vraag2) << wat;
    EXPECT_EQ(a.opmerkingen, v.opmerkingen) << wat;
    // The reason is built from the pool, the filled participant and the analysis; every message
    // read right must give an empty reason.
    EXPECT_EQ(TeBeoordelenReden(*p, d, a), v.reden) << wat;
    // The window, the text file and koersgok-cli show this same analysis.
    std::vector<std::string> opmerkingen;
    // VerwerkBericht must return the same lines and remarks as AnalyseerBericht, since each front
    // end shows its result.
    EXPECT_EQ(VerwerkBericht(*p, b, d, &opmerkingen), a.regels) << wat;
    EXPECT_EQ(opmerkingen, a.opmerkingen) << wat;
}

// --- made by the mail programs themselves ---

class EchteBerichten : public ::testing::Test {
protected:
    // The script runs once for the whole suite and writes its .eml files into the temporary
    // folder, whose path is single-quoted for the shell. A non-zero exit only sets gemaakt to
    // false, and the test reports that.
    static void SetUpTestSuite() {
        map = new test::TijdelijkeMap;
        const std::string opdracht = std::string("/usr/bin/python3 ") + KOERSGOK_ECHTE_BERICHTEN +
                                     " '" + map->pad().string() + "'";
        gemaakt = std::system(opdracht.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        delete map;
        map = nullptr;
    }
    // On a read error the EXPECT records the failure and an empty source is returned, so the row
    // still runs and fails.
    static std::string Bron(const std::string& naam) {
        const BerichtBestand b = LeesBerichtBestand(map->pad() / (naam + ".eml"));
        EXPECT_TRUE(b.bericht) << naam << ": " << b.fout;
        return b.bericht ? b.bericht->bron : std::string();
    }
    // These are static because SetUpTestSuite and TearDownTestSuite are static and run once around
    // all tests of the suite.
    static inline test::TijdelijkeMap* map = nullptr;
    static inline bool gemaakt = false;
};

TEST_F(EchteBerichten, EachShapeReadRightOrWithItsRemark) {
    ASSERT_TRUE(gemaakt) << "echte_berichten.py failed (mutt, neomutt, s-nail, mpack, gpg)";
    // latijn equals the defaults: the charset cannot hold the riders' accents, and the names typed
    // without them still match.
    Verwacht latijn; // Roglic and Pogacar typed without the accents the charset lacks
    Verwacht zonderEuro;
    // ISO-8859-2 has no euro sign, so the generated message writes the amount in words.
    zonderEuro.vraag2 = "5 euro (R&D=ja)";
    Verwacht bijlage;
    bijlage.vraag2 = "\x80 5";
    bijlage.opmerkingen = {"Het formulier staat in de bijlage \"formulier.txt\"."};
    Verwacht antwoord;
    antwoord.opmerkingen = {"Het formulier staat in een geciteerd deel van het bericht."};
    Verwacht doorgestuurd;
    doorgestuurd.opmerkingen = {"Het formulier staat in een doorgestuurd bericht (bijlage)."};
    // Each row names a generated file without its ".eml" and gives what reading it must yield.
    const std::pair<const char*, Verwacht> rijen[] = {
        {"mutt-flowed-iso-8859-15", latijn},
        {"neomutt-flowed-utf-8", {}},
        {"mutt-iso-8859-2", zonderEuro},
        {"neomutt-windows-1250", latijn},
        {"s-nail-antwoord", antwoord},
        {"s-nail-doorgestuurd", doorgestuurd},
        {"mpack-bijlage", bijlage},
        {"gpg-inline", {}},
        {"gpg-multipart-signed", {}},
        {"python-utf-16", {}},
        {"python-smtputf8", {}},
    };
    for (const auto& [naam, verwacht] : rijen)
        Controleer(naam, Bron(naam), verwacht);
}

// --- byte for byte in the layouts of webmail and desktop programs, and hand-made traps ---

std::string Kop(const std::string& soort, const std::string& codering = "7bit",
                const std::string& eol = "\r\n") {
    // Every header is followed by eol and the block ends with an empty line, so callers append the
    // body directly.
    return "From: Jan <jan@example.org>" + eol + "To: poule@example.org" + eol +
           "Subject: KG:deelname" + eol + "MIME-Version: 1.0" + eol + "Content-Type: " + soort +
           eol + "Content-Transfer-Encoding: " + codering + eol + eol;
}

// The first row must take the plain part, not the HTML part's "naam=3DFout", and ignore the
// signature and its link. The forwarded form is URL-encoded inside a plain text. The DelSp row
// splits escapes such as "%4" and "0" across soft breaks. In the HTML row each paragraph is a
// line, and the &nbsp; paragraph is an empty line among the riders.
TEST(BerichtVormen, WebmailAndDesktopLayouts) {
    Verwacht gewoon;
    // A browser's post carries only "%E2%82%AC+5" for question 2, so the expected answer lacks the
    // "(R&D=ja)" of the typed forms.
    Verwacht url; // a browser's post: the answer as the form sends it
    url.vraag2 = "\x80 5";
    // This is a copy of url with another participant, for the row whose form names Quinten.
    Verwacht apple = url;
    apple.naam = "Quinten de Vries";
    apple.email = "quinten@example.org";
    Verwacht geciteerd;
    geciteerd.opmerkingen = {"Het formulier staat in een geciteerd deel van het bericht."};
    Verwacht inTekst = url;
    inTekst.opmerkingen = {"Het formulier staat in een doorgestuurd bericht in de tekst."};
    const struct {
        const char* wat;
        std::string ruw;
        Verwacht verwacht;
    } rijen[] = {
        {"webmail: alternative, quoted-printable UTF-8, a signature with a link",
         Kop("multipart/alternative; boundary=\"000000000000a1b2c3\"") +
             "--000000000000a1b2c3\r\n"
             "Content-Type: text/plain; charset=\"UTF-8\"\r\n"
             "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
             "naam=3DJan de Vries\r\nemail=3Djan@example.org\r\n"
             "wielrenners=3DPrimo=C5=BE Rogli=C4=8D\r\nTadej Poga=C4=8Dar\r\n21\r\n"
             "reserverenners=3D31\r\nvraag1=3Dvingegaard\r\nvraag2=3D=E2=82=AC 5 (R&D=3Dja)\r\n"
             "\r\n-- \r\nJan\r\nhttps://example.org/?utm_source=3Dx&utm_medium=3Dy\r\n\r\n"
             "--000000000000a1b2c3\r\n"
             "Content-Type: text/html; charset=\"UTF-8\"\r\n"
             "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
             "<div dir=3D\"ltr\"><div>naam=3DFout</div></div>\r\n"
             "--000000000000a1b2c3--\r\n",
         gewoon},
        {"webmail: a form forwarded inline",
         "From: Piet <piet@example.org>\r\nTo: poule@example.org\r\n"
         "Subject: Fwd: KG:deelname\r\nContent-Type: text/plain; charset=\"UTF-8\"\r\n\r\n"
         "Voor de poule.\r\n\r\n---------- Forwarded message ---------\r\n"
         "From: Jan <jan@example.org>\r\nDate: Thu, 17 Dec 2026 at 10:00\r\n"
         "Subject: KG:deelname\r\nTo: <poule@example.org>\r\n\r\n\r\n"
         "naam=Jan+de+Vries&email=jan%40example.org&wielrenners=1%0D%0A11%0D%0A21"
         "&reserverenners=31&vraag1=vingegaard&vraag2=%E2%82%AC+5\r\n",
         inTekst},
        // DelSp=yes: soft breaks anywhere, even inside an escape, with a blank to delete.
        {"desktop: format=flowed with DelSp=yes",
         Kop("text/plain; charset=us-ascii; format=flowed; delsp=yes") +
             "naam=Quinten+de+Vries&email=quinten%4 \r\n0example.org&wielrenners=1%0D%0A11%0D%0 "
             "\r\nA21&reserverenne \r\nrs=31&vraag1=vingegaard&vraag2=%E2%82%AC+5\r\n",
         apple},
        {"desktop: a reply quoting the form, flowed, DelSp=no",
         "From: Jan <jan@example.org>\r\nTo: poule@example.org\r\nSubject: Re: KG:deelname\r\n"
         "Content-Type: text/plain; charset=utf-8; format=flowed\r\n"
         "Content-Transfer-Encoding: 8bit\r\n\r\n"
         "Nog een keer, de vorige kwam niet aan.\r\n\r\n"
         "Op 17 dec. 2026 om 10:00 heeft Jan <jan@example.org> het volgende geschreven:\r\n\r\n"
         "> naam=Jan de Vries\r\n> email=jan@example.org\r\n> wielrenners=Primo\xc5\xbe \r\n"
         "> Rogli\xc4\x8d\r\n> Poga\xc4\x8d"
         "ar\r\n> 21\r\n> reserverenners=31\r\n> vraag1=vingegaard\r\n"
         "> vraag2=\xe2\x82\xac 5 (R&D=ja)\r\n\r\nGroet, Jan\r\n",
         geciteerd},
        // One paragraph per line, an empty paragraph of &nbsp; between the riders.
        {"desktop: HTML only, windows-1252, a paragraph per line",
         Kop("text/html; charset=\"windows-1252\"", "quoted-printable") +
             "<html><head><meta http-equiv=3D\"Content-Type\" content=3D\"text/html; "
             "charset=3Dwindows-1252\"><style><!--\r\np.MsoNormal {margin:0cm;}\r\n--></style>"
             "</head><body lang=3D\"NL\"><div class=3D\"WordSection1\">\r\n"
             "<p class=3D\"MsoNormal\">naam=3DJan de Vries<o:p></o:p></p>\r\n"
             "<p class=3D\"MsoNormal\">email=3D<a href=3D\"mailto:jan@example.org\">"
             "jan@example.org</a><o:p></o:p></p>\r\n"
             "<p class=3D\"MsoNormal\">wielrenners=3DPrimo=9E Roglic<o:p></o:p></p>\r\n"
             "<p class=3D\"MsoNormal\"><o:p>&nbsp;</o:p></p>\r\n"
             "<p class=3D\"MsoNormal\">Pogacar<o:p></o:p></p>\r\n"
             "<p class=3D\"MsoNormal\">21<o:p></o:p></p>\r\n"
             "<p class=3D\"MsoNormal\">reserverenners=3D31<o:p></o:p></p>\r\n"
             "<p class=3D\"MsoNormal\">vraag1=3Dvingegaard<o:p></o:p></p>\r\n"
             "<p class=3D\"MsoNormal\">vraag2=3D=80 5 (R&amp;D=3Dja)<o:p></o:p></p>\r\n"
             "</div></body></html>\r\n",
         gewoon},
    };
    for (const auto& r : rijen)
        Controleer(r.wat, r.ruw, r.verwacht);
}

TEST(BerichtVormen, LineEndsMarksAndTheUrlReading) {
    // The rider list holds an empty line, a line of one blank, a surname alone and a lower-case
    // name, and the reserve line has a trailing blank; all must still give the default reading.
    const std::string form = "naam=Jan de Vries\nemail=jan@example.org\nwielrenners=1\n\n \n"
                             "Pogacar\nvingegaard\nreserverenners=31 \nvraag1=21\n"
                             "vraag2=\xe2\x82\xac 5 (R&D=ja)\n";
    // The whole message, header included, is written with LF and then each LF is replaced by eol,
    // so header and body share the line end.
    const auto metEinde = [&form](const std::string& eol) {
        std::string uit;
        for (char c : Kop("text/plain; charset=utf-8", "8bit", "\n") + form)
            uit += c == '\n' ? eol : std::string(1, c);
        return uit;
    };
    std::string gemengd = metEinde("\r\n");
    // This puts all three line ends in one message: the break before "Pogacar" becomes a lone CR,
    // the one before "Subject" a lone LF, and the rest stay CR LF.
    gemengd.replace(gemengd.find("\r\nPogacar"), 2, "\r");
    gemengd.replace(gemengd.find("\r\nSubject"), 2, "\n");
    Verwacht gewoon;
    const struct {
        const char* wat;
        std::string ruw;
        Verwacht verwacht;
    } rijen[] = {
        {"CR only, also in the header", metEinde("\r"), gewoon},
        {"LF only", metEinde("\n"), gewoon},
        {"mixed line ends", gemengd, gewoon},
        {"a byte-order mark before the form",
         Kop("text/plain; charset=utf-8", "8bit") + "\xef\xbb\xbf" + form, gewoon},
        // A link's '&' and an answer's '&' leave the rest of the form as it is.
        {"'&' outside the form's keys is text",
         Kop("text/plain; charset=utf-8", "8bit") + form +
             "Zie https://example.org/?utm_source=x&utm_medium=y\n",
         gewoon},
    };
    for (const auto& r : rijen)
        Controleer(r.wat, r.ruw, r.verwacht);
}

TEST(BerichtVormen, FormTypedByHandAndNoFormAtAll) {
    // The form is typed with the captions of the form page instead of its keys; it is read, with a
    // remark saying so, and question 2 holds only the amount.
    Verwacht getypt;
    getypt.opmerkingen = {"Het formulier is met de hand getypt (\"Naam: ...\")."};
    getypt.vraag2 = "\x80 5";
    Verwacht geen;
    // Nothing may be filled, and the reason must tell that no form was found.
    geen.naam = geen.email = geen.vraag1 = geen.vraag2 = "";
    geen.keuzes = {};
    geen.reserve = 0;
    geen.reden = "geen deelnameformulier";
    Verwacht weinig;
    // "Vingegard" is misspelled, so only two picks are found; each problem gets its own remark,
    // and the reason joins both with ", ".
    weinig.keuzes = {1, 2};
    weinig.opmerkingen = {"Wielrenner \"Vingegard\" is niet gevonden.",
                          "Er zijn 2 wielrenners gevonden waar er 3 gevraagd zijn."};
    weinig.reden = "wielrenner niet gevonden, minder wielrenners dan gevraagd";
    Verwacht diep;
    // The form sits two quote levels deep, with no blank after ">>" except on the reserve line; ">
    // Groet" at one level ends it.
    diep.opmerkingen = {"Het formulier staat in een geciteerd deel van het bericht."};
    const std::string tekst = Kop("text/plain; charset=utf-8", "8bit");
    const struct {
        const char* wat;
        std::string ruw;
        Verwacht verwacht;
    } rijen[] = {
        {"typed by hand, captions of the form page",
         tekst + "Hoi,\n\nNaam: Jan de Vries\nWoonplaats: Ergens\nE-mail: jan@example.org\n"
                 "Renners:\nPrimoz Roglic\nPogacar\n21\n\nReserves: 31\nVraag 1: vingegaard\n"
                 "Vraag 2: \xe2\x82\xac 5\n\nGroeten,\nJan\n",
         getypt},
        {"a name typed by hand without riders is no form",
         tekst + "Naam: Jan de Vries\nIk doe mee!\n", geen},
        {"no form at all", tekst + "Hoi, mag ik nog meedoen?\n", geen},
        {"a piece not found: fewer picks than asked",
         tekst + "naam=Jan de Vries\nemail=jan@example.org\nwielrenners=1\n11\nVingegard\n"
                 "reserverenners=31\nvraag1=vingegaard\nvraag2=\xe2\x82\xac 5 (R&D=ja)\n",
         weinig},
        {"quoted two levels deep without blanks",
         tekst + "Zie hieronder.\n> Doorgestuurd:\n>>naam=Jan de Vries\n>>email=jan@example.org\n"
                 ">>wielrenners=1\n>>11\n>>21\n>> reserverenners=31\n>>vraag1=vingegaard\n"
                 ">>vraag2=\xe2\x82\xac 5 (R&D=ja)\n> Groet\n",
         diep},
    };
    for (const auto& r : rijen)
        Controleer(r.wat, r.ruw, r.verwacht);
    // The analysis says first that no form was found.
    auto p = VormenPoule();
    TDeelnemer d{};
    const BerichtAnalyse a = AnalyseerBericht(*p, LeesBericht(tekst + "Hoi\n"), d);
    ASSERT_FALSE(a.regels.empty());
    EXPECT_EQ(a.regels.front(), GeenFormulierRegel);
    EXPECT_FALSE(a.formulier);
}

} // namespace
} // namespace koersgok
