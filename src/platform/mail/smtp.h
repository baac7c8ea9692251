#pragma once
// The SMTP client of the confirmation and of sending files. Verbind checks the server and
// the login (when the server asks for one) and remembers them; every message is then sent
// in a session of its own. Calls block; the events are raised from inside them.

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mailbericht/mailopmaak.h"
#include "platform/mail/mailserver.h"

namespace koersgok {

class SmtpGebeurtenissen {
public:
    virtual ~SmtpGebeurtenissen() = default;
    virtual void BijVerbinden() = 0;
    virtual void BijVerbreken() = 0;
    virtual void BijVerzenden() = 0;
    // An attachment's file name, as MailBijlage::naamUtf8 holds it.
    virtual void BijCoderenBegin(const std::string& bestandUtf8) = 0;
    virtual void BijCoderenEind(const std::string& bestandUtf8) = 0;
    virtual void BijVerzonden() = 0;
    virtual void BijMislukt() = 0;
    // A recipient's address: checked (IsMailadres), so plain ASCII.
    virtual void BijOntvangerGeweigerd(const std::string& adres) = 0;
    virtual void BijBijlageOntbreekt(const std::string& bestandUtf8) = 0;
    virtual void BijAanmeldenMislukt() = 0;
};

// For a caller that shows none of the events: the outcome of each call says it all.
class StilleSmtpGebeurtenissen : public SmtpGebeurtenissen {
public:
    void BijVerbinden() override {}
    void BijVerbreken() override {}
    void BijVerzenden() override {}
    void BijCoderenBegin(const std::string&) override {}
    void BijCoderenEind(const std::string&) override {}
    void BijVerzonden() override {}
    void BijMislukt() override {}
    void BijOntvangerGeweigerd(const std::string&) override {}
    void BijBijlageOntbreekt(const std::string&) override {}
    void BijAanmeldenMislukt() override {}
};

class SmtpClient {
public:
    explicit SmtpClient(SmtpGebeurtenissen& gebeurtenissen);
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // Each returns the Dutch text of a failure, nothing on success.
    std::optional<std::string> Verbind(std::string_view host, const Aanmelding& login);
    bool Verbonden() const { return m_verbonden; }
    std::string Server() const { return m_adres.Tekst(); }
    // Disconnects (raising BijVerbreken when it was connected).
    void Verbreek();
    // Keeps one session open for the messages that follow, instead of a session per message:
    // for a mailing of many messages.
    void HoudSessieOpen(bool open);

    // Sends a composed message to its envelope recipients. Recipients the server refuses
    // are reported one by one; the message still goes to the others. A refused sender, no
    // recipient accepted or a lost connection is a failure.
    std::optional<std::string> Verstuur(const UitgaandeMail& mail);
    // Reads and attaches the files, composes the message and sends it: to its own
    // recipients, or, when enveloppe is given, to those addresses only (they appear in no
    // header, so that none of them learns the others).
    std::optional<std::string> Verstuur(MailOpmaak opmaak,
                                        const std::vector<std::filesystem::path>& bijlagen,
                                        const std::vector<std::string>& enveloppe = {});

    // What the server refused in the last failed message: nothing (another failure), the
    // recipients for good (every refused recipient got a 5xx and the sender was taken), or
    // something for now (a 4xx).
    enum class Weigering { Geen, OntvangerBlijvend, Tijdelijk };
    Weigering LaatsteWeigering() const { return m_weigering; }

    // While *vlag is true, a connection or transfer under way stops within a second and
    // fails. nullptr: never.
    void ZetAfbreken(const std::atomic<bool>* vlag) { m_afbreken = vlag; }

private:
    std::optional<std::string> Zend(const UitgaandeMail& mail);

    SmtpGebeurtenissen& m_gebeurtenissen;
    ServerAdres m_adres;
    Aanmelding m_login;
    bool m_verbonden = false;
    bool m_houdOpen = false;
    CurlHandle m_sessie; // with m_houdOpen: the handle whose connection is reused
    Weigering m_weigering = Weigering::Geen;
    const std::atomic<bool>* m_afbreken = nullptr;
};

} // namespace koersgok
