/*
 * Checks the addresses of an outgoing mail and picks an attachment's content type. IsMailadres
 * splits the text at its single '@' and passes each side to IsDotAtom. The local part may use the
 * wider atext set; the domain allows only letters, digits and hyphens. AdresFout checks the
 * sender, then the recipients, then the reply address, and reports only the first one that fails.
 */
#include "mailbericht/mailopmaak.h"

#include "pool/tekst.h"

namespace koersgok {

namespace {

bool IsLetterOfCijfer(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The characters of a dot-atom besides letters and digits (RFC 5322 atext).
bool IsAtext(char c) {
    return IsLetterOfCijfer(c) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

// Empty parts, a dot at either end and two dots in a row are refused before any character is
// looked at: "a.b" passes, while ".a", "a." and "a..b" do not.
bool IsDotAtom(std::string_view s, bool domein) {
    if (s.empty() || s.front() == '.' || s.back() == '.' || s.find("..") != std::string_view::npos)
        return false;
    for (char c : s) {
        if (c == '.')
            continue;
        if (domein ? !(IsLetterOfCijfer(c) || c == '-') : !IsAtext(c))
            return false;
    }
    return true;
}

} // namespace

bool IsMailadres(std::string_view adres) {
    if (adres.size() > 254)
        return false;
    const auto at = adres.find('@');
    // A text with no '@', or with a second one after the first, is refused, so "a@b@c" is no
    // address.
    if (at == std::string_view::npos || adres.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view lokaal = adres.substr(0, at), domein = adres.substr(at + 1);
    return lokaal.size() <= 64 && IsDotAtom(lokaal, false) && IsDotAtom(domein, true);
}

std::string InhoudSoort(std::string_view naam) {
    const auto punt = naam.rfind('.');
    // Only the text after the last dot counts, in capitals: "lijst.v2.Html" gives "HTML" and so
    // text/html, while a name without a dot gives an empty extension and application/octet-stream.
    const std::string ext =
        punt == std::string_view::npos ? "" : HoofdlettersAZ(naam.substr(punt + 1));
    if (ext == "HTM" || ext == "HTML")
        return "text/html";
    if (ext == "CSV")
        return "text/csv";
    if (ext == "TXT")
        return "text/plain";
    if (ext == "PDF")
        return "application/pdf";
    if (ext == "XLSX")
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    return "application/octet-stream";
}

std::string AdresFout(const MailOpmaak& m) {
    if (!IsMailadres(m.afzenderAdres))
        return "Het afzenderadres \"" + Cp1252NaarUtf8(m.afzenderAdres) +
               "\" is geen geldig e-mailadres.";
    if (m.ontvangers.empty())
        return "Er is geen geadresseerde.";
    for (const std::string& o : m.ontvangers)
        if (!IsMailadres(o))
            return "Het adres \"" + Cp1252NaarUtf8(o) + "\" is geen geldig e-mailadres.";
    if (!m.antwoordAdres.empty() && !IsMailadres(m.antwoordAdres))
        return "Het antwoordadres \"" + Cp1252NaarUtf8(m.antwoordAdres) +
               "\" is geen geldig e-mailadres.";
    return {};
}

} // namespace koersgok
