// The rider list as a model: rows of three by team, or sorted by name or number; its export
// a row per rider.

#include <gtest/gtest.h>

#include "preparation/un_qr_wielrenners.h"
#include "support/exporttabel.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Rijen = std::vector<std::vector<std::string>>;

Rijen Cellen(const rapport::Rapport& r) {
    Rijen uit;
    for (const rapport::Band& b : r.detail)
        uit.push_back(b.Teksten(0));
    return uit;
}

std::unique_ptr<Poule> Voorbeeld() {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 2, "Rabo");
    p->Ploegen[2].Land = "NL";
    p->Ploegen[2].Punten = 35;
    test::ZetPloeg(*p, 4, "Leeg");
    p->Ploegen[4].Land = "BE";
    test::ZetRenner(*p, 1, "jan", 2, "12");
    p->Wielrenners[1].Nederlander = 1;
    p->Wielrenners[1].Punten[0] = 35;
    test::ZetRenner(*p, 3, "Piet", 2, "7");
    test::ZetRenner(*p, 4, "Klaas", 2, "103");
    test::ZetRenner(*p, 6, "Bert", 2, "8");
    test::ZetRenner(*p, 7, "Zonder", 0, "1");
    return p;
}

} // namespace

TEST(Rennerlijst, ByTeamInRowsOfThree) {
    auto p = Voorbeeld();
    auto r = BouwRennerlijst(*p, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->paginaKop.Teksten(0)[1], "Overzicht wielrenners");
    EXPECT_EQ(Cellen(*r), (Rijen{{"Rabo (NL) - 35 punten:", "", ""},
                                 {"  12, jan (NL) -35 pt.", "7, Piet -0 pt.", "103, Klaas -0 pt."},
                                 {"  8, Bert -0 pt.", "", ""},
                                 {"", "", ""},
                                 {"Leeg (BE) - 0 punten:", "", ""},
                                 {"", "", ""}}));
    EXPECT_TRUE(r->detail[0].labels[0].stijl.vet);
    EXPECT_EQ(r->detail[0].labels[0].stijl.punten, 10);
    EXPECT_FALSE(r->detail[1].labels[0].stijl.vet);
    EXPECT_EQ(r->detail[1].labels[0].stijl.punten, 8);

    RennerlijstOpties o;
    o.nummer = o.puntenRenner = o.puntenPloeg = false;
    r = BouwRennerlijst(*p, o);
    EXPECT_EQ(Cellen(*r)[0][0], "Rabo (NL):");
    EXPECT_EQ(Cellen(*r)[1], (std::vector<std::string>{"  jan (NL)", "Piet", "Klaas"}));
}

TEST(Rennerlijst, ByNameOrNumberInReadingOrder) {
    auto p = Voorbeeld();
    RennerlijstOpties o;
    o.volgorde = RennerlijstVolgorde::Naam;
    auto r = BouwRennerlijst(*p, o);
    ASSERT_TRUE(r);
    EXPECT_EQ(Cellen(*r), (Rijen{{"Bert -8- (Rabo) -0 pt.", "jan (NL) -12- (Rabo) -35 pt.",
                                  "Klaas -103- (Rabo) -0 pt."},
                                 {"Piet -7- (Rabo) -0 pt.", "Zonder -1- () -0 pt.", ""},
                                 {"", "", ""}}));
    EXPECT_FALSE(r->detail[0].labels[0].stijl.vet);

    o.volgorde = RennerlijstVolgorde::Nummer;
    o.nummer = false; // plays no part in this order
    o.puntenRenner = false;
    r = BouwRennerlijst(*p, o);
    EXPECT_EQ(Cellen(*r), (Rijen{{"   1, Zonder ()", "   7, Piet (Rabo)", "   8, Bert (Rabo)"},
                                 {"  12, jan (NL) (Rabo)", " 103, Klaas (Rabo)", ""},
                                 {"", "", ""}}));
}

TEST(Rennerlijst, NothingToPrint) {
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 1, "Zonder ploeg");
    EXPECT_FALSE(BouwRennerlijst(*p, {}));
    RennerlijstOpties o;
    o.volgorde = RennerlijstVolgorde::Naam;
    EXPECT_TRUE(BouwRennerlijst(*p, o));
    p->Wielrenners[1].Naam.wis();
    EXPECT_FALSE(BouwRennerlijst(*p, o));
}

// The exports: one row per rider in the printed order under a heading on every column, with
// the fields the printed list shows.
TEST(Rennerlijst, ExportsOneRowPerRiderWithThePrintedFields) {
    using V = RennerlijstVolgorde;
    struct {
        const char* naam;
        RennerlijstOpties opties;
        std::vector<std::string> tabel;
    } gevallen[] = {
        // By team: riders without a team are not printed, a team without riders has no row.
        {"defaults",
         {},
         {"Rugnummer;Naam;Nederlander;Ploeg;Land;Punten ploeg;Punten", "#12;jan;ja;Rabo;NL;#35;#35",
          "#7;Piet;nee;Rabo;NL;#35;#0", "103b;Klaas;nee;Rabo;NL;#35;#0",
          "#8;Bert;nee;Rabo;NL;#35;#0"}},
        {"by team without numbers or points",
         {V::Ploeg, false, false, false},
         {"Naam;Nederlander;Ploeg;Land", "jan;ja;Rabo;NL", "Piet;nee;Rabo;NL", "Klaas;nee;Rabo;NL",
          "Bert;nee;Rabo;NL"}},
        // The team's country and points are printed only by team.
        {"by name",
         {V::Naam, false, false, true},
         {"Naam;Nederlander;Ploeg", "Bert;nee;Rabo", "jan;ja;Rabo", "Klaas;nee;Rabo",
          "Piet;nee;Rabo", "Zonder;nee;"}},
        // By number the bib is printed whatever the check box says; the rows in the order of
        // the printed texts, a bib that is no number stays a text.
        {"by number",
         {V::Nummer, false, true, true},
         {"Rugnummer;Naam;Nederlander;Ploeg;Punten", "#1;Zonder;nee;;#0", "#7;Piet;nee;Rabo;#0",
          "#8;Bert;nee;Rabo;#0", "#12;jan;ja;Rabo;#35", "103b;Klaas;nee;Rabo;#0"}},
    };
    auto p = Voorbeeld();
    p->Wielrenners[4].Rugnummer = "103b";
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto r = BouwRennerlijst(*p, g.opties);
        ASSERT_TRUE(r);
        EXPECT_EQ(test::ExportTabelTekst(*r), g.tabel);
    }
}
