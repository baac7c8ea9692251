#include "preparation/parameters_regels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

using test::NieuwePoule;
using test::TijdelijkeMap;

// A share cell as typed, the value stored, and the cell shown on the next activation.
struct AandeelGeval {
    const char* cel;
    std::int32_t opgeslagen;
    const char* getoond;
};

TEST(Aandelen, CelNaarAandeelEnTerug) {
    const AandeelGeval gevallen[] = {
        {"10%", 10, "10%"},
        {"%", 0, "0"},        // the sign alone
        {"12", -12, "12"},    // a fixed amount: stored negative, shown without sign
        {"", 0, "0"},         // empty cell
        {"abc", 0, "0"},      // not a number
        {"abc%", 0, "0"},     // not a number before the sign
        {"12,5%", 0, "0"},    // a decimal comma is not a whole number
        {" 7 %", 7, "7%"},    // blanks around the number are allowed
        {" 10% ", 10, "10%"}, // typed blanks around the cell do not matter
        {"10 x%", 0, "0"},    // anything else before the sign is no number
        {"-5", -5, "5"},      // a negative amount stays a fixed amount, not a percentage
        {"-5%", -5, "5"},     // as typed, and then it is no percentage any more
        {"2147483647", -2147483647, "2147483647"},
        {"-2147483648", INT_MIN, "2147483648"}, // no overflow on the largest amount
        {"99999999999%", 0, "0"},               // out of range is not a number
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.cel);
        EXPECT_EQ(LeesAandeel(g.cel), g.opgeslagen);
        EXPECT_EQ(AandeelTekst(g.opgeslagen), g.getoond);
    }
}

TEST(Aandelen, TotaalTeltAlleenCellenMetProcentteken) {
    EXPECT_EQ(ProcentTotaal({"10%", "12", "%", "5%", "", "x%", "-3%", "4% "}), 16);
    EXPECT_EQ(ProcentTotaal({}), 0);
    // No overflow however many large shares there are.
    EXPECT_EQ(ProcentTotaal(std::vector<std::string>(27, "2147483647%")), 27LL * INT_MAX);
    EXPECT_EQ(TotaalTekst(50), "50 %");
    EXPECT_EQ(TotaalTekst(-3), "-3 %");
}

TEST(Aandelen, StandaardPouleTeltTweemaalVijftigProcent) {
    auto p = NieuwePoule();
    const ParameterInvoer in = InvoerVan(p->Systeem);
    EXPECT_EQ(TotaalTekst(ProcentTotaal({in.geldetappes.begin(), in.geldetappes.end()})), "50 %");
    EXPECT_EQ(TotaalTekst(ProcentTotaal({in.geldeind.begin(), in.geldeind.end()})), "50 %");
    EXPECT_EQ(in.geldetappes[0], "20%");
    EXPECT_EQ(in.geldetappes[3], "0"); // a share of 0 shows without sign
    EXPECT_EQ(in.geldetappes[25], "5%");
}

struct GrensGeval {
    const char* renners;
    const char* reserves;
    bool verandert;
    const char* nieuwRenners;
    const char* nieuwReserves;
};

TEST(KeuzeGrens, BijVerlatenVanHetVeld) {
    const GrensGeval gevallen[] = {
        {"30", "25", true, "30", "20"},   // reserves make room
        {"60", "15", true, "25", "15"},   // far too many riders: back to 25
        {"60", "40", true, "25", "25"},   // 25 riders still leave too many reserves
        {"50", "1", true, "25", "1"},     // 50 riders counts as too many
        {"49", "2", true, "49", "1"},     //
        {"25", "25", false, "", ""},      // exactly 50 fits
        {"50", "0", false, "", ""},       //
        {"abc", "60", true, "abc", "50"}, // not a number counts as 0 and stays as typed
        {"", "", false, "", ""},          //
        {"2147483647", "2147483647", true, "25", "25"}, // no overflow in the sum
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.renners) + " + " + g.reserves);
        const auto grens = BegrensKeuzes(g.renners, g.reserves);
        ASSERT_EQ(grens.has_value(), g.verandert);
        if (grens) {
            EXPECT_EQ(grens->wielrenners, g.nieuwRenners);
            EXPECT_EQ(grens->reserves, g.nieuwReserves);
        }
    }
}

TEST(Mappen, ScheidingstekenAchteraan) {
    const std::pair<const char*, const char*> gevallen[] = {
        {"", ""},
        {".\\Info", ".\\Info\\"},              // the separator the text uses
        {".\\Info\\", ".\\Info\\"},            // already there
        {"/home/x/pool", "/home/x/pool/"},     //
        {"/home/x/pool/", "/home/x/pool/"},    //
        {"Info", "Info/"},                     // no separator at all: this system's
        {"C:\\poule/data", "C:\\poule/data/"}, // both: the last one used
        {"a/b\\c", "a/b\\c\\"},                //
    };
    for (const auto& [typed, opgeslagen] : gevallen)
        EXPECT_EQ(MapTekst(typed), opgeslagen) << typed;
}

TEST(Datums, OngeldigeTekstIsVandaagOfMiddernacht) {
    EXPECT_EQ(DatumVoorKiezer("01-07-2002"), *LeesDatum("01-07-2002"));
    for (const char* fout : {"", "31-02-2002", "1-7-2002", "xx-07-2002", "01-01-0050"})
        EXPECT_EQ(DatumVoorKiezer(fout), Vandaag()) << fout;
    EXPECT_EQ(TijdVoorKiezer("18:00:00"), 18 * 3600);
    for (const char* fout : {"", "24:00:00", "18:00", "ab:cd:ef"})
        EXPECT_EQ(TijdVoorKiezer(fout), 0) << fout;
}

class NeemOverTest : public ::testing::Test {
protected:
    TijdelijkeMap map;
    std::unique_ptr<Poule> p = NieuwePoule(map.pad());
    ParameterInvoer in = InvoerVan(p->Systeem);
};

TEST_F(NeemOverTest, OngewijzigdeInvoerLaatHetRecordByteVoorByteGelijk) {
    // Stale bytes after a text's length stay as they are, too.
    std::memset(p->Systeem.Titel.Tekens, 'x', sizeof p->Systeem.Titel.Tekens);
    p->Systeem.Titel = "Giro";
    p->Systeem.Wachtwoord = "geheim";
    p->Systeem.DeelnameVanDatum = "30-06-2003";
    p->Systeem.GeldEind[5] = -300; // a fixed amount
    in = InvoerVan(p->Systeem);
    const TSysteem voor = p->Systeem;
    NeemOver(in, *p);
    EXPECT_EQ(std::memcmp(&voor, &p->Systeem, sizeof(TSysteem)), 0);
}

struct GetalGeval {
    std::string ParameterInvoer::*veld;
    const char* tekst;
    std::int32_t TSysteem::*doel;
    std::int32_t verwacht;
};

TEST_F(NeemOverTest, GeheleGetallenMetHunStandaard) {
    using I = ParameterInvoer;
    using S = TSysteem;
    const GetalGeval gevallen[] = {
        {&I::inleg, "1250", &S::Inleg, 1250},
        {&I::inleg, "12,50", &S::Inleg, 1250}, // euros with a decimal comma
        {&I::inleg, "", &S::Inleg, 1000},
        {&I::inleg, " 1250 ", &S::Inleg, 1250}, // typed blanks around the number
        {&I::inleg, "12 50", &S::Inleg,
         1000}, // unreadable: the default (the dialog refuses it first)
        {&I::etappes, "abc", &S::MeetellendeEtappes, 20},
        {&I::etappes, "0", &S::MeetellendeEtappes, 0}, // stored as typed
        {&I::etappewinnaars, "abc", &S::Etappewinnaars, 10},
        {&I::etappewinnaars, "25", &S::Etappewinnaars, 25},
        {&I::etappewinnaars, "30", &S::Etappewinnaars, 25}, // the stage holds 25 places
        {&I::wielrenners, "x", &S::RennersPerDeelnemer, 25},
        {&I::reserves, "x", &S::AantalReserves, 15},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        ParameterInvoer invoer = in;
        invoer.*g.veld = g.tekst;
        NeemOver(invoer, *p);
        EXPECT_EQ(p->Systeem.*g.doel, g.verwacht);
    }
}

TEST_F(NeemOverTest, GrensOpKeuzesGeldtOokBijOK) {
    // OK pressed with the focus still in the field: the limit holds all the same.
    in.wielrenners = "60";
    in.reserves = "15";
    NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.RennersPerDeelnemer, 25);
    EXPECT_EQ(p->Systeem.AantalReserves, 15);
    // Not a number takes the default before the limit: 25 riders and 40 reserves.
    in.wielrenners = "x";
    in.reserves = "40";
    NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.RennersPerDeelnemer, 25);
    EXPECT_EQ(p->Systeem.AantalReserves, 25);
}

TEST_F(NeemOverTest, TekstenWordenAfgekaptOpHunCapaciteit) {
    in.titel = std::string(60, 'T');
    in.valuta = "EUR";
    in.adres1 = std::string(25, 'a');
    in.password = std::string(70, 'w');
    NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.Titel.str(), std::string(50, 'T'));
    EXPECT_EQ(p->Systeem.Valuta.str(), "E");
    EXPECT_EQ(p->Systeem.Adresregel1.str(), std::string(20, 'a'));
    EXPECT_EQ(p->Systeem.Wachtwoord.str(), std::string(50, 'w'));
}

TEST_F(NeemOverTest, MappenKrijgenScheidingstekenMaarWordenNietAangemaakt) {
    in.datamap = "data"; // relative to the working folder
    in.infomap = (map.pad() / "info").string();
    in.formsmap = ".\\Forms";
    in.verwerktmap = "ontbreekt\\diep\\map";
    in.deelnrmap = "";
    NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.DataMap.str(), "data/");
    EXPECT_EQ(p->Systeem.InfoMap.str(), (map.pad() / "info/").string());
    EXPECT_EQ(p->Systeem.FormsMap.str(), ".\\Forms\\");
    EXPECT_EQ(p->Systeem.VerwerktMap.str(), "ontbreekt\\diep\\map\\");
    EXPECT_EQ(p->Systeem.DeelnemerMap.str(), "");
    // A folder is made when a file is written there, not before.
    for (const char* m : {"data", "info", "Forms", "ontbreekt"})
        EXPECT_FALSE(std::filesystem::exists(map / m)) << m;
    ASSERT_FALSE(SchrijfSysteem(*p));
    EXPECT_TRUE(std::filesystem::exists(map / "data" / "Koersgok.Sys"));
    EXPECT_FALSE(std::filesystem::exists(map / "info"));
}

TEST_F(NeemOverTest, WatEenGrensAfkaptWordtGemeld) {
    in.etappewinnaars = "40";
    in.wielrenners = "40";
    in.reserves = "20";
    const auto opmerkingen = NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.Etappewinnaars, 25);
    EXPECT_EQ(p->Systeem.AantalReserves, 10);
    EXPECT_EQ(opmerkingen,
              (std::vector<std::string>{
                  "Aantal etappewinnaars: 40 is meer dan een etappe-uitslag bevat; bewaard als 25.",
                  "Wielrenners per deelnemer en reserve-renners mogen samen maximaal 50 zijn: "
                  "reserves 20 is 10 geworden."}));
    in = InvoerVan(p->Systeem);
    EXPECT_TRUE(NeemOver(in, *p).empty());
}

struct InlegGeval {
    const char* tekst;
    std::optional<std::int32_t> centen;
};

TEST(Inleg, CentenOfEuros) {
    const InlegGeval gevallen[] = {
        {"750", 750},       // a whole number is cents
        {" 750 ", 750},     //
        {"7,50", 750},      // the Dutch way
        {"7.50", 750},      // the English way
        {"7,5", 750},       // one decimal
        {",50", 50},        //
        {"\x80 7,50", 750}, // with the euro sign
        {"\x80"
         "7,50",
         750},                  // without a blank after it
        {"\x80 7", 700},        // the sign makes it euros
        {"1.000", 1000},        // thousands grouped: cents
        {"1.234,56", 123456},   // euros with thousands
        {"\x80 1.000", 100000}, //
        {"12 50", std::nullopt},
        {"12,5,0", std::nullopt},
        {"1.23.4", std::nullopt},
        {"-500", std::nullopt}, // no negative fee
        {"", std::nullopt},
        {"\x80", std::nullopt},
        {"zeven", std::nullopt},
        {"7,50 euro", std::nullopt},
        {"99999999999", std::nullopt}, // beyond the field
        {"21474836,47", 2147483647},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        EXPECT_EQ(LeesInleg(g.tekst, "\x80"), g.centen);
    }
    EXPECT_EQ(LeesInleg("$ 2,00", "$"), 200); // the pool's own currency sign
    EXPECT_EQ(InlegUitleg("7,50", "\x80"), "= \x80 7,50 (750 centen)");
    EXPECT_EQ(InlegUitleg("x", "\x80"), "geen bedrag");
}

TEST(Invoer, EersteOnleesbareVeldInDeVolgordeVanDeTabs) {
    auto p = NieuwePoule();
    ParameterInvoer in = InvoerVan(p->Systeem);
    EXPECT_FALSE(OnleesbaarVeld(in));
    in.punten[6] = "";      // an empty cell is 0
    in.geldeind[3] = " %";  // as is a sign alone
    in.geldetappes[2] = ""; //
    EXPECT_FALSE(OnleesbaarVeld(in));
    in.geldetappes[26] = "x%";
    in.reserves = "vijf";
    auto fout = OnleesbaarVeld(in);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->control, "edt_reserves");
    EXPECT_EQ(fout->melding, "Aantal reserve-renners: \"vijf\" is geen geheel getal.");
    in.reserves = "5";
    fout = OnleesbaarVeld(in);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->control, "stg_geldetappes");
    EXPECT_EQ(fout->rij, 27);
    EXPECT_EQ(fout->melding,
              "Prijzengeld etappes, laatste: \"x%\" is geen geheel getal of percentage.");
    EXPECT_EQ(OnleesbaarPuntenVeld("Aantal punten", 4, ""),
              "Aantal punten van vraag 4 is leeg; vul een geheel getal in.");
    EXPECT_FALSE(OnleesbaarPuntenVeld("Aantal punten", 4, " 12 "));
}

TEST_F(NeemOverTest, VolleMaptekstBlijftZoalsGetypt) {
    // 100 characters leave no room for the separator; the folder still works without it.
    const std::string vol = std::string(99, 'm') + "n";
    in.datamap = vol;
    NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.DataMap.str(), vol);
}

TEST_F(NeemOverTest, DatumsEnTijden) {
    in.deelvandatum = *LeesDatum("05-07-2003");
    in.deelvantijd = 9 * 3600 + 30 * 60 + 5;
    in.raadptot = *LeesDatum("29-02-2004");
    NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.DeelnameVanDatum.str(), "05-07-2003");
    EXPECT_EQ(p->Systeem.DeelnameVanTijd.str(), "09:30:05");
    EXPECT_EQ(p->Systeem.RaadplegenTot.str(), "29-02-2004");
}

TEST_F(NeemOverTest, PuntenEnAandelen) {
    in.punten[0] = "30";
    in.punten[1] = "abc";
    in.punten[24] = "-2";
    in.punten[2] = "15 "; // a typed trailing blank does not make it 0
    in.geldetappes[0] = "12";
    in.geldeind[0] = "25 ";
    in.geldetappes[26] = "10%";
    in.geldeind[25] = "%";
    NeemOver(in, *p);
    EXPECT_EQ(p->Systeem.Punten[1], 30);
    EXPECT_EQ(p->Systeem.Punten[2], 0);
    EXPECT_EQ(p->Systeem.Punten[25], -2);
    EXPECT_EQ(p->Systeem.Punten[3], 15);
    EXPECT_EQ(p->Systeem.GeldEind[1], -25);
    EXPECT_EQ(p->Systeem.GeldEtappes[1], -12);
    EXPECT_EQ(p->Systeem.GeldEtappes[27], 10);
    EXPECT_EQ(p->Systeem.GeldEind[26], 0);
}

} // namespace
} // namespace koersgok
