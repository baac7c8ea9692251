// Rules of the teams dialog.

#include <gtest/gtest.h>

#include "preparation/ploegen_regels.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

TEST(PloegenRegels, PloegNaamBuitenBereikIsLeeg) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 50, "Laatste");
    EXPECT_EQ(PloegNaam(*p, 50), "Laatste");
    for (int ploeg : {0, -1, 51, 1000})
        EXPECT_EQ(PloegNaam(*p, ploeg), "") << ploeg;
}

// A team counts as occupied only by a rider whose name is not blank: slot 11 points at team 2
// without a name, and setting rider 10's name to spaces frees team 1.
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

// Only the name, country and manager are cleared; the points stay at 12, which shows that the
// slot's other fields survive a wipe.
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
