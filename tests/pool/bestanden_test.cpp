// The six pool files: byte-for-byte round trip, loading, and saves that cannot be written.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "pool/berekenen.h"
#include "pool/datum.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/windows.h"

using namespace koersgok;
using koersgok::test::Inhoud;
using koersgok::test::Schrijf;
namespace fs = std::filesystem;

namespace {

template <class T> std::string Bytes(const T& t) {
    return std::string(reinterpret_cast<const char*>(&t), sizeof t);
}
// The records of a growing table in memory, back to back.
template <class T> std::string Bytes(const std::vector<T>& v) {
    return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(T));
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

#ifndef _WIN32
unsigned Modus(const fs::path& pad) {
    struct stat st;
    return ::lstat(pad.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

// Sets the process's umask for the guard's lifetime.
struct Umask {
    mode_t oud;
    explicit Umask(mode_t nieuw) : oud(::umask(nieuw)) {}
    ~Umask() { ::umask(oud); }
};
#endif

// Each route a save can take: with or without the unnamed new file, with or without the hard
// link to the old file (file systems that lack them).
constexpr testnaad::Route Routes[] = {{false, false}, {true, false}, {false, true}, {true, true}};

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
    EXPECT_EQ(p->Systeem.Titel.str(),
              "Tour de France " + std::to_string(static_cast<int>(Vandaag().year())));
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

// Loading into a pool that held another pool gives what loading into a cleared pool gives
// (a table is cleared only where its file does not fill it), and loading the same files from
// memory gives the same pool and error. Each file in turn complete, missing, short (a partial
// record at the end) or longer than its table, over a pool of random bytes.
TEST(Bestanden, LoadingOverAUsedPoolAndFromMemoryGiveTheSamePool) {
    constexpr const char* namen[6] = {"Koersgok.Sys", "Koersgok.Gok", "Koersgok.Ren",
                                      "Koersgok.Eta", "Koersgok.Uit", "Koersgok.Plg"};
    enum class Soort { Heel, Weg, Kort, Lang };
    test::TijdelijkeMap map;
    auto bron = WillekeurigePoule(map.pad(), 11);
    ASSERT_FALSE(SchrijfSysteem(*bron));
    ASSERT_FALSE(SchrijfDeelnemers(*bron));
    ASSERT_FALSE(SchrijfWielrenners(*bron));
    ASSERT_FALSE(SchrijfEtappes(*bron));
    ASSERT_FALSE(SchrijfUitslagen(*bron));
    ASSERT_FALSE(SchrijfPloegen(*bron));
    std::string heel[6];
    for (int i = 0; i < 6; ++i)
        heel[i] = Inhoud(map / namen[i]);
    const auto gebruikt = WillekeurigePoule(map.pad(), 12); // what the pools held before

    auto alles = [](const Poule& p) {
        return Bytes(p.Systeem) + Bytes(p.Deelnemers.records) + Bytes(p.Wielrenners.records) +
               Bytes(p.Etappes.records) + Bytes(p.Uitslagen.records) + Bytes(p.Ploegen.records);
    };
    auto zelfdeFout = [](const MogelijkeFout& a, const MogelijkeFout& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->bestand == b->bestand && a->reden == b->reden));
    };
    for (int i = 0; i < 6; ++i)
        for (Soort soort : {Soort::Heel, Soort::Weg, Soort::Kort, Soort::Lang}) {
            SCOPED_TRACE(std::string(namen[i]) + " " + std::to_string(static_cast<int>(soort)));
            std::string inhoud = heel[i];
            if (soort == Soort::Kort)
                inhoud.resize(inhoud.size() / 2 - 3);
            if (soort == Soort::Lang)
                inhoud += "extra";
            fs::remove(map / namen[i]);
            if (soort != Soort::Weg)
                Schrijf(map / namen[i], inhoud);
            PouleBeelden beelden;
            for (int j = 0; j < 6; ++j)
                beelden[j] = j != i ? std::string_view(heel[j]) : std::string_view(inhoud);
            if (soort == Soort::Weg)
                beelden[i].reset();

            auto gewist = std::make_unique<Poule>(*gebruikt);
            WisDeelnemers(*gewist);
            WisWielrenners(*gewist);
            WisEtappes(*gewist);
            WisUitslagen(*gewist);
            WisPloegen(*gewist);
            const MogelijkeFout verwacht = LaadPoule(*gewist);
            EXPECT_EQ(verwacht.has_value(), soort == Soort::Kort);

            auto vanSchijf = std::make_unique<Poule>(*gebruikt);
            const MogelijkeFout fout = LaadPoule(*vanSchijf);
            EXPECT_TRUE(zelfdeFout(fout, verwacht));
            EXPECT_TRUE(alles(*vanSchijf) == alles(*gewist)) << "the used pool shows through";

            auto uitGeheugen = std::make_unique<Poule>(*gebruikt);
            const MogelijkeFout foutGeheugen =
                LaadPouleUitGeheugen(*uitGeheugen, beelden, std::nullopt);
            EXPECT_TRUE(zelfdeFout(foutGeheugen, verwacht));
            EXPECT_TRUE(alles(*uitGeheugen) == alles(*gewist)) << "memory differs from disk";
            EXPECT_EQ(uitGeheugen->VreemdWachtwoord, gewist->VreemdWachtwoord);

            fs::remove(map / namen[i]);
            Schrijf(map / namen[i], heel[i]);
        }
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
    // Leftovers that are links go as well (the link, not what it points to); a folder stays.
    test::TijdelijkeMap buiten;
    Schrijf(buiten / "geheim", "van een ander");
#ifndef _WIN32 // (Wine does not make symbolic links as Windows does)
    fs::create_symlink(buiten / "geheim", map / "data/Koersgok.Plg.nieuw");
    fs::create_symlink(buiten / "weg", map / "data/Koersgok.Eta.oud~");
#endif
    fs::create_directory(map / "data/Koersgok.Uit.oud~");
    auto namen = [](const fs::path& m) {
        std::set<std::string> uit;
        for (const auto& e : fs::directory_iterator(m))
            uit.insert(e.path().filename().string());
        return uit;
    };
    const std::set<std::string> data{"Koersgok.Gok", "Koersgok.Gok.oud", "Koersgok.Sys",
                                     "Koersgok.Uit.oud~"};

    auto q = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(namen(map.pad()), (std::set<std::string>{"Koersgok.Sys", "data"}));
    EXPECT_EQ(namen(map / "data"), data);
    EXPECT_EQ(Inhoud(buiten / "geheim"), "van een ander");

    Schrijf(map / "data/Koersgok.Gok.nieuw", "half");
    Schrijf(map / "data/Koersgok.Gok.oud~", "half");
    test::ZetDeelnemer(*q, 1, "Nieuw", {});
    ASSERT_FALSE(SchrijfDeelnemers(*q));
    EXPECT_EQ(namen(map / "data"), data);
    EXPECT_EQ(Inhoud(map / "data/Koersgok.Gok"), Bytes(q->Deelnemers.records));
}

#ifndef _WIN32
// Links planted at every temporary name of a save, pointing outside the pool folder (to a
// file and to a name that does not exist): on every route the save succeeds, the files
// outside stay as they were (and the missing one is not created), and no link is left.
TEST(Bestanden, ASaveNeverFollowsALinkAtATemporaryName) {
    for (const testnaad::Route route : Routes) {
        SCOPED_TRACE(testing::Message() << "zonder naamloos " << route.zonderNaamloos
                                        << ", zonder harde link " << route.zonderHardeLink);
        test::TijdelijkeMap buiten;
        test::TijdelijkeMap map;
        auto p = test::NieuwePoule(map.pad());
        test::ZetDeelnemer(*p, 1, "Oud", {});
        ASSERT_FALSE(SchrijfDeelnemers(*p));
        ASSERT_FALSE(BerekenStand(*p));

        const std::vector<std::string> doelen{"Koersgok.Sys", "Koersgok.Gok", "Koersgok.Plg",
                                              "Koersgok.Ren", "Koersgok.Uit"};
        int n = 0;
        for (const std::string& doel : doelen)
            for (const fs::path& tijdelijk : {NieuwNaam(map / doel), OudNaam(map / doel)}) {
                const fs::path bestemming = buiten / ("geheim" + std::to_string(n));
                if (n++ % 2 == 0)
                    Schrijf(bestemming, "van een ander");
                fs::create_symlink(bestemming, tijdelijk);
            }

        testnaad::VervangRoute naad(route);
        test::ZetDeelnemer(*p, 1, "Nieuw", {});
        ASSERT_FALSE(SchrijfDeelnemers(*p));
        ASSERT_FALSE(BerekenStand(*p)) << "Sys, Plg, Ren and Uit in one save";

        for (int i = 0; i < n; ++i) {
            const fs::path bestemming = buiten / ("geheim" + std::to_string(i));
            if (i % 2 == 0)
                EXPECT_EQ(Inhoud(bestemming), "van een ander") << bestemming;
            else
                EXPECT_FALSE(fs::exists(fs::symlink_status(bestemming))) << bestemming;
        }
        std::set<std::string> namen;
        for (const auto& e : fs::directory_iterator(map.pad()))
            namen.insert(e.path().filename().string());
        EXPECT_EQ(namen, std::set<std::string>(doelen.begin(), doelen.end()));
        auto q = test::NieuwePoule(map.pad());
        ASSERT_FALSE(LaadPoule(*q));
        EXPECT_EQ(q->Deelnemers[1].Naam.str(), "Nieuw");
    }
}
#else
KOERSGOK_NIET_OP_WINDOWS(Bestanden, ASaveNeverFollowsALinkAtATemporaryName,
                         "symbolic links (Wine does not make them as Windows does)")
#endif

#ifndef _WIN32
// A link planted at the old file's second name after the start of a save (once the leftovers
// are gone): the save either succeeds or fails with a message naming the file; nothing is
// written through the link.
TEST(Bestanden, ALinkThatAppearsDuringASaveIsNeverWrittenThrough) {
    for (const testnaad::Route route : Routes) {
        SCOPED_TRACE(testing::Message() << "zonder naamloos " << route.zonderNaamloos
                                        << ", zonder harde link " << route.zonderHardeLink);
        test::TijdelijkeMap buiten;
        test::TijdelijkeMap map;
        auto p = test::NieuwePoule(map.pad());
        test::ZetPloeg(*p, 1, "Oud");
        ASSERT_FALSE(SchrijfPloegen(*p));
        const std::string oud = Inhoud(map / "Koersgok.Plg");
        Schrijf(buiten / "geheim", "van een ander");

        testnaad::VervangRoute naad(route);
        // The block write comes after the leftovers are removed and before the old file is
        // kept: the link is planted then.
        const fs::path plek = OudNaam(map / "Koersgok.Plg");
        testnaad::VervangSchrijfBlok planter([&](std::FILE* f, const char* d, std::size_t n) {
            fs::create_symlink(buiten / "geheim", plek);
            return std::fwrite(d, 1, n, f);
        });
        test::ZetPloeg(*p, 1, "Nieuw");
        const std::string nieuw = Bytes(p->Ploegen.records);
        const MogelijkeFout fout = SchrijfPloegen(*p);
        if (fout) {
            EXPECT_NE(fout->Tekst().find("Koersgok.Plg"), std::string::npos) << fout->Tekst();
            EXPECT_EQ(Inhoud(map / "Koersgok.Plg"), oud);
        } else {
            EXPECT_EQ(Inhoud(map / "Koersgok.Plg"), nieuw);
        }
        EXPECT_EQ(Inhoud(buiten / "geheim"), "van een ander");
    }
}
#else
KOERSGOK_NIET_OP_WINDOWS(Bestanden, ALinkThatAppearsDuringASaveIsNeverWrittenThrough,
                         "symbolic links (Wine does not make them as Windows does)")
#endif

#ifndef _WIN32
// New files are for the user alone, whatever the umask; the pool's own files stay so whatever
// mode they were given, another file that exists keeps its mode (its new contents too); files
// meant for others are created as the umask allows.
TEST(Bestanden, NewFilesAreTheUsersAloneAndExistingFilesKeepTheirMode) {
    for (const testnaad::Route route : Routes) {
        SCOPED_TRACE(testing::Message() << "zonder naamloos " << route.zonderNaamloos
                                        << ", zonder harde link " << route.zonderHardeLink);
        testnaad::VervangRoute naad(route);
        test::TijdelijkeMap map;
        {
            Umask open(0);
            auto p = test::NieuwePoule(map.pad());
            ASSERT_FALSE(SchrijfSysteem(*p));
            ASSERT_FALSE(SchrijfDeelnemers(*p));
            ASSERT_FALSE(SchrijfVeilig(map / "pagina.htm", "<p>", Toegang::Iedereen));
            EXPECT_EQ(Modus(map / "Koersgok.Sys"), 0600u);
            EXPECT_EQ(Modus(map / "Koersgok.Gok"), 0600u);
            EXPECT_EQ(Modus(map / "pagina.htm"), 0666u);

            fs::permissions(map / "Koersgok.Gok", fs::perms(0640));
            fs::permissions(map / "pagina.htm", fs::perms(0604));
            test::ZetDeelnemer(*p, 1, "Nieuw", {});
            ASSERT_FALSE(SchrijfDeelnemers(*p));
            ASSERT_FALSE(SchrijfVeilig(map / "pagina.htm", "<p>nieuw", Toegang::Iedereen));
            EXPECT_EQ(Modus(map / "Koersgok.Gok"), 0600u);
            EXPECT_EQ(Modus(map / "pagina.htm"), 0604u);
            EXPECT_EQ(Inhoud(map / "Koersgok.Gok"), Bytes(p->Deelnemers.records));
        }
        Umask gewoon(022);
        ASSERT_FALSE(SchrijfVeilig(map / "ander.htm", "<p>", Toegang::Iedereen));
        EXPECT_EQ(Modus(map / "ander.htm"), 0644u);
    }
}
#else
KOERSGOK_NIET_OP_WINDOWS(Bestanden, NewFilesAreTheUsersAloneAndExistingFilesKeepTheirMode,
                         "POSIX modes and umask; Windows gives new files the folder's access rules")
#endif

// A pipe, a device or a folder under a pool file's name: the load does not hang and stops
// there with a message naming the file; a save onto a pipe is refused the same way.
TEST(Bestanden, APoolFileThatIsNoRegularFileIsRefused) {
    enum class Soort { Pijp, Apparaat, Map };
#ifdef _WIN32
    // Windows has no pipes or devices among the files of a folder.
    for (Soort soort : {Soort::Map}) {
#else
    for (Soort soort : {Soort::Pijp, Soort::Apparaat, Soort::Map}) {
#endif
        SCOPED_TRACE(static_cast<int>(soort));
        test::TijdelijkeMap map;
        auto p = test::NieuwePoule(map.pad());
        test::ZetDeelnemer(*p, 1, "Piet", {});
        ASSERT_FALSE(SchrijfSysteem(*p));
        ASSERT_FALSE(SchrijfDeelnemers(*p));
        const fs::path ren = map / "Koersgok.Ren";
        switch (soort) {
#ifndef _WIN32
        case Soort::Pijp:
            ASSERT_EQ(::mkfifo(ren.c_str(), 0600), 0);
            break;
        case Soort::Apparaat:
            fs::create_symlink("/dev/zero", ren);
            break;
#else
        case Soort::Pijp:
        case Soort::Apparaat:
            break;
#endif
        case Soort::Map:
            fs::create_directory(ren);
            break;
        }
        auto q = test::NieuwePoule(map.pad());
        const MogelijkeFout fout = LaadPoule(*q);
        ASSERT_TRUE(fout);
        EXPECT_EQ(fout->bestand, ren);
        EXPECT_NE(fout->Tekst().find("Koersgok.Ren"), std::string::npos);
        if (soort == Soort::Map)
            EXPECT_EQ(fout->reden, "Het pad is een map, geen bestand.");
        else
            EXPECT_NE(fout->reden.find("geen gewoon bestand"), std::string::npos) << fout->reden;
        EXPECT_EQ(q->Deelnemers[1].Naam.str(), "Piet") << "what came before is loaded";

        if (soort == Soort::Pijp) {
            const MogelijkeFout schrijf = SchrijfWielrenners(*p);
            ASSERT_TRUE(schrijf);
            EXPECT_NE(schrijf->Tekst().find("geen gewoon bestand"), std::string::npos);
            EXPECT_EQ(fs::symlink_status(ren).type(), fs::file_type::fifo);
        }
        if (soort == Soort::Apparaat) {
            // A link as the target is replaced by the file; what it points to is not touched.
            ASSERT_FALSE(SchrijfWielrenners(*p));
            EXPECT_EQ(fs::symlink_status(ren).type(), fs::file_type::regular);
        }
    }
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
