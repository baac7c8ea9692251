// The grids of the stage result screen and the names it proposes for its pages.

#include <gtest/gtest.h>

#include "stages/etappe_scherm.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Teksten = std::vector<std::string>;

// Stage 2 ("E2 " with a trailing blank, weight x 2) and three participants: Anna and Bert
// tie on the stage's points.
std::unique_ptr<Poule> Voorbeeld() {
    auto p = test::NieuwePoule();
    p->Systeem.Valuta = "\x80";
    p->Systeem.RennersPerDeelnemer = 2;
    p->Systeem.Etappewinnaars = 2;
    p->Systeem.Punten[1] = 10;
    p->Systeem.Punten[2] = 6;
    test::ZetPloeg(*p, 1, "Rabo");
    test::ZetRenner(*p, 1, "Jan", 1, "12");
    p->Wielrenners[1].Nederlander = 1;
    test::ZetRenner(*p, 2, "Piet", 0, "7");
    p->Wielrenners[2].Uitgevallen = 1;
    p->Wielrenners[2].DatumUitval = "20-07-2002";
    test::ZetEtappe(*p, 1, "E1", {});
    test::ZetEtappe(*p, 2, "E2 ", {2, 1}, 2);
    p->Etappes[2].Omschrijving = "Parijs - Roubaix";
    p->Etappes[2].Datum = "10-07-2002";
    const struct {
        const char* naam;
        int punten1, punten2, geld2;
    } rijen[] = {{"Anna", 5, 12, 0}, {"Bert", 0, 12, 250}, {"Cor", 9, 20, 1000}};
    for (int i = 0; i < 3; ++i) {
        test::ZetDeelnemer(*p, i + 1, rijen[i].naam, {1, 2});
        TUitslag& u = p->Uitslagen[i + 1];
        u.Deelnemer = i + 1;
        u.Punten[1] = rijen[i].punten1;
        u.Punten[2] = rijen[i].punten2;
        u.Geld[2] = rijen[i].geld2;
        u.TotaalPunten = u.Punten[1] + u.Punten[2];
        u.TotaalGeld = u.Geld[2];
    }
    return p;
}

} // namespace

TEST(EtappeScherm, TheRidersGridShowsThePlacesWithTheStageWeight) {
    auto p = Voorbeeld();
    const Raster r = EtappeRennersRaster(*p, 2, {});
    EXPECT_EQ(r.koppen, (Teksten{"Plaats", "Naam wielrenner", "Punten"}));
    EXPECT_EQ(r.breedtes, (std::vector<int>{64, 353, 64}));
    EXPECT_EQ(r.rijen, (std::vector<Teksten>{{"1", "Piet -7-  ()", "20"},
                                             {"2", "Jan (NL) -12-  (Rabo)", "12"}}));
}

TEST(EtappeScherm, TheParticipantsGridHasAColumnPerOption) {
    auto p = Voorbeeld();
    EtappeOpties o;
    o.resterend = EtappeResterend::AlleEtappes;
    const Raster r = EtappeDeelnemersRaster(*p, 2, o);
    EXPECT_EQ(r.koppen,
              (Teksten{"Plaats", "Naam", "Etappe", "", "Totaal", "", "Renners", "Actief"}));
    EXPECT_EQ(r.breedtes, (std::vector<int>{50, 131, 50, 50, 50, 50, 50, 50}));
    // By stage points: Cor, then Anna and Bert tied; money only where there is some.
    EXPECT_EQ(r.rijen,
              (std::vector<Teksten>{{"1", "Cor", "20", "\x80 10,00", "29", "\x80 10,00", "2", "1"},
                                    {"2", "Anna", "12", "", "17", "", "2", "1"},
                                    {"", "Bert", "12", "\x80 2,50", "12", "\x80 2,50", "2", "1"}}));

    // Without "Nog resterend" there is no "Actief"; without any option only place and name.
    o.resterend = EtappeResterend::NietAfdrukken;
    EXPECT_EQ(EtappeDeelnemersRaster(*p, 2, o).koppen.back(), "Renners");
    o.etappePunten = o.etappeGeld = o.totaalPunten = o.totaalGeld = o.aantalRenners = false;
    o.adres = AdresKeuze::Email;
    const Raster kaal = EtappeDeelnemersRaster(*p, 2, o);
    EXPECT_EQ(kaal.koppen, (Teksten{"Plaats", "Naam, e-mail"}));
    EXPECT_EQ(kaal.rijen[0], (Teksten{"1", "Cor, "}));
}

TEST(EtappeScherm, WithoutParticipantsTheGridHasOneEmptyRow) {
    auto p = Voorbeeld();
    WisUitslagen(*p);
    const Raster r = EtappeDeelnemersRaster(*p, 2, {});
    ASSERT_EQ(r.Rijen(), 1);
    EXPECT_EQ(r.rijen[0], Teksten(r.koppen.size(), ""));
}

TEST(EtappeScherm, ProposedNamesAndTitle) {
    auto p = Voorbeeld();
    const TEtappe& e = p->Etappes[2];
    EXPECT_EQ(EtappePaginaNaam(e, "renners"), "etappe_E2_renners.htm");
    EXPECT_EQ(EtappePaginaNaam(e, "deelnemers"), "etappe_E2_deelnemers.htm");
    EXPECT_EQ(EtappePaginaTitel(e), "Etappe: Parijs - Roubaix ");
    // A folder separator would turn the proposal into a path.
    p->Etappes[3].Afkorting = "1/2\\b";
    EXPECT_EQ(EtappePaginaNaam(p->Etappes[3], "renners"), "etappe_1_2_b_renners.htm");
}
