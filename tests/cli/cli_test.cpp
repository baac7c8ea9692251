// koersgok-cli as a user runs it: a real process on real pool folders.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

struct Uitvoer {
    int code;
    std::string uit;
    std::string fout;
};

Uitvoer Start(const std::string& argumenten) {
    test::TijdelijkeMap tmp;
    const std::string opdracht =
        std::string(KOERSGOK_CLI) + " " + argumenten + " 2>" + (tmp / "fout").string();
    std::FILE* f = popen(opdracht.c_str(), "r");
    Uitvoer u{};
    std::array<char, 512> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        u.uit.append(buf.data(), n);
    const int status = pclose(f);
    u.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(tmp / "fout");
    u.fout.assign(std::istreambuf_iterator<char>(in), {});
    return u;
}

std::string Inhoud(const fs::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Cli, InfoOnAnEmptyFolderShowsTheDefaults) {
    test::TijdelijkeMap map;
    const Uitvoer u = Start("info " + map.pad().string());
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_NE(u.uit.find("Tour de France 2002"), std::string::npos) << u.uit;
    EXPECT_NE(u.uit.find("Ruzedarudo B.V."), std::string::npos);
    EXPECT_NE(u.uit.find("Deelnemers:   0"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(map.pad())) << "info writes nothing";
}

TEST(Cli, InfoCountsTheOccupiedSlots) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.Titel = "Giro d'Italia";
    test::ZetPloeg(*p, 1, "Een");
    test::ZetPloeg(*p, 5, "Vijf");
    test::ZetRenner(*p, 3, "Jan");
    test::ZetDeelnemer(*p, 2, "Piet", {3});
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    const Uitvoer u = Start("info " + map.pad().string());
    EXPECT_EQ(u.code, 0);
    EXPECT_NE(u.uit.find("Giro d'Italia"), std::string::npos);
    EXPECT_NE(u.uit.find("Ploegen:      2"), std::string::npos) << u.uit;
    EXPECT_NE(u.uit.find("Wielrenners:  1"), std::string::npos);
    EXPECT_NE(u.uit.find("Deelnemers:   1"), std::string::npos);
}

TEST(Cli, ErrorsGoToStandardErrorWithExitCodeOne) {
    test::TijdelijkeMap map;
    std::ofstream(map / "Koersgok.Plg") << "te kort";
    struct {
        std::string argumenten;
        std::string melding;
    } gevallen[] = {
        {"info " + (map / "bestaat-niet").string(), "map bestaat niet"},
        {"bereken " + (map / "bestaat-niet").string(), "map bestaat niet"},
        {"info " + map.pad().string(), "Koersgok.Plg"},
    };
    for (const auto& g : gevallen) {
        const Uitvoer u = Start(g.argumenten);
        EXPECT_EQ(u.code, 1) << g.argumenten;
        EXPECT_NE(u.fout.find(g.melding), std::string::npos) << u.fout;
        EXPECT_EQ(u.uit, "");
    }
    EXPECT_EQ(Start("").code, 2);
    EXPECT_EQ(Start("onzin .").code, 2);
}

TEST(Cli, BerekenWritesTheComputedFiles) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::VulVolledig(*p, 5);
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfWielrenners(*p));
    ASSERT_FALSE(SchrijfPloegen(*p));
    ASSERT_FALSE(SchrijfEtappes(*p));
    const std::string etappes = Inhoud(map / "Koersgok.Eta");

    const Uitvoer u = Start("bereken " + map.pad().string());
    EXPECT_EQ(u.code, 0) << u.fout;
    EXPECT_EQ(u.uit, "999 deelnemers, 25 etappes, pot \xE2\x82\xAC 4.995,00\n");
    BerekenStandInGeheugen(*p);
    EXPECT_EQ(Inhoud(map / "Koersgok.Uit"), BeeldTabel(p->Uitslagen));
    EXPECT_EQ(Inhoud(map / "Koersgok.Ren"), BeeldTabel(p->Wielrenners));
    EXPECT_EQ(Inhoud(map / "Koersgok.Plg"), BeeldTabel(p->Ploegen));
    EXPECT_EQ(Inhoud(map / "Koersgok.Eta"), etappes);
}

TEST(Cli, BerekenThatCannotSaveLeavesTheFiles) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    test::ZetDeelnemer(*p, 1, "Piet", {1});
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_EQ(Start("bereken " + map.pad().string()).code, 0);
    const std::string uit = Inhoud(map / "Koersgok.Uit");
    // A folder where the temporary file would go makes the save fail.
    fs::create_directory(map / "Koersgok.Uit.nieuw");
    const Uitvoer u = Start("bereken " + map.pad().string());
    EXPECT_EQ(u.code, 1);
    EXPECT_NE(u.fout.find("Koersgok.Uit"), std::string::npos) << u.fout;
    EXPECT_EQ(Inhoud(map / "Koersgok.Uit"), uit);
}
