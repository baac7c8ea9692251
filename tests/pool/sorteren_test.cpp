// The order of the score table.

#include <gtest/gtest.h>

#include <vector>

#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

// Reads the participant numbers in table rows 1 to n, so a test sees the order the sort left
// behind.
std::vector<int> Deelnemers(const Poule& p, int n) {
    std::vector<int> uit;
    for (int i = 1; i <= n; ++i)
        uit.push_back(p.Uitslagen[i].Deelnemer);
    return uit;
}

} // namespace

TEST(SorteerUitslagen, DescendingAndStable) {
    auto p = test::NieuwePoule();
    // A = 1, B = 2, C = 3: A and B 30 points, C 40; all equal in Totaal.
    const int punten[] = {30, 30, 40};
    for (int i = 1; i <= 3; ++i) {
        p->Uitslagen[i].Deelnemer = i;
        p->Uitslagen[i].TotaalPunten = punten[i - 1];
        p->Uitslagen[i].Totaal = 5;
    }
    SorteerUitslagen(*p, 120);
    EXPECT_EQ(Deelnemers(*p, 3), (std::vector<int>{3, 1, 2}));
    // Every Totaal is 5, so sorting on key 140 finds no difference and must keep the order key 120
    // made (3 before 1 before 2); an unstable sort could swap 1 and 2.
    SorteerUitslagen(*p, 140);
    EXPECT_EQ(Deelnemers(*p, 3), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p->Uitslagen[4].Deelnemer, 0) << "unused rows stay behind";
}

TEST(SorteerUitslagen, KeysWithoutAnOrderLeaveTheTable) {
    // These keys have no column of their own, so the rows stay 1, 2, 3 even though their points
    // and totals would order them otherwise.
    for (int sleutel : {0, 26, 50, 76, 100, 111, 116, 200, -1}) {
        auto p = test::NieuwePoule();
        for (int i = 1; i <= 3; ++i) {
            p->Uitslagen[i].Deelnemer = i;
            for (int s = 1; s <= 25; ++s)
                p->Uitslagen[i].Punten[s] = i;
            p->Uitslagen[i].Totaal = i;
        }
        SorteerUitslagen(*p, sleutel);
        EXPECT_EQ(Deelnemers(*p, 3), (std::vector<int>{1, 2, 3})) << sleutel;
    }
}

TEST(SorteerUitslagen, EveryKeyOrdersByItsColumn) {
    struct Geval {
        int sleutel;
        void (*zet)(TUitslag&, int);
    };
    const Geval gevallen[] = {
        {7, [](TUitslag& u, int v) { u.Punten[7] = v; }},
        {57, [](TUitslag& u, int v) { u.Geld[7] = v; }},
        {103, [](TUitslag& u, int v) { u.Extra[3] = v; }},
        {115, [](TUitslag& u, int v) { u.TotaalExtra = v; }},
        {120, [](TUitslag& u, int v) { u.TotaalPunten = v; }},
        {130, [](TUitslag& u, int v) { u.TotaalGeld = v; }},
        {140, [](TUitslag& u, int v) { u.Totaal = v; }},
        {150, [](TUitslag& u, int v) { u.GeldEind = v; }},
    };
    for (const auto& g : gevallen) {
        auto p = test::NieuwePoule();
        // Participants 2 and 4 tie at 9 and keep their table order. Descending gives 2 (9), 4 (9),
        // 1 (5), 3 (1).
        const int waarden[] = {5, 9, 1, 9};
        for (int i = 1; i <= 4; ++i) {
            p->Uitslagen[i].Deelnemer = i;
            g.zet(p->Uitslagen[i], waarden[i - 1]);
        }
        SorteerUitslagen(*p, g.sleutel);
        EXPECT_EQ(Deelnemers(*p, 4), (std::vector<int>{2, 4, 1, 3})) << g.sleutel;
    }
}

TEST(SorteerUitslagen, Key160AddsBothPrizeColumns) {
    auto p = test::NieuwePoule();
    p->Uitslagen[1] = {};
    p->Uitslagen[1].Deelnemer = 1;
    p->Uitslagen[1].TotaalGeld = 1400;
    p->Uitslagen[2].Deelnemer = 2;
    p->Uitslagen[2].TotaalGeld = 1000;
    p->Uitslagen[2].GeldEind = 500;
    // Key 160 sorts on TotaalGeld plus GeldEind: participant 2 has 1000 + 500 = 1500, above
    // participant 1's 1400.
    SorteerUitslagen(*p, 160);
    EXPECT_EQ(Deelnemers(*p, 2), (std::vector<int>{2, 1}));
}

TEST(SorteerUitslagen, NegativeScoresStayAboveTheUnusedRows) {
    auto p = test::NieuwePoule();
    const int totaal[] = {-5, 3, -1};
    for (int i = 1; i <= 3; ++i) {
        p->Uitslagen[i].Deelnemer = i;
        p->Uitslagen[i].Totaal = totaal[i - 1];
    }
    SorteerUitslagen(*p, 140);
    // Row 4 is unused. If it were compared with a value of 0 it would rise above -1 and -5, but it
    // stays last behind the negative totals.
    EXPECT_EQ(Deelnemers(*p, 4), (std::vector<int>{2, 3, 1, 0}));
}
