// The stage report as a model: the riders' part, the participants' order and places, the
// totals up to this stage, the riders still in the race, and the parts switched off.

#include <gtest/gtest.h>

#include "stages/un_qr_etappe.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Teksten = std::vector<std::string>;

// Takes cell k of the first line of every detail band, one per participant row; at() throws if a
// row has fewer cells, so a short row fails the test.
Teksten Kolom(const rapport::Rapport& r, std::size_t k) {
    Teksten uit;
    for (const rapport::Band& b : r.detail)
        uit.push_back(b.Teksten(0).at(k));
    return uit;
}

// Stage 2 ("E2", 10-07-2002) with four participants' rows as the calculation leaves them.
std::unique_ptr<Poule> Voorbeeld() {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 3, "Rabo");
    test::ZetRenner(*p, 1, "Jan", 3, "12");
    p->Wielrenners[1].Nederlander = 1;
    test::ZetRenner(*p, 2, "Piet", 0, "7");
    test::ZetEtappe(*p, 1, "E1", {});
    // Stage 2 places: Jan on place 1, place 2 left empty, Piet on place 3, weight 2. With 10, 6
    // and 4 points per place this gives the 20, 12 and 8 the riders' part shows.
    test::ZetEtappe(*p, 2, "E2", {1, 0, 2}, 2);
    p->Etappes[2].Omschrijving = "Parijs - Roubaix";
    p->Etappes[2].Datum = "10-07-2002";
    test::ZetEtappe(*p, 3, "E3", {});
    p->Systeem.Etappewinnaars = 3;
    p->Systeem.Punten[1] = 10;
    p->Systeem.Punten[2] = 6;
    p->Systeem.Punten[3] = 4;
    // Points and money per stage 1 to 3; money is in hundredths, so 500 shows as 5,00.
    const struct {
        const char* naam;
        int punten[3];
        int geld[3];
    } rijen[] = {{"Anna", {5, 20, 1}, {0, 300, 0}},
                 {"Bert", {0, 30, 2}, {0, 500, 100}},
                 {"Cor", {9, 20, 0}, {100, 300, 0}},
                 {"Dirk", {0, 10, 19}, {0, 0, 0}}};
    for (int i = 0; i < 4; ++i) {
        test::ZetDeelnemer(*p, i + 1, rijen[i].naam, {1, 2});
        TUitslag& u = p->Uitslagen[i + 1];
        u.Deelnemer = i + 1;
        // The stage arrays are 1-based, hence punten[s - 1]. The totals add up all three stages,
        // so the full totals differ from the totals up to stage 2.
        for (int s = 1; s <= 3; ++s) {
            u.Punten[s] = rijen[i].punten[s - 1];
            u.Geld[s] = rijen[i].geld[s - 1];
            u.TotaalPunten += u.Punten[s];
            u.TotaalGeld += u.Geld[s];
        }
    }
    return p;
}

} // namespace

TEST(Etappe, TheRidersPartListsEveryPaidPlace) {
    auto p = Voorbeeld();
    auto r = BouwEtappe(*p, 2, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->paginaKop.Teksten(0)[1], "Uitslag etappe : E2");
    // The stage counts double: the header says so, as the points of the places show.
    EXPECT_EQ(r->paginaKop.Teksten(1), (Teksten{"Parijs - Roubaix (10-07-2002) - punten x 2"}));
    const rapport::Band& b = *r->titelBand;
    ASSERT_EQ(b.Regels(), 4);
    EXPECT_EQ(b.Teksten(0), (Teksten{"Plaats", "Naam wielrenner", "Punten"}));
    // The rider's cell: name, "(NL)" for a Dutch rider, the bib between dashes, then the team in
    // parentheses.
    EXPECT_EQ(b.Teksten(1), (Teksten{"1", "Jan (NL) -12-  (Rabo)", "20"}));
    // An empty place keeps its number and its points.
    EXPECT_EQ(b.Teksten(2), (Teksten{"2", "", "12"}));
    EXPECT_EQ(b.Teksten(3), (Teksten{"3", "Piet -7-  ()", "8"}));

    EtappeOpties o;
    o.rugnummer = o.ploegnaam = false;
    r = BouwEtappe(*p, 2, o);
    EXPECT_EQ(r->titelBand->Teksten(1)[1], "Jan (NL)");
    o.wielrenners = false;
    // Without the riders' part there is no title band at all, not an empty one.
    EXPECT_FALSE(BouwEtappe(*p, 2, o)->titelBand);
}

TEST(Etappe, ParticipantsInTheChosenOrderWithPlacesOnTies) {
    auto p = Voorbeeld();
    struct {
        EtappeSortering sortering;
        Teksten namen;
        Teksten plaatsen;
    } gevallen[] = {
        {EtappeSortering::PuntenEtappe, {"Bert", "Anna", "Cor", "Dirk"}, {"1", "2", "", "4"}},
        {EtappeSortering::GeldEtappe, {"Bert", "Anna", "Cor", "Dirk"}, {"1", "2", "", "4"}},
        {EtappeSortering::PuntenTotaal, {"Bert", "Cor", "Dirk", "Anna"}, {"1", "2", "", "4"}},
        {EtappeSortering::GeldTotaal, {"Bert", "Cor", "Anna", "Dirk"}, {"1", "2", "3", "4"}},
    };
    for (const auto& g : gevallen) {
        EtappeOpties o;
        o.sorteren = g.sortering;
        const auto r = BouwEtappe(*p, 2, o);
        EXPECT_EQ(Kolom(*r, 1), g.namen);
        EXPECT_EQ(Kolom(*r, 0), g.plaatsen);
    }
}

TEST(Etappe, ColumnsAndTotalsUpToThisStage) {
    auto p = Voorbeeld();
    EtappeOpties o;
    auto r = BouwEtappe(*p, 2, o);
    EXPECT_EQ(r->kolomKop->Teksten(1),
              (Teksten{"Plaats", "Naam", "Deze etappe", "", "Totaal", "", "Renners"}));
    EXPECT_EQ(r->kolomKop->Regels(), 2);
    EXPECT_EQ(r->detail[0].Teksten(0),
              (Teksten{"1", "Bert", "30", "\x80 5,00", "32", "\x80 6,00", "2"}));
    EXPECT_EQ(r->detail[3].Teksten(0), (Teksten{"4", "Dirk", "10", "", "29", "", "2"}));

    // Only stages 1 and 2 count: Bert gets 0+30 = 30 and 0+500, and Dirk gets 0+10 = 10.
    o.totalen = EtappeTotalen::TotDezeEtappe;
    r = BouwEtappe(*p, 2, o);
    EXPECT_EQ(r->detail[0].Teksten(0),
              (Teksten{"1", "Bert", "30", "\x80 5,00", "30", "\x80 5,00", "2"}));
    EXPECT_EQ(r->detail[3].Teksten(0)[4], "10");

    // No column checked: place and name only.
    o.etappePunten = o.etappeGeld = o.totaalPunten = o.totaalGeld = o.aantalRenners = false;
    r = BouwEtappe(*p, 2, o);
    // Switched-off columns keep their place as empty texts, so the row still has seven cells.
    EXPECT_EQ(r->kolomKop->Teksten(1), (Teksten{"Plaats", "Naam", "", "", "", "", ""}));
    EXPECT_EQ(r->kolomKop->Regels(), 2);
    EXPECT_EQ(r->detail[0].Teksten(0), (Teksten{"1", "Bert", "", "", "", "", ""}));
}

TEST(Etappe, RidersStillInTheRace) {
    auto p = Voorbeeld();
    TWielrenner& jan = p->Wielrenners[1];
    jan.Uitgevallen = 1;
    // Stage 2 is dated 10-07-2002, so with this date Jan still rode it.
    jan.DatumUitval = "11-07-2002"; // the day after stage 2
    struct {
        EtappeResterend resterend;
        const char* datum;
        const char* kop0;
        const char* kop1;
        const char* cel;
    } gevallen[] = {
        {EtappeResterend::NietAfdrukken, "11-07-2002", "", "Renners", "2"},
        {EtappeResterend::AlleEtappes, "11-07-2002", "Renners", "(actief)", "2 (1)"},
        {EtappeResterend::TotDezeEtappe, "11-07-2002", "Renners", "(actief)", "2 (2)"},
        {EtappeResterend::TotDezeEtappe, "10-07-2002", "Renners", "(actief)", "2 (1)"},
        {EtappeResterend::TotDezeEtappe, "", "Renners", "(actief)", "2 (1)"},
    };
    for (const auto& g : gevallen) {
        jan.DatumUitval = g.datum;
        EtappeOpties o;
        o.resterend = g.resterend;
        const auto r = BouwEtappe(*p, 2, o);
        const Teksten boven = r->kolomKop->Teksten(0);
        EXPECT_EQ(boven.empty() ? "" : boven[0], std::string(g.kop0));
        EXPECT_EQ(r->kolomKop->Teksten(1)[6], g.kop1);
        EXPECT_EQ(r->detail[0].Teksten(0)[6], g.cel) << g.datum;
    }
    // Only picks that name an occupied rider count, and only the scoring picks.
    p->Deelnemers[2].Renners[3] = 5;  // an empty slot
    p->Deelnemers[2].Renners[26] = 2; // a reserve
    p->Systeem.RennersPerDeelnemer = 25;
    EXPECT_EQ(BouwEtappe(*p, 2, {})->detail[0].Teksten(0)[6], "2");
    p->Systeem.RennersPerDeelnemer = 1;
    EXPECT_EQ(BouwEtappe(*p, 2, {})->detail[0].Teksten(0)[6], "1");
}

TEST(Etappe, PartsSwitchedOff) {
    auto p = Voorbeeld();
    EtappeOpties o;
    o.deelnemers = false;
    auto r = BouwEtappe(*p, 2, o);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->kolomKop);
    ASSERT_EQ(r->detail.size(), 1u);
    // With the participants' part off, one detail row of seven empty texts is left in its place.
    EXPECT_EQ(r->detail[0].Teksten(0), Teksten(7));

    // Without participants the riders' part alone is printed only when the participants'
    // part is off.
    auto leeg = test::NieuwePoule();
    test::ZetEtappe(*leeg, 1, "E1", {});
    // A pool with no participants gives no report under the default options. With the
    // participants' part off, the riders' part alone is still built.
    EXPECT_FALSE(BouwEtappe(*leeg, 1, {}));
    EXPECT_TRUE(BouwEtappe(*leeg, 1, o));
}

TEST(Etappe, TheWeightOfAStage) {
    TEtappe e{};
    const std::pair<int, const char*> gevallen[] = {
        {1, ""}, {0, "geen punten"}, {2, "punten x 2"}, {3, "punten x 3"}, {7, "punten x 7"}};
    for (const auto& [zwaarte, tekst] : gevallen) {
        e.Puntentelling = zwaarte;
        EXPECT_EQ(ZwaarteTekst(e), tekst) << zwaarte;
    }
    auto p = Voorbeeld();
    // At weight 1 the header line loses its " - ..." suffix.
    p->Etappes[2].Puntentelling = 1;
    EXPECT_EQ(BouwEtappe(*p, 2, {})->paginaKop.Teksten(1),
              (Teksten{"Parijs - Roubaix (10-07-2002)"}));
}

TEST(Etappe, TheStageListAndItsTexts) {
    auto p = Voorbeeld();
    EXPECT_EQ(EtappesInGebruik(*p), (std::vector<int>{1, 2, 3}));
    // An item is the abbreviation followed by the description in parentheses. ZoekEtappe matches
    // only that whole text: an empty description gives "E1 ()", and the bare abbreviation finds
    // nothing (0).
    EXPECT_EQ(EtappeItem(p->Etappes[2]), "E2 (Parijs - Roubaix)");
    EXPECT_EQ(ZoekEtappe(*p, "E2 (Parijs - Roubaix)"), 2);
    EXPECT_EQ(ZoekEtappe(*p, "E1 ()"), 1);
    EXPECT_EQ(ZoekEtappe(*p, "E2"), 0);
    EXPECT_EQ(ZoekEtappe(*p, " ()"), 0) << "an empty slot is no stage";
}
