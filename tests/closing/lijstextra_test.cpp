// The extra questions report as a model: the question block, the question columns, the
// ranking by question points, and the two parts switched off.

#include <gtest/gtest.h>

#include "closing/un_qr_lijstextra.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Teksten = std::vector<std::string>;

// Questions 1, 2 and 5; three participants with question points.
std::unique_ptr<Poule> Voorbeeld() {
    // Clears every question's description first, so that only the questions set below count; slot
    // 7 is then given a blank one.
    auto p = test::NieuwePoule();
    for (int k = 1; k <= MaxVragen; ++k)
        p->Systeem.ExtraVragen[k].Omschrijving.wis();
    test::ZetPloeg(*p, 4, "Rabobank");
    // Rider 7 rides for team 4, so the answer "7" to a question of kind 0 shows as "Boogerd", and
    // "4" to a question of kind 1 shows as "Rabobank".
    test::ZetRenner(*p, 7, "Boogerd", 4);
    auto vraag = [&](int k, const char* tekst, int soort, const char* antwoord, int punten,
                     int fout) {
        TExtraVraag& v = p->Systeem.ExtraVragen[k];
        v.Omschrijving = tekst;
        v.Soort = soort;
        v.Antwoord = antwoord;
        v.Punten = punten;
        v.PuntenFoutePlaats = fout;
    };
    // A question of kind 0 takes a rider's number and kind 1 a team's number. Kind 2 takes free
    // text, shown as typed, trailing space included. A nonzero last argument shows as "25 / 5" in
    // the points column; zero shows the points alone.
    vraag(1, "Gele trui", 0, "7", 25, 5);
    vraag(2, "Beste ploeg", 1, "4", 10, 0);
    vraag(5, "Aantal Nederlanders", 2, "3 ", 15, 0);
    // Only spaces counts as no question. Its column stays empty and its points stay hidden.
    p->Systeem.ExtraVragen[7].Omschrijving = "   "; // blank: no question
    const struct {
        const char* naam;
        int extra[3]; // questions 1, 2, 5
    } rijen[] = {{"Anna", {0, 10, 0}}, {"Bert", {25, 0, 15}}, {"Cor", {5, 0, 5}}};
    for (int i = 0; i < 3; ++i) {
        test::ZetDeelnemer(*p, i + 1, rijen[i].naam, {});
        TUitslag& u = p->Uitslagen[i + 1];
        u.Deelnemer = i + 1;
        u.Extra[1] = rijen[i].extra[0];
        u.Extra[2] = rijen[i].extra[1];
        u.Extra[5] = rijen[i].extra[2];
        // The 99 would show up in any question 7 cell, so every empty cell there proves blank
        // questions are skipped.
        u.Extra[7] = 99; // not a question: never shown
        // Totals leave question 7 out: Anna 10, Bert 40, Cor 10.
        u.TotaalExtra = u.Extra[1] + u.Extra[2] + u.Extra[5];
    }
    return p;
}

} // namespace

TEST(LijstExtra, TheQuestionBlock) {
    auto p = Voorbeeld();
    const auto r = BouwLijstExtra(*p, {});
    ASSERT_TRUE(r);
    // With default options the report is printed in landscape.
    EXPECT_TRUE(r->liggend);
    EXPECT_EQ(r->titel, "Lijst extra vragen");
    EXPECT_EQ(r->paginaKop.Teksten(0)[1], "Overzicht extra vragen");
    const rapport::Band& b = *r->titelBand;
    // One heading line plus one line per existing question (1, 2 and 5), in question order.
    ASSERT_EQ(b.Regels(), 4);
    EXPECT_EQ(b.Teksten(0), (Teksten{"Nr", "Vraag", "Juiste antwoord", "Punten"}));
    EXPECT_EQ(b.Teksten(1), (Teksten{"1", "Gele trui", "Boogerd", "25 / 5"}));
    EXPECT_EQ(b.Teksten(2), (Teksten{"2", "Beste ploeg", "Rabobank", "10"}));
    EXPECT_EQ(b.Teksten(3), (Teksten{"5", "Aantal Nederlanders", "3 ", "15"}));
}

TEST(LijstExtra, RightAnswersThatNameNothingAreEmpty) {
    auto p = Voorbeeld();
    struct {
        int soort;
        const char* antwoord;
        const char* getoond;
    } gevallen[] = {{0, "7", "Boogerd"},  {0, "1000", ""}, {0, "zeven", ""},    {0, "", ""},
                    {1, "4", "Rabobank"}, {1, "51", ""},   {2, "vrij", "vrij"}, {3, "7", ""}};
    for (const auto& g : gevallen) {
        p->Systeem.ExtraVragen[1].Soort = g.soort;
        p->Systeem.ExtraVragen[1].Antwoord = g.antwoord;
        EXPECT_EQ(JuisteAntwoord(*p, 1), g.getoond) << g.soort << " " << g.antwoord;
    }
}

TEST(LijstExtra, ParticipantsByQuestionPointsWithColumnsForExistingQuestions) {
    auto p = Voorbeeld();
    // Anna's total becomes 40, tying with Bert (25 + 15) while Cor stays at 10. The tied second
    // row gets an empty place, and Cor gets place 3, not 2.
    p->Uitslagen[1].Extra[2] = 40; // Anna ties with Bert at 40
    p->Uitslagen[1].TotaalExtra = 40;
    for (bool blok : {true, false}) {
        // The first option switches the question block, the second the participants part.
        const auto r = BouwLijstExtra(*p, {blok, true});
        EXPECT_EQ(r->titelBand.has_value(), blok);
        // Thirteen columns: place, name, one per question slot, then the total. Slots without a
        // question have an empty heading.
        EXPECT_EQ(r->kolomKop->Teksten(0), (Teksten{"Plaats", "Naam", "Vraag 1", "Vraag 2", "", "",
                                                    "Vraag 5", "", "", "", "", "", "Totaal"}));
        ASSERT_EQ(r->detail.size(), 3u);
        EXPECT_EQ(r->detail[0].Teksten(0),
                  (Teksten{"1", "Anna", "0", "40", "", "", "0", "", "", "", "", "", "40"}));
        EXPECT_EQ(r->detail[1].Teksten(0),
                  (Teksten{"", "Bert", "25", "0", "", "", "15", "", "", "", "", "", "40"}));
        EXPECT_EQ(r->detail[2].Teksten(0)[0], "3");
    }
}

TEST(LijstExtra, PartsSwitchedOff) {
    auto p = Voorbeeld();
    const auto r = BouwLijstExtra(*p, {false, false});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->titelBand);
    EXPECT_FALSE(r->kolomKop);
    ASSERT_EQ(r->detail.size(), 1u);
    // With both parts off there is still one detail line of thirteen empty texts.
    EXPECT_EQ(r->detail[0].Teksten(0), Teksten(13));

    // Nobody to list: nothing at all, not even the question block.
    auto leeg = test::NieuwePoule();
    // An empty pool with the participants part on gives no report at all. With that part off, the
    // report is still built.
    EXPECT_FALSE(BouwLijstExtra(*leeg, {true, true}));
    EXPECT_TRUE(BouwLijstExtra(*leeg, {true, false}));
}
