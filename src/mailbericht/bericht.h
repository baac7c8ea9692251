#pragma once
// A received mail message as the e-mail game reads it: its sender, its subject, the decoded
// text that carries the participation form, and the message as it arrived. Reading the MIME
// structure is the mail layer's work (platform/mail/mime.h); what is here needs no library.

#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

// A further text of a message where a person's mail program may have put the form: an
// enclosed (forwarded) message or an attached text file.
struct BijgevoegdeTekst {
    std::vector<std::string> regels; // decoded, UTF-8, one line each
    std::string herkomstUtf8;        // where it is, to complete "Het formulier staat in ..."
};

struct Bericht {
    std::string afzender;            // the From header, decoded, Windows-1252
    std::string onderwerp;           // the Subject header, decoded, Windows-1252
    std::string kenmerk;             // identifies the message (see BerichtKenmerk)
    std::vector<std::string> regels; // the message's own text part, decoded, UTF-8, one line each
    std::vector<BijgevoegdeTekst> bijgevoegd; // in the order of the message
    std::string bron;                         // the message as it arrived
};

// One header field: its name and its value with folded lines joined.
struct KopVeld {
    std::string naam;
    std::string waarde;
};

// The longest header value that is kept; a longer one is cut (no real header comes near it,
// and decoding a hostile one of megabytes would take minutes).
inline constexpr std::size_t MaxKopWaarde = 8 * 1024;

// The header of a message (RFC 5322; CR LF, LF or CR line ends, mixed too): its fields in order,
// each value cut to MaxKopWaarde, and where the body starts (after the first empty line; the end of
// the message when there is none). Linear in the length of the header.
struct BerichtKop {
    std::vector<KopVeld> velden;
    std::size_t lichaam = 0;
    // The value of the first field of that name (compared in capitals), right-trimmed.
    std::string Waarde(std::string_view naam) const;
};
BerichtKop LeesKop(std::string_view ruw);

// A text that tells two messages apart: the Message-ID with the sender when the message has
// a Message-ID, otherwise a hash of the whole message.
std::string BerichtKenmerk(std::string_view ruw);
std::string BerichtKenmerk(const BerichtKop& kop, std::string_view ruw);

} // namespace koersgok
