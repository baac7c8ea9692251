/*
 * Encodes and decodes the mail transfer forms the game needs: base64, quoted-printable and the Q
 * and B encoded words of headers. HeaderTekst turns UTF-8 into folded base64 words for an outgoing
 * header. OntHeaderTekst works the other way for a received header: it finds each "=?" and lets
 * LeesWoord decode it with OntBase64 or OntQWoord, then maps its character set to Windows-1252.
 * Text between words stays as it is, converted from UTF-8 when it is valid UTF-8 and not plain
 * ASCII.
 */
#include "mailgame/codering.h"

#include <array>
#include <cctype>

#include "pool/tekst.h"

namespace koersgok {

namespace {

constexpr std::string_view Alfabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view Hex = "0123456789ABCDEF";

int Base64Waarde(char c) {
    const auto pos = Alfabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// The length of the UTF-8 sequence that starts at s[i], 0 when it is no valid sequence.
std::size_t Utf8Lengte(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: below 0x80 means one byte, 110xxxxx two, 1110xxxx three and
    // 11110xxx four. A continuation byte in lead position, or anything else, gives 0.
    std::size_t n = b < 0x80             ? 1
                    : (b & 0xE0) == 0xC0 ? 2
                    : (b & 0xF0) == 0xE0 ? 3
                    : (b & 0xF8) == 0xF0 ? 4
                                         : 0;
    if (n == 0 || i + n > s.size())
        return 0;
    // Only the 10xxxxxx pattern of the following bytes is checked; a sequence cut off by the end
    // of s gives 0.
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 0;
    return n;
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8Lengte(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

bool IsAsciiTekst(std::string_view s) {
    for (char c : s)
        if (c < 32 || c > 126)
            return false;
    return true;
}

// Plain header text to Windows-1252: UTF-8 is converted, other bytes stay.
std::string OnbewerktNaarCp1252(std::string_view s) {
    // Plain ASCII, and bytes that are not valid UTF-8, are kept exactly as they are.
    return !IsAsciiTekst(s) && IsUtf8(s) ? Utf8NaarCp1252(s) : std::string(s);
}

std::string KleineLetters(std::string_view s) {
    std::string uit(s);
    for (char& c : uit)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return uit;
}

// One encoded word "=?charset?enc?text?=" at the start of s: its length and its text in
// Windows-1252, or nothing when it is no (usable) encoded word.
struct Woord {
    std::size_t lengte = 0;
    std::string tekst;
};
std::optional<Woord> LeesWoord(std::string_view s) {
    if (!s.starts_with("=?"))
        return std::nullopt;
    const auto v1 = s.find('?', 2);
    if (v1 == std::string_view::npos || v1 + 2 >= s.size() || s[v1 + 2] != '?')
        return std::nullopt;
    const auto eind = s.find("?=", v1 + 3);
    if (eind == std::string_view::npos)
        return std::nullopt;
    std::string charset = KleineLetters(s.substr(2, v1 - 2));
    if (const auto ster = charset.find('*'); ster != std::string::npos)
        charset.resize(ster); // RFC 2231 language tag
    const char soort = static_cast<char>(std::toupper(static_cast<unsigned char>(s[v1 + 1])));
    const std::string_view inhoud = s.substr(v1 + 3, eind - (v1 + 3));
    // The encoded text may hold no blank; a word that contains one is left as plain text.
    if (inhoud.find(' ') != std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> bytes;
    if (soort == 'B')
        bytes = OntBase64(inhoud);
    else if (soort == 'Q')
        bytes = OntQWoord(inhoud);
    if (!bytes)
        return std::nullopt;
    Woord w;
    // Example: "=?ISO-8859-1?Q?a_b?=" has v1 12 and eind 18, giving length 20 and the text "a b".
    w.lengte = eind + 2;
    if (charset == "utf-8" || charset == "utf8")
        w.tekst = Utf8NaarCp1252(*bytes);
    else if (charset == "us-ascii" || charset == "iso-8859-1" || charset == "iso-8859-15" ||
             charset == "windows-1252" || charset == "cp1252" || charset == "latin1")
        w.tekst = std::move(*bytes);
    else
        return std::nullopt;
    return w;
}

} // namespace

int HexWaarde(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string Base64(std::string_view data) {
    std::string uit;
    // Four characters are reserved for every started group of three bytes, so 4 bytes reserve 8.
    uit.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(data[i]) << 16 |
                           static_cast<unsigned char>(data[i + 1]) << 8 |
                           static_cast<unsigned char>(data[i + 2]);
        uit += Alfabet[v >> 18 & 63];
        uit += Alfabet[v >> 12 & 63];
        uit += Alfabet[v >> 6 & 63];
        uit += Alfabet[v & 63];
    }
    // Example: "Ma" fills 16 of the 24 bits and gives "TWE="; a single byte gives two characters
    // followed by "==".
    if (i < data.size()) {
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size())
            v |= static_cast<unsigned char>(data[i + 1]) << 8;
        uit += Alfabet[v >> 18 & 63];
        uit += Alfabet[v >> 12 & 63];
        uit += i + 1 < data.size() ? Alfabet[v >> 6 & 63] : '=';
        uit += '=';
    }
    return uit;
}

std::string Base64Regels(std::string_view data) {
    const std::string plat = Base64(data);
    std::string uit;
    uit.reserve(plat.size() + plat.size() / 76 * 2 + 2);
    // Each output line holds up to 76 characters and ends in CR LF, the last line too; empty data
    // gives an empty text.
    for (std::size_t i = 0; i < plat.size(); i += 76) {
        uit.append(plat, i, 76);
        uit += "\r\n";
    }
    return uit;
}

std::optional<std::string> OntBase64(std::string_view tekst) {
    std::string uit;
    unsigned buffer = 0;
    int bits = 0, tekens = 0;
    bool opvulling = false;
    for (char c : tekst) {
        // After the first '=', any further base64 character fails, but more '=' signs and blanks
        // are allowed.
        if (c == '=') {
            opvulling = true;
            continue;
        }
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            continue;
        const int w = Base64Waarde(c);
        if (w < 0)
            return std::nullopt;
        if (opvulling)
            return std::nullopt; // data after the padding
        // Only the last 24 bits are kept. A byte is emitted as soon as eight unused bits are
        // available, and bits left over at the end are dropped.
        buffer = (buffer << 6 | static_cast<unsigned>(w)) & 0xFFFFFF;
        bits += 6;
        ++tekens;
        if (bits >= 8) {
            bits -= 8;
            uit += static_cast<char>(buffer >> bits & 0xFF);
        }
    }
    // A single character alone in its last group carries only six bits, not a byte, so such input
    // is refused; two or three leftover characters give one or two bytes.
    if (tekens % 4 == 1)
        return std::nullopt;
    return uit;
}

std::string QuotedPrintable(std::string_view tekst) {
    std::string uit;
    uit.reserve(tekst.size() + tekst.size() / 8);
    std::size_t begin = 0;
    while (true) {
        // Lines are cut at LF only and rejoined with CR LF; a CR in the input is no line end here
        // and is written as =0D.
        const auto eind = tekst.find('\n', begin);
        const std::string_view regel = tekst.substr(
            begin, eind == std::string_view::npos ? std::string_view::npos : eind - begin);
        std::size_t lengte = 0;
        for (std::size_t i = 0; i < regel.size(); ++i) {
            const auto b = static_cast<unsigned char>(regel[i]);
            const bool laatste = i + 1 == regel.size();
            std::string stuk;
            // Blanks are kept except at the end of a line, where they are written as =20 so the
            // trailing blank survives transport.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !laatste))
                stuk = static_cast<char>(b);
            else
                stuk = {'=', Hex[b >> 4], Hex[b & 15]};
            // Leave room for the '=' of a soft break, except on the line's last piece.
            const std::size_t ruimte = laatste ? 76 : 75;
            // Example: a line of 80 'a' gets 75 of them, then "=" CR LF, then the other 5. A
            // three-character escape is never split across the break.
            if (lengte + stuk.size() > ruimte) {
                uit += "=\r\n";
                lengte = 0;
            }
            uit += stuk;
            lengte += stuk.size();
        }
        if (eind == std::string_view::npos)
            break;
        uit += "\r\n";
        begin = eind + 1;
    }
    return uit;
}

std::optional<std::string> OntQWoord(std::string_view tekst) {
    std::string uit;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const char c = tekst[i];
        // In Q encoding '_' stands for a blank, '=' needs two hex digits after it (so "=4" at the
        // end fails the whole word), and any other character passes unchanged.
        if (c == '_') {
            uit += ' ';
        } else if (c == '=') {
            if (i + 2 >= tekst.size())
                return std::nullopt;
            const int h = HexWaarde(tekst[i + 1]), l = HexWaarde(tekst[i + 2]);
            if (h < 0 || l < 0)
                return std::nullopt;
            uit += static_cast<char>(h * 16 + l);
            i += 2;
        } else {
            uit += c;
        }
    }
    return uit;
}

std::string HeaderTekst(std::string_view utf8, std::size_t eerste) {
    // ASCII without "=?" needs no encoding and goes out unchanged; anything else is encoded in
    // full, including its ASCII parts.
    if (IsAsciiTekst(utf8) && utf8.find("=?") == std::string_view::npos)
        return std::string(utf8);
    std::string uit;
    std::size_t i = 0;
    // An encoded word is at most 75 characters: 12 of frame, 60 of base64 for 45 bytes.
    std::size_t max = eerste + 12 + 8 < 78 ? (78 - eerste - 12) / 4 * 3 : 6;
    while (i < utf8.size()) {
        std::size_t n = 0;
        while (i + n < utf8.size()) {
            std::size_t k = Utf8Lengte(utf8, i + n);
            if (k == 0)
                k = 1; // a stray byte travels on its own
            // A character is never split over two words. The n > 0 test still lets in a character
            // longer than max, so the loop always advances.
            if (n + k > max && n > 0)
                break;
            n += k;
        }
        if (!uit.empty())
            uit += "\r\n ";
        uit += "=?UTF-8?B?" + Base64(utf8.substr(i, n)) + "?=";
        i += n;
        // Later words start on a continuation line "\r\n " and each takes 45 bytes, which is 60
        // base64 characters.
        max = 45;
    }
    return uit;
}

std::string OntHeaderTekst(std::string_view tekst) {
    std::string uit;
    std::size_t i = 0, gewoonBegin = 0;
    bool vorigeWasWoord = false;
    while (i < tekst.size()) {
        if (tekst[i] == '=' && i + 1 < tekst.size() && tekst[i + 1] == '?') {
            if (auto w = LeesWoord(tekst.substr(i))) {
                std::string_view tussen = tekst.substr(gewoonBegin, i - gewoonBegin);
                // Blanks between two encoded words are not part of the text.
                const bool alleenWit =
                    tussen.find_first_not_of(" \t\r\n") == std::string_view::npos;
                if (!(vorigeWasWoord && alleenWit))
                    uit += OnbewerktNaarCp1252(tussen);
                uit += w->tekst;
                i += w->lengte;
                gewoonBegin = i;
                vorigeWasWoord = true;
                continue;
            }
        }
        // A "=?" that LeesWoord rejects is stepped over like any other byte and ends up in the
        // plain text.
        ++i;
    }
    // The text after the last word, or the whole text when there was no word, is converted the
    // same way as the gaps between words.
    uit += OnbewerktNaarCp1252(tekst.substr(gewoonBegin));
    return uit;
}

} // namespace koersgok
