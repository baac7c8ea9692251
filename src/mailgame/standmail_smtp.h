#pragma once
// The sending of "Stand mailen" through the SMTP client, for the mailing loop: one message per
// call on the client's open session. A message the server refuses for its recipient is
// skipped; any other failure stops the mailing.

#include <variant>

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

// The client must be connected and made with the events given.
inline StandMailZender SmtpStandMailZender(SmtpClient& smtp, StandMailGebeurtenissen& g) {
    smtp.HoudSessieOpen(true);
    return [&smtp, &g](const MailOpmaak& opmaak) -> ZendResultaat {
        auto samengesteld = StelMailSamen(opmaak);
        if (const auto* fout = std::get_if<std::string>(&samengesteld))
            return {ZendResultaat::Soort::Geweigerd, *fout};
        g.geweigerd = false;
        if (auto fout = smtp.Verstuur(std::get<UitgaandeMail>(samengesteld)))
            return {g.geweigerd ? ZendResultaat::Soort::Geweigerd : ZendResultaat::Soort::Gestopt,
                    *fout};
        return {};
    };
}

} // namespace koersgok
