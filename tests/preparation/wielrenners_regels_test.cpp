// Rules of the riders dialog.

#include <gtest/gtest.h>

#include <optional>

#include "preparation/wielrenners_regels.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

// Keeps only the text of each line, in the order given, so the expected lists can be compared
// without the slot numbers.
std::vector<std::string> Teksten(const std::vector<LijstRegel>& regels) {
    std::vector<std::string> uit;
    for (const auto& r : regels)
        uit.push_back(r.tekst);
    return uit;
}

// Two teams, and riders in slots 1, 2, 5, 6 and 8. Rider 2 has team 0, rider 6 has an empty bib,
// and slot 8 has only blanks as a name, so the tests expect it in no list.
class RennersOverzichtTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ZetPloeg(*p, 1, "Rabobank");
        test::ZetPloeg(*p, 2, "ag2r");
        test::ZetRenner(*p, 1, "Boogerd", 1, "101");
        test::ZetRenner(*p, 2, "Zwerver", 0, "7");
        test::ZetRenner(*p, 5, "dekker", 1, "12");
        test::ZetRenner(*p, 6, "Agnolutto", 2, "");
        test::ZetRenner(*p, 8, "  ", 1, "1"); // blanks only: no rider
    }
    std::unique_ptr<Poule> p = test::NieuwePoule();
};

// Team 0 gives an empty team name, so ": Zwerver" comes first. "ag2r" sorting before "Rabobank",
// and "dekker" between "Boogerd" and "Zwerver", shows that case is ignored: a byte order would put
// 'R' (82) before 'a' (97). The empty bib, padded to five blanks, sorts before every number.
TEST_F(RennersOverzichtTest, DrieVolgordes) {
    EXPECT_EQ(Teksten(RennersOverzicht(*p, RennerVolgorde::Ploeg)),
              (std::vector<std::string>{": Zwerver", "ag2r: Agnolutto", "Rabobank: Boogerd",
                                        "Rabobank: dekker"}));
    EXPECT_EQ(Teksten(RennersOverzicht(*p, RennerVolgorde::Naam)),
              (std::vector<std::string>{"Agnolutto: ag2r", "Boogerd: Rabobank", "dekker: Rabobank",
                                        "Zwerver: "}));
    // Bib numbers right-aligned in five: 7, 12 and 101 come out by value.
    EXPECT_EQ(Teksten(RennersOverzicht(*p, RennerVolgorde::Rugnr)),
              (std::vector<std::string>{"     : Agnolutto", "    7: Zwerver", "   12: dekker",
                                        "  101: Boogerd"}));
}

// The slot on each overview line, passed back to RennerRegel with the same order, must give the
// same text. The single-line builder and the list builder therefore have to agree.
TEST_F(RennersOverzichtTest, RegelsDragenHunSlot) {
    for (auto volgorde : {RennerVolgorde::Ploeg, RennerVolgorde::Naam, RennerVolgorde::Rugnr})
        for (const LijstRegel& r : RennersOverzicht(*p, volgorde))
            EXPECT_EQ(r.tekst, RennerRegel(*p, r.slot, volgorde));
}

// Per case: keuzes fill Renners[1], [2], … of participant 3, and reserves fill Renners[50], [49],
// … downwards. Uitslag fills the places of stage 2 from place 1, and deelnemerBezet false blanks
// the participant's name.
struct WisRegelGeval {
    const char* wat;
    int rennersPerDeelnemer;
    int etappewinnaars;
    std::vector<int> keuzes;
    std::vector<int> reserves;
    std::vector<int> uitslag;
    bool deelnemerBezet;
    bool magWissen;
};

class MagRennerWissenTest : public ::testing::TestWithParam<WisRegelGeval> {};

// AantalReserves is fixed at 15, so the reserves that count are slots 50 down to 36. Rider 9 is
// the one asked about, and rider 1 serves as filler.
TEST_P(MagRennerWissenTest, Regel) {
    const WisRegelGeval& g = GetParam();
    auto p = test::NieuwePoule();
    p->Systeem.RennersPerDeelnemer = g.rennersPerDeelnemer;
    p->Systeem.AantalReserves = 15;
    p->Systeem.Etappewinnaars = g.etappewinnaars;
    test::ZetRenner(*p, 1, "Eerste");
    test::ZetRenner(*p, 9, "Gezocht");
    TDeelnemer& d = p->Deelnemers[3];
    d.Naam = g.deelnemerBezet ? "Deelnemer" : "";
    for (std::size_t i = 0; i < g.keuzes.size(); ++i)
        d.Renners[static_cast<int>(i) + 1] = g.keuzes[i];
    // Index i lands in slot 50 − i: the first reserve goes to 50 and the fifteenth (i = 14) to 36.
    for (std::size_t i = 0; i < g.reserves.size(); ++i)
        d.Renners[50 - static_cast<int>(i)] = g.reserves[i];
    test::ZetEtappe(*p, 2, "E1", {});
    for (std::size_t i = 0; i < g.uitslag.size(); ++i)
        p->Etappes[2].Uitslag[static_cast<int>(i) + 1] = g.uitslag[i];
    EXPECT_EQ(MagRennerWissen(*p, 9), g.magWissen) << g.wat;
}

// The fifteenth reserve (slot 36) still blocks, and the sixteenth (slot 35) does not. With
// RennersPerDeelnemer 1, a pick in slot 2 is ignored. A place beyond Etappewinnaars still blocks.
// With Etappewinnaars 40 only 25 places are read, and rider 9 sits exactly at place 25.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, MagRennerWissenTest,
    ::testing::Values(
        WisRegelGeval{"nergens gekozen", 25, 10, {1, 2}, {}, {1}, true, true},
        WisRegelGeval{"gekozen door een deelnemer", 25, 10, {1, 9}, {}, {}, true, false},
        WisRegelGeval{"reserve", 25, 10, {1}, {9}, {}, true, false},
        WisRegelGeval{"vijftiende reserve",
                      25,
                      10,
                      {1},
                      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9},
                      {},
                      true,
                      false},
        WisRegelGeval{"reserve voorbij AantalReserves telt niet",
                      25,
                      10,
                      {1},
                      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9},
                      {},
                      true,
                      true},
        WisRegelGeval{
            "reserve van een leeg deelnemersslot telt niet", 25, 10, {}, {9}, {}, false, true},
        WisRegelGeval{
            "keuze voorbij RennersPerDeelnemer telt niet", 1, 10, {1, 9}, {}, {}, true, true},
        WisRegelGeval{
            "keuze van een leeg deelnemersslot telt niet", 25, 10, {9}, {}, {}, false, true},
        WisRegelGeval{"geplaatst in een etappe", 25, 10, {}, {}, {1, 9}, true, false},
        // The places beyond stay stored and come back when Etappewinnaars is raised.
        WisRegelGeval{"plaats voorbij Etappewinnaars telt ook", 25, 1, {}, {}, {1, 9}, true, false},
        WisRegelGeval{"Etappewinnaars boven 25 kijkt naar 25 plaatsen",
                      25,
                      40,
                      {},
                      {},
                      {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14,
                       15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 9},
                      true,
                      false}));

// A rider named by an answer stays too: the message says who holds him.
TEST(WaaromRennerNietWissen, AntwoordenEnReservesNoemenDeDeelnemer) {
    // Each case builds a fresh pool with question 4 set up as given. Only the soort 0 cases expect
    // a message. A blank description counts as no question. "19" and "90" must not match rider 9,
    // so a partial match does not count.
    struct {
        const char* wat;
        int soort;            // of question 4
        const char* vraag;    // its text
        const char* antwoord; // participant Jan's answer to it
        const char* goed;     // the right answer
        std::optional<std::string> verwacht;
    } gevallen[] = {
        {"niets", 0, "Groene trui", "", "", std::nullopt},
        {"antwoord van een deelnemer", 0, "Groene trui", "9", "",
         "Deze wielrenner komt nog voor als antwoord op extra vraag 4 bij deelnemer Jan."},
        {"goed antwoord", 0, "Groene trui", "", "9",
         "Deze wielrenner komt nog voor als goed antwoord op extra vraag 4."},
        {"ploegvraag met hetzelfde nummer", 1, "Beste ploeg", "9", "9", std::nullopt},
        {"tekstvraag met hetzelfde nummer", 2, "Winnaar", "9", "9", std::nullopt},
        {"vraag bestaat niet meer", 0, "  ", "9", "9", std::nullopt},
        {"ander nummer", 0, "Groene trui", "19", "90", std::nullopt},
    };
    for (const auto& g : gevallen) {
        auto p = test::NieuwePoule();
        test::ZetRenner(*p, 9, "Gezocht");
        // The name carries trailing blanks, and the expected message reads "Jan.", so the name is
        // trimmed right before it is shown.
        test::ZetDeelnemer(*p, 2, "Jan  ", {1});
        p->Systeem.ExtraVragen[4].Soort = g.soort;
        p->Systeem.ExtraVragen[4].Omschrijving = g.vraag;
        p->Systeem.ExtraVragen[4].Antwoord = g.goed;
        p->Deelnemers[2].Antwoorden[4] = g.antwoord;
        EXPECT_EQ(WaaromRennerNietWissen(*p, 9), g.verwacht) << g.wat;
    }
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 9, "Gezocht");
    // Pick 1 and reserves 3 and 9: only the reserve holds rider 9, and the message names that
    // role.
    test::ZetDeelnemer(*p, 2, "Piet", {1}, {3, 9});
    EXPECT_EQ(WaaromRennerNietWissen(*p, 9),
              "Deze wielrenner komt nog voor als reserve bij deelnemer Piet.");
}

// The refusal names one participant who picked him and one stage where he placed.
TEST(WaaromRennerNietWissen, NoemtDeelnemerEnEtappe) {
    // With stages only, the second line names one place: E2 at place 3. E5, where he also placed,
    // is left out.
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 9, "Gezocht");
    test::ZetEtappe(*p, 2, "E2", {1, 2, 9});
    test::ZetEtappe(*p, 5, "E5", {9});
    EXPECT_EQ(WaaromRennerNietWissen(*p, 9), "Deze wielrenner komt nog voor bij deelnemers/etappes."
                                             "\nGeplaatst in etappe E2 op plaats 3.");
    // Once participants 4 and 7 both pick him, only the one in the lower slot (Piet, trimmed) is
    // named, and the pick comes before the stage place.
    test::ZetDeelnemer(*p, 4, "Piet  ", {9});
    test::ZetDeelnemer(*p, 7, "Klaas", {9});
    EXPECT_EQ(WaaromRennerNietWissen(*p, 9),
              "Deze wielrenner komt nog voor bij deelnemers/etappes.\nGekozen door deelnemer "
              "Piet. Geplaatst in etappe E2 op plaats 3.");
}

// With no stage at all, today is returned. Stage 4's unreadable date is passed over. Slot 6 has a
// date but was never made a stage, so it is ignored as well, and stage 3's date is the answer.
TEST(LaatsteEtappeDatum, DeDatumVanDeLaatsteEtappeMetEen) {
    auto p = test::NieuwePoule();
    EXPECT_EQ(LaatsteEtappeDatum(*p), Vandaag());
    test::ZetEtappe(*p, 1, "E1", {});
    p->Etappes[1].Datum = "05-07-2025";
    test::ZetEtappe(*p, 3, "E3", {});
    p->Etappes[3].Datum = "07-07-2025";
    test::ZetEtappe(*p, 4, "E4", {});
    p->Etappes[4].Datum = "geen datum";
    p->Etappes[6].Datum = "20-07-2025"; // an empty slot
    EXPECT_EQ(DatumTekst(LaatsteEtappeDatum(*p)), "07-07-2025");
}

// A stage whose name is a single blank counts as an empty slot, so rider 9's place there does not
// stop deletion.
TEST(MagRennerWissen, LeegEtappeslotTeltNiet) {
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 9, "Gezocht");
    test::ZetEtappe(*p, 2, " ", {9});
    EXPECT_TRUE(MagRennerWissen(*p, 9));
}

// WisRenner clears the name, bib and both flags, and resets DatumUitval to the date passed in, not
// to the old one. The team number 7 is left untouched.
TEST(WisRenner, VeldenLeegDatumVandaagPloegBlijft) {
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 4, "Renner", 7, "44");
    TWielrenner& r = p->Wielrenners[4];
    r.Nederlander = 1;
    r.Uitgevallen = 1;
    r.DatumUitval = "01-07-2002";
    const Datum vandaag = *LeesDatum("14-07-2024");
    WisRenner(*p, 4, vandaag);
    EXPECT_EQ(r.Naam.str(), "");
    EXPECT_EQ(r.Rugnummer.str(), "");
    EXPECT_EQ(r.Nederlander, 0);
    EXPECT_EQ(r.Uitgevallen, 0);
    EXPECT_EQ(r.DatumUitval.str(), "14-07-2024");
    EXPECT_EQ(r.Ploeg, 7);
}

// eigen is the bib of rider 1, the rider being checked. ander is the bib of rider 2, who gets no
// name when anderBezet is false.
struct RugGeval {
    const char* wat;
    std::string eigen;
    std::string ander;
    bool anderBezet;
    bool komtVoor;
};

class RugnummerTest : public ::testing::TestWithParam<RugGeval> {};

TEST_P(RugnummerTest, Vergelijkt) {
    const RugGeval& g = GetParam();
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 1, "Eigen", 0, g.eigen);
    test::ZetRenner(*p, 2, g.anderBezet ? "Ander" : "", 0, g.ander);
    EXPECT_EQ(RugnummerKomtVoor(*p, 1), g.komtVoor) << g.wat;
}

// Bibs are compared as exact text: a leading blank or a prefix ("1" against "12") is a difference.
// Two empty bibs do count as a double, and a rider slot without a name is skipped.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, RugnummerTest,
    ::testing::Values(RugGeval{"zelfde nummer", "12", "12", true, true},
                      RugGeval{"ander nummer", "12", "13", true, false},
                      RugGeval{"twee lege nummers", "", "", true, true},
                      RugGeval{"voorloopspatie is anders", "12", " 12", true, false},
                      RugGeval{"lengte telt: 1 tegen 12", "1", "12", true, false},
                      RugGeval{"leeg renner-slot telt niet", "12", "12", false, false}));

// The rider being checked is not compared with himself, so a sole rider never has a double.
TEST(Rugnummer, AlleenZichzelfIsGeenDubbel) {
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 1, "Enige", 0, "5");
    EXPECT_FALSE(RugnummerKomtVoor(*p, 1));
}

struct UitvalGeval {
    const char* wat;
    std::string opgeslagen;
    std::string getoond;
};

class UitvalDatumTest : public ::testing::TestWithParam<UitvalGeval> {};

// The stored date is kept when it is valid and at most 365 days after today; otherwise today is
// shown. From 14-07-2024 to 14-07-2025 is 365 days (no 29 February in between), and 15-07-2025 is
// 366.
TEST_P(UitvalDatumTest, DatumVoorDeKiezer) {
    const UitvalGeval& g = GetParam();
    const Datum vandaag = *LeesDatum("14-07-2024");
    EXPECT_EQ(DatumTekst(UitvalDatumVoorKiezer(g.opgeslagen, vandaag)), g.getoond) << g.wat;
}

INSTANTIATE_TEST_SUITE_P(
    Gevallen, UitvalDatumTest,
    ::testing::Values(UitvalGeval{"geldige datum", "03-07-2024", "03-07-2024"},
                      UitvalGeval{"lang geleden", "01-07-1999", "01-07-1999"},
                      UitvalGeval{"leeg", "", "14-07-2024"},
                      UitvalGeval{"geen datum", "morgen", "14-07-2024"},
                      UitvalGeval{"ongeldige dag", "31-06-2024", "14-07-2024"},
                      UitvalGeval{"precies 365 dagen vooruit", "14-07-2025", "14-07-2025"},
                      UitvalGeval{"366 dagen vooruit", "15-07-2025", "14-07-2024"}));

// Ticking sets the flag and gives today only when there is no valid date yet. Unticking clears the
// flag but keeps the date, so ticking again brings that date back.
TEST(Uitgevallen, AanvinkenZetDatumUitvinkenHoudtHem) {
    const Datum vandaag = *LeesDatum("14-07-2024");
    TWielrenner r{};
    ZetUitgevallen(r, true, vandaag);
    EXPECT_EQ(r.Uitgevallen, 1);
    EXPECT_EQ(r.DatumUitval.str(), "14-07-2024"); // never had a date: today

    r.DatumUitval = "05-07-2024";
    ZetUitgevallen(r, false, vandaag);
    EXPECT_EQ(r.Uitgevallen, 0);
    EXPECT_EQ(r.DatumUitval.str(), "05-07-2024");
    ZetUitgevallen(r, true, vandaag);
    EXPECT_EQ(r.DatumUitval.str(), "05-07-2024"); // its own date kept

    r.DatumUitval = "99-99-9999";
    ZetUitgevallen(r, true, vandaag);
    EXPECT_EQ(r.DatumUitval.str(), "14-07-2024"); // an invalid date replaced by today
}

} // namespace
} // namespace koersgok
