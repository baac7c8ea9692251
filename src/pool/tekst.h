#pragma once
// Text helpers of the pool. Pool texts are std::string holding Windows-1252 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace koersgok {

// The text without its trailing spaces (code 32 only; tabs and leading blanks stay).
std::string TrimRechts(std::string_view tekst);

// The last n characters of the text, or the whole text when it is shorter.
std::string RechtsDeel(std::string_view tekst, int n);

// Letters a..z to A..Z; every other byte unchanged (accented letters keep their case).
std::string HoofdlettersAZ(std::string_view tekst);

// A whole number in int32 range: optional surrounding spaces, an optional sign, digits.
// Anything else is not a number.
std::optional<std::int32_t> LeesGetal(std::string_view tekst);
inline std::int32_t LeesGetal(std::string_view tekst, std::int32_t standaard) {
    return LeesGetal(tekst).value_or(standaard);
}

// The text for use in HTML, as element content or a quoted attribute value: '&', '<', '>'
// and '"' become entities; every other byte stays (the page declares the text's encoding).
std::string HtmlTekst(std::string_view tekst);

// Windows-1252 <-> UTF-8. Every byte maps to a character (the five bytes without a
// Windows-1252 character map to the C1 control of the same number, so all 256 survive a
// round trip). A letter Windows-1252 lacks becomes the nearest letter it has, its letter
// without the accents that Windows-1252 cannot show ("Pogačar" -> "Pogacar", "Łukasz" ->
// "Lukasz", "ố" -> "ô"); an accent typed as a separate combining mark joins the letter before
// it or is left out; any other character Windows-1252 cannot hold becomes '?'.
std::string Cp1252NaarUtf8(std::string_view cp1252);
std::string Utf8NaarCp1252(std::string_view utf8);

// Money: the currency symbol, a blank and the amount with two decimals, '.' between
// thousands and ',' before the cents ("€ 1.234,56"). In Windows-1252, like the symbol.
std::string GeldTekst(std::int64_t centen, std::string_view valuta);

} // namespace koersgok
