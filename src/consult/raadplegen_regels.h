#pragma once
// The lists and detail views of the consult window (Tfrm_raadplegen), built from the pool
// after the standings calculation. The three standings lists each order the score table, so
// the order of filling decides the order of ties: VulLijsten fills them as the window does.

#include <string>
#include <string_view>
#include <vector>

#include "pool/poule.h"
#include "rapport/raster.h"

namespace koersgok {

// "Totaalstand": orders the score table by total prize money; one row per participant with a
// score row, or one empty row when there is none.
Raster VulTotaalstand(Poule& p);
// "Tussenstand": orders by stage points; two columns per stage in use, the latest first.
Raster VulTussenstand(Poule& p);
// "Extra vragen": orders by extra-question points; one column per question that has a text.
Raster VulExtraVragen(Poule& p);
// "Etappes", "Wielrenners" (by rank) and "Ploegen" (by rank); these leave the table alone.
Raster VulEtappes(const Poule& p);
Raster VulWielrenners(const Poule& p);
Raster VulPloegen(const Poule& p);

// The six lists, filled in the window's order: Totaalstand, Tussenstand, Extra vragen,
// Wielrenners, Ploegen, Etappes. The score table is left in the order of the last standings
// list (extra-question points).
struct Lijsten {
    Raster totaalstand, tussenstand, extraVragen, wielrenners, ploegen, etappes;
};
Lijsten VulLijsten(Poule& p);

// The tab "Deelnemer" for one participant slot: the value labels, the captions of the two
// address labels, whether the e-mail labels show, the three grids and the reserves.
struct DeelnemerDetail {
    std::string naam, email, adres1, adres2;
    std::string adresKop, plaatsKop; // Adresregel1, Adresregel2
    bool toonEmail = false;
    Raster wielrenners, etappes, vragen;
    Raster reserves; // "Reserve" (its priority), "Naam wielrenner"
};
DeelnemerDetail ToonDeelnemer(const Poule& p, int slot);

// The tab "Etappe" for one stage slot: the stage's texts and its paid places.
struct EtappeDetail {
    std::string afkorting, omschrijving, datum;
    Raster uitslag;
};
EtappeDetail ToonEtappe(const Poule& p, int slot);

// An item of "Wie heeft deze wielrenner gekozen?": its caption and the question it is about
// (0 for the picks of the stages).
struct PopiItem {
    std::string tekst;
    int vraag = 0;
};

// The tab "Wielrenner" for one rider slot: the value labels, the items of the popularity
// view, the rider's points per stage and the participants of the first item.
struct WielrennerDetail {
    std::string naam, ploeg, rugnummer, nederlander, uitgevallen;
    std::vector<PopiItem> popiItems;
    Raster etappes;
    Raster popi;
};
WielrennerDetail ToonWielrenner(const Poule& p, int slot);
// The participants listed under an item for the rider: for the stage picks once per entry of
// his picks and reserves that names the rider; for a question, whose answer names him.
Raster Populariteit(const Poule& p, int renner, const PopiItem& item);

// The tab "Ploeg" for one team slot: its texts and its riders.
struct PloegDetail {
    std::string naam, land, ploegleider;
    Raster renners;
};
PloegDetail ToonPloeg(const Poule& p, int slot);

// An answer to extra question k as the window shows it: the rider's or the team's name for
// an answer that gives a slot number, the text itself for a text question.
std::string AntwoordTekst(const Poule& p, int vraag, std::string_view antwoord);

} // namespace koersgok
