#pragma once
// Real mail servers for the tests, each on a free port of 127.0.0.1 with its own files in a
// temporary folder, started by the constructor and stopped by the destructor: a POP3
// mailbox (dovecot), an SMTP server that keeps what it receives (aiosmtpd) and servers that
// misbehave. A system's own dovecot is neither used nor disturbed.
//
// The POP3 and SMTP servers speak TLS unless asked not to, with one self-signed certificate
// for 127.0.0.1 per test process; a server that starts makes the mail layer trust that
// certificate while it lives (through the guard of its CA-file seam), so that the program's
// windows connect to it as to any server with a valid certificate.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/mail/mailserver.h"
#include "support/tijdelijkemap.h"

namespace koersgok::test {

// A server process, stopped (and waited for) when it goes.
class Proces {
public:
    Proces() = default;
    Proces(const std::vector<std::string>& argumenten, const std::filesystem::path& log);
    ~Proces();
    Proces(Proces&& ander) noexcept;
    Proces& operator=(Proces&& ander) noexcept;
    void Stop();
    bool Loopt() const;

private:
    int m_pid = -1;
};

// A port of 127.0.0.1 that nobody listens on right now.
int VrijePoort();
// Waits until the port accepts connections; false after the time-out.
bool WachtOpPoort(int poort, int milliseconden = 10000);

// How a test server protects its connections.
enum class Beveiliging {
    Onversleuteld, // no TLS at all: reached with the +plain spelling only
    StartTls,      // plain port with STARTTLS required before the login
    Tls            // TLS from the start
};

// The certificate of the TLS test servers (made once per process) and its key.
std::filesystem::path TestCertificaat();
std::filesystem::path TestSleutel();

class Pop3Server {
public:
    explicit Pop3Server(Beveiliging beveiliging = Beveiliging::StartTls);
    ~Pop3Server();

    // "pop3://127.0.0.1:PORT", "pop3s://..." or "pop3+plain://..."
    std::string Host() const;
    int Poort() const { return m_poort; }
    std::string Gebruiker() const { return "organisator"; }
    std::string Wachtwoord() const { return "Ge!heim-42"; }
    std::filesystem::path Certificaat() const { return TestCertificaat(); }

    // Puts a message into the mailbox, after those already there.
    void ZetBericht(const std::string& ruw);
    // The messages the mailbox holds now, in the mailbox's order.
    std::vector<std::string> Berichten() const;
    void Stop() { m_proces.Stop(); }
    std::string Log() const;

private:
    TijdelijkeMap m_map;
    int m_poort = 0;
    Beveiliging m_beveiliging;
    int m_volgnummer = 0;
    std::optional<testnaad::VervangCaBestand> m_vertrouwd; // with TLS: its certificate
    Proces m_proces;
};

class SmtpServer {
public:
    // With a login, the server asks for it before it takes a message.
    explicit SmtpServer(std::optional<std::pair<std::string, std::string>> login = {},
                        Beveiliging beveiliging = Beveiliging::StartTls);
    ~SmtpServer();

    std::string Host() const; // "smtp://127.0.0.1:PORT" or "smtp+plain://..."
    int Poort() const { return m_poort; }
    // What it received, in order: each message with X-MailFrom and X-RcptTo headers first.
    std::vector<std::string> Berichten() const;
    void Stop() { m_proces.Stop(); }
    std::string Log() const;

private:
    TijdelijkeMap m_map;
    int m_poort = 0;
    Beveiliging m_beveiliging;
    std::optional<testnaad::VervangCaBestand> m_vertrouwd; // with STARTTLS: its certificate
    Proces m_proces;
};

// A POP3 proxy in front of a server that holds every command for a while (a slow provider)
// and logs the commands it passed on.
// Any line-based server without TLS can stand behind it: Houd(true) makes it hold every line
// in both directions (a server that stops answering) until Houd(false).
class Pop3Vertrager {
public:
    // On a free port, or on poort (a proxy that takes over from one that was stopped).
    Pop3Vertrager(int serverPoort, int vertragingMs, int poort = 0);
    ~Pop3Vertrager();
    std::string Host() const; // "pop3+plain://127.0.0.1:PORT": a server without TLS behind it
    int Poort() const { return m_poort; }
    void Houd(bool vasthouden);
    // The commands passed on so far, one each ("TOP 3 0"; a login without its arguments).
    std::vector<std::string> Opdrachten() const;

private:
    TijdelijkeMap m_map;
    int m_poort = 0;
    Proces m_proces;
};

class SlechteServer {
public:
    // Pop3ZonderTls and SmtpZonderTls offer no STARTTLS, take any login and keep every line
    // they receive. Pop3Groot: LIST answers extra[0] entries and UIDL extra[1].
    enum class Soort { Stil, Pop3Breekt, Pop3ZonderTls, SmtpZonderTls, Pop3Groot };
    explicit SlechteServer(Soort soort, const std::vector<int>& extra = {});
    ~SlechteServer();
    int Poort() const { return m_poort; }
    // The lines received, in order.
    std::string Ontvangen() const;

private:
    TijdelijkeMap m_map;
    int m_poort = 0;
    Proces m_proces;
};

} // namespace koersgok::test
