#include "platform/mail/pop3.h"

#include <charconv>
#include <curl/curl.h>
#include <poll.h>
#include <sstream>
#include <string_view>
#include <sys/socket.h>

namespace koersgok {

namespace {

std::size_t Schrijf(char* data, std::size_t grootte, std::size_t n, void* doel) {
    std::string& tekst = *static_cast<std::string*>(doel);
    const std::size_t lengte = grootte * n;
    if (tekst.size() + lengte > Pop3Client::MaxBericht)
        return 0; // ends the transfer with a write error
    tekst.append(data, lengte);
    return lengte;
}

// The server's answers arrive here; its last refusal is kept for the message of a failure.
std::size_t Kop(char* data, std::size_t grootte, std::size_t n, void* doel) {
    std::string regel(data, grootte * n);
    while (!regel.empty() && (regel.back() == '\n' || regel.back() == '\r'))
        regel.pop_back();
    if (regel.starts_with("-ERR"))
        *static_cast<std::string*>(doel) = regel;
    return grootte * n;
}

// A line of a listing as its two words: what comes before the first blank and what comes after
// it, the line end and trailing blanks left off; nothing without a blank.
std::optional<std::pair<std::string_view, std::string_view>> TweeDelen(std::string_view regel) {
    while (!regel.empty() && (regel.back() == '\r' || regel.back() == ' '))
        regel.remove_suffix(1);
    const auto spatie = regel.find(' ');
    if (spatie == std::string_view::npos)
        return std::nullopt;
    return std::pair{regel.substr(0, spatie), regel.substr(spatie + 1)};
}

// A line "number size" of the server's list. Numbers out of range or anything else on the line
// make it no entry (the server's text is not trusted to be well formed).
bool LeesLijstRegel(std::string_view regel, int& nummer, std::size_t& grootte) {
    const auto delen = TweeDelen(regel);
    if (!delen)
        return false;
    const auto getal = [](std::string_view t, auto& uit) {
        const auto [eind, fout] = std::from_chars(t.data(), t.data() + t.size(), uit);
        return fout == std::errc{} && eind == t.data() + t.size() && !t.empty();
    };
    return getal(delen->first, nummer) && getal(delen->second, grootte);
}

// A line "number uid" of the server's UIDL answer. The identification is 1 to 70 printable
// characters (RFC 1939); anything else on the line makes it no entry.
bool LeesUidlRegel(std::string_view regel, int& nummer, std::string& uid) {
    const auto delen = TweeDelen(regel);
    if (!delen)
        return false;
    const auto [n, u] = *delen;
    const auto [eind, fout] = std::from_chars(n.data(), n.data() + n.size(), nummer);
    if (fout != std::errc{} || eind != n.data() + n.size() || n.empty() || nummer < 1)
        return false;
    if (u.empty() || u.size() > Pop3Client::MaxUidl)
        return false;
    for (const char c : u)
        if (c < 0x21 || c > 0x7e)
            return false;
    uid = u;
    return true;
}

// Asks libcurl to stop the transfer once the window's cancel flag is set; libcurl calls this
// at least once a second, also while it waits for the server.
int Voortgang(void* vlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* afbreken = *static_cast<const std::atomic<bool>* const*>(vlag);
    return afbreken && afbreken->load() ? 1 : 0;
}

// The failures that mean the connection itself is gone.
bool IsVerbroken(int code) {
    return code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_PARTIAL_FILE ||
           code == CURLE_GOT_NOTHING || code == CURLE_OPERATION_TIMEDOUT;
}

// Whether the server has closed the session's connection: it is readable, and reading
// would give nothing.
bool VerbindingGesloten(CURL* c) {
    curl_socket_t s = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(c, CURLINFO_ACTIVESOCKET, &s) != CURLE_OK || s == CURL_SOCKET_BAD)
        return true;
    pollfd p{s, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0)
        return false;
    char byte;
    return (p.revents & (POLLHUP | POLLERR)) || recv(s, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

std::string TeVeel(const std::string& server) {
    return "De postbus op " + server + " bevat meer dan 100.000 berichten. Zo'n lijst wordt " +
           "niet gelezen: wis eerst berichten met een ander e-mailprogramma.";
}

} // namespace

Pop3Client::Pop3Client(Pop3Gebeurtenissen& gebeurtenissen) : m_gebeurtenissen(gebeurtenissen) {}

Pop3Client::~Pop3Client() {
    Verbreek();
}

void Pop3Client::Verbreek() {
    m_handle.reset();
    m_aantal = 0;
    m_groottes.clear();
}

std::optional<std::string> Pop3Client::Fout(int code) {
    m_afgebroken = code == CURLE_ABORTED_BY_CALLBACK;
    m_verbroken = IsVerbroken(code) || m_afgebroken;
    std::string tekst = code == CURLE_WRITE_ERROR
                            ? "Het bericht op " + m_adres.Tekst() + " is groter dan 64 MB."
                        : m_afgebroken ? "Het ophalen uit " + m_adres.Tekst() + " is afgebroken."
                                       : MailFoutTekst(code, m_adres, m_foutBuffer, m_serverRegel);
    Verbreek();
    return tekst;
}

std::optional<std::string> Pop3Client::Gereed() {
    if (!Verbonden())
        return "Er is geen verbinding met de postbus.";
    // libcurl would quietly open a new session on a connection that is gone, in which
    // numbers and marked deletions of this one no longer hold.
    if (VerbindingGesloten(m_handle.get())) {
        m_foutBuffer[0] = '\0';
        m_serverRegel.clear();
        return Fout(CURLE_RECV_ERROR);
    }
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Opdracht(const std::string& url, const char* custom) {
    if (auto fout = Gereed())
        return fout;
    CURL* c = m_handle.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, custom);
    m_ontvangen.clear();
    m_serverRegel.clear();
    m_foutBuffer[0] = '\0';
    const CURLcode r = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    if (r != CURLE_OK)
        return Fout(r);
    // libcurl ends a list without an error when the server closes the connection halfway.
    if (custom && VerbindingGesloten(c))
        return Fout(CURLE_PARTIAL_FILE);
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Verbind(std::string_view host, const Aanmelding& login) {
    Verbreek();
    m_verbroken = m_afgebroken = false;
    auto adres = MaakServerAdres(MailProtocol::Pop3, host);
    if (auto* fout = std::get_if<std::string>(&adres))
        return *fout;
    m_adres = std::get<ServerAdres>(adres);
    m_login = login;
    m_handle = MaakHandle(MailProtocol::Pop3, m_adres, m_login, m_foutBuffer);
    CURL* c = m_handle.get();
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Schrijf);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &m_ontvangen);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Kop);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &m_serverRegel);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Voortgang);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &m_afbreken);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    // The list: one line "number size" per message.
    const std::string url = m_adres.url + "/";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    m_ontvangen.clear();
    m_serverRegel.clear();
    if (const CURLcode r = curl_easy_perform(c); r != CURLE_OK)
        return Fout(r);
    // One line "number size" per message.
    m_groottes.clear();
    std::istringstream lijst(m_ontvangen);
    std::string regel;
    while (std::getline(lijst, regel)) {
        int nummer = 0;
        std::size_t grootte = 0;
        if (LeesLijstRegel(regel, nummer, grootte))
            m_groottes[nummer] = grootte;
        if (m_groottes.size() > MaxLijst) {
            const std::string server = m_adres.Tekst();
            Verbreek();
            return TeVeel(server);
        }
    }
    m_aantal = static_cast<int>(m_groottes.size());
    m_gebeurtenissen.BijVerbinden(m_aantal);
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Haal(int nummer) {
    std::string ruw;
    if (auto fout = Haal(nummer, ruw))
        return fout;
    m_gebeurtenissen.BijOpgehaald(nummer, ruw);
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Haal(int nummer, std::string& ruw) {
    if (auto fout = Opdracht(m_adres.url + "/" + std::to_string(nummer), nullptr))
        return fout;
    CURL* c = m_handle.get();
    // libcurl ends a retrieve without an error when the server closes the connection halfway:
    // a message shorter than the list announced, or a connection the server has closed,
    // means only part of it came.
    const auto grootte = m_groottes.find(nummer);
    if ((grootte != m_groottes.end() && m_ontvangen.size() < grootte->second) ||
        VerbindingGesloten(c))
        return Fout(CURLE_PARTIAL_FILE);
    ruw = std::move(m_ontvangen);
    m_ontvangen.clear();
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Uidl(std::vector<std::pair<int, std::string>>& uit) {
    uit.clear();
    if (auto fout = Opdracht(m_adres.url + "/", "UIDL"))
        return fout;
    std::string_view rest(m_ontvangen);
    while (!rest.empty()) {
        const auto eind = rest.find('\n');
        const std::string_view regel = rest.substr(0, eind);
        rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
        int nummer = 0;
        std::string uid;
        if (!LeesUidlRegel(regel, nummer, uid))
            continue;
        if (uit.size() == MaxLijst) {
            const std::string server = m_adres.Tekst();
            Verbreek();
            uit.clear();
            return TeVeel(server);
        }
        uit.emplace_back(nummer, std::move(uid));
    }
    m_ontvangen.clear();
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Lijst(const std::set<std::string>& bekend,
                                             const LijstGebeurtenis& bijLijst,
                                             const KopGebeurtenis& bijKop) {
    std::vector<std::pair<int, std::string>> uidl;
    if (auto fout = Uidl(uidl))
        return fout;
    bijLijst(uidl);
    for (const auto& [nummer, uid] : uidl) {
        if (bekend.count(uid))
            continue;
        if (m_afbreken && m_afbreken->load())
            return Fout(CURLE_ABORTED_BY_CALLBACK);
        std::string koppen;
        if (auto fout = Koppen(nummer, koppen))
            return fout;
        bijKop(nummer, uid, std::move(koppen));
    }
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Koppen(int nummer, std::string& koppen) {
    const std::string opdracht = "TOP " + std::to_string(nummer) + " 0";
    if (auto fout = Opdracht(m_adres.url + "/", opdracht.c_str()))
        return fout;
    koppen = std::move(m_ontvangen);
    m_ontvangen.clear();
    return std::nullopt;
}

std::optional<std::string> Pop3Client::Wis(int nummer) {
    if (auto fout = Gereed())
        return fout;
    CURL* c = m_handle.get();
    const std::string url = m_adres.url + "/" + std::to_string(nummer);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // DELE is a command without a body: NOBODY, or libcurl waits for one until the time-out.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "DELE");
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    m_serverRegel.clear();
    m_foutBuffer[0] = '\0';
    const CURLcode r = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    if (r != CURLE_OK)
        return Fout(r);
    return std::nullopt;
}

} // namespace koersgok
