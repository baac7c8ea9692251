#pragma once
// The sending of "Stand mailen" through the SMTP client, for the mailing loop: one message per
// call on the client's open session. A message the server refuses for its recipient is
// skipped; any other failure stops the mailing.

#include <atomic>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "mailgame/standmail.h"
#include "platform/mail/mime.h"
#include "platform/mail/smtp.h"

namespace koersgok {

// The events of one message: whether its recipient was refused.
class StandMailGebeurtenissen : public StilleSmtpGebeurtenissen {
public:
    void BijOntvangerGeweigerd(const std::string&) override { geweigerd = true; }
    bool geweigerd = false;
};

// The client must be connected and made with the events given. A mail that fails while stop
// is set was stopped by the user (the client was told to stop on it, SmtpClient::ZetAfbreken).
inline StandMailZender SmtpStandMailZender(SmtpClient& smtp, StandMailGebeurtenissen& g,
                                           const std::atomic<bool>* stop = nullptr) {
    smtp.HoudSessieOpen(true);
    return [&smtp, &g, stop](const MailOpmaak& opmaak) -> ZendResultaat {
        auto samengesteld = StelMailSamen(opmaak);
        if (const auto* fout = std::get_if<std::string>(&samengesteld))
            return {ZendResultaat::Soort::Geweigerd, *fout};
        g.geweigerd = false;
        if (auto fout = smtp.Verstuur(std::get<UitgaandeMail>(samengesteld))) {
            if (stop && stop->load() && !g.geweigerd)
                return {ZendResultaat::Soort::Afgebroken, {}};
            return {g.geweigerd ? ZendResultaat::Soort::Geweigerd : ZendResultaat::Soort::Gestopt,
                    *fout};
        }
        return {};
    };
}

// Several SMTP sessions at once for a mailing: each its own client and events.
inline constexpr int StandMailVerbindingen = 3;
class SmtpSessies {
public:
    // A set flag stops the connecting and the mail under way of every session within a
    // second; set before Verbind.
    void ZetAfbreken(const std::atomic<bool>* stop) { m_stop = stop; }
    // Connects `aantal` clients; the Dutch text of the first failure.
    std::optional<std::string> Verbind(std::string_view host, const Aanmelding& login,
                                       int aantal = StandMailVerbindingen) {
        for (int i = 0; i < aantal; ++i) {
            auto g = std::make_unique<StandMailGebeurtenissen>();
            auto c = std::make_unique<SmtpClient>(*g);
            c->ZetAfbreken(m_stop);
            if (auto fout = c->Verbind(host, login))
                return fout;
            m_gebeurtenissen.push_back(std::move(g));
            m_clients.push_back(std::move(c));
        }
        return std::nullopt;
    }
    std::vector<StandMailZender> Zenders() {
        std::vector<StandMailZender> uit;
        for (std::size_t i = 0; i < m_clients.size(); ++i)
            uit.push_back(SmtpStandMailZender(*m_clients[i], *m_gebeurtenissen[i], m_stop));
        return uit;
    }
    void Verbreek() {
        for (auto& c : m_clients)
            c->Verbreek();
    }

private:
    std::vector<std::unique_ptr<StandMailGebeurtenissen>> m_gebeurtenissen;
    std::vector<std::unique_ptr<SmtpClient>> m_clients;
    const std::atomic<bool>* m_stop = nullptr;
};

} // namespace koersgok
