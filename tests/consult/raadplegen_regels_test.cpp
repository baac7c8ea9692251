// The lists and details of the consult window, without a window: columns, places and ties,
// the order each standings list leaves for the next, and what each detail tab shows.

#include <gtest/gtest.h>

#include "consult/raadpleegpoule.h"
#include "consult/raadplegen_regels.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Teksten = std::vector<std::string>;

Teksten Kolom(const Raster& r, int k) {
    Teksten uit;
    for (int rij = 0; rij < r.Rijen(); ++rij)
        uit.push_back(r.Cel(rij, k));
    return uit;
}

} // namespace

// Each standings list orders the table starting from the order the list before it left:
// Totaalstand from the calculation's, Tussenstand from Totaalstand's, Extra vragen from
// Tussenstand's. The ties show it: Anna before Bert (both 5,00) as calculated, Dirk before
// Bert (both 20 points) because Dirk leads the Totaalstand.
TEST(Raadplegen, TheStandingsListsChainTheirOrderAndNumberTies) {
    auto p = test::Raadpleegpoule();
    const Lijsten l = VulLijsten(*p);

    EXPECT_EQ(Kolom(l.totaalstand, 1), (Teksten{"Dirk", "Anna", "Bert", "Cor"}));
    EXPECT_EQ(Kolom(l.totaalstand, 0), (Teksten{"1", "2", "", "4"}));
    EXPECT_EQ(Kolom(l.tussenstand, 1), (Teksten{"Anna", "Cor", "Dirk", "Bert"}));
    EXPECT_EQ(Kolom(l.tussenstand, 0), (Teksten{"1", "", "3", ""}));
    EXPECT_EQ(Kolom(l.extraVragen, 1), (Teksten{"Cor", "Anna", "Dirk", "Bert"}));
    EXPECT_EQ(Kolom(l.extraVragen, 0), (Teksten{"1", "2", "", ""}));
    // The table stays in the order of the last list.
    EXPECT_EQ(p->Deelnemers[p->Uitslagen[1].Deelnemer].Naam.str(), "Cor");
    EXPECT_EQ(p->Uitslagen[5].Deelnemer, 0);
}

TEST(Raadplegen, TotaalstandColumnsAndMoney) {
    auto p = test::Raadpleegpoule();
    const Raster r = VulTotaalstand(*p);
    EXPECT_EQ(r.koppen, (Teksten{"Plaats", "Naam deelnemer", "Etappes", "", "Extra vragen",
                                 "Totaal punten", "Eindstand", "Totaal"}));
    EXPECT_EQ(r.breedtes, (std::vector<int>{50, 155, 70, 70, 70, 70, 70, 69}));
    // Anna: stage money 3,00 and final money 2,00; nothing is left out for zero.
    EXPECT_EQ(r.rijen[1],
              (Teksten{"2", "Anna", "30", "\x80 3,00", "5", "35", "\x80 2,00", "\x80 5,00"}));
    EXPECT_EQ(r.rijen[3][6], "\x80 0,00");
}

TEST(Raadplegen, AnEmptyTotaalstandKeepsOneEmptyRowTheOtherListsNone) {
    auto p = test::NieuwePoule();
    const Lijsten l = VulLijsten(*p);
    ASSERT_EQ(l.totaalstand.Rijen(), 1);
    EXPECT_EQ(l.totaalstand.rijen[0], Teksten(8));
    for (const Raster* r : {&l.tussenstand, &l.extraVragen, &l.wielrenners, &l.ploegen, &l.etappes})
        EXPECT_EQ(r->Rijen(), 0);
}

// Without prize money everybody ties: only the first row has a number.
TEST(Raadplegen, NobodyWithPrizeMoneyIsOneTie) {
    auto p = test::Raadpleegpoule();
    for (TUitslag& u : p->Uitslagen)
        u.TotaalGeld = u.GeldEind = 0;
    EXPECT_EQ(Kolom(VulTotaalstand(*p), 0), (Teksten{"1", "", "", ""}));
}

TEST(Raadplegen, TussenstandHasAColumnPairPerStageLatestFirst) {
    auto p = test::Raadpleegpoule();
    const Raster r = VulTussenstand(*p);
    EXPECT_EQ(r.koppen, (Teksten{"Plaats", "Naam deelnemer", "Totaal", "", "Etappe", "E4", "Etappe",
                                 "E2", "Etappe", "E1"}));
    EXPECT_EQ(r.breedtes, (std::vector<int>{50, 150, 60, 60, 64, 50, 64, 50, 64, 50}));
    // Anna: 0 in E4, 20 and 3,00 in E2, 10 in E1.
    EXPECT_EQ(r.rijen[0], (Teksten{"1", "Anna", "30", "\x80 3,00", "0", "\x80 0,00", "20",
                                   "\x80 3,00", "10", "\x80 0,00"}));
}

// Question 2 has no text: no column, and the others keep their own points.
TEST(Raadplegen, ExtraVragenHasAColumnPerQuestionWithAText) {
    auto p = test::Raadpleegpoule();
    const Raster r = VulExtraVragen(*p);
    EXPECT_EQ(r.koppen, (Teksten{"Plaats", "Naam deelnemer", "Totaal", "Gele trui", "Beste ploeg",
                                 "Aantal uitvallers"}));
    EXPECT_EQ(r.breedtes, (std::vector<int>{50, 150, 60, 100, 100, 100}));
    EXPECT_EQ(r.rijen[0], (Teksten{"1", "Cor", "8", "5", "0", "3"}));
    EXPECT_EQ(r.rijen[3], (Teksten{"", "Dirk", "5", "0", "0", "5"}));
}

TEST(Raadplegen, RidersAndTeamsFollowTheirRank) {
    auto p = test::Raadpleegpoule();
    const Raster w = VulWielrenners(*p);
    EXPECT_EQ(w.koppen, (Teksten{"Plaats", "Naam wielrenner", "Ploeg", "Uit?", "Punten"}));
    ASSERT_EQ(w.Rijen(), 4); // the empty slot with a rank gives no row
    EXPECT_EQ(w.rijen[0], (Teksten{"1", "Piet", "Jumbo", "", "40"}));
    EXPECT_EQ(w.rijen[1], (Teksten{"2", "Jan", "Rabo", "", "20"}));
    EXPECT_EQ(w.rijen[2], (Teksten{"", "Kees", "Rabo", "14-07-2002", "20"}));
    EXPECT_EQ(w.rijen[3], (Teksten{"4", "Joop", "Quick", "", "5"}));

    const Raster t = VulPloegen(*p);
    EXPECT_EQ(t.koppen, (Teksten{"Plaats", "Naam ploeg", "Punten", "Renners", "Actief"}));
    EXPECT_EQ(t.rijen, (std::vector<Teksten>{{"1", "Rabo", "40", "2", "1"},
                                             {"", "Jumbo", "40", "1", "1"},
                                             {"3", "Quick", "5", "1", "1"}}));
}

TEST(Raadplegen, EtappesListsTheStagesInUse) {
    auto p = test::Raadpleegpoule();
    const Raster r = VulEtappes(*p);
    EXPECT_EQ(r.koppen, (Teksten{"Naam", "Omschrijving", "Datum"}));
    EXPECT_EQ(r.rijen, (std::vector<Teksten>{{"E1", "Proloog", ""},
                                             {"E2", "Parijs - Roubaix", "10-07-2002"},
                                             {"E4", "Alpe d'Huez", ""}}));
}

TEST(Raadplegen, TheParticipantTab) {
    auto p = test::Raadpleegpoule();
    p->Systeem.EmailInvullen = 1;
    const DeelnemerDetail d = ToonDeelnemer(*p, 1);
    EXPECT_EQ(d.naam, "Anna");
    EXPECT_EQ(d.email, "anna@voorbeeld.nl");
    EXPECT_EQ(d.adresKop, "Straat");
    EXPECT_EQ(d.plaatsKop, "Woonplaats");
    EXPECT_EQ(d.adres2, "Utrecht");
    EXPECT_TRUE(d.toonEmail);
    // The two picks, not the reserve.
    EXPECT_EQ(d.wielrenners.koppen, (Teksten{"Naam wielrenner", "Uit?", "Punten"}));
    EXPECT_EQ(d.wielrenners.rijen, (std::vector<Teksten>{{"Jan", "", "20"}, {"Piet", "", "40"}}));
    // The reserve apart, with its priority.
    EXPECT_EQ(d.reserves.koppen, (Teksten{"Reserve", "Naam wielrenner"}));
    EXPECT_EQ(d.reserves.rijen, (std::vector<Teksten>{{"1", "Kees"}}));
    // Stage amounts without the currency.
    EXPECT_EQ(
        d.etappes.rijen,
        (std::vector<Teksten>{{"E1", "10", "0,00"}, {"E2", "20", "3,00"}, {"E4", "0", "0,00"}}));
    // Answers shown by the question's kind: a rider, a team, a text.
    EXPECT_EQ(d.vragen.koppen, (Teksten{"Vraag", "Ingevuld", "Antwoord", "Punten"}));
    EXPECT_EQ(d.vragen.rijen, (std::vector<Teksten>{{"Gele trui", "Jan", "Jan", "5"},
                                                    {"Beste ploeg", "Jumbo", "Jumbo", "0"},
                                                    {"Aantal uitvallers", "40", "42", "0"}}));

    // A participant without a score row: names, but no amounts.
    test::ZetDeelnemer(*p, 7, "Eva", {9});
    const DeelnemerDetail e = ToonDeelnemer(*p, 7);
    EXPECT_EQ(e.wielrenners.rijen, (std::vector<Teksten>{{"", "", "0"}}));
    EXPECT_TRUE(e.reserves.rijen.empty());

    // Reserves in their order of priority; an entry that names no rider in use is skipped,
    // and only as many as the pool asks for count.
    test::ZetDeelnemer(*p, 8, "Fien", {1}, {5, 0, 2, 3});
    p->Systeem.AantalReserves = 3;
    EXPECT_EQ(ToonDeelnemer(*p, 8).reserves.rijen,
              (std::vector<Teksten>{{"1", "Joop"}, {"2", "Piet"}}));
    EXPECT_EQ(Kolom(e.etappes, 1), Teksten(3));
    EXPECT_EQ(Kolom(e.vragen, 3), Teksten(3));
}

TEST(Raadplegen, AnswersOutsideTheirTableShowNothing) {
    auto p = test::Raadpleegpoule();
    struct Geval {
        int soort;
        const char* antwoord;
        const char* getoond;
    };
    for (const Geval& g :
         {Geval{0, "2", "Piet"}, Geval{0, "0", ""}, Geval{0, "1000", ""}, Geval{0, "Piet", ""},
          Geval{1, "4", "Quick"}, Geval{1, "51", ""}, Geval{2, " 7 ", " 7 "}, Geval{3, "1", ""}}) {
        p->Systeem.ExtraVragen[1].Soort = g.soort;
        EXPECT_EQ(AntwoordTekst(*p, 1, g.antwoord), g.getoond) << g.soort << " " << g.antwoord;
    }
}

TEST(Raadplegen, TheStageTabShowsEveryPaidPlace) {
    auto p = test::Raadpleegpoule();
    const EtappeDetail e = ToonEtappe(*p, 2);
    EXPECT_EQ(e.afkorting, "E2");
    EXPECT_EQ(e.omschrijving, "Parijs - Roubaix");
    EXPECT_EQ(e.datum, "10-07-2002");
    // Weight x 2; the empty second place keeps its points.
    EXPECT_EQ(e.uitslag.rijen,
              (std::vector<Teksten>{{"1", "Jan", "20"}, {"2", "", "12"}, {"3", "Piet", "8"}}));
}

TEST(Raadplegen, TheRiderTabAndWhoPickedHim) {
    auto p = test::Raadpleegpoule();
    p->Systeem.ExtraVragen[4].Soort = 0; // a rider question too, now
    const WielrennerDetail w = ToonWielrenner(*p, 1);
    EXPECT_EQ(w.naam, "Jan");
    EXPECT_EQ(w.ploeg, "Rabo");
    EXPECT_EQ(w.rugnummer, "11");
    EXPECT_EQ(w.nederlander, "Ja");
    EXPECT_EQ(w.uitgevallen, "Nee");
    ASSERT_EQ(w.popiItems.size(), 3u);
    EXPECT_EQ(w.popiItems[0].tekst, "Etappes (3)");
    EXPECT_EQ(w.popiItems[1].tekst, "1: Gele trui (1)");
    EXPECT_EQ(w.popiItems[2].tekst, "4: Aantal uitvallers (0)");
    EXPECT_EQ(w.popiItems[2].vraag, 4);
    EXPECT_EQ(w.etappes.koppen, (Teksten{"Etappe", "", "Punten"}));
    EXPECT_EQ(w.etappes.rijen, (std::vector<Teksten>{{"E1", "Proloog", "0"},
                                                     {"E2", "Parijs - Roubaix", "20"},
                                                     {"E4", "Alpe d'Huez", "0"}}));
    // Picked by Anna, Cor and Dirk (Bert took Joop instead).
    EXPECT_EQ(Kolom(w.popi, 0), (Teksten{"Anna", "Cor", "Dirk"}));
    EXPECT_EQ(Kolom(Populariteit(*p, 1, w.popiItems[1]), 0), (Teksten{"Anna"}));

    // Dropped out: the date, cut to 17 characters in all.
    const WielrennerDetail k = ToonWielrenner(*p, 3);
    EXPECT_EQ(k.uitgevallen, "Ja, op 14-07-2002");
    p->Wielrenners[3].DatumUitval = "14 juli 2002";
    EXPECT_EQ(ToonWielrenner(*p, 3).uitgevallen, "Ja, op 14 juli 20");
}

// Kees is everybody's reserve: not counted as picked, but every participant is listed under
// the stages item, once per entry that names him.
TEST(Raadplegen, AReserveIsListedButNotCounted) {
    auto p = test::Raadpleegpoule();
    p->Deelnemers[4].Renners[49] = 3;
    const WielrennerDetail k = ToonWielrenner(*p, 3);
    EXPECT_EQ(k.popiItems[0].tekst, "Etappes (0)");
    EXPECT_EQ(k.popi.Rijen(), 0) << "filled only when he was picked";
    EXPECT_EQ(Kolom(Populariteit(*p, 3, k.popiItems[0]), 0),
              (Teksten{"Anna", "Bert", "Cor", "Dirk", "Dirk"}));
}

TEST(Raadplegen, TheTeamTabListsItsRiders) {
    auto p = test::Raadpleegpoule();
    const PloegDetail t = ToonPloeg(*p, 1);
    EXPECT_EQ(t.naam, "Rabo");
    EXPECT_EQ(t.land, "NL");
    EXPECT_EQ(t.ploegleider, "Theo");
    EXPECT_EQ(t.renners.koppen, (Teksten{"Wielrenner", "Ned?", "Uit?", "Punten"}));
    EXPECT_EQ(t.renners.rijen,
              (std::vector<Teksten>{{"Jan", "Ja", "", "20"}, {"Kees", "", "14-07-2002", "20"}}));
    EXPECT_EQ(ToonPloeg(*p, 3).renners.Rijen(), 0);
}
