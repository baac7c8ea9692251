// koersgok-cli as a user runs it: a real process on real pool folders.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>

#include "consult/infosite.h"
#include "consult/publiceren.h"
#include "consult/raadpleging.h"
#include "mailgame/deelform.h"
#include "mailgame/postbus.h"
#include "pool/betaald.h"
#include "pool/reservekopie.h"
#include "rapport/pagina.h"
#include "support/bestanden.h"
#include "support/mailservers.h"

#include "pool/datum.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/webhosts.h"

using namespace koersgok;
using koersgok::test::Inhoud;
namespace fs = std::filesystem;

namespace {

// Result of one run of the tool: the exit code, everything it wrote to standard output, and
// everything it wrote to standard error.
struct Uitvoer {
    int code;
    std::string uit;
    std::string fout;
};

// Runs the tool; omgeving sets environment variables for it ("NAAM=waarde").
Uitvoer Start(const std::string& argumenten, const std::string& omgeving = "") {
    // The temporary folder holds the file that standard error is sent to; it lives until this
    // function returns, so it is read back before the folder goes away.
    test::TijdelijkeMap tmp;
    // The command is one shell line: omgeving comes first, so "NAME=value" words set variables for
    // this run and redirections such as "</dev/null" also work. Arguments are pasted in unquoted,
    // so the shell splits them at spaces as a typed command would.
    const std::string opdracht = omgeving + " " + std::string(KOERSGOK_CLI) + " " + argumenten +
                                 " 2>" + (tmp / "fout").string();
    // popen gives only standard output through the pipe; standard error was already sent to the
    // file by the "2>" part of the command.
    std::FILE* f = popen(opdracht.c_str(), "r");
    Uitvoer u{};
    std::array<char, 512> buf;
    std::size_t n;
    // fread returns 0 only at end of file, once the tool has closed its output, so all of standard
    // output is collected before pclose.
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        u.uit.append(buf.data(), n);
    // pclose waits for the shell and returns its wait status. A run killed by a signal gets -1,
    // which the tests can tell apart from the exit codes 0, 1 and 2 they expect.
    const int status = pclose(f);
    u.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose, so the tool has finished writing the error file.
    std::ifstream in(tmp / "fout");
    u.fout.assign(std::istreambuf_iterator<char>(in), {});
    return u;
}

} // namespace

// info on a folder with no pool files must succeed, print the default title with this year's year,
// show empty and zero fields, and leave the folder empty.
TEST(Cli, InfoOnAnEmptyFolderShowsTheDefaults) {
    test::TijdelijkeMap map;
    const Uitvoer u = Start("info " + map.pad().string());
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_NE(u.uit.find("Tour de France " + std::to_string(static_cast<int>(Vandaag().year()))),
              std::string::npos)
        << u.uit;
    // The label is padded with two spaces and then the line ends, so this match proves the
    // organisation is printed as an empty value.
    EXPECT_NE(u.uit.find("Organisatie:  \n"), std::string::npos) << u.uit;
    EXPECT_NE(u.uit.find("Deelnemers:   0"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(map.pad())) << "info writes nothing";
}

// Teams are set in slots 1 and 5 and the expected count is 2, so info counts occupied slots, not
// the highest slot number.
TEST(Cli, InfoCountsTheOccupiedSlots) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    // The expected title keeps "[2J" but not the escape byte in front of it, so control bytes are
    // dropped while the ordinary characters after them stay.
    p->Systeem.Titel = "Giro d'Italia\x1B[2J";
    p->Systeem.Organisatie = "\x81Rood\x07"; // a C1 control (no character in Windows-1252)
    test::ZetPloeg(*p, 1, "Een");
    test::ZetPloeg(*p, 5, "Vijf");
    test::ZetRenner(*p, 3, "Jan");
    test::ZetDeelnemer(*p, 2, "Piet", {3});
    // Each Schrijf* function returns false on success, which is why every write is checked with
    // ASSERT_FALSE.
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    const Uitvoer u = Start("info " + map.pad().string());
    EXPECT_EQ(u.code, 0);
    EXPECT_NE(u.uit.find("Titel:        Giro d'Italia[2J\n"), std::string::npos) << u.uit;
    EXPECT_NE(u.uit.find("Organisatie:  Rood\n"), std::string::npos) << u.uit;
    EXPECT_NE(u.uit.find("Ploegen:      2"), std::string::npos) << u.uit;
    EXPECT_NE(u.uit.find("Wielrenners:  1"), std::string::npos);
    EXPECT_NE(u.uit.find("Deelnemers:   1"), std::string::npos);
}

// Each case must give exit code 1, a message on standard error that contains the given text, and
// nothing on standard output. A teams file that is too short makes info fail, with the message
// naming that file.
TEST(Cli, ErrorsGoToStandardErrorWithExitCodeOne) {
    test::TijdelijkeMap map;
    std::ofstream(map / "Koersgok.Plg") << "te kort";
    struct {
        std::string argumenten;
        std::string melding;
    } gevallen[] = {
        {"info " + (map / "bestaat-niet").string(), "map bestaat niet"},
        {"bereken " + (map / "bestaat-niet").string(), "map bestaat niet"},
        {"info " + map.pad().string(), "Koersgok.Plg"},
    };
    for (const auto& g : gevallen) {
        const Uitvoer u = Start(g.argumenten);
        EXPECT_EQ(u.code, 1) << g.argumenten;
        EXPECT_NE(u.fout.find(g.melding), std::string::npos) << u.fout;
        EXPECT_EQ(u.uit, "");
    }
    // No arguments, or an unknown command, is a usage error with code 2, kept apart from code 1
    // for a run that fails.
    EXPECT_EQ(Start("").code, 2);
    EXPECT_EQ(Start("onzin .").code, 2);
}

// --help asks for the usage: standard output, exit code 0. A wrong call gets it on standard
// error with exit code 2, an unknown name named before it.
TEST(Cli, HelpAndUnknownNames) {
    test::TijdelijkeMap map;
    const std::string m = map.pad().string();
    // Both spellings of the help option give the usage on standard output with code 0, and print
    // nothing on standard error.
    for (const char* vraag : {"--help", "-h"}) {
        const Uitvoer u = Start(vraag);
        EXPECT_EQ(u.code, 0) << vraag;
        EXPECT_TRUE(u.uit.starts_with("Gebruik: koersgok-cli info [MAP]\n")) << u.uit;
        EXPECT_NE(u.uit.find("SOORT: renners, deelnemers"), std::string::npos) << u.uit;
        EXPECT_EQ(u.fout, "");
    }
    const struct {
        std::string argumenten;
        std::string melding; // first line of standard error
    } gevallen[] = {
        {"onzin", "koersgok-cli: onbekende opdracht 'onzin'"},
        {"onzin " + m + " x y", "koersgok-cli: onbekende opdracht 'onzin'"},
        {"--versie", "koersgok-cli: onbekende opdracht '--versie'"},
        {"rapport x " + m + " --csv a.csv", "koersgok-cli: onbekende soort 'x'"},
        {"pagina deelnemer " + m + " x.htm", "koersgok-cli: onbekende pagina 'deelnemer'"},
        {"", "Gebruik: koersgok-cli info [MAP]"},
    };
    for (const auto& g : gevallen) {
        const Uitvoer u = Start(g.argumenten);
        EXPECT_EQ(u.code, 2) << g.argumenten;
        // Only the first line of standard error is compared exactly; the usage text that follows
        // is checked separately by searching for "Gebruik: ".
        EXPECT_EQ(u.fout.substr(0, u.fout.find('\n')), g.melding) << g.argumenten;
        EXPECT_NE(u.fout.find("Gebruik: "), std::string::npos) << g.argumenten;
        EXPECT_EQ(u.uit, "");
    }
}

// bereken must print the summary line and write the computed files. Their bytes must equal the
// tables the library computes in memory from the same pool.
TEST(Cli, BerekenWritesTheComputedFiles) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::VulVolledig(*p, 5);
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfEtappes(*p));
    // The stage file is saved before the run, so the test can show that bereken reads it but does
    // not rewrite it.
    const std::string etappes = Inhoud(map / "Koersgok.Eta");

    const Uitvoer u = Start("bereken " + map.pad().string());
    EXPECT_EQ(u.code, 0) << u.fout;
    // The pot in the summary is the number of participants times 5.00: 999 × 5 = 4.995,00 here,
    // and the large pool below gives 2500 × 5 = 12.500,00.
    EXPECT_EQ(u.uit, "999 deelnemers, 25 etappes, pot \xE2\x82\xAC 4.995,00\n");
    // The test recomputes the standings in memory from its own copy of the pool. BeeldTabel of
    // each table must match the tool's file byte for byte.
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Inhoud(map / "Koersgok.Uit"), BeeldTabel(p->Uitslagen));
    EXPECT_EQ(Inhoud(map / "Koersgok.Ren"), BeeldTabel(p->Wielrenners));
    EXPECT_EQ(Inhoud(map / "Koersgok.Plg"), BeeldTabel(p->Ploegen));
    EXPECT_EQ(Inhoud(map / "Koersgok.Eta"), etappes);
}

// A pool of 2,500 participants: info and bereken count all of them, and the score rows beyond
// 999 land in Koersgok.UitX.
TEST(Cli, InfoAndBerekenCountEveryParticipantOfALargePool) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    // 2,500 participants is more than the 999 that fit in Koersgok.Uit, so this pool exercises the
    // overflow file.
    test::VulGroot(*p, 2500);
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfEtappes(*p));

    const Uitvoer b = Start("bereken " + map.pad().string());
    EXPECT_EQ(b.code, 0) << b.fout;
    EXPECT_EQ(b.uit, "2500 deelnemers, 25 etappes, pot \xE2\x82\xAC 12.500,00\n");
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Inhoud(map / "Koersgok.Uit"), BeeldTabel(p->Uitslagen));
    // The overflow file holds the score rows beyond 999: 2500 − 999 = 1501 rows of
    // sizeof(TUitslag) bytes each.
    EXPECT_EQ(Inhoud(map / "Koersgok.UitX").size(), (2500 - 999) * sizeof(TUitslag));

    const Uitvoer i = Start("info " + map.pad().string());
    EXPECT_EQ(i.code, 0) << i.fout;
    EXPECT_NE(i.uit.find("Deelnemers:   2500\n"), std::string::npos) << i.uit;
    EXPECT_NE(i.uit.find("Uitslagen:    2500\n"), std::string::npos) << i.uit;
}

// A bereken whose save fails must exit with code 1, name the file on standard error, and leave the
// earlier Koersgok.Uit exactly as it was.
TEST(Cli, BerekenThatCannotSaveLeavesTheFiles) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::ZetDeelnemer(*p, 1, "Piet", {1});
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfSysteem(*p));
    // A first successful run creates Koersgok.Uit, so the failing run below has an existing file
    // that must survive.
    ASSERT_EQ(Start("bereken " + map.pad().string()).code, 0);
    const std::string uit = Inhoud(map / "Koersgok.Uit");
    // A folder where the temporary file would go makes the save fail.
    fs::create_directory(map / "Koersgok.Uit.nieuw");
    const Uitvoer u = Start("bereken " + map.pad().string());
    EXPECT_EQ(u.code, 1);
    EXPECT_NE(u.fout.find("Koersgok.Uit"), std::string::npos) << u.fout;
    // The content is the same as after the first run, so the failed save replaced nothing.
    EXPECT_EQ(Inhoud(map / "Koersgok.Uit"), uit);
}

namespace {

// The files of a folder and their contents, to see that a command wrote nothing.
std::map<std::string, std::string> Map(const fs::path& map) {
    // Keys are full paths from a recursive walk. Folders get the "<map>" marker, so a new empty
    // folder also counts as a change when two snapshots are compared.
    std::map<std::string, std::string> uit;
    for (const auto& e : fs::recursive_directory_iterator(map))
        uit[e.path().string()] = e.is_regular_file() ? Inhoud(e.path()) : "<map>";
    return uit;
}

// A pool with a rider question and a few riders, saved in the folder.
std::unique_ptr<Poule> MailspelPoule(const fs::path& map) {
    // Two riders per participant, no reserves, and every extra question cleared except question 1.
    // An analysis of this pool therefore lists exactly two rider lines, no reserves, and one
    // question.
    auto p = test::NieuwePoule(map);
    p->Systeem.RennersPerDeelnemer = 2;
    p->Systeem.AantalReserves = 0;
    // The loop runs from 1 to MaxVragen inclusive, so question slots are numbered from 1.
    for (int k = 1; k <= MaxVragen; ++k)
        p->Systeem.ExtraVragen[k].Omschrijving = "";
    p->Systeem.ExtraVragen[1].Omschrijving = "Gele trui";
    test::ZetPloeg(*p, 1, "Rabobank");
    test::ZetRenner(*p, 1, "Michael Boogerd", 1, "46");
    // The rider name is stored with a one-byte character, and the pages written by formulier must
    // contain that same byte.
    test::ZetRenner(*p, 2, "J\xf6rg Jaksche", 1, "47");
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and can
    // only be used in functions returning void.
    EXPECT_FALSE(SchrijfSysteem(*p));
    EXPECT_FALSE(SchrijfPloegen(*p));
    EXPECT_FALSE(SchrijfWielrenners(*p));
    return p;
}

} // namespace

// formulier writes three pages into an existing folder. Each must equal the library's lines for
// that page, joined with "\n" after every line, the last one included.
TEST(Cli, FormulierWritesTheThreePages) {
    test::TijdelijkeMap map;
    auto p = MailspelPoule(map.pad());
    fs::create_directory(map / "web");
    const Uitvoer u = Start("formulier " + map.pad().string() + " " + (map / "web").string());
    EXPECT_EQ(u.code, 0) << u.fout;
    // Builds the page text the tool is expected to write: each line followed by a newline.
    const auto pagina = [](const std::vector<std::string>& regels) {
        std::string s;
        for (const auto& r : regels)
            s += r + "\n";
        return s;
    };
    EXPECT_EQ(Inhoud(map / "web" / "deelnemen.htm"), pagina(DeelnamePagina(*p)));
    EXPECT_EQ(Inhoud(map / "web" / "spelregels.htm"), pagina(SpelregelsPagina(*p)));
    EXPECT_EQ(Inhoud(map / "web" / "wielrenners.htm"), pagina(WielrennersPagina(*p)));
    EXPECT_NE(Inhoud(map / "web" / "wielrenners.htm").find("J\xf6rg"), std::string::npos);

    // A target folder that does not exist is a run failure (code 1); a missing or extra argument
    // is a usage error (code 2).
    const Uitvoer geenMap = Start("formulier " + map.pad().string() + " " + (map / "nee").string());
    EXPECT_EQ(geenMap.code, 1);
    EXPECT_NE(geenMap.fout.find("map bestaat niet"), std::string::npos);
    EXPECT_EQ(Start("formulier").code, 2);
    EXPECT_EQ(Start("formulier a b c").code, 2);
}

// The body uses quoted-printable ("=3D" for "=" and a soft break "=" at a line end) around a
// %-encoded form. The soft break joins "wielrenner" and "s" into the riders field, and "%0D%0A"
// splits its value into "46" and the one-byte name. Both match riders: by number 46, and by the
// name of rider 47.
TEST(Cli, AnalyseerPrintsTheAnalysisAndChangesNothing) {
    test::TijdelijkeMap map;
    MailspelPoule(map.pad());
    std::ofstream(map / "bericht.eml", std::ios::binary)
        << "From: Piet <piet@example.org>\r\nSubject: Re: kg:deelname\r\n\r\n"
           "naam=3DPiet+M%FCller&adres=3D&plaats=3D&email=3Dpiet%40example.org&wielrenner=\r\n"
           "s=3D46%0D%0Aj%F6rg&vraag1=3D47\r\n";
    const auto voor = Map(map.pad());
    const Uitvoer u =
        Start("analyseer " + map.pad().string() + " " + (map / "bericht.eml").string());
    EXPECT_EQ(u.code, 0) << u.fout;
    // Each %-escaped non-ASCII byte comes out re-encoded as two UTF-8 bytes. The single question's
    // answer "47" is shown as the name of rider 47.
    EXPECT_EQ(u.uit, "Naam van deelnemer : Piet M\xc3\xbcller\n"
                     "Adres van deelnemer : \n"
                     "Woonplaats deelnemer : \n"
                     "Email-adres : piet@example.org\n"
                     "---------------- wielrenners ------------------\n"
                     "46: Michael Boogerd\n"
                     "47: J\xc3\xb6rg Jaksche\n"
                     "Wielrenners gevraagd: 2\n"
                     "Wielrenners ingevuld: 2\n"
                     "---------------- reserves ------------------\n"
                     "Reserverenners gevraagd: 0\n"
                     "Reserverenners ingevuld: 0\n"
                     "--------------- extra vragen -----------------\n"
                     "Vraag 1: J\xc3\xb6rg Jaksche\n");
    // Comparing the folder snapshots shows that analyseer only reads: no file in the pool folder
    // is added or changed.
    EXPECT_EQ(Map(map.pad()), voor);
}

TEST(Cli, AnalyseerOnOutsideInput) {
    test::TijdelijkeMap map;
    MailspelPoule(map.pad());
    const std::string kop = "Subject: KG:deelname\n\n";
    std::string veelRegels = kop;
    // One hundred thousand short pairs before the last one; the final email value must still be
    // found, so no line or pair limit cuts the body off first.
    for (int i = 0; i < 100000; ++i)
        veelRegels += "x=3Dy&\n";
    veelRegels += "email=3Dlaatste\n";
    const struct {
        const char* wat;
        std::string inhoud;
        int code;
        const char* melding; // on standard output for code 0, standard error otherwise
    } gevallen[] = {
        {"no body", "Subject: KG:deelname\n", 0, "Naam van deelnemer : \n"},
        {"no =3D anywhere", kop + "naam=Piet&email=x\n", 0, "Wielrenners ingevuld: 0\n"},
        // A broken escape stays; the hard line break after it ends the value.
        {"broken quoted-printable", kop + "naam=3DPi=\n=3\nDet=ZZ\n", 0,
         "Naam van deelnemer : Pi=3\n"},
        {"a '%' without two hex digits", kop + "naam=3DA%4\n", 0, "Naam van deelnemer : A%4\n"},
        {"100,000 lines", veelRegels, 0, "Email-adres : laatste\n"},
        {"1 MB on one line", kop + "naam=3D" + std::string(1 << 20, 'x') + "\n", 0,
         "Naam van deelnemer : xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n"},
        {"NUL bytes", kop + std::string("naam=3DA\0B\0", 11) + "\n", 0,
         "Naam van deelnemer : A B \n"},
        {"no form: said first", kop + "Hoi, ik doe mee!\n", 0,
         "Geen deelnameformulier gevonden in dit bericht.\nNaam van deelnemer : \n"},
        {"CR line ends, also in the header", "Subject: KG:deelname\r\rnaam=3DPiet\r", 0,
         "Naam van deelnemer : Piet\n"},
        {"no marker in the subject", "Subject: Hallo\n\nnaam=3DPiet\n", 1, "geen deelnamebericht"},
        {"no such file", "", 1, "bestaat niet"},
    };
    const auto voor = Map(map.pad());
    // Every case is run against the same unchanged pool, and the snapshot taken before the loop is
    // compared once at the end.
    for (const auto& g : gevallen) {
        // The message file sits beside the pool folder, not inside it, so writing and removing it
        // cannot disturb the folder snapshot.
        const fs::path bestand = map.pad().parent_path() / (map.pad().filename().string() + ".eml");
        fs::remove(bestand);
        // An empty content means no file is written, which is how the "no such file" case is made.
        if (!g.inhoud.empty())
            std::ofstream(bestand, std::ios::binary) << g.inhoud;
        const Uitvoer u = Start("analyseer " + map.pad().string() + " " + bestand.string());
        fs::remove(bestand);
        EXPECT_EQ(u.code, g.code) << g.wat << ": " << u.fout;
        // With code 0 the expected text is searched in standard output, otherwise in standard
        // error. The output shown on failure is cut to 300 characters because one case produces a
        // 1 MB name.
        EXPECT_NE((g.code == 0 ? u.uit : u.fout).find(g.melding), std::string::npos)
            << g.wat << ": " << u.uit.substr(0, 300) << u.fout;
    }
    EXPECT_EQ(Map(map.pad()), voor);
}

namespace {

// A pool folder with two participants after one stage, as files.
void SchrijfKleinePoule(const fs::path& map) {
    // One team, one rider, one stage "E1" with that rider, and two participants. The first name
    // holds a one-byte character and the second a comma and quotes, to test encoding and CSV
    // quoting.
    auto p = test::NieuwePoule(map);
    test::ZetPloeg(*p, 1, "Rabo");
    test::ZetRenner(*p, 1, "Ren", 1);
    test::ZetEtappe(*p, 1, "E1", {1});
    test::ZetDeelnemer(*p, 1, "Jos\xE9", {1});
    test::ZetDeelnemer(*p, 2, "Piet, de \"Pet\"", {});
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfEtappes(*p));
}

} // namespace

// rapport runs bereken itself, so the result files appear even though the folder held only input
// files.
TEST(Cli, RapportRecalculatesAndWritesTheCsv) {
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    const fs::path csv = map / "stand.csv";
    const Uitvoer u = Start("rapport tussenstand " + map.pad().string() + " --csv " + csv.string());
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_TRUE(fs::exists(map / "Koersgok.Uit")) << "the recalculation writes its files";
    const std::string inhoud = Inhoud(csv);
    // rfind with start 0 is a starts-with test: the CSV must begin with exactly these three bytes.
    EXPECT_EQ(inhoud.rfind("\xEF\xBB\xBF", 0), 0u);
    // Semicolons by default; every column has a heading; numbers are plain.
    EXPECT_NE(inhoud.find("Plaats;Naam;E1;Totaal punten;Totaal geld\r\n"), std::string::npos)
        << inhoud;
    // With one stage, the participant holding the rider gets 20 points and the other gets 0; money
    // is shown with a decimal comma. A field holding a comma is quoted, and each quote inside it
    // is doubled.
    EXPECT_NE(inhoud.find("1;Jos\xC3\xA9;20;20;0,12\r\n"
                          "2;\"Piet, de \"\"Pet\"\"\";0;0;0,08\r\n"),
              std::string::npos)
        << inhoud;

    // --komma switches both the field separator and the decimal mark: commas between fields, and
    // 0.12 instead of 0,12.
    const Uitvoer k =
        Start("rapport tussenstand " + map.pad().string() + " --komma --csv " + csv.string());
    EXPECT_EQ(k.code, 0) << k.fout;
    const std::string komma = Inhoud(csv);
    EXPECT_NE(komma.find("Plaats,Naam,E1,Totaal punten,Totaal geld\r\n"), std::string::npos)
        << komma;
    EXPECT_NE(komma.find("1,Jos\xC3\xA9,20,20,0.12\r\n"
                         "2,\"Piet, de \"\"Pet\"\"\",0,0,0.08\r\n"),
              std::string::npos)
        << komma;
}

// --xlsx writes a zip-based workbook with a first worksheet inside, and prints nothing on standard
// output.
TEST(Cli, RapportWritesAnExcelWorkbook) {
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    const fs::path xlsx = map / "stand.xlsx";
    const Uitvoer u = Start("rapport eindstand " + map.pad().string() + " --xlsx " + xlsx.string());
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(u.uit, "");
    const std::string inhoud = Inhoud(xlsx);
    EXPECT_EQ(inhoud.rfind("PK\x03\x04", 0), 0u) << "a zip file";
    EXPECT_NE(inhoud.find("xl/worksheets/sheet1.xml"), std::string::npos);
}

// Every case must leave standard output empty. Code 1 is for a run that fails (nothing to print,
// missing folder, a stage that is not there, a target in a folder that does not exist). Code 2 is
// for wrong forms: no output option, two output options, --komma without --csv, an option without
// its value, an extra word, a stage number that is not a number, or --etappe with a kind other
// than etappe.
TEST(Cli, RapportErrors) {
    test::TijdelijkeMap leeg;
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    const std::string m = map.pad().string();
    struct {
        std::string argumenten;
        int code;
        std::string melding;
    } gevallen[] = {
        {"rapport tussenstand " + leeg.pad().string() + " --csv " + (leeg / "x.csv").string(), 1,
         "niets af te drukken"},
        {"rapport tussenstand " + m + " --csv " + (map / "geen" / "x.csv").string(), 1, "x.csv"},
        {"rapport tussenstand " + (map / "geen").string() + " --csv x.csv", 1, "map bestaat niet"},
        {"rapport onzin " + m + " --csv x.csv", 2, "Gebruik"},
        {"rapport tussenstand " + m, 2, "Gebruik"},
        {"rapport tussenstand " + m + " --csv a.csv --pdf a.pdf", 2, "Gebruik"},
        {"rapport tussenstand " + m + " --csv a.csv --xlsx a.xlsx", 2, "Gebruik"},
        {"rapport tussenstand " + m + " --komma --xlsx a.xlsx", 2, "Gebruik"},
        {"rapport tussenstand " + m + " --xlsx", 2, "Gebruik"},
        {"rapport tussenstand " + m + " --xlsx " + (map / "geen" / "x.xlsx").string(), 1, "x.xlsx"},
        {"rapport tussenstand " + m + " --csv", 2, "Gebruik"},
        {"rapport tussenstand " + m + " extra --csv a.csv", 2, "Gebruik"},
        {"rapport tussenstand " + m + " --csv a.csv --etappe nul", 2, "Gebruik"},
        {"rapport tussenstand " + m + " --csv a.csv --etappe 1", 2, "Gebruik"},
        {"rapport etappe " + m + " --csv a.csv --etappe 2", 1, "etappe 2 bestaat niet"},
        {"rapport etappe " + m + " --csv a.csv --etappe 26", 1, "etappe 26 bestaat niet"},
        {"rapport etappe " + leeg.pad().string() + " --csv a.csv", 1, "er is geen etappe"},
    };
    for (const auto& g : gevallen) {
        const Uitvoer u = Start(g.argumenten);
        EXPECT_EQ(u.code, g.code) << g.argumenten;
        EXPECT_NE(u.fout.find(g.melding), std::string::npos) << g.argumenten << "\n" << u.fout;
        EXPECT_EQ(u.uit, "");
    }
}

// Each report kind runs with only --csv. Each file must contain a line or fragment that shows the
// kind's columns and the small pool's data.
TEST(Cli, RapportOfEveryKindWithTheProgramsDefaults) {
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    struct {
        std::string argumenten;
        std::string regel;
    } gevallen[] = {
        {"eindstand", "Plaats;Naam;Etappes punten;Etappes geld;Vragen punten;Eindstand punten;"
                      "Eindstand geld;Totaal geld\r\n"},
        {"etappe", "Tour de France " + std::to_string(static_cast<int>(Vandaag().year())) +
                       ";Uitslag etappe : E1;"},
        {"etappe --etappe 1", "1;Ren --  (Rabo);20\r\n"},
        {"renners", "Rugnummer;Naam;Nederlander;Ploeg;Land;Punten ploeg;Punten\r\n"
                    ";Ren;nee;Rabo;;20;20\r\n"},
        {"extravragen", "Nr;Vraag;Juiste antwoord;Punten\r\n"},
        {"deelnemers", "Naam;Adres;Plaats;E-mail;Inleg betaald;Renner 1;Renner 2;"},
        {"deelnemers", "\r\nJos\xC3\xA9;;;;nee;Ren -;;"},
        {"verdeling", "Wielrenner;Etappes"},
    };
    for (const auto& g : gevallen) {
        // Every kind overwrites the same file, so each check sees only that run's output.
        const fs::path csv = map / "r.csv";
        const Uitvoer u =
            Start("rapport " + g.argumenten + " " + map.pad().string() + " --csv " + csv.string());
        EXPECT_EQ(u.code, 0) << g.argumenten << u.fout;
        const std::string inhoud = Inhoud(csv);
        EXPECT_NE(inhoud.find(g.regel), std::string::npos) << g.argumenten << "\n" << inhoud;
    }
}

// The ";" separator is quoted for the shell. The start list is UTF-8 and is converted on import.
// Two lines add a rider and a new team each, and "fout" is rejected because it holds no separator.
TEST(Cli, ImporteerReadsAStartListAndWritesTeamsAndRiders) {
    test::TijdelijkeMap map;
    std::ofstream(map / "start.txt", std::ios::binary)
        << "Erik Dekker;47;Rabobank\nJ\xC3\xB6rg Jaksche;3;ONCE\nfout\n";
    const Uitvoer u = Start("importeer " + (map / "start.txt").string() + " " + map.pad().string() +
                            " --scheidingsteken ';'");
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(u.uit, "Het bestand is in UTF-8 opgeslagen en is omgezet.\n"
                     "Toegevoegd: 2 (2 nieuwe ploegen); al aanwezig: 0; geweigerd: 1; "
                     "waarschuwingen: 0.\n"
                     "Regel 1 wordt verwerkt:\n"
                     " * toegevoegd wordt Erik Dekker(47).\n"
                     " * en nieuwe ploeg Rabobank toegevoegd.\n"
                     "Regel 2 wordt verwerkt:\n"
                     " * toegevoegd wordt J\xC3\xB6rg Jaksche(3).\n"
                     " * en nieuwe ploeg ONCE toegevoegd.\n"
                     "Regel 3 bevat geen scheidingsteken.\n");
    // After loading, the second rider's name is held with a one-byte character, not the UTF-8
    // bytes from the file, and the new teams fill slots 1 and 2 in file order.
    auto p = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*p));
    EXPECT_EQ(p->Wielrenners[2].Naam.str(), "J\xF6rg Jaksche");
    EXPECT_EQ(p->Ploegen[2].Naam.str(), "ONCE");

    // A missing or extra argument is a usage error. A start list that is not there fails with code
    // 1, says so on standard error, and prints nothing on standard output.
    EXPECT_EQ(Start("importeer").code, 2);
    EXPECT_EQ(Start("importeer a b c").code, 2);
    const Uitvoer fout =
        Start("importeer " + (map / "geen.txt").string() + " " + map.pad().string());
    EXPECT_EQ(fout.code, 1);
    EXPECT_NE(fout.fout.find("Bestand niet gevonden."), std::string::npos) << fout.fout;
    EXPECT_EQ(fout.uit, "");

    // What is not a regular file is named as what it is, and nothing is imported.
    std::vector<std::pair<fs::path, std::string>> anders{
        {map / "map", "Het gekozen pad is een map, geen bestand."}};
    fs::create_directory(map / "map");
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((map / "pijp").c_str(), 0600), 0);
    anders.emplace_back(map / "pijp", "Het gekozen bestand is geen gewoon bestand maar een pijp, "
                                      "socket of apparaat; het wordt niet gelezen.");
#endif
    for (const auto& [pad, melding] : anders) {
        const Uitvoer u = Start("importeer " + pad.string() + " " + map.pad().string());
        EXPECT_EQ(u.code, 1);
        // The whole of standard error is compared: the tool's prefix, the message, a space, the
        // path, and a newline.
        EXPECT_EQ(u.fout, "koersgok-cli: " + melding + " " + pad.string() + "\n");
        EXPECT_EQ(u.uit, "");
    }
}

// A spreadsheet with a header line adds "Anna", marked as paid with rider number 7, which maps to
// rider slot 1. The existing "Bestaand" is counted as already present.
TEST(Cli, ImporteerDeelnemersReadsASpreadsheetAfterABackup) {
    test::TijdelijkeMap map;
    {
        auto p = test::NieuwePoule(map.pad());
        test::ZetRenner(*p, 1, "Jan Bakker", 0, "7");
        test::ZetDeelnemer(*p, 1, "Bestaand", {1});
        ASSERT_FALSE(SchrijfSysteem(*p));
        ASSERT_FALSE(SchrijfWielrenners(*p));
        ASSERT_FALSE(SchrijfDeelnemers(*p));
    }
    std::ofstream(map / "in.csv", std::ios::binary)
        << "Naam,Inleg betaald,Renner 1\r\nAnna,ja,7\r\nBestaand,,\r\n";
    const std::string bestand = (map / "in.csv").string();
    const Uitvoer u = Start("importeer-deelnemers " + bestand + " " + map.pad().string());
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(u.uit, "Kopregel: regel 1.\n"
                     "Toegevoegd: 1; al aanwezig: 1; geweigerd: 0; waarschuwingen: 0.\n"
                     "Regel 2: Anna toegevoegd.\n"
                     "Regel 3: deelnemer Bestaand bestaat al, niet toegevoegd.\n");
    auto p = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*p));
    // Anna takes slot 2, after the existing participant in slot 1.
    EXPECT_EQ(p->Deelnemers[2].Naam.str(), "Anna");
    EXPECT_EQ(p->Deelnemers[2].Renners[1], 1);
    EXPECT_TRUE(LeesBetalingen(*p).betalingen.Betaald(*p, 2));
    // Exactly one backup was made before writing, and it records one participant: the pool as it
    // was before the import.
    ASSERT_EQ(Reservekopieen(*p).size(), 1u);
    EXPECT_EQ(Reservekopieen(*p)[0].deelnemers, 1);

    // Nothing new: nothing written, no backup.
    EXPECT_EQ(Start("importeer-deelnemers " + bestand + " " + map.pad().string()).code, 0);
    // The second run finds nothing new, so it writes nothing and makes no second backup.
    EXPECT_EQ(Reservekopieen(*p).size(), 1u);
    EXPECT_EQ(Start("importeer-deelnemers").code, 2);
    // With only the file argument, the missing file is reported with code 1, so that check comes
    // before anything about the pool folder.
    const Uitvoer weg = Start("importeer-deelnemers " + (map / "geen.csv").string());
    EXPECT_EQ(weg.code, 1);
    EXPECT_NE(weg.fout.find("Bestand niet gevonden."), std::string::npos) << weg.fout;
    std::ofstream(map / "zonder.csv") << "Wie\nAnna\n";
    const Uitvoer zonder =
        Start("importeer-deelnemers " + (map / "zonder.csv").string() + " " + map.pad().string());
    // A file without a "Naam" column exits with code 1, but the explanation is expected on
    // standard output.
    EXPECT_EQ(zonder.code, 1);
    EXPECT_NE(zonder.uit.find("\"Naam\" ontbreekt"), std::string::npos) << zonder.uit;
}

#ifdef KOERSGOK_PDF
// Built only with PDF support. The run must succeed with no display set up, and the file must
// start with the PDF signature.
TEST(Cli, RapportWritesAPdfWithoutADisplay) {
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    const fs::path pdf = map / "stand.pdf";
    // No display: the renderer uses the offscreen platform by itself.
    const Uitvoer u = Start("rapport tussenstand " + map.pad().string() + " --pdf " + pdf.string());
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(Inhoud(pdf).rfind("%PDF-", 0), 0u);
}
#endif

// The plain-text test server makes the tool warn on standard error. Standard output lists one
// tab-separated line per message: number, participation marker, sender and subject. The marker is
// "ja" whatever the case of "kg:deelname".
TEST(Cli, PostvakListsTheMailboxAndLeavesIt) {
    test::TijdelijkeMap map;
    test::Pop3Server pop(test::Beveiliging::Onversleuteld); // another process: no TLS seam
    const std::string hallo = "From: buurman@example.org\r\nSubject: Hallo\r\n\r\nHoi\r\n";
    // The sender is an encoded word, and the listing shows it decoded to UTF-8.
    const std::string deelname = "From: =?utf-8?Q?J=C3=B6rg?= <j@example.org>\r\n"
                                 "Subject: Re: kg:deelname\r\n\r\nnaam=3DJ%F6rg\r\n";
    // Escape sequences for the terminal in the sender and subject (raw and encoded).
    const std::string stuur = "From: =?utf-8?Q?Kwaad=1B]0;weg=07?= <k@example.org>\r\n"
                              "Subject: \x1B[2Jweg =?utf-8?Q?=C2=9B31m?=rood\r\n\r\nx\r\n";
    pop.ZetBericht(hallo);
    pop.ZetBericht(deelname);
    pop.ZetBericht(stuur);
    // The tool finds the key of the protected password under XDG_CONFIG_HOME.
    const std::string omgeving = "XDG_CONFIG_HOME=" + map.pad().string();
    auto p = test::NieuwePoule(map.pad());
    p->SleutelBestand = map / "koersgok" / "sleutel";
    p->Systeem.PopHost = pop.Host();
    p->Systeem.Gebruikersnaam = pop.Gebruiker();
    p->Systeem.Wachtwoord = pop.Wachtwoord();
    ASSERT_FALSE(SchrijfSysteem(*p));

    const Uitvoer u = Start("postvak " + map.pad().string(), omgeving);
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_NE(u.fout.find("niet versleuteld"), std::string::npos) << u.fout;
    EXPECT_EQ(u.uit, "1\tnee\tbuurman@example.org\tHallo\n"
                     "2\tja\tJ\xc3\xb6rg <j@example.org>\tRe: kg:deelname\n"
                     "3\tnee\tKwaad]0;weg <k@example.org>\t[2Jweg ?31mrood\n");
    // Listing leaves the mailbox unchanged: the server still holds all three messages as they
    // were.
    EXPECT_EQ(pop.Berichten(), (std::vector<std::string>{hallo, deelname, stuur}));

    // With a wrong password the login is refused with code 1. The message names the host but never
    // contains the password itself.
    p->Systeem.Wachtwoord = "verkeerd";
    ASSERT_FALSE(SchrijfSysteem(*p));
    const Uitvoer fout = Start("postvak " + map.pad().string(), omgeving);
    EXPECT_EQ(fout.code, 1);
    EXPECT_NE(fout.fout.find("Aanmelden geweigerd"), std::string::npos) << fout.fout;
    EXPECT_NE(fout.fout.find(pop.Host()), std::string::npos) << fout.fout;
    EXPECT_EQ(fout.fout.find("verkeerd"), std::string::npos);
    EXPECT_EQ(fout.uit, "");
}

// A second `postvak` fetches the headers of new messages only, as the mailbox window does;
// what it remembers lies in the pool folder.
TEST(Cli, PostvakFetchesOnlyNewHeaders) {
    test::TijdelijkeMap map;
    test::Pop3Server pop(test::Beveiliging::Onversleuteld);
    // The relay sits between the tool and the server and records every command the tool sends, so
    // the test can count them.
    test::Pop3Vertrager tussen(pop.Poort(), 0);
    const auto bericht = [](int n) {
        return "From: a" + std::to_string(n) + "@example.org\r\nSubject: KG:deelname " +
               std::to_string(n) + "\r\n\r\nnaam=3DA\r\n";
    };
    pop.ZetBericht(bericht(1));
    pop.ZetBericht(bericht(2));
    const std::string omgeving = "XDG_CONFIG_HOME=" + map.pad().string();
    auto p = test::NieuwePoule(map.pad());
    p->SleutelBestand = map / "koersgok" / "sleutel";
    p->Systeem.PopHost = tussen.Host();
    p->Systeem.Gebruikersnaam = pop.Gebruiker();
    p->Systeem.Wachtwoord = pop.Wachtwoord();
    ASSERT_FALSE(SchrijfSysteem(*p));
    // Counts recorded commands that start with a word; each bool from starts_with adds 0 or 1.
    const auto tel = [&](std::string_view woord) {
        int n = 0;
        for (const std::string& o : tussen.Opdrachten())
            n += o.starts_with(woord);
        return n;
    };

    Uitvoer u = Start("postvak " + map.pad().string(), omgeving);
    ASSERT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(u.uit, "1\tja\ta1@example.org\tKG:deelname 1\n"
                     "2\tja\ta2@example.org\tKG:deelname 2\n");
    // The first run fetches two headers with TOP and never downloads a whole message with RETR.
    EXPECT_EQ(tel("TOP"), 2);
    EXPECT_EQ(tel("RETR"), 0);
    pop.ZetBericht(bericht(3));
    u = Start("postvak " + map.pad().string(), omgeving);
    ASSERT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(u.uit, "1\tja\ta1@example.org\tKG:deelname 1\n"
                     "2\tja\ta2@example.org\tKG:deelname 2\n"
                     "3\tja\ta3@example.org\tKG:deelname 3\n");
    // After a third message arrives, the second run sends only one more TOP, and it is for message
    // 3 with 0 body lines. The headers of messages 1 and 2 come from the file kept in the pool
    // folder.
    EXPECT_EQ(tel("TOP"), 3);
    EXPECT_EQ(tel("TOP 3 0"), 1);
    EXPECT_TRUE(fs::exists(PostbusGeheugen::Bestand(*p)));
}

// `pagina` writes the page that "Opslaan als HTML..." of the consult window writes for the
// list: the same recalculation, the lists filled in the window's order.
TEST(Cli, PaginaWritesTheConsultWindowsPage) {
    // For each tab, the tool's page is compared with a page built in this process. The same load
    // and recalculation are done, the consult window is filled with Activeer, and the tab's first
    // page is rendered with today's date.
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    const std::pair<const char*, Tab> lijsten[] = {
        {"totaalstand", Tab::Totaalstand}, {"tussenstand", Tab::Tussenstand},
        {"extravragen", Tab::ExtraVragen}, {"etappes", Tab::Etappes},
        {"wielrenners", Tab::Wielrenners}, {"ploegen", Tab::Ploegen}};
    for (const auto& [naam, tab] : lijsten) {
        const fs::path doel = map / (std::string(naam) + ".htm");
        const Uitvoer u =
            Start(std::string("pagina ") + naam + " " + map.pad().string() + " " + doel.string());
        ASSERT_EQ(u.code, 0) << naam << ": " << u.fout;

        auto p = test::NieuwePoule(map.pad());
        ASSERT_FALSE(LaadPoule(*p));
        BerekenStandInGeheugen(*p);
        Raadpleging r(*p);
        r.Activeer();
        // The empty string gives the tab's default page, and front() takes the first page of that
        // tab.
        const TabPagina pagina = TabPaginas(tab, "").front();
        EXPECT_EQ(Inhoud(doel),
                  RasterPagina(p->Systeem, pagina.titel, r.Inhoud(pagina.rooster), Vandaag()))
            << naam;
    }
    // The one-byte name from the pool file appears in the page as its UTF-8 bytes inside a table
    // cell.
    EXPECT_NE(Inhoud(map / "totaalstand.htm").find("<td>Jos\xC3\xA9</td>"), std::string::npos);
}

// An unknown tab is a usage error that lists the valid tab names. A missing pool folder and a
// target in a folder that does not exist both fail with code 1.
TEST(Cli, PaginaErrors) {
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    const std::string m = map.pad().string();
    const struct {
        std::string argumenten;
        int code;
        std::string melding;
    } gevallen[] = {
        {"pagina deelnemer " + m + " x.htm", 2, "TAB: totaalstand, tussenstand"},
        {"pagina totaalstand", 2, "Gebruik"},
        {"pagina totaalstand " + m + " x.htm extra", 2, "Gebruik"},
        {"pagina totaalstand " + (map / "geen").string() + " x.htm", 1, "map bestaat niet"},
        {"pagina totaalstand " + m + " " + (map / "geen" / "x.htm").string(), 1, "x.htm"},
    };
    for (const auto& g : gevallen) {
        const Uitvoer u = Start(g.argumenten);
        EXPECT_EQ(u.code, g.code) << g.argumenten;
        EXPECT_NE(u.fout.find(g.melding), std::string::npos) << g.argumenten << "\n" << u.fout;
    }
}

// `infosite` writes the site of "Infosite genereren" after the same recalculation, and
// refuses a folder that holds other files.
TEST(Cli, InfositeWritesTheSiteIntoItsOwnFolderOnly) {
    // infosite writes every file that BouwInfosite builds, each with identical content, into a new
    // folder. Given the pool folder itself, which holds other files, it refuses with code 1.
    test::TijdelijkeMap map;
    SchrijfKleinePoule(map.pad());
    const fs::path site = map / "site";
    const Uitvoer u = Start("infosite " + map.pad().string() + " " + site.string());
    ASSERT_EQ(u.code, 0) << u.fout;
    EXPECT_NE(u.uit.find("bestanden geschreven"), std::string::npos) << u.uit;

    auto p = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*p));
    BerekenStandInGeheugen(*p);
    for (const SiteBestand& b : BouwInfosite(*p, Vandaag()))
        EXPECT_EQ(Inhoud(site / b.naam), b.inhoud) << b.naam;

    const Uitvoer vreemd = Start("infosite " + map.pad().string() + " " + map.pad().string());
    EXPECT_EQ(vreemd.code, 1);
    EXPECT_NE(vreemd.fout.find("niet van een infosite"), std::string::npos) << vreemd.fout;
}

// Backups are listed newest first, numbered from 1. A pool without files cannot be backed up (code
// 1).
TEST(Cli, ReservekopieMakesListsAndPutsBack) {
    test::TijdelijkeMap map;
    const std::string m = map.pad().string();
    EXPECT_EQ(Start("reservekopie " + m + " maken").code, 1) << "a pool without files";
    auto p = test::NieuwePoule(map.pad());
    p->SleutelBestand = map / "sleutel";
    test::ZetRenner(*p, 1, "Boogerd");
    test::ZetRenner(*p, 2, "Dekker");
    test::ZetEtappe(*p, 1, "1", {1, 2});
    test::ZetDeelnemer(*p, 1, "Jan", {1});
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfEtappes(*p));
    const std::string goed = Inhoud(map / "Koersgok.Eta");

    const Uitvoer gemaakt = Start("reservekopie " + m + " maken");
    ASSERT_EQ(gemaakt.code, 0) << gemaakt.fout;
    // The literal is split after the escape so the letters that follow cannot be read as more hex
    // digits of it.
    EXPECT_NE(gemaakt.uit.find("Reservekopie\xC3\xAB"
                               "n/"),
              std::string::npos)
        << gemaakt.uit;

    // A wrong stage saved, then the import of a start list makes a backup first.
    test::ZetEtappe(*p, 1, "1", {2, 1});
    ASSERT_FALSE(SchrijfEtappes(*p));
    // importeer makes its own backup before writing, labelled "Voor import". It records the pool
    // with the wrong stage order, one participant and one stage.
    std::ofstream(map / "start.txt") << "Erik Dekker:47:Rabobank\n";
    ASSERT_EQ(Start("importeer " + (map / "start.txt").string() + " " + m).code, 0);

    const Uitvoer lijst = Start("reservekopie " + m + " lijst");
    ASSERT_EQ(lijst.code, 0) << lijst.fout;
    std::vector<std::string> regels;
    // Splits standard output at each newline; text after the last newline, which is empty here, is
    // not taken as a line.
    for (std::size_t b = 0, e; (e = lijst.uit.find('\n', b)) != std::string::npos; b = e + 1)
        regels.push_back(lijst.uit.substr(b, e - b));
    ASSERT_EQ(regels.size(), 2u) << lijst.uit;
    EXPECT_TRUE(regels[0].starts_with("1\t")) << regels[0];
    EXPECT_NE(regels[0].find("\tVoor import\t1 deelnemers\t1 etappes"), std::string::npos)
        << regels[0];
    EXPECT_NE(regels[1].find("\tHandmatig\t"), std::string::npos) << regels[1];

    // Backup 2 (the one made by hand) puts the stage back, after a backup of the present.
    const Uitvoer terug = Start("reservekopie " + m + " terugzetten 2");
    ASSERT_EQ(terug.code, 0) << terug.fout;
    // Restoring backup 2 brings back the stage file exactly as it was when that backup was made.
    EXPECT_EQ(Inhoud(map / "Koersgok.Eta"), goed);
    // The teams file written by the import is gone after the restore, because the chosen backup
    // did not contain one.
    EXPECT_FALSE(fs::exists(map / "Koersgok.Plg")) << "the backup had no teams file";
    const Uitvoer daarna = Start("reservekopie " + m + " lijst");
    EXPECT_NE(daarna.uit.find("1\t"), std::string::npos);
    // The restore first backed up the present state, which is now number 1 with the label "Voor
    // terugzetten".
    EXPECT_NE(daarna.uit.substr(0, daarna.uit.find('\n')).find("Voor terugzetten"),
              std::string::npos)
        << daarna.uit;

    // Without a folder argument the current folder is used; wrong forms are usage errors.
    EXPECT_EQ(Start("reservekopie " + m + " terugzetten 9").code, 1);
    for (const char* fout : {"reservekopie", "reservekopie x y", "reservekopie . maken x",
                             "reservekopie . terugzetten"})
        EXPECT_EQ(Start(fout).code, 2) << fout;
}

namespace {

// A pool with its standings, two participants with an address and one without.
void SchrijfPubliceerPoule(const fs::path& map, const std::string& adres,
                           const std::string& smtpHost = "") {
    // Three participants, two with an email address. The publish settings hold the upload target
    // and the web address that standmail puts into its mails.
    auto p = test::NieuwePoule(map);
    p->SleutelBestand = map / "koersgok" / "sleutel";
    test::ZetPloeg(*p, 1, "Rabo");
    test::ZetRenner(*p, 1, "Ren", 1);
    test::ZetRenner(*p, 2, "Jan", 1);
    test::ZetEtappe(*p, 1, "E1", {1, 2});
    test::ZetDeelnemer(*p, 1, "Jos\xE9", {1});
    test::ZetDeelnemer(*p, 2, "Piet", {2});
    test::ZetDeelnemer(*p, 3, "Zonder Adres", {1, 2});
    p->Deelnemers[1].Email = "jose@example.nl";
    p->Deelnemers[2].Email = "piet@example.nl";
    p->Systeem.Emailadres = "organisator@example.nl";
    p->Systeem.SmtpHost = smtpHost;
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfEtappes(*p));
    PubliceerInstellingen i;
    i.adres = adres;
    i.webadres = "https://www.example.nl/poule/";
    ASSERT_FALSE(SchrijfPubliceerInstellingen(*p, i));
}

} // namespace

// `publiceer` sends the site to the host of the settings, the second time only what changed;
// --naar sends it elsewhere for this run only; an unknown host key without a terminal to ask
// is refused.
TEST(Cli, PubliceerSendsTheSiteToTheHostAndOnlyWhatChangedTheSecondTime) {
    test::TijdelijkeMap map, home;
    test::SftpServer host;
    SchrijfPubliceerPoule(map.pad(), host.Adres());
    // The server's ssh folder is copied into the temporary home, where the tool looks under HOME.
    fs::copy(host.SshMap(), home / ".ssh", fs::copy_options::recursive);
    // SSH_AUTH_SOCK is empty, so no agent is used, and standard input comes from /dev/null. With
    // no terminal to ask, the unknown host key is refused: code 1, and nothing is uploaded.
    const std::string omgeving = "HOME=" + home.pad().string() +
                                 " SSH_AUTH_SOCK= XDG_CONFIG_HOME=" + map.pad().string() +
                                 " </dev/null";

    Uitvoer u = Start("publiceer " + map.pad().string(), omgeving);
    EXPECT_EQ(u.code, 1);
    EXPECT_NE(u.fout.find("niet vertrouwd"), std::string::npos) << u.fout;
    EXPECT_FALSE(fs::exists(host.Map() / "index.html"));

    // Once the host's line is in known_hosts, the upload succeeds and also writes the site into
    // the pool's Info folder.
    test::Schrijf(home / ".ssh" / "known_hosts", host.KnownHostsRegel());
    u = Start("publiceer " + map.pad().string(), omgeving);
    ASSERT_EQ(u.code, 0) << u.fout << host.Log();
    EXPECT_TRUE(fs::exists(host.Map() / "index.html"));
    EXPECT_TRUE(fs::exists(host.Map() / "deelnemer-3.html"));
    // Written as "infosite" writes it too, into the "Map infobestand" of the settings.
    EXPECT_EQ(test::Inhoud(map / "Info" / "index.html"), test::Inhoud(host.Map() / "index.html"));
    EXPECT_NE(u.uit.find("De site staat ook in"), std::string::npos) << u.uit;
    const std::string eerste = u.uit;
    u = Start("publiceer " + map.pad().string(), omgeving);
    ASSERT_EQ(u.code, 0) << u.fout;
    // The second run reports "0 van" because nothing changed since the first upload, which did
    // send files.
    EXPECT_TRUE(u.uit.starts_with("0 van ")) << u.uit;
    EXPECT_FALSE(eerste.starts_with("0 van ")) << eerste;

    u = Start("publiceer " + map.pad().string() + " --naar " + host.Adres() + "kopie/", omgeving);
    ASSERT_EQ(u.code, 0) << u.fout;
    EXPECT_TRUE(fs::exists(host.Map() / "kopie" / "index.html"));
    auto p = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*p));
    // --naar uploads into another folder for this run only; the saved target address is unchanged
    // afterwards.
    EXPECT_EQ(LeesPubliceerInstellingen(*p).instellingen.adres, host.Adres());

    EXPECT_EQ(Start("publiceer " + map.pad().string() + " --naar", omgeving).code, 2);
}

// `standmail` mails each participant with an address his own standing, once: a second run
// sends nobody anything.
TEST(Cli, StandmailMailsEveryParticipantOnceAndSaysWhoHasNoAddress) {
    // Over a plain SMTP server, the two participants with an address each get one mail, and the
    // one without an address is named on standard error.
    test::TijdelijkeMap map;
    test::SmtpServer smtp(std::nullopt, test::Beveiliging::Onversleuteld);
    SchrijfPubliceerPoule(map.pad(), "", smtp.Host());
    const std::string omgeving = "XDG_CONFIG_HOME=" + map.pad().string();
    Uitvoer u = Start("standmail " + map.pad().string(), omgeving);
    ASSERT_EQ(u.code, 0) << u.fout;
    EXPECT_NE(u.fout.find("Zonder Adres heeft geen e-mailadres"), std::string::npos) << u.fout;
    EXPECT_EQ(u.uit, "2 verstuurd, 0 hadden hem al, 0 niet verstuurd\n");
    const std::vector<std::string> berichten = smtp.Berichten();
    ASSERT_EQ(berichten.size(), 2u);
    std::set<std::string> ontvangers;
    for (const std::string& b : berichten) {
        const auto rcpt = b.find("X-RcptTo: ");
        ASSERT_NE(rcpt, std::string::npos);
        // The offset 10 skips the ten characters of "X-RcptTo: ", and the length runs to the end
        // of that line. A trailing carriage return is stripped before the address is stored.
        const std::string regel = b.substr(rcpt + 10, b.find('\n', rcpt) - rcpt - 10);
        EXPECT_EQ(regel.find(','), std::string::npos) << "one recipient per mail: " << regel;
        ontvangers.insert(regel.substr(0, regel.find_last_not_of("\r") + 1));
        EXPECT_NE(b.find("https://www.example.nl/poule/"), std::string::npos);
    }
    EXPECT_EQ(ontvangers, (std::set<std::string>{"jose@example.nl", "piet@example.nl"}));

    // A second run for stage 1 sends nothing: both participants already had this mail. A stage
    // that does not exist fails with code 1.
    u = Start("standmail " + map.pad().string() + " --etappe 1", omgeving);
    ASSERT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(u.uit, "0 verstuurd, 2 hadden hem al, 0 niet verstuurd\n");
    EXPECT_EQ(smtp.Berichten().size(), 2u);
    EXPECT_EQ(Start("standmail " + map.pad().string() + " --etappe 2", omgeving).code, 1);
}
