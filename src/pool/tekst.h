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
// Letters A..Z to a..z; every other byte unchanged.
std::string KleineLettersAZ(std::string_view tekst);

// The same letter in small (Windows-1252): A..Z, the capitals À..Þ (not the sign ×), Š, Œ,
// Ž and Ÿ; every other byte unchanged.
unsigned char KleineLetter(unsigned char c);

// The text folded for comparing without regard to case or accents (Windows-1252 in and out),
// the one fold of every list, sort and name match: each letter becomes its plain small letter
// (É -> e, Ç -> c, Š -> s, Ÿ -> y, Ð -> d, Ø -> o), and the letters that stand for two become
// both, as dictionaries sort them and as people write them without those keys (Æ -> ae,
// Œ -> oe, ß -> ss, Þ -> th); every other byte stays.
std::string Grondvorm(std::string_view tekst);

// The alphabetical order of lists: by Grondvorm, equal ones by their letters in one case,
// then by byte. Negative when a comes first, 0 for the same text, positive otherwise.
int VergelijkAlfabetisch(std::string_view a, std::string_view b);

// The one reading of a whole number in a text stored in the pool or read from a message:
// optional leading blanks, an optional sign, decimal digits, nothing else. Any other
// character, a trailing blank included, makes it no number, as does a value outside int32.
std::optional<std::int32_t> LeesGetal(std::string_view tekst);
inline std::int32_t LeesGetal(std::string_view tekst, std::int32_t standaard) {
    return LeesGetal(tekst).value_or(standaard);
}

// The text for use in HTML, as element content or a quoted attribute value: '&', '<', '>'
// and '"' become entities; every other byte stays (the page declares the text's encoding).
std::string HtmlTekst(std::string_view tekst);

// A number the user just typed into a dialog: blanks around it are dropped first ("15 " is
// 15), then it is read as LeesGetal reads. Only for input at a dialog's edge, never for
// texts stored in the pool.
std::optional<std::int32_t> LeesGetypteGetal(std::string_view invoer);
inline std::int32_t LeesGetypteGetal(std::string_view invoer, std::int32_t standaard) {
    return LeesGetypteGetal(invoer).value_or(standaard);
}
// What the user typed without the blanks around it.
std::string_view ZonderBlanken(std::string_view invoer);

// Windows-1252 <-> UTF-8. Every byte maps to a character (the five bytes without a
// Windows-1252 character map to the C1 control of the same number, so all 256 survive a
// round trip). A letter Windows-1252 lacks becomes the nearest letter it has, its letter
// without the accents that Windows-1252 cannot show ("Pogačar" -> "Pogacar", "Łukasz" ->
// "Lukasz", "ố" -> "ô"); an accent typed as a separate combining mark joins the letter before
// it or is left out; any other character Windows-1252 cannot hold becomes '?'.
std::string Cp1252NaarUtf8(std::string_view cp1252);
std::string Utf8NaarCp1252(std::string_view utf8);

// A UTF-8 text from outside (a mail, a pool from elsewhere) made safe to print on a terminal
// or to show in a window: tab, line feed and carriage return become a space, every other
// control character (C0, DEL, C1: terminal escape sequences start with them) is left out. With
// regels the line feeds stay (a message of several lines) and carriage returns go.
std::string ZonderStuurtekens(std::string_view utf8, bool regels = false);

// Money: the currency symbol, a blank and the amount with two decimals, '.' between
// thousands and ',' before the cents ("€ 1.234,56"). In Windows-1252, like the symbol.
std::string GeldTekst(std::int64_t centen, std::string_view valuta);
// The amount alone, without the symbol and the blank ("1.234,56").
std::string BedragTekst(std::int64_t centen);

} // namespace koersgok
