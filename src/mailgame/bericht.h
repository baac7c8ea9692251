#pragma once
// A received mail message as the e-mail game reads it: its sender, its subject and its body
// as raw text lines. The body is not decoded: the participation form's quoted-printable
// layer stays as it was sent, which is what the field reading relies on.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

struct Bericht {
    std::string afzender;            // the From header, Windows-1252
    std::string onderwerp;           // the Subject header, Windows-1252
    std::string kenmerk;             // identifies the message (see BerichtKenmerk)
    std::vector<std::string> regels; // the body lines as sent, without their line ends
};

// Reads a message as a mail program saves it or a POP3 server delivers it (RFC 822/5322,
// CR LF or LF line ends). The header ends at the first empty line and the body is every
// line after it; without an empty line there is no body. Folded header lines are joined,
// and encoded words (RFC 2047) in From and Subject are decoded into Windows-1252 where the
// character set allows it.
Bericht LeesBericht(std::string_view ruw);

// A message saved as a file (.eml, as mail programs save one), at most MaxBerichtBestand
// bytes. On an error the message is empty and fout says why (UTF-8, Dutch).
inline constexpr std::size_t MaxBerichtBestand = 64 * 1024 * 1024;
struct BerichtBestand {
    std::optional<Bericht> bericht;
    std::string fout;
};
BerichtBestand LeesBerichtBestand(const std::filesystem::path& pad);

// A text that tells two messages apart: the Message-ID with the sender when the message has
// a Message-ID, otherwise a hash of the whole message.
std::string BerichtKenmerk(std::string_view ruw);

// Whether a subject marks a participation message: it contains "KG:DEELNAME" anywhere,
// letters a..z compared in capitals.
bool IsDeelnameBericht(std::string_view onderwerp);

} // namespace koersgok
