// The participant dialog's rules without a window: the limits, the picks, reserves and
// answers to and from the record, adding choices, deleting, and the entry checks.

#include <gtest/gtest.h>

#include "participants/muteren_regels.h"
#include "pool/rennernaam.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

using Teksten = std::vector<std::string>;

// Picks are clamped to 0..50 and reserves to what is left of 50: 40+20 gives 40 and 10, 60+15
// gives 50 and 0, and -3 picks become 0.
TEST(Grenzen, PicksEnReservesBinnenDe50) {
    struct {
        int renners, reserves, verwachtRenners, verwachtReserves;
    } gevallen[] = {
        {25, 15, 25, 15}, {30, 20, 30, 20}, {40, 20, 40, 10}, {60, 15, 50, 0}, {-3, 5, 0, 5},
    };
    for (const auto& g : gevallen) {
        // Zero-initialized, so only the two fields set here affect the result; the streamed pair
        // labels a failing case.
        TSysteem s{};
        s.RennersPerDeelnemer = g.renners;
        s.AantalReserves = g.reserves;
        const Keuzegrenzen k = Grenzen(s);
        EXPECT_EQ(k.renners, g.verwachtRenners) << g.renners << "/" << g.reserves;
        EXPECT_EQ(k.reserves, g.verwachtReserves) << g.renners << "/" << g.reserves;
    }
}

// Riders 1..40 named "R01".."R40" in two teams; questions 1 (rider) and 3 (team) and 5 (text),
// question 2 blank.
std::unique_ptr<Poule> Pool() {
    // s % 2 + 1 puts odd riders in Blauw (team 2) and even ones in Oranje (team 1), so R03 is
    // Blauw and R12 Oranje.
    auto p = test::NieuwePoule();
    test::ZetPloeg(*p, 1, "Oranje");
    test::ZetPloeg(*p, 2, "Blauw");
    for (int s = 1; s <= 40; ++s) {
        char naam[8];
        std::snprintf(naam, sizeof naam, "R%02d", s);
        test::ZetRenner(*p, s, naam, s % 2 + 1, std::to_string(s));
    }
    // Every question is blanked first so only those set below exist; question 1 keeps trailing
    // blanks and question 2 is blanks only.
    for (int k = 1; k <= MaxVragen; ++k)
        p->Systeem.ExtraVragen[k].Omschrijving = "";
    p->Systeem.ExtraVragen[1].Omschrijving = "Winnaar  ";
    p->Systeem.ExtraVragen[1].Soort = soort::Renner;
    p->Systeem.ExtraVragen[2].Omschrijving = "   ";
    p->Systeem.ExtraVragen[3].Omschrijving = "Beste ploeg";
    p->Systeem.ExtraVragen[3].Soort = soort::Ploeg;
    p->Systeem.ExtraVragen[5].Omschrijving = "Aantal uitvallers";
    p->Systeem.ExtraVragen[5].Soort = soort::Tekst;
    return p;
}

TEST(ExtraVraagRijen, AlleenBestaandeVragenMetHunSoort) {
    auto p = Pool();
    p->Systeem.ExtraVragen[7].Omschrijving = "Raar";
    p->Systeem.ExtraVragen[7].Soort = 9;
    // Whitespace-only descriptions are skipped and trailing blanks trimmed; a known kind adds its
    // suffix, while the unknown kind 9 keeps the bare description.
    EXPECT_EQ(ExtraVraagRijen(p->Systeem),
              (std::vector<VraagRij>{{1, soort::Renner, "Winnaar (renner)"},
                                     {3, soort::Ploeg, "Beste ploeg (ploeg)"},
                                     {5, soort::Tekst, "Aantal uitvallers (tekst)"},
                                     {7, 9, "Raar"}}));
}

TEST(Antwoorden, CelEnTerug) {
    auto p = Pool();
    p->Wielrenners[40].Naam.wis();
    struct {
        int soort;
        const char* opgeslagen;
        const char* cel;
    } tonen[] = {
        {soort::Renner, "3", "R03 (Blauw)"},
        {soort::Renner, "40", ""}, // empty slot
        {soort::Renner, "1000", ""},
        {soort::Renner, "x", ""}, // no rider
        {soort::Ploeg, "2", "Blauw"},
        {soort::Ploeg, "51", ""},
        {soort::Tekst, "12 ", "12 "},
        {9, "3", ""},
        // A stored number is read strictly: blanks before it count, after it it is no number.
        {soort::Renner, " 3", "R03 (Blauw)"},
        {soort::Renner, "3 ", ""},
        {soort::Ploeg, "2x", ""},
    };
    // Rider 40 has no name and 1000 and team 51 match nothing, so those cells are empty; text
    // answers come back as stored, and kind 9 shows nothing.
    for (const auto& t : tonen)
        EXPECT_EQ(AntwoordCel(*p, t.soort, t.opgeslagen), t.cel) << t.soort << " " << t.opgeslagen;

    // Sixty characters in; the stored text is cut to 50.
    const std::string zestig(60, 'x');
    struct {
        int soort;
        std::string cel;
        std::optional<std::string> opgeslagen;
    } opslaan[] = {
        {soort::Renner, "R03 (Blauw)", "3"},
        {soort::Renner, "R03 (Oranje)", "3"}, // the name counts, not the team
        {soort::Renner, "Niemand ()", std::nullopt},
        {soort::Ploeg, "Oranje", "1"},
        {soort::Ploeg, "oranje", std::nullopt},
        {soort::Tekst, zestig, std::string(50, 'x')},
        {soort::Renner, "", ""},
        {9, "iets", std::nullopt},
    };
    // Riders match by the name before the parenthesis, teams match exact case, an empty cell
    // stores an empty answer, and nullopt means the cell cannot be stored.
    for (const auto& o : opslaan)
        EXPECT_EQ(AntwoordUitCel(*p, o.soort, o.cel), o.opgeslagen) << o.soort << " " << o.cel;
}

TEST(Wielrennersop, HalenEnBewarenMet25PicksEn15Reserves) {
    auto p = Pool();
    const auto rijen = ExtraVraagRijen(p->Systeem);
    TDeelnemer& d = p->Deelnemers[4];
    d.Naam = "Jan";
    for (int k = 1; k <= 25; ++k)
        d.Renners[k] = 26 - k; // R25, R24, ... R01: shown alphabetically
    for (int k = 1; k <= 15; ++k)
        d.Renners[51 - k] = 40 - k; // R39, R38, ...: the order of priority stays
    d.Renners[30] = 7;              // between picks and reserves: not shown, cleared on storing
    d.Antwoorden[1] = "12";
    d.Antwoorden[2] = "stale";
    d.Antwoorden[3] = "2";
    d.Antwoorden[5] = "vier";

    // Picks come back sorted by name; reserves come in slot order from 50 down; answers are one
    // per question row (1, 3, 5), shown as cell texts.
    Deelnemerkeuzes k = HaalWielrennersop(*p, 4, rijen);
    ASSERT_EQ(k.gekozen.size(), 25u);
    EXPECT_EQ(k.gekozen.front(), "R01 (Blauw)");
    EXPECT_EQ(k.gekozen.back(), "R25 (Blauw)");
    ASSERT_EQ(k.reserves.size(), 15u);
    EXPECT_EQ(k.reserves.front(), "R39 (Blauw)");
    EXPECT_EQ(k.reserves.back(), "R25 (Blauw)");
    EXPECT_EQ(k.antwoorden, (Teksten{"R12 (Oranje)", "Blauw", "vier"}));

    // Storing writes picks in list order, zeroes the slots between picks and reserves, writes
    // reserves back from slot 50 down, and reading again gives the same choices.
    SlaWielrennersop(*p, 4, k, rijen);
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(d.Renners[i], i) << i; // the picks in list order
    for (int i = 26; i <= 35; ++i)
        EXPECT_EQ(d.Renners[i], 0) << i;
    EXPECT_EQ(d.Renners[50], 39); // reserve 1
    EXPECT_EQ(d.Renners[36], 25); // reserve 15
    EXPECT_EQ(d.Antwoorden[1].str(), "12");
    EXPECT_EQ(d.Antwoorden[2].str(), ""); // a question that does not exist keeps no answer
    EXPECT_EQ(d.Antwoorden[3].str(), "2");
    EXPECT_EQ(d.Antwoorden[5].str(), "vier");
    EXPECT_EQ(HaalWielrennersop(*p, 4, rijen), k);
}

TEST(Wielrennersop, WatNietMeerBestaatValtWeg) {
    auto p = Pool();
    const auto rijen = ExtraVraagRijen(p->Systeem);
    // Picks are riders 1..3, reserves 4 and 5; question 1's answer names rider 5.
    test::ZetDeelnemer(*p, 1, "Jan", {1, 2, 3}, {4, 5});
    p->Deelnemers[1].Antwoorden[1] = "5";
    p->Wielrenners[5].Naam.wis(); // reserve 2 and the answer deleted elsewhere
    Deelnemerkeuzes k = HaalWielrennersop(*p, 1, rijen);
    EXPECT_EQ(k.reserves, Teksten{"R04 (Oranje)"});
    EXPECT_EQ(k.antwoorden[0], "");

    // A pick renamed since it was shown, and a lowered number of picks.
    k.gekozen.push_back("Hernoemd (Blauw)");
    p->Systeem.RennersPerDeelnemer = 2;
    // With the limit lowered to 2, only the first two picks in list order are kept; the unknown
    // name and rider 3 are dropped, and the reserve slot of the deleted rider is zeroed.
    SlaWielrennersop(*p, 1, k, rijen);
    const TDeelnemer& d = p->Deelnemers[1];
    EXPECT_EQ(d.Renners[1], 1);
    EXPECT_EQ(d.Renners[2], 2);
    EXPECT_EQ(d.Renners[3], 0);
    EXPECT_EQ(d.Renners[4], 0);
    EXPECT_EQ(d.Renners[50], 4);
    EXPECT_EQ(d.Renners[49], 0);
}

TEST(Onderhoudgekozen, GrensDanDubbelEnGesorteerd) {
    Deelnemerkeuzes k;
    // Room for three picks and two reserves; an empty result means the choice was added.
    const Keuzegrenzen g{3, 2};
    EXPECT_TRUE(Onderhoudgekozen(k, "Zoet (A)", g).empty());
    EXPECT_TRUE(Onderhoudgekozen(k, "appel (B)", g).empty());
    EXPECT_EQ(Onderhoudgekozen(k, "Zoet (A)", g), std::vector<std::string_view>{AlGekozen});
    EXPECT_TRUE(Onderhoudgekozen(k, "Mango (A)", g).empty());
    // Picks are sorted without regard to case, so "appel" comes before "Mango".
    EXPECT_EQ(k.gekozen, (Teksten{"appel (B)", "Mango (A)", "Zoet (A)"}));
    EXPECT_EQ(Onderhoudgekozen(k, "Peer (A)", g), std::vector<std::string_view>{GenoegRenners});
    // When the list is full and the name is already there, both messages come back, the limit
    // first.
    EXPECT_EQ(Onderhoudgekozen(k, "Zoet (A)", g),
              (std::vector<std::string_view>{GenoegRenners, AlGekozen}));
    EXPECT_EQ(k.gekozen.size(), 3u);

    // Reserves keep the order they were chosen in; a pick may be a reserve too.
    EXPECT_TRUE(Onderhoudreserves(k, "Zoet (A)", g).empty());
    EXPECT_TRUE(Onderhoudreserves(k, "Appel (B)", g).empty());
    // "Appel (B)" differs from the pick "appel (B)" only in case and is accepted as a reserve.
    EXPECT_EQ(Onderhoudreserves(k, "Zoet (A)", g),
              (std::vector<std::string_view>{GenoegReserves, AlGekozen}));
    EXPECT_EQ(k.reserves, (Teksten{"Zoet (A)", "Appel (B)"}));
}

TEST(WisDeelnemer, AllesLeeg) {
    auto p = Pool();
    test::ZetDeelnemer(*p, 2, "Jan", {1, 2}, {3});
    TDeelnemer& d = p->Deelnemers[2];
    d.Adres1 = "Straat 1";
    d.Adres2 = "Dorp";
    d.Email = "jan@example.org";
    d.Gereserveerd = "x";
    d.Antwoorden[5] = "vier";
    WisDeelnemer(*p, 2);
    // Bezet is false once the name is cleared; every other field is checked below.
    EXPECT_FALSE(Bezet(d));
    // Loops over pointers to both address fields.
    for (auto* t : {&d.Adres1, &d.Adres2})
        EXPECT_EQ(t->str(), "");
    EXPECT_EQ(d.Email.str(), "");
    EXPECT_EQ(d.Gereserveerd.str(), "");
    for (int i = 1; i <= 50; ++i)
        EXPECT_EQ(d.Renners[i], 0);
    for (int v = 1; v <= 10; ++v)
        EXPECT_EQ(d.Antwoorden[v].str(), "");
}

// The overview list in both orders, and the count of the participant shown.
TEST(DeelnemersOverzicht, OpNaamEnInvoerMetTeller) {
    auto p = Pool();
    test::ZetDeelnemer(*p, 2, "jan", {});
    test::ZetDeelnemer(*p, 5, "\xC9lise", {}); // Élise sorts with the e
    test::ZetDeelnemer(*p, 9, "Anna", {});
    test::ZetDeelnemer(*p, 12, "Jan", {});
    using Regels = std::vector<LijstRegel>;
    // By name, case is ignored, and of two names equal apart from case the capitalized one comes
    // first; by entry, lines go in slot order with the slot number right-aligned to three
    // characters.
    EXPECT_EQ(DeelnemersOverzicht(*p, DeelnemerVolgorde::Naam),
              (Regels{{"Anna", 9}, {"\xC9lise", 5}, {"Jan", 12}, {"jan", 2}}));
    EXPECT_EQ(DeelnemersOverzicht(*p, DeelnemerVolgorde::Invoer),
              (Regels{{"  2: jan", 2}, {"  5: \xC9lise", 5}, {"  9: Anna", 9}, {" 12: Jan", 12}}));

    const struct {
        int slot;
        DeelnemerVolgorde volgorde;
        std::string tekst;
    } gevallen[] = {
        {9, DeelnemerVolgorde::Naam, "Deelnemer 1 van 4"},
        {2, DeelnemerVolgorde::Naam, "Deelnemer 4 van 4"},
        {2, DeelnemerVolgorde::Invoer, "Deelnemer 1 van 4"},
        {12, DeelnemerVolgorde::Invoer, "Deelnemer 4 van 4"},
        {3, DeelnemerVolgorde::Naam, "Nieuwe deelnemer (4 deelnemers)"},
    };
    // The counter gives the slot's place in the chosen order: slot 2 is last by name but first by
    // entry; the empty slot 3 reports the total instead.
    for (const auto& g : gevallen)
        EXPECT_EQ(DeelnemerTeller(*p, g.slot, g.volgorde), g.tekst) << g.slot;

    auto leeg = test::NieuwePoule();
    EXPECT_EQ(DeelnemerTeller(*leeg, 1, DeelnemerVolgorde::Naam),
              "Nieuwe deelnemer (0 deelnemers)");
    test::ZetDeelnemer(*leeg, 1, "Een", {});
    // One participant gives the singular "deelnemer".
    EXPECT_EQ(DeelnemerTeller(*leeg, 2, DeelnemerVolgorde::Naam), "Nieuwe deelnemer (1 deelnemer)");
}

TEST(Invoercontroles, EenRegelPerBevinding) {
    struct Geval {
        const char* wat;
        const char* naam;
        Teksten gekozen;
        Teksten reserves;
        Teksten verwacht;
    };
    const Geval gevallen[] = {
        {"alles in orde", "Jan", {"R01 (Blauw)", "R02 (Oranje)"}, {"R03 (Blauw)"}, {}},
        {"te weinig", "Jan", {"R01 (Blauw)"}, {}, {"Nog 1 van de 2 renners te kiezen."}},
        {"naam bestaat al",
         " piet  ",
         {"R01 (Blauw)", "R02 (Oranje)"},
         {},
         {"Er is al een deelnemer met deze naam."}},
        {"twee keer (zelfde naam, andere ploeg)",
         "Jan",
         {"R01 (Blauw)", "R01 (Oranje)"},
         {},
         {"Twee keer gekozen: R01."}},
        {"ook reserve",
         "Jan",
         {"R01 (Blauw)", "R02 (Oranje)"},
         {"R02 (Oranje)"},
         {"Gekozen en ook reserve: R02."}},
        {"uitgevallen",
         "Jan",
         {"R01 (Blauw)", "R09 (Blauw)"},
         {"R08 (Oranje)"},
         {"Uitgevallen: R08, R09."}},
        {"alles tegelijk",
         "Piet",
         {"R09 (Blauw)"},
         {"R09 (Blauw)"},
         {"Er is al een deelnemer met deze naam.", "Nog 1 van de 2 renners te kiezen.",
          "Gekozen en ook reserve: R09.", "Uitgevallen: R09."}},
        {"een onbekende renner telt nergens mee", "Jan", {"R01 (Blauw)", "Weg ()"}, {"Weg ()"}, {}},
    };
    // Each case gets a fresh pool: two picks, three reserves, riders 8 and 9 dropped out, PIET in
    // slot 7, and the case's name in slot 3.
    for (const Geval& g : gevallen) {
        auto p = Pool();
        p->Systeem.RennersPerDeelnemer = 2;
        p->Systeem.AantalReserves = 3;
        p->Wielrenners[8].Uitgevallen = 1;
        p->Wielrenners[9].Uitgevallen = 1;
        test::ZetDeelnemer(*p, 7, "PIET", {});
        // The own slot is excluded, so only PIET can clash; " piet  " still does, as blanks and
        // case are ignored.
        test::ZetDeelnemer(*p, 3, g.naam, {});
        // The answers list stays empty; these checks look only at the name, picks and reserves.
        Deelnemerkeuzes k{g.gekozen, g.reserves, {}};
        EXPECT_EQ(Invoercontroles(*p, 3, k), g.verwacht) << g.wat;
    }
}

} // namespace
} // namespace koersgok
