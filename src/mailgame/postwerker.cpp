#include "mailgame/postwerker.h"

#include "platform/mail/pop3.h"
#include "platform/mail/smtp.h"

#include <QCoreApplication>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace koersgok {

// What the thread owns: the clients, the queue and the flags. Kept apart from the worker so
// that a thread still waiting for a server when the program ends holds what it uses.
struct PostWerker::Binnen : Pop3Gebeurtenissen, SmtpGebeurtenissen {
    struct Taak {
        std::function<void()> werk;
        Afbreker afbreker;
    };

    std::mutex slot;
    std::condition_variable wakker;
    std::deque<Taak> wachtrij;
    bool einde = false;
    bool gestopt = false;
    Afbreker huidig;               // the flag of the request under way
    std::atomic<bool> stop{false}; // what the clients look at during a transfer
    std::atomic<int>* open = nullptr;
    SmtpVerloop verloop;    // the announcements of the SMTP request under way
    std::string smtpServer; // host and user the SMTP client was connected with
    std::unique_ptr<Pop3Client> pop;
    std::unique_ptr<SmtpClient> smtp;
    std::thread draad;

    void Loop() {
        std::unique_lock lk(slot);
        while (true) {
            wakker.wait(lk, [this] { return einde || !wachtrij.empty(); });
            if (einde)
                break;
            Taak t = std::move(wachtrij.front());
            wachtrij.pop_front();
            huidig = t.afbreker;
            stop = huidig && huidig->load();
            lk.unlock();
            t.werk();
            t = {};
            lk.lock();
            huidig.reset();
            --*open;
        }
        // The program ends: the session ends politely when the server still answers.
        lk.unlock();
        pop->Verbreek();
        smtp->Verbreek();
        lk.lock();
        gestopt = true;
        wakker.notify_all();
    }

    void Meld(SmtpStap stap, const std::string& tekst = {}) {
        if (verloop)
            verloop(stap, tekst);
    }
    void BijVerbinden(int) override {}
    void BijOpgehaald(int, const std::string&) override {}
    void BijVerbinden() override { Meld(SmtpStap::Verbonden); }
    void BijVerbreken() override { Meld(SmtpStap::Verbroken); }
    void BijVerzenden() override { Meld(SmtpStap::Verzenden); }
    void BijCoderenBegin(const std::string& b) override { Meld(SmtpStap::CoderenBegin, b); }
    void BijCoderenEind(const std::string& b) override { Meld(SmtpStap::CoderenEind, b); }
    void BijVerzonden() override { Meld(SmtpStap::Verzonden); }
    void BijMislukt() override { Meld(SmtpStap::Mislukt); }
    void BijOntvangerGeweigerd(const std::string& a) override {
        Meld(SmtpStap::OntvangerGeweigerd, a);
    }
    void BijBijlageOntbreekt(const std::string& b) override { Meld(SmtpStap::BijlageOntbreekt, b); }
    void BijAanmeldenMislukt() override { Meld(SmtpStap::AanmeldenMislukt); }

    // Keeps verloop for the length of one request.
    struct Verloop {
        Binnen& b;
        Verloop(Binnen& binnen, SmtpVerloop v) : b(binnen) { b.verloop = std::move(v); }
        ~Verloop() { b.verloop = nullptr; }
    };

    MailFout PopFout(std::string tekst) const {
        MailFout f{std::move(tekst)};
        f.verbroken = pop->Verbroken() || !pop->Verbonden();
        f.afgebroken = pop->Afgebroken() || stop;
        f.tijdelijk = f.tekst.find("tijdelijk geweigerd") != std::string::npos;
        return f;
    }
    MailFout SmtpFout(std::string tekst) const {
        MailFout f{std::move(tekst)};
        f.afgebroken = stop;
        f.verbroken = !smtp->Verbonden();
        f.tijdelijk = smtp->LaatsteWeigering() == SmtpClient::Weigering::Tijdelijk;
        f.geweigerd = smtp->LaatsteWeigering() == SmtpClient::Weigering::OntvangerBlijvend;
        return f;
    }
    static MailFout Afgebroken() {
        MailFout f{"Afgebroken."};
        f.afgebroken = true;
        return f;
    }
};

PostWerker::PostWerker() : m_binnen(std::make_shared<Binnen>()), m_postbode(new QObject) {
    Binnen& b = *m_binnen;
    b.open = &m_open;
    b.pop = std::make_unique<Pop3Client>(static_cast<Pop3Gebeurtenissen&>(b));
    b.smtp = std::make_unique<SmtpClient>(static_cast<SmtpGebeurtenissen&>(b));
    b.pop->ZetAfbreken(&b.stop);
    b.smtp->ZetAfbreken(&b.stop);
    // The thread keeps the insides alive for as long as it runs.
    b.draad = std::thread([binnen = m_binnen] { binnen->Loop(); });
}

PostWerker::~PostWerker() {
    // The thread's work refers to this object: it must have ended.
    Stop(std::chrono::hours(1));
    delete m_postbode;
}

bool PostWerker::Stop(std::chrono::milliseconds wachttijd) {
    Binnen& b = *m_binnen;
    {
        std::unique_lock lk(b.slot);
        if (!b.draad.joinable())
            return b.gestopt;
        b.einde = true;
        b.stop = true;
        m_open -= static_cast<int>(b.wachtrij.size());
        b.wachtrij.clear();
        b.wakker.notify_all();
        if (!b.wakker.wait_for(lk, wachttijd, [&b] { return b.gestopt; })) {
            // The thread keeps its own reference to the insides; the counter it lowers is
            // this object's, which therefore stays.
            b.draad.detach();
            return false;
        }
    }
    b.draad.join();
    return true;
}

void PostWerker::Plaats(std::function<void()> werk, Afbreker afbreker) {
    Binnen& b = *m_binnen;
    std::lock_guard lk(b.slot);
    if (b.einde)
        return;
    ++m_open;
    b.wachtrij.push_back({std::move(werk), std::move(afbreker)});
    b.wakker.notify_one();
}

void PostWerker::Afbreken(const Afbreker& afbreker) {
    if (!afbreker)
        return;
    *afbreker = true;
    Binnen& b = *m_binnen;
    std::lock_guard lk(b.slot);
    if (b.huidig == afbreker)
        b.stop = true;
}

void PostWerker::NaarVenster(QPointer<QObject> venster, std::function<void()> f) {
    QMetaObject::invokeMethod(
        m_postbode,
        [venster = std::move(venster), f = std::move(f)] {
            if (venster)
                f();
        },
        Qt::QueuedConnection);
}

void PostWerker::Reik(QObject* ontvanger, PopLijst& v) {
    const QPointer<QObject> naar(ontvanger);
    if (v.bijLijst)
        v.bijLijst = [this, naar, f = std::move(v.bijLijst)](const PopNummers& uidl) {
            NaarVenster(naar, [f, uidl] { f(uidl); });
        };
    if (v.bijKop)
        v.bijKop = [this, naar, f = std::move(v.bijKop)](int n, const std::string& uid,
                                                         const std::string& koppen) {
            NaarVenster(naar, [f, n, uid, koppen] { f(n, uid, koppen); });
        };
}

SmtpVerloop PostWerker::Naar(QObject* ontvanger, SmtpVerloop verloop) {
    if (!verloop)
        return nullptr;
    return [this, naar = QPointer<QObject>(ontvanger),
            f = std::move(verloop)](SmtpStap stap, const std::string& tekst) {
        NaarVenster(naar, [f, stap, tekst] { f(stap, tekst); });
    };
}

MailUitkomst<Niets> PostWerker::Doe(PopLijst& v) {
    Binnen& b = *m_binnen;
    if (b.stop)
        return {Binnen::Afgebroken()};
    Pop3Client& pop = *b.pop;
    // Ending the session before lets the server carry out the deletions made in it.
    pop.Verbreek();
    if (auto fout = pop.Verbind(v.host, v.login))
        return {b.PopFout(*fout)};
    PopNummers uidl;
    if (auto fout = pop.Uidl(uidl))
        return {b.PopFout(*fout)};
    // A deletion that was never confirmed (the session before did not end well): again.
    for (const auto& [nummer, uid] : uidl)
        if (v.teWissen.count(uid))
            if (auto fout = pop.Wis(nummer))
                return {b.PopFout(*fout)};
    if (v.bijLijst)
        v.bijLijst(uidl);
    for (const auto& [nummer, uid] : uidl) {
        if (v.bekend.count(uid) || v.teWissen.count(uid))
            continue;
        if (b.stop) {
            pop.Verbreek();
            return {Binnen::Afgebroken()};
        }
        std::string koppen;
        if (auto fout = pop.Koppen(nummer, koppen))
            return {b.PopFout(*fout)};
        if (v.bijKop)
            v.bijKop(nummer, uid, koppen);
    }
    return {};
}

MailUitkomst<std::string> PostWerker::Doe(PopHaal& v) {
    Binnen& b = *m_binnen;
    if (b.stop)
        return {Binnen::Afgebroken()};
    MailUitkomst<std::string> uit;
    if (auto fout = b.pop->Haal(v.nummer, uit.waarde))
        uit.fout = b.PopFout(*fout);
    return uit;
}

MailUitkomst<Niets> PostWerker::Doe(PopWis& v) {
    Binnen& b = *m_binnen;
    if (b.stop)
        return {Binnen::Afgebroken()};
    if (auto fout = b.pop->Wis(v.nummer))
        return {b.PopFout(*fout)};
    return {};
}

MailUitkomst<Niets> PostWerker::Doe(PopSluit&) {
    m_binnen->pop->Verbreek();
    return {};
}

MailUitkomst<Niets> PostWerker::Doe(SmtpVerbind& v) {
    Binnen& b = *m_binnen;
    Binnen::Verloop verloop(b, std::move(v.verloop));
    if (b.stop)
        return {Binnen::Afgebroken()};
    b.smtpServer = v.host + '\n' + v.login.gebruiker;
    if (auto fout = b.smtp->Verbind(v.host, v.login))
        return {b.SmtpFout(*fout)};
    return {};
}

MailUitkomst<Niets> PostWerker::Doe(SmtpBericht& v) {
    Binnen& b = *m_binnen;
    if (b.stop)
        return {Binnen::Afgebroken()};
    SmtpClient& smtp = *b.smtp;
    // The connection is kept for the next confirmation, when it is to the same server as
    // the same user (the settings may have changed meanwhile).
    const std::string server = v.host + '\n' + v.login.gebruiker;
    if (!smtp.Verbonden() || server != b.smtpServer) {
        b.smtpServer = server;
        if (auto fout = smtp.Verbind(v.host, v.login))
            return {b.SmtpFout(*fout)};
    }
    if (auto fout = smtp.Verstuur(v.mail)) {
        MailFout f = b.SmtpFout(*fout);
        smtp.Verbreek();
        return {f};
    }
    return {};
}

MailUitkomst<Niets> PostWerker::Doe(SmtpBestanden& v) {
    Binnen& b = *m_binnen;
    Binnen::Verloop verloop(b, std::move(v.verloop));
    if (b.stop)
        return {Binnen::Afgebroken()};
    if (auto fout = b.smtp->Verstuur(std::move(v.opmaak), v.bijlagen, v.enveloppe))
        return {b.SmtpFout(*fout)};
    return {};
}

MailUitkomst<Niets> PostWerker::Doe(SmtpSluit& v) {
    Binnen& b = *m_binnen;
    Binnen::Verloop verloop(b, std::move(v.verloop));
    b.smtp->Verbreek();
    return {};
}

PostWerker& Postwerker() {
    static PostWerker* const werker = [] {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            qFatal("Postwerker: the application object must exist before the mail worker");
        auto* w = new PostWerker;
        // Ends with the application object. A server that still holds its answer then keeps
        // the worker: the program is ending and takes the thread with it.
        QObject::connect(app, &QObject::destroyed, [w] {
            if (w->Stop(std::chrono::seconds(3)))
                delete w;
        });
        return w;
    }();
    return *werker;
}

} // namespace koersgok
