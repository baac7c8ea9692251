// Backups of a pool on real folders: what goes in, how many are kept, the daily backup at
// opening, putting one back, and a backup that cannot be made.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

#include "pool/reservekopie.h"
#include "pool/systeem.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using koersgok::test::Inhoud;

namespace {

const char* const Zes[] = {"Koersgok.Sys", "Koersgok.Gok", "Koersgok.Plg",
                           "Koersgok.Ren", "Koersgok.Eta", "Koersgok.Uit"};

// Every file of a folder (not its subfolders) with its contents.
std::map<std::string, std::string> Bestanden(const fs::path& map) {
    std::map<std::string, std::string> uit;
    for (const auto& e : fs::directory_iterator(map))
        if (e.is_regular_file())
            uit[e.path().filename().string()] = Inhoud(e.path());
    return uit;
}

// A fixed local moment: 15-06-2026 at uur:min:sec.
Tijdstip Om(int dag, int uur, int min = 0, int sec = 0) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 5;
    tm.tm_mday = dag;
    tm.tm_hour = uur;
    tm.tm_min = min;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class ReservekopieTest : public ::testing::Test {
protected:
    test::TijdelijkeMap map;
    std::unique_ptr<Poule> p = test::NieuwePoule(map.pad());

    void SetUp() override { p->SleutelBestand = map / "sleutel"; }

    // Two participants and one stage, with every table saved (the scores too).
    void SchrijfVolledigePoule() {
        test::ZetPloeg(*p, 1, "Rabo");
        test::ZetRenner(*p, 1, "Boogerd", 1, "11");
        test::ZetRenner(*p, 2, "Dekker", 1, "12");
        test::ZetEtappe(*p, 1, "1", {1, 2});
        test::ZetDeelnemer(*p, 1, "Jan", {1});
        test::ZetDeelnemer(*p, 4, "Piet", {2});
        p->Uitslagen[1].Deelnemer = 1;
        ASSERT_FALSE(SchrijfSysteem(*p));
        ASSERT_FALSE(SchrijfDeelnemers(*p));
        ASSERT_FALSE(SchrijfPloegen(*p));
        ASSERT_FALSE(SchrijfWielrenners(*p));
        ASSERT_FALSE(SchrijfEtappes(*p));
        ASSERT_FALSE(SchrijfUitslagen(*p));
    }
};

TEST_F(ReservekopieTest, CopiesThePoolFilesAsTheyAreOnDisk) {
    SchrijfVolledigePoule();
    // A change in memory that was not saved is not in the backup.
    test::ZetDeelnemer(*p, 9, "Niet bewaard", {1});

    const ReservekopieUitkomst uit = MaakReservekopie(*p, Aanleiding::Etappe, Om(15, 9, 5, 7));
    ASSERT_FALSE(uit.fout) << uit.fout->Tekst();
    ASSERT_TRUE(uit.kopie);
    EXPECT_EQ(uit.kopie->map, map.pad() / Utf8Pad("Reservekopie\xC3\xABn") / "2026-06-15_09-05-07");
    for (const char* naam : Zes)
        EXPECT_EQ(Inhoud(uit.kopie->map / naam), Inhoud(map / naam)) << naam;

    const auto lijst = Reservekopieen(*p);
    ASSERT_EQ(lijst.size(), 1u);
    EXPECT_EQ(lijst[0].tijdstip, "15-06-2026 09:05:07");
    EXPECT_EQ(lijst[0].aanleiding, "Etappe-uitslag gewijzigd");
    EXPECT_EQ(lijst[0].deelnemers, 2);
    EXPECT_EQ(lijst[0].etappes, 1);
}

TEST_F(ReservekopieTest, APoolWithoutFilesGetsNoBackupAndAMissingFileIsLeftOut) {
    const ReservekopieUitkomst leeg = MaakReservekopie(*p, Aanleiding::Handmatig);
    EXPECT_FALSE(leeg.fout);
    EXPECT_FALSE(leeg.kopie);
    EXPECT_FALSE(fs::exists(ReservekopieMap(*p)));

    ASSERT_FALSE(SchrijfSysteem(*p));
    const ReservekopieUitkomst uit = MaakReservekopie(*p, Aanleiding::Handmatig);
    ASSERT_TRUE(uit.kopie);
    auto bestanden = Bestanden(uit.kopie->map);
    EXPECT_EQ(bestanden.size(), 2u); // Koersgok.Sys and the info file
    EXPECT_TRUE(bestanden.count("Koersgok.Sys"));
}

TEST_F(ReservekopieTest, KeepsTheNewestThirtyInTheOrderTheyWereMade) {
    SchrijfVolledigePoule();
    // 33 backups, several within one second: the names still sort as they were made.
    for (int i = 0; i < 33; ++i)
        ASSERT_TRUE(MaakReservekopie(*p, Aanleiding::Handmatig, Om(15, 10, i / 12)).kopie);
    const auto lijst = Reservekopieen(*p);
    ASSERT_EQ(lijst.size(), static_cast<std::size_t>(BewaardeReservekopieen));
    EXPECT_EQ(lijst.front().map.filename(), "2026-06-15_10-02-00-9"); // the 33rd
    EXPECT_EQ(lijst.back().map.filename(), "2026-06-15_10-00-00-4");  // the 4th
    int mappen = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(ReservekopieMap(*p)))
        ++mappen;
    EXPECT_EQ(mappen, BewaardeReservekopieen);
}

TEST_F(ReservekopieTest, OpeningMakesAtMostOneBackupADay) {
    SchrijfVolledigePoule();
    ASSERT_TRUE(MaakOpeningsKopie(*p, Om(15, 8)).kopie);
    // Another backup that day does not count as the opening's.
    ASSERT_TRUE(MaakReservekopie(*p, Aanleiding::Import, Om(15, 9)).kopie);
    const ReservekopieUitkomst tweede = MaakOpeningsKopie(*p, Om(15, 23, 59));
    EXPECT_FALSE(tweede.kopie);
    EXPECT_FALSE(tweede.fout);
    EXPECT_TRUE(MaakOpeningsKopie(*p, Om(16, 0, 1)).kopie);
    EXPECT_EQ(Reservekopieen(*p).size(), 3u);
}

TEST_F(ReservekopieTest, PuttingBackGivesTheStageBackAfterABackupOfThePresent) {
    SchrijfVolledigePoule();
    const std::string goed = Inhoud(map / "Koersgok.Eta");
    const auto voor = MaakReservekopie(*p, Aanleiding::Etappe, Om(15, 9));
    ASSERT_TRUE(voor.kopie);
    // A wrong paste over stage 1 is saved; participants were added meanwhile, and a score
    // file the backup holds was removed.
    test::ZetEtappe(*p, 1, "1", {2, 1});
    ASSERT_FALSE(SchrijfEtappes(*p));
    const std::string fout = Inhoud(map / "Koersgok.Eta");
    ASSERT_NE(fout, goed);
    fs::remove(map / "Koersgok.Uit");

    bool gevraagd = false;
    const TerugzetUitkomst uit = ZetReservekopieTerug(*p, *voor.kopie, [&](const BestandsFout&) {
        gevraagd = true;
        return false;
    });
    ASSERT_FALSE(uit.fout) << uit.fout->Tekst();
    EXPECT_TRUE(uit.teruggezet);
    EXPECT_FALSE(gevraagd);
    EXPECT_EQ(Inhoud(map / "Koersgok.Eta"), goed);
    for (const char* naam : Zes)
        EXPECT_EQ(Inhoud(map / naam), Inhoud(voor.kopie->map / naam)) << naam;

    // The present state was saved first: the newest backup holds the wrong stage.
    const auto lijst = Reservekopieen(*p);
    ASSERT_EQ(lijst.size(), 2u);
    EXPECT_EQ(lijst[0].aanleiding, "Voor terugzetten");
    EXPECT_EQ(Inhoud(lijst[0].map / "Koersgok.Eta"), fout);
    EXPECT_FALSE(fs::exists(lijst[0].map / "Koersgok.Uit"));
}

TEST_F(ReservekopieTest, PuttingBackRemovesAFileTheBackupDoesNotHold) {
    ASSERT_FALSE(SchrijfSysteem(*p));
    const auto voor = MaakReservekopie(*p, Aanleiding::Import, Om(15, 9));
    ASSERT_TRUE(voor.kopie);
    test::ZetRenner(*p, 1, "Boogerd");
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_TRUE(ZetReservekopieTerug(*p, *voor.kopie, [](const BestandsFout&) {
                    return false;
                }).teruggezet);
    EXPECT_FALSE(fs::exists(map / "Koersgok.Ren"));
    EXPECT_TRUE(fs::exists(map / "Koersgok.Sys"));
}

TEST_F(ReservekopieTest, TheOldestBackupCanBePutBackWhenThirtyAreKept) {
    SchrijfVolledigePoule();
    const std::string oud = Inhoud(map / "Koersgok.Gok");
    for (int i = 0; i < BewaardeReservekopieen; ++i) {
        ASSERT_TRUE(MaakReservekopie(*p, Aanleiding::Handmatig, Om(15, 10, i)).kopie);
        test::ZetDeelnemer(*p, 10 + i, "Nog een", {1});
        ASSERT_FALSE(SchrijfDeelnemers(*p));
    }
    const Reservekopie oudste = Reservekopieen(*p).back();
    // The backup of the present state removes the oldest folder: it was read before.
    ASSERT_TRUE(
        ZetReservekopieTerug(*p, oudste, [](const BestandsFout&) { return false; }).teruggezet);
    EXPECT_EQ(Inhoud(map / "Koersgok.Gok"), oud);
    EXPECT_FALSE(fs::exists(oudste.map));
}

TEST_F(ReservekopieTest, ABackupThatCannotBeMadeIsReportedAndStopsWhenAsked) {
    SchrijfVolledigePoule();
    const auto voor = MaakReservekopie(*p, Aanleiding::Handmatig, Om(15, 9));
    ASSERT_TRUE(voor.kopie);
    test::ZetEtappe(*p, 1, "1", {2});
    ASSERT_FALSE(SchrijfEtappes(*p));
    // No room for a new backup: the backup folder is a file now (its backups moved away).
    fs::rename(ReservekopieMap(*p), map / "weg");
    { std::ofstream(ReservekopieMap(*p)) << "in de weg"; }
    Reservekopie verplaatst = *voor.kopie;
    verplaatst.map = map / "weg" / voor.kopie->map.filename();
    const auto pouleVoor = Bestanden(map.pad());

    const ReservekopieUitkomst mislukt = MaakReservekopie(*p, Aanleiding::Handmatig);
    ASSERT_TRUE(mislukt.fout);
    EXPECT_FALSE(mislukt.kopie);

    struct Geval {
        bool antwoord;
        bool teruggezet;
    };
    for (const Geval g : {Geval{false, false}, Geval{true, true}}) {
        int gevraagd = 0;
        auto doorgaan = [&](const BestandsFout& f) {
            ++gevraagd;
            EXPECT_NE(f.Tekst().find("Reservekopie"), std::string::npos) << f.Tekst();
            return g.antwoord;
        };
        EXPECT_EQ(BeveiligMetReservekopie(*p, Aanleiding::Import, doorgaan), g.antwoord);
        const TerugzetUitkomst uit = ZetReservekopieTerug(*p, verplaatst, doorgaan);
        EXPECT_FALSE(uit.fout);
        EXPECT_EQ(uit.teruggezet, g.teruggezet);
        EXPECT_EQ(gevraagd, 2);
        if (!g.teruggezet) {
            EXPECT_TRUE(Bestanden(map.pad()) == pouleVoor) << "nothing changes without the backup";
        }
    }
    EXPECT_EQ(Inhoud(map / "Koersgok.Eta"), Inhoud(verplaatst.map / "Koersgok.Eta"));
}

TEST_F(ReservekopieTest, WhatAnInterruptedBackupLeftIsNotListedAndIsRemoved) {
    SchrijfVolledigePoule();
    fs::create_directories(ReservekopieMap(*p) / ".bezig-2026-06-15_09-00-00");
    fs::create_directories(ReservekopieMap(*p) / "eigen map");
    EXPECT_TRUE(Reservekopieen(*p).empty());
    ASSERT_TRUE(MaakReservekopie(*p, Aanleiding::Handmatig).kopie);
    EXPECT_EQ(Reservekopieen(*p).size(), 1u);
    EXPECT_FALSE(fs::exists(ReservekopieMap(*p) / ".bezig-2026-06-15_09-00-00"));
    EXPECT_TRUE(fs::exists(ReservekopieMap(*p) / "eigen map")) << "not ours: it stays";
}

} // namespace

namespace {

// A backup damaged after it was made, as a kill while removing it in place or a hand in the
// folder leaves it: what changes and what the refusal must name.
struct Beschadiging {
    const char* naam;
    std::function<void(const fs::path&)> doe;
    const char* gemeld;
};

} // namespace

#ifndef _WIN32
// Only a whole backup is listed or put back; the refusal names what is missing.
TEST_F(ReservekopieTest, ABackupThatIsNotWholeIsNotListedAndNotPutBack) {
    SchrijfVolledigePoule();
    test::TijdelijkeMap buiten;
    const Beschadiging gevallen[] = {
        {"file missing", [](const fs::path& m) { fs::remove(m / "Koersgok.Uit"); },
         "Koersgok.Uit ontbreekt"},
        {"two files missing",
         [](const fs::path& m) {
             fs::remove(m / "Koersgok.Sys");
             fs::remove(m / "Koersgok.Uit");
         },
         "Koersgok.Sys ontbreekt, Koersgok.Uit ontbreekt"},
        {"file cut", [](const fs::path& m) { fs::resize_file(m / "Koersgok.Gok", 1000); },
         "Koersgok.Gok heeft 1000 bytes in plaats van 1062936"},
        {"file a link",
         [&](const fs::path& m) {
             fs::rename(m / "Koersgok.Ren", buiten / "Koersgok.Ren");
             fs::create_symlink(buiten / "Koersgok.Ren", m / "Koersgok.Ren");
         },
         "Koersgok.Ren is geen gewoon bestand"},
        {"description missing", [](const fs::path& m) { fs::remove(m / "Reservekopie.txt"); },
         "Reservekopie.txt ontbreekt"},
        {"description names another file",
         [](const fs::path& m) {
             std::ofstream(m / "Reservekopie.txt", std::ios::app) << "bestand=../../x 5\n";
         },
         "Reservekopie.txt is beschadigd"},
    };
    for (const Beschadiging& g : gevallen) {
        SCOPED_TRACE(g.naam);
        fs::remove_all(ReservekopieMap(*p));
        const auto kopie = MaakReservekopie(*p, Aanleiding::Handmatig, Om(15, 9));
        ASSERT_TRUE(kopie.kopie);
        g.doe(kopie.kopie->map);
        EXPECT_TRUE(Reservekopieen(*p).empty());
        const auto voor = Bestanden(map.pad());
        const TerugzetUitkomst uit =
            ZetReservekopieTerug(*p, *kopie.kopie, [](const BestandsFout&) { return true; });
        EXPECT_FALSE(uit.teruggezet);
        ASSERT_TRUE(uit.fout);
        EXPECT_EQ(uit.fout->reden,
                  std::string("De reservekopie is niet volledig: ") + g.gemeld + ".");
        EXPECT_TRUE(Bestanden(map.pad()) == voor) << "nothing changed";
        EXPECT_EQ(Reservekopieen(*p).size(), 0u) << "no backup of the present state either";
    }
}

#else
TEST_F(ReservekopieTest, ABackupThatIsNotWholeIsNotListedAndNotPutBack) {
    GTEST_SKIP() << "not on Windows: symbolic links";
}
#endif

// A backup made by an earlier version names no files in its description: it is listed when
// every pool file in it has the size of a complete file.
TEST_F(ReservekopieTest, ABackupOfAnEarlierVersionIsCheckedByTheSizesOfItsFiles) {
    SchrijfVolledigePoule();
    const auto kopie = MaakReservekopie(*p, Aanleiding::Handmatig, Om(15, 9));
    ASSERT_TRUE(kopie.kopie);
    const fs::path info = kopie.kopie->map / "Reservekopie.txt";
    std::string tekst = Inhoud(info);
    tekst = tekst.substr(0, tekst.find("bestand="));
    { std::ofstream(info, std::ios::trunc) << tekst; }
    ASSERT_EQ(Reservekopieen(*p).size(), 1u);
    fs::resize_file(kopie.kopie->map / "Koersgok.Eta", 100);
    EXPECT_TRUE(Reservekopieen(*p).empty());
}

#ifndef _WIN32
// Nothing is written or removed outside the pool because of links found in it: a link at
// the backup folder is refused (nothing is made or listed there, and the pruning never
// reaches the folders it points to), a link to a folder named like a backup is no backup.
TEST_F(ReservekopieTest, LinksInTheBackupFolderAreRefusedAndNeverFollowed) {
    SchrijfVolledigePoule();
    test::TijdelijkeMap buiten;
    // Thirty folders named like backups where the link points: pruning would remove them.
    for (int i = 0; i < BewaardeReservekopieen + 1; ++i) {
        const fs::path m =
            buiten / ("2020-01-01_00-00-" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        fs::create_directories(m);
        std::ofstream(m / "eigen.txt") << "van een ander";
    }
    fs::create_directory_symlink(buiten.pad(), ReservekopieMap(*p));
    const auto uit = MaakReservekopie(*p, Aanleiding::Handmatig);
    ASSERT_TRUE(uit.fout);
    EXPECT_FALSE(uit.kopie);
    EXPECT_NE(uit.fout->reden.find("koppeling"), std::string::npos) << uit.fout->reden;
    EXPECT_TRUE(ControleerReservekopieMap(*p));
    EXPECT_TRUE(Reservekopieen(*p).empty());
    int mappen = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(buiten.pad()))
        ++mappen;
    EXPECT_EQ(mappen, BewaardeReservekopieen + 1) << "nothing made or removed there";

    // In a real backup folder, a link named like a backup is not listed and not pruned.
    fs::remove(ReservekopieMap(*p));
    fs::create_directory(ReservekopieMap(*p));
    fs::create_directory_symlink(buiten / "2020-01-01_00-00-00",
                                 ReservekopieMap(*p) / "2020-01-01_00-00-00");
    for (int i = 0; i < BewaardeReservekopieen; ++i)
        ASSERT_TRUE(MaakReservekopie(*p, Aanleiding::Handmatig, Om(15, 10, i)).kopie);
    for (const Reservekopie& k : Reservekopieen(*p))
        EXPECT_NE(k.map.filename(), "2020-01-01_00-00-00");
    EXPECT_EQ(Inhoud(buiten / "2020-01-01_00-00-00" / "eigen.txt"), "van een ander");
}
#else
TEST_F(ReservekopieTest, LinksInTheBackupFolderAreRefusedAndNeverFollowed) {
    GTEST_SKIP() << "not on Windows: symbolic links";
}
#endif
