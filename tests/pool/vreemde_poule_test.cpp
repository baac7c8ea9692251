// A pool from elsewhere and hostile things in its folder: folder settings that point outside
// it, links and other kinds of files under pool names, read-only and oddly moded pool files,
// things in the way of a save, an unreadable key. Nothing is written outside the pool folder,
// nothing stored is lost without a word, and every message is Dutch and names what is in the
// way.

#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "pool/berekenen.h"
#include "pool/tekst.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
using koersgok::test::Inhoud;
using koersgok::test::Schrijf;
namespace fs = std::filesystem;

namespace {

unsigned Modus(const fs::path& pad) {
    struct stat st;
    return ::lstat(pad.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

// A pool in map/poule with a key and a file of folders of its own, and its settings saved.
struct VreemdePoule {
    test::TijdelijkeMap map;
    fs::path poule = map / "poule";
    std::unique_ptr<Poule> p;

    VreemdePoule() {
        fs::create_directory(poule);
        p = Nieuw();
        test::ZetPloeg(*p, 1, "Rabo");
        EXPECT_FALSE(SchrijfSysteem(*p));
        EXPECT_FALSE(SchrijfPloegen(*p));
    }
    std::unique_ptr<Poule> Nieuw() const {
        auto q = test::NieuwePoule(poule);
        q->SleutelBestand = map / "config" / "sleutel";
        q->MappenBestand = map / "config" / "mappen";
        return q;
    }
    // Koersgok.Sys as it came from elsewhere: a data folder set there.
    void ZetDataMap(const std::string& datamap) {
        p->Systeem.DataMap = datamap;
        TSysteem kopie;
        std::memcpy(&kopie, &p->Systeem, sizeof kopie);
        Schrijf(poule / "Koersgok.Sys",
                std::string(reinterpret_cast<const char*>(&kopie), sizeof kopie));
    }
};

} // namespace

// A data folder from elsewhere, outside the pool folder or reached through a link inside it,
// is never used without asking: the tool refuses naming the setting, "Nee" keeps everything in
// the pool folder, "Ja" is asked once. Another pool's files are never touched.
TEST(VreemdePoule, ADataFolderFromElsewhereIsUsedOnlyWhenAllowed) {
    struct Geval {
        const char* naam;
        const char* datamap;
        bool link; // "data" inside the pool is a link to the other folder
    };
    for (const Geval g : {Geval{"outside", "../mijn/", false}, Geval{"link", "data/", true},
                          Geval{"absolute", "", false}}) {
        SCOPED_TRACE(g.naam);
        VreemdePoule v;
        const fs::path mijn = v.map / "mijn";
        fs::create_directory(mijn);
        Schrijf(mijn / "Koersgok.Plg", "een andere poule");
        if (g.link)
            fs::create_directory_symlink(mijn, v.poule / "data");
        v.ZetDataMap(*g.datamap ? g.datamap : mijn.string() + "/");

        auto q = v.Nieuw();
        const MogelijkeFout fout = LaadPoule(*q);
        ASSERT_TRUE(fout);
        EXPECT_NE(fout->reden.find("\"Map databestanden\""), std::string::npos) << fout->reden;
        EXPECT_FALSE(Bezet(q->Ploegen[1])) << "nothing read from there";

        // "Nee": everything stays in the pool folder.
        int gevraagd = 0;
        auto nee = [&](const MapInstelling& m, const fs::path&) {
            ++gevraagd;
            EXPECT_STREQ(m.label, "Map databestanden");
            return false;
        };
        auto r = v.Nieuw();
        ASSERT_FALSE(LaadPoule(*r, nee));
        EXPECT_EQ(gevraagd, 1);
        EXPECT_EQ(r->Ploegen[1].Naam.str(), "Rabo");
        ASSERT_FALSE(BerekenStand(*r));
        EXPECT_EQ(Inhoud(mijn / "Koersgok.Plg"), "een andere poule");
        EXPECT_EQ(std::distance(fs::directory_iterator(mijn), fs::directory_iterator()), 1);

        // "Ja" once: noted for this pool, then neither the tool nor the program asks again.
        v.ZetDataMap(*g.datamap ? g.datamap : mijn.string() + "/");
        fs::remove(mijn / "Koersgok.Plg");
        auto ja = v.Nieuw();
        ASSERT_FALSE(LaadPoule(*ja, [](const MapInstelling&, const fs::path&) { return true; }));
        auto later = v.Nieuw();
        EXPECT_FALSE(LaadPoule(*later)) << "set on this computer now";
    }
}

// Folders inside the pool, as a new pool has them or typed relative, need no question.
TEST(VreemdePoule, FoldersInsideThePoolNeedNoQuestion) {
    VreemdePoule v;
    for (const char* map : {"./", "", ".\\data\\", "data/sub/", "./Verwerkt/../data/"}) {
        SCOPED_TRACE(map);
        EXPECT_TRUE(MapToegestaan(*v.p, map));
    }
    for (const char* map : {"../", "/tmp/", "data/../../ander/"}) {
        SCOPED_TRACE(map);
        EXPECT_FALSE(MapToegestaan(*v.p, map));
    }
    EXPECT_TRUE(VreemdeMappen(*v.p).empty()) << "the defaults of a new pool";
}

// A pool file that is a link is loaded only when it leads to a complete file of its kind.
TEST(VreemdePoule, APoolFileThatLinksToAnotherKindOfFileIsRefused) {
    VreemdePoule v;
    const fs::path plg = v.poule / "Koersgok.Plg";
    fs::rename(plg, v.map / "ploegen");
    fs::create_symlink(v.map / "ploegen", plg);
    auto q = v.Nieuw();
    ASSERT_FALSE(LaadPoule(*q)) << "a link to a whole teams file";
    EXPECT_EQ(q->Ploegen[1].Naam.str(), "Rabo");

    Schrijf(v.map / "tekst.txt", std::string(200, 'x') + "\nploegnamen\n");
    fs::remove(plg);
    fs::create_symlink(v.map / "tekst.txt", plg);
    auto r = v.Nieuw();
    const MogelijkeFout fout = LaadPoule(*r);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->bestand, plg);
    EXPECT_NE(fout->reden.find("koppeling"), std::string::npos) << fout->reden;
    EXPECT_FALSE(Bezet(r->Ploegen[1]));
}

// The pool's own files are written 0600 whatever mode the old file had; other files keep their
// mode without setuid, setgid and world-write; a read-only pool file stops the save.
TEST(VreemdePoule, PoolFilesAreTheUsersAloneAndAReadOnlyOneIsNotReplaced) {
    VreemdePoule v;
    const fs::path plg = v.poule / "Koersgok.Plg";
    for (const unsigned modus : {0644u, 04777u, 02660u}) {
        SCOPED_TRACE(modus);
        fs::permissions(plg, fs::perms(modus));
        ASSERT_FALSE(SchrijfPloegen(*v.p));
        EXPECT_EQ(Modus(plg), 0600u);
    }
    const fs::path pagina = v.map / "pagina.htm";
    ASSERT_FALSE(SchrijfVeilig(pagina, "<p>", Toegang::Iedereen));
    fs::permissions(pagina, fs::perms(04766));
    ASSERT_FALSE(SchrijfVeilig(pagina, "<p>2", Toegang::Iedereen));
    EXPECT_EQ(Modus(pagina), 0764u);

    fs::permissions(plg, fs::perms(0444));
    const std::string oud = Inhoud(plg);
    test::ZetPloeg(*v.p, 1, "Nieuw");
    using Opslag = MogelijkeFout (*)(Poule&);
    for (Opslag schrijf : {Opslag([](Poule& p) { return SchrijfPloegen(p); }), &BerekenStand}) {
        const MogelijkeFout fout = schrijf(*v.p);
        ASSERT_TRUE(fout);
        EXPECT_EQ(fout->bestand, plg);
        EXPECT_NE(fout->reden.find("alleen-lezen"), std::string::npos) << fout->reden;
        EXPECT_EQ(Inhoud(plg), oud);
        EXPECT_EQ(Modus(plg), 0444u);
    }
}

// Something at a save's temporary name that a save does not remove (a folder): the message is
// Dutch and names that name, not the pool file.
TEST(VreemdePoule, AFolderInTheWayOfASaveIsNamed) {
    for (const bool naamloos : {true, false}) {
        SCOPED_TRACE(naamloos);
        testnaad::VervangRoute route({!naamloos, false});
        VreemdePoule v;
        const fs::path weg = NieuwNaam(v.poule / "Koersgok.Plg");
        fs::create_directories(weg / "iets");
        const MogelijkeFout fout = SchrijfPloegen(*v.p);
        ASSERT_TRUE(fout);
        EXPECT_EQ(fout->bestand, weg);
        EXPECT_EQ(fout->reden, RedenVanFout(EEXIST));
        EXPECT_NE(fout->reden.find("in de weg"), std::string::npos);
    }
}

// Texts of errors never carry control characters, whatever a path or a pool holds.
TEST(VreemdePoule, AnErrorTextHoldsNoControlCharacters) {
    const BestandsFout fout{"/tmp/\x1b]0;titel\x07map\x1b[2J/Koersgok.Gok", "lezen",
                            "regel\nmet\x9b"};
    const std::string tekst = fout.Tekst();
    for (const char c : tekst)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << tekst;
    EXPECT_EQ(ZonderStuurtekens("twee\r\nregels\x1b[1m", true), "twee\nregels[1m");
}

// A stored password is never erased because the key cannot be read: the field stays as the
// file held it (a clear text of an earlier version, or a protected one), and the save says so.
TEST(VreemdePoule, AnUnreadableKeyNeverErasesTheStoredPassword) {
    enum class Sleutel { Link, Pijp, Map };
    for (const bool beschermd : {false, true}) {
        for (const Sleutel soort : {Sleutel::Link, Sleutel::Pijp, Sleutel::Map}) {
            SCOPED_TRACE(testing::Message()
                         << "protected " << beschermd << ", key " << static_cast<int>(soort));
            VreemdePoule v;
            v.p->Systeem.Wachtwoord = "geheim12";
            if (beschermd) {
                ASSERT_FALSE(SchrijfSysteem(*v.p)); // with a new key
            } else {                                // as an earlier version wrote it: in clear
                TSysteem kopie;
                std::memcpy(&kopie, &v.p->Systeem, sizeof kopie);
                Schrijf(v.poule / "Koersgok.Sys",
                        std::string(reinterpret_cast<const char*>(&kopie), sizeof kopie));
            }
            const std::string voor = Inhoud(v.poule / "Koersgok.Sys");
            const fs::path sleutel = v.map / "config" / "sleutel";
            fs::create_directories(sleutel.parent_path());
            fs::remove(sleutel);
            switch (soort) {
            case Sleutel::Link:
                Schrijf(v.map / "ander", std::string(16, 'k'));
                fs::create_symlink(v.map / "ander", sleutel);
                break;
            case Sleutel::Pijp:
                ASSERT_EQ(::mkfifo(sleutel.c_str(), 0600), 0);
                break;
            case Sleutel::Map:
                fs::create_directory(sleutel);
                break;
            }
            auto q = v.Nieuw();
            ASSERT_FALSE(LaadPoule(*q));
            ASSERT_FALSE(BerekenStand(*q));
            const std::string na = Inhoud(v.poule / "Koersgok.Sys");
            const std::size_t veld = offsetof(TSysteem, Wachtwoord);
            EXPECT_EQ(na.substr(veld, sizeof(TSysteem::Wachtwoord)),
                      voor.substr(veld, sizeof(TSysteem::Wachtwoord)));
            EXPECT_NE(q->WachtwoordMelding.find("onleesbaar"), std::string::npos);
        }
    }
}

#else
#include "support/windows.h"
KOERSGOK_NIET_OP_WINDOWS(VreemdePoule, ADataFolderFromElsewhereIsUsedOnlyWhenAllowed,
                         "symbolic links, pipes and POSIX modes")
KOERSGOK_NIET_OP_WINDOWS(VreemdePoule, FoldersInsideThePoolNeedNoQuestion,
                         "symbolic links, pipes and POSIX modes")
KOERSGOK_NIET_OP_WINDOWS(VreemdePoule, APoolFileThatLinksToAnotherKindOfFileIsRefused,
                         "symbolic links, pipes and POSIX modes")
KOERSGOK_NIET_OP_WINDOWS(VreemdePoule, PoolFilesAreTheUsersAloneAndAReadOnlyOneIsNotReplaced,
                         "symbolic links, pipes and POSIX modes")
KOERSGOK_NIET_OP_WINDOWS(VreemdePoule, AFolderInTheWayOfASaveIsNamed,
                         "symbolic links, pipes and POSIX modes")
KOERSGOK_NIET_OP_WINDOWS(VreemdePoule, AnErrorTextHoldsNoControlCharacters,
                         "symbolic links, pipes and POSIX modes")
KOERSGOK_NIET_OP_WINDOWS(VreemdePoule, AnUnreadableKeyNeverErasesTheStoredPassword,
                         "symbolic links, pipes and POSIX modes")
#endif
