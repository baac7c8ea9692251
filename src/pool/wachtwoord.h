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

// The key in the file, if there is a readable key there.
std::optional<Sleutel> LeesSleutel(const std::filesystem::path& bestand);

// The key in the file; creates a new random key (folder 0700, file 0600) when there is none.
struct SleutelOfFout {
    std::optional<Sleutel> sleutel;
    MogelijkeFout fout;
};
SleutelOfFout HaalOfMaakSleutel(const std::filesystem::path& bestand);

WachtwoordVeld BeschermWachtwoord(std::string_view wachtwoord, const Sleutel& sleutel);

// What a stored field holds.
struct OntsleuteldWachtwoord {
    enum class Soort { Leesbaar, Onleesbaar } soort;
    std::string wachtwoord; // the clear text when Leesbaar
};
OntsleuteldWachtwoord OpenWachtwoord(const WachtwoordVeld& veld,
                                     const std::optional<Sleutel>& sleutel);

// SipHash-2-4 of the data under the key (exposed for its test vector).
std::uint64_t SipHash24(const Sleutel& sleutel, const std::uint8_t* data, std::size_t n);

} // namespace koersgok
