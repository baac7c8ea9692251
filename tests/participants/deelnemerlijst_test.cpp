// The participant list and the pick distribution as models.

#include <gtest/gtest.h>

#include "participants/un_qr_deelnemers.h"
#include "participants/un_qr_verdeling.h"
#include "pool/betaald.h"
#include "support/exporttabel.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using Rijen = std::vector<std::vector<std::string>>;
using Teksten = std::vector<std::string>;

Rijen Cellen(const rapport::Rapport& r) {
    Rijen uit;
    for (const rapport::Band& b : r.detail)
        uit.push_back(b.Teksten(0));
    return uit;
}

void ZetVraag(Poule& p, int k, const char* tekst, int soort) {
    p.Systeem.ExtraVragen[k].Omschrijving = tekst;
    p.Systeem.ExtraVragen[k].Soort = soort;
}

// Riders 1..30 with bibs, a team, and questions 1 (rider), 2 (team), 3 (text).
std::unique_ptr<Poule> Voorbeeld(const std::filesystem::path& map = ".") {
    auto p = test::NieuwePoule(map);
    test::ZetPloeg(*p, 2, "Rabo");
    for (int r = 1; r <= 30; ++r)
        test::ZetRenner(*p, r, "R" + std::to_string(r), 2, std::to_string(100 + r));
    for (int k = 1; k <= MaxVragen; ++k)
        p->Systeem.ExtraVragen[k].Omschrijving.wis();
    ZetVraag(*p, 1, "Gele trui  ", 0);
    ZetVraag(*p, 2, "Beste ploeg", 1);
    ZetVraag(*p, 3, "Tijd", 2);
    return p;
}

} // namespace

TEST(Deelnemerlijst, SortKeysAndOrder) {
    auto p = test::NieuwePoule();
    auto zet = [&](int slot, const char* naam, const char* a1, const char* a2, const char* mail) {
        test::ZetDeelnemer(*p, slot, naam, {});
        p->Deelnemers[slot].Adres1 = a1;
        p->Deelnemers[slot].Adres2 = a2;
        p->Deelnemers[slot].Email = mail;
    };
    zet(9, "jan", "Dorpstraat 1", "Gouda", "");
    zet(10, "Jan", "Akkerweg 2", "Delft", "");
    zet(3, "Bert", "Akkerweg 2", "Breda", "b@x.nl");
    zet(4, "anna", "", "", "z@x.nl");
    EXPECT_EQ(DeelnemerSleutel(p->Deelnemers[10], 10, DeelnemerlijstVolgorde::Adres),
              "Akkerweg 2DelftJan>>10");
    EXPECT_EQ(DeelnemerSleutel(p->Deelnemers[3], 3, DeelnemerlijstVolgorde::Email),
              "b@x.nlBert>>3");
    struct {
        DeelnemerlijstVolgorde volgorde;
        std::vector<int> slots;
    } gevallen[] = {
        // Equal names follow the slot as text: "Jan>>10" before "jan>>9".
        {DeelnemerlijstVolgorde::Naam, {4, 3, 10, 9}},
        // Anna has no address: her key is her name.
        {DeelnemerlijstVolgorde::Adres, {3, 10, 4, 9}},
        // The two without an e-mail address by name.
        {DeelnemerlijstVolgorde::Email, {3, 10, 9, 4}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(DeelnemersInVolgorde(*p, g.volgorde), g.slots);
}

TEST(Deelnemerlijst, HeadingPicksInRowsOfFiveAndAnswersTwoARow) {
    auto p = Voorbeeld();
    test::ZetDeelnemer(
        *p, 1, "Anna",
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}, {30});
    TDeelnemer& d = p->Deelnemers[1];
    d.Adres1 = "Straat 1";
    d.Adres2 = "Gouda";
    d.Email = "anna@x.nl";
    d.Antwoorden[1] = "7";
    d.Antwoorden[2] = "2";
    d.Antwoorden[3] = "3:45";
    p->Systeem.RennersPerDeelnemer = 23;
    const auto r = BouwDeelnemerlijst(*p, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->liggend);
    const Rijen c = Cellen(*r);
    ASSERT_EQ(c.size(), 1u + 5 + 1 + 2 + 1);
    EXPECT_EQ(c[0], (Teksten{"Anna, Straat 1, Gouda (anna@x.nl)", "", "", "", ""}));
    EXPECT_TRUE(r->detail[0].labels[0].stijl.vet);
    EXPECT_EQ(c[1], (Teksten{"  R1 -101", "R2 -102", "R3 -103", "R4 -104", "R5 -105"}));
    EXPECT_FALSE(r->detail[1].labels[0].stijl.vet);
    EXPECT_EQ(c[5], (Teksten{"  R21 -121", "R22 -122", "R23 -123", "", ""}));
    EXPECT_EQ(c[6], (Teksten{"  Reserves:", "1. R30 -130", "", "", ""}));
    EXPECT_EQ(c[7], (Teksten{"       Gele trui: R7 -107", "", "     Beste ploeg: Rabo", "", ""}));
    EXPECT_EQ(c[8], (Teksten{"       Tijd: 3:45", "", "", "", ""}));
    EXPECT_EQ(c[9], Teksten(5));
    // An answer may run over the empty cells beside it, up to the next answer.
    EXPECT_EQ(r->detail[7].labels[0].x + r->detail[7].labels[0].breedte, r->detail[7].labels[2].x);
    EXPECT_DOUBLE_EQ(r->detail[7].labels[2].x + r->detail[7].labels[2].breedte, r->Breedte());
}

TEST(Deelnemerlijst, ReservesInTheirOrderOfPriority) {
    auto p = Voorbeeld();
    p->Systeem.RennersPerDeelnemer = 2;
    p->Systeem.AantalReserves = 6;
    // Reserve 3 names nobody and is skipped; the numbers are the priorities that are there.
    test::ZetDeelnemer(*p, 1, "Anna", {1, 2}, {11, 12, 0, 14, 15, 16});
    DeelnemerlijstOpties o;
    o.rugnummers = o.extra = o.adres1 = o.adres2 = o.email = false;
    const Rijen c = Cellen(*BouwDeelnemerlijst(*p, o));
    EXPECT_EQ(c, (Rijen{{"Anna", "", "", "", ""},
                        {"  R1", "R2", "", "", ""},
                        {"  Reserves:", "1. R11", "2. R12", "3. R14", "4. R15"},
                        {"", "5. R16", "", "", ""},
                        Teksten(5)}));
    // No reserves asked: no line; riders left out: no reserves either.
    p->Systeem.AantalReserves = 0;
    EXPECT_EQ(Cellen(*BouwDeelnemerlijst(*p, o)).size(), 3u);
    p->Systeem.AantalReserves = 6;
    o.wielrenners = false;
    EXPECT_EQ(Cellen(*BouwDeelnemerlijst(*p, o)).size(), 2u);
}

TEST(Deelnemerlijst, OptionsAndAnswersThatNameNothing) {
    auto p = Voorbeeld();
    test::ZetDeelnemer(*p, 1, " Zonder", {1, 2});
    p->Deelnemers[1].Antwoorden[1] = "1000";
    p->Deelnemers[1].Antwoorden[2] = "zes";
    DeelnemerlijstOpties o;
    o.wielrenners = o.rugnummers = o.adres1 = o.adres2 = o.email = false;
    const auto r = BouwDeelnemerlijst(*p, o);
    const Rijen c = Cellen(*r);
    EXPECT_EQ(c, (Rijen{{" Zonder", "", "", "", ""},
                        {"       Gele trui: ", "", "     Beste ploeg: ", "", ""},
                        {"       Tijd: ", "", "", "", ""},
                        Teksten(5)}));
    // A name that begins with a blank is printed in normal type.
    EXPECT_FALSE(r->detail[0].labels[0].stijl.vet);
    p->Deelnemers[1].Antwoorden[1] = "4";
    o.extra = false;
    EXPECT_EQ(Cellen(*BouwDeelnemerlijst(*p, o)), (Rijen{{" Zonder", "", "", "", ""}, Teksten(5)}));
    EXPECT_FALSE(BouwDeelnemerlijst(*test::NieuwePoule(), {}));
}

TEST(Verdeling, QuestionColumnsOnlyForRiderQuestions) {
    auto p = Voorbeeld();
    for (int k = 1; k <= 6; ++k)
        ZetVraag(*p, k, ("Vraag " + std::to_string(k)).c_str(), 0);
    ZetVraag(*p, 7, "Ploeg", 1);
    p->Wielrenners[5].Gekozen = 3;
    p->Wielrenners[5].ExtraGekozen[2] = 4;
    VerdelingOpties alle;
    alle.alleenGekozen = false;
    auto r = BouwVerdeling(*p, alle);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->paginaKop.Teksten(1),
              (Teksten{"Hoe vaak is een wielrenner gekozen door de deelnemers?"}));
    EXPECT_EQ(r->titelBand->Regels(), 6);
    EXPECT_EQ(r->titelBand->Teksten(0), (Teksten{"Vraag 1 =   Vraag 1"}));
    EXPECT_EQ(r->kolomKop->Teksten(0), (Teksten{"Wielrenner", "Etappes", "Vraag:", "-1-", "-2-",
                                                "-3-", "-4-", "-5-", "-6-", "", "", "", ""}));
    ASSERT_EQ(r->detail.size(), 30u);
    // By name: R1, R10..R19, R2, R20.., so R5 is the 26th.
    EXPECT_EQ(r->detail[25].Teksten(0),
              (Teksten{"R5 -105- (Rabo)", "3", "", "0", "4", "0", "0", "0", "0", "", "", "", ""}));

    EXPECT_EQ(r->detail[0].Teksten(0)[1], "0") << "never picked, listed on request";

    VerdelingOpties o = alle;
    o.vragen = false;
    o.nummer = false;
    r = BouwVerdeling(*p, o);
    EXPECT_EQ(r->titelBand->Regels(), 1);
    EXPECT_TRUE(r->titelBand->labels.empty());
    EXPECT_EQ(r->kolomKop->Teksten(0),
              (Teksten{"Wielrenner", "Etappes", "", "", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(r->detail[25].Teksten(0),
              (Teksten{"R5 (Rabo)", "3", "", "", "", "", "", "", "", "", "", "", ""}));
    o.verklaring = false;
    EXPECT_FALSE(BouwVerdeling(*p, o)->titelBand);
}

TEST(Verdeling, LeavesOutTheRidersNobodyPickedByDefault) {
    auto p = Voorbeeld();
    ZetVraag(*p, 1, "Gele trui", 0);
    p->Wielrenners[5].Gekozen = 3;
    p->Wielrenners[8].ExtraGekozen[1] = 2; // only given as an answer
    p->Wielrenners[9].ExtraGekozen[2] = 2; // for a team question: no column, no count
    auto namen = [&](const VerdelingOpties& o) {
        Teksten uit;
        if (const auto r = BouwVerdeling(*p, o))
            for (const rapport::Band& b : r->detail)
                uit.push_back(b.Teksten(0)[0]);
        return uit;
    };
    VerdelingOpties o;
    o.nummer = o.ploeg = false;
    EXPECT_TRUE(o.alleenGekozen);
    EXPECT_EQ(namen(o), (Teksten{"R5", "R8"}));
    // Without the question columns an answer does not count.
    o.vragen = false;
    EXPECT_EQ(namen(o), (Teksten{"R5"}));
    o.alleenGekozen = false;
    EXPECT_EQ(namen(o).size(), 30u);
    // Nobody picked anybody: nothing to print.
    p->Wielrenners[5].Gekozen = 0;
    o.alleenGekozen = true;
    EXPECT_FALSE(BouwVerdeling(*p, o));
}

TEST(Verdeling, Orders) {
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Zeta");
    test::ZetPloeg(*p, 2, "alfa");
    test::ZetRenner(*p, 1, "Bert", 1, "2");
    test::ZetRenner(*p, 2, "anna", 1, " 10");
    test::ZetRenner(*p, 3, "Cor", 2, "1");
    test::ZetRenner(*p, 4, "Dirk", 0, "3");
    auto namen = [&](VerdelingVolgorde v) {
        VerdelingOpties o;
        o.alleenGekozen = false;
        o.volgorde = v;
        o.nummer = o.ploeg = false;
        Teksten uit;
        const auto r = BouwVerdeling(*p, o);
        for (const rapport::Band& b : r->detail)
            uit.push_back(b.Teksten(0)[0]);
        return uit;
    };
    EXPECT_EQ(namen(VerdelingVolgorde::Naam), (Teksten{"anna", "Bert", "Cor", "Dirk"}));
    // Dirk has no team: his key is his name.
    EXPECT_EQ(namen(VerdelingVolgorde::Ploeg), (Teksten{"Cor", "Dirk", "anna", "Bert"}));
    // Bib numbers as texts: 1, 10, 2, 3.
    EXPECT_EQ(namen(VerdelingVolgorde::Rugnummer), (Teksten{"Cor", "anna", "Bert", "Dirk"}));
    EXPECT_FALSE(BouwVerdeling(*test::NieuwePoule(), {}));
}

// Who paid the entry fee (the side file beside the pool files): the last column of the
// heading row; a renamed participant is not marked.
TEST(Deelnemerlijst, InlegBetaaldInDeLaatsteKolom) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::ZetDeelnemer(*p, 1, "Anna", {});
    test::ZetDeelnemer(*p, 2, "Bert", {});
    Betalingen betaald;
    betaald.Zet(*p, 1, true);
    betaald.Zet(*p, 2, true);
    ASSERT_FALSE(SchrijfBetalingen(*p, betaald));
    p->Deelnemers[2].Naam = "Bert Jansen";
    DeelnemerlijstOpties o;
    o.wielrenners = o.extra = o.adres1 = o.adres2 = o.email = false;
    const auto r = BouwDeelnemerlijst(*p, o);
    ASSERT_TRUE(r);
    EXPECT_EQ(Cellen(*r), (Rijen{{"Anna", "", "", "", "inleg betaald"},
                                 Teksten(5),
                                 {"Bert Jansen", "", "", "", ""},
                                 Teksten(5)}));
}

// The exports: one row per participant in the printed order under a heading on every column,
// each pick, reserve and answer in a column of its own; what the options leave out of the
// printed list is left out.
TEST(Deelnemerlijst, ExportsOneRowPerParticipant) {
    test::TijdelijkeMap map;
    auto p = Voorbeeld(map.pad());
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
    a.Antwoorden[3] = "145";
    // Bert's first pick names nobody; his rider answer names no rider.
    test::ZetDeelnemer(*p, 2, "Bert", {0, 3});
    p->Deelnemers[2].Email = "b@x.nl";
    p->Deelnemers[2].Antwoorden[1] = "1000";
    p->Deelnemers[2].Antwoorden[3] = "3:45";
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
        Teksten tabel;
    } gevallen[] = {
        // A free answer that is a whole number is a number.
        {"defaults",
         {},
         {"Naam;Straat;Adres 2;E-mail;Inleg betaald;Renner 1;Renner 2;Reserve 1;Reserve 2;"
          "Reserve 3;Vraag 1;Vraag 2;Vraag 3",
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
         {"Naam;Straat;Adres 2;Inleg betaald;Vraag 1;Vraag 2;Vraag 3",
          "Anna;Straat 1;Gouda;ja;R7 -107;Rabo;#145", "Bert;;;nee;;;3:45"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const auto r = BouwDeelnemerlijst(*p, g.opties);
        ASSERT_TRUE(r);
        EXPECT_EQ(test::ExportTabelTekst(*r), g.tabel);
    }
}
