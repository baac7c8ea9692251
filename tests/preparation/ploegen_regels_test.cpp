// Rules of the teams dialog.

#include <gtest/gtest.h>

#include "preparation/ploegen_regels.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

TEST(PloegenRegels, OverzichtAlleenBezetteSlotsAlfabetisch) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Rabobank");
    test::ZetPloeg(*p, 2, "   "); // blanks only: no team
    test::ZetPloeg(*p, 4, "ag2r");
    test::ZetPloeg(*p, 50, "Lotto");
    const auto regels = PloegenOverzicht(*p);
    ASSERT_EQ(regels.size(), 3u);
    EXPECT_EQ(regels[0], (LijstRegel{"ag2r", 4}));
    EXPECT_EQ(regels[1], (LijstRegel{"Lotto", 50}));
    EXPECT_EQ(regels[2], (LijstRegel{"Rabobank", 1}));
}

TEST(PloegenRegels, ZoekPloegExactEnLaagsteSlot) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 3, "Telekom");
    test::ZetPloeg(*p, 7, "Telekom");
    EXPECT_EQ(ZoekPloeg(*p, "Telekom"), 3);
    EXPECT_EQ(ZoekPloeg(*p, "telekom"), 0);
    EXPECT_EQ(ZoekPloeg(*p, "Telekom "), 0);
    // An empty text finds no team, although empty slots have an empty name.
    EXPECT_EQ(ZoekPloeg(*p, ""), 0);
}

TEST(PloegenRegels, PloegNaamBuitenBereikIsLeeg) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 50, "Laatste");
    EXPECT_EQ(PloegNaam(*p, 50), "Laatste");
    for (int ploeg : {0, -1, 51, 1000})
        EXPECT_EQ(PloegNaam(*p, ploeg), "") << ploeg;
}

TEST(PloegenRegels, MagWissenAlleenZonderBezetteRenners) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Een");
    test::ZetPloeg(*p, 2, "Twee");
    test::ZetRenner(*p, 10, "Renner", 1);
    p->Wielrenners[11].Ploeg = 2; // an empty rider slot that still carries team 2
    EXPECT_FALSE(MagPloegWissen(*p, 1));
    EXPECT_TRUE(MagPloegWissen(*p, 2));
    p->Wielrenners[10].Naam = "  "; // the rider deleted
    EXPECT_TRUE(MagPloegWissen(*p, 1));
}

TEST(PloegenRegels, WissenMaaktDrieVeldenLeeg) {
    auto p = test::NieuwePoule();
    TPloeg& t = p->Ploegen[5];
    t.Naam = "Naam";
    t.Land = "NL";
    t.Ploegleider = "Baas";
    t.Punten = 12;
    WisPloeg(*p, 5);
    EXPECT_EQ(t.Naam.str(), "");
    EXPECT_EQ(t.Land.str(), "");
    EXPECT_EQ(t.Ploegleider.str(), "");
    EXPECT_EQ(t.Punten, 12);
}

} // namespace
} // namespace koersgok
