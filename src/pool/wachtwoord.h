#pragma once
// The protected form of the mailbox password in Koersgok.Sys.
//
// The 51-byte field of the file holds a marker byte and 50 bytes: the password padded with
// zero bytes, enciphered as one block with a four-round Feistel network whose round function
// is SipHash-2-4 under a 128-bit key. The key is random, one per user, and kept outside the
// pool folder in a file only its owner can read (see StandaardSleutelBestand). The marker is
// 0x80..0xFF, never a valid text length, so a clear-text field written by an earlier version
// (length 0..50) is recognised and read as it is. A field that this user's key cannot open
// (the pool came from another user) is not lost: the caller keeps its bytes.
//
// Where the desktop's keyring runs, the password is kept there instead (see WachtwoordKluis)
// and the field in the file stays empty.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pool/bestand.h"

namespace koersgok {

using WachtwoordVeld = std::array<std::uint8_t, 51>; // the field as stored in the file
using Sleutel = std::array<std::uint8_t, 16>;

// $XDG_CONFIG_HOME/koersgok/sleutel, or ~/.config/koersgok/sleutel; empty without a home.
std::filesystem::path StandaardSleutelBestand();

// The key in the file, if there is a readable key there. A link is not followed.
std::optional<Sleutel> LeesSleutel(const std::filesystem::path& bestand);

enum class SleutelStaat { Geen, Leesbaar, Onleesbaar };
// Whether there is a key file, and whether it holds a key this program can read (a link,
// a file of the wrong size or one that cannot be opened is unreadable).
SleutelStaat StaatVanSleutel(const std::filesystem::path& bestand);

// The key in the file; creates a new random key (folder 0700, file 0600) when there is none.
// A new key is written under a temporary name made exclusively without following links,
// flushed to the disk, and then linked to its name, so that the key file is never seen
// half-written and no planted link is followed. An unreadable key file is a failure (the
// caller may replace it with VervangSleutel).
struct SleutelOfFout {
    std::optional<Sleutel> sleutel;
    MogelijkeFout fout;
    bool onleesbaar = false; // the failure is an unreadable key file
};
SleutelOfFout HaalOfMaakSleutel(const std::filesystem::path& bestand);
// Removes an unreadable key file (a link is removed, not followed) and makes a new key.
// Passwords protected with the old key cannot be opened any more.
SleutelOfFout VervangSleutel(const std::filesystem::path& bestand);

WachtwoordVeld BeschermWachtwoord(std::string_view wachtwoord, const Sleutel& sleutel);

// What a stored field holds.
struct OntsleuteldWachtwoord {
    enum class Soort { Leesbaar, Onleesbaar } soort;
    std::string wachtwoord; // the clear text when Leesbaar
};
OntsleuteldWachtwoord OpenWachtwoord(const WachtwoordVeld& veld,
                                     const std::optional<Sleutel>& sleutel);

// A store for the mailbox password outside the pool files: the desktop's keyring. Each pool
// folder has its own entry. None is installed by default; the program and koersgok-cli
// install the keyring at their start.
class WachtwoordKluis {
public:
    virtual ~WachtwoordKluis() = default;
    // Whether the store answers (a store that does not answer in time counts as absent).
    virtual bool Beschikbaar() = 0;
    // The password kept for the pool, if there is one.
    virtual std::optional<std::string> Haal(const std::string& poule) = 0;
    // Keeps the password for the pool; false when that failed.
    virtual bool Bewaar(const std::string& poule, const std::string& wachtwoord) = 0;
    // Removes the pool's password; false when that failed.
    virtual bool Wis(const std::string& poule) = 0;
};
WachtwoordKluis* Kluis();
void ZetKluis(WachtwoordKluis* kluis);
// The name of a pool in the store: the absolute path of the folder of its Koersgok.Sys.
std::string KluisNaam(const std::filesystem::path& werkMap);

// SipHash-2-4 of the data under the key (exposed for its test vector).
std::uint64_t SipHash24(const Sleutel& sleutel, const std::uint8_t* data, std::size_t n);

} // namespace koersgok
