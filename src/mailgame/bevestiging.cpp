/*
 * Builds the confirmation mail for a participant. BevestigingRegels lays out the registered
 * details, the chosen riders, the reserves and the answers to the extra questions, separated by
 * lines of asterisks. BevestigingOpmaak wraps those lines in a MailOpmaak addressed to the
 * participant, sent from and answered to the pool's own address. When an address is missing or
 * invalid, it returns a Dutch reason instead.
 */
#include "mailgame/bevestiging.h"

#include "mailgame/deelname.h"
#include "pool/rennernaam.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

const std::string Sterren(54, '*');

// "<bib>: <name> (<team>)" for an entry that holds a rider with a name.
void RennerRegel(const Poule& p, int slot, std::vector<std::string>& regels) {
    // A slot outside 1..MaxWielrenners, or an entry that is not Bezet, adds no line, so an empty
    // choice leaves no gap in the list.
    if (slot < 1 || slot > MaxWielrenners || !Bezet(p.Wielrenners[slot]))
        return;
    const TWielrenner& r = p.Wielrenners[slot];
    regels.push_back(r.Rugnummer.str() + ": " + r.Naam.str() + " (" + PloegNaam(p, r.Ploeg) + ")");
}

} // namespace

std::string AfzenderNaam(const TSysteem& s) {
    return "Tourspel " + s.Organisatie.str();
}

std::vector<std::string> BevestigingRegels(const Poule& p, const TDeelnemer& d) {
    const TSysteem& s = p.Systeem;
    std::vector<std::string> r = {"Welkom.",
                                  "Jouw deelname aan het Tourspel is verwerkt.",
                                  "",
                                  "Mochten er onjuistheden zitten in dit overzicht, neem dan",
                                  "contact op met de organisatie.",
                                  "",
                                  "De volgende gegevens zijn genoteerd:",
                                  "Naam: " + d.Naam.str(),
                                  s.Adresregel1.str() + ": " + d.Adres1.str(),
                                  s.Adresregel2.str() + ": " + d.Adres2.str(),
                                  "Email: " + d.Email.str(),
                                  Sterren,
                                  "Je hebt de volgende wielrenners aangegeven:"};
    for (int i = 1; i <= AantalKeuzes(s); ++i)
        RennerRegel(p, d.Renners[i], r);
    r.push_back(Sterren);
    r.push_back("Je hebt de volgende reserverenners aangegeven:");
    // Reserves sit in d.Renners at the positions that ReservePlaats gives, not straight after the
    // choices.
    for (int k = 1; k <= AantalReservesBinnen(s); ++k)
        RennerRegel(p, d.Renners[ReservePlaats(k)], r);
    r.push_back(Sterren);
    bool vragen = false;
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = s.ExtraVragen[k];
        if (!VraagBestaat(v))
            continue;
        // The heading appears only before the first question that exists; with no questions at
        // all, two asterisk lines follow each other.
        if (!vragen)
            r.push_back("Op de extra vragen zijn de volgende antwoorden gegeven:");
        vragen = true;
        const int slot = AntwoordSlot(d.Antwoorden[k]);
        std::string antwoord;
        // Soort 0 answers with a rider, 1 with a team and any other value with the stored text; a
        // rider slot out of range leaves the answer empty.
        if (v.Soort == 0) {
            if (slot >= 1 && slot <= MaxWielrenners)
                antwoord = p.Wielrenners[slot].Naam.str();
        } else if (v.Soort == 1) {
            antwoord = PloegNaam(p, slot);
        } else {
            antwoord = d.Antwoorden[k].str();
        }
        r.push_back(v.Omschrijving.str() + ": " + antwoord);
    }
    r.push_back(Sterren);
    return r;
}

std::variant<MailOpmaak, std::string> BevestigingOpmaak(const Poule& p, const TDeelnemer& d) {
    const TSysteem& s = p.Systeem;
    // Trailing blanks are trimmed, so a field holding only blanks counts as no address.
    const std::string adres = TrimRechts(d.Email.sv());
    if (adres.empty())
        return std::string(GeenAdresMelding);
    MailOpmaak m;
    m.afzenderNaam = AfzenderNaam(s);
    m.afzenderAdres = TrimRechts(s.Emailadres.sv());
    m.ontvangers = {adres};
    m.antwoordAdres = m.afzenderAdres;
    m.onderwerp = "Deelname " + s.Titel.str() + " " + s.Organisatie.str();
    m.regels = BevestigingRegels(p, d);
    m.mailer = Mailer;
    // This check runs after the mail is filled, so AdresFout sees the pool's own sender address
    // too; an invalid sender address therefore also stops the confirmation.
    if (std::string fout = AdresFout(m); !fout.empty())
        return fout;
    return m;
}

} // namespace koersgok
