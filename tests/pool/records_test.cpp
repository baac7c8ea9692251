// Records in memory: texts, records, defaults and clearing.

#include <gtest/gtest.h>

#include <cstring>

#include "pool/datum.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

// The name has room for 25 bytes, so a 35-byte text keeps its first 25 and sets the length byte to
// 25. Assigning "Jan" then writes three bytes and length 3, so byte 3 still holds the 'x' left by
// the first assignment.
TEST(KorteTekst, AssigningCutsToCapacityAndKeepsBytesAfterTheLength) {
    TWielrenner r{};
    r.Naam = std::string(35, 'x');
    EXPECT_EQ(r.Naam.str(), std::string(25, 'x'));
    EXPECT_EQ(r.Naam.Lengte, 25);

    r.Naam = "Jan";
    EXPECT_EQ(r.Naam.str(), "Jan");
    EXPECT_EQ(r.Naam.Tekens[3], 'x') << "bytes after the length stay as they were";

    r.Naam.wis();
    EXPECT_EQ(r.Naam.str(), "");
    EXPECT_EQ(r.Naam.Tekens[0], 'J') << "clearing only sets the length";
}

// A team name has room for 30 bytes; with the length byte at 200, str() is still cut to those 30,
// so it never reads past the array.
TEST(KorteTekst, LengthByteAboveCapacityReadsOnlyTheCapacity) {
    TPloeg t{};
    std::memset(t.Naam.Tekens, 'a', sizeof t.Naam.Tekens);
    t.Naam.Lengte = 200;
    EXPECT_EQ(t.Naam.str().size(), 30u);
}

// Bezet counts a slot as occupied when its key text still has something after the spaces are
// trimmed. Only the space counts as blank, so "\t" occupies a slot. Blanks around a real name, as
// in "  Jan  ", do not empty it.
TEST(Slots, AKeyTextOfBlanksOnlyIsAnEmptySlot) {
    TWielrenner r{};
    TEtappe e{};
    TDeelnemer d{};
    TPloeg t{};
    r.Naam = "   ";
    e.Afkorting = " ";
    d.Naam = "";
    t.Naam = "\t";
    EXPECT_FALSE(Bezet(r));
    EXPECT_FALSE(Bezet(e));
    EXPECT_FALSE(Bezet(d));
    EXPECT_TRUE(Bezet(t)) << "a tab is not a blank";
    r.Naam = "  Jan  ";
    EXPECT_TRUE(Bezet(r));
}

// The 25 picks fill Renners[1..25] and slots 26..35 stay zero. Reserves fill from slot 50
// downward: reserve k goes in Renners[51 - k], so 101 lands in 50 and 115 in 36.
TEST(Slots, PicksFromTheFrontReservesFromTheBack) {
    auto p = test::NieuwePoule();
    std::initializer_list<int> keuzes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                         14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    test::ZetDeelnemer(*p, 1, "A", keuzes,
                       {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115});
    const TDeelnemer& d = p->Deelnemers[1];
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(d.Renners[i], i);
    for (int i = 26; i <= 35; ++i)
        EXPECT_EQ(d.Renners[i], 0);
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(d.Renners[51 - k], 100 + k) << "reserve " << k;
}

TEST(Standaard, AFreshPoolHasTheDefaults) {
    auto p = test::NieuwePoule();
    const TSysteem& s = p->Systeem;
    // This year's race, the organiser still to be typed.
    const std::string jaar = std::to_string(static_cast<int>(Vandaag().year()));
    EXPECT_EQ(s.Titel.str(), "Tour de France " + jaar);
    EXPECT_EQ(s.Organisatie.str(), "");
    EXPECT_EQ(s.Inleg, 500);
    EXPECT_EQ(s.Valuta.str(), "\x80");
    EXPECT_EQ(s.Afronden, 1);
    EXPECT_EQ(s.MeetellendeEtappes, 20);
    EXPECT_EQ(s.Etappewinnaars, 10);
    // Folders relative to the pool's folder, with this system's separator.
    EXPECT_EQ(s.InfoMap.str(), "Info/");
    EXPECT_EQ(s.DataMap.str(), "./");
    EXPECT_EQ(s.DeelnemerMap.str(), "./");
    EXPECT_EQ(s.FormsMap.str(), "Forms/");
    EXPECT_EQ(s.VerwerktMap.str(), "Verwerkt/");
    EXPECT_EQ(s.EmailVerwerktMap.str(), "Verwerkt/");
    EXPECT_EQ(s.LanActief, 1);
    EXPECT_EQ(s.EmailActief, 1);
    EXPECT_EQ(s.Gebruikersnaam.str(), "gebruiker");
    EXPECT_EQ(s.Wachtwoord.str(), "") << "no built-in password";
    EXPECT_EQ(s.RennersPerDeelnemer, 25);
    EXPECT_EQ(s.AantalReserves, 15);
    EXPECT_EQ(s.Adresregel1.str(), "Adres");
    EXPECT_EQ(s.Adresregel2.str(), "Plaats");
    EXPECT_EQ(s.EmailInvullen, 1);
    EXPECT_EQ(s.DeelnameVanDatum.str(), "25-06-" + jaar);
    EXPECT_EQ(s.DeelnameVanTijd.str(), "00:00:00");
    EXPECT_EQ(s.DeelnameTotDatum.str(), "01-07-" + jaar);
    EXPECT_EQ(s.DeelnameTotTijd.str(), "18:00:00");
    EXPECT_EQ(s.RaadplegenVan.str(), "07-07-" + jaar);
    EXPECT_EQ(s.RaadplegenTot.str(), "01-09-" + jaar);

    // Only the first 10 places earn stage points and the first 15 final money; the zero-filled
    // tails check that places up to 25 hold 0.
    const int punten[26] = {0, 20, 17, 14, 11, 9, 7, 5, 3, 2, 1};
    const int eind[28] = {0, 10, 8, 6, 5, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
    int somEtappes = 0, somEind = 0;
    for (int i = 1; i <= 25; ++i) {
        EXPECT_EQ(s.Punten[i], punten[i]) << i;
        EXPECT_EQ(s.GeldEind[i], eind[i]) << i;
        EXPECT_EQ(s.GeldEtappes[i], i == 1 ? 20 : i == 2 ? 15 : i == 3 ? 10 : 0) << i;
    }
    // Money slots run to 27, past the 25 places. The stage shares add up to 20 + 15 + 10 + 5 = 50.
    // The final shares add up to 47 over places 1..15, plus 2 and 1 in slots 26 and 27, which also
    // makes 50.
    for (int i = 1; i <= 27; ++i) {
        somEtappes += s.GeldEtappes[i];
        somEind += s.GeldEind[i];
    }
    EXPECT_EQ(s.GeldEtappes[26], 5);
    EXPECT_EQ(s.GeldEtappes[27], 0);
    EXPECT_EQ(s.GeldEind[26], 2);
    EXPECT_EQ(s.GeldEind[27], 1);
    EXPECT_EQ(somEtappes, 50);
    EXPECT_EQ(somEind, 50);

    // Ten questions, the last three empty. Only "Ploeg met minste uitvallers" has Soort 1. Only
    // the three podium questions give points, 5, for a wrong place.
    struct {
        const char* tekst;
        int soort, punten, fout;
    } vragen[10] = {{"1e in eindstand", 0, 25, 5},
                    {"2e in eindstand", 0, 10, 5},
                    {"3e in eindstand", 0, 10, 5},
                    {"Winnaar groene trui", 0, 10, 0},
                    {"Winnaar bolletjes trui", 0, 10, 0},
                    {"Beste Nederlander", 0, 10, 0},
                    {"Ploeg met minste uitvallers", 1, 10, 0},
                    {"", 0, 0, 0},
                    {"", 0, 0, 0},
                    {"", 0, 0, 0}};
    for (int k = 1; k <= 10; ++k) {
        const TExtraVraag& v = s.ExtraVragen[k];
        EXPECT_EQ(v.Omschrijving.str(), vragen[k - 1].tekst) << k;
        EXPECT_EQ(v.Soort, vragen[k - 1].soort) << k;
        EXPECT_EQ(v.Punten, vragen[k - 1].punten) << k;
        EXPECT_EQ(v.PuntenFoutePlaats, vragen[k - 1].fout) << k;
        EXPECT_EQ(v.ReserveToegestaan, 0);
        EXPECT_EQ(v.Antwoord.str(), "");
    }
    EXPECT_EQ(s.AantalDeelnemers, 0);
    EXPECT_EQ(s.AantalPloegen, 0);
    EXPECT_EQ(s.AantalEtappes, 0);
    EXPECT_EQ(s.AantalWielrenners, 0);
}

// Each Wis function resets its listed fields. Texts only lose their length, so the name bytes
// stay, and a cleared stage's Puntentelling is 1, not 0.
TEST(Wissen, ClearsTheListedFieldsAndKeepsTextBytes) {
    auto p = test::NieuwePoule();
    test::ZetRenner(*p, 7, "Jan", 3, "12");
    p->Wielrenners[7].Punten[4] = 9;
    p->Wielrenners[7].ExtraGekozen[2] = 1;
    test::ZetEtappe(*p, 2, "E2", {5, 6}, 3);
    test::ZetDeelnemer(*p, 4, "Piet", {1, 2}, {3});
    p->Deelnemers[4].Antwoorden[1] = "12";
    p->Uitslagen[1].Deelnemer = 4;
    p->Uitslagen[1].Totaal = 7;

    WisWielrenners(*p);
    WisEtappes(*p);
    WisDeelnemers(*p);
    WisUitslagen(*p);

    const TWielrenner& r = p->Wielrenners[7];
    EXPECT_EQ(r.Naam.lengte(), 0u);
    EXPECT_EQ(r.Naam.Tekens[0], 'J');
    EXPECT_EQ(r.Ploeg, 0);
    EXPECT_EQ(r.Punten[4], 0);
    EXPECT_EQ(r.ExtraGekozen[2], 0);
    EXPECT_EQ(p->Etappes[2].Puntentelling, 1) << "a cleared stage counts normally";
    EXPECT_EQ(p->Etappes[2].Uitslag[1], 0);
    EXPECT_EQ(p->Deelnemers[4].Renners[1], 0);
    EXPECT_EQ(p->Deelnemers[4].Renners[50], 0);
    EXPECT_EQ(p->Deelnemers[4].Antwoorden[1].lengte(), 0u);
    EXPECT_EQ(p->Uitslagen[1].Deelnemer, 0);
    EXPECT_EQ(p->Uitslagen[1].Totaal, 0);
}
