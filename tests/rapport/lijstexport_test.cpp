// The exports of the two list-shaped reports (riders, participants): one row per rider or
// participant under a heading on every column, in the printed order, with what the options
// leave out of the printed list left out of the export.

#include <gtest/gtest.h>

#include "participants/un_qr_deelnemers.h"
#include "pool/betaald.h"
#include "pool/tekst.h"
#include "preparation/un_qr_wielrenners.h"
#include "rapport/exportregels.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
using namespace koersgok::rapport;

namespace {

using Regels = std::vector<std::string>;

// The exported lines from the column headings on, cells joined by ";"; a number cell is
// written "#" and its value, so that a number that lost its kind shows. Checks what every
// such table must have: a name on every heading and as many cells on every line.
Regels ExportTabelVan(const Rapport& r) {
    Regels uit;
    std::size_t koppen = 0;
    const auto regels = RegelsVoorExport(r);
    EXPECT_EQ(regels.at(0).soort, Regelsoort::Kop);
    EXPECT_EQ(regels.at(0).cellen.at(1).tekst, r.titel);
    for (const ExportRegel& l : regels) {
        if (l.soort == Regelsoort::Kolomkop) {
            koppen = l.cellen.size();
            for (const ExportCel& c : l.cellen)
                EXPECT_FALSE(TrimRechts(c.tekst).empty()) << "a heading without a name";
        } else if (l.soort == Regelsoort::Detail) {
            EXPECT_EQ(l.cellen.size(), koppen);
        } else {
            EXPECT_TRUE(uit.empty()) << "no header or title line among the rows";
            continue;
        }
        std::string regel;
        for (std::size_t k = 0; k < l.cellen.size(); ++k) {
            const ExportCel& c = l.cellen[k];
            if (k > 0)
                regel += ';';
            if (c.soort == Celsoort::Getal) {
                EXPECT_EQ(std::string(c.tekst), std::to_string(c.waarde)) << "as printed";
                regel += "#" + std::to_string(c.waarde);
            } else {
                EXPECT_EQ(c.soort, Celsoort::Tekst);
                regel += c.tekst;
            }
        }
        uit.push_back(std::move(regel));
    }
    return uit;
}

// Two teams (one without riders), riders with and without a team, a bib that is no number.
std::unique_ptr<Poule> Renners() {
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
    test::ZetRenner(*p, 4, "Klaas", 2, "103b");
    test::ZetRenner(*p, 6, "Bert", 2, "8");
    test::ZetRenner(*p, 7, "Zonder", 0, "1");
    return p;
}

} // namespace

TEST(Lijstexport, RidersOneRowEachInThePrintedOrderAndWithThePrintedFields) {
    using V = RennerlijstVolgorde;
    struct {
        const char* naam;
        RennerlijstOpties opties;
        Regels tabel;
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
        // The team's points and country are printed only by team.
        {"by name",
         {V::Naam, false, false, true},
         {"Naam;Nederlander;Ploeg", "Bert;nee;Rabo", "jan;ja;Rabo", "Klaas;nee;Rabo",
          "Piet;nee;Rabo", "Zonder;nee;"}},
        // By number the bib is printed whatever the check box says; ordered as the printed
        // texts, a bib that is no number stays a text.
        {"by number",
         {V::Nummer, false, true, true},
         {"Rugnummer;Naam;Nederlander;Ploeg;Punten", "#1;Zonder;nee;;#0", "#7;Piet;nee;Rabo;#0",
          "#8;Bert;nee;Rabo;#0", "#12;jan;ja;Rabo;#35", "103b;Klaas;nee;Rabo;#0"}},
    };
    auto p = Renners();
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto r = BouwRennerlijst(*p, g.opties);
        ASSERT_TRUE(r);
        EXPECT_EQ(ExportTabelVan(*r), g.tabel);
    }
}

TEST(Lijstexport, ParticipantsOneRowEachWithEveryPickReserveAndAnswerInAColumn) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::ZetPloeg(*p, 2, "Rabo");
    for (int r = 1; r <= 30; ++r)
        test::ZetRenner(*p, r, "R" + std::to_string(r), 2, std::to_string(100 + r));
    for (int k = 1; k <= MaxVragen; ++k)
        p->Systeem.ExtraVragen[k].Omschrijving.wis();
    // Questions 1 (rider), 2 (team) and 4 (free text): the columns carry their numbers.
    const std::pair<int, int> vragen[] = {{1, 0}, {2, 1}, {4, 2}};
    for (auto [k, soort] : vragen) {
        p->Systeem.ExtraVragen[k].Omschrijving = "Vraag";
        p->Systeem.ExtraVragen[k].Soort = soort;
    }
    p->Systeem.RennersPerDeelnemer = 2;
    p->Systeem.AantalReserves = 3;
    p->Systeem.Adresregel1 = "Straat";
    p->Systeem.Adresregel2 = "  "; // no caption: a heading all the same
    // Anna's second reserve names nobody: the printed "2." is her third.
    test::ZetDeelnemer(*p, 1, "Anna", {1, 2}, {30, 0, 29});
    TDeelnemer& a = p->Deelnemers[1];
    a.Adres1 = "Straat 1";
    a.Adres2 = "Gouda";
    a.Email = "z@x.nl";
    a.Antwoorden[1] = "7";
    a.Antwoorden[2] = "2";
    a.Antwoorden[4] = "145";
    // Bert's first pick names nobody; his rider answer names no rider.
    test::ZetDeelnemer(*p, 2, "Bert", {0, 3});
    p->Deelnemers[2].Email = "b@x.nl";
    p->Deelnemers[2].Antwoorden[1] = "1000";
    p->Deelnemers[2].Antwoorden[4] = "3:45";
    Betalingen betaald;
    betaald.Zet(*p, 1, true);
    ASSERT_FALSE(SchrijfBetalingen(*p, betaald));

    auto opties = [](auto zet) {
        DeelnemerlijstOpties o;
        zet(o);
        return o;
    };
    struct {
        const char* naam;
        DeelnemerlijstOpties opties;
        Regels tabel;
    } gevallen[] = {
        {"defaults",
         {},
         {"Naam;Straat;Adres 2;E-mail;Inleg betaald;Renner 1;Renner 2;Reserve 1;Reserve 2;"
          "Reserve 3;Vraag 1;Vraag 2;Vraag 4",
          "Anna;Straat 1;Gouda;z@x.nl;ja;R1 -101;R2 -102;R30 -130;R29 -129;;R7 -107;Rabo;#145",
          "Bert;;;b@x.nl;nee;R3 -103;;;;;;;3:45"}},
        {"by e-mail, riders without bibs, no addresses or answers",
         opties([](DeelnemerlijstOpties& o) {
             o.volgorde = DeelnemerlijstVolgorde::Email;
             o.rugnummers = o.adres1 = o.adres2 = o.extra = false;
         }),
         {"Naam;E-mail;Inleg betaald;Renner 1;Renner 2;Reserve 1;Reserve 2;Reserve 3",
          "Bert;b@x.nl;nee;R3;;;;", "Anna;z@x.nl;ja;R1;R2;R30;R29;"}},
        {"no riders, no e-mail",
         opties([](DeelnemerlijstOpties& o) { o.wielrenners = o.email = false; }),
         {"Naam;Straat;Adres 2;Inleg betaald;Vraag 1;Vraag 2;Vraag 4",
          "Anna;Straat 1;Gouda;ja;R7 -107;Rabo;#145", "Bert;;;nee;;;3:45"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto r = BouwDeelnemerlijst(*p, g.opties);
        ASSERT_TRUE(r);
        EXPECT_EQ(ExportTabelVan(*r), g.tabel);
    }
}
