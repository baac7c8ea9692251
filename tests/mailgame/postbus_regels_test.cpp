// What is remembered of a mailbox between listings, and the list of processed messages:
// both bounded and never silently cut; these and the other side files of the pool are never
// read through a link.

#include "mailgame/deelname.h"
#include "mailgame/postbus.h"
#include "mailgame/standmail.h"
#include "pool/betaald.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/windows.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace koersgok {
namespace {

namespace fs = std::filesystem;

std::string Lees(const fs::path& pad) {
    std::ifstream f(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

TEST(VerwerktLijst, KeepsAFixedSizeHashPerMessage) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.EmailVerwerktMap = "Verwerkt/";
    const std::string groot = "<" + std::string(1000000, 'x') + "@x> a";
    ASSERT_FALSE(MerkVerwerkt(*p, groot));
    ASSERT_FALSE(MerkVerwerkt(*p, "<2@x> b"));
    EXPECT_EQ(fs::file_size(VerwerktLijst(*p)), 2u * 19u); // "h:" + 16 hex digits + "\n"
    EXPECT_TRUE(IsVerwerkt(*p, groot));
    EXPECT_TRUE(IsVerwerkt(*p, "<2@x> b"));
    EXPECT_FALSE(IsVerwerkt(*p, groot.substr(1)));
    EXPECT_FALSE(IsVerwerkt(*p, "<2@x> c"));
}

TEST(VerwerktLijst, ReadsTheIdentificationsOfAnOlderList) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    fs::create_directories(VerwerktLijst(*p).parent_path());
    std::ofstream(VerwerktLijst(*p)) << "<1@x> a\n<2@x>  b"; // no final line end
    EXPECT_TRUE(IsVerwerkt(*p, "<1@x> a"));
    EXPECT_TRUE(IsVerwerkt(*p, "<2@x>\r\nb"));
    ASSERT_FALSE(MerkVerwerkt(*p, "<3@x> c"));
    EXPECT_TRUE(IsVerwerkt(*p, "<2@x>\r\nb"));
    EXPECT_TRUE(IsVerwerkt(*p, "<3@x> c"));
    // A hash line is never taken for an identification that reads the same.
    const std::string lijst = Lees(VerwerktLijst(*p));
    const std::string hash = lijst.substr(lijst.rfind('\n', lijst.size() - 2) + 1);
    EXPECT_FALSE(IsVerwerkt(*p, hash.substr(0, hash.size() - 1)));
}

// Lists with CRLF line ends (an older Windows version wrote text mode; an editor may too):
// every identification and hash line is still found.
TEST(VerwerktLijst, ReadsAListWithCrlfLineEnds) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    ASSERT_FALSE(MerkVerwerkt(*p, "<1@x> a"));
    const std::string hash = Lees(VerwerktLijst(*p));
    std::ofstream(VerwerktLijst(*p), std::ios::binary)
        << hash.substr(0, hash.size() - 1) << "\r\n<2@x>  b\r\n";
    EXPECT_TRUE(IsVerwerkt(*p, "<1@x> a"));
    EXPECT_TRUE(IsVerwerkt(*p, "<2@x>\r\nb"));
    EXPECT_FALSE(IsVerwerkt(*p, "<3@x> c"));
}

// A list that cannot be read is an error: not "not processed" with a shorter list written.
TEST(VerwerktLijst, AListTooLargeOrUnreadableIsReported) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    fs::create_directories(VerwerktLijst(*p).parent_path());
    {
        std::ofstream f(VerwerktLijst(*p), std::ios::binary);
        const std::string regel = "h:0123456789abcdef\n";
        for (std::size_t n = 0; n <= MaxVerwerktLijst / regel.size(); ++n)
            f << regel;
        f << "<1@x> a\n";
    }
    const auto grootte = fs::file_size(VerwerktLijst(*p));
    const VerwerktStand stand = ZoekVerwerkt(*p, "<1@x> a");
    EXPECT_FALSE(stand.verwerkt);
    ASSERT_TRUE(stand.fout);
    EXPECT_NE(stand.fout->Tekst().find("16 MB"), std::string::npos) << stand.fout->Tekst();
    EXPECT_TRUE(MerkVerwerkt(*p, "<2@x> b"));
    EXPECT_EQ(fs::file_size(VerwerktLijst(*p)), grootte);

    fs::remove(VerwerktLijst(*p));
    fs::create_directory(VerwerktLijst(*p)); // not a file
    EXPECT_TRUE(ZoekVerwerkt(*p, "<1@x> a").fout);
    EXPECT_TRUE(MerkVerwerkt(*p, "<1@x> a"));
}

TEST(PostbusGeheugen, WrittenAndReadBackForTheOwnerOnly) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->Systeem.PopHost = "pop3://127.0.0.1:1100";
    p->Systeem.Gebruikersnaam = "organisator";
    PostbusGeheugen g;
    g.regels["uid-1"] = {"Piet <piet@x.nl>", "KG:deelname",       "Piet",
                         "piet@x.nl",        PostStaat::Verwerkt, ""};
    // Control characters from a message cannot break the file's lines.
    g.regels["uid-2"] = {"a\tb\r\nc",      "Ren\xe9\n", "", "", PostStaat::TeBeoordelen,
                         "naam bestaat al"};
    g.regels["uid-3"] = {"x", "y", "Jan", "geen adres", PostStaat::AdresOngeldig, ""};
    const fs::path pad = PostbusGeheugen::Bestand(*p);
    EXPECT_EQ(pad.parent_path(), map.pad());
    ASSERT_FALSE(g.Schrijf(pad));
#ifndef _WIN32 // (Windows gives new files the folder's access rules)
    struct stat st {};
    ASSERT_EQ(stat(pad.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif

    PostbusGeheugen terug;
    ASSERT_FALSE(terug.Laad(pad));
    ASSERT_EQ(terug.regels.size(), 3u);
    EXPECT_EQ(terug.regels["uid-1"].naam, "Piet");
    EXPECT_EQ(terug.regels["uid-1"].staat, PostStaat::Verwerkt);
    EXPECT_EQ(terug.regels["uid-2"].afzender, "a b  c");
    EXPECT_EQ(terug.regels["uid-2"].onderwerp, "Ren\xe9 ");
    EXPECT_EQ(terug.regels["uid-2"].reden, "naam bestaat al");
    EXPECT_EQ(terug.regels["uid-3"].staat, PostStaat::AdresOngeldig);

    terug.Houd({"uid-3", "uid-9"});
    ASSERT_EQ(terug.regels.size(), 1u);
    EXPECT_TRUE(terug.regels.count("uid-3"));

    // Another mailbox of the same pool has a file of its own.
    p->Systeem.Gebruikersnaam = "ander";
    EXPECT_NE(PostbusGeheugen::Bestand(*p), pad);
}

TEST(PostbusGeheugen, AnotherOrTooLargeFileIsReportedAndForgotten) {
    test::TijdelijkeMap map;
    const fs::path pad = map.pad() / "postbus";
    const struct {
        const char* naam;
        std::string inhoud;
    } gevallen[] = {
        {"another file", "Koersgok\n"},
        {"too large", "koersgok-postbus 1\n" + std::string(PostbusGeheugen::MaxBestand, 'x')},
    };
    for (const auto& geval : gevallen) {
        std::ofstream(pad, std::ios::binary | std::ios::trunc) << geval.inhoud;
        PostbusGeheugen g;
        g.regels["oud"] = {};
        EXPECT_TRUE(g.Laad(pad)) << geval.naam;
        EXPECT_TRUE(g.regels.empty()) << geval.naam;
    }
    // The same file with CRLF line ends reads as with LF.
    std::ofstream(pad, std::ios::binary | std::ios::trunc)
        << "koersgok-postbus 1\r\nuid\t1\ta\tb\tc\td\te\r\n";
    PostbusGeheugen crlf;
    EXPECT_FALSE(crlf.Laad(pad));
    ASSERT_EQ(crlf.regels.size(), 1u);
    EXPECT_EQ(crlf.regels["uid"].reden, "e");
    fs::remove(pad);
    PostbusGeheugen g;
    EXPECT_FALSE(g.Laad(pad)); // none yet: empty, no error
    EXPECT_TRUE(g.regels.empty());
}

// A damaged line costs only its own message (fetched again as new), never the others.
TEST(PostbusGeheugen, ADamagedLineDropsOnlyThatLine) {
    test::TijdelijkeMap map;
    const fs::path pad = map.pad() / "postbus";
    const struct {
        const char* naam;
        std::string regel;
    } gevallen[] = {
        {"a field missing", "kapot\t1\ta\tb\tc\td"},
        {"a field too many", "kapot\t1\ta\tb\tc\td\te\tf"},
        {"an unknown state", "kapot\t7\ta\tb\tc\td\te"},
        {"no identification", "\t1\ta\tb\tc\td\te"},
        {"cut off halfway", "kapot\t1\ta"},
    };
    for (const auto& geval : gevallen) {
        std::ofstream(pad, std::ios::binary | std::ios::trunc)
            << "koersgok-postbus 1\nuid-1\t1\tPiet\tKG:deelname\tPiet\tp@x.nl\t\n"
            << geval.regel << "\nuid-2\t4\tJan\tHallo\t\t\t\n";
        PostbusGeheugen g;
        EXPECT_FALSE(g.Laad(pad)) << geval.naam;
        EXPECT_EQ(g.beschadigd, 1) << geval.naam;
        ASSERT_EQ(g.regels.size(), 2u) << geval.naam;
        EXPECT_EQ(g.regels["uid-1"].staat, PostStaat::Verwerkt) << geval.naam;
        EXPECT_EQ(g.regels["uid-2"].staat, PostStaat::TeWissen) << geval.naam;
        EXPECT_EQ(g.TeWissen(), std::set<std::string>{"uid-2"}) << geval.naam;
    }
}

#ifndef _WIN32
// A link, a pipe or a folder planted at a side file of the pool (the payments, the mailbox's
// memory, the list of processed messages, the log of the standings mail) is never read
// through: reading stops with a message naming the file and what stands there, the file a
// link points to is neither read nor changed, and the processed list is not written over it.
TEST(Zijbestanden, ALinkPipeOrFolderAtASideFileIsNotReadThrough) {
    struct Zijbestand {
        const char* wat;
        std::function<fs::path(const Poule&)> pad;
        std::function<MogelijkeFout(Poule&)> lees;
    } bestanden[] = {
        {"payments", BetaaldBestand, [](Poule& p) { return LeesBetalingen(p).fout; }},
        {"mailbox memory", PostbusGeheugen::Bestand,
         [](Poule& p) {
             PostbusGeheugen g;
             return g.Laad(PostbusGeheugen::Bestand(p));
         }},
        {"processed list", VerwerktLijst,
         [](Poule& p) {
             const MogelijkeFout zoek = ZoekVerwerkt(p, "<1@x> a").fout;
             EXPECT_TRUE(MerkVerwerkt(p, "<1@x> a")) << "marked over what stands there";
             return zoek;
         }},
        {"standings mail log", StandMailLog::Bestand,
         [](Poule& p) {
             StandMailLog log;
             return log.Laad(StandMailLog::Bestand(p));
         }},
    };
    enum class Wat { Koppeling, Pijp, Map };
    const std::pair<Wat, const char*> soorten[] = {
        {Wat::Koppeling, "koppeling"}, {Wat::Pijp, "pijp"}, {Wat::Map, "map"}};
    for (const Zijbestand& b : bestanden)
        for (const auto& [soort, woord] : soorten) {
            SCOPED_TRACE(std::string(b.wat) + ", " + woord);
            test::TijdelijkeMap map;
            auto p = test::NieuwePoule(map.pad());
            const fs::path pad = b.pad(*p);
            fs::create_directories(pad.parent_path());
            const fs::path elders = map / "elders.txt";
            const std::string geheim = "koersgok-postbus 1\nh:0123456789abcdef\n";
            std::ofstream(elders, std::ios::binary) << geheim;
            if (soort == Wat::Koppeling)
                fs::create_symlink(elders, pad);
            else if (soort == Wat::Pijp)
                ASSERT_EQ(::mkfifo(pad.c_str(), 0600), 0);
            else
                fs::create_directory(pad);

            const MogelijkeFout fout = b.lees(*p);
            ASSERT_TRUE(fout);
            EXPECT_NE(fout->Tekst().find(pad.filename().string()), std::string::npos)
                << fout->Tekst();
            EXPECT_NE(fout->Tekst().find(woord), std::string::npos) << fout->Tekst();
            EXPECT_EQ(Lees(elders), geheim);
            EXPECT_EQ(fs::symlink_status(pad).type(),
                      soort == Wat::Koppeling ? fs::file_type::symlink
                      : soort == Wat::Pijp    ? fs::file_type::fifo
                                              : fs::file_type::directory);
        }
}
#else
KOERSGOK_NIET_OP_WINDOWS(Zijbestanden, ALinkPipeOrFolderAtASideFileIsNotReadThrough,
                         "symbolic links and pipes")
#endif

} // namespace
} // namespace koersgok
