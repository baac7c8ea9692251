// The final standings report as a model: the three orders, places on ties, money cells, the
// address choice, the column options and the summary.

#include <gtest/gtest.h>

#include "closing/un_qr_eindstand.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Teksten = std::vector<std::string>;

struct Rij {
    int deelnemer;
    const char* naam;
    int totaalPunten, totaalExtra, totaalGeld, geldEind;
};

// Builds a pool with one participant and one result record per row, in the given order from result
// index 1. Each participant's address, place and e-mail are made from the name, so the address
// test can predict them. Totaal is set to points plus extra.
std::unique_ptr<Poule> PouleMet(std::initializer_list<Rij> rijen) {
    auto p = test::NieuwePoule();
    int i = 1;
    for (const Rij& r : rijen) {
        test::ZetDeelnemer(*p, r.deelnemer, r.naam, {});
        TDeelnemer& d = p->Deelnemers[r.deelnemer];
        d.Adres1 = std::string("Straat ") + r.naam;
        d.Adres2 = std::string("Dorp ") + r.naam;
        d.Email = std::string(r.naam) + "@example.org";
        TUitslag& u = p->Uitslagen[i++];
        u.Deelnemer = r.deelnemer;
        u.TotaalPunten = r.totaalPunten;
        u.TotaalExtra = r.totaalExtra;
        u.Totaal = r.totaalPunten + r.totaalExtra;
        u.TotaalGeld = r.totaalGeld;
        u.GeldEind = r.geldEind;
    }
    return p;
}

// Reads column k from the first text line of each detail band. at() throws if a band has fewer
// columns.
Teksten Kolom(const rapport::Rapport& r, std::size_t k) {
    Teksten uit;
    for (const rapport::Band& b : r.detail)
        uit.push_back(b.Teksten(0).at(k));
    return uit;
}

} // namespace

TEST(Eindstand, PointsOrderWithAllColumns) {
    auto p = PouleMet(
        {{1, "Anna", 40, 10, 0, 0}, {2, "Bert", 30, 20, 250, 1000}, {3, "Cor", 60, 5, 100, 300}});
    const auto r = BouwEindstand(*p, {});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->liggend);
    EXPECT_EQ(r->paginaKop.Teksten(0)[1], "Eindstand");
    EXPECT_EQ(r->kolomKop->Teksten(0),
              (Teksten{"Plaats", "Naam", "Etappes", "", "Vragen", "Eindstand", "", "Totaal"}));
    // Cor 65, then Anna and Bert with 50 each: one place and one blank.
    EXPECT_EQ(Kolom(*r, 0), (Teksten{"1", "2", ""}));
    // Cor's money is in cents: TotaalGeld 100 shows as € 1,00 and GeldEind 300 as € 3,00. The last
    // cell is their sum, € 4,00.
    EXPECT_EQ(r->detail[0].Teksten(0),
              (Teksten{"1", "Cor", "60", "\x80 1,00", "5", "65", "\x80 3,00", "\x80 4,00"}));
    // Anna has zero money, so her money cells stay blank rather than showing € 0,00.
    EXPECT_EQ(r->detail[1].Teksten(0), (Teksten{"2", "Anna", "40", "", "10", "50", "", ""}));
    EXPECT_EQ(r->detail[2].Teksten(0)[1], "Bert");
    // The summary adds up every row. Stage money is 0+250+100 = 350 (3,50), final money is
    // 0+1000+300 = 1300 (13,00), and together they make 16,50. Summary cells have two spaces after
    // the sign; detail cells have one.
    EXPECT_EQ(r->samenvatting->Teksten(0),
              (Teksten{"", "Totaal:", "", "\x80  3,50", "", "", "\x80  13,00", "\x80  16,50"}));
}

TEST(Eindstand, MoneyOrdersAndTheirPlaces) {
    auto p = PouleMet(
        {{1, "Anna", 0, 0, 250, 0}, {2, "Bert", 0, 0, 100, 200}, {3, "Cor", 0, 0, 0, 300}});
    auto r = BouwEindstand(*p, {.volgorde = EindstandVolgorde::GeldTotaal});
    // 3.00 for Bert and Cor, tied, before Anna's 2.50.
    EXPECT_EQ(Kolom(*r, 1), (Teksten{"Bert", "Cor", "Anna"}));
    // The tied pair gets place 1 and a blank. Anna's place counts both tied rows, so it is 3, not
    // 2.
    EXPECT_EQ(Kolom(*r, 0), (Teksten{"1", "", "3"}));
    // This order follows GeldEind: Cor 300, Bert 200, Anna 0. There are no ties, so every row gets
    // its own place.
    r = BouwEindstand(*p, {.volgorde = EindstandVolgorde::GeldEindstand});
    EXPECT_EQ(Kolom(*r, 1), (Teksten{"Cor", "Bert", "Anna"}));
    EXPECT_EQ(Kolom(*r, 0), (Teksten{"1", "2", "3"}));
}

TEST(Eindstand, ColumnOptionsBlankTheirCellsButTheSummaryCountsAll) {
    auto p = PouleMet({{1, "Anna", 40, 10, 150, 200}});
    EindstandOpties o;
    // With every points and money column switched off, only place and name are printed. The
    // summary total still counts both hidden amounts: 150+200 = 350.
    o.etappePunten = o.etappeGeld = o.vragenPunten = o.eindPunten = o.eindGeld = o.totaalGeld =
        false;
    auto r = BouwEindstand(*p, o);
    EXPECT_EQ(r->kolomKop->Teksten(0), (Teksten{"Plaats", "Naam", "", "", "", "", "", ""}));
    EXPECT_EQ(r->detail[0].Teksten(0), (Teksten{"1", "Anna", "", "", "", "", "", ""}));
    EXPECT_EQ(r->samenvatting->Teksten(0)[7], "\x80  3,50");

    o.etappeGeld = o.eindPunten = true;
    // Switching sommeren off drops the summary entirely. Switching columns back on restores only
    // their own headers.
    o.sommeren = false;
    r = BouwEindstand(*p, o);
    EXPECT_EQ(r->kolomKop->Teksten(0),
              (Teksten{"Plaats", "Naam", "Etappes", "", "", "Eindstand", "", ""}));
    EXPECT_FALSE(r->samenvatting);
}

TEST(Eindstand, AddressChoices) {
    auto p = PouleMet({{1, "Anna", 0, 0, 0, 0}});
    // Each case gives the address choice, the expected name header and the expected name cell: the
    // name joined to the chosen field with ", ".
    struct {
        AdresKeuze keuze;
        const char* kop;
        const char* naam;
    } gevallen[] = {
        {AdresKeuze::AlleenNaam, "Naam", "Anna"},
        {AdresKeuze::Adres1, "Naam, Adres", "Anna, Straat Anna"},
        {AdresKeuze::Adres2, "Naam, Plaats", "Anna, Dorp Anna"},
        {AdresKeuze::Email, "Naam, e-mail", "Anna, Anna@example.org"},
    };
    for (const auto& g : gevallen) {
        const auto r = BouwEindstand(*p, {.adres = g.keuze});
        EXPECT_EQ(r->kolomKop->Teksten(0)[1], g.kop);
        EXPECT_EQ(r->detail[0].Teksten(0)[1], g.naam);
    }
}

TEST(Eindstand, NothingToPrintWithoutParticipants) {
    auto p = test::NieuwePoule();
    // A pool without results yields no report at all.
    EXPECT_FALSE(BouwEindstand(*p, {}));
}
