// Finding the rider a typed piece names: bib, name, part of a name, then without case and
// accents, with a text that fits several riders reported instead of settled by slot order.

#include <gtest/gtest.h>

#include "pool/ontrafelen.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

using S = RennerVondst::Soort;

// Riders whose names differ only in accents and case, two that share a surname, and a name
// that is part of another.
std::unique_ptr<Poule> Renners() {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Jumbo-Visma");
    test::ZetPloeg(*p, 2, "Soudal Quick-Step");
    test::ZetPloeg(*p, 3, "\xc9quipe Caf\xe9");
    test::ZetRenner(*p, 1, "Primo\x9e Roglic", 1, "227");
    test::ZetRenner(*p, 2, "Adam Yates", 2, "12");
    test::ZetRenner(*p, 3, "Simon Yat\xe9s", 2, "13");
    test::ZetRenner(*p, 4, "\xc9ric Dupont", 0, "5");
    test::ZetRenner(*p, 5, "Eric Dupont", 0, "6");
    test::ZetRenner(*p, 6, "Tom Pidcock", 0, "7");
    test::ZetRenner(*p, 7, "Tom Pidcock Jr", 0, "8");
    return p;
}

TEST(ZoekRenner, StepsInOrderAndAmbiguityReported) {
    auto p = Renners();
    const struct {
        const char* tekst;
        S soort;
        int slot;
        std::vector<int> kandidaten;
    } gevallen[] = {
        {"227", S::Rugnummer, 1, {}},
        {"227 ", S::Rugnummer, 1, {}}, // blanks around a piece do not count
        {"\t 0227\t", S::Rugnummer, 1, {}},
        {"999", S::Geen, 0, {}}, // a number finds nobody by name
        {"primo\x9e roglic", S::Naam, 1, {}},
        {"Primoz Roglic", S::Grondvorm, 1, {}}, // typed without the accent
        {"PRIMOZ", S::Grondvorm, 1, {}},
        {"roglic ", S::DeelNaam, 1, {}},
        // Equal beats contains, a..z in capitals before accents: the rider typed exactly wins.
        {"Eric Dupont", S::Naam, 5, {}},
        {"\xc9ric Dupont", S::Naam, 4, {}},
        {"eric dupont", S::Naam, 5, {}},
        // Both fit without accents; only slot 4 has the accent where it was typed.
        {"\xe9ric dupont", S::Grondvorm, 4, {}},
        // Without accents both Dupont fit equally: nobody is chosen.
        {"ERIC DUP\xd3NT", S::Meerdere, 0, {4, 5}},
        {"Tom Pidcock", S::Naam, 6, {}},
        {"pidcock", S::DeelNaam, 6, {6, 7}},
        {"Yates", S::DeelNaam, 2, {}}, // "Yatés" holds no "Yates" by a..z: one by part
        {"yat\xe9s", S::DeelNaam, 3, {}},
        {"YATES S", S::Geen, 0, {}},
        {"", S::Geen, 0, {}},
        {"  ", S::Geen, 0, {}},
        {"xyz", S::Geen, 0, {}},
    };
    for (const auto& g : gevallen) {
        const RennerVondst v = ZoekRenner(*p, g.tekst);
        EXPECT_EQ(v.soort, g.soort) << '"' << g.tekst << '"';
        EXPECT_EQ(v.slot, g.slot) << '"' << g.tekst << '"';
        EXPECT_EQ(v.kandidaten, g.kandidaten) << '"' << g.tekst << '"';
        EXPECT_EQ(OntrafelRenner(*p, g.tekst), g.slot) << '"' << g.tekst << '"';
    }
}

TEST(OntrafelPloeg, WithoutAccentsAsLastStep) {
    auto p = Renners();
    EXPECT_EQ(OntrafelPloeg(*p, "equipe cafe"), 3);
    EXPECT_EQ(OntrafelPloeg(*p, "caf\xe9 "), 3);
    EXPECT_EQ(OntrafelPloeg(*p, "quick"), 2);
    EXPECT_EQ(OntrafelPloeg(*p, "visma"), 1);
    EXPECT_EQ(OntrafelPloeg(*p, "-"), 1); // first by part, as before
    EXPECT_EQ(OntrafelPloeg(*p, " "), 0);
}

} // namespace
} // namespace koersgok
