// The mailbox password in the desktop's keyring. MetSleutelring runs inside a private session
// bus with a keyring daemon of its own (met_sleutelring.sh); ZonderSleutelring without one.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/sleutelring/sleutelring.h"
#include "pool/poule.h"
#include "support/mailservers.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

WachtwoordVeld VeldInBestand(const fs::path& sys) {
    std::ifstream in(sys, std::ios::binary);
    in.seekg(offsetof(TSysteem, Wachtwoord));
    WachtwoordVeld veld{};
    in.read(reinterpret_cast<char*>(veld.data()), veld.size());
    return veld;
}

// The store in use for one scope.
struct KluisNaad {
    explicit KluisNaad(WachtwoordKluis* kluis) { ZetKluis(kluis); }
    ~KluisNaad() { ZetKluis(nullptr); }
};

std::unique_ptr<Poule> Laad(const fs::path& map, const fs::path& sleutel) {
    auto p = std::make_unique<Poule>();
    p->WerkMap = map;
    p->SleutelBestand = sleutel;
    EXPECT_FALSE(LaadPoule(*p));
    return p;
}

// Runs koersgok-cli with the arguments; its output (both streams) and exit code.
std::pair<int, std::string> Cli(const std::string& argumenten) {
    const std::string opdracht = std::string(KOERSGOK_CLI) + " " + argumenten + " 2>&1";
    FILE* f = popen(opdracht.c_str(), "r");
    std::string uit;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), f))
        uit.append(buffer.data(), n);
    const int status = pclose(f);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, uit};
}

bool HeeftBus() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

} // namespace

// Stored, the program ended, and fetched again by another process that logs in to the
// mailbox with it; the file never holds the password.
TEST(MetSleutelring, TheFileHoldsNoPasswordAndARestartLogsInWithTheStoredOne) {
    ASSERT_TRUE(HeeftBus()) << "run through met_sleutelring.sh";
    test::TijdelijkeMap pool, thuis;
    test::Pop3Server server(test::Beveiliging::Onversleuteld);
    server.ZetBericht("From: piet@example.org\r\nSubject: Uit de sleutelring\r\n\r\nHoi\r\n");
    {
        Sleutelring ring;
        KluisNaad naad(&ring);
        ASSERT_TRUE(ring.Beschikbaar());
        auto p = test::NieuwePoule(pool.pad());
        p->SleutelBestand = thuis / "sleutel";
        p->Systeem.PopHost = server.Host();
        p->Systeem.Gebruikersnaam = server.Gebruiker();
        p->Systeem.Wachtwoord = server.Wachtwoord();
        ASSERT_FALSE(SchrijfSysteem(*p));
        EXPECT_EQ(VeldInBestand(pool / "Koersgok.Sys"), WachtwoordVeld{});
        EXPECT_FALSE(fs::exists(thuis / "sleutel")) << "no key file needed";
    }
    const auto [code, uit] = Cli("postvak " + pool.pad().string());
    EXPECT_EQ(code, 0) << uit;
    EXPECT_NE(uit.find("piet@example.org\tUit de sleutelring"), std::string::npos) << uit;

    Sleutelring ring;
    KluisNaad naad(&ring);
    auto q = Laad(pool.pad(), thuis / "sleutel");
    EXPECT_EQ(q->Systeem.Wachtwoord.str(), server.Wachtwoord());

    // Emptied by the organiser: gone from the keyring too.
    q->Systeem.Wachtwoord = "";
    ASSERT_FALSE(SchrijfSysteem(*q));
    Sleutelring nieuw;
    EXPECT_EQ(nieuw.Haal(KluisNaam(pool.pad())), std::nullopt);
    EXPECT_EQ(Laad(pool.pad(), thuis / "sleutel")->Systeem.Wachtwoord.str(), "");
}

// A pool saved where no keyring ran: its protected field moves into the keyring at the next
// save, and each pool folder has its own entry.
TEST(MetSleutelring, AProtectedFieldMovesIntoTheKeyringAtTheNextSave) {
    ASSERT_TRUE(HeeftBus()) << "run through met_sleutelring.sh";
    test::TijdelijkeMap poolA, poolB, thuis;
    for (const auto* map : {&poolA, &poolB}) {
        auto p = test::NieuwePoule(map->pad());
        p->SleutelBestand = thuis / "sleutel";
        p->Systeem.Wachtwoord = map == &poolA ? "wachtwoord-A" : "wachtwoord-B";
        ASSERT_FALSE(SchrijfSysteem(*p));
        ASSERT_GT(VeldInBestand(map->pad() / "Koersgok.Sys")[0], 50);
    }
    Sleutelring ring;
    KluisNaad naad(&ring);
    auto a = Laad(poolA.pad(), thuis / "sleutel");
    EXPECT_EQ(a->Systeem.Wachtwoord.str(), "wachtwoord-A");
    ASSERT_FALSE(SchrijfSysteem(*a));
    EXPECT_EQ(VeldInBestand(poolA / "Koersgok.Sys"), WachtwoordVeld{});
    EXPECT_GT(VeldInBestand(poolB / "Koersgok.Sys")[0], 50) << "not saved yet";

    Sleutelring nieuw;
    EXPECT_EQ(nieuw.Haal(KluisNaam(poolA.pad())), "wachtwoord-A");
    EXPECT_EQ(nieuw.Haal(KluisNaam(poolB.pad())), std::nullopt);
    EXPECT_EQ(Laad(poolB.pad(), thuis / "sleutel")->Systeem.Wachtwoord.str(), "wachtwoord-B");
    // Accented letters and the euro sign as they are (Windows-1252 bytes).
    auto b = Laad(poolB.pad(), thuis / "sleutel");
    b->Systeem.Wachtwoord = "G\xe9heim\x80";
    ASSERT_FALSE(SchrijfSysteem(*b));
    EXPECT_EQ(Laad(poolB.pad(), thuis / "sleutel")->Systeem.Wachtwoord.str(), "G\xe9heim\x80");
}

// Without a session bus, or with one that never answers, the password is kept as before:
// protected with the user's key in Koersgok.Sys, and the save is not held up.
TEST(ZonderSleutelring, ThePasswordStaysProtectedInTheFile) {
    test::TijdelijkeMap pool, thuis, bus;
    // A bus address whose socket takes the connection and then never says a word.
    const int stil = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    const std::string pad = (bus / "bus").string();
    std::snprintf(adres.sun_path, sizeof adres.sun_path, "%s", pad.c_str());
    ASSERT_EQ(bind(stil, reinterpret_cast<sockaddr*>(&adres), sizeof adres), 0);
    ASSERT_EQ(listen(stil, 4), 0);

    for (const std::string& busAdres : {std::string(), "unix:path=" + pad}) {
        SCOPED_TRACE(busAdres);
        setenv("DBUS_SESSION_BUS_ADDRESS", busAdres.c_str(), 1);
        Sleutelring ring(std::chrono::milliseconds(500));
        KluisNaad naad(&ring);
        auto p = test::NieuwePoule(pool.pad());
        p->SleutelBestand = thuis / "sleutel";
        p->Systeem.Wachtwoord = "geheim";
        ASSERT_FALSE(SchrijfSysteem(*p));
        EXPECT_FALSE(ring.Beschikbaar());
        const WachtwoordVeld veld = VeldInBestand(pool / "Koersgok.Sys");
        EXPECT_GT(veld[0], 50);
        EXPECT_EQ(Laad(pool.pad(), thuis / "sleutel")->Systeem.Wachtwoord.str(), "geheim");
    }
    close(stil);
}
