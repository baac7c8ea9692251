/*
 * Protects a password in a fixed field that cannot be read back without a per-user key. The
 * password is padded to a 50-byte block, put through a four-round Feistel network whose round
 * function is SipHash-2-4 under that key, and stored behind one mark byte derived from the key.
 * The key is a random file in the personal folder. It is accepted only when it holds exactly a
 * key's bytes, and it is created under a temporary name and then hard-linked into place, so runs
 * that race end up sharing one key. A process-wide pointer holds the vault that ZetKluis sets and
 * Kluis returns.
 */
#include "pool/wachtwoord.h"

#include "pool/systeem.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

namespace koersgok {

namespace {

// The block holds the password, cut to 50 bytes and zero-padded; the Feistel rounds work on its
// two 25-byte halves.
constexpr std::size_t Blok = 50;
constexpr std::size_t Helft = Blok / 2;
constexpr int Rondes = 4;

std::uint64_t Rotl(std::uint64_t x, int b) {
    // Called only with shifts between 13 and 32, so neither shift reaches 64.
    return (x << b) | (x >> (64 - b));
}

std::uint64_t Lees64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    // Little-endian: p[0] ends up as the lowest byte.
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Round function: 25 bytes derived from the round number and the other half.
std::array<std::uint8_t, Helft> Ronde(const Sleutel& k, int ronde, const std::uint8_t* helft) {
    std::array<std::uint8_t, Helft> uit{};
    // The hash input is the round number, a counter byte and the 25 bytes of the half; the counter
    // gives each 8-byte slice of output its own hash.
    std::uint8_t invoer[2 + Helft];
    invoer[0] = static_cast<std::uint8_t>(ronde);
    std::memcpy(invoer + 2, helft, Helft);
    // For 25 bytes the counter runs from 0 to 3: three full hashes and one byte of the fourth, 8 +
    // 8 + 8 + 1 = 25.
    for (std::size_t blok = 0; blok * 8 < Helft; ++blok) {
        invoer[1] = static_cast<std::uint8_t>(blok);
        const std::uint64_t h = SipHash24(k, invoer, sizeof invoer);
        for (std::size_t i = 0; i < 8 && blok * 8 + i < Helft; ++i)
            uit[blok * 8 + i] = static_cast<std::uint8_t>(h >> (8 * i));
    }
    return uit;
}

std::uint8_t Merkteken(const Sleutel& k) {
    static constexpr std::uint8_t tekst[] = "koersgok-wachtwoord";
    // Bit 7 is always set, so the mark lies in 128..255 and never in the 0..50 range that
    // OpenWachtwoord reads as a clear-text length.
    return static_cast<std::uint8_t>(0x80 | (SipHash24(k, tekst, sizeof tekst - 1) & 0x7F));
}

} // namespace

std::uint64_t SipHash24(const Sleutel& sleutel, const std::uint8_t* data, std::size_t n) {
    // SipHash-2-4: the key's first 16 bytes give two little-endian words, which are mixed into the
    // standard starting constants.
    const std::uint64_t k0 = Lees64(sleutel.data()), k1 = Lees64(sleutel.data() + 8);
    std::uint64_t v0 = 0x736f6d6570736575ULL ^ k0, v1 = 0x646f72616e646f6dULL ^ k1,
                  v2 = 0x6c7967656e657261ULL ^ k0, v3 = 0x7465646279746573ULL ^ k1;
    auto rondje = [&] {
        v0 += v1;
        v1 = Rotl(v1, 13);
        v1 ^= v0;
        v0 = Rotl(v0, 32);
        v2 += v3;
        v3 = Rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = Rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = Rotl(v1, 17);
        v1 ^= v2;
        v2 = Rotl(v2, 32);
    };
    // Each full 8-byte word gets two rounds; for n = 19 these are bytes 0..15, and the 3 bytes
    // left go into the last word.
    const std::size_t heel = n - n % 8;
    for (std::size_t i = 0; i < heel; i += 8) {
        const std::uint64_t m = Lees64(data + i);
        v3 ^= m;
        rondje();
        rondje();
        v0 ^= m;
    }
    // The last word carries the low byte of n in its top byte, so inputs that differ only in
    // trailing zero bytes still hash apart.
    std::uint64_t b = static_cast<std::uint64_t>(n) << 56;
    for (std::size_t i = 0; i < n % 8; ++i)
        b |= static_cast<std::uint64_t>(data[heel + i]) << (8 * i);
    v3 ^= b;
    rondje();
    rondje();
    v0 ^= b;
    v2 ^= 0xff;
    for (int i = 0; i < 4; ++i)
        rondje();
    return v0 ^ v1 ^ v2 ^ v3;
}

std::filesystem::path StandaardSleutelBestand() {
    const std::filesystem::path map = PersoonlijkeMap();
    // With no personal folder the path is empty, and LeesSleutel, StaatVanSleutel and
    // HaalOfMaakSleutel each treat an empty path as having no key.
    return map.empty() ? map : map / "sleutel";
}

namespace {

WachtwoordKluis* deKluis = nullptr;

bool SchrijfAlles(int fd, const std::uint8_t* data, std::size_t n) {
    // A write may take fewer bytes than asked, so the loop continues from where it stopped; an
    // interrupted write is retried, and a write of zero bytes counts as failure so the loop cannot
    // spin.
    while (n > 0) {
        const long k = SchrijfBlok(fd, data, n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        data += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

SleutelOfFout Fout(const std::filesystem::path& bestand, const char* wat, int fout) {
    return {std::nullopt, BestandsFout{bestand, wat, RedenVanFout(fout)}};
}

} // namespace

WachtwoordKluis* Kluis() {
    return deKluis;
}

void ZetKluis(WachtwoordKluis* kluis) {
    deKluis = kluis;
}

std::string KluisNaam(const std::filesystem::path& werkMap) {
    std::error_code ec;
    // Resolves the existing part of the path so that two spellings of one folder give one vault
    // name; if that fails the absolute path is used.
    std::filesystem::path pad = std::filesystem::weakly_canonical(werkMap, ec);
    if (ec)
        pad = std::filesystem::absolute(werkMap, ec);
    return PadUtf8(pad.lexically_normal());
}

std::optional<Sleutel> LeesSleutel(const std::filesystem::path& bestand) {
    if (bestand.empty())
        return std::nullopt;
    // Not through a link, not blocking on a FIFO, a regular file only.
    const int fd = OpenGewoonLezen(bestand);
    if (fd < 0)
        return std::nullopt;
    Sleutel k{};
    std::uint8_t extra;
    std::size_t gelezen = 0;
    bool goed = true;
    // The key must be read in full: an end of file before the last byte, or a read error, means no
    // key.
    while (gelezen < k.size()) {
        const long n = LeesBlok(fd, k.data() + gelezen, k.size() - gelezen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            goed = false;
            break;
        }
        gelezen += static_cast<std::size_t>(n);
    }
    // One more read must report end of file; a file with even one byte past the key, or a failing
    // read here, is rejected.
    if (goed && LeesBlok(fd, &extra, 1) != 0)
        goed = false; // longer than a key
    SluitBestand(fd);
    if (!goed)
        return std::nullopt;
    return k;
}

SleutelStaat StaatVanSleutel(const std::filesystem::path& bestand) {
    if (bestand.empty())
        return SleutelStaat::Geen;
    // errno is cleared so that an old value is not taken as the reason SoortVan failed. Only a
    // missing name, or a missing folder on the way, means no key; any other failure means
    // unreadable.
    errno = 0;
    if (SoortVan(bestand) == Soort::Geen)
        return errno == ENOENT || errno == ENOTDIR ? SleutelStaat::Geen : SleutelStaat::Onleesbaar;
    return LeesSleutel(bestand) ? SleutelStaat::Leesbaar : SleutelStaat::Onleesbaar;
}

SleutelOfFout HaalOfMaakSleutel(const std::filesystem::path& bestand) {
    if (bestand.empty())
        return {std::nullopt, BestandsFout{"sleutel", "schrijven",
                                           "Er is geen persoonlijke map voor de sleutel."}};
    switch (StaatVanSleutel(bestand)) {
    case SleutelStaat::Leesbaar:
        if (auto k = LeesSleutel(bestand))
            return {k, std::nullopt};
        [[fallthrough]];
    case SleutelStaat::Onleesbaar:
        return {std::nullopt,
                BestandsFout{bestand, "lezen", "De sleutel van het wachtwoord is onleesbaar."},
                true};
    case SleutelStaat::Geen:
        break;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path map = bestand.parent_path();
    if (!fs::exists(map, ec)) {
        fs::create_directories(map, ec);
        if (ec)
            return {std::nullopt, BestandsFout{map, "aanmaken", RedenVanFout(ec.value())}};
        fs::permissions(map, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    Sleutel k{};
    std::random_device bron;
    for (auto& b : k)
        b = static_cast<std::uint8_t>(bron());
    // The new key under a temporary name: a leftover of any kind is removed (a link as the
    // link itself), the file is created exclusively, owner-only, without following links.
    fs::path tijdelijk = bestand;
    tijdelijk += ".nieuw";
    if (const int fout = VerwijderNaam(tijdelijk); fout != 0 && fout != ENOENT)
        return Fout(tijdelijk, "verwijderen", fout);
    const int fd = MaakExclusief(tijdelijk, 0600);
    if (fd < 0)
        return Fout(tijdelijk, "schrijven", errno);
    // errno is cleared so that a write that fails without setting it is reported as EIO, not as
    // some older error.
    errno = 0;
    bool geschreven = SchrijfAlles(fd, k.data(), k.size());
    int schrijfFout = errno;
    if (geschreven && (schrijfFout = NaarSchijf(fd)) != 0)
        geschreven = false;
    SluitBestand(fd);
    if (!geschreven) {
        VerwijderNaam(tijdelijk);
        return Fout(tijdelijk, "schrijven", schrijfFout ? schrijfFout : EIO);
    }
    // A hard link never replaces: a key another run made meanwhile stays, and is the one used.
    const int koppel = KoppelNieuw(tijdelijk, bestand);
    VerwijderNaam(tijdelijk);
    // EEXIST means another run placed its key first. That key is read and returned so that both
    // runs share it, and this run's key is dropped.
    if (koppel == EEXIST) {
        if (auto ander = LeesSleutel(bestand))
            return {ander, std::nullopt};
        return {std::nullopt,
                BestandsFout{bestand, "lezen", "De sleutel van het wachtwoord is onleesbaar."},
                true};
    }
    if (koppel != 0)
        return Fout(bestand, "schrijven", koppel);
    MapNaarSchijf(map);
    return {k, std::nullopt};
}

SleutelOfFout VervangSleutel(const std::filesystem::path& bestand) {
    // Only an unreadable key is removed. A readable key is kept and returned by HaalOfMaakSleutel,
    // and a folder in its place is refused, not removed.
    if (!bestand.empty() && StaatVanSleutel(bestand) == SleutelStaat::Onleesbaar) {
        if (SoortVan(bestand) == Soort::Map)
            return {std::nullopt, BestandsFout{bestand, "verwijderen",
                                               "Op de plaats van de sleutel staat een map."}};
        if (const int fout = VerwijderNaam(bestand); fout != 0 && fout != ENOENT)
            return Fout(bestand, "verwijderen", fout);
    }
    return HaalOfMaakSleutel(bestand);
}

WachtwoordVeld BeschermWachtwoord(std::string_view wachtwoord, const Sleutel& sleutel) {
    std::array<std::uint8_t, Blok> blok{};
    for (std::size_t i = 0; i < Blok && i < wachtwoord.size(); ++i)
        blok[i] = static_cast<std::uint8_t>(wachtwoord[i]);
    std::uint8_t* l = blok.data();
    std::uint8_t* r = blok.data() + Helft;
    // Each round XORs the left half with the round function of the right half and then swaps the
    // halves; the round function need not be invertible, because it is computed again from the
    // same half to decrypt.
    for (int ronde = 0; ronde < Rondes; ++ronde) {
        const auto f = Ronde(sleutel, ronde, r);
        for (std::size_t i = 0; i < Helft; ++i)
            l[i] ^= f[i];
        std::swap_ranges(l, l + Helft, r);
    }
    WachtwoordVeld veld{};
    veld[0] = Merkteken(sleutel);
    std::memcpy(veld.data() + 1, blok.data(), Blok);
    return veld;
}

OntsleuteldWachtwoord OpenWachtwoord(const WachtwoordVeld& veld,
                                     const std::optional<Sleutel>& sleutel) {
    using S = OntsleuteldWachtwoord::Soort;
    // A mark is 128 or more, so a first byte of 0..50 can only be the length of a stored
    // clear-text password.
    if (veld[0] <= 50) // clear text from an earlier version
        return {S::Leesbaar, std::string(reinterpret_cast<const char*>(veld.data() + 1), veld[0])};
    if (!sleutel || veld[0] != Merkteken(*sleutel))
        return {S::Onleesbaar, {}};
    std::array<std::uint8_t, Blok> blok{};
    std::memcpy(blok.data(), veld.data() + 1, Blok);
    std::uint8_t* l = blok.data();
    std::uint8_t* r = blok.data() + Helft;
    // The rounds run backwards; each swaps first and then XORs with the same round function of the
    // same half as when the password was protected.
    for (int ronde = Rondes - 1; ronde >= 0; --ronde) {
        std::swap_ranges(l, l + Helft, r);
        const auto f = Ronde(*sleutel, ronde, r);
        for (std::size_t i = 0; i < Helft; ++i)
            l[i] ^= f[i];
    }
    // The length runs to the first zero byte; a 50-byte password has none and keeps all 50 bytes.
    std::size_t lengte = 0;
    while (lengte < Blok && blok[lengte] != 0)
        ++lengte;
    // The mark is 7 bits, so one key in 128 of another user shares it; what such a key makes
    // of the block is noise. A typed password holds no control characters, noise nearly
    // always does (and otherwise the padding gives it away).
    for (std::size_t i = 0; i < lengte; ++i)
        if (blok[i] < 0x20 || blok[i] == 0x7F)
            return {S::Onleesbaar, {}};
    for (std::size_t i = lengte; i < Blok; ++i)
        if (blok[i] != 0) // the padding did not come out: not our key
            return {S::Onleesbaar, {}};
    return {S::Leesbaar, std::string(reinterpret_cast<const char*>(blok.data()), lengte)};
}

} // namespace koersgok
