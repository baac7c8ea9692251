#pragma once
// The confirmation mail to a participant entered from a participation message.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "mailbericht/mailopmaak.h"
#include "pool/poule.h"

namespace koersgok {

inline constexpr std::string_view Mailer = "AEM (Ardo Embedded Mailer) v.1.0";
inline constexpr std::string_view GeenAdresMelding =
    "Het bericht bevat geen e-mailadres: er kan geen bevestiging worden verstuurd.";

// The sender name of the program's mails: "Tourspel " and the organisation.
std::string AfzenderNaam(const TSysteem& s);

// The text of the confirmation, one line each (Windows-1252).
std::vector<std::string> BevestigingRegels(const Poule& p, const TDeelnemer& d);

// The confirmation to the participant's address, from and with replies to the pool's
// address, or the reason (UTF-8) why it cannot be made. StelMailSamen (platform/mail/mime.h)
// composes it.
std::variant<MailOpmaak, std::string> BevestigingOpmaak(const Poule& p, const TDeelnemer& d);

} // namespace koersgok
