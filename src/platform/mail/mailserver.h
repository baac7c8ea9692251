#pragma once
// What the POP3 and SMTP clients share: the server address from the settings, the libcurl
// handle with its security and time limits, and the Dutch text of an error. Standard C++
// and libcurl only, so that koersgok-cli can use the clients without Qt.
//
// A host in the settings is either a plain host name ("mail.example.org", optionally with
// ":port") or a URL with a scheme and an optional port. The password never travels in clear
// unless the organiser writes so:
// - "pop3s://host" and "smtps://host" speak TLS from the start (ports 995 and 465);
// - "pop3://host" and "smtp://host" switch to TLS with STARTTLS, which the server must offer:
//   without it nothing is sent, the login included;
// - a plain host name means TLS: POP3 on port 995 from the start (port 110 with STARTTLS),
//   SMTP on submission port 587 with STARTTLS (port 465 from the start);
// - "pop3+plain://host" and "smtp+plain://host" connect without any encryption: the login
//   and everything else go over the network readable by anyone on the way.
// Certificates are always verified against the system's trusted authorities.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "pool/testnaad.h"

typedef void CURL;

namespace koersgok {

enum class MailProtocol { Pop3, Smtp };

struct ServerAdres {
    std::string url;            // what libcurl connects to: scheme://host[:port], no path
    bool onversleuteld = false; // written with +plain: no TLS at all
    // The address as the organiser reads it in messages (the +plain spelling kept).
    std::string Tekst() const;
};

// The address of a host text (Windows-1252) for the protocol, or why it is no address
// (UTF-8, Dutch).
std::variant<ServerAdres, std::string> MaakServerAdres(MailProtocol protocol,
                                                       std::string_view host);

// The login of the mailbox: Gebruikersnaam and Wachtwoord. The password is never written
// anywhere: not in messages, not in logs.
struct Aanmelding {
    std::string gebruiker;
    std::string wachtwoord;
};

// An easy handle of libcurl, cleaned up (which ends the session politely) when it goes.
struct CurlVrijgave {
    void operator()(CURL* h) const;
};
using CurlHandle = std::unique_ptr<CURL, CurlVrijgave>;

// A handle set up for the server: the protocols of that client only, TLS as the address
// says, verified certificates, the time limits and the login. Both texts it refers to must
// outlive the handle's transfers.
CurlHandle MaakHandle(MailProtocol protocol, const ServerAdres& adres, const Aanmelding& login,
                      char* foutBuffer);
// The same for a handle that exists: its options set anew, its connection kept for reuse.
void ZetHandle(CURL* c, MailProtocol protocol, const ServerAdres& adres, const Aanmelding& login,
               char* foutBuffer);

// The host and port a server address connects to (the port of its scheme when none is
// written), for messages.
struct ServerPlaats {
    std::string host;
    std::string poort;
};
ServerPlaats PlaatsVan(const ServerAdres& adres);

// Whether a server's refusal is temporary: an SMTP reply 4xx, or a POP3 "-ERR" with
// [IN-USE], [LOGIN-DELAY] or [SYS/TEMP].
bool IsTijdelijkeWeigering(std::string_view antwoord);

// The Dutch text of a failed transfer: what went wrong, naming the server and its port, a
// temporary refusal as such; then libcurl's reason with the address and, when there is
// one, the server's own answer.
std::string MailFoutTekst(int curlCode, const ServerAdres& adres, const char* foutBuffer,
                          std::string_view serverAntwoord = {});

namespace testnaad {
// Test-only: trust the authorities in this file instead of the system's. Empty in the
// program. Tests set it through the guard: VervangCaBestand naad(pad);
extern std::string caBestand;
struct VervangCaBestand : Vervanging<std::string> {
    explicit VervangCaBestand(std::string pad) : Vervanging(caBestand, std::move(pad)) {}
};
// The time limit of a connection, an answer and a stalled transfer (30 s in the program).
// Tests shorten it through the guard: VervangTijdslimiet naad(std::chrono::seconds(1));
extern std::chrono::seconds tijdslimiet;
struct VervangTijdslimiet : Vervanging<std::chrono::seconds> {
    explicit VervangTijdslimiet(std::chrono::seconds limiet) : Vervanging(tijdslimiet, limiet) {}
};
} // namespace testnaad

} // namespace koersgok
