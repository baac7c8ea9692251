// The six pool files: byte-for-byte round trip, loading, and saves that cannot be written.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

std::string Inhoud(const fs::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Schrijf(const fs::path& pad, const std::string& inhoud) {
    std::ofstream(pad, std::ios::binary) << inhoud;
}

template <class T> std::string Bytes(const T& t) {
    return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}

// A pool of random bytes whose password field holds a protected value of another user,
// so that every byte of Koersgok.Sys must come back unchanged.
std::unique_ptr<Poule> WillekeurigePoule(const fs::path& map, std::uint32_t zaad) {
    auto p = test::NieuwePoule(map);
    p->SleutelBestand = map.parent_path() / (map.filename().string() + ".sleutel");
    std::mt19937 rng(zaad);
    test::VulWillekeurigeBytes(*p, rng);
    p->Systeem.DataMap = "";
    WachtwoordVeld vreemd;
    for (auto& b : vreemd)
        b = static_cast<std::uint8_t>(rng());
    vreemd[0] = 0xC1;
    std::memcpy(&p->Systeem.Wachtwoord, vreemd.data(), vreemd.size());
    p->VreemdWachtwoord = vreemd;
    p->Systeem.Wachtwoord.Lengte = 0;
    return p;
}

} // namespace

TEST(Bestanden, EveryTableRoundTripsByteForByte) {
    test::TijdelijkeMap map;
    auto p = WillekeurigePoule(map.pad(), 7);
    const WachtwoordVeld vreemd = *p->VreemdWachtwoord;

    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfEtappes(*p));
    ASSERT_FALSE(SchrijfUitslagen(*p));

    struct {
        const char* naam;
        std::size_t grootte;
    } bestanden[] = {{"Koersgok.Sys", 2596},   {"Koersgok.Gok", 1062936}, {"Koersgok.Plg", 5400},
                     {"Koersgok.Ren", 207792}, {"Koersgok.Eta", 4300},    {"Koersgok.Uit", 263736}};
    for (const auto& b : bestanden)
        EXPECT_EQ(fs::file_size(map / b.naam), b.grootte) << b.naam;

    std::string sys = Bytes(p->Systeem);
    std::memcpy(sys.data() + offsetof(TSysteem, Wachtwoord), vreemd.data(), vreemd.size());
    EXPECT_EQ(Inhoud(map / "Koersgok.Sys"), sys);
    EXPECT_EQ(Inhoud(map / "Koersgok.Gok"), Bytes(p->Deelnemers.records));
    EXPECT_EQ(Inhoud(map / "Koersgok.Ren"), Bytes(p->Wielrenners.records));

    auto q = test::NieuwePoule(map.pad());
    q->SleutelBestand = p->SleutelBestand;
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(Bytes(q->Deelnemers.records), Bytes(p->Deelnemers.records));
    EXPECT_EQ(Bytes(q->Wielrenners.records), Bytes(p->Wielrenners.records));
    EXPECT_EQ(Bytes(q->Ploegen.records), Bytes(p->Ploegen.records));
    EXPECT_EQ(Bytes(q->Etappes.records), Bytes(p->Etappes.records));
    EXPECT_EQ(Bytes(q->Uitslagen.records), Bytes(p->Uitslagen.records));
    ASSERT_TRUE(q->VreemdWachtwoord);
    EXPECT_EQ(*q->VreemdWachtwoord, vreemd);

    // Written again by the second pool: the same files.
    test::TijdelijkeMap map2;
    q->WerkMap = map2.pad();
    ASSERT_FALSE(SchrijfSysteem(*q));
    ASSERT_FALSE(SchrijfDeelnemers(*q));
    EXPECT_EQ(Inhoud(map2 / "Koersgok.Sys"), Inhoud(map / "Koersgok.Sys"));
    EXPECT_EQ(Inhoud(map2 / "Koersgok.Gok"), Inhoud(map / "Koersgok.Gok"));
}

TEST(Bestanden, AnEmptyFolderGivesTheDefaultsAndCreatesNoFile) {
    test::TijdelijkeMap map;
    auto p = std::make_unique<Poule>();
    p->WerkMap = map.pad();
    EXPECT_FALSE(LaadPoule(*p));
    EXPECT_EQ(p->Systeem.Titel.str(), "Tour de France 2002");
    for (int s = 1; s <= MaxEtappes; ++s)
        EXPECT_EQ(p->Etappes[s].Puntentelling, 1);
    EXPECT_TRUE(fs::is_empty(map.pad()));
}

TEST(Bestanden, AMissingFileLeavesTheTableUntouched) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::ZetPloeg(*p, 3, "Rabo");
    const LeesUitkomst uit = LeesPloegen(*p);
    EXPECT_FALSE(uit.bestaat);
    EXPECT_FALSE(uit.fout);
    EXPECT_FALSE(uit);
    EXPECT_EQ(p->Ploegen[3].Naam.str(), "Rabo");
}

TEST(Bestanden, AShortFileKeepsItsCompleteRecordsAndReportsAnError) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::ZetPloeg(*p, 1, "Een");
    test::ZetPloeg(*p, 2, "Twee");
    test::ZetPloeg(*p, 3, "Drie");
    // Two whole records and half of the third.
    Schrijf(map / "Koersgok.Plg", Bytes(p->Ploegen.records).substr(0, 2 * sizeof(TPloeg) + 50));

    auto q = test::NieuwePoule(map.pad());
    test::ZetPloeg(*q, 3, "Oud");
    const LeesUitkomst uit = LeesPloegen(*q);
    EXPECT_TRUE(uit.bestaat);
    ASSERT_TRUE(uit.fout);
    EXPECT_EQ(uit.fout->bestand, map / "Koersgok.Plg");
    EXPECT_NE(uit.fout->Tekst().find("Koersgok.Plg"), std::string::npos);
    EXPECT_EQ(q->Ploegen[1].Naam.str(), "Een");
    EXPECT_EQ(q->Ploegen[2].Naam.str(), "Twee");
    EXPECT_EQ(q->Ploegen[3].Naam.str(), "Oud") << "a partial record is not loaded";
}

TEST(Bestanden, StartUpStopsAtTheFirstErrorAndKeepsWhatWasLoaded) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.Titel = "Giro";
    test::ZetDeelnemer(*p, 1, "Piet", {1});
    test::ZetRenner(*p, 1, "Jan");
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    fs::create_directory(map / "Koersgok.Eta"); // read after the riders, cannot be read

    auto q = std::make_unique<Poule>();
    q->WerkMap = map.pad();
    const MogelijkeFout fout = LaadPoule(*q);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->bestand, map / "Koersgok.Eta");
    EXPECT_EQ(q->Systeem.Titel.str(), "Giro");
    EXPECT_EQ(q->Deelnemers[1].Naam.str(), "Piet");
    EXPECT_EQ(q->Wielrenners[1].Naam.str(), "Jan");
    EXPECT_FALSE(Bezet(q->Ploegen[1])) << "the teams come after the error and are not read";
}

TEST(Bestanden, SettingsAreReadFromTheWorkingFolderAndTheRestFromDataMap) {
    test::TijdelijkeMap map;
    fs::create_directory(map / "data");
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.DataMap = "data\\";
    test::ZetPloeg(*p, 1, "Rabo");
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    EXPECT_TRUE(fs::exists(map / "data" / "Koersgok.Plg"));
    EXPECT_TRUE(fs::exists(map / "data" / "Koersgok.Sys")) << "the pool folder is complete";
    EXPECT_TRUE(fs::exists(map / "Koersgok.Sys")) << "start-up finds the settings";

    auto q = std::make_unique<Poule>();
    q->WerkMap = map.pad();
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(q->Ploegen[1].Naam.str(), "Rabo");
}

// Each way a save can fail: an error naming the file, the old file whole, tables unchanged.
TEST(Bestanden, ASaveThatCannotBeWrittenLeavesEverythingAsItWas) {
    enum class Manier { MapOntbreekt, DataMapIsBestand, HalverwegeVol };
    for (Manier manier : {Manier::MapOntbreekt, Manier::DataMapIsBestand, Manier::HalverwegeVol}) {
        SCOPED_TRACE(static_cast<int>(manier));
        test::TijdelijkeMap map;
        auto p = test::NieuwePoule(map.pad());
        test::ZetRenner(*p, 1, "Oud");
        ASSERT_FALSE(SchrijfWielrenners(*p));
        const std::string oud = Inhoud(map / "Koersgok.Ren");

        test::ZetRenner(*p, 1, "Nieuw");
        std::optional<testnaad::VervangSchrijfBlok> volleSchijf;
        switch (manier) {
        case Manier::MapOntbreekt:
            p->Systeem.DataMap = "bestaat\\niet\\";
            break;
        case Manier::DataMapIsBestand:
            Schrijf(map / "gewoon.txt", "x");
            p->Systeem.DataMap = "gewoon.txt";
            break;
        case Manier::HalverwegeVol:
            volleSchijf.emplace([](std::FILE* f, const char* data, std::size_t n) {
                const std::size_t deel = std::fwrite(data, 1, n / 3, f);
                errno = ENOSPC;
                return deel;
            });
            break;
        }
        const std::string voor = Bytes(p->Wielrenners.records);
        const MogelijkeFout fout = SchrijfWielrenners(*p);
        volleSchijf.reset();

        ASSERT_TRUE(fout);
        EXPECT_NE(fout->Tekst().find("Koersgok.Ren"), std::string::npos) << fout->Tekst();
        EXPECT_FALSE(fout->reden.empty());
        if (manier == Manier::HalverwegeVol) {
            EXPECT_EQ(fout->reden, "Er is onvoldoende ruimte op de schijf.");
        }
        EXPECT_EQ(Inhoud(map / "Koersgok.Ren"), oud);
        EXPECT_EQ(Bytes(p->Wielrenners.records), voor);
        for (const auto& e : fs::directory_iterator(map.pad()))
            EXPECT_EQ(e.path().extension(), e.path().filename() == "gewoon.txt" ? ".txt" : ".Ren")
                << "no temporary file left: " << e.path();
    }
}

// A killed save can leave its temporary files beside the pool files; the next start
// removes them, and nothing else. A save finds such leftovers in its way and still works.
TEST(Bestanden, TheNextStartRemovesTheTemporaryFilesOfAKilledSave) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.DataMap = "data/";
    fs::create_directory(map / "data");
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    for (const char* naam :
         {"Koersgok.Sys.nieuw", "Koersgok.Sys.oud~", "data/Koersgok.Sys.oud~",
          "data/Koersgok.Gok.nieuw", "data/Koersgok.Uit.nieuw", "data/Koersgok.Ren.oud~"})
        Schrijf(map / naam, "half");
    Schrijf(map / "data/Koersgok.Gok.oud", "een eigen reservekopie");
    auto namen = [](const fs::path& m) {
        std::set<std::string> uit;
        for (const auto& e : fs::directory_iterator(m))
            uit.insert(e.path().filename().string());
        return uit;
    };
    const std::set<std::string> data{"Koersgok.Gok", "Koersgok.Gok.oud", "Koersgok.Sys"};

    auto q = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(namen(map.pad()), (std::set<std::string>{"Koersgok.Sys", "data"}));
    EXPECT_EQ(namen(map / "data"), data);

    Schrijf(map / "data/Koersgok.Gok.nieuw", "half");
    Schrijf(map / "data/Koersgok.Gok.oud~", "half");
    test::ZetDeelnemer(*q, 1, "Nieuw", {});
    ASSERT_FALSE(SchrijfDeelnemers(*q));
    EXPECT_EQ(namen(map / "data"), data);
    EXPECT_EQ(Inhoud(map / "data/Koersgok.Gok"), Bytes(q->Deelnemers.records));
}

// A seam replaced by a guard is back when the test stops at a failed assertion.
TEST(Testnaad, DeGuardZetDeNaadTerugOokAlsDeTestVroegStopt) {
    EXPECT_FATAL_FAILURE(
        {
            testnaad::VervangSchrijfBlok buiten(
                [](std::FILE*, const char*, std::size_t) { return std::size_t{1}; });
            testnaad::VervangSchrijfBlok binnen(
                [](std::FILE*, const char*, std::size_t) { return std::size_t{2}; });
            ASSERT_EQ(testnaad::schrijfBlok(nullptr, nullptr, 0), 2u);
            FAIL() << "stopt hier";
        },
        "stopt hier");
    EXPECT_FALSE(testnaad::schrijfBlok);
}
