// The stage dialog's rules without a window (places, the grid to and from the record,
// deleting) and the reading of a pasted finishing order, with a table of lines as results
// sites print them.

#include <gtest/gtest.h>

#include "pool/tekst.h"
#include "stages/etappeuitslag_regels.h"
#include "stages/plakuitslag.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

TEST(AantalPlaatsen, EtappewinnaarsBinnenWatEenEtappeBevat) {
    const std::pair<int, int> gevallen[] = {{-3, 0}, {0, 0}, {10, 10}, {25, 25}, {40, 25}};
    for (const auto& [winnaars, plaatsen] : gevallen) {
        TSysteem s{};
        s.Etappewinnaars = winnaars;
        EXPECT_EQ(AantalPlaatsen(s), plaatsen) << winnaars;
    }
}

std::vector<int> Plaatsen(const TEtappe& e, int n) {
    std::vector<int> uit;
    for (int k = 1; k <= n; ++k)
        uit.push_back(e.Uitslag[k]);
    return uit;
}

std::unique_ptr<Poule> KleinePoule() {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Visma");
    test::ZetRenner(*p, 1, "Vingegaard", 1, "11");
    test::ZetRenner(*p, 2, "Van Aert", 1, "12");
    test::ZetRenner(*p, 3, "Zonder", 0, "7");
    test::ZetRenner(*p, 4, "Van Aert", 0, "99"); // the same name as slot 2
    return p;
}

TEST(Uitslag, DePlaatsenTonenDeRennersEnNietsVoorOngeldigeSlots) {
    auto p = KleinePoule();
    test::ZetEtappe(*p, 3, "E3", {2, 0, 3, 1000, -1, 1});
    const std::vector<int> renners = UitslagRenners(*p, 3, 7);
    EXPECT_EQ(renners, (std::vector<int>{2, 0, 3, 0, 0, 1, 0}));
    std::vector<std::string> teksten;
    for (int r : renners)
        teksten.push_back(PlaatsTekst(*p, r));
    EXPECT_EQ(teksten, (std::vector<std::string>{"Van Aert (Visma)", "", "Zonder ()", "", "",
                                                 "Vingegaard (Visma)", ""}));
    EXPECT_EQ(PlaatsTekst(*p, 1000), "");
    EXPECT_EQ(UitslagRenners(*p, 3, 40).size(), 25u);
    EXPECT_TRUE(UitslagRenners(*p, 3, -1).empty());
}

TEST(Uitslag, OpslaanHoudtDePlaatsenErboven) {
    auto p = KleinePoule();
    TEtappe& e = p->Etappes[2];
    for (int k = 1; k <= MaxPlaatsen; ++k)
        e.Uitslag[k] = 1; // an old result with all 25 places
    // The slot of each place as it is: slot 4, the second "Van Aert", stays himself.
    SlaUitslagOp(*p, 2, {4, 0, 2, 3, 0});
    EXPECT_EQ(Plaatsen(e, 5), (std::vector<int>{4, 0, 2, 3, 0}));
    // The places beyond the grid keep their rider...
    for (int k = 6; k <= MaxPlaatsen; ++k)
        EXPECT_EQ(e.Uitslag[k], 1) << k;
    // ...unless he is on a shown place now: he never holds two.
    SlaUitslagOp(*p, 2, {1});
    EXPECT_EQ(e.Uitslag[1], 1);
    EXPECT_EQ(e.Uitslag[4], 3); // beyond the one place now: kept
    for (int k = 6; k <= MaxPlaatsen; ++k)
        EXPECT_EQ(e.Uitslag[k], 0) << k;
    // No places shown: the stage stays as it is.
    SlaUitslagOp(*p, 2, {});
    EXPECT_EQ(Plaatsen(e, 5), (std::vector<int>{1, 0, 2, 3, 0}));
}

TEST(Uitslag, EenNieuweEtappeKrijgtDeDagNaDeVorige) {
    auto p = KleinePoule();
    EXPECT_EQ(VoorgesteldeDatum(*p, 1), Vandaag()); // nothing before it
    test::ZetEtappe(*p, 1, "E1", {});
    p->Etappes[1].Datum = "31-07-2025";
    test::ZetEtappe(*p, 2, "RUST", {}); // without a date: looked past
    EXPECT_EQ(DatumTekst(VoorgesteldeDatum(*p, 3)), "01-08-2025");
    EXPECT_EQ(DatumTekst(VoorgesteldeDatum(*p, 1)), "31-07-2025"); // its own date
    p->Etappes[5].Datum = "10-08-2025"; // a deleted stage keeps its date: shown as it was
    EXPECT_EQ(DatumTekst(VoorgesteldeDatum(*p, 5)), "10-08-2025");
}

TEST(Uitslag, EenRennerStaatOpEenPlaats) {
    std::vector<int> renners{3, 0, 1};
    EXPECT_FALSE(PlaatsRenner(renners, 1, 3));
    EXPECT_TRUE(PlaatsRenner(renners, 0, 3));  // its own place again
    EXPECT_TRUE(PlaatsRenner(renners, 2, 2));  // replaces slot 1
    EXPECT_FALSE(PlaatsRenner(renners, 3, 1)); // no such row
    EXPECT_FALSE(PlaatsRenner(renners, -1, 1));
    EXPECT_FALSE(PlaatsRenner(renners, 1, 0)); // no rider
    EXPECT_FALSE(PlaatsRenner(renners, 1, 1000));
    EXPECT_EQ(renners, (std::vector<int>{3, 0, 2}));
    EXPECT_TRUE(PlaatsRenner(renners, 1, 1));
    EXPECT_EQ(renners, (std::vector<int>{3, 1, 2}));
}

TEST(Uitslag, EersteLegePlaatsOfAndersDeEerste) {
    const struct {
        std::vector<int> renners;
        int rij;
    } gevallen[] = {
        {{}, -1},       {{0, 0, 0}, 0}, {{4, 0, 7, 0}, 1},
        {{4, 5, 0}, 2}, {{4, 5}, 0}, // all filled: back to the first
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(EersteLegePlaats(g.renners), g.rij) << ::testing::PrintToString(g.renners);
}

TEST(Uitslag, WissenHoudtDatumEnPuntentelling) {
    auto p = KleinePoule();
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3}, 3);
    p->Etappes[1].Omschrijving = "Utrecht - Utrecht";
    p->Etappes[1].Datum = "01-07-2025";
    WisEtappe(*p, 1);
    const TEtappe& e = p->Etappes[1];
    EXPECT_FALSE(Bezet(e));
    EXPECT_EQ(e.Omschrijving.str(), "");
    EXPECT_EQ(e.Datum.str(), "01-07-2025");
    EXPECT_EQ(e.Puntentelling, 3);
    for (int k = 1; k <= MaxPlaatsen; ++k)
        EXPECT_EQ(e.Uitslag[k], 0);
}

// A peloton as a pool holds it (Windows-1252, accents Windows-1252 has, first name first),
// with two riders sharing a surname and two sharing a surname and an initial letter.
enum Slot {
    Pogacar = 1,
    Vingegaard,
    Evenepoel,
    VanAert,
    AdamYates,
    SimonYates,
    VanDerPoel,
    MadsPedersen,
    CasperPedersen,
    OConnor,
    Gregoire,
    KraghAndersen,
    Bernal,
};

std::unique_ptr<Poule> Peloton() {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "UAE Team Emirates");
    test::ZetPloeg(*p, 2, "Visma | Lease a Bike");
    test::ZetPloeg(*p, 3, "Jayco AlUla");
    test::ZetPloeg(*p, 4, "Lidl-Trek");
    const std::tuple<int, const char*, int, const char*> renners[] = {
        {Pogacar, "Tadej Pogacar", 1, "1"},
        {Vingegaard, "Jonas Vingegaard", 2, "11"},
        {Evenepoel, "Remco Evenepoel", 0, "21"},
        {VanAert, "Wout van Aert", 2, "12"},
        {AdamYates, "Adam Yates", 1, "7"},
        {SimonYates, "Simon Yates", 3, "41"},
        {VanDerPoel, "Mathieu van der Poel", 0, "61"},
        {MadsPedersen, "Mads Pedersen", 4, "51"},
        {CasperPedersen, "Casper Pedersen", 0, "52"},
        {OConnor, "Ben O'Connor", 3, "33"},
        {Gregoire, "Romain Gr\xE9goire", 0, "81"},
        {KraghAndersen, "S\xF8ren Kragh Andersen", 0, "91"},
        {Bernal, "Egan Bernal", 0, "71"},
    };
    for (const auto& [slot, naam, ploeg, rug] : renners)
        test::ZetRenner(*p, slot, naam, ploeg, rug);
    return p;
}

struct RegelGeval {
    const char* regel; // UTF-8, as pasted
    PlakUitkomst uitkomst;
    std::vector<int> renners;
};

TEST(PlakRegel, RegelsZoalsUitslagsitesZeAfdrukken) {
    using enum PlakUitkomst;
    const RegelGeval gevallen[] = {
        // Place, change, country, name, team, time: the name column decides.
        {"1\t\xE2\x96\xB2"
         "2\tSLO\tPOGA\xC4\x8C"
         "AR Tadej\tUAE Team Emirates\t4:51:47",
         Gevonden,
         {Pogacar}},
        {"2\t\tDEN\tVINGEGAARD Jonas\tTeam Visma | Lease a Bike\t0:00", Gevonden, {Vingegaard}},
        // "1" is Pogacar's bib, but here a change in the classification.
        {"3\t1\tBEL\tEVENEPOEL Remco\tSoudal Quick-Step\t+0:12", Gevonden, {Evenepoel}},
        {"4\t\t\tVAN DER POEL Mathieu\tAlpecin\ts.t.", Gevonden, {VanDerPoel}},
        {"5  O\xE2\x80\x99"
         "CONNOR Ben   Decathlon   +1:02",
         Gevonden,
         {OConnor}},
        // Single blanks between the columns: the rider's whole name in the line.
        {"1 POGA\xC4\x8C"
         "AR Tadej UAE Team Emirates 4:51:47",
         Gevonden,
         {Pogacar}},
        // Accents, either way.
        {"GR\xC3\x89GOIRE Romain", Gevonden, {Gregoire}},
        {"Gregoire", Gevonden, {Gregoire}},
        {"KRAGH ANDERSEN S\xC3\xB8ren", Gevonden, {KraghAndersen}},
        {"kragh-andersen", Gevonden, {KraghAndersen}},
        // Typed by hand: part of a name, small letters, an initial.
        {"Pogac", Gevonden, {Pogacar}},
        {"van der poel", Gevonden, {VanDerPoel}},
        {"PEDERSEN M.", Gevonden, {MadsPedersen}},
        // Two riders sharing a surname: both named, unless a bib on the line decides.
        {"Yates", Meerdere, {AdamYates, SimonYates}},
        {"8\tYATES\tGBR\t+2:00", Meerdere, {AdamYates, SimonYates}},
        {"8\t41\tYATES\tJayco AlUla\t+2:00", Gevonden, {SimonYates}},
        {"Pedersen", Meerdere, {MadsPedersen, CasperPedersen}},
        // Bib numbers: alone, or after a place number.
        {"12", Gevonden, {VanAert}},
        {"4 12", Gevonden, {VanAert}},
        {"4.\t012", Gevonden, {VanAert}},
        {"999", NietGevonden, {}},
        // An unknown name is not found, whatever rider the place number is the bib of.
        {"7\tONBEKEND Jan\tTeam X\t+1:02", NietGevonden, {}},
        {"Merckx", NietGevonden, {}},
        // No place: did not finish, column headings.
        {"DNF\tBERNAL Egan\tINEOS Grenadiers", NietGefinisht, {}},
        {"-\tBERNAL Egan\tINEOS Grenadiers\tDNS", NietGefinisht, {}},
        {"Rnk\tRider\tTeam\tTime", Kopregel, {}},
        {"Pos.  Renner  Ploeg  Tijd", Kopregel, {}},
    };
    auto p = Peloton();
    for (const RegelGeval& g : gevallen) {
        const RegelHerkenning h = HerkenRegel(*p, Utf8NaarCp1252(g.regel));
        EXPECT_EQ(h.uitkomst, g.uitkomst) << g.regel;
        EXPECT_EQ(h.renners, g.renners) << g.regel;
    }
}

TEST(PlakUitslag, RegelsWordenPlaatsenTotHetAantalPlaatsen) {
    auto p = Peloton();
    const std::string tekst = Utf8NaarCp1252("Rnk\tRider\tTeam\tTime\r\n"
                                             "1\tPOGA\xC4\x8C"
                                             "AR Tadej\tUAE\t4:51:47\r\n"
                                             "\r\n"
                                             "2\tYATES\tUAE\t+0:05\r\n"
                                             "DNF\tBERNAL Egan\tINEOS\r\n"
                                             "3\tONBEKEND Jan\tX\t+0:10\r\n"
                                             "4\tPogacar\r\n"
                                             "5\t12\r\n"
                                             "6\tVINGEGAARD Jonas\r\n"
                                             "7\tEVENEPOEL Remco\r\n");
    const GeplakteUitslag u = LeesGeplakteUitslag(*p, tekst, 5);
    ASSERT_EQ(u.regels.size(), 7u);
    EXPECT_EQ(u.overigeRegels, 2); // Vingegaard and Evenepoel come after place 5
    const std::pair<PlakUitkomst, int> verwacht[] = {
        {PlakUitkomst::Kopregel, 0},     {PlakUitkomst::Gevonden, 1},
        {PlakUitkomst::Meerdere, 2},     {PlakUitkomst::NietGefinisht, 0},
        {PlakUitkomst::NietGevonden, 3}, {PlakUitkomst::Dubbel, 4},
        {PlakUitkomst::Gevonden, 5}};
    for (std::size_t i = 0; i < u.regels.size(); ++i) {
        EXPECT_EQ(u.regels[i].uitkomst, verwacht[i].first) << i;
        EXPECT_EQ(u.regels[i].plaats, verwacht[i].second) << i;
    }
    EXPECT_EQ(u.regels[1].tekst, "1\tPOGACAR Tadej\tUAE\t4:51:47"); // trimmed, no CR
    EXPECT_EQ(u.regels[5].eerderePlaats, 1);
    EXPECT_EQ(PlakPlaatsen(u, 5), (std::vector<int>{Pogacar, 0, 0, 0, VanAert}));

    EXPECT_EQ(PlakOpmerking(*p, u.regels[1]), "Tadej Pogacar (UAE Team Emirates)");
    EXPECT_EQ(PlakOpmerking(*p, u.regels[2]),
              "meerdere renners: Adam Yates (UAE Team Emirates), Simon Yates (Jayco AlUla)");
    EXPECT_EQ(PlakOpmerking(*p, u.regels[3]), "niet gefinisht");
    EXPECT_EQ(PlakOpmerking(*p, u.regels[4]), "niet gevonden");
    EXPECT_EQ(PlakOpmerking(*p, u.regels[5]), "al op plaats 1: Tadej Pogacar (UAE Team Emirates)");
    EXPECT_EQ(PlakOpmerking(*p, u.regels[0]), "kopregel");
}

TEST(PlakUitslag, LegeTekstEnNulPlaatsen) {
    auto p = Peloton();
    EXPECT_TRUE(LeesGeplakteUitslag(*p, "", 10).regels.empty());
    EXPECT_EQ(PlakPlaatsen(LeesGeplakteUitslag(*p, " \n\t\n---\n", 3), 3),
              (std::vector<int>{0, 0, 0}));
    const GeplakteUitslag geen = LeesGeplakteUitslag(*p, "12\n11\n", 0);
    EXPECT_TRUE(geen.regels.empty());
    EXPECT_EQ(geen.overigeRegels, 2);
}

} // namespace
} // namespace koersgok
