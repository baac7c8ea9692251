#pragma once
// The mail worker of the program: one thread with a queue that does every POP3 and SMTP
// transfer, so that no window ever waits for a mail server. A window hands it a typed request
// and gets the typed result back on its own thread, in a callback bound to the window (a
// window that is gone gets nothing). Requests run one after another in the order given. The
// POP3 session stays open between requests, so message numbers keep meaning the messages of
// the listing; the SMTP client keeps the server and login it was connected with.

#include "mailbericht/mailopmaak.h"
#include "platform/mail/mailserver.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace koersgok {

class Pop3Client;
class SmtpClient;

// Why a request failed: the Dutch text (UTF-8) with what is known of the cause.
struct MailFout {
    std::string tekst;
    bool verbroken = false;  // the connection is gone (the POP3 session with it)
    bool afgebroken = false; // cancelled by the window or because the program ends
    bool tijdelijk = false;  // the server refused for now (SMTP 4xx, POP3 [IN-USE] ...)
    bool geweigerd = false;  // SMTP: the server refused the recipient for good (5xx)
};

// The result of a request: its value, or why it failed.
template <class T> struct MailUitkomst {
    std::optional<MailFout> fout;
    T waarde{};
    bool Gelukt() const { return !fout; }
};

struct Niets {};

// One POP3 message as the list has it: its number in the session and its identification.
using PopNummers = std::vector<std::pair<int, std::string>>;

// --- the requests ---

// Ends the session before (the server then carries out its deletions), logs in, sends DELE
// for every listed message in teWissen (deletions that were never confirmed), announces the
// identifications (bijLijst) and fetches the header of every message not in bekend or
// teWissen (bijKop, in the mailbox's order). The announcements run on the window's thread.
struct PopLijst {
    using Resultaat = Niets;
    std::string host;
    Aanmelding login;
    std::set<std::string> bekend;
    std::set<std::string> teWissen;
    std::function<void(const PopNummers&)> bijLijst;
    std::function<void(int nummer, const std::string& uid, const std::string& koppen)> bijKop;
};
// Message n whole, as the server sends it.
struct PopHaal {
    using Resultaat = std::string;
    int nummer = 0;
};
// Marks message n for deletion; the server deletes it when the session ends.
struct PopWis {
    using Resultaat = Niets;
    int nummer = 0;
};
// Ends the POP3 session (QUIT: the marked deletions are carried out).
struct PopSluit {
    using Resultaat = Niets;
};

// What the SMTP client reports while it works, for the log of "Email verzenden".
enum class SmtpStap {
    Verbonden,
    Verbroken,
    Verzenden,
    CoderenBegin, // tekst: the file (UTF-8)
    CoderenEind,  // tekst: the file
    Verzonden,
    Mislukt,
    OntvangerGeweigerd, // tekst: the address
    BijlageOntbreekt,   // tekst: the file
    AanmeldenMislukt
};
using SmtpVerloop = std::function<void(SmtpStap, const std::string& tekst)>;

// Checks the server and the login and keeps them for the messages that follow.
struct SmtpVerbind {
    using Resultaat = Niets;
    std::string host;
    Aanmelding login;
    SmtpVerloop verloop;
};
// One composed message (a confirmation): connects first when the client is not connected to
// host, and disconnects after a failure, so the next message starts afresh.
struct SmtpBericht {
    using Resultaat = Niets;
    std::string host;
    Aanmelding login;
    UitgaandeMail mail;
};
// Reads the files, composes and sends the message on the connection of SmtpVerbind: to
// enveloppe only when it is given.
struct SmtpBestanden {
    using Resultaat = Niets;
    MailOpmaak opmaak;
    std::vector<std::filesystem::path> bijlagen;
    std::vector<std::string> enveloppe;
    SmtpVerloop verloop;
};
struct SmtpSluit {
    using Resultaat = Niets;
    SmtpVerloop verloop;
};

// Set by a window to cancel what it asked: a transfer under way stops within a second, a
// request not yet begun fails at once, both as afgebroken.
using Afbreker = std::shared_ptr<std::atomic<bool>>;
inline Afbreker NieuweAfbreker() {
    return std::make_shared<std::atomic<bool>>(false);
}

class PostWerker {
public:
    PostWerker();
    // Cancels what runs and waits a few seconds for the thread; a server that still holds
    // its answer then is left to the thread, which ends with the program.
    ~PostWerker();
    PostWerker(const PostWerker&) = delete;
    PostWerker& operator=(const PostWerker&) = delete;

    // Queues the request; klaar gets its result on ontvanger's thread, unless ontvanger is
    // gone by then. afbreker (may be null) cancels it.
    template <class Verzoek>
    void Vraag(QObject* ontvanger, Verzoek verzoek,
               std::function<void(MailUitkomst<typename Verzoek::Resultaat>)> klaar,
               Afbreker afbreker = nullptr) {
        auto v = std::make_shared<Verzoek>(std::move(verzoek));
        Reik(ontvanger, *v);
        Plaats(
            [this, v, naar = QPointer<QObject>(ontvanger), klaar = std::move(klaar)]() mutable {
                auto uit = std::make_shared<MailUitkomst<typename Verzoek::Resultaat>>(Doe(*v));
                if (klaar)
                    NaarVenster(naar, [klaar = std::move(klaar), uit] { klaar(std::move(*uit)); });
            },
            std::move(afbreker));
    }
    // The same, for a request whose result nobody waits for (a QUIT when a window closes).
    template <class Verzoek> void Stuur(Verzoek verzoek) {
        Vraag<Verzoek>(nullptr, std::move(verzoek), nullptr);
    }

    // Cancels the requests of this flag (queued or running).
    void Afbreken(const Afbreker& afbreker);
    // Whether a request is queued or running.
    bool Bezig() const { return m_open.load() > 0; }
    // Stops the thread: cancels what runs, drops what waits and waits at most wachttijd for
    // the request under way. False when a server still holds it: the thread then keeps the
    // worker's insides, so this object may not be destroyed (the program is ending anyway).
    bool Stop(std::chrono::milliseconds wachttijd);

private:
    struct Binnen;
    void Plaats(std::function<void()> werk, Afbreker afbreker);
    // The window-thread announcements of a request are bound to its window here.
    void Reik(QObject*, PopHaal&) {}
    void Reik(QObject*, PopWis&) {}
    void Reik(QObject*, PopSluit&) {}
    void Reik(QObject*, SmtpBericht&) {}
    void Reik(QObject* ontvanger, PopLijst& v);
    void Reik(QObject* ontvanger, SmtpVerbind& v) { v.verloop = Naar(ontvanger, v.verloop); }
    void Reik(QObject* ontvanger, SmtpBestanden& v) { v.verloop = Naar(ontvanger, v.verloop); }
    void Reik(QObject* ontvanger, SmtpSluit& v) { v.verloop = Naar(ontvanger, v.verloop); }
    SmtpVerloop Naar(QObject* ontvanger, SmtpVerloop verloop);
    // Runs f on the window's thread, when the window still exists then.
    void NaarVenster(QPointer<QObject> venster, std::function<void()> f);

    MailUitkomst<Niets> Doe(PopLijst& v);
    MailUitkomst<std::string> Doe(PopHaal& v);
    MailUitkomst<Niets> Doe(PopWis& v);
    MailUitkomst<Niets> Doe(PopSluit& v);
    MailUitkomst<Niets> Doe(SmtpVerbind& v);
    MailUitkomst<Niets> Doe(SmtpBericht& v);
    MailUitkomst<Niets> Doe(SmtpBestanden& v);
    MailUitkomst<Niets> Doe(SmtpSluit& v);

    std::shared_ptr<Binnen> m_binnen;
    std::atomic<int> m_open{0};
    QObject* m_postbode; // lives on the window thread: results pass through it
};

// The one mail worker of the program, made on first use and ended with the application
// object.
PostWerker& Postwerker();

} // namespace koersgok
