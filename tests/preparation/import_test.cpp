// The rider import: every rule of reading a line, line ends and encodings, full tables, and
// a real start list read twice.

#include <gtest/gtest.h>

#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "preparation/import_regels.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Regels = std::vector<std::string>;
using koersgok::test::Schrijf;

// Counts the occupied slots of a table by adding Bezet for each record the table yields. It is
// used to check how many teams or riders an import stored.
template <class T, int C> int Bezette(const Tabel<T, C>& t) {
    int n = 0;
    for (const T& r : t)
        n += Bezet(r);
    return n;
}

} // namespace

// Each case uses a fresh pool. It first imports eerder to set up existing teams and riders and
// then checks only the report of the second import. The cases show several rules. Fields are
// trimmed at the end, while the bib keeps its leading blanks, as in "  7". A team matches
// regardless of capitals. A rider matches regardless of blanks, capitals and bib. Name, bib and
// team are cut to 25, 4 and 30 characters with a warning.
TEST(Import, EveryRuleOfALine) {
    struct {
        const char* naam;
        std::string eerder; // read before, its report not checked
        std::string regel;
        std::string scheiding;
        Regels verslag;
    } gevallen[] = {
        {"new rider, new team",
         "",
         "A:12:T",
         ":",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt A(12).",
          " * en nieuwe ploeg T toegevoegd."}},
        {"existing team in small letters, empty bib",
         "A:12:Team",
         "B::team",
         ":",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt B().",
          " * en wordt toegevoegd aan Team."}},
        {"rider exists apart from blanks and capitals",
         "Jan Jansen:1:T",
         "   jan JANSEN  :2:T",
         ":",
         {"Regel 1 renner bestaat al."}},
        {"no rider name", "", ":1:T", ":", {"Regel 1 geen rennersnaam."}},
        {"no team name", "", "A:1:   ", ":", {"Regel 1 geen ploegnaam."}},
        {"neither", "", "::", ":", {"Regel 1 geen rennersnaam.", "Regel 1 geen ploegnaam."}},
        {"no separator", "", "A 1 T", ":", {"Regel 1 bevat geen scheidingsteken."}},
        {"empty line", "", "\r\n", ":", {"Regel 1 bevat geen scheidingsteken."}},
        {"empty separator field", "", "A:1:T", "", {"Regel 1 bevat geen scheidingsteken."}},
        {"one separator only", "", "A:T", ":", {"Regel 1 bevat maar \xE9\xE9n scheidingsteken."}},
        {"the team keeps further separators",
         "",
         "A:1:Team: B; C",
         ":",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt A(1).",
          " * en nieuwe ploeg Team: B; C toegevoegd."}},
        {"blanks around the fields, another separator",
         "",
         "  Jan Jansen ;  7  ;   Rabo",
         ";",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt Jan Jansen(  7).",
          " * en nieuwe ploeg Rabo toegevoegd."}},
        {"overlong fields are cut",
         "",
         "Abcdefghijklmnopqrstuvwxyz1234:123456:T",
         ":",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt Abcdefghijklmnopqrstuvwxy(1234).",
          " * en nieuwe ploeg T toegevoegd.",
          " * let op: naam langer dan 25 tekens, ingekort tot Abcdefghijklmnopqrstuvwxy.",
          " * let op: rugnummer 123456 ingekort tot 1234."}},
        {"an overlong team name is cut with a warning",
         "",
         "A:1:Een ploeg met een heel erg lange naam",
         ":",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt A(1).",
          " * en nieuwe ploeg Een ploeg met een heel erg lange naam toegevoegd.",
          " * let op: ploegnaam langer dan 30 tekens, ingekort tot Een ploeg met een heel erg "
          "lan."}},
        {"a twin in accents and capitals within the team is not added",
         "Primoz Roglic:1:Visma",
         "PRIMO\x9E rogli\xE7:2:Visma",
         ":",
         {"Regel 1 lijkt op Primoz Roglic (ploeg Visma), niet toegevoegd."}},
        {"a bib another rider has: added, with a warning that names him",
         "OOMEN Sam:58:DSM",
         "VAN AERT Wout: 58 :Jumbo",
         ":",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt VAN AERT Wout( 58).",
          " * en nieuwe ploeg Jumbo toegevoegd.",
          " * let op: rugnummer 58 heeft ook OOMEN Sam (ploeg DSM)."}},
        {"a twin in another team is another rider",
         "Primoz Roglic:1:Visma",
         "Primo\x9E Roglic:2:Bora",
         ":",
         {"Regel 1 wordt verwerkt:", " * toegevoegd wordt Primo\x9E Roglic(2).",
          " * en nieuwe ploeg Bora toegevoegd."}},
    };
    // An empty eerder imports nothing, so those cases start from an empty pool.
    for (const auto& g : gevallen) {
        auto p = test::NieuwePoule();
        ImporteerTekst(*p, g.eerder, g.scheiding);
        EXPECT_EQ(ImporteerTekst(*p, g.regel, g.scheiding), g.verslag) << g.naam;
    }
}

// Team 2 and rider 2 are the lowest free slots. The old fields of rider 2 show that importing
// resets Nederlander and Uitgevallen but leaves DatumUitval as it was. The line with "drie" joins
// team 3 despite the capitals, so its rider lands in slot 3.
TEST(Import, StoresRiderAndTeamInTheLowestEmptySlots) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Een");
    test::ZetPloeg(*p, 3, "Drie");
    test::ZetRenner(*p, 1, "Eerste", 1);
    TWielrenner& oud = p->Wielrenners[2];
    oud.Uitgevallen = 1;
    oud.Nederlander = 1;
    oud.DatumUitval = "14-07-2002";
    ImporteerTekst(*p, "Nieuw:9:Twee\nAnder:8:drie", ":");
    EXPECT_EQ(p->Ploegen[2].Naam.str(), "Twee");
    EXPECT_EQ(p->Ploegen[2].Land.str(), "");
    const TWielrenner& r = p->Wielrenners[2];
    EXPECT_EQ(r.Naam.str(), "Nieuw");
    EXPECT_EQ(r.Rugnummer.str(), "9");
    EXPECT_EQ(r.Ploeg, 2);
    EXPECT_FALSE(r.Nederlander);
    EXPECT_FALSE(r.Uitgevallen);
    EXPECT_EQ(r.DatumUitval.str(), "14-07-2002");
    EXPECT_EQ(p->Wielrenners[3].Ploeg, 3);
}

TEST(Import, LineEndsAndLineNumbers) {
    auto p = test::NieuwePoule();
    const Regels verslag = ImporteerTekst(*p, "A:1:T\r\nB:2:T\n\nC:3:T\rD:4:T\r\n", ":");
    EXPECT_EQ(Bezette(p->Wielrenners), 4);
    EXPECT_EQ(p->Wielrenners[4].Naam.str(), "D");
    EXPECT_NE(std::find(verslag.begin(), verslag.end(), "Regel 3 bevat geen scheidingsteken."),
              verslag.end());
    EXPECT_NE(std::find(verslag.begin(), verslag.end(), "Regel 5 wordt verwerkt:"), verslag.end());
    EXPECT_EQ(std::count_if(verslag.begin(), verslag.end(),
                            [](const std::string& r) { return r.starts_with("Regel 6"); }),
              0);
}

// A UTF-8 byte order mark is dropped and the text is converted. Text that is not valid UTF-8, such
// as a lone lead byte, is passed through unchanged with utf8 false. So is plain ASCII.
TEST(Import, Utf8FilesAreDetectedAndConverted) {
    struct {
        std::string in;
        bool utf8;
        std::string uit;
    } gevallen[] = {
        {"Zo\xC3\xAB:1:Caf\xC3\xA9 \xE2\x82\xAC", true, "Zo\xEB:1:Caf\xE9 \x80"},
        {"\xEF\xBB\xBF"
         "A:1:T",
         true, "A:1:T"},
        // Letters Windows-1252 lacks lose their accent; those it has keep it.
        {"Pavi\xC4\x8D:1:Kri\xC5\xBE", true, "Pavic:1:Kri\x9E"},
        {"Zo\xEB:1:Caf\xE9", false, "Zo\xEB:1:Caf\xE9"},
        {"A:1:T", false, "A:1:T"},
        {"\xC3", false, "\xC3"},
    };
    for (const auto& g : gevallen) {
        const ImportTekst t = NaarImportTekst(g.in);
        EXPECT_EQ(t.utf8, g.utf8) << g.in;
        EXPECT_EQ(t.tekst, g.uit) << g.in;
    }
}

// A UTF-8 file is converted line by line: a letter that lost its accent is a warning, a
// character without any Windows-1252 letter refuses the line; twins within the file count
// too; the summary counts every outcome and the short report keeps only the problems.
TEST(Import, Utf8LinesSayWhatTheyLostAndTheSummaryCounts) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "UAE");
    test::ZetRenner(*p, 1, "Tadej Pogacar", 1, "1");
    const std::string tekst = "Tad\xC3\xA9j Pogacar:1:UAE\n"  // twin of rider 1
                              "Jo\xC3\xA3o Almeida:2:UAE\n"   // ã is in Windows-1252
                              "Pavel Sivakov\xC5\x91:3:UAE\n" // ő is not
                              "\xD0\x9F\xD0\xB5:4:UAE\n"      // Cyrillic
                              "Pavel Sivakov\xC3\xB3:5:UAE\n" // twin of line 3's rider
                              "Tadej Pogacar:6:UAE\n";        // already there
    const ImportVerslag v = ImporteerRegels(*p, tekst, ":", true);
    ASSERT_EQ(v.regels.size(), 6u);
    EXPECT_EQ(v.regels[0].tekst,
              Regels{"Regel 1 lijkt op Tadej Pogacar (ploeg UAE), niet toegevoegd."});
    EXPECT_FALSE(v.regels[1].waarschuwing);
    EXPECT_EQ(p->Wielrenners[2].Naam.str(), "Jo\xE3o Almeida");
    EXPECT_TRUE(v.regels[2].waarschuwing);
    EXPECT_EQ(v.regels[2].tekst.back(),
              " * let op: naam bevat letters die de poule niet kent, bewaard als Pavel Sivakovo.");
    // Each of the two Cyrillic letters shows as a question mark.
    EXPECT_EQ(v.regels[3].tekst, Regels{"Regel 4 naam bevat tekens die in de poule niet bestaan (?"
                                        "?), niet "
                                        "toegevoegd."});
    EXPECT_EQ(v.regels[4].tekst,
              Regels{"Regel 5 lijkt op Pavel Sivakovo (ploeg UAE), niet toegevoegd."});
    EXPECT_EQ(v.regels[5].uitkomst, RegelUitkomst::AlAanwezig);
    EXPECT_EQ(ImportSamenvatting(v), "Toegevoegd: 2 (0 nieuwe ploegen); al aanwezig: 1; "
                                     "geweigerd: 3; waarschuwingen: 1.");
}

TEST(Import, FullTablesRefuseTheRestAndCorruptNothing) {
    auto p = test::NieuwePoule();
    std::string teams, renners;
    for (int t = 1; t <= 60; ++t)
        teams += "Renner " + std::to_string(t) + ":" + std::to_string(t) + ":Ploeg " +
                 std::to_string(t) + "\n";
    Regels verslag = ImporteerTekst(*p, teams, ":");
    EXPECT_EQ(Bezette(p->Ploegen), MaxPloegen);
    EXPECT_EQ(Bezette(p->Wielrenners), MaxPloegen);
    EXPECT_EQ(verslag[3 * MaxPloegen], "Regel 51 ploegenbestand vol.");
    EXPECT_EQ(verslag.back(), "Regel 60 ploegenbestand vol.");

    // These riders join the existing Ploeg 1 with empty bibs until the rider table is full. passen
    // is the number of free rider slots left. The last slot, numbered MaxWielrenners, holds the
    // last rider that fitted.
    for (int r = 1; r <= 1200; ++r)
        renners += "Nieuw " + std::to_string(r) + "::Ploeg 1\n";
    verslag = ImporteerTekst(*p, renners, ":");
    EXPECT_EQ(Bezette(p->Wielrenners), MaxWielrenners);
    const int passen = MaxWielrenners - MaxPloegen;
    EXPECT_EQ(verslag[static_cast<std::size_t>(3 * passen)],
              "Regel " + std::to_string(passen + 1) + " wielrennersbestand vol.");
    EXPECT_EQ(verslag.back(), "Regel 1200 wielrennersbestand vol.");
    EXPECT_EQ(p->Wielrenners[MaxWielrenners].Naam.str(), "Nieuw " + std::to_string(passen));
}

namespace {

// A real-looking start list: 22 teams of 8 riders, with a team name and a rider name longer
// than their fields.
std::string StartLijst() {
    // Builds 22 teams of 8 riders with bibs 1 to 176 and blanks around the separators. Bib 171
    // falls in the last team and gets a name longer than 25 characters. That team's name is longer
    // than 30 characters.
    const char* ploegen[] = {"US Postal Service",
                             "ONCE - Eroski",
                             "Telekom",
                             "Rabobank",
                             "Mapei - Quick Step",
                             "Lotto - Adecco",
                             "Credit Agricole",
                             "Fassa Bortolo",
                             "Bonjour",
                             "Cofidis",
                             "Euskaltel - Euskadi",
                             "Kelme - Costa Blanca",
                             "Domo - Farm Frites",
                             "Jean Delatour",
                             "Ibanesto.com",
                             "CSC - Tiscali",
                             "Alessio",
                             "Tacconi Sport",
                             "Lampre - Daikin",
                             "Festina",
                             "BigMat - Auber 93",
                             "Green Project-Bardiani CSF-Faizan\xE8"};
    const char* voornamen[] = {"Jan",     "Erik",     "Michael", "Marco",
                               "Laurent", "I\xF1igo", "J\xF6rg", "Rik"};
    const char* achternamen[] = {"Armstrong",   "Beloki",     "Ullrich",  "Boogerd",  "Museeuw",
                                 "Van Petegem", "Moreau",     "Petacchi", "Voeckler", "Millar",
                                 "Mayo",        "Botero",     "Knaven",   "Casar",    "Sastre",
                                 "Jalabert",    "Casagrande", "Simoni",   "Cunego",   "Virenque",
                                 "Chavanel",    "Sella"};
    std::string lijst;
    int rugnummer = 1;
    for (int t = 0; t < 22; ++t) {
        for (int r = 0; r < 8; ++r, ++rugnummer) {
            std::string naam = std::string(voornamen[r]) + " " + achternamen[t];
            if (rugnummer == 171)
                naam = "Jos\xE9 Antonio Garc\xED"
                       "a de la Fuente Herrera";
            lijst += naam + " : " + std::to_string(rugnummer) + ": " + ploegen[t] + "\r\n";
        }
    }
    return lijst;
}

} // namespace

TEST(Import, ARealStartListTwiceMakesEachTeamOnceAndAddsNobodyTwice) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    const std::string lijst = StartLijst();
    Schrijf(map / "start.txt", lijst);

    // The first import adds each rider and creates each team once. The long team name is cut to 30
    // characters and the long name is cut as well.
    ImportUitkomst eerste = ImporteerBestand(*p, map / "start.txt", ":");
    ASSERT_FALSE(eerste.fout);
    EXPECT_EQ(Bezette(p->Ploegen), 22);
    EXPECT_EQ(Bezette(p->Wielrenners), 176);
    EXPECT_EQ(p->Ploegen[22].Naam.str(), "Green Project-Bardiani CSF-Fai");
    EXPECT_EQ(p->Wielrenners[176].Ploeg, 22);
    EXPECT_EQ(p->Wielrenners[171].Naam.str(), "Jos\xE9 Antonio Garc\xED"
                                              "a de la");
    EXPECT_EQ(eerste.regels.Aantal(RegelUitkomst::Toegevoegd), 176);
    EXPECT_EQ(eerste.regels.nieuwePloegen, 22);
    const int ingekort = eerste.regels.Waarschuwingen();
    // The full report has the summary, 3 lines for each added rider, and one line for each
    // warning.
    EXPECT_EQ(eerste.verslag.size(), 1u + 176 * 3 + static_cast<std::size_t>(ingekort));
    EXPECT_EQ(eerste.verslag[0], "Toegevoegd: 176 (22 nieuwe ploegen); al aanwezig: 0; "
                                 "geweigerd: 0; waarschuwingen: " +
                                     std::to_string(ingekort) + ".");
    // Only the lines with a problem: the summary and the added lines with a warning.
    EXPECT_EQ(VerslagTekst(eerste, true).size(), 1u + 4 * static_cast<std::size_t>(ingekort));

    // The second import finds every rider already present. It changes no table and reports one
    // line per rider, numbered from 1.
    ImportUitkomst tweede = ImporteerBestand(*p, map / "start.txt", ":");
    EXPECT_EQ(Bezette(p->Ploegen), 22);
    EXPECT_EQ(Bezette(p->Wielrenners), 176);
    ASSERT_EQ(tweede.verslag.size(), 1u + 176);
    EXPECT_EQ(tweede.verslag[0], "Toegevoegd: 0 (0 nieuwe ploegen); al aanwezig: 176; "
                                 "geweigerd: 0; waarschuwingen: 0.");
    for (std::size_t i = 1; i < tweede.verslag.size(); ++i)
        EXPECT_EQ(tweede.verslag[i], "Regel " + std::to_string(i) + " renner bestaat al.");

    // The same list saved as UTF-8 reads the same, with a note first.
    auto p2 = test::NieuwePoule(map.pad());
    // The same list is re-encoded as UTF-8 behind a byte order mark. The report then gets one
    // extra line, the conversion note before the summary. The tables must come out identical.
    Schrijf(map / "start-utf8.txt", "\xEF\xBB\xBF" + Cp1252NaarUtf8(lijst));
    ImportUitkomst utf8 = ImporteerBestand(*p2, map / "start-utf8.txt", ":");
    ASSERT_EQ(utf8.verslag.size(), 2u + 176 * 3 + static_cast<std::size_t>(ingekort));
    EXPECT_EQ(utf8.verslag[0], "Het bestand is in UTF-8 opgeslagen en is omgezet.");
    EXPECT_EQ(BeeldTabel(p2->Ploegen), BeeldTabel(p->Ploegen));
    EXPECT_EQ(BeeldTabel(p2->Wielrenners), BeeldTabel(p->Wielrenners));
}

// None of these files may set fout. An empty file counts as read but yields only its message. A
// folder, a missing file and, outside Windows, a named pipe are not read.
TEST(Import, FilesThatCannotBeRead) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    Schrijf(map / "leeg.txt", "");
    struct {
        std::filesystem::path bestand;
        Regels verslag;
        bool gelezen;
    } gevallen[] = {
        {map / "bestaat-niet.txt", {"Bestand niet gevonden."}, false},
        {map.pad(), {"Het gekozen pad is een map, geen bestand."}, false},
        {map / "leeg.txt", {"Het bestand is leeg."}, true},
#ifndef _WIN32
        {map / "pijp",
         {"Het gekozen bestand is geen gewoon bestand maar een pijp, socket of "
          "apparaat; het wordt niet gelezen."},
         false},
#endif
    };
#ifndef _WIN32
    // Only paths are held in the table, so the pipe can be made after it is built. The create call
    // must succeed, or the pipe case would test a missing file instead.
    ASSERT_EQ(::mkfifo((map / "pijp").c_str(), 0600), 0); // never opened: nothing hangs
#endif
    for (const auto& g : gevallen) {
        const ImportUitkomst u = ImporteerBestand(*p, g.bestand, ":");
        EXPECT_EQ(u.verslag, g.verslag) << g.bestand;
        EXPECT_EQ(u.gelezen, g.gelezen) << g.bestand;
        EXPECT_FALSE(u.fout);
    }
    // None of the cases may have added a rider.
    EXPECT_EQ(Bezette(p->Wielrenners), 0);
}
