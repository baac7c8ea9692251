#pragma once
// The transfer encodings of mail: base64, quoted-printable and the encoded words of header
// texts (RFC 2045, 2047). Plain byte strings in and out.

#include <optional>
#include <string>
#include <string_view>

namespace koersgok {

// The value of a hexadecimal digit (either case), -1 for any other character.
int HexWaarde(char c);

// Base64 in lines of at most 76 characters, each ended by CR LF (an empty text gives "").
std::string Base64Regels(std::string_view data);
// Base64 without line breaks.
std::string Base64(std::string_view data);
// Decodes base64; line ends and blanks are skipped. nullopt for any other character outside
// the alphabet or data after the padding.
std::optional<std::string> OntBase64(std::string_view tekst);

// Quoted-printable of text lines separated by "\n": CR LF line ends, lines of at most 76
// characters with soft breaks, '=' and bytes outside printable ASCII as =XX, a blank or tab
// at a line's end as =20 or =09.
std::string QuotedPrintable(std::string_view tekst);
// Decodes a quoted-printable word of a header ('_' is a blank); nullopt for a broken escape.
std::optional<std::string> OntQWoord(std::string_view tekst);

// A header text in UTF-8 as it may stand in a header: unchanged when it is printable ASCII,
// otherwise as encoded words "=?UTF-8?B?...?=" of at most 75 characters, separated by
// CR LF and a blank so that the header folds. eerste is the length of what stands before the
// text on the header's first line.
std::string HeaderTekst(std::string_view utf8, std::size_t eerste);

// Decodes the encoded words of a header text into Windows-1252 (charsets UTF-8, US-ASCII,
// ISO-8859-1 and -15, Windows-1252; other words stay as they are). Unencoded text that is
// valid UTF-8 is converted too; any other bytes stay as they are.
std::string OntHeaderTekst(std::string_view tekst);

} // namespace koersgok
