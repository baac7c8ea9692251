// The behaviour of the consult window without the window: the navigator on list and detail
// tabs, the search shared by all tabs, the double clicks and the pages of each tab.

#include <gtest/gtest.h>

#include "consult/raadpleegpoule.h"
#include "consult/raadpleging.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

struct RaadplegingTest : ::testing::Test {
    std::unique_ptr<Poule> p = test::Raadpleegpoule();
    Raadpleging r{*p};
    void SetUp() override { r.Activeer(); }
};

} // namespace

TEST_F(RaadplegingTest, OpeningShowsTheLowestSlotsAndTheTotaalstand) {
    EXPECT_EQ(r.OpenTab(), Tab::Totaalstand);
    EXPECT_EQ(r.Slot(Tab::Deelnemer), 1);
    EXPECT_EQ(r.Slot(Tab::Etappe), 1);
    EXPECT_EQ(r.Slot(Tab::Wielrenner), 1);
    EXPECT_EQ(r.Slot(Tab::Ploeg), 1);
    EXPECT_EQ(r.Deelnemer().naam, "Anna");
    EXPECT_EQ(r.GekozenRij(Tab::Totaalstand), 0);
    EXPECT_EQ(r.ZoekKnop("").aan, false);
    EXPECT_EQ(r.ZoekKnop("onzin").tekst, "Start");

    // Empty tables: slot 1, empty values; the lists select nothing.
    auto leeg = test::NieuwePoule();
    Raadpleging l(*leeg);
    l.Activeer();
    EXPECT_EQ(l.Slot(Tab::Ploeg), 1);
    EXPECT_EQ(l.Ploeg().naam, "");
    EXPECT_EQ(l.GekozenRij(Tab::Wielrenners), -1);
    EXPECT_EQ(l.GekozenRij(Tab::Totaalstand), 0) << "its one empty row";
}

TEST_F(RaadplegingTest, TheNavigatorStopsAtTheEndsOfAList) {
    r.KiesTab(Tab::Tussenstand);
    r.Navigeren(NavKnop::Vorige);
    EXPECT_EQ(r.GekozenRij(Tab::Tussenstand), 0);
    r.Navigeren(NavKnop::Laatste);
    EXPECT_EQ(r.GekozenRij(Tab::Tussenstand), 3);
    r.Navigeren(NavKnop::Volgende);
    EXPECT_EQ(r.GekozenRij(Tab::Tussenstand), 3);
    r.Navigeren(NavKnop::Vorige);
    EXPECT_EQ(r.GekozenRij(Tab::Tussenstand), 2);
    r.Navigeren(NavKnop::Eerste);
    EXPECT_EQ(r.GekozenRij(Tab::Tussenstand), 0);
    EXPECT_EQ(r.GekozenRij(Tab::Totaalstand), 0) << "each list keeps its own row";
}

// Over the slots in use only: stages 1, 2 and 4.
TEST_F(RaadplegingTest, TheNavigatorMovesOverTheSlotsInUseOnADetailTab) {
    r.KiesTab(Tab::Etappe);
    const struct {
        NavKnop knop;
        int slot;
        const char* afkorting;
    } stappen[] = {{NavKnop::Vorige, 1, "E1"},   {NavKnop::Volgende, 2, "E2"},
                   {NavKnop::Volgende, 4, "E4"}, {NavKnop::Volgende, 4, "E4"},
                   {NavKnop::Eerste, 1, "E1"},   {NavKnop::Laatste, 4, "E4"},
                   {NavKnop::Vorige, 2, "E2"}};
    for (const auto& s : stappen) {
        r.Navigeren(s.knop);
        EXPECT_EQ(r.Slot(Tab::Etappe), s.slot);
        EXPECT_EQ(r.Etappe().afkorting, s.afkorting);
    }
    EXPECT_EQ(r.Slot(Tab::Ploeg), 1) << "the other tabs stay";
}

TEST_F(RaadplegingTest, TheSearchStartsContinuesAndDoesNotWrap) {
    r.KiesTab(Tab::Totaalstand); // Dirk, Anna, Bert, Cor
    EXPECT_EQ(r.Zoek("r"), "");
    EXPECT_EQ(r.GekozenRij(Tab::Totaalstand), 0); // dIRk: letters compared in capitals
    EXPECT_EQ(r.ZoekKnop("r").tekst, "Volgende");
    EXPECT_EQ(r.ZoekKnop("R").tekst, "Start");
    EXPECT_EQ(r.Zoek("r"), "");
    EXPECT_EQ(r.GekozenRij(Tab::Totaalstand), 2); // beRt
    EXPECT_EQ(r.Zoek("r"), "");
    EXPECT_EQ(r.GekozenRij(Tab::Totaalstand), 3); // coR
    EXPECT_EQ(r.Zoek("r"), "Deelnemer niet gevonden.");
    EXPECT_EQ(r.GekozenRij(Tab::Totaalstand), 3) << "the selection stays";
    // A new text starts at the first row again.
    EXPECT_EQ(r.Zoek("ann"), "");
    EXPECT_EQ(r.GekozenRij(Tab::Totaalstand), 1);
}

TEST_F(RaadplegingTest, EachTabSearchesItsOwnTextsWithItsOwnMessage) {
    struct Geval {
        Tab tab;
        const char* tekst;
        int rijOfSlot; // -1: not found
        const char* melding;
    };
    const Geval gevallen[] = {
        {Tab::Etappes, "roubaix", 1, ""}, // the description
        {Tab::Etappes, "e4", 2, ""},      // the abbreviation
        {Tab::Etappes, "Tour", -1, "Etappe niet gevonden."},
        {Tab::Wielrenners, "kees", 2, ""},
        {Tab::Wielrenners, "Rabo", -1, "Wielrenner niet gevonden."}, // names only, not teams
        {Tab::Ploegen, "QUICK", 2, ""},
        {Tab::Ploegen, "Jan", -1, "Ploeg niet gevonden."},
        {Tab::ExtraVragen, "Bert", 3, ""},
        {Tab::Deelnemer, "cor", 3, ""},
        {Tab::Deelnemer, "Eva", -1, "Deelnemer niet gevonden."},
        {Tab::Etappe, "huez", 4, ""},
        {Tab::Etappe, "E2", 2, ""},
        {Tab::Wielrenner, "joop", 5, ""},
        {Tab::Wielrenner, "Zoe", -1, "Wielrenner niet gevonden."},
        {Tab::Ploeg, "jumbo", 2, ""},
        {Tab::Ploeg, "Piet", -1, "Ploeg niet gevonden."},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(TabTekst(g.tab)) + " " + g.tekst);
        r.Activeer();
        r.KiesTab(g.tab);
        EXPECT_EQ(r.Zoek(g.tekst), g.melding);
        if (g.rijOfSlot < 0)
            continue;
        if (IsLijstTab(g.tab))
            EXPECT_EQ(r.GekozenRij(g.tab), g.rijOfSlot);
        else
            EXPECT_EQ(r.Slot(g.tab), g.rijOfSlot);
    }
}

TEST_F(RaadplegingTest, ADoubleClickLooksTheCellUpOnItsTab) {
    // "Bert" in the Totaalstand opens participant 2.
    auto d = r.DubbelKlik(Rooster::Totaal, 2, 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->zoektekst, "Bert");
    EXPECT_EQ(d->melding, "");
    EXPECT_EQ(r.OpenTab(), Tab::Deelnemer);
    EXPECT_EQ(r.Slot(Tab::Deelnemer), 2);
    // His first pick, Joop, on the rider tab; Joop's team on the team tab.
    d = r.DubbelKlik(Rooster::DWielrenners, 0, 0);
    EXPECT_EQ(r.OpenTab(), Tab::Wielrenner);
    EXPECT_EQ(r.Wielrenner().naam, "Joop");
    r.KiesTab(Tab::Wielrenners);
    d = r.DubbelKlik(Rooster::Wielrenners, 0, 2);
    EXPECT_EQ(d->zoektekst, "Jumbo");
    EXPECT_EQ(r.OpenTab(), Tab::Ploeg);
    EXPECT_EQ(r.Slot(Tab::Ploeg), 2);
    // A team answer is looked up among the riders: there it is not found.
    r.DubbelKlik(Rooster::Ploeg, 0, 0); // Piet
    r.DubbelKlik(Rooster::WPopi, 0, 0); // Anna picked Piet
    EXPECT_EQ(r.Deelnemer().naam, "Anna");
    d = r.DubbelKlik(Rooster::DVragen, 1, 1);
    EXPECT_EQ(d->zoektekst, "Jumbo");
    EXPECT_EQ(d->melding, "Wielrenner niet gevonden.");
    EXPECT_EQ(r.OpenTab(), Tab::Wielrenner);
    EXPECT_EQ(r.Wielrenner().naam, "Piet") << "the rider shown stays";

    // Columns without a target and empty cells (the empty second place of E2) do nothing.
    r.KiesTab(Tab::Etappe);
    r.Navigeren(NavKnop::Volgende);
    r.KiesTab(Tab::Totaalstand);
    EXPECT_FALSE(r.DubbelKlik(Rooster::Totaal, 0, 0));
    EXPECT_FALSE(r.DubbelKlik(Rooster::Totaal, 0, 7));
    EXPECT_FALSE(r.DubbelKlik(Rooster::Etappe, 1, 1)); // the empty second place
    EXPECT_EQ(r.OpenTab(), Tab::Totaalstand);
}

// A name that is part of a name in a lower slot finds that one first; the same double click
// again continues after it.
TEST_F(RaadplegingTest, ADoubleClickOnAShortNameFindsTheLongerOneFirst) {
    p->Deelnemers[1].Naam = "Annabel";
    p->Deelnemers[3].Naam = "Anna";
    r.Activeer(); // Totaalstand: Dirk, Annabel, Bert, Anna
    EXPECT_EQ(r.Inhoud(Rooster::Totaal).Cel(3, 1), "Anna");
    auto d = r.DubbelKlik(Rooster::Totaal, 3, 1);
    EXPECT_EQ(r.Slot(Tab::Deelnemer), 1);
    EXPECT_EQ(r.Deelnemer().naam, "Annabel");
    r.KiesTab(Tab::Totaalstand);
    d = r.DubbelKlik(Rooster::Totaal, 3, 1);
    EXPECT_EQ(r.Slot(Tab::Deelnemer), 3);
    r.KiesTab(Tab::Totaalstand);
    d = r.DubbelKlik(Rooster::Totaal, 3, 1);
    EXPECT_EQ(d->melding, "Deelnemer niet gevonden.");
    EXPECT_EQ(r.Slot(Tab::Deelnemer), 3);
}

TEST_F(RaadplegingTest, ThePopularityItemsListTheirParticipants) {
    r.KiesTab(Tab::Wielrenner);
    ASSERT_EQ(r.Wielrenner().popiItems.size(), 2u);
    EXPECT_EQ(r.Inhoud(Rooster::WPopi).Rijen(), 3);
    r.KiesPopiItem(1); // Gele trui: Anna answered Jan
    EXPECT_EQ(r.PopiItem(), 1);
    EXPECT_EQ(r.Inhoud(Rooster::WPopi).rijen, (std::vector<std::vector<std::string>>{{"Anna"}}));
    r.Navigeren(NavKnop::Volgende); // Piet: back to the first item
    EXPECT_EQ(r.PopiItem(), 0);
    EXPECT_EQ(r.Wielrenner().naam, "Piet");
}

TEST(TabPaginas, AParticipantsNameInAFileName) {
    const std::pair<const char*, const char*> gevallen[] = {
        {"Jan de Vries", "jan-de-vries"},
        {"\xC9mile O'Brien  (2)", "emile-o-brien-2"},
        {"  ", "naamloos"},
        {"../../etc", "etc"},
    };
    for (const auto& [naam, deel] : gevallen)
        EXPECT_EQ(NaamVoorBestand(naam), deel) << naam;
}

TEST(TabPaginas, NamesAndTitlesOfThePagesOfEachTab) {
    struct Geval {
        Tab tab;
        std::vector<std::pair<std::string, std::string>> paginas;
    };
    const Geval gevallen[] = {
        {Tab::Totaalstand, {{"totaalstand.htm", "Totaalstand"}}},
        {Tab::ExtraVragen, {{"extravragen.htm", "Extra vragen"}}},
        {Tab::Tussenstand, {{"tussenstand.htm", "Tussenstand"}}},
        {Tab::Deelnemer,
         {{"deelnemer-x-renners.htm", "Deelnemer: X - wielrenners"},
          {"deelnemer-x-etappes.htm", "Deelnemer: X - etappes"},
          {"deelnemer-x-extravragen.htm", "Deelnemer: X - vragen"}}},
        {Tab::Etappes, {{"etappes.htm", "Etappes"}}},
        {Tab::Etappe, {{"etappe.htm", "Etappe: X "}}},
        {Tab::Wielrenners, {{"wielrenners.htm", "Wielrenners"}}},
        {Tab::Wielrenner, {{"wielrenner.htm", "Wielrenner: X "}}},
        {Tab::Ploegen, {{"ploegen.htm", "Ploegen"}}},
        {Tab::Ploeg, {{"ploeg.htm", "Ploeg: X "}}},
    };
    for (const Geval& g : gevallen) {
        std::vector<std::pair<std::string, std::string>> paginas;
        for (const TabPagina& p : TabPaginas(g.tab, "X")) {
            paginas.emplace_back(p.bestand, p.titel);
            EXPECT_EQ(TabVan(p.rooster), g.tab) << p.bestand;
        }
        EXPECT_EQ(paginas, g.paginas);
    }
    // The rider tab writes its stages, not the popularity list.
    EXPECT_EQ(TabPaginas(Tab::Wielrenner, "X").front().rooster, Rooster::WEtappes);
}

// The window's participants list has a last column "Betaald"; the list itself (and so the
// pages written from it) has none.
TEST_F(RaadplegingTest, TheWindowShowsWhoPaid) {
    const Raster lijst = r.Inhoud(Rooster::Totaal);
    int anna = -1;
    for (int rij = 0; rij < lijst.Rijen(); ++rij)
        if (lijst.Cel(rij, 1) == "Anna")
            anna = rij;
    ASSERT_GE(anna, 0);
    Betalingen betaald;
    betaald.Zet(*p, lijst.Slot(anna), true);
    const Raster getoond = MetBetaaldKolom(*p, betaald, lijst);
    ASSERT_EQ(getoond.Kolommen(), lijst.Kolommen() + 1);
    EXPECT_EQ(getoond.koppen.back(), "Betaald");
    for (int rij = 0; rij < getoond.Rijen(); ++rij)
        EXPECT_EQ(getoond.Cel(rij, lijst.Kolommen()), rij == anna ? "ja" : "") << rij;
    EXPECT_EQ(r.Inhoud(Rooster::Totaal).Kolommen(), lijst.Kolommen());
}
