// The rider picker's rules without a window: the entries of the three modes, the team
// filter, the bib text, the search over the entries and the bib number that chooses.

#include <gtest/gtest.h>

#include "invoer/rennerkiezer_regels.h"
#include "pool/ontrafelen.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

std::vector<std::string> Teksten(const std::vector<LijstRegel>& regels) {
    std::vector<std::string> uit;
    for (const LijstRegel& r : regels)
        uit.push_back(r.tekst);
    return uit;
}

// Riders in slot order with bib numbers out of order, a rider without a team, a dropped-out
// rider, and an empty slot in between that still holds a name's bytes.
std::unique_ptr<Poule> Peloton() {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Visma");
    test::ZetPloeg(*p, 2, "lotto");
    test::ZetRenner(*p, 1, "Vingegaard", 1, "1000");
    test::ZetRenner(*p, 2, "Van Aert", 1, "12");
    test::ZetRenner(*p, 3, "De Lie", 2, "101");
    test::ZetRenner(*p, 4, "Zonder", 0, "7");
    test::ZetRenner(*p, 6, "Weg", 2, "5");
    p->Wielrenners[6].Naam.wis();
    test::ZetRenner(*p, 7, "Uit", 2, "");
    p->Wielrenners[7].Uitgevallen = 1;
    return p;
}

TEST(RugTekst, RechtsUitgelijndInVierTekens) {
    EXPECT_EQ(RugTekst("7"), "   7");
    EXPECT_EQ(RugTekst("12"), "  12");
    EXPECT_EQ(RugTekst("101"), " 101");
    EXPECT_EQ(RugTekst("1000"), "1000");
    EXPECT_EQ(RugTekst(""), "    ");
    EXPECT_EQ(RugTekst("A1"), "  A1"); // not necessarily digits
}

TEST(KiezerRegels, DrieWeergaven) {
    const auto p = Peloton();
    EXPECT_EQ(Teksten(KiezerRegels(*p, Weergave::OpNaam, "Visma")),
              (std::vector<std::string>{"De Lie (lotto)", "Uit (lotto)", "Van Aert (Visma)",
                                        "Vingegaard (Visma)", "Zonder ()"}));
    EXPECT_EQ(
        Teksten(KiezerRegels(*p, Weergave::OpRugnummer, "")),
        (std::vector<std::string>{"    : Uit (lotto)", "   7: Zonder ()", "  12: Van Aert (Visma)",
                                  " 101: De Lie (lotto)", "1000: Vingegaard (Visma)"}));
    EXPECT_EQ(Teksten(KiezerRegels(*p, Weergave::PerPloeg, "Visma")),
              (std::vector<std::string>{"  12: Van Aert", "1000: Vingegaard"}));
    // The filter is the team's name exactly; the empty filter lists the riders without team.
    EXPECT_TRUE(KiezerRegels(*p, Weergave::PerPloeg, "visma").empty());
    EXPECT_EQ(Teksten(KiezerRegels(*p, Weergave::PerPloeg, "")),
              (std::vector<std::string>{"   7: Zonder"}));
    // Each entry carries its rider's slot.
    const auto regels = KiezerRegels(*p, Weergave::OpNaam, "");
    EXPECT_EQ(regels.front(), (LijstRegel{"De Lie (lotto)", 3}));
    EXPECT_EQ(regels.back(), (LijstRegel{"Zonder ()", 4}));
}

TEST(KiezerRegels, LegeTabel) {
    const auto p = test::NieuwePoule();
    for (Weergave w : {Weergave::PerPloeg, Weergave::OpNaam, Weergave::OpRugnummer})
        EXPECT_TRUE(KiezerRegels(*p, w, "").empty());
}

struct ZoekStap {
    const char* tekst;
    int van;
    int verwacht;
};

TEST(ZoekKiezerRegel, GaatVerderEnGaatNietRond) {
    const auto p = Peloton();
    const auto naam = KiezerRegels(*p, Weergave::OpNaam, "");
    const auto rug = KiezerRegels(*p, Weergave::OpRugnummer, "");
    const ZoekStap opNaam[] = {
        {"LOTTO", 0, 0},  // a team name finds its riders, letters a..z in capitals
        {"lotto", 1, 1},  // "Volgende": after the selected entry
        {"lotto", 2, -1}, // no more: no wrap-around
        {"van", 0, 2},    {"()", 0, 4}, {"xyz", 0, -1}, {"e", 5, -1}, // past the end
    };
    for (const ZoekStap& s : opNaam)
        EXPECT_EQ(ZoekKiezerRegel(naam, s.tekst, s.van), s.verwacht) << s.tekst << " " << s.van;
    EXPECT_EQ(ZoekKiezerRegel(rug, " 101", 0), 3); // a bib number finds its rider
    EXPECT_EQ(ZoekKiezerRegel(rug, "10", 0), 3);   // the first entry that holds it
}

TEST(RennerOpRugnummer, AlleenEenNummerKiest) {
    const auto p = Peloton();
    struct {
        const char* tekst;
        int slot;
    } gevallen[] = {
        {"12", 2},          {"012", 2},  {"1000", 1}, {"7", 4},    {"5", 0}, // slot 6 is empty
        {"0", 0},           {"", 0},     {"12a", 0},  {" 12 ", 2}, {"1 2", 0},
        {"   ", 0},         {"Aert", 0}, // a name is searched for, not chosen
        {"99999999999", 0},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(RennerOpRugnummer(*p, g.tekst), g.slot) << '"' << g.tekst << '"';
}

} // namespace
} // namespace koersgok
