// What differs between Linux and Windows: the user's folder for the key, UTF-8 paths of pool
// folders and of the backup folder, and text files with CRLF line ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "pool/bestand.h"
#include "pool/poule.h"
#include "pool/reservekopie.h"
#include "pool/systeem.h"
#include "pool/wachtwoord.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

#ifdef _WIN32
#include <windows.h>
#endif

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, removes) an environment variable (UTF-8) for the guard's lifetime.
class Omgevingswaarde {
public:
    Omgevingswaarde(const char* naam, const std::optional<std::string>& waarde)
        : m_naam(naam), m_oud(Omgeving(naam)) {
        Zet(waarde);
    }
    ~Omgevingswaarde() { Zet(m_oud); }
    Omgevingswaarde(const Omgevingswaarde&) = delete;
    Omgevingswaarde& operator=(const Omgevingswaarde&) = delete;

private:
    void Zet(const std::optional<std::string>& waarde) {
#ifdef _WIN32
        _wputenv_s(Utf8NaarBreed(m_naam).c_str(), waarde ? Utf8NaarBreed(*waarde).c_str() : L"");
#else
        if (waarde)
            ::setenv(m_naam.c_str(), waarde->c_str(), 1);
        else
            ::unsetenv(m_naam.c_str());
#endif
    }
    std::string m_naam;
    std::optional<std::string> m_oud;
};

// The names in a folder as UTF-8.
std::set<std::string> Namen(const fs::path& map) {
    std::set<std::string> uit;
    for (const auto& e : fs::directory_iterator(map))
        uit.insert(PadUtf8(e.path().filename()));
    return uit;
}

} // namespace

TEST(Systeem, TheKeysFolderComesFromTheSystemsOwnVariables) {
    struct Geval {
        const char* naam;
        std::optional<std::string> xdg, home, appdata;
        std::string verwacht; // UTF-8; empty: no folder
    };
#ifdef _WIN32
    const std::string thuis = "C:\\Users\\Zo\xC3\xAB\\AppData\\Roaming";
    const Geval gevallen[] = {
        {"APPDATA", "C:\\xdg", "C:\\thuis", thuis, thuis + "\\Koersgok"},
        {"zonder APPDATA", "C:\\xdg", "C:\\thuis", std::nullopt, ""},
    };
#else
    const Geval gevallen[] = {
        {"XDG_CONFIG_HOME", "/xdg/Zo\xC3\xAB", "/thuis", std::nullopt, "/xdg/Zo\xC3\xAB/koersgok"},
        {"relatieve XDG_CONFIG_HOME", "xdg", "/thuis", std::nullopt, "/thuis/.config/koersgok"},
        {"HOME", std::nullopt, "/thuis", "/appdata", "/thuis/.config/koersgok"},
        {"geen van beide", std::nullopt, std::nullopt, "/appdata", ""},
    };
#endif
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Omgevingswaarde xdg("XDG_CONFIG_HOME", g.xdg), home("HOME", g.home),
            appdata("APPDATA", g.appdata);
        EXPECT_EQ(PadUtf8(PersoonlijkeMap()), g.verwacht);
        EXPECT_EQ(StandaardSleutelBestand().empty(), g.verwacht.empty());
    }
}

// Windows has no HOME: the key goes under %APPDATA%\Koersgok, made when missing, also when the
// user's folder has a name outside ASCII.
TEST(Systeem, TheKeyIsMadeInTheUsersFolderOfThisSystem) {
    test::TijdelijkeMap thuis;
    const fs::path map = thuis.pad() / Utf8Pad("Zo\xC3\xAB");
    fs::create_directory(map);
#ifdef _WIN32
    Omgevingswaarde appdata("APPDATA", PadUtf8(map)), home("HOME", std::nullopt);
    const fs::path verwacht = map / "Koersgok" / "sleutel";
#else
    Omgevingswaarde xdg("XDG_CONFIG_HOME", PadUtf8(map));
    const fs::path verwacht = map / "koersgok" / "sleutel";
#endif
    ASSERT_EQ(StandaardSleutelBestand(), verwacht);
    const SleutelOfFout k = HaalOfMaakSleutel(StandaardSleutelBestand());
    ASSERT_TRUE(k.sleutel) << (k.fout ? k.fout->Tekst() : "");
    EXPECT_EQ(LeesSleutel(verwacht), k.sleutel);
}

// A folder text of the pool (Windows-1252) outside ASCII names the folder on disk in UTF-8,
// and the pool's backups go into "Reservekopieën" by that very name.
TEST(Systeem, FolderNamesOutsideAsciiAreTheSameOnDisk) {
    test::TijdelijkeMap werk;
    auto p = test::NieuwePoule(werk.pad());
    p->Systeem.DataMap = "Poule van Zo\xEB\\"; // ë in Windows-1252
    const fs::path data = PadVanMap(p->Systeem.DataMap.sv(), werk.pad());
    fs::create_directory(data);
    test::ZetDeelnemer(*p, 1, "Piet", {});
    ASSERT_FALSE(SchrijfSysteem(*p));
    ASSERT_FALSE(SchrijfDeelnemers(*p));
    EXPECT_EQ(Namen(werk.pad()), (std::set<std::string>{"Koersgok.Sys", "Poule van Zo\xC3\xAB"}));
    EXPECT_EQ(Namen(data).count("Koersgok.Gok"), 1u);

    auto q = test::NieuwePoule(werk.pad());
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(q->Deelnemers[1].Naam.str(), "Piet");

    const ReservekopieUitkomst kopie = MaakReservekopie(*q, Aanleiding::Handmatig);
    ASSERT_FALSE(kopie.fout) << kopie.fout->Tekst();
    ASSERT_TRUE(kopie.kopie);
    EXPECT_EQ(Namen(werk.pad()), (std::set<std::string>{"Koersgok.Sys", "Poule van Zo\xC3\xAB",
                                                        "Reservekopie\xC3\xABn"}));
    ASSERT_EQ(Reservekopieen(*q).size(), 1u);
}

// The info file of a backup with CRLF line ends (edited on Windows) reads as with LF.
TEST(Systeem, ABackupsInfoWithCrlfLineEndsIsRead) {
    test::TijdelijkeMap werk;
    auto p = test::NieuwePoule(werk.pad());
    ASSERT_FALSE(SchrijfSysteem(*p));
    const ReservekopieUitkomst kopie = MaakReservekopie(*p, Aanleiding::Import);
    ASSERT_TRUE(kopie.kopie);
    const fs::path info = kopie.kopie->map / "Reservekopie.txt";
    std::string crlf;
    for (char c : test::Inhoud(info))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    test::Schrijf(info, crlf);
    const auto lijst = Reservekopieen(*p);
    ASSERT_EQ(lijst.size(), 1u);
    EXPECT_EQ(lijst[0].aanleiding, "Voor import");
    EXPECT_EQ(lijst[0].tijdstip, kopie.kopie->tijdstip);
}
