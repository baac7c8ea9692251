/*
 * Builds the three HTML pages of the e-mail game from a Poule as lists of lines, and writes such a
 * list to a file. Begin gives every page the same head and heading; each page function appends its
 * body and closing tags to that, and SchrijfPagina joins the lines with "\n". The form posts by
 * mailto with the subject "KG:deelname", which is the text IsDeelnameBericht looks for in a
 * subject, and its field names are the keys FormulierTekst reads back from a message.
 */
#include "mailgame/deelform.h"

#include <algorithm>
#include <cstdio>

#include "mailgame/deelname.h"
#include "pool/rennernaam.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

using Regels = std::vector<std::string>;

std::string Getal(std::int64_t n) {
    return std::to_string(n);
}

std::string Html(std::string_view pooltekst) {
    return HtmlTekst(pooltekst);
}

// The lines every page starts with; the encoding is declared before anything else.
Regels Begin(const Poule& p, std::string_view paginaWoord, bool formulier) {
    const TSysteem& s = p.Systeem;
    const std::string kop =
        std::string(paginaWoord) + Html(s.Titel.sv()) + " " + Html(s.Organisatie.sv());
    // kop stands both in the title and at the start of the body's heading. The base target is
    // given only for the form page, so that its links open in a new window. The font tag opened on
    // the last line is closed by each page's closing "</FONT>".
    return {"<HTML>",
            "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
            "<HEADER><TITLE>",
            kop,
            formulier ? "</TITLE><base target=\"_blank\"></HEADER>" : "</TITLE></HEADER>",
            "<BODY bgcolor=\"blue\" text=\"yellow\" link=\"white\" vlink=\"white\" alink=\"aqua\">",
            "<p><font size=\"4\">" + kop};
}

void Voeg(Regels& r, std::initializer_list<std::string> extra) {
    r.insert(r.end(), extra.begin(), extra.end());
}

// Each question that exists gets a field named "vraag<k>", the key LeesAntwoorden asks the message
// for. Only Soort 1, the team question, gets a list to choose from; a rider question (Soort 0) and
// any other soort get a free text field.
void Vraagvelden(const Poule& p, Regels& r) {
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = p.Systeem.ExtraVragen[k];
        if (!VraagBestaat(v))
            continue;
        const std::string begin = "<p>" + Html(TrimRechts(v.Omschrijving.sv())) + ": ";
        if (v.Soort != 1) {
            r.push_back(begin + "<input type=\"text\" name=\"vraag" + Getal(k) + "\">");
            continue;
        }
        r.push_back(begin + "<select name=\"vraag" + Getal(k) + "\">");
        // Only occupied team slots are offered. The option's value is the escaped team name, which
        // the reading side matches to a team again.
        for (int t = 1; t <= MaxPloegen; ++t) {
            const TPloeg& ploeg = p.Ploegen[t];
            if (!Bezet(ploeg))
                continue;
            const std::string naam = Html(ploeg.Naam.sv());
            r.push_back("<option value=\"" + naam + "\">" + naam);
        }
        r.push_back("</select>");
    }
}

// Writes one row per place with a non-zero amount. Places up to UitslagPlaatsen show their number,
// VoorlaatstePlaats shows "Voorlaatste", and any other place shows "Laatste".
void Prijstabel(const Poule& p, const decltype(TSysteem::GeldEind)& geld, Regels& r) {
    Voeg(r,
         {"<p><table border=\"1\" align=\"center\" width=\"100%\"><tr>",
          "<td width=\"25%\"><b>Plaats</b></td>", "<td width=\"75%\"><b>Uitkering</b></td></tr>"});
    for (int i = 1; i <= LaatstePlaats; ++i) {
        const std::int32_t bedrag = geld[i];
        if (bedrag == 0)
            continue;
        const std::string plaats = i <= UitslagPlaatsen     ? Getal(i)
                                   : i == VoorlaatstePlaats ? "Voorlaatste"
                                                            : "Laatste";
        r.push_back("<td width=\"25%\"><b>" + plaats + "</b></td>");
        // Zero amounts are skipped above, so this branch only takes negative amounts. Such an
        // amount is a fixed sum and is shown negated after the currency; a positive amount is a
        // percentage. Example: -2500 gives "<Valuta> 2500", and 40 gives "40 %".
        if (bedrag < 1)
            r.push_back("<td width=\"75%\"><b>" + Html(p.Systeem.Valuta.sv()) + " " +
                        Getal(-std::int64_t{bedrag}) + "</b></td></tr>");
        else
            r.push_back("<td width=\"75%\"><b>" + Getal(bedrag) + " % </b></td></tr>");
    }
    r.push_back("</table>");
}

// Decides whether a prize section appears on the rules page at all.
bool IetsNietNul(const decltype(TSysteem::GeldEind)& geld) {
    return std::any_of(geld.begin(), geld.end(), [](std::int32_t g) { return g != 0; });
}

// A text field of the form, taking as many characters as the record's field it fills.
std::string Invoerveld(const char* naam, int lengte) {
    // Every text field has the same display width; only maxlength follows the record field, so a
    // typed value is never longer than the field it fills.
    return std::string("<input type=\"text\" name=\"") + naam + "\" size=\"30\" maxlength=\"" +
           Getal(lengte) + "\">";
}

} // namespace

// The division is done in double and "%.6g" drops trailing zeros: 750 gives "7.5", which becomes
// "7,5", and 1000 gives "10". A value needing more than six significant digits comes out in
// exponent form, with its point also turned into a comma.
std::string InlegTekst(std::int32_t centen) {
    char tekst[64];
    std::snprintf(tekst, sizeof tekst, "%.6g", static_cast<double>(centen) / 100.0);
    std::string uit = tekst;
    for (char& c : uit)
        if (c == '.')
            c = ',';
    return uit;
}

// The keys naam, adres, plaats, email, wielrenners and reserverenners, and vraag<k> from
// Vraagvelden, are the fields of this form.
std::vector<std::string> DeelnamePagina(const Poule& p) {
    const TSysteem& s = p.Systeem;
    Regels r = Begin(p, "Deelnameformulier ", true);
    const std::string renners = Getal(s.RennersPerDeelnemer);
    Voeg(r, {"<p><font size=\"3\">Als je de spelregels wilt inzien, klik dan <a "
             "href=\"spelregels.htm\">hier</a>.",
             "<FORM action=\"mailto:" + Html(s.Emailadres.sv()) +
                 "?subject=KG:deelname\" method=\"post\">",
             "<p>Naam:  " + Invoerveld("naam", Lengte(&TDeelnemer::Naam)),
             "<p>" + Html(s.Adresregel1.sv()) + ": " +
                 Invoerveld("adres", Lengte(&TDeelnemer::Adres1)),
             "<p>" + Html(s.Adresregel2.sv()) + ": " +
                 Invoerveld("plaats", Lengte(&TDeelnemer::Adres2))});
    // The e-mail field appears only when the game asks for it; the reading side only remarks on a
    // missing address in that case.
    if (s.EmailInvullen)
        r.push_back("<p>Email: " + Invoerveld("email", Lengte(&TDeelnemer::Email)));
    Voeg(r, {"<p>Bij het opgeven van wielrenners kun je het rugnummer opgeven of de <b>exacte "
             "naam</b>. De volgorde is niet van belang.<br>",
             "Een overzicht van de wielrenners is ook <a href=\"wielrenners.htm\">aanwezig</a>.",
             "<p>Geef hier " + renners + " wielrenners op:<br>",
             "<textarea name=\"wielrenners\" cols=\"40\" rows=\"" + renners + "\"></textarea>"});
    // With no reserves the whole reserve section is left out, and so is its textarea.
    if (s.AantalReserves > 0) {
        const std::string reserves = Getal(s.AantalReserves);
        Voeg(r, {"<p>Naast de gewone renners dien je ook nog " + reserves + " reserve-",
                 "wielrenners op te geven. Hierbij is de volgorde wel van de belang: de bovenste "
                 "wordt als 1e gebruikt.</br>",
                 "Bij het opgeven van wielrenners kun je het rugnummer opgeven of de <b>exacte "
                 "naam</b>.<br>",
                 "Een overzicht van de wielrenners is ook <a "
                 "href=\"wielrenners.htm\">aanwezig</a>.",
                 "<p>Geef hier maximaal " + reserves + " reserve-renners op:<br>",
                 "<textarea name=\"reserverenners\" cols=\"40\" rows=\"" + reserves +
                     "\"></textarea>"});
    }
    Vraagvelden(p, r);
    Voeg(r, {"<input type=\"hidden\" value=\"hidden\">",
             "<p><input type=\"reset\" value=\"Opnieuw invullen\"><input type=\"submit\" "
             "value=\"Formulier verzenden\">",
             "</FONT>", "</FORM>", "</BODY>", "</HTML>"});
    return r;
}

std::vector<std::string> SpelregelsPagina(const Poule& p) {
    const TSysteem& s = p.Systeem;
    Regels r = Begin(p, "Spelregels ", false);
    Voeg(r, {"<p><font size=\"3\">Iedere deelnemer dient, naast algemene gegevens zoals naam, " +
                 Getal(s.RennersPerDeelnemer) + " wielrenners in te vullen.",
             "Iedere etappe wordt gekeken naar de bovenste " + Getal(s.Etappewinnaars) +
                 " wielrenners ",
             "die aankomen. Hiermee zijn punten te verdienen.",
             "<p>Deze puntentelling is als volgt samengesteld.",
             "<p><table border=\"1\" align=\"center\" width=100%\"><tr>",
             "<td width=\"25%\"><b>Plaats</b></td>", "<td width=\"75%\"><b>Punten</b></td></tr>"});
    // Only places with positive points get a row in the points table.
    for (int plaats = 1; plaats <= UitslagPlaatsen; ++plaats) {
        if (s.Punten[plaats] <= 0)
            continue;
        r.push_back("<td width=\"25%\"><b>" + Getal(plaats) + "</b></td>");
        r.push_back("<td width=\"75%\"><b>" + Getal(s.Punten[plaats]) + "</b></td></tr>");
    }
    Voeg(r, {"</table>", "<p>"});
    bool vragen = false;
    // A first pass only looks whether any question exists, so that the introduction and the table
    // head are written at most once.
    for (int k = 1; k <= MaxVragen; ++k)
        vragen = vragen || VraagBestaat(s.ExtraVragen[k]);
    if (vragen) {
        Voeg(r,
             {"Naast de etappes kunnen ook nog punten worden verdiend met het beantwoorden ",
              "van extra vragen. Deze zijn als volgt:",
              "<p><table border=\"1\" align=\"center\" width=\"100%\"><tr>",
              "<td width=\"50%\"><b>Omschrijving</b></td>", "<td width=\"15%\"><b>Punten</b></td>",
              "<td width=\"25%\"><b>Wel goed op foute plaats</b></td></tr>"});
        for (int k = 1; k <= MaxVragen; ++k) {
            const TExtraVraag& v = s.ExtraVragen[k];
            if (!VraagBestaat(v))
                continue;
            r.push_back("<td width=\"50%\">" + Html(TrimRechts(v.Omschrijving.sv())) + "</td>");
            r.push_back("<td width=\"15%\">" + Getal(v.Punten) + "</td>");
            // A points value for a right answer in the wrong place is shown only for questions
            // that allow it and when it is at least 1. Otherwise an empty cell keeps the row at
            // three columns.
            if (HeeftFoutePlaats(k) && v.PuntenFoutePlaats >= 1)
                r.push_back("<td width=\"25%\">" + Getal(v.PuntenFoutePlaats) + "</td></tr>");
            else
                r.push_back("<td width=\"25%\">  </td></tr>");
        }
        r.push_back("</table>");
    }
    // The fee text comes from InlegTekst, so an amount of 750 cents reads "7,5".
    if (s.Inleg > 0) {
        r.push_back("<p>Iedere deelnemer dient vooraf in de kas van de organisatie " +
                    Html(s.Valuta.sv()) + " " + InlegTekst(s.Inleg));
        r.push_back("te storten.");
    }
    if (IetsNietNul(s.GeldEtappes)) {
        Voeg(r, {"<p>Iedere etappe wordt een deel van het prijzengeld uitgekeerd.",
                 "Hiervoor wordt de volgende verdeling gebruikt:"});
        Prijstabel(p, s.GeldEtappes, r);
    }
    if (IetsNietNul(s.GeldEind)) {
        Voeg(r, {"<p>Aan het einde wordt berekend hoeveel iedereen heeft gewonnen.",
                 "Dit gaat aan de hand van de volgende verdeling:"});
        Prijstabel(p, s.GeldEind, r);
    }
    Voeg(r, {"</FONT>", "</BODY>", "</HTML>"});
    return r;
}

std::vector<std::string> WielrennersPagina(const Poule& p) {
    Regels r = Begin(p, "Wielrenners ", false);
    Voeg(r, {"<p><font size=\"3\">De volgende wielrenners zijn actief in dit spel:", "<p>",
             "<table border=\"1\" height=\"100%\" width=\"100%\"><tr>",
             "<td width=\"50%\"><b>Nr - Renner (Ploeg)</b></td>",
             "<td width=\"50%\"><b>Nr - Renner (Ploeg)</b></td></tr>"});
    // Counts the riders written so far; every second one closes a table row. Example: with 5
    // riders, rows close after the 2nd and the 4th, and the 5th cell stands alone before
    // "</table>".
    int geschreven = 0;
    for (int slot = 1; slot <= MaxWielrenners; ++slot) {
        const TWielrenner& w = p.Wielrenners[slot];
        if (!Bezet(w))
            continue;
        std::string regel = "<td width=\"50%\">";
        const std::string rugnummer = TrimRechts(w.Rugnummer.sv());
        // The bib number and its dash are left out when the field is blank after trimming.
        if (!rugnummer.empty())
            regel += Html(rugnummer) + " - ";
        regel += "<b>" + Html(TrimRechts(w.Naam.sv())) + "</b> (" + Html(PloegNaam(p, w.Ploeg)) +
                 ")</font></td>";
        r.push_back(regel);
        if (++geschreven % 2 == 0)
            r.push_back("</tr>");
    }
    Voeg(r, {"</table>", "", "</FONT>", "</BODY>", "</HTML>"});
    return r;
}

MogelijkeFout SchrijfPagina(const std::filesystem::path& pad,
                            const std::vector<std::string>& regels) {
    // Each line gets "\n" as its line end, including the last, and no bytes are converted; the
    // lines stay in the encoding the pages declare.
    std::string inhoud;
    for (const std::string& r : regels)
        inhoud += r + "\n";
    // A form the participants open.
    return SchrijfVeilig(pad, std::move(inhoud), Toegang::Iedereen);
}

} // namespace koersgok
