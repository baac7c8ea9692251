#pragma once
// Mail messages as MIME (GMime): reading a received message into what the e-mail game needs
// and composing the program's own messages. Standard C++ at the surface; GMime inside.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "mailbericht/bericht.h"
#include "mailbericht/mailopmaak.h"

namespace koersgok {

// The most of a form's decoded text that is kept (a participation form is a few KB).
inline constexpr std::size_t MaxFormulierTekst = 1024 * 1024;

// Reads a message as a mail program saves it or a POP3 server delivers it (CR LF or LF line
// ends). Sender and subject are decoded (encoded words, 8-bit text as UTF-8 or
// Windows-1252). The text that carries the form is the first text/plain part that is no
// attachment, else the first such text/html part with its markup removed; multiparts are
// searched in order, attachments and enclosed messages are skipped. Its transfer encoding
// (7bit, 8bit, quoted-printable, base64) is undone and its charset converted to UTF-8; a
// body that still carries the quoted-printable layer of a form post without saying so in
// its header is decoded too. Header values are cut to MaxKopWaarde before any decoding.
Bericht LeesBericht(std::string ruw);

// Text of an HTML part as a reader sees it: tags removed (block ends and <br> become line
// breaks, style and script left out) and character references resolved. UTF-8 in and out.
std::string HtmlNaarTekst(std::string_view html);

// A message saved as a file (.eml, as mail programs save one), at most MaxBerichtBestand
// bytes. On an error the message is empty and fout says why (UTF-8, Dutch).
inline constexpr std::size_t MaxBerichtBestand = 64 * 1024 * 1024;
struct BerichtBestand {
    std::optional<Bericht> bericht;
    std::string fout;
};
BerichtBestand LeesBerichtBestand(const std::filesystem::path& pad);

// Composes an outgoing mail as a MIME message ready for an SMTP client (CR LF line ends,
// 7-bit): sender, recipients and reply address as plain addresses (each checked, see
// AdresFout), names, subject and mailer as encoded words where needed (control characters
// become blanks, so no text adds a header), the text as US-ASCII or as UTF-8 in
// quoted-printable, attachments in base64 with their names. The reason (UTF-8) when it
// cannot be composed.
std::variant<UitgaandeMail, std::string> StelMailSamen(const MailOpmaak& opmaak);

// The same for a message that may not be there: its reason (UTF-8) is passed on, so a maker
// of messages that returns an outgoing mail or why not (BevestigingOpmaak) composes in one
// call.
std::variant<UitgaandeMail, std::string>
StelMailSamen(const std::variant<MailOpmaak, std::string>& opmaak);

// The parts of a message with their transfer encoding undone, in order, multiparts opened:
// what a reader of the message gets. For tests and for showing a message.
struct BerichtDeel {
    std::string soort;    // "text/plain", "application/pdf", ...
    std::string naamUtf8; // the file name; empty for none
    std::string inhoud;   // the bytes
    std::string tekenset;
};
std::vector<BerichtDeel> BerichtDelen(const std::string& ruw);

} // namespace koersgok
