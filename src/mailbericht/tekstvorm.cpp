/*
 * Turns a received text part into plain lines. TekstRegels cuts a text at any kind of line end,
 * ZonderBom strips a leading byte-order mark, and Citaat reads the quote marks of one reply line.
 * OntvouwFlowed takes its lines from TekstRegels and keeps one open paragraph, with its quote
 * depth, until a hard break, a change of depth or the end of the text closes it.
 */
#include "mailbericht/tekstvorm.h"

namespace koersgok {

std::vector<std::string> TekstRegels(std::string_view tekst) {
    std::vector<std::string> regels;
    std::size_t begin = 0;
    while (begin < tekst.size()) {
        const auto eind = tekst.find_first_of("\r\n", begin);
        if (eind == std::string_view::npos) {
            regels.emplace_back(tekst.substr(begin));
            break;
        }
        regels.emplace_back(tekst.substr(begin, eind - begin));
        // CR LF counts as one line end, and any other CR or LF as one, so "a\r\nb\rc\n" gives "a",
        // "b" and "c".
        begin = eind + (tekst.compare(eind, 2, "\r\n") == 0 ? 2 : 1);
    }
    return regels;
}

std::string_view ZonderBom(std::string_view tekst) {
    if (tekst.starts_with("\xef\xbb\xbf"))
        tekst.remove_prefix(3);
    return tekst;
}

CitaatRegel Citaat(std::string_view regel) {
    CitaatRegel c;
    std::size_t i = 0;
    // At most three blanks or tabs may come before the first mark; a line with four is no quote.
    while (i < regel.size() && (regel[i] == ' ' || regel[i] == '\t') && i < 3)
        ++i; // some programs indent the quote marks a little
    if (i >= regel.size() || regel[i] != '>')
        return {0, regel};
    std::size_t na = i;
    while (na < regel.size() && regel[na] == '>') {
        ++c.diepte;
        ++na;
        // "> > text": a blank between the marks belongs to them
        if (na + 1 < regel.size() && regel[na] == ' ' && regel[na + 1] == '>')
            ++na;
    }
    if (na < regel.size() && regel[na] == ' ')
        ++na;
    c.tekst = regel.substr(na);
    return c;
}

std::string OntvouwFlowed(std::string_view tekst, bool delSp) {
    std::string uit;
    std::string alinea;
    int alineaDiepte = -1; // -1: no paragraph open
    // Writes the open paragraph, preceded by its depth as marks and one blank, and ends it with
    // LF. It does nothing when no paragraph is open, so a second call in a row is harmless.
    const auto sluit = [&] {
        if (alineaDiepte < 0)
            return;
        if (alineaDiepte > 0)
            uit += std::string(static_cast<std::size_t>(alineaDiepte), '>') + " ";
        uit += alinea;
        uit += '\n';
        alinea.clear();
        alineaDiepte = -1;
    };
    for (const std::string& volledig : TekstRegels(tekst)) {
        std::string_view regel = volledig;
        int diepte = 0;
        // Unlike Citaat, no blanks are allowed between marks here: "> > a" counts as depth 1, and
        // its text is "> a" once space-stuffing is removed.
        while (!regel.empty() && regel.front() == '>') {
            ++diepte;
            regel.remove_prefix(1);
        }
        if (!regel.empty() && regel.front() == ' ')
            regel.remove_prefix(1); // space-stuffing
        if (alineaDiepte >= 0 && diepte != alineaDiepte)
            sluit(); // a soft break never joins lines of another depth
        const bool handtekening = regel == "-- ";
        const bool zacht = !handtekening && !regel.empty() && regel.back() == ' ';
        if (handtekening)
            sluit();
        if (zacht && delSp)
            regel.remove_suffix(1);
        alinea += regel;
        alineaDiepte = diepte;
        // Example: "Hallo " followed by "wereld" gives "Hallo wereld\n", or "Hallowereld\n" with
        // delSp. An empty line is closed at once and stays an empty line.
        if (!zacht)
            sluit();
    }
    sluit();
    return uit;
}

} // namespace koersgok
