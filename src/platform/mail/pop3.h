#pragma once
// The POP3 client of the mailbox dialog: connects and lists, retrieves a message whole and
// raw, marks messages for deletion (carried out when the session ends, as POP3 does).
// Calls block; the events are raised from inside them. One session stays open from
// Verbind to Verbreek, so that numbers mean the same messages throughout.

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/mail/mailserver.h"

namespace koersgok {

class Pop3Gebeurtenissen {
public:
    virtual ~Pop3Gebeurtenissen() = default;
    // Raised by Verbind once the mailbox is open and its messages counted.
    virtual void BijVerbinden(int aantal) = 0;
    // Raised by Haal with the whole message as the server sent it (CR LF line ends).
    virtual void BijOpgehaald(int nummer, const std::string& ruw) = 0;
};

class Pop3Client {
public:
    explicit Pop3Client(Pop3Gebeurtenissen& gebeurtenissen);
    ~Pop3Client();
    Pop3Client(const Pop3Client&) = delete;
    Pop3Client& operator=(const Pop3Client&) = delete;

    // The largest message that is retrieved.
    static constexpr std::size_t MaxBericht = 64 * 1024 * 1024;
    // The most messages a listing may hold; a larger mailbox is refused with a message.
    static constexpr std::size_t MaxLijst = 100000;
    // The longest unique identification POP3 allows (RFC 1939).
    static constexpr std::size_t MaxUidl = 70;

    // Each returns the Dutch text of a failure, nothing on success. A failure ends the
    // session (deletions marked in it are not carried out).
    std::optional<std::string> Verbind(std::string_view host, const Aanmelding& login);
    std::optional<std::string> Haal(int nummer);
    std::optional<std::string> Wis(int nummer);
    // Retrieves message n into ruw instead of raising BijOpgehaald.
    std::optional<std::string> Haal(int nummer, std::string& ruw);
    // The unique identification of every message (UIDL), in the mailbox's order: pairs of
    // message number and identification. Entries the server sends malformed are left out.
    std::optional<std::string> Uidl(std::vector<std::pair<int, std::string>>& uit);
    // The header of message n only (TOP n 0), with its ending empty line.
    std::optional<std::string> Koppen(int nummer, std::string& koppen);

    // The listing of the mailbox window and koersgok-cli: the identifications (bijLijst gets
    // them all, in the mailbox's order), then the header of every message whose
    // identification is not among bekend (bijKop, in order). Stops at the first failure or
    // when cancelled.
    using LijstGebeurtenis = std::function<void(const std::vector<std::pair<int, std::string>>&)>;
    using KopGebeurtenis =
        std::function<void(int nummer, const std::string& uid, std::string koppen)>;
    std::optional<std::string> Lijst(const std::set<std::string>& bekend,
                                     const LijstGebeurtenis& bijLijst,
                                     const KopGebeurtenis& bijKop);

    // While *vlag is true, a transfer under way stops within a second and fails with
    // Afgebroken (the session ends). nullptr: never.
    void ZetAfbreken(const std::atomic<bool>* vlag) { m_afbreken = vlag; }
    // Whether the last failure was a connection that broke or a transfer that was cancelled.
    bool Verbroken() const { return m_verbroken; }
    bool Afgebroken() const { return m_afgebroken; }

    bool Verbonden() const { return m_handle != nullptr; }
    int Aantal() const { return m_aantal; }
    // The server of the session, for messages ("pop3://host:port").
    std::string Server() const { return m_adres.Tekst(); }
    // Ends the session politely: the server now deletes the marked messages.
    void Verbreek();

private:
    std::optional<std::string> Fout(int code);
    // Why no command can be sent now (no session, or its connection is gone); nothing when
    // one can.
    std::optional<std::string> Gereed();
    // Sends a command whose answer is a list of lines (custom may be null: the URL's own).
    std::optional<std::string> Opdracht(const std::string& url, const char* custom);

    Pop3Gebeurtenissen& m_gebeurtenissen;
    ServerAdres m_adres;
    Aanmelding m_login;
    CurlHandle m_handle;
    char m_foutBuffer[256];
    std::string m_ontvangen;
    std::string m_serverRegel; // the server's last "-ERR" line
    int m_aantal = 0;
    std::map<int, std::size_t> m_groottes; // message number -> size in the list
    const std::atomic<bool>* m_afbreken = nullptr;
    bool m_verbroken = false;
    bool m_afgebroken = false;
};

} // namespace koersgok
