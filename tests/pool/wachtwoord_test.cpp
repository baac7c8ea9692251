// The mailbox password in Koersgok.Sys: protected with the user's own key.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "pool/datum.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/windows.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

// Reads the stored password field straight from the file at the field's offset in TSysteem, so it
// relies on Koersgok.Sys holding TSysteem byte for byte. If the file is too short, the unread
// bytes stay zero from the value-initialised field.
WachtwoordVeld VeldInBestand(const fs::path& sys) {
    std::ifstream in(sys, std::ios::binary);
    in.seekg(offsetof(TSysteem, Wachtwoord));
    WachtwoordVeld veld{};
    in.read(reinterpret_cast<char*>(veld.data()), veld.size());
    return veld;
}

// Loads a fresh Poule that has only its folder and key path set. LaadPoule returns an empty
// MogelijkeFout on success, so EXPECT_FALSE checks that the load worked.
std::unique_ptr<Poule> Laad(const fs::path& map, const fs::path& sleutel) {
    auto p = std::make_unique<Poule>();
    p->WerkMap = map;
    p->SleutelBestand = sleutel;
    EXPECT_FALSE(LaadPoule(*p));
    return p;
}

} // namespace

// Uses the key with bytes 0 to 15 and messages whose bytes count up from 0, once empty and once 15
// bytes long.
TEST(Wachtwoord, SipHashMatchesItsReferenceVector) {
    Sleutel k;
    for (int i = 0; i < 16; ++i)
        k[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(SipHash24(k, nullptr, 0), 0x726fdb47dd0e0e31ULL);
    std::uint8_t m[15];
    for (int i = 0; i < 15; ++i)
        m[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(SipHash24(k, m, 15), 0xa129ca6149be45e5ULL);
}

TEST(Wachtwoord, ProtectedInTheFileAndBackInMemory) {
    test::TijdelijkeMap pool, thuis;
    const fs::path sleutel = thuis / "koersgok/sleutel";
    // All 50 characters, accented letters and the euro sign included.
    const std::string wachtwoord = "Geheim\x80\xe9" + std::string(38, 'x') + "!@#$";
    ASSERT_EQ(wachtwoord.size(), 50u);

    auto p = test::NieuwePoule(pool.pad());
    p->SleutelBestand = sleutel;
    p->Systeem.Wachtwoord = wachtwoord;
    ASSERT_FALSE(SchrijfSysteem(*p));

    const WachtwoordVeld veld = VeldInBestand(pool / "Koersgok.Sys");
    const std::string bytes(reinterpret_cast<const char*>(veld.data()), veld.size());
    // A clear-text field starts with its length, and a length is at most 50. A first byte above 50
    // therefore marks the field as protected.
    EXPECT_GT(veld[0], 50) << "not a text length";
    EXPECT_EQ(bytes.find("Geheim"), std::string::npos);
    EXPECT_EQ(bytes.find("xxxx"), std::string::npos);

    // The first save of a password creates the key. The checks below require mode 0600 for the key
    // file and 0700 for its folder.
    EXPECT_TRUE(fs::exists(sleutel));
#ifndef _WIN32 // (Windows has no POSIX modes: the user's folder keeps the key to the user)
    EXPECT_EQ(fs::status(sleutel).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(sleutel.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
#endif

    auto q = Laad(pool.pad(), sleutel);
    EXPECT_EQ(q->Systeem.Wachtwoord.str(), wachtwoord);
    // The field was opened with this user's own key, so it is not marked as someone else's.
    EXPECT_FALSE(q->VreemdWachtwoord);

    // The same password under the same key gives the same field, so saving again changes
    // nothing in the file.
    ASSERT_FALSE(SchrijfSysteem(*q));
    // Protection is deterministic for a given key and password, so a save that repeats them leaves
    // the field byte for byte the same.
    EXPECT_EQ(VeldInBestand(pool / "Koersgok.Sys"), veld);
}

// Writes TSysteem raw with the password in clear, as an earlier version stored it. At that point
// no key exists at the home path.
TEST(Wachtwoord, ClearTextFromAnEarlierVersionIsRead) {
    test::TijdelijkeMap pool, thuis;
    auto p = test::NieuwePoule(pool.pad());
    TSysteem sys = p->Systeem;
    sys.Wachtwoord = "oudwachtwoord";
    std::ofstream(pool / "Koersgok.Sys", std::ios::binary)
        .write(reinterpret_cast<const char*>(&sys), sizeof sys);

    auto q = Laad(pool.pad(), thuis / "sleutel");
    EXPECT_EQ(q->Systeem.Wachtwoord.str(), "oudwachtwoord");
    ASSERT_FALSE(SchrijfSysteem(*q));
    // Saving after the load protects the field, which means a key is made on this save.
    EXPECT_GT(VeldInBestand(pool / "Koersgok.Sys")[0], 50) << "written back protected";
}

TEST(Wachtwoord, AnotherUsersPasswordIsEmptyButKeptUntilANewOneIsTyped) {
    test::TijdelijkeMap pool, thuisA, thuisB;
    auto a = test::NieuwePoule(pool.pad());
    a->SleutelBestand = thuisA / "sleutel";
    a->Systeem.Wachtwoord = "vanA";
    ASSERT_FALSE(SchrijfSysteem(*a));
    // A's protected bytes, kept so that each save by B can be compared against them.
    const WachtwoordVeld vanA = VeldInBestand(pool / "Koersgok.Sys");

    // User B has no key at all, then a key of his own: neither opens A's password.
    for (bool eigenSleutel : {false, true}) {
        SCOPED_TRACE(eigenSleutel);
        if (eigenSleutel) {
            // The first round runs with no key file for B at all. The second round creates B's own
            // key before loading.
            ASSERT_TRUE(HaalOfMaakSleutel(thuisB / "sleutel").sleutel);
        }
        auto b = Laad(pool.pad(), thuisB / "sleutel");
        EXPECT_EQ(b->Systeem.Wachtwoord.str(), "");
        b->Systeem.Titel = "Andere titel";
        ASSERT_FALSE(SchrijfSysteem(*b));
        // Saving B's other changes writes A's field back unchanged, even though B sees it as
        // empty.
        EXPECT_EQ(VeldInBestand(pool / "Koersgok.Sys"), vanA) << "the stored bytes stay";
    }

    // A's key still opens the field, and A also sees the title that B saved.
    auto a2 = Laad(pool.pad(), thuisA / "sleutel");
    EXPECT_EQ(a2->Systeem.Wachtwoord.str(), "vanA") << "A still opens it";
    EXPECT_EQ(a2->Systeem.Titel.str(), "Andere titel");

    auto b = Laad(pool.pad(), thuisB / "sleutel");
    // Only a password typed by B replaces A's field.
    b->Systeem.Wachtwoord = "vanB";
    ASSERT_FALSE(SchrijfSysteem(*b));
    auto b2 = Laad(pool.pad(), thuisB / "sleutel");
    EXPECT_EQ(b2->Systeem.Wachtwoord.str(), "vanB");
}

// One key in 128 shares the mark of another; such a key must still not open the password
// (it used to give noise as the password, about once in 150 runs of the test above).
TEST(Wachtwoord, NoOtherKeyOpensIt) {
    // The fixed seed makes the same sequence of keys on every run.
    std::mt19937 toeval(2026);
    const auto maakSleutel = [&] {
        Sleutel k;
        for (auto& b : k)
            b = static_cast<std::uint8_t>(toeval());
        return k;
    };
    for (const std::string& wachtwoord :
         std::vector<std::string>{"vanA", "", std::string(50, 'x'), "p\xC3\xA4ss w0rd!"}) {
        SCOPED_TRACE(wachtwoord);
        const Sleutel eigen = maakSleutel();
        const WachtwoordVeld veld = BeschermWachtwoord(wachtwoord, eigen);
        EXPECT_EQ(OpenWachtwoord(veld, eigen).wachtwoord, wachtwoord);
        int zelfdeMerk = 0;
        for (int i = 0; i < 20000; ++i) {
            const Sleutel ander = maakSleutel();
            const auto open = OpenWachtwoord(veld, ander);
            // Counts the random keys whose protected empty password has the same first byte as
            // veld. Such keys are the ones most likely to be mistaken for the right key.
            zelfdeMerk += BeschermWachtwoord("", ander)[0] == veld[0];
            // Every other key must be refused, including those that share the mark.
            EXPECT_EQ(open.soort, OntsleuteldWachtwoord::Soort::Onleesbaar);
        }
        // With roughly one key in 128 sharing the mark, 20000 tries give about 156 matches.
        // Requiring more than 50 proves that such keys were really tested.
        EXPECT_GT(zelfdeMerk, 50) << "keys sharing the mark were tried";
    }
}

TEST(Wachtwoord, NoPasswordNeedsNoKey) {
    test::TijdelijkeMap pool, thuis;
    auto p = test::NieuwePoule(pool.pad());
    p->SleutelBestand = thuis / "sleutel";
    ASSERT_FALSE(SchrijfSysteem(*p));
    // With no password to protect, no key file is made and the field stays all zero.
    EXPECT_FALSE(fs::exists(thuis / "sleutel"));
    EXPECT_EQ(VeldInBestand(pool / "Koersgok.Sys"), WachtwoordVeld{});
}

TEST(Wachtwoord, AKeyThatCannotBeCreatedFailsTheSaveAndKeepsTheOldFile) {
    test::TijdelijkeMap pool;
    auto p = test::NieuwePoule(pool.pad());
    ASSERT_FALSE(SchrijfSysteem(*p));
    // A plain file named geen-map stands where the key's folder should be, so the key cannot be
    // created.
    std::ofstream(pool / "geen-map") << "x";
    p->SleutelBestand = pool / "geen-map" / "sleutel";
    p->Systeem.Wachtwoord = "geheim";
    p->Systeem.Titel = "Nieuw";
    const MogelijkeFout fout = SchrijfSysteem(*p);
    ASSERT_TRUE(fout);
    auto q = Laad(pool.pad(), pool / "geen-map" / "sleutel");
    // The title expected here is the default from the first save, not "Nieuw". This shows that the
    // failed save left the old file in place.
    EXPECT_EQ(q->Systeem.Titel.str(),
              "Tour de France " + std::to_string(static_cast<int>(Vandaag().year())));
}

#ifndef _WIN32
// The key file is made under a temporary name, exclusively and without following links: a
// link planted there or at the key's own name never leads outside, and its target stays
// untouched.
TEST(Wachtwoord, PlantedLinksAtTheKeyFileAreNotFollowed) {
    test::TijdelijkeMap thuis, buiten;
    const fs::path doel = buiten / "doel";
    std::ofstream(doel, std::ios::binary) << "niet van jou";
    const fs::path sleutel = thuis / "koersgok" / "sleutel";
    fs::create_directories(sleutel.parent_path());
    // Planted links sit at the names used next to the key, one with the .nieuw suffix and one with
    // .oud. The .oud link points at a path that does not exist.
    fs::create_symlink(doel, fs::path(sleutel.string() + ".nieuw"));
    fs::create_symlink(buiten / "bestaat-niet", fs::path(sleutel.string() + ".oud"));

    const SleutelOfFout k = HaalOfMaakSleutel(sleutel);
    ASSERT_TRUE(k.sleutel) << (k.fout ? k.fout->Tekst() : "");
    // The key must be a real 16-byte file with mode 0600, not the planted link.
    EXPECT_FALSE(fs::is_symlink(sleutel));
    EXPECT_EQ(fs::file_size(sleutel), 16u);
    EXPECT_EQ(fs::status(sleutel).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The .nieuw link must be gone, and its target's text must stay as written.
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(sleutel.string() + ".nieuw"))));
    std::ifstream in(doel);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "niet van jou");
    // Reading the key back must give the same bytes that HaalOfMaakSleutel returned.
    EXPECT_EQ(LeesSleutel(sleutel), k.sleutel);
}
#else
KOERSGOK_NIET_OP_WINDOWS(Wachtwoord, PlantedLinksAtTheKeyFileAreNotFollowed,
                         "symbolic links (Wine does not make them as Windows does)")
#endif

// An unreadable key (a link, a file of another size, a folder) does not make saves fail;
// replacing it removes only the bad file (a link as a link) and makes a new key.
TEST(Wachtwoord, AnUnreadableKeyDoesNotStopSavesAndCanBeReplaced) {
    // Each case names a way to spoil the key and a function that builds it. The function gets the
    // key path and a folder outside the home folder.
    struct Geval {
        const char* naam;
        std::function<void(const fs::path& sleutel, const fs::path& buiten)> maak;
    };
    const Geval gevallen[] = {
#ifndef _WIN32 // (Wine does not make symbolic links as Windows does)
        {"link naar een sleutel elders",
         [](const fs::path& s, const fs::path& b) {
             std::ofstream(b / "doel", std::ios::binary) << std::string(16, 'k');
             fs::create_symlink(b / "doel", s);
         }},
        {"link die nergens heen wijst",
         [](const fs::path& s, const fs::path& b) { fs::create_symlink(b / "weg", s); }},
#endif
        {"te kort", [](const fs::path& s, const fs::path&) { std::ofstream(s) << "kort"; }},
        {"te lang",
         [](const fs::path& s, const fs::path&) { std::ofstream(s) << std::string(17, 'x'); }},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        test::TijdelijkeMap pool, thuis, buiten;
        const fs::path sleutel = thuis / "sleutel";
        g.maak(sleutel, buiten.pad());
        // Every case, whether a link, a wrong size or a dangling link, is classed as unreadable
        // before any save.
        EXPECT_EQ(StaatVanSleutel(sleutel), SleutelStaat::Onleesbaar);

        auto p = test::NieuwePoule(pool.pad());
        p->SleutelBestand = sleutel;
        p->Systeem.Titel = "Met een onleesbare sleutel";
        p->Systeem.Wachtwoord = "geheim";
        // The save still succeeds, but the password is not stored: the field is written as all
        // zero.
        ASSERT_FALSE(SchrijfSysteem(*p)) << "the save goes on";
        EXPECT_EQ(VeldInBestand(pool / "Koersgok.Sys"), WachtwoordVeld{});
        // The rest of the settings, such as the title, are saved and read back normally.
        EXPECT_EQ(Laad(pool.pad(), sleutel)->Systeem.Titel.str(), "Met een onleesbare sleutel");

        // Replaces only the bad key file and creates a new key in its place.
        const SleutelOfFout nieuw = VervangSleutel(sleutel);
        ASSERT_TRUE(nieuw.sleutel) << (nieuw.fout ? nieuw.fout->Tekst() : "");
        EXPECT_EQ(StaatVanSleutel(sleutel), SleutelStaat::Leesbaar);
        EXPECT_FALSE(fs::is_symlink(sleutel));
        // Only the link case makes a target file. That target must still hold its 16 bytes after
        // the link is replaced.
        if (fs::exists(buiten / "doel")) {
            EXPECT_EQ(fs::file_size(buiten / "doel"), 16u) << "the link's target untouched";
        }
        ASSERT_FALSE(SchrijfSysteem(*p));
        // With a readable key, the same save now stores the password, and loading opens it again.
        EXPECT_EQ(Laad(pool.pad(), sleutel)->Systeem.Wachtwoord.str(), "geheim");
    }
}
