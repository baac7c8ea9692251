#pragma once
// Composing an outgoing mail as a complete RFC 5322 message, ready for an SMTP client:
// headers with encoded words where the text needs them, a plain-text body (US-ASCII as it
// is, anything else as UTF-8 in quoted-printable) and attachments in base64.

#include <chrono>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace koersgok {

struct MailBijlage {
    std::string naam;   // the file name shown to the recipient, UTF-8
    std::string inhoud; // the bytes of the file
};

struct MailOpmaak {
    std::string afzenderNaam;            // Windows-1252
    std::string afzenderAdres;           // an address (see IsMailadres)
    std::vector<std::string> ontvangers; // addresses
    std::string antwoordAdres;           // Reply-To; empty for none
    std::string onderwerp;               // Windows-1252
    std::vector<std::string> regels;     // the text, one line each, Windows-1252
    std::vector<MailBijlage> bijlagen;
    std::string mailer; // X-Mailer
    std::chrono::system_clock::time_point tijd = std::chrono::system_clock::now();
};

// A message ready to send: the envelope and the whole message text (CR LF line ends).
struct UitgaandeMail {
    std::string afzender;
    std::vector<std::string> ontvangers;
    std::string tekst;
};

// Whether a text is one plain mail address: local part '@' domain, printable ASCII without
// blanks, quotes, brackets, commas or semicolons, at most 254 characters. Anything else
// (a name with the address, two addresses, a line break) is refused, so that no text from a
// message can add a header or a recipient.
bool IsMailadres(std::string_view adres);

// The composed message, or the reason (UTF-8, Dutch) why it cannot be composed: a sender or
// recipient that is no address, or no recipient at all.
std::variant<UitgaandeMail, std::string> StelMailSamen(const MailOpmaak& opmaak);

// "Tue, 01 Jul 2025 14:05:09 +0200": the Date header of a moment, in local time.
std::string MailDatum(std::chrono::system_clock::time_point tijd);

} // namespace koersgok
