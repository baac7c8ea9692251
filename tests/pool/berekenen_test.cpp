// The standings calculation: points, ranks, extra questions and prize money to the cent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>

#include "pool/systeem.h"
#include "referentie.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

// Row of the score table that belongs to participant slot d.
const TUitslag& Rij(const Poule& p, int d) {
    // Uitslagen runs from 1 to Grootte() in ranking order, not slot order. So the row of a
    // participant is found by scanning for its Deelnemer field.
    for (int i = 1; i <= p.Uitslagen.Grootte(); ++i)
        if (p.Uitslagen[i].Deelnemer == d)
            return p.Uitslagen[i];
    // After the failure is reported, a zeroed row is returned so the caller still gets a
    // reference; its later checks then see zeros.
    static TUitslag geen{};
    ADD_FAILURE() << "no row for participant " << d;
    return geen;
}

// A pool whose stage places score 40, 30, 20 points: rider 1 first, 2 second, 3 third.
// Participants 1..n each pick the riders given for them; rider 900 never scores.
std::unique_ptr<Poule> Poule403020(const std::vector<std::vector<int>>& keuzes) {
    // Places 1..25 score 40, 30, 20 and then 0. Only the first three places of a stage earn
    // points.
    auto p = test::NieuwePoule();
    for (int pl = 1; pl <= 25; ++pl)
        p->Systeem.Punten[pl] = pl == 1 ? 40 : pl == 2 ? 30 : pl == 3 ? 20 : 0;
    // Rider 900 exists but is not in stage 1's result. Picking it therefore gives 0 points, which
    // makes it the filler pick.
    for (int r : {1, 2, 3, 4, 900})
        test::ZetRenner(*p, r, "R" + std::to_string(r));
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3});
    // keuzes[d] becomes participant d+1. The picks fill Renners from index 1 upward.
    for (std::size_t d = 0; d < keuzes.size(); ++d) {
        TDeelnemer& dn = p->Deelnemers[static_cast<int>(d) + 1];
        dn.Naam = "D" + std::to_string(d + 1);
        int i = 1;
        for (int r : keuzes[d])
            dn.Renners[i++] = r;
    }
    return p;
}

std::vector<std::vector<int>> Herhaal(std::vector<int> keuze, int n) {
    return std::vector<std::vector<int>>(static_cast<std::size_t>(n), keuze);
}

std::string Inhoud(const std::filesystem::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, sorted.
std::vector<std::string> Namen(const std::filesystem::path& map) {
    std::vector<std::string> namen;
    // Every entry in the folder is listed. A temporary file left behind therefore shows up in
    // comparisons with VierBestanden.
    for (const auto& e : std::filesystem::directory_iterator(map))
        namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

// The files the calculation writes, sorted.
std::vector<std::string> VierBestanden() {
    // Kept in sorted order, so it compares directly with Namen.
    return {"Koersgok.Plg", "Koersgok.Ren", "Koersgok.Sys", "Koersgok.Uit"};
}

} // namespace

// The fee is in cents and the pot in whole units, rounded half to even. 3 × 2.50 = 7.5 goes up to
// 8, but 2.5 and 12.5 go down to 2 and 12.
TEST(Geld, PotInWholeUnitsHalvesToEven) {
    EXPECT_EQ(Pot(10, 500), 50.0L);
    EXPECT_EQ(Pot(3, 250), 8.0L);  // 7.5
    EXPECT_EQ(Pot(1, 250), 2.0L);  // 2.5
    EXPECT_EQ(Pot(5, 250), 12.0L); // 12.5
    EXPECT_EQ(Pot(0, 500), 0.0L);
    EXPECT_EQ(Pot(3, 333), 10.0L); // 9.99
}

// The pot share is divided over the stages and the group, in cents, rounded half to even. Example:
// Bedrag(50, 25, 20, 2) = 50 × 25% = 12.5, / 20 = 0.625, / 2 = 0.3125, which is 31.25 cents, so
// 31. 12.5 cents rounds to 12 and 17.5 cents to 18.
TEST(Geld, AmountsInCentsHalvesToEven) {
    EXPECT_EQ(Bedrag(50, 20, 20, 1), 50);
    EXPECT_EQ(Bedrag(50, 25, 20, 2), 31); // 31.25
    EXPECT_EQ(Bedrag(50, 5, 20, 1), 12);  // 12.5
    EXPECT_EQ(Bedrag(50, 15, 20, 2), 19); // 18.75
    EXPECT_EQ(Bedrag(70, 5, 20, 1), 18);  // 17.5 -> 18
    EXPECT_EQ(Bedrag(3, 10, 1, 3), 10);   // final: 3/100*10/3*100
    EXPECT_EQ(Bedrag(7, 10, 3, 1), 23);   // 23.33...
}

// Pot 10 × 5.00 = 50. A takes 20%, giving Bedrag(50,20,20,1) = 50 cents. B and C share places 2
// and 3 (15 + 10 = 25%), split by two: 31 each. D's group is second-to-last at 5%, giving 12. The
// six at 0 form the last group, which has a share of 0.
TEST(BerekenStand, TheWorkedExample) {
    // A 40, B and C 30, D 20, six others 0; pot 50 with the default shares.
    auto p = Poule403020({{1}, {2}, {2}, {3}, {900}, {900}, {900}, {900}, {900}, {900}});
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Pot(p->Systeem.AantalDeelnemers, p->Systeem.Inleg), 50.0L);
    EXPECT_EQ(Rij(*p, 1).Geld[1], 50);
    EXPECT_EQ(Rij(*p, 2).Geld[1], 31);
    EXPECT_EQ(Rij(*p, 3).Geld[1], 31);
    EXPECT_EQ(Rij(*p, 4).Geld[1], 12) << "second-to-last group";
    for (int d = 5; d <= 10; ++d)
        EXPECT_EQ(Rij(*p, d).Geld[1], 0) << d;
    EXPECT_EQ(Rij(*p, 1).Punten[1], 40);
    EXPECT_EQ(Rij(*p, 1).TotaalGeld, 50);
}

// As the cases use them, GeldEtappes entries 1.. are place shares and entries 26 and 27 are the
// second-to-last and last shares. Four tied at the top pool places 1..3 (20 + 15 + 10 = 45) and
// split it four ways. When everyone ties there is one group, which gets the paid places and the
// last share.
TEST(BerekenStand, PrizeMoneyOfAStage) {
    struct Geval {
        const char* naam;
        std::vector<std::vector<int>> keuzes;
        std::map<int, int> aandelen; // share entries that differ from the defaults
        std::vector<int> verwacht;   // Geld[1] of participants 1..n, cents
    };
    // Default shares 20, 15, 10, second-to-last 5, last 0; fee 5.00; 20 counting stages.
    const Geval gevallen[] = {
        {"two participants, three paid places: place 3 is paid to nobody",
         {{1}, {2}},
         {{26, 0}},
         {Bedrag(10, 20, 20, 1), Bedrag(10, 15, 20, 1)}},
        {"four tied at the top share places 1 to 3",
         Herhaal({1}, 4),
         {{26, 0}},
         std::vector<int>(4, Bedrag(20, 45, 20, 4))},
        {"all tied: the paid places and the last place, no second-to-last",
         Herhaal({900}, 5),
         {{27, 8}},
         std::vector<int>(5, Bedrag(25, 45, 20, 5) + Bedrag(25, 8, 20, 5))},
        {"tie at the bottom shares the last place; the group above is second-to-last",
         {{1}, {2}, {3}, {900}, {900}},
         {{27, 6}},
         {Bedrag(25, 20, 20, 1), Bedrag(25, 15, 20, 1),
          Bedrag(25, 10, 20, 1) + Bedrag(25, 5, 20, 1), Bedrag(25, 6, 20, 2),
          Bedrag(25, 6, 20, 2)}},
        {"a share of 0 ends the paid places",
         {{1}, {2}, {3}},
         {{2, 0}, {26, 0}},
         {Bedrag(15, 20, 20, 1), 0, 0}},
        {"a negative share (fixed amount) ends the paid places and pays nothing",
         {{1}, {2}, {3}},
         {{2, -10}, {26, -5}, {27, -3}},
         {Bedrag(15, 20, 20, 1), 0, 0}},
        {"one participant takes the top and the last place",
         {{1}},
         {{27, 10}},
         {Bedrag(5, 20, 20, 1) + Bedrag(5, 10, 20, 1)}},
        {"a tie past the last paid place takes no further shares",
         {{1}, {2}, {3}, {3}, {3}, {900}},
         {{26, 0}},
         {Bedrag(30, 20, 20, 1), Bedrag(30, 15, 20, 1), Bedrag(30, 10, 20, 3),
          Bedrag(30, 10, 20, 3), Bedrag(30, 10, 20, 3), 0}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto p = Poule403020(g.keuzes);
        // The overrides are applied to the shares before the calculation.
        for (auto [i, w] : g.aandelen)
            p->Systeem.GeldEtappes[i] = w;
        BerekenStandInGeheugen(*p);
        for (std::size_t d = 0; d < g.verwacht.size(); ++d)
            EXPECT_EQ(Rij(*p, static_cast<int>(d) + 1).Geld[1], g.verwacht[d])
                << "participant " << d + 1;
    }
}

// Participant 1 picks riders 1 and 2. Stage 1 gives 40 + 30 = 70 and stage 2 (2 first, 1 second)
// gives 70 as well. Stage 4 has weight 2, and rider 1 wins it: 40 × 2 = 80. Stage 5 has weight 0
// and scores nothing. Total 220, and AantalEtappes counts the four filled slots.
TEST(BerekenStand, StagesPointsAndThePaidRun) {
    auto p = Poule403020(Herhaal({1, 2}, 1));
    test::ZetDeelnemer(*p, 2, "Tweede", {3});
    test::ZetEtappe(*p, 2, "E2", {2, 1});
    test::ZetEtappe(*p, 4, "E4", {1, 3}, 2);    // slot 3 stays empty
    test::ZetEtappe(*p, 5, "E5", {1, 2, 3}, 0); // weight "geen"
    BerekenStandInGeheugen(*p);
    const TUitslag& a = Rij(*p, 1);
    EXPECT_EQ(p->Systeem.AantalEtappes, 4);
    EXPECT_EQ(a.Punten[1], 70);
    EXPECT_EQ(a.Punten[2], 70);
    EXPECT_EQ(a.Punten[4], 80) << "points count after the empty slot, doubled";
    EXPECT_EQ(a.Punten[5], 0) << "weight 0 scores nothing";
    EXPECT_EQ(a.TotaalPunten, 220);
    EXPECT_GT(a.Geld[2], 0);
    EXPECT_EQ(a.Geld[4], 0) << "prize money stops at the first empty stage slot";
    EXPECT_EQ(Rij(*p, 2).Geld[4], 0);
    EXPECT_EQ(p->Wielrenners[1].Punten[4], 80);
    // Index 0 holds a rider's total over all stages. Rider 1 scored 40, 30 and 80.
    EXPECT_EQ(p->Wielrenners[1].Punten[0], 40 + 30 + 80);
}

// Rider slot 1000, slot -1, a result place holding 1000 or -7, and team 51 are all treated as
// empty. Only rider 1's 40 points count, and team 1 gets them through rider 1.
TEST(BerekenStand, SlotsOutOfRangeCountAsNone) {
    auto p = Poule403020({{1, 1000, -1}, {2}});
    p->Etappes[1].Uitslag[2] = 1000;
    p->Etappes[1].Uitslag[3] = -7;
    p->Deelnemers[2].Renners[2] = 1000;
    test::ZetRenner(*p, 5, "Zonder ploeg", 51);
    test::ZetPloeg(*p, 1, "P1");
    p->Wielrenners[1].Ploeg = 1;
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Rij(*p, 1).Punten[1], 40);
    EXPECT_EQ(Rij(*p, 2).Punten[1], 0) << "place 2 holds slot 1000: nobody scores it";
    EXPECT_EQ(p->Wielrenners[1].Gekozen, 1);
    EXPECT_EQ(p->Ploegen[1].Punten, 40);
}

// Etappewinnaars limits how many places score. With 2 places, rider 3 in third gets nothing. With
// 3 it earns 20. From 25 on, place 25 adds 1. Raising it to 40 changes nothing, because the points
// table has only 25 places.
TEST(BerekenStand, ScoringPlaces) {
    struct {
        int etappewinnaars;
        int verwacht; // points of a participant who picked the riders of places 3 and 26..
    } gevallen[] = {{0, 0}, {2, 0}, {3, 20}, {25, 20 + 1}, {40, 20 + 1}};
    for (const auto& g : gevallen) {
        auto p = Poule403020({{3, 25}});
        p->Systeem.Punten[25] = 1;
        test::ZetRenner(*p, 25, "R25");
        p->Etappes[1].Uitslag[25] = 25;
        p->Systeem.Etappewinnaars = g.etappewinnaars;
        BerekenStandInGeheugen(*p);
        EXPECT_EQ(Rij(*p, 1).Punten[1], g.verwacht) << g.etappewinnaars;
    }
}

// Picking rider 1 twice scores it once (40 + 30 = 70) but counts two picks. The answer "2" to
// question 4 counts rider 2. "geen getal" counts nobody, and the team question 7 counts no rider.
TEST(BerekenStand, PicksAndPopularity) {
    auto p = Poule403020({{1, 1, 2}, {3}});
    p->Systeem.RennersPerDeelnemer = 3;
    p->Deelnemers[2].Renners[50] = 1; // a reserve never scores and is not counted
    p->Deelnemers[1].Antwoorden[4] = "2";
    p->Deelnemers[2].Antwoorden[4] = "geen getal";
    p->Deelnemers[2].Antwoorden[7] = "3"; // question 7 is about a team
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Rij(*p, 1).Punten[1], 70) << "a rider picked twice scores once";
    EXPECT_EQ(Rij(*p, 2).Punten[1], 20);
    EXPECT_EQ(p->Wielrenners[1].Gekozen, 2) << "picked twice counts twice";
    EXPECT_EQ(p->Wielrenners[2].Gekozen, 1);
    EXPECT_EQ(p->Wielrenners[2].ExtraGekozen[4], 1);
    EXPECT_EQ(p->Wielrenners[3].ExtraGekozen[7], 0);
}

// A stored answer to a rider question counts only when it reads as a whole number; a
// trailing blank makes it no number, leading blanks, a sign and leading zeros do not.
TEST(BerekenStand, RiderAnswersCountOnlyAsStrictWholeNumbers) {
    const struct {
        const char* antwoord;
        int renner; // the rider counted, 0 for none
    } gevallen[] = {
        {"7", 7},  {" 7", 7}, {"+7", 7}, {"007", 7},        {"7 ", 0},
        {"7x", 0}, {"", 0},   {"-7", 0}, {"4294967303", 0}, // 2^32 + 7 does not wrap to 7
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("\"") + g.antwoord + "\"");
        auto p = Poule403020({{1}});
        test::ZetRenner(*p, 7, "R7");
        p->Deelnemers[1].Antwoorden[4] = g.antwoord;
        BerekenStandInGeheugen(*p);
        // Summing over all riders also shows that no other rider was counted. For example,
        // "4294967303" must not land on any slot.
        EXPECT_EQ(p->Wielrenners[7].ExtraGekozen[4], g.renner == 7 ? 1 : 0);
        int geteld = 0;
        for (const TWielrenner& r : p->Wielrenners)
            geteld += r.ExtraGekozen[4];
        EXPECT_EQ(geteld, g.renner ? 1 : 0);
    }
}

// Rider 3 wins with 40, and riders 1 and 900 both have 30, ordered by slot. Rider 2 came fourth
// but scored 0, so it is ranked with the zero riders in slot order. Unused slots get ranks too, up
// to 999 for riders and 50 for teams. Teams 1 and 2 both have 30, so team 1 comes first.
TEST(BerekenStand, RanksOfRidersAndTeams) {
    auto p = Poule403020({});
    test::ZetEtappe(*p, 1, "E1", {3, 1, 900, 2});
    p->Systeem.Punten[3] = 30; // riders 1 and 900 both 30 points
    test::ZetPloeg(*p, 1, "Een");
    test::ZetPloeg(*p, 2, "Twee");
    test::ZetPloeg(*p, 3, "Drie");
    p->Wielrenners[3].Ploeg = 3;
    p->Wielrenners[900].Ploeg = 1;
    p->Wielrenners[1].Ploeg = 2;
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(p->Wielrenners[3].Plaats, 1);
    EXPECT_EQ(p->Wielrenners[1].Plaats, 2) << "equal totals: lower slot first";
    EXPECT_EQ(p->Wielrenners[900].Plaats, 3);
    EXPECT_EQ(p->Wielrenners[2].Plaats, 4);
    EXPECT_EQ(p->Wielrenners[4].Plaats, 5) << "riders without points follow in slot order";
    EXPECT_EQ(p->Wielrenners[999].Plaats, 999);
    EXPECT_EQ(p->Ploegen[3].Plaats, 1);
    EXPECT_EQ(p->Ploegen[1].Plaats, 2);
    EXPECT_EQ(p->Ploegen[2].Plaats, 3);
    EXPECT_EQ(p->Ploegen[50].Plaats, 50);
    EXPECT_EQ(p->Systeem.AantalPloegen, 3);
    EXPECT_EQ(p->Systeem.AantalWielrenners, 5);
}

// Right answers are compared ignoring case and trailing blanks. The wrong-place rule compares
// exactly. An empty right answer disables a question, but a blank one ("  ") trims to empty and so
// matches an empty answer.
TEST(BerekenStand, ExtraQuestions) {
    struct Geval {
        const char* naam;
        const char* rechts[4]; // right answers of questions 1..3 (index 0 unused)
        const char* antwoord[4];
        int verwacht[4];
    };
    // Question 1: 25 points, 2 and 3: 10 points; 5 for a rider at the wrong place.
    const Geval gevallen[] = {
        {"right answers", {"", "11", "12", "13"}, {"", "11", "12", "13"}, {0, 25, 10, 10}},
        {"case and trailing blanks do not matter",
         {"", "Jan", "Piet", "Klaas"},
         {"", "JAN  ", "piet", "klaas "},
         {0, 25, 10, 10}},
        {"two places swapped: wrong-place points for both",
         {"", "11", "12", "13"},
         {"", "12", "11", ""},
         {0, 5, 5, 0}},
        {"the wrong-place rule compares exactly",
         {"", "Jan", "Piet", "Klaas"},
         {"", "piet", "Jan ", "JAN"},
         {0, 0, 0, 0}},
        {"an empty right answer pays nobody, not even an empty answer",
         {"", "", "12", "13"},
         {"", "", "13", "12"},
         {0, 0, 0, 0}},
        {"a blank right answer pays a blank answer",
         {"", "  ", "12", "13"},
         {"", "", "x", "x"},
         {0, 25, 0, 0}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        auto p = Poule403020({{1}});
        for (int k = 1; k <= 3; ++k) {
            p->Systeem.ExtraVragen[k].Antwoord = g.rechts[k];
            p->Deelnemers[1].Antwoorden[k] = g.antwoord[k];
        }
        BerekenStandInGeheugen(*p);
        const TUitslag& u = Rij(*p, 1);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(u.Extra[k], g.verwacht[k]) << "question " << k;
        EXPECT_EQ(u.TotaalExtra, g.verwacht[1] + g.verwacht[2] + g.verwacht[3]);
        // The overall total is stage points plus extra-question points.
        EXPECT_EQ(u.Totaal, u.TotaalPunten + u.TotaalExtra);
    }
}

// The answer matches ignoring case, yet pays only once the question has a description.
TEST(BerekenStand, AQuestionWithoutTextPaysNothing) {
    auto p = Poule403020({{1}});
    p->Systeem.ExtraVragen[9].Antwoord = "Ja";
    p->Systeem.ExtraVragen[9].Punten = 7;
    p->Deelnemers[1].Antwoorden[9] = "ja";
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Rij(*p, 1).Extra[9], 0);
    p->Systeem.ExtraVragen[9].Omschrijving = "Wint Jan?";
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Rij(*p, 1).Extra[9], 7);
}

// The totals are 40, 30 and 10: participant 3 has 0 stage points plus 10 for question 4. The pot
// is 3 × 5.00 = 15, divided over one stage. Participant 2 is both second and second-to-last, and
// participant 3 is both third and last.
TEST(BerekenStand, FinalStandingsByTotalWithTheirOwnShares) {
    auto p = Poule403020({{1}, {2}, {900}});
    p->Systeem.ExtraVragen[4].Antwoord = "x";
    p->Deelnemers[3].Antwoorden[4] = "x"; // 10 points: total 10
    BerekenStandInGeheugen(*p);
    // Totals 40, 30, 10; pot 15; final shares 10, 8, 6 ... second-to-last 2, last 1.
    EXPECT_EQ(p->Uitslagen[1].Deelnemer, 1);
    EXPECT_EQ(p->Uitslagen[2].Deelnemer, 2);
    EXPECT_EQ(p->Uitslagen[3].Deelnemer, 3);
    EXPECT_EQ(Rij(*p, 1).GeldEind, Bedrag(15, 10, 1, 1));
    EXPECT_EQ(Rij(*p, 2).GeldEind, Bedrag(15, 8, 1, 1) + Bedrag(15, 2, 1, 1));
    EXPECT_EQ(Rij(*p, 3).GeldEind, Bedrag(15, 6, 1, 1) + Bedrag(15, 1, 1, 1));
}

TEST(BerekenStand, EqualTotalsKeepTheOrderOfTheLastStage) {
    // Both 30 in total; stage 2 puts participant 2 ahead, and the final order keeps that.
    auto p = Poule403020({{900, 4}, {2}});
    p->Systeem.Punten[4] = 30;
    test::ZetEtappe(*p, 1, "E1", {1, 900, 3, 4});
    test::ZetEtappe(*p, 2, "E2", {1, 2});
    // These overrides leave participant 1 with 30 from stage 1 only and participant 2 with 30 from
    // stage 2 only. The totals then tie and only the stage order can decide.
    p->Etappes[1].Uitslag[2] = 0;
    p->Etappes[2].Uitslag[2] = 0;
    p->Etappes[1].Uitslag[4] = 4;
    p->Etappes[2].Uitslag[1] = 2; // participant 2: 30 in stage 2, participant 1: 30 in stage 1
    p->Systeem.Punten[1] = 30;
    BerekenStandInGeheugen(*p);
    ASSERT_EQ(Rij(*p, 1).Totaal, Rij(*p, 2).Totaal);
    EXPECT_EQ(p->Uitslagen[1].Deelnemer, 2);
    EXPECT_EQ(p->Uitslagen[2].Deelnemer, 1);
}

// With no participants, every row of Uitslagen stays zero byte for byte. Riders and teams are
// still scored and ranked.
TEST(BerekenStand, NoParticipants) {
    auto p = Poule403020({});
    test::ZetPloeg(*p, 1, "P");
    p->Wielrenners[1].Ploeg = 1;
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(p->Systeem.AantalDeelnemers, 0);
    TUitslag nul{};
    for (int i = 1; i <= p->Uitslagen.Grootte(); ++i)
        EXPECT_EQ(std::memcmp(&p->Uitslagen[i], &nul, sizeof nul), 0);
    EXPECT_EQ(p->Wielrenners[1].Punten[0], 40);
    EXPECT_EQ(p->Ploegen[1].Punten, 40);
    EXPECT_EQ(p->Ploegen[1].Plaats, 1);
}

// Zero and negative values divide as 1. With one participant the pot is 5, so stage 1 pays
// Bedrag(5,20,1,1). The stored value keeps what was typed, and the file is still written.
TEST(BerekenStand, CountingStagesBelowOneDivideAsOne) {
    for (int meetellend : {0, -3}) {
        test::TijdelijkeMap map;
        auto p = Poule403020({{1}});
        p->WerkMap = map.pad();
        p->Systeem.MeetellendeEtappes = meetellend;
        ASSERT_FALSE(BerekenStand(*p));
        EXPECT_EQ(p->Systeem.MeetellendeEtappes, meetellend) << "stays as typed";
        EXPECT_EQ(Rij(*p, 1).Geld[1], Bedrag(5, 20, 1, 1));
        EXPECT_TRUE(std::filesystem::exists(map / "Koersgok.Uit"));
    }
}

// A second run loads the four written files. The entered tables are never written, so it copies
// them in from the first pool; it must then reproduce the same bytes.
TEST(BerekenStand, WritesTheFourFilesAndTwiceGivesTheSameBytes) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::VulVolledig(*p, 3);
    ASSERT_FALSE(BerekenStand(*p));
    const char* bestanden[] = {"Koersgok.Sys", "Koersgok.Plg", "Koersgok.Ren", "Koersgok.Uit"};
    std::vector<std::string> eerste;
    for (const char* b : bestanden)
        eerste.push_back(Inhoud(map / b));
    EXPECT_FALSE(std::filesystem::exists(map / "Koersgok.Gok")) << "entered tables are not written";
    EXPECT_FALSE(std::filesystem::exists(map / "Koersgok.Eta"));

    auto q = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*q));
    q->Deelnemers.records = p->Deelnemers.records;
    // Copies the whole Etappes record array byte for byte.
    std::memcpy(q->Etappes.records.data(), p->Etappes.records.data(), sizeof p->Etappes.records);
    ASSERT_FALSE(BerekenStand(*q));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Inhoud(map / bestanden[i]), eerste[i]) << bestanden[i];
}

TEST(BerekenStand, AFailedSaveLeavesAllFourFilesAsTheyWere) {
    test::TijdelijkeMap map;
    auto p = Poule403020({{1}});
    p->WerkMap = map.pad();
    ASSERT_FALSE(BerekenStand(*p));
    const std::string uit = Inhoud(map / "Koersgok.Uit"), sys = Inhoud(map / "Koersgok.Sys");
    test::ZetDeelnemer(*p, 2, "Nieuw", {2});
    // The write seam lets the first two blocks through and then fails each later one with ENOSPC.
    // Koersgok.Sys is written but never replaced, so no file changes until all are written, and no
    // temporary file remains.
    int blokken = 0;
    testnaad::VervangSchrijfBlok volleSchijf(
        [&](std::FILE* f, const char* data, std::size_t n) -> std::size_t {
            if (++blokken < 3)
                return std::fwrite(data, 1, n, f);
            errno = ENOSPC;
            return 0;
        });
    const MogelijkeFout fout = BerekenStand(*p);
    ASSERT_TRUE(fout);
    EXPECT_EQ(Inhoud(map / "Koersgok.Uit"), uit);
    EXPECT_EQ(Inhoud(map / "Koersgok.Sys"), sys) << "written first, but not replaced";
    EXPECT_EQ(Namen(map.pad()), VierBestanden());
}

// A rename that fails after others succeeded: the files replaced before it are put back, a
// file that did not exist before is removed again, and no temporary file stays.
TEST(BerekenStand, AFailedRenamePutsBackTheFilesReplacedBeforeIt) {
    // Each of the four renames is made to fail in turn, both over existing files and into an empty
    // folder.
    for (const bool bestonden : {true, false}) {
        for (int mislukt = 1; mislukt <= 4; ++mislukt) {
            SCOPED_TRACE(testing::Message()
                         << "rename " << mislukt << " fails, files existed " << bestonden);
            test::TijdelijkeMap map;
            auto p = Poule403020({{1}});
            p->WerkMap = map.pad();
            std::map<std::string, std::string> voor;
            if (bestonden) {
                ASSERT_FALSE(BerekenStand(*p));
                for (const std::string& naam : VierBestanden())
                    voor[naam] = Inhoud(map / naam);
            }
            test::ZetDeelnemer(*p, 2, "Nieuw", {2});
            int hernoemd = 0;
            std::string geweigerd;
            testnaad::VervangHernoem naad(
                [&](const std::filesystem::path& van, const std::filesystem::path& naar) {
                    // Only the rename numbered mislukt fails. The others go through VervangNaam,
                    // and the error must name that file with the access-denied reason.
                    if (++hernoemd == mislukt) {
                        geweigerd = naar.filename().string();
                        return EACCES;
                    }
                    return VervangNaam(van, naar);
                });
            const MogelijkeFout fout = BerekenStand(*p);
            ASSERT_TRUE(fout);
            EXPECT_EQ(fout->bestand.filename().string(), geweigerd);
            EXPECT_EQ(fout->reden, "Toegang geweigerd.");
            if (bestonden) {
                EXPECT_EQ(Namen(map.pad()), VierBestanden());
                for (const std::string& naam : VierBestanden())
                    EXPECT_EQ(Inhoud(map / naam), voor[naam]) << naam;
            } else {
                // When no file existed before, the ones already renamed into place are removed
                // again, leaving the folder empty.
                EXPECT_EQ(Namen(map.pad()), std::vector<std::string>{});
            }
        }
    }
}

// The real calculation against the literal model on many random pools, edge cases included.
TEST(BerekenStand, AgreesWithTheLiteralModelOnRandomPools) {
    // A fixed seed makes a failing round reproducible from the round number in the message.
    std::mt19937 rng(20261215);
    for (int ronde = 0; ronde < 400; ++ronde) {
        auto p = test::NieuwePoule();
        test::VulWillekeurig(*p, rng);
        // The model starts from a copy taken before the calculation. memcmp then requires the
        // system record, the riders, the teams and each result row to match byte for byte.
        auto model = std::make_unique<Poule>(*p);
        BerekenStandInGeheugen(*p);
        test::ReferentieBerekening(*model);
        ASSERT_EQ(std::memcmp(&p->Systeem, &model->Systeem, sizeof p->Systeem), 0) << ronde;
        ASSERT_EQ(std::memcmp(p->Wielrenners.records.data(), model->Wielrenners.records.data(),
                              sizeof p->Wielrenners.records),
                  0)
            << ronde;
        ASSERT_EQ(std::memcmp(p->Ploegen.records.data(), model->Ploegen.records.data(),
                              sizeof p->Ploegen.records),
                  0)
            << ronde;
        ASSERT_EQ(p->Uitslagen.Grootte(), model->Uitslagen.Grootte()) << ronde;
        for (int i = 1; i <= p->Uitslagen.Grootte(); ++i)
            ASSERT_EQ(std::memcmp(&p->Uitslagen[i], &model->Uitslagen[i], sizeof(TUitslag)), 0)
                << "round " << ronde << ", row " << i;
    }
}
