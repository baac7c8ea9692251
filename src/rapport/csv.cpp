/*
 * Turns a report into CSV text. RegelsVoorExport supplies the lines as typed cells, CelTekst
 * writes each cell by its kind, CsvCel guards and quotes text, and CsvTekst joins the cells with
 * the separator and ends each line with CR LF after the byte-order mark. The separator value
 * passed down also picks the decimal mark, and SchrijfCsv hands the finished text to
 * SchrijfVeilig.
 */
#include "rapport/csv.h"

#include "pool/tekst.h"
#include "rapport/exportregels.h"

namespace koersgok::rapport {

namespace {

char Scheidingsteken(CsvScheiding s) {
    return s == CsvScheiding::Puntkomma ? ';' : ',';
}

// Accepts an optional sign followed only by digits, commas and points, with at least one digit:
// "-12,5" passes, while "-", "+.," and "=1" fail.
bool IsGetal(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    if (i == t.size())
        return false;
    bool cijfer = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            cijfer = true;
        else if (t[i] != ',' && t[i] != '.')
            return false;
    }
    return cijfer;
}

std::string CelTekst(const ExportCel& c, CsvScheiding s) {
    switch (c.soort) {
    case Celsoort::Getal:
    case Celsoort::Plaats:
        // Numbers and places are written from their value; their printed text is not used.
        return std::to_string(c.waarde);
    case Celsoort::Geld:
        return CsvBedrag(c.waarde, s);
    case Celsoort::Tekst:
        break;
    }
    // Text cells are converted from Windows-1252 to UTF-8 before the formula guard and the
    // quoting.
    return CsvCel(Cp1252NaarUtf8(c.tekst), s);
}

} // namespace

std::string CsvCel(std::string_view t, CsvScheiding s) {
    std::string cel(t);
    // The apostrophe goes in before the quoting check, so it lands inside any quotes: "=SUM(A1)"
    // becomes "'=SUM(A1)".
    if (!t.empty() &&
        (t[0] == '=' || t[0] == '+' || t[0] == '-' || t[0] == '@' || t[0] == '\t' ||
         t[0] == '\r') &&
        !IsGetal(t))
        cel.insert(cel.begin(), '\'');
    // The trailing '\0' ends the set for find_first_of, so a NUL byte in a cell does not cause
    // quoting.
    const char bijzonder[] = {Scheidingsteken(s), '"', '\r', '\n', '\0'};
    if (cel.find_first_of(bijzonder) == std::string::npos)
        return cel;
    // For example, a"b;c becomes "a""b;c" with the semicolon separator.
    std::string q = "\"";
    for (char c : cel) {
        if (c == '"')
            q += '"';
        q += c;
    }
    q += '"';
    return q;
}

std::string CsvRegel(const std::vector<std::string>& cellen, CsvScheiding s) {
    std::string uit;
    for (std::size_t i = 0; i < cellen.size(); ++i) {
        if (i > 0)
            uit += Scheidingsteken(s);
        uit += CsvCel(cellen[i], s);
    }
    return uit;
}

std::string CsvBedrag(std::int64_t centen, CsvScheiding s) {
    std::string uit = centen < 0 ? "-" : "";
    // Negating in unsigned arithmetic also works for the most negative int64; -5 cents gives
    // "-0,05".
    const std::uint64_t a = centen < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(centen)
                                       : static_cast<std::uint64_t>(centen);
    const std::uint64_t rest = a % 100;
    uit += std::to_string(a / 100);
    uit += s == CsvScheiding::Puntkomma ? ',' : '.';
    // Always two decimals: a remainder of 7 writes '0' then '7'.
    uit += static_cast<char>('0' + rest / 10);
    uit += static_cast<char>('0' + rest % 10);
    return uit;
}

std::string CsvTekst(const Rapport& r, CsvScheiding s) {
    std::string uit = "\xEF\xBB\xBF";
    for (const ExportRegel& regel : RegelsVoorExport(r)) {
        for (std::size_t i = 0; i < regel.cellen.size(); ++i) {
            if (i > 0)
                uit += Scheidingsteken(s);
            uit += CelTekst(regel.cellen[i], s);
        }
        // Every line ends with CR LF, the last one too.
        uit += "\r\n";
    }
    return uit;
}

MogelijkeFout SchrijfCsv(const Rapport& r, const std::filesystem::path& pad, CsvScheiding s) {
    return SchrijfVeilig(pad, CsvTekst(r, s));
}

} // namespace koersgok::rapport
