// The rider text "Naam (Ploeg)" and the way back from it to the rider's slot.

#include <gtest/gtest.h>

#include "pool/rennernaam.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

TEST(RennerMetPloeg, NaamEnPloegTussenHaakjes) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 3, "UAE Team Emirates");
    test::ZetRenner(*p, 7, "Tadej Pogacar", 3);
    test::ZetRenner(*p, 8, "Zonder Ploeg", 0);
    test::ZetRenner(*p, 9, "Verkeerde Ploeg", 51);
    EXPECT_EQ(RennerMetPloeg(*p, 7), "Tadej Pogacar (UAE Team Emirates)");
    EXPECT_EQ(RennerMetPloeg(*p, 8), "Zonder Ploeg ()");
    EXPECT_EQ(RennerMetPloeg(*p, 9), "Verkeerde Ploeg ()");
}

TEST(RennerBijNaam, EersteSlotMetPreciesDieNaam) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Ploeg (NL)");
    test::ZetRenner(*p, 4, "Jansen", 1);
    test::ZetRenner(*p, 2, "Jansen", 0); // same name, lower slot
    test::ZetRenner(*p, 5, "jansen", 0);
    test::ZetRenner(*p, 6, "Jan (jr)", 1);
    test::ZetRenner(*p, 7, "Jan", 1);
    test::ZetRenner(*p, 8, "Eind ", 1); // a trailing blank belongs to the name
    struct {
        const char* tekst;
        int slot;
    } gevallen[] = {
        {"Jansen (Ploeg (NL))", 2},   // the lower of two riders of that name
        {"Jansen (Andere ploeg)", 2}, // the team text does not matter
        {"Jansen", 2},                // without brackets: the whole text
        {"jansen ()", 5},             // case counts
        {"JANSEN", 0},
        {"Jan (jr) (Ploeg (NL))", 6}, // a name holding " (" itself
        {"Jan (Ploeg (NL))", 7},
        {"Eind  (Ploeg (NL))", 8},
        {"Eind (Ploeg (NL))", 0},
        {" (Ploeg)", 0}, // no name
        {"", 0},
        {"Onbekend (Ploeg (NL))", 0},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(RennerBijNaam(*p, g.tekst), g.slot) << g.tekst;
    // The way there and back agrees for every rider with a name of his own.
    for (int slot : {6, 7, 8})
        EXPECT_EQ(RennerBijNaam(*p, RennerMetPloeg(*p, slot)), slot);
}

TEST(RennerBijNaam, LeegSlotMetOudeNaamTeltNiet) {
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 3, "Weg");
    p->Wielrenners[3].Naam.wis(); // the bytes of the old name stay, the length is 0
    EXPECT_EQ(RennerBijNaam(*p, "Weg ()"), 0);
}

} // namespace
} // namespace koersgok
