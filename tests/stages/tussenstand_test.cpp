// The intermediate standings report as a model: order, places, stage columns, totals and
// the options.

#include <gtest/gtest.h>

#include "stages/un_qr_tussenstand.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

// A score row as the calculation leaves it.
void ZetRij(Poule& p, int rij, int deelnemer, const std::string& naam, int totaalPunten,
            int totaalGeld = 0) {
    // The participant gets no picks. The score row below is filled directly instead of by the
    // calculation.
    test::ZetDeelnemer(p, deelnemer, naam, {});
    // Row numbers in Uitslagen are independent of participant numbers. Here row 1 can hold
    // participant 4.
    TUitslag& u = p.Uitslagen[rij];
    u.Deelnemer = deelnemer;
    u.TotaalPunten = totaalPunten;
    u.TotaalGeld = totaalGeld;
}

// Returns the text in cell k of each detail band's first line, one entry per row in print order.
std::vector<std::string> Kolom(const rapport::Rapport& r, std::size_t k) {
    std::vector<std::string> uit;
    for (const rapport::Band& b : r.detail)
        uit.push_back(b.Teksten(0).at(k));
    return uit;
}

using Teksten = std::vector<std::string>;

} // namespace

// Rows hold Anna 50, Bert 40 and Cor 50. The report sorts them to Anna, Cor, Bert. Cor ties with
// Anna, so his place is blank, and Bert's place counts the rows above him: 3.
TEST(Tussenstand, BestFirstWithThePlaceOnlyOnTheFirstOfTiedRows) {
    auto p = test::NieuwePoule();
    p->Systeem.Titel = "Tour";
    p->Systeem.Organisatie = "Club";
    ZetRij(*p, 1, 4, "Anna", 50);
    ZetRij(*p, 2, 2, "Bert", 40, 250);
    ZetRij(*p, 3, 9, "Cor", 50, 123456);
    const auto r = BouwTussenstand(*p, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->liggend);
    EXPECT_EQ(r->titel, "Tussenstand");
    EXPECT_EQ(r->paginaKop.Teksten(0), (Teksten{"Tour", "Tussenstand", "Club"}));
    EXPECT_EQ(Kolom(*r, 0), (Teksten{"1", "", "3"}));
    EXPECT_EQ(Kolom(*r, 1), (Teksten{"Anna", "Cor", "Bert"}));
    EXPECT_EQ(Kolom(*r, 2), (Teksten{"50", "50", "40"}));
    // The money total is in hundredths: 250 prints as "2,50" and 123456 as "1.234,56", with a dot
    // between thousands. A zero total prints nothing.
    EXPECT_EQ(Kolom(*r, 3), (Teksten{"", "\x80 1.234,56", "\x80 2,50"}));
    // The order stays in the score table for the next report.
    EXPECT_EQ(p->Uitslagen[2].Deelnemer, 9);
}

// The first option governs the points column and the second the money column. The "Totaal" heading
// stays while either one is on, the money column's heading is always empty, and 500 prints as
// "5,00".
TEST(Tussenstand, OptionsClearTheTotalsAndTheirHeading) {
    auto p = test::NieuwePoule();
    ZetRij(*p, 1, 1, "Anna", 50, 500);
    struct {
        TussenstandOpties opties;
        Teksten kop;
        Teksten rij;
    } gevallen[] = {
        {{true, true}, {"Plaats", "Naam", "Totaal", ""}, {"1", "Anna", "50", "\x80 5,00"}},
        {{true, false}, {"Plaats", "Naam", "Totaal", ""}, {"1", "Anna", "50", ""}},
        {{false, true}, {"Plaats", "Naam", "Totaal", ""}, {"1", "Anna", "", "\x80 5,00"}},
        {{false, false}, {"Plaats", "Naam", "", ""}, {"1", "Anna", "", ""}},
    };
    for (const auto& g : gevallen) {
        const auto r = BouwTussenstand(*p, g.opties);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kolomKop->Teksten(0), g.kop);
        EXPECT_EQ(r->detail.at(0).Teksten(0), g.rij);
    }
}

// Stage s gets 100 + s points, so a column's value tells which stage it came from. Of the 24
// stages only the first 23 get columns, between place and name on the left and the two totals on
// the right.
TEST(Tussenstand, OneColumnPerPresentStageUpToTwentyThree) {
    auto p = test::NieuwePoule();
    ZetRij(*p, 1, 1, "Anna", 0);
    for (int s = 1; s <= 24; ++s) {
        test::ZetEtappe(*p, s, "E" + std::to_string(s), {});
        p->Uitslagen[1].Punten[s] = 100 + s;
    }
    auto r = BouwTussenstand(*p, {});
    ASSERT_TRUE(r);
    Teksten kop = r->kolomKop->Teksten(0);
    ASSERT_EQ(kop.size(), 2u + 23 + 2);
    EXPECT_EQ(kop[2], "E1");
    EXPECT_EQ(kop[24], "E23");
    Teksten rij = r->detail[0].Teksten(0);
    EXPECT_EQ(rij[2], "101");
    EXPECT_EQ(rij[24], "123");

    // An empty stage slot has no column; later stages move up.
    p->Etappes[2].Afkorting = "  ";
    p->Etappes[5].Afkorting.wis();
    r = BouwTussenstand(*p, {});
    kop = r->kolomKop->Teksten(0);
    rij = r->detail[0].Teksten(0);
    EXPECT_EQ((Teksten{kop[2], kop[3], kop[4], kop[5]}), (Teksten{"E1", "E3", "E4", "E6"}));
    EXPECT_EQ((Teksten{rij[2], rij[3], rij[4], rij[5]}), (Teksten{"101", "103", "104", "106"}));
    // The 22 stages that remain all fit, so E24 now gets the last stage column at index 2 + 21 =
    // 23.
    EXPECT_EQ(kop.size(), 2u + 22 + 2);
    EXPECT_EQ(kop[23], "E24");
}

// A stage alone is not enough to print anything: with no participants there is no report.
TEST(Tussenstand, NothingToPrintWithoutParticipants) {
    auto p = test::NieuwePoule();
    test::ZetEtappe(*p, 1, "E1", {1, 2});
    EXPECT_FALSE(BouwTussenstand(*p, {}));
}

// Piet picks rider 2 and Klaas picks rider 1. Each rider wins one stage and comes second in the
// other, so both participants end with first plus second place points. Jan picks nobody.
TEST(Tussenstand, FromACalculatedPool) {
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 1, "Ren A");
    test::ZetRenner(*p, 2, "Ren B");
    test::ZetEtappe(*p, 1, "E1", {1, 2});
    test::ZetEtappe(*p, 2, "E2", {2, 1});
    test::ZetDeelnemer(*p, 1, "Piet", {2});
    test::ZetDeelnemer(*p, 2, "Klaas", {1});
    test::ZetDeelnemer(*p, 3, "Jan", {});
    BerekenStandInGeheugen(*p);
    const auto r = BouwTussenstand(*p, {});
    ASSERT_TRUE(r);
    const int eerste = p->Systeem.Punten[1], tweede = p->Systeem.Punten[2];
    ASSERT_GT(eerste, tweede);
    // Piet and Klaas have the same total and keep the calculation's order (by Totaal, then
    // slot order); Jan has nothing.
    EXPECT_EQ(Kolom(*r, 1), (Teksten{"Piet", "Klaas", "Jan"}));
    // Piet and Klaas tie at place 1 and Jan is third.
    EXPECT_EQ(Kolom(*r, 0), (Teksten{"1", "", "3"}));
    // Piet's E1 column shows second place points, because rider 2 came second there. His E2 column
    // shows first place points.
    EXPECT_EQ(r->detail[0].Teksten(0)[2], std::to_string(tweede));
    EXPECT_EQ(r->detail[0].Teksten(0)[3], std::to_string(eerste));
    // Column 4 is the points total, which comes after the two stage columns. Jan's total is 0.
    EXPECT_EQ(r->detail[2].Teksten(0)[4], "0");
}
