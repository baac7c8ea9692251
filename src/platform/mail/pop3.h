#pragma once
// The POP3 client of the mailbox dialog: connects and lists, retrieves a message whole and
// raw, marks messages for deletion (carried out when the session ends, as POP3 does).
// Calls block; the events are raised from inside them. One session stays open from
// Verbind to Verbreek, so that numbers mean the same messages throughout.

#include <map>
#include <optional>
#include <string>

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

    // Each returns the Dutch text of a failure, nothing on success. A failure ends the
    // session (deletions marked in it are not carried out).
    std::optional<std::string> Verbind(std::string_view host, const Aanmelding& login);
    std::optional<std::string> Haal(int nummer);
    std::optional<std::string> Wis(int nummer);

    bool Verbonden() const { return m_handle != nullptr; }
    int Aantal() const { return m_aantal; }
    // The server of the session, for messages ("pop3://host:port").
    const std::string& Server() const { return m_adres.url; }
    // Ends the session politely: the server now deletes the marked messages.
    void Verbreek();

private:
    std::optional<std::string> Fout(int code);

    Pop3Gebeurtenissen& m_gebeurtenissen;
    ServerAdres m_adres;
    Aanmelding m_login;
    CurlHandle m_handle;
    char m_foutBuffer[256];
    std::string m_ontvangen;
    std::string m_serverRegel; // the server's last "-ERR" line
    int m_aantal = 0;
    std::map<int, std::size_t> m_groottes; // message number -> size in the list
};

} // namespace koersgok
