#include "pool/versie.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>

#include "versie_record.h"

namespace koersgok {

namespace {

// Kept in the program file even though no code refers to it: LeesVersieInfo reads it back
// from the file, as it would read any other program's record.
[[gnu::used]] const char eigenRecord[] = KOERSGOK_VERSIE_RECORD;

constexpr std::string_view Merk{"\x7F"
                                "KOERSGOK-VERSIE"
                                "\x01",
                                17};
constexpr std::string_view VertalingSleutel = "\\VarFileInfo\\Translation";
constexpr std::size_t MaxRecord = 8192;

// The pairs of a record that starts at the marker in tekst, or nullopt when what follows the
// marker is not a complete, well-formed record (the marker alone also occurs in this code).
std::optional<std::map<std::string, std::string>> LeesParen(std::string_view tekst) {
    std::size_t i = Merk.size();
    std::map<std::string, std::string> paren;
    const std::size_t eind = std::min(tekst.size(), MaxRecord);
    while (i < eind) {
        const std::size_t sleutelEind = tekst.find('\0', i);
        if (sleutelEind == std::string_view::npos || sleutelEind >= eind)
            return std::nullopt;
        const std::string_view sleutel = tekst.substr(i, sleutelEind - i);
        if (sleutel.empty())
            return paren.empty() ? std::nullopt : std::optional(paren);
        if (sleutel.front() != '\\' || (paren.empty() && sleutel != VertalingSleutel))
            return std::nullopt;
        const std::size_t waardeEind = tekst.find('\0', sleutelEind + 1);
        if (waardeEind == std::string_view::npos || waardeEind >= eind)
            return std::nullopt;
        paren.emplace(sleutel, tekst.substr(sleutelEind + 1, waardeEind - sleutelEind - 1));
        i = waardeEind + 1;
    }
    return std::nullopt;
}

// The first record in the file, searched in blocks so that a large program file is never
// held in memory whole.
std::optional<std::map<std::string, std::string>> ZoekRecord(const std::filesystem::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    if (!in)
        return std::nullopt;
    constexpr std::size_t Blok = 1 << 20;
    std::string buffer;
    for (bool eof = false; !eof;) {
        const std::size_t oud = buffer.size();
        buffer.resize(oud + Blok);
        in.read(buffer.data() + oud, Blok);
        buffer.resize(oud + static_cast<std::size_t>(in.gcount()));
        eof = !in;
        // Keep the tail that may hold the start of a marker.
        std::size_t bewaarVanaf = buffer.size() - std::min(buffer.size(), Merk.size() - 1);
        for (std::size_t pos = buffer.find(Merk); pos != std::string::npos;
             pos = buffer.find(Merk, pos + 1)) {
            // A record near the end of the block is read once the next block is in.
            if (!eof && buffer.size() - pos < MaxRecord) {
                bewaarVanaf = pos;
                break;
            }
            if (auto paren = LeesParen(std::string_view(buffer).substr(pos)))
                return paren;
        }
        buffer.erase(0, bewaarVanaf);
    }
    return std::nullopt;
}

std::string Hex4(unsigned waarde) {
    char uit[5];
    std::snprintf(uit, sizeof uit, "%04X", waarde & 0xFFFFu);
    return uit;
}

std::optional<unsigned> LeesHex(std::string_view tekst) {
    if (tekst.size() != 4)
        return std::nullopt;
    unsigned waarde = 0;
    for (char c : tekst) {
        const int cijfer = c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                  : -1;
        if (cijfer < 0)
            return std::nullopt;
        waarde = waarde * 16 + static_cast<unsigned>(cijfer);
    }
    return waarde;
}

} // namespace

void LeesVersieInfo(const std::filesystem::path& fileName, TFileInfo& info) {
    const auto paren = ZoekRecord(fileName);
    if (!paren)
        return;
    // The first translation: language and code page, each four hexadecimal digits.
    const auto vertaling = paren->find(std::string(VertalingSleutel));
    if (vertaling == paren->end() || vertaling->second.size() < 8)
        return;
    const auto taal = LeesHex(std::string_view(vertaling->second).substr(0, 4));
    const auto codepagina = LeesHex(std::string_view(vertaling->second).substr(4, 4));
    if (!taal || !codepagina)
        return;
    const std::string prefix = "\\StringFileInfo\\" + Hex4(*taal) + Hex4(*codepagina) + "\\";

    info = TFileInfo{};
    const std::pair<const char*, std::string TFileInfo::*> velden[] = {
        {"CompanyName", &TFileInfo::CompanyName},
        {"FileDescription", &TFileInfo::FileDescription},
        {"FileVersion", &TFileInfo::FileVersion},
        {"InternalName", &TFileInfo::InternalName},
        {"LegalCopyright", &TFileInfo::LegalCopyright},
        {"LegalTrademarks", &TFileInfo::LegalTrademarks},
        {"OriginalFilename", &TFileInfo::OriginalFilename},
        {"ProductName", &TFileInfo::ProductName},
        {"ProductVersion", &TFileInfo::ProductVersion},
        {"Comments", &TFileInfo::Comments},
        {"PrivateBuild", &TFileInfo::PrivateBuild},
        {"SpecialBuild", &TFileInfo::SpecialBuild},
    };
    for (const auto& [naam, veld] : velden)
        if (const auto w = paren->find(prefix + naam); w != paren->end())
            info.*veld = w->second;
}

std::string MaakVersieRecord(const std::vector<std::pair<std::string, std::string>>& paren) {
    std::string uit(Merk);
    for (const auto& [sleutel, waarde] : paren) {
        uit += sleutel;
        uit += '\0';
        uit += waarde;
        uit += '\0';
    }
    uit += '\0';
    return uit;
}

std::string_view EigenVersieRecord() {
    return {eigenRecord, sizeof eigenRecord - 1};
}

std::string_view ProgrammaWebsite() {
    return KOERSGOK_WEBSITE;
}
std::string_view ProgrammaSupportAdres() {
    return KOERSGOK_SUPPORT;
}

} // namespace koersgok
