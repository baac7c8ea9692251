// Clearing parts of a pool: the coupling of the parts, which files go and which tables are
// reset, and clearing only the bib numbers.

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "shell/nieuw_regels.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
using koersgok::test::TijdelijkeMap;
namespace fs = std::filesystem;

TEST(Koppel, RidersBringParticipantsAndStages) {
    // The fields go in the order parameters, participants, stages, riders, teams. Choosing the
    // riders also sets participants and stages: {0,0,0,1,0} gives {0,1,1,1,0}.
    struct {
        NieuwKeuze in, uit;
    } gevallen[] = {
        {{false, false, false, true, false}, {false, true, true, true, false}},
        {{true, false, false, true, true}, {true, true, true, true, true}},
        // Without the riders nothing is coupled; the teams never are.
        {{false, true, false, false, false}, {false, true, false, false, false}},
        {{false, false, true, false, true}, {false, false, true, false, true}},
        {{}, {}},
    };
    for (const auto& g : gevallen) {
        const NieuwKeuze k = Koppel(g.in);
        EXPECT_EQ(k.parameters, g.uit.parameters);
        EXPECT_EQ(k.deelnemers, g.uit.deelnemers);
        EXPECT_EQ(k.etappes, g.uit.etappes);
        EXPECT_EQ(k.wielrenners, g.uit.wielrenners);
        EXPECT_EQ(k.ploegen, g.uit.ploegen);
    }
}

// One team, two riders in it, one stage, one participant picking both riders and a score row for
// participant 1, all in a temporary folder.
class WisOnderdelenTest : public ::testing::Test {
protected:
    TijdelijkeMap map;
    // The map is declared before the pool, so its folder exists when the pool is made from it.
    std::unique_ptr<Poule> pool = test::NieuwePoule(map.pad());

    void SetUp() override {
        // Reloading a pool needs this key file, as the copy made after a clear shows.
        pool->SleutelBestand = map / "sleutel";
        pool->Systeem.Titel = "Giro 2003";
        test::ZetPloeg(*pool, 1, "Rabo");
        test::ZetRenner(*pool, 1, "Boogerd", 1, "11");
        test::ZetRenner(*pool, 2, "Dekker", 1, "12");
        test::ZetEtappe(*pool, 1, "1", {1, 2});
        test::ZetDeelnemer(*pool, 1, "Jan", {1, 2});
        pool->Uitslagen[1].Deelnemer = 1;
    }
    void SchrijfAlles() {
        ASSERT_FALSE(SchrijfSysteem(*pool));
        ASSERT_FALSE(SchrijfDeelnemers(*pool));
        ASSERT_FALSE(SchrijfWielrenners(*pool));
        ASSERT_FALSE(SchrijfPloegen(*pool));
        ASSERT_FALSE(SchrijfEtappes(*pool));
        ASSERT_FALSE(SchrijfUitslagen(*pool));
    }
    // Which tables still hold their data, in the order Sys, Gok, Ren, Plg, Eta.
    std::string Gevuld() const {
        std::string s;
        s += pool->Systeem.Titel == "Giro 2003" ? 'S' : '-';
        s += Bezet(pool->Deelnemers[1]) ? 'D' : '-';
        s += Bezet(pool->Wielrenners[1]) ? 'W' : '-';
        s += Bezet(pool->Ploegen[1]) ? 'P' : '-';
        s += Bezet(pool->Etappes[1]) ? 'E' : '-';
        return s;
    }
    // The first letter of each file's extension when it exists, a dash when not: "SGRPEU" means
    // all six are there.
    std::string Bestanden() const {
        std::string s;
        for (const char* ext : {"Sys", "Gok", "Ren", "Plg", "Eta", "Uit"})
            s += fs::exists(map / (std::string("Koersgok.") + ext)) ? ext[0] : '-';
        return s;
    }
};

TEST_F(WisOnderdelenTest, EachChosenPartLosesItsFileAndItsTable) {
    struct {
        NieuwKeuze keuze;
        const char* gevuld;
        const char* bestanden;
    } gevallen[] = {
        {{true, false, false, false, false}, "-DWPE", "-GRPEU"},
        {{false, true, false, false, false}, "S-WPE", "S-RPEU"},
        {{false, false, true, false, false}, "SDWP-", "SGRP-U"},
        {{false, false, false, true, false}, "SD-PE", "SG-PEU"},
        {{false, false, false, false, true}, "SDW-E", "SGR-EU"},
        {{true, true, true, true, true}, "-----", "-----U"}, // the score file stays
        {{}, "SDWPE", "SGRPEU"},
    };
    for (const auto& g : gevallen) {
        // Each case starts from a new pool with every file written, since the previous case
        // cleared part of them.
        pool = test::NieuwePoule(map.pad());
        SetUp();
        SchrijfAlles();
        // An empty error list means every chosen file was deleted or was not there.
        EXPECT_TRUE(WisOnderdelen(*pool, g.keuze).empty());
        EXPECT_EQ(Gevuld(), g.gevuld);
        EXPECT_EQ(Bestanden(), g.bestanden);
        EXPECT_EQ(pool->Uitslagen[1].Deelnemer, 1); // the score table is not touched
    }
}

TEST_F(WisOnderdelenTest, ParametersComeBackAsDefaults) {
    SchrijfAlles();
    auto standaard = test::NieuwePoule(map.pad());
    WisOnderdelen(*pool, {true, false, false, false, false});
    // The whole settings record must be byte for byte that of a new pool.
    EXPECT_EQ(std::memcmp(&pool->Systeem, &standaard->Systeem, sizeof(TSysteem)), 0);
}

TEST_F(WisOnderdelenTest, APartWithoutFileIsLeftAlone) {
    ASSERT_FALSE(SchrijfWielrenners(*pool)); // only the riders have a file
    // Koppel makes this all five parts, yet only the riders' file and table are cleared; parts
    // without a file keep their tables and give no error.
    EXPECT_TRUE(WisOnderdelen(*pool, Koppel({true, false, false, true, true})).empty());
    EXPECT_EQ(Gevuld(), "SD-PE");
    EXPECT_EQ(Bestanden(), "------");
}

TEST_F(WisOnderdelenTest, FileNamesAreFixedBeforeTheSettingsAreReset) {
    // The data files lie in a folder of their own; clearing the parameters as well resets
    // that folder to the working folder, yet the files of the old folder are the ones deleted.
    fs::create_directory(map / "data");
    // A file with the participants' name in the working folder; it must survive, because the
    // participants' file lies in the data folder.
    std::ofstream(map / "Koersgok.Gok") << "not this one";
    // The folder is written with a backslash and is still found.
    pool->Systeem.DataMap = "data\\";
    SchrijfAlles();
    ASSERT_TRUE(fs::exists(map / "data" / "Koersgok.Sys")); // copy beside the data files
    EXPECT_TRUE(WisOnderdelen(*pool, {true, true, false, false, false}).empty());
    EXPECT_FALSE(fs::exists(map / "Koersgok.Sys"));
    EXPECT_FALSE(fs::exists(map / "data" / "Koersgok.Sys"));
    EXPECT_FALSE(fs::exists(map / "data" / "Koersgok.Gok"));
    EXPECT_TRUE(fs::exists(map / "Koersgok.Gok"));
    EXPECT_TRUE(fs::exists(map / "data" / "Koersgok.Ren"));
    // Parameters and participants are cleared in memory; riders, teams and stages keep theirs.
    EXPECT_EQ(Gevuld(), "--WPE");
}

TEST_F(WisOnderdelenTest, AFileThatCannotBeDeletedIsReportedAndItsTableStillReset) {
    fs::create_directory(map / "data");
    pool->Systeem.DataMap = "data/";
    SchrijfAlles();
    // A folder without write permission stops a normal user; root is stopped only by an
    // immutable file.
    const fs::path plg = map / "data" / "Koersgok.Plg";
    const bool root = geteuid() == 0;
    if (root) {
        // An immutable file blocks even root; without chattr the test cannot block the deletion
        // and is skipped.
        if (std::system(("chattr +i '" + plg.string() + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "root may delete every file here (no chattr)";
    } else {
        // Without write permission on the folder, no file in it can be removed.
        fs::permissions(map / "data", fs::perms::owner_write, fs::perm_options::remove);
    }
    const auto fouten = WisOnderdelen(*pool, {false, false, false, false, true});
    // The block is lifted before the checks, so a failed assertion does not leave a folder the
    // temporary map cannot remove.
    if (root)
        std::system(("chattr -i '" + plg.string() + "'").c_str());
    else
        fs::permissions(map / "data", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(fouten.size(), 1u);
    EXPECT_EQ(fouten[0].bestand, plg);
    // rfind with position 0 tests for a prefix: 0 means the text starts with it.
    EXPECT_EQ(fouten[0].Tekst().rfind("Fout bij het verwijderen van bestand ", 0), 0u);
    EXPECT_TRUE(fs::exists(plg));
    // The teams' table is reset even though its file stayed.
    EXPECT_EQ(Gevuld(), "SDW-E");
}

TEST_F(WisOnderdelenTest, RugnummersEmptiesOnlyTheBibsAndWritesTheRiders) {
    for (int s = 3; s <= MaxWielrenners; ++s)
        pool->Wielrenners[s].Rugnummer = "9"; // empty slots carry a bib too
    ASSERT_FALSE(WisRugnummers(*pool));
    auto gelezen = test::NieuwePoule(map.pad());
    ASSERT_TRUE(LeesWielrenners(*gelezen));
    // The bibs must be empty both in memory and in the file read back, while names and teams stay.
    for (const Poule* p : {pool.get(), gelezen.get()}) {
        for (const TWielrenner& r : p->Wielrenners)
            EXPECT_EQ(r.Rugnummer.lengte(), 0u);
        EXPECT_EQ(p->Wielrenners[1].Naam, "Boogerd");
        EXPECT_EQ(p->Wielrenners[2].Ploeg, 1);
    }
    // Only the riders' file is written.
    EXPECT_EQ(Bestanden(), "--R---");
}

TEST_F(WisOnderdelenTest, RugnummersReportsAFailedWrite) {
    // Two folder levels are missing, so writing the riders' file fails.
    pool->Systeem.DataMap = "bestaat-niet\\diep\\"; // only a last level is made
    const MogelijkeFout fout = WisRugnummers(*pool);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->bestand.filename(), "Koersgok.Ren");
    // The bibs are emptied in memory even though the write failed.
    EXPECT_EQ(pool->Wielrenners[1].Rugnummer.lengte(), 0u);
}

// Right answers name riders and teams by slot: they go with the table they point into, on
// disk too; participants take nothing else along, and text answers always stay.
TEST_F(WisOnderdelenTest, RightAnswersGoWithTheRidersOrTeamsTheyName) {
    struct Geval {
        const char* naam;
        NieuwKeuze keuze;
        bool renner, ploeg; // the rider / team answer still there afterwards
    } gevallen[] = {
        {"wielrenners", Koppel({false, false, false, true, false}), false, true},
        {"ploegen", {false, false, false, false, true}, true, false},
        {"deelnemers", {false, true, false, false, false}, true, true},
        {"etappes", {false, false, true, false, false}, true, true},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Question 1 is a rider question, 7 a team question, and 8 is made a text question with
        // Soort 2.
        pool->Systeem.ExtraVragen[1].Antwoord = "1"; // rider question
        pool->Systeem.ExtraVragen[7].Antwoord = "1"; // team question
        pool->Systeem.ExtraVragen[8].Soort = 2;      // text question
        pool->Systeem.ExtraVragen[8].Antwoord = "125";
        // Written again in each case, so the reload sees the answers on disk.
        SchrijfAlles();
        EXPECT_TRUE(WisOnderdelen(*pool, g.keuze).empty());
        auto gelezen = test::NieuwePoule(map.pad());
        gelezen->SleutelBestand = map / "sleutel";
        ASSERT_FALSE(LaadPoule(*gelezen));
        for (const Poule* p : {pool.get(), gelezen.get()}) {
            EXPECT_EQ(p->Systeem.ExtraVragen[1].Antwoord.str(), g.renner ? "1" : "");
            EXPECT_EQ(p->Systeem.ExtraVragen[7].Antwoord.str(), g.ploeg ? "1" : "");
            EXPECT_EQ(p->Systeem.ExtraVragen[8].Antwoord.str(), "125");
        }
        // The tables a case cleared are filled again for the next case.
        test::ZetPloeg(*pool, 1, "Rabo");
        test::ZetRenner(*pool, 1, "Boogerd", 1, "11");
        test::ZetDeelnemer(*pool, 1, "Jan", {1, 2});
        test::ZetEtappe(*pool, 1, "1", {1, 2});
    }
}

TEST(RecentePoules, NewestFirstWithoutDoublesAtMostFive) {
    using L = std::vector<std::string>;
    // The new path goes first, an earlier copy of it is removed, and at most five are kept: adding
    // "/f" to five drops "/e".
    EXPECT_EQ(RecentePoules({}, "/a"), L{"/a"});
    EXPECT_EQ(RecentePoules({"/a", "/b", "/c"}, "/c"), (L{"/c", "/a", "/b"}));
    EXPECT_EQ(RecentePoules({"/a", "/b", "/c", "/d", "/e"}, "/f"),
              (L{"/f", "/a", "/b", "/c", "/d"}));
}

TEST(VoorgesteldeNieuweMap, BesideThePoolNamedAfterTheRace) {
    TijdelijkeMap map;
    fs::create_directories(map / "Giro");
    auto p = test::NieuwePoule(map / "Giro");
    p->Systeem.Titel = "Tour de France 2004/05: etappes   ";
    // "/" and ":" become spaces and trailing spaces are dropped, so ": " leaves two spaces; the
    // folder lies beside the pool's folder.
    EXPECT_EQ(VoorgesteldeNieuweMap(*p), map / "Tour de France 2004 05  etappes");
    fs::create_directories(map / "Tour de France 2004 05  etappes");
    // A name that is taken gets " (2)".
    EXPECT_EQ(VoorgesteldeNieuweMap(*p), map / "Tour de France 2004 05  etappes (2)");
    p->Systeem.Titel = " ";
    // A blank title gives "Nieuwe poule".
    EXPECT_EQ(VoorgesteldeNieuweMap(*p), map / "Nieuwe poule");
}
