/*
 * Turns the mail host from the settings into a libcurl URL with a TLS choice, sets up libcurl easy
 * handles for it, and writes failed transfers as Dutch messages. MaakServerAdres checks and
 * normalises the text once. MaakHandle or ZetHandle then configure a handle from the resulting
 * ServerAdres, and PlaatsVan and MailFoutTekst read the same address back for messages. libcurl's
 * global setup runs once, before the first handle is made. Both testnaad values are read each time
 * a handle is set up, so a replacement affects only handles set up after it.
 */
#include "platform/mail/mailserver.h"

#include <cctype>
#include <curl/curl.h>
#include <mutex>

#include "pool/tekst.h"

namespace koersgok {

namespace testnaad {
// Empty means no CAINFO option is set, leaving libcurl's default authorities.
std::string caBestand;
// One value, in seconds, for the connect limit, the server response limit and the stalled-transfer
// window.
std::chrono::seconds tijdslimiet{30};
} // namespace testnaad

namespace {

std::string_view Naam(MailProtocol p) {
    return p == MailProtocol::Pop3 ? "POP host" : "SMTP host";
}

bool IsPoort(std::string_view poort) {
    // Accepts at most five decimal digits with a value from 1 to 65535. "587" passes; "0",
    // "65536", "+25" and "" fail.
    if (poort.empty() || poort.size() > 5)
        return false;
    long waarde = 0;
    for (char c : poort) {
        if (c < '0' || c > '9')
            return false;
        waarde = waarde * 10 + (c - '0');
    }
    return waarde >= 1 && waarde <= 65535;
}

bool AlleTekens(std::string_view s, std::string_view extra) {
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              extra.find(c) != std::string_view::npos))
            return false;
    // An empty text fails, so "" and ":25" have no host. Otherwise only ASCII letters, digits and
    // the extra characters are allowed.
    return !s.empty();
}

// "host", "host:port", "[v6]" or "[v6]:port".
bool IsHostMetPoort(std::string_view s) {
    std::string_view host = s, rest;
    // For the bracketed form, only letters, digits, ':' and '.' may sit inside the brackets, and
    // rest is what follows ']'. For example, "[::1]:995" gives host "::1" and rest ":995".
    if (s.starts_with('[')) {
        const auto sluit = s.find(']');
        if (sluit == std::string_view::npos)
            return false;
        host = s.substr(1, sluit - 1);
        rest = s.substr(sluit + 1);
        if (!AlleTekens(host, ":."))
            return false;
    } else {
        // Without brackets, the first colon splits host from rest, and rest keeps that colon. So
        // "host:25:1" fails, because "25:1" is no port.
        const auto dubbelepunt = s.find(':');
        if (dubbelepunt != std::string_view::npos) {
            host = s.substr(0, dubbelepunt);
            rest = s.substr(dubbelepunt);
        }
        if (!AlleTekens(host, "-."))
            return false;
    }
    // An empty rest means no port; otherwise rest must be ':' and a valid port. "[::1]x" fails.
    return rest.empty() || (rest.front() == ':' && IsPoort(rest.substr(1)));
}

void ZetAlgemeen() {
    static std::once_flag klaar;
    // call_once runs the global init exactly once, even when two threads set up their first
    // handles at the same time.
    std::call_once(klaar, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

std::variant<ServerAdres, std::string> MaakServerAdres(MailProtocol protocol,
                                                       std::string_view host) {
    // Only spaces and tabs are trimmed at both ends; any other whitespace stays and fails the host
    // check.
    while (!host.empty() && (host.front() == ' ' || host.front() == '\t'))
        host.remove_prefix(1);
    while (!host.empty() && (host.back() == ' ' || host.back() == '\t'))
        host.remove_suffix(1);
    const std::string naam(Naam(protocol));
    if (host.empty())
        return "Er is geen " + naam + " ingesteld (Parameters, Email-instellingen).";
    const bool pop3 = protocol == MailProtocol::Pop3;
    const std::string plat = pop3 ? "pop3" : "smtp";
    const std::string veilig = plat + "s";
    const std::string onversleuteld = plat + "+plain";
    std::string_view rest = host;
    std::optional<std::string> schema;
    if (const auto pos = host.find("://"); pos != std::string_view::npos) {
        schema = KleineLettersAZ(host.substr(0, pos));
        if (*schema != plat && *schema != veilig && *schema != onversleuteld)
            return "De " + naam + " moet beginnen met " + plat + "://, " + veilig + ":// of " +
                   onversleuteld + "://, of een servernaam zijn.";
        rest = host.substr(pos + 3);
        // Everything from the first slash after the host is dropped, so a path never reaches the
        // url.
        if (const auto eind = rest.find('/'); eind != std::string_view::npos)
            rest = rest.substr(0, eind);
    }
    if (!IsHostMetPoort(rest))
        return "De " + naam + " \"" + Cp1252NaarUtf8(host) + "\" is geen geldige servernaam.";
    // A +plain address is stored under the plain scheme with the flag set; Tekst puts the +plain
    // spelling back.
    if (schema == onversleuteld)
        return ServerAdres{plat + "://" + std::string(rest), true};
    if (schema)
        return ServerAdres{*schema + "://" + std::string(rest), false};
    // A bare name: TLS from the start on the secure port, STARTTLS on the others; SMTP
    // without a port goes to the submission port.
    const auto dubbelepunt = rest.rfind(':');
    const bool metPoort = dubbelepunt != std::string_view::npos && !rest.ends_with(']');
    const std::string_view poort = metPoort ? rest.substr(dubbelepunt + 1) : std::string_view{};
    if (pop3)
        return ServerAdres{(poort == "110" ? plat : veilig) + "://" + std::string(rest), false};
    if (poort == "465")
        return ServerAdres{veilig + "://" + std::string(rest), false};
    return ServerAdres{plat + "://" + std::string(rest) + (metPoort ? "" : ":587"), false};
}

std::string ServerAdres::Tekst() const {
    if (!onversleuteld)
        return url;
    const auto pos = url.find("://");
    return url.substr(0, pos) + "+plain" + url.substr(pos);
}

void CurlVrijgave::operator()(CURL* h) const {
    curl_easy_cleanup(h);
}

CurlHandle MaakHandle(MailProtocol protocol, const ServerAdres& adres, const Aanmelding& login,
                      char* foutBuffer) {
    ZetAlgemeen();
    CurlHandle h(curl_easy_init());
    ZetHandle(h.get(), protocol, adres, login, foutBuffer);
    return h;
}

void ZetHandle(CURL* c, MailProtocol protocol, const ServerAdres& adres, const Aanmelding& login,
               char* foutBuffer) {
    // The reset clears every option of an earlier setup, the login included, so every option this
    // handle needs is set again here. Emptying the error buffer keeps an older transfer's text
    // from being read as this one's reason.
    curl_easy_reset(c);
    foutBuffer[0] = '\0';
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, foutBuffer);
    // Tells libcurl not to use signals, for example for its time limits.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Limits the handle to the two schemes of this client.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR,
                     protocol == MailProtocol::Pop3 ? "pop3,pop3s" : "smtp,smtps");
    // pop3:// and smtp:// must switch to TLS (STARTTLS) before the login, or nothing is
    // sent; pop3s and smtps use TLS from the start. Only an address written with +plain goes
    // without TLS. Certificates and host names are always checked.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(adres.onversleuteld ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!testnaad::caBestand.empty())
        curl_easy_setopt(c, CURLOPT_CAINFO, testnaad::caBestand.c_str());
    // With 30 seconds, connecting, waiting for a server response, or a transfer below 1 byte per
    // second for 30 seconds each ends the transfer.
    const long seconden = static_cast<long>(testnaad::tijdslimiet.count());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, seconden);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconden);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, seconden);
    // Without a user name, no credentials are set, because the reset above has cleared any earlier
    // ones.
    if (!login.gebruiker.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, login.gebruiker.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, login.wachtwoord.c_str());
    }
    curl_easy_setopt(c, CURLOPT_URL, adres.url.c_str());
}

ServerPlaats PlaatsVan(const ServerAdres& adres) {
    ServerPlaats plaats;
    const auto schemaEind = adres.url.find("://");
    // A url without "://" gives an empty scheme, which falls to port 25 below.
    const std::string schema =
        schemaEind == std::string::npos ? std::string() : adres.url.substr(0, schemaEind);
    std::string_view rest(adres.url);
    if (schemaEind != std::string::npos)
        rest.remove_prefix(schemaEind + 3);
    if (const auto pad = rest.find('/'); pad != std::string_view::npos)
        rest = rest.substr(0, pad);
    // "[::1]:995": the port follows the bracket; a colon inside it belongs to the address.
    const auto haak = rest.rfind(']');
    const auto dubbelepunt = rest.rfind(':');
    if (dubbelepunt != std::string_view::npos &&
        (haak == std::string_view::npos || dubbelepunt > haak)) {
        plaats.host = std::string(rest.substr(0, dubbelepunt));
        plaats.poort = std::string(rest.substr(dubbelepunt + 1));
    } else {
        plaats.host = std::string(rest);
        plaats.poort = schema == "pop3s"   ? "995"
                       : schema == "pop3"  ? "110"
                       : schema == "smtps" ? "465"
                                           : "25";
    }
    return plaats;
}

bool IsTijdelijkeWeigering(std::string_view antwoord) {
    // SMTP: a reply code 4xx. POP3: the response codes that say "not now" ([IN-USE],
    // [LOGIN-DELAY], [SYS/TEMP]).
    if (antwoord.size() >= 3 && antwoord[0] == '4' && antwoord[1] >= '0' && antwoord[1] <= '9' &&
        antwoord[2] >= '0' && antwoord[2] <= '9')
        return true;
    if (!antwoord.starts_with("-ERR"))
        return false;
    // Takes the text after "-ERR" in upper case with leading spaces removed, so "-ERR [in-use] x"
    // matches. Tabs are not skipped, and "-ERR" alone does not match.
    std::string rest(antwoord.substr(4));
    for (char& k : rest)
        k = static_cast<char>(std::toupper(static_cast<unsigned char>(k)));
    const auto begin = rest.find_first_not_of(' ');
    if (begin == std::string::npos)
        return false;
    rest.erase(0, begin);
    return rest.starts_with("[IN-USE]") || rest.starts_with("[LOGIN-DELAY]") ||
           rest.starts_with("[SYS/TEMP]");
}

std::string MailFoutTekst(int curlCode, const ServerAdres& adres, const char* foutBuffer,
                          std::string_view serverAntwoord) {
    const ServerPlaats p = PlaatsVan(adres);
    const std::string server = "server " + p.host;
    const std::string metPoort = server + " (poort " + p.poort + ")";
    std::string wat;
    // A temporary refusal in the server's answer takes precedence over libcurl's code.
    if (IsTijdelijkeWeigering(serverAntwoord)) {
        wat = "De " + server +
              " heeft het verzoek tijdelijk geweigerd, probeer het later "
              "opnieuw.";
    } else {
        // Known codes get their own sentence; those about connecting, encryption or time limits
        // also name the port. Any other code gets the general text.
        switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_COULDNT_RESOLVE_HOST:
            wat = "De " + server + " is onbekend: die naam wordt niet gevonden.";
            break;
        case CURLE_COULDNT_CONNECT:
            wat = "Kan geen verbinding maken met " + metPoort + ".";
            break;
        case CURLE_LOGIN_DENIED:
            wat = "Aanmelden geweigerd door " + server + ": gebruikersnaam of wachtwoord onjuist.";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            wat = "Het certificaat van " + server + " wordt niet vertrouwd.";
            break;
        case CURLE_SSL_CONNECT_ERROR:
            wat = "Geen beveiligde verbinding met " + metPoort + " mogelijk.";
            break;
        case CURLE_USE_SSL_FAILED:
            wat = "De " + server +
                  " biedt geen beveiligde verbinding (STARTTLS); er is niets "
                  "verstuurd, ook het wachtwoord niet.";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            wat = "De " + metPoort + " antwoordt niet binnen de tijd.";
            break;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_WEIRD_SERVER_REPLY:
            wat = "De verbinding met " + server + " is verbroken.";
            break;
        default:
            wat = "Fout bij de mailserver " + p.host + ".";
            break;
        }
    }
    // libcurl's own reason stays as the technical detail, with the address as written.
    std::string reden = foutBuffer && foutBuffer[0]
                            ? foutBuffer
                            : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    std::string tekst = wat + " (" + adres.Tekst() + ": " + reden + ")";
    // Appended only when the server answered something, after libcurl's reason.
    if (!serverAntwoord.empty())
        tekst += " De server antwoordt: " + std::string(serverAntwoord);
    return tekst;
}

} // namespace koersgok
