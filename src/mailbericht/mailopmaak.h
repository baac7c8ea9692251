#pragma once
// What an outgoing mail holds, before the mail layer (platform/mail/mime.h) composes it as a
// MIME message, and the checks that keep text from a message out of its headers.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

// The texts of an outgoing mail are pool text (Windows-1252) unless their name says Utf8.
struct MailBijlage {
    std::string naamUtf8; // the file name shown to the recipient
    std::string inhoud;   // the bytes of the file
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

// Why a message cannot be sent (UTF-8, Dutch): a sender, recipient or reply address that is
// no address, or no recipient at all; empty when it can.
std::string AdresFout(const MailOpmaak& opmaak);

// The content type of an attachment by its file name's extension.
std::string InhoudSoort(std::string_view naam);

} // namespace koersgok
