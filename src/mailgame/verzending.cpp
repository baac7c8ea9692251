/*
 * Applies the rules of "Email verzenden": VerzendAdressen picks the addresses to offer from the
 * participants, and MaakVerzending builds the message to the organiser and splits the chosen
 * entries into recipients and skipped ones.
 */
#include "mailgame/verzending.h"

#include "mailgame/bevestiging.h"
#include "pool/tekst.h"

namespace koersgok {

std::vector<std::string> VerzendAdressen(const Poule& p) {
    std::vector<std::string> adressen;
    for (const TDeelnemer& d : p.Deelnemers) {
        // Only blanks at the end are cut, and a participant needs a non-blank name as well as an
        // e-mail.
        std::string email = TrimRechts(d.Email.sv());
        if (!TrimRechts(d.Naam.sv()).empty() && !email.empty())
            adressen.push_back(std::move(email));
    }
    return adressen;
}

Verzending MaakVerzending(const TSysteem& s, const std::vector<std::string>& gekozen,
                          std::string_view tekst) {
    Verzending v;
    MailOpmaak& m = v.opmaak;
    m.afzenderAdres = TrimRechts(s.Emailadres.sv());
    m.afzenderNaam = AfzenderNaam(s);
    m.ontvangers.push_back(m.afzenderAdres);
    m.antwoordAdres = m.afzenderAdres;
    m.onderwerp = s.Titel.str();
    for (const std::string& adres : gekozen)
        (IsMailadres(adres) ? v.deelnemers : v.overgeslagen).push_back(adres);
    // An empty text gives no text lines, only the closing line.
    if (!tekst.empty()) {
        std::size_t begin = 0;
        while (true) {
            // Splitting at each '\n' keeps empty lines: "a\n\nb" gives "a", "", "b", and a
            // trailing newline leaves a last empty line.
            const std::size_t eind = tekst.find('\n', begin);
            m.regels.emplace_back(tekst.substr(begin, eind - begin));
            if (eind == std::string_view::npos)
                break;
            begin = eind + 1;
        }
    }
    m.regels.emplace_back(VerzendSlotregel);
    m.mailer = Mailer;
    return v;
}

} // namespace koersgok
