/*
 * Checks the addresses of a MailOpmaak and builds the whole message text with CR LF line ends. It
 * writes a Date line from the local clock and offset, a From line with the sender name quoted or
 * as encoded words, and the recipients folded one per line. Subject and X-Mailer pass through
 * HeaderTekst, and the Message-ID is random hex at the sender's domain. Without attachments the
 * body is one text part; with attachments it is multipart/mixed under a random boundary, the text
 * part first and then each attachment in base64 with its name as a MIME parameter. Every address
 * is checked by IsMailadres before any header is written.
 */
#include "mailgame/mailopmaak.h"

#include <cstdio>
#include <ctime>
#include <random>

#include "mailgame/codering.h"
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

// Both parts refuse an empty text, a dot at either end and two dots in a row. The domain allows
// only letters, digits and '-' between its dots, while the local part allows all atext. For
// example "jan.de-vries" passes both, "a..b" neither, and "jan+koers" passes only as a local part.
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

// Bytes above 127 fail here whether char is signed (negative) or unsigned (above 126).
bool IsPrintbaarAscii(std::string_view s) {
    for (char c : s)
        if (c < 32 || c > 126)
            return false;
    return true;
}

std::string Willekeurig() {
    std::random_device rd;
    // Seeds from two 32-bit draws. The text is 16 hex digits of one draw and 8 of the low half of
    // the next, 24 characters in all, so the 40-byte buffer always holds it.
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    char tekst[40];
    std::snprintf(tekst, sizeof tekst, "%016llx%08llx", static_cast<unsigned long long>(gen()),
                  static_cast<unsigned long long>(gen() & 0xFFFFFFFF));
    return tekst;
}

// "Naam" <adres>, the name quoted or as encoded words.
std::string Adresveld(std::string_view naamCp1252, std::string_view adres, std::size_t kop) {
    if (naamCp1252.empty())
        return "<" + std::string(adres) + ">";
    std::string naam;
    // A printable name becomes a quoted string with '"' and '\\' escaped, so Jan "JJ" is written
    // as "Jan \"JJ\"".
    if (IsPrintbaarAscii(naamCp1252)) {
        naam = "\"";
        for (char c : naamCp1252) {
            if (c == '"' || c == '\\')
                naam += '\\';
            naam += c;
        }
        naam += "\"";
    } else {
        // kop is the length of the header name with its colon and blank; the callers pass 6 for
        // "From: ", 9 for "Subject: " and 10 for "X-Mailer: ".
        naam = HeaderTekst(Cp1252NaarUtf8(naamCp1252), kop);
    }
    return naam + " <" + std::string(adres) + ">";
}

// A parameter value of a MIME header: quoted when it is plain ASCII, otherwise as RFC 2231
// "name*=UTF-8''..." with percent escapes.
std::string Parameter(std::string_view naam, std::string_view utf8) {
    // A quote or backslash also forces the extended form, because the quoted form below adds no
    // escapes.
    bool eenvoudig = IsPrintbaarAscii(utf8);
    for (char c : utf8)
        if (c == '"' || c == '\\')
            eenvoudig = false;
    if (eenvoudig)
        return std::string(naam) + "=\"" + std::string(utf8) + "\"";
    static constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string uit = std::string(naam) + "*=UTF-8''";
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (IsLetterOfCijfer(c) || c == '.' || c == '-' || c == '_')
            uit += c;
        else
            uit += {'%', Hex[b >> 4], Hex[b & 15]};
    }
    return uit;
}

std::string InhoudSoort(std::string_view naam) {
    // The extension is compared in capitals, so "Uitslag.Pdf" gets application/pdf; a name without
    // a dot gets application/octet-stream.
    const auto punt = naam.rfind('.');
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
    return "application/octet-stream";
}

// The body text: its Content-Type and Content-Transfer-Encoding lines and the encoded text.
std::string Tekstdeel(const std::vector<std::string>& regels) {
    // 7bit is used only if every character is printable ASCII or a tab and every line stays within
    // 998 characters. The UTF-8 text is built alongside, in case that test fails.
    bool ascii = true;
    std::string utf8;
    for (const std::string& r : regels) {
        for (char c : r)
            ascii = ascii && ((c >= 32 && c <= 126) || c == '\t');
        ascii = ascii && r.size() <= 998;
        utf8 += Cp1252NaarUtf8(r);
        utf8 += '\n';
    }
    // With no lines at all, ascii stays true, so the branch below always has at least one '\n' to
    // drop.
    if (ascii) {
        std::string tekst;
        for (const std::string& r : regels)
            tekst += r + "\r\n";
        return "Content-Type: text/plain; charset=us-ascii\r\n"
               "Content-Transfer-Encoding: 7bit\r\n\r\n" +
               tekst;
    }
    utf8.pop_back(); // the last line's end is written by QuotedPrintable's own line end
    return "Content-Type: text/plain; charset=utf-8\r\n"
           "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
           QuotedPrintable(utf8) + "\r\n";
}

const char* const Dagen[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const Maanden[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

bool IsMailadres(std::string_view adres) {
    // 254 characters for the whole address and 64 for the local part.
    if (adres.size() > 254)
        return false;
    const auto at = adres.find('@');
    // Exactly one '@': none or a second one is refused.
    if (at == std::string_view::npos || adres.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view lokaal = adres.substr(0, at), domein = adres.substr(at + 1);
    return lokaal.size() <= 64 && IsDotAtom(lokaal, false) && IsDotAtom(domein, true);
}

std::string MailDatum(std::chrono::system_clock::time_point tijd) {
    const std::time_t t = std::chrono::system_clock::to_time_t(tijd);
    std::tm tm{};
    // tm_gmtoff is the offset east of UTC in seconds. For example 7200 gives 120 minutes and
    // "+0200", and -12600 gives -210 and "-0330"; the sign is taken apart so that hours and
    // minutes are printed without it.
    localtime_r(&t, &tm);
    const long verschil = tm.tm_gmtoff / 60;
    const long uren = (verschil < 0 ? -verschil : verschil) / 60;
    const long minuten = (verschil < 0 ? -verschil : verschil) % 60;
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  Dagen[tm.tm_wday], tm.tm_mday, Maanden[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour,
                  tm.tm_min, tm.tm_sec, verschil < 0 ? '-' : '+', uren, minuten);
    return tekst;
}

std::variant<UitgaandeMail, std::string> StelMailSamen(const MailOpmaak& m) {
    // The sender is checked first, then the recipients in order, then Reply-To; the first failure
    // is the answer. The rejected text is shown converted from Windows-1252 to UTF-8.
    if (!IsMailadres(m.afzenderAdres))
        return "Het afzenderadres \"" + Cp1252NaarUtf8(m.afzenderAdres) +
               "\" is geen geldig e-mailadres.";
    if (m.ontvangers.empty())
        return std::string("Er is geen geadresseerde.");
    for (const std::string& o : m.ontvangers)
        if (!IsMailadres(o))
            return "Het adres \"" + Cp1252NaarUtf8(o) + "\" is geen geldig e-mailadres.";
    if (!m.antwoordAdres.empty() && !IsMailadres(m.antwoordAdres))
        return "Het antwoordadres \"" + Cp1252NaarUtf8(m.antwoordAdres) +
               "\" is geen geldig e-mailadres.";

    std::string t;
    t += "Date: " + MailDatum(m.tijd) + "\r\n";
    t += "From: " + Adresveld(m.afzenderNaam, m.afzenderAdres, 6) + "\r\n";
    t += "To: ";
    for (std::size_t i = 0; i < m.ontvangers.size(); ++i)
        t += (i ? ",\r\n " : "") + m.ontvangers[i];
    t += "\r\n";
    if (!m.antwoordAdres.empty())
        t += "Reply-To: " + m.antwoordAdres + "\r\n";
    t += "Subject: " + HeaderTekst(Cp1252NaarUtf8(m.onderwerp), 9) + "\r\n";
    // The sender passed IsMailadres, so '@' is always found here.
    const auto at = m.afzenderAdres.find('@');
    t += "Message-ID: <" + Willekeurig() + "@" + m.afzenderAdres.substr(at + 1) + ">\r\n";
    t += "MIME-Version: 1.0\r\n";
    if (!m.mailer.empty())
        t += "X-Mailer: " + HeaderTekst(Cp1252NaarUtf8(m.mailer), 10) + "\r\n";
    if (m.bijlagen.empty()) {
        t += Tekstdeel(m.regels);
    } else {
        // The random part keeps the boundary out of the text. "=_" cannot occur in base64 output,
        // nor in quoted-printable output, where '=' is followed by hex digits or a line end.
        const std::string grens = "=_Koersgok_" + Willekeurig();
        t += "Content-Type: multipart/mixed; boundary=\"" + grens + "\"\r\n\r\n";
        t += "--" + grens + "\r\n" + Tekstdeel(m.regels);
        for (const MailBijlage& b : m.bijlagen) {
            t += "--" + grens + "\r\n";
            t += "Content-Type: " + InhoudSoort(b.naam) + "; " + Parameter("name", b.naam) + "\r\n";
            t += "Content-Transfer-Encoding: base64\r\n";
            t += "Content-Disposition: attachment; " + Parameter("filename", b.naam) + "\r\n\r\n";
            t += Base64Regels(b.inhoud);
        }
        // The boundary with trailing "--" closes the multipart body.
        t += "--" + grens + "--\r\n";
    }
    // The envelope carries the bare sender and recipient addresses beside the full text.
    return UitgaandeMail{m.afzenderAdres, m.ontvangers, std::move(t)};
}

} // namespace koersgok
