// Who has paid: the ticks by slot and name, the side file (read back, its mode, never through a
// link), the totals and the main window's line.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "pool/berekenen.h"
#include "pool/betaald.h"
#include "pool/poule.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

std::string Inhoud(const std::filesystem::path& pad) {
    std::ifstream f(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class BetaaldTest : public ::testing::Test {
protected:
    test::TijdelijkeMap map;
    std::unique_ptr<Poule> p = test::NieuwePoule(map.pad());
    Betalingen b;
    void SetUp() override {
        test::ZetDeelnemer(*p, 1, "Jan", {});
        test::ZetDeelnemer(*p, 2, "Piet", {});
        test::ZetDeelnemer(*p, 4, "Z\xF6\xEB", {});
        p->Systeem.Inleg = 500;
    }
};

TEST_F(BetaaldTest, EenVinkjeGeldtAlleenVoorDezelfdeNaamOpHetSlot) {
    b.Zet(*p, 1, true);
    b.Zet(*p, 4, true);
    b.Zet(*p, 3, true); // an empty slot cannot pay
    EXPECT_TRUE(b.Betaald(*p, 1));
    EXPECT_FALSE(b.Betaald(*p, 2));
    EXPECT_FALSE(b.Betaald(*p, 3));
    EXPECT_TRUE(b.Betaald(*p, 4));
    // Trailing blanks do not make another name.
    p->Deelnemers[1].Naam = "Jan   ";
    EXPECT_TRUE(b.Betaald(*p, 1));
    // Renamed, or another participant in the slot: not paid.
    p->Deelnemers[1].Naam = "Jan Jansen";
    EXPECT_FALSE(b.Betaald(*p, 1));
    p->Deelnemers[1].Naam = "Jan";
    EXPECT_TRUE(b.Betaald(*p, 1));
    p->Deelnemers[1].Naam.wis();
    EXPECT_FALSE(b.Betaald(*p, 1));
    test::ZetDeelnemer(*p, 1, "Kees", {});
    EXPECT_FALSE(b.Betaald(*p, 1));
    // Clearing the tick.
    b.Zet(*p, 4, false);
    EXPECT_FALSE(b.Betaald(*p, 4));
    for (int slot : {0, -1, 1000})
        EXPECT_FALSE(b.Betaald(*p, slot)) << slot;
}

TEST_F(BetaaldTest, HetBestandNaastDePoulebestanden) {
    b.Zet(*p, 2, true);
    b.Zet(*p, 4, true);
    ASSERT_FALSE(SchrijfBetalingen(*p, b));
    const auto pad = map.pad() / "Koersgok.Bet";
    EXPECT_EQ(BetaaldBestand(*p), pad);
    // Text that names slot and name (UTF-8), for this user only (Windows has no POSIX modes:
    // the folder's access rules apply there).
    EXPECT_EQ(Inhoud(pad), "Koersgok inleg betaald\n2\tPiet\n4\tZ\xC3\xB6\xC3\xAB\n");
#ifndef _WIN32
    struct stat st {};
    ASSERT_EQ(::stat(pad.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif

    // Read back.
    auto terug = test::NieuwePoule(map.pad());
    test::ZetDeelnemer(*terug, 2, "Piet", {});
    test::ZetDeelnemer(*terug, 4, "Z\xF6\xEB", {});
    const GelezenBetalingen gelezen = LeesBetalingen(*terug);
    ASSERT_FALSE(gelezen.fout);
    EXPECT_EQ(gelezen.betalingen, b);
    EXPECT_TRUE(gelezen.betalingen.Betaald(*terug, 4));
    // No file: nobody has paid.
    std::filesystem::remove(pad);
    EXPECT_EQ(LeesBetalingen(*terug).betalingen, Betalingen());

#ifndef _WIN32 // (Wine does not make symbolic links as Windows does)
    // A link where the file stands is replaced by the file; its target stays as it was.
    test::TijdelijkeMap buiten;
    std::ofstream(buiten / "doel") << "niet van jou";
    std::filesystem::remove(pad);
    std::filesystem::create_symlink(buiten / "doel", pad);
    ASSERT_FALSE(SchrijfBetalingen(*p, b));
    EXPECT_FALSE(std::filesystem::is_symlink(pad));
    EXPECT_EQ(Inhoud(buiten / "doel"), "niet van jou");
#endif
}

TEST_F(BetaaldTest, OnleesbareRegelsWordenOvergeslagen) {
    b = Betalingen::Lees("Koersgok inleg betaald\r\n"
                         "1\tJan\r\n"
                         "x\tPiet\n"
                         "2\n"
                         "0\tNul\n"
                         "1000\tTe ver\n"
                         "4\t\n"
                         "2\tPiet");
    EXPECT_TRUE(b.Betaald(*p, 1));
    EXPECT_TRUE(b.Betaald(*p, 2));
    EXPECT_FALSE(b.Betaald(*p, 4));
    EXPECT_EQ(Betalingen::Lees("").Beeld(), "Koersgok inleg betaald\n");
}

TEST_F(BetaaldTest, TellingEnRegel) {
    EXPECT_EQ(BetaaldRegel(*p, b), "Betaald: 0 van 3 (\x80 0,00 van \x80 15,00)");
    b.Zet(*p, 1, true);
    b.Zet(*p, 2, true);
    const BetaaldTelling t = TelBetaald(*p, b);
    EXPECT_EQ(t.betaald, 2);
    EXPECT_EQ(t.deelnemers, 3);
    EXPECT_EQ(t.bedragBetaald, 1000);
    EXPECT_EQ(t.bedragTotaal, 1500);
    EXPECT_EQ(BetaaldRegel(*p, b), "Betaald: 2 van 3 (\x80 10,00 van \x80 15,00)");
}

TEST_F(BetaaldTest, DeBerekeningVerandertNiet) {
    test::ZetPloeg(*p, 1, "T");
    test::ZetRenner(*p, 1, "A", 1, "1");
    test::ZetEtappe(*p, 1, "E1", {1});
    test::ZetDeelnemer(*p, 1, "Jan", {1});
    ASSERT_FALSE(BerekenStand(*p));
    const std::string zonder = BeeldTabel(p->Uitslagen);
    b.Zet(*p, 1, true);
    ASSERT_FALSE(BerekenStand(*p));
    EXPECT_EQ(BeeldTabel(p->Uitslagen), zonder);
}

} // namespace
} // namespace koersgok
