// Every output of a pool of 2,500 participants lists all of them: the reports (as CSV), the
// consult window's lists, the web site, the navigator's overview, the stage screen and the
// payments count.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "closing/un_qr_eindstand.h"
#include "closing/un_qr_lijstextra.h"
#include "consult/infosite.h"
#include "consult/raadplegen_regels.h"
#include "participants/muteren_regels.h"
#include "participants/un_qr_deelnemers.h"
#include "pool/berekenen.h"
#include "pool/betaald.h"
#include "rapport/csv.h"
#include "stages/un_qr_etappe.h"
#include "stages/un_qr_tussenstand.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

// The number of participants the large pool is filled with, and the upper end of the set every
// output must cover.
constexpr int Groot = 2500;

// The participant numbers named in a text: every "Deelnemer N" (as the pool generator names
// them).
std::set<int> GenoemdeDeelnemers(std::string_view tekst) {
    std::set<int> uit;
    constexpr std::string_view naam = "Deelnemer ";
    // The search resumes one character after each match, so every occurrence is found, not only
    // the first.
    for (std::size_t i = tekst.find(naam); i != std::string_view::npos;
         i = tekst.find(naam, i + 1)) {
        int n = 0;
        std::size_t j = i + naam.size();
        // All digits that follow are read, so "Deelnemer 2500" yields 2500, not 2.
        for (; j < tekst.size() && tekst[j] >= '0' && tekst[j] <= '9'; ++j)
            n = n * 10 + (tekst[j] - '0');
        // A "Deelnemer " not followed by a digit adds nothing.
        if (j > i + naam.size())
            uit.insert(n);
    }
    return uit;
}

std::set<int> Allen() {
    std::set<int> uit;
    for (int d = 1; d <= Groot; ++d)
        uit.insert(d);
    return uit;
}

// The pool is filled and its standings computed only once, on first use; every test below shares
// this same instance.
Poule& GrotePoule() {
    static const std::unique_ptr<Poule> p = [] {
        auto p = test::NieuwePoule();
        test::VulGroot(*p, Groot);
        BerekenStandInGeheugen(*p);
        return p;
    }();
    return *p;
}

// Collects the participant slot of every grid row. The set merges duplicates, so comparing it with
// Allen shows that no one is missing, not that no one appears twice.
std::set<int> SlotsVan(const Raster& r) {
    std::set<int> uit;
    for (int rij = 0; rij < r.Rijen(); ++rij)
        uit.insert(r.Slot(rij));
    return uit;
}

} // namespace

// Each report must build (the optional holds a value), and its CSV text must name exactly
// participants 1 to 2500.
TEST(GrotePouleUitvoer, EveryReportListsEveryParticipant) {
    Poule& p = GrotePoule();
    const struct {
        const char* naam;
        std::optional<rapport::Rapport> rapport;
    } rapporten[] = {
        {"deelnemerlijst", BouwDeelnemerlijst(p, {})},
        {"tussenstand", BouwTussenstand(p, {})},
        {"etappe", BouwEtappe(p, 1, {})},
        {"eindstand", BouwEindstand(p, {})},
        {"extra vragen", BouwLijstExtra(p, {})},
    };
    for (const auto& r : rapporten) {
        ASSERT_TRUE(r.rapport) << r.naam;
        EXPECT_EQ(GenoemdeDeelnemers(rapport::CsvTekst(*r.rapport)), Allen()) << r.naam;
    }
}

TEST(GrotePouleUitvoer, TheConsultListsAndTheSiteShowEveryParticipant) {
    Poule& p = GrotePoule();
    std::set<int> metSlot = Allen();
    const Lijsten l = VulLijsten(p);
    EXPECT_EQ(SlotsVan(l.totaalstand), metSlot);
    EXPECT_EQ(SlotsVan(l.tussenstand), metSlot);
    EXPECT_EQ(SlotsVan(l.extraVragen), metSlot);
    // The last slot must still resolve to its own participant.
    EXPECT_EQ(ToonDeelnemer(p, Groot).naam, "Deelnemer 2500");

    const std::vector<SiteBestand> site = BouwInfosite(p, Vandaag());
    std::set<std::string> namen;
    for (const SiteBestand& b : site)
        namen.insert(b.naam);
    // Every participant must have a page of his own under the name DeelnemerPagina gives.
    for (int d = 1; d <= Groot; ++d)
        EXPECT_TRUE(namen.count(DeelnemerPagina(d))) << d;
    for (const SiteBestand& b : site) {
        if (b.naam == "index.html" || b.naam == "tussenstand.html" ||
            b.naam == "extravragen.html") {
            EXPECT_EQ(GenoemdeDeelnemers(b.inhoud), Allen()) << b.naam;
        }
    }
}

TEST(GrotePouleUitvoer, TheEntryListsStageScreenAndPaymentsCountEveryParticipant) {
    Poule& p = GrotePoule();
    std::set<int> overzicht;
    for (const LijstRegel& r : DeelnemersOverzicht(p, DeelnemerVolgorde::Naam))
        overzicht.insert(r.slot);
    EXPECT_EQ(overzicht, Allen());

    std::set<int> etappe;
    for (const EtappeDeelnemer& d : EtappeDeelnemers(p, 1, {}))
        etappe.insert(d.deelnemer);
    EXPECT_EQ(etappe, Allen());

    // Only the first and the last participant are marked paid. After writing with Beeld and
    // reading back with Lees, slot 2500 must still read as paid.
    Betalingen b;
    b.Zet(p, Groot, true);
    b.Zet(p, 1, true);
    const BetaaldTelling t = TelBetaald(p, b);
    EXPECT_EQ(t.deelnemers, Groot);
    EXPECT_EQ(t.betaald, 2);
    EXPECT_TRUE(Betalingen::Lees(b.Beeld()).Betaald(p, Groot));
}
