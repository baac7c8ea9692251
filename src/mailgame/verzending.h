#pragma once
// Rules of "Email verzenden": which participants it offers and the message it sends them.

#include <string>
#include <string_view>
#include <vector>

#include "mailbericht/mailopmaak.h"
#include "pool/poule.h"

namespace koersgok {

inline constexpr std::string_view VerzendStandaardTekst =
    "Hierbij ontvang je de gegevens over het tourspel.";
inline constexpr std::string_view VerzendSlotregel =
    "Dit tourspel wordt geadministreerd middels Koersgok";

// The addresses offered: the e-mail of every participant with a name and an e-mail (blanks
// at the end left out), in slot order.
std::vector<std::string> VerzendAdressen(const Poule& p);

// The message for the chosen entries and the organiser's text (pool text, lines split at
// '\n'). No participant sees another's address: it is addressed to the organiser, from and
// replying to the organiser, with the pool's title as subject, the text's lines and the
// closing line; the participants are the envelope recipients only. A chosen entry that is
// no address is not sent to and named in overgeslagen.
struct Verzending {
    MailOpmaak opmaak;
    std::vector<std::string> deelnemers;   // the envelope recipients
    std::vector<std::string> overgeslagen; // chosen entries that are no address
};
Verzending MaakVerzending(const TSysteem& s, const std::vector<std::string>& gekozen,
                          std::string_view tekst);

} // namespace koersgok
