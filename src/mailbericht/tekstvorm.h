#pragma once
// Undoing what mail programs do to a text part before a person's words can be read: line
// ends of any kind, a byte-order mark, format=flowed (RFC 3676), and the quote marks of a
// reply. UTF-8 in and out; no library needed.

#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

// The lines of a text, cut at CR LF, LF and a CR alone (mixed too); a final line end adds no
// empty line.
std::vector<std::string> TekstRegels(std::string_view tekst);

// The text without a leading UTF-8 byte-order mark.
std::string_view ZonderBom(std::string_view tekst);

// A format=flowed text as its writer typed it: a line that ends in a blank (a soft break) is
// joined with the next line of the same quote depth, with DelSp=yes without that blank;
// space-stuffing is removed; the signature line "-- " stays a line of its own. Quoted lines
// keep their depth as ">" marks followed by one blank. Lines end in LF.
std::string OntvouwFlowed(std::string_view tekst, bool delSp);

// The quote depth of a line of a reply ("> ", ">> ", "> > ", ">>" without the blank) and the
// line without its quote marks (the one blank after the last mark removed too).
struct CitaatRegel {
    int diepte = 0;
    std::string_view tekst;
};
CitaatRegel Citaat(std::string_view regel);

} // namespace koersgok
