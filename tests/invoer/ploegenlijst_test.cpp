// The teams as the windows list and find them.

#include <gtest/gtest.h>

#include "invoer/ploegenlijst.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

TEST(Ploegenlijst, OverzichtAlleenBezetteSlotsAlfabetisch) {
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

TEST(Ploegenlijst, ZoekPloegExactEnLaagsteSlot) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 3, "Telekom");
    test::ZetPloeg(*p, 7, "Telekom");
    EXPECT_EQ(ZoekPloeg(*p, "Telekom"), 3);
    EXPECT_EQ(ZoekPloeg(*p, "telekom"), 0);
    EXPECT_EQ(ZoekPloeg(*p, "Telekom "), 0);
    // An empty text finds no team, although empty slots have an empty name.
    EXPECT_EQ(ZoekPloeg(*p, ""), 0);
}

} // namespace
} // namespace koersgok
