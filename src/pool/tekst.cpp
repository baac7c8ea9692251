/*
 * Text helpers for the pool: ASCII-only case changes, spelling-insensitive ordering of
 * Windows-1252 text, number parsing, HTML escaping, conversion between UTF-8 and Windows-1252,
 * money amounts in Dutch notation and removal of control characters. A compile-time table of
 * folded letters drives Grondvorm, which in turn is the first level of VergelijkAlfabetisch.
 * Utf8NaarCp1252 decodes UTF-8 by hand and maps each character through NaarCp1252. It uses the
 * basisletters tables for letters Windows-1252 lacks and merges combining marks into the preceding
 * letter.
 */
#include "pool/tekst.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "pool/basisletters.h"
#include "pool/utf8.h"

namespace koersgok {

// Only spaces are trimmed, not tabs or newlines.
std::string TrimRechts(std::string_view tekst) {
    std::size_t n = tekst.size();
    while (n > 0 && tekst[n - 1] == ' ')
        --n;
    return std::string(tekst.substr(0, n));
}

// A count beyond the length gives the whole text. Example: ("abcdef", 2) gives "ef".
std::string RechtsDeel(std::string_view tekst, int n) {
    if (n <= 0)
        return {};
    if (static_cast<std::size_t>(n) >= tekst.size())
        return std::string(tekst);
    return std::string(tekst.substr(tekst.size() - static_cast<std::size_t>(n)));
}

// Only ASCII letters change. Bytes from 0x80 up stay as they are, so UTF-8 sequences are never
// altered.
std::string HoofdlettersAZ(std::string_view tekst) {
    std::string uit(tekst);
    for (char& c : uit)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return uit;
}

std::string KleineLettersAZ(std::string_view tekst) {
    std::string uit(tekst);
    std::transform(uit.begin(), uit.end(), uit.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return uit;
}

// In the upper block, capital and small forms lie 0x20 apart. For three bytes of the 0x80 block
// they lie 0x10 apart, and one pair is mapped by hand.
unsigned char KleineLetter(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 0x20);
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F)
        return 0xFF;
    return c;
}

namespace {

// Per Windows-1252 byte its folded form: one or two plain small letters, or the byte itself.
struct Grondletter {
    char eerste;
    char tweede; // 0 for none
};

// The table starts as the identity with ASCII capitals lowered. The group strings then overwrite
// each of their bytes with one letter, and the pairs overwrite theirs with two letters. The
// strings end at their NUL, so byte 0 keeps its identity entry.
constexpr std::array<Grondletter, 256> MaakGrondletters() {
    std::array<Grondletter, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<std::size_t>(i)] = {static_cast<char>(i), 0};
    for (int i = 'A'; i <= 'Z'; ++i)
        t[static_cast<std::size_t>(i)] = {static_cast<char>(i - 'A' + 'a'), 0};
    const std::pair<const char*, char> groepen[] = {
        {"\xC0\xC1\xC2\xC3\xC4\xC5\xE0\xE1\xE2\xE3\xE4\xE5", 'a'},
        {"\xC7\xE7", 'c'},
        {"\xD0\xF0", 'd'},
        {"\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'e'},
        {"\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'i'},
        {"\xD1\xF1", 'n'},
        {"\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8", 'o'},
        {"\x8A\x9A", 's'},
        {"\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'u'},
        {"\x9F\xDD\xFD\xFF", 'y'},
        {"\x8E\x9E", 'z'},
    };
    for (const auto& [bytes, letter] : groepen)
        for (const char* b = bytes; *b; ++b)
            t[static_cast<unsigned char>(*b)] = {letter, 0};
    const std::pair<const char*, Grondletter> dubbel[] = {
        {"\xC6\xE6", {'a', 'e'}},
        {"\x8C\x9C", {'o', 'e'}},
        {"\xDF", {'s', 's'}},
        {"\xDE\xFE", {'t', 'h'}},
    };
    for (const auto& [bytes, letters] : dubbel)
        for (const char* b = bytes; *b; ++b)
            t[static_cast<unsigned char>(*b)] = letters;
    return t;
}

constexpr std::array<Grondletter, 256> Grondletters = MaakGrondletters();

// Compares byte by byte after mapping through f. When one text is a prefix of the other, the
// shorter comes first, so "ab" sorts before "abc".
int VergelijkPerByte(std::string_view a, std::string_view b, unsigned char (*f)(unsigned char)) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = f(static_cast<unsigned char>(a[i]));
        const unsigned char y = f(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

unsigned char Zelf(unsigned char c) {
    return c;
}

} // namespace

// The result can be longer than the input because some bytes fold to two letters. The reserve is
// only a starting size.
std::string Grondvorm(std::string_view tekst) {
    std::string uit;
    uit.reserve(tekst.size());
    for (const char c : tekst) {
        const Grondletter g = Grondletters[static_cast<unsigned char>(c)];
        uit.push_back(g.eerste);
        if (g.tweede)
            uit.push_back(g.tweede);
    }
    return uit;
}

// Three levels: the folded forms, then the bytes with case folded, then the raw bytes. Texts that
// differ only in accents or case still get a fixed order, and 0 means byte-for-byte equal.
// Example: "Ab" and "ab" tie on the first two levels and then give -1, since 'A' is below 'a'.
int VergelijkAlfabetisch(std::string_view a, std::string_view b) {
    if (const int v = VergelijkPerByte(Grondvorm(a), Grondvorm(b), Zelf); v != 0)
        return v;
    if (const int v = VergelijkPerByte(a, b, KleineLetter); v != 0)
        return v;
    return VergelijkPerByte(a, b, Zelf);
}

std::optional<std::int32_t> LeesGetal(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negatief = false;
    // At most one sign is allowed, after leading spaces. Trailing spaces make the text no number.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negatief = t[i] == '-';
        ++i;
    }
    if (i == t.size())
        return std::nullopt;
    // Digits beyond one past the int32 maximum make no number (-2147483648 still reads).
    constexpr std::int64_t grens = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t waarde = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        // Stopping once the value passes 2^31 keeps it far from int64 overflow however many digits
        // follow. "-2147483648" stops exactly at the limit and is negated, and "2147483648" is
        // turned away at the check below.
        waarde = waarde * 10 + (t[i] - '0');
        if (waarde > grens)
            return std::nullopt;
    }
    if (negatief)
        waarde = -waarde;
    if (waarde > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(waarde);
}

// Escapes the four characters that matter in element text and in double-quoted attribute values.
// Other bytes are copied unchanged.
std::string HtmlTekst(std::string_view tekst) {
    std::string uit;
    uit.reserve(tekst.size());
    for (char c : tekst) {
        switch (c) {
        case '&':
            uit += "&amp;";
            break;
        case '<':
            uit += "&lt;";
            break;
        case '>':
            uit += "&gt;";
            break;
        case '"':
            uit += "&quot;";
            break;
        default:
            uit += c;
        }
    }
    return uit;
}

// The result is a view into invoer, so it is valid only while invoer's characters are. All-space
// input gives an empty view.
std::string_view ZonderBlanken(std::string_view invoer) {
    const auto b = invoer.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    return invoer.substr(b, invoer.find_last_not_of(' ') - b + 1);
}

// Unlike LeesGetal, spaces after the number are accepted as well.
std::optional<std::int32_t> LeesGetypteGetal(std::string_view invoer) {
    return LeesGetal(ZonderBlanken(invoer));
}

void VoegUtf8Toe(std::string& uit, char32_t c) {
    // Surrogates and values above U+10FFFF cannot be encoded and become U+FFFD. The branches below
    // then write 1 to 4 bytes by range.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80) {
        uit += static_cast<char>(c);
    } else if (c < 0x800) {
        uit += static_cast<char>(0xC0 | (c >> 6));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uit += static_cast<char>(0xE0 | (c >> 12));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uit += static_cast<char>(0xF0 | (c >> 18));
        uit += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence and the range of its second byte, which rules out the
        // overlong forms, the surrogates and what lies above U+10FFFF.
        std::size_t n = 0;
        unsigned char laag = 0x80, hoog = 0xBF;
        // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and lead bytes above
        // 0xF4 only values above U+10FFFF, so both are refused.
        if (b >= 0xC2 && b <= 0xDF)
            n = 2;
        else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            laag = b == 0xE0 ? 0xA0 : 0x80;
            hoog = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            n = 4;
            laag = b == 0xF0 ? 0x90 : 0x80;
            hoog = b == 0xF4 ? 0x8F : 0xBF;
        } else
            return false;
        // A sequence cut off by the end of the text is invalid.
        if (i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto v = static_cast<unsigned char>(s[i + k]);
            if (k == 1 ? (v < laag || v > hoog) : (v & 0xC0) != 0x80)
                return false;
        }
        i += n;
    }
    return true;
}

namespace {

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> hoog = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t NaarCodepunt(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? hoog[b - 0x80] : char32_t{b};
}

// The Windows-1252 byte of a character; for a letter it lacks, the nearest letter it has
// (its decomposition without the accents); otherwise '?'.
char NaarCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Only the 32 bytes of the 0x80 block can hold these characters, so a linear search suffices.
    for (std::size_t i = 0; i < hoog.size(); ++i)
        if (hoog[i] == c)
            return static_cast<char>(0x80 + i);
    const auto* eind = std::end(basisletters::Letters);
    // lower_bound requires basisletters::Letters sorted by teken.
    const auto* l =
        std::lower_bound(std::begin(basisletters::Letters), eind, c,
                         [](const basisletters::Letter& a, char32_t b) { return a.teken < b; });
    if (l != eind && l->teken == c)
        return static_cast<char>(l->basis);
    return '?';
}

// Combining marks: the accents of text typed or pasted in decomposed form.
bool Combinerend(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

// A combining mark after a letter: the two as one Windows-1252 letter when there is one
// (e and an acute accent give é); otherwise the mark is left out.
void VoegTekenToe(std::string& uit, char32_t teken) {
    // A mark at the start of the text, or one with no combined letter for the byte before it, is
    // dropped. Only the last output byte is looked at.
    if (!uit.empty()) {
        const auto letter = static_cast<unsigned char>(uit.back());
        for (const basisletters::Samenstelling& s : basisletters::Samenstellingen)
            if (s.letter == letter && s.teken == teken) {
                uit.back() = static_cast<char>(s.samen);
                return;
            }
    }
}

} // namespace

std::string Cp1252NaarUtf8(std::string_view cp1252) {
    std::string uit;
    uit.reserve(cp1252.size() + cp1252.size() / 2);
    // Runs of ASCII, the bulk of a page, are copied whole.
    std::size_t i = 0;
    while (i < cp1252.size()) {
        std::size_t j = i;
        while (j < cp1252.size() && static_cast<unsigned char>(cp1252[j]) < 0x80)
            ++j;
        uit.append(cp1252.substr(i, j - i));
        // Every byte maps to a code point that VoegUtf8Toe can encode, so the result is always
        // valid UTF-8.
        if (j < cp1252.size())
            VoegUtf8Toe(uit, NaarCodepunt(static_cast<unsigned char>(cp1252[j++])));
        i = j;
    }
    return uit;
}

std::string Utf8NaarCp1252(std::string_view utf8) {
    std::string uit;
    uit.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            // A bad byte becomes one '?' and reading resumes at the next byte.
            uit += '?'; // stray continuation or invalid lead byte
            ++i;
            continue;
        }
        bool geldig = true;
        for (int k = 1; k <= extra; ++k) {
            // Running past the end counts as a broken sequence.
            if (i + k >= utf8.size()) {
                geldig = false;
                break;
            }
            const auto v = static_cast<unsigned char>(utf8[i + k]);
            if ((v & 0xC0) != 0x80) {
                geldig = false;
                break;
            }
            c = (c << 6) | (v & 0x3F);
        }
        // Only the lead byte is consumed, so the bytes after it are read afresh. Example: "\xC3"
        // followed by 'A' gives "?A".
        if (!geldig) {
            uit += '?';
            ++i;
            continue;
        }
        // A combining mark changes the previous output byte and adds nothing of its own.
        if (Combinerend(c))
            VoegTekenToe(uit, c);
        else
            uit += NaarCp1252(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return uit;
}

// Example: (-123456, "EUR") gives "EUR -1.234,56".
std::string GeldTekst(std::int64_t centen, std::string_view valuta) {
    std::string uit(valuta);
    uit += ' ';
    return uit + BedragTekst(centen);
}

std::string BedragTekst(std::int64_t centen) {
    const bool negatief = centen < 0;
    // The magnitude is taken in unsigned arithmetic, so even the most negative int64 has a valid
    // magnitude.
    const std::uint64_t a = negatief ? std::uint64_t{0} - static_cast<std::uint64_t>(centen)
                                     : static_cast<std::uint64_t>(centen);
    std::string heel = std::to_string(a / 100);
    std::string gegroepeerd;
    for (std::size_t i = 0; i < heel.size(); ++i) {
        // A dot goes before each digit that leaves a multiple of three digits: "1234567" becomes
        // "1.234.567".
        if (i > 0 && (heel.size() - i) % 3 == 0)
            gegroepeerd += '.';
        gegroepeerd += heel[i];
    }
    const unsigned rest = static_cast<unsigned>(a % 100);
    std::string uit;
    if (negatief)
        uit += '-';
    uit += gegroepeerd;
    uit += ',';
    // Always two cents digits: -5 gives "-0,05".
    uit += static_cast<char>('0' + rest / 10);
    uit += static_cast<char>('0' + rest % 10);
    return uit;
}

std::string ZonderStuurtekens(std::string_view utf8, bool regels) {
    std::string uit;
    uit.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // With regels, line feeds stay and carriage returns vanish, so "a\r\nb" gives "a\nb".
        // Without it, the same text gives "a  b", each break character becoming a space. Tabs
        // become a space in both modes.
        if (regels && c == '\n')
            uit += '\n';
        else if (regels && c == '\r')
            continue;
        else if (c == '\t' || c == '\n' || c == '\r')
            uit += ' ';
        else if (c < 0x20 || c == 0x7F)
            continue;
        else if (c == 0xC2 && i + 1 < utf8.size() &&
                 static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(utf8[i + 1]) <= 0x9F)
            ++i; // U+0080..U+009F
        else
            uit += static_cast<char>(c);
    }
    return uit;
}

} // namespace koersgok
