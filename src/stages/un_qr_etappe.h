#pragma once
// Tqr_etappe: the result of one stage. The stage's top places with the riders and their
// points, and the participants with what this stage, and the race so far, brought them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/poule.h"
#include "rapport/lijsttekst.h"
#include "rapport/rapport.h"

namespace koersgok {

enum class EtappeTotalen { AlleEtappes, TotDezeEtappe };                           // rgp_totalen
enum class EtappeSortering { PuntenEtappe, GeldEtappe, PuntenTotaal, GeldTotaal }; // rgp_sorteren
enum class EtappeResterend { NietAfdrukken, AlleEtappes, TotDezeEtappe };          // rgp_uitval

// The options of Tfrm_lijstetappeuitslag, as they stand when the program starts.
struct EtappeOpties {
    bool wielrenners = true;   // chk_wielrenners: the riders' part
    bool deelnemers = true;    // chk_deelnemers: the participants' part
    bool rugnummer = true;     // chk_rennernummer
    bool ploegnaam = true;     // chk_ploegnaam
    bool etappePunten = true;  // chk_etappept
    bool etappeGeld = true;    // chk_etappegeld
    bool totaalPunten = true;  // chk_totaalpt
    bool totaalGeld = true;    // chk_totaalgeld
    bool aantalRenners = true; // chk_aantalrenners
    EtappeTotalen totalen = EtappeTotalen::AlleEtappes;
    EtappeSortering sorteren = EtappeSortering::PuntenEtappe;
    EtappeResterend resterend = EtappeResterend::NietAfdrukken;
    AdresKeuze adres = AdresKeuze::AlleenNaam;
};

// The text of a stage in the stage list: its Afkorting, " (", its Omschrijving, ")".
std::string EtappeItem(const TEtappe& e);
// What the stage's weight does to its points, for the reader of a report or page: empty for
// a normal stage, "punten x 2" (and so on) for a weighted one, "geen punten" for a stage
// that counts for nothing.
std::string ZwaarteTekst(const TEtappe& e);
// The slots of the stages in use, in slot order.
std::vector<int> EtappesInGebruik(const Poule& p);
// The first stage in use whose item text equals the text; 0 when none.
int ZoekEtappe(const Poule& p, std::string_view tekst);

// Whether a picked rider is still in the race on the stage's report. With the totals up to
// this stage, a rider who dropped out after the stage's date still counts; when either date
// cannot be read, the rider counts as dropped out, as his flag says.
bool NogInKoers(const TWielrenner& r, const TEtappe& etappe, EtappeResterend resterend);

// One paid place of a stage: its number, the rider as the options show him (empty for an empty
// place) and the place's points, the stage's weight times the points of the place.
struct EtappePlaats {
    int plaats = 0;
    std::string renner;
    std::int64_t punten = 0;
};
std::vector<EtappePlaats> EtappePlaatsen(const Poule& p, int etappe, const EtappeOpties& opties);

// One participant's line of a stage: his place (empty on a tie with the line above), name and
// chosen address, and the amounts; the totals are of all stages or up to this one, as chosen.
// gekozen counts his picked riders, actief those still in the race as the options count them.
struct EtappeDeelnemer {
    int deelnemer = 0; // slot
    std::string plaats;
    std::string naam;
    std::int32_t etappePunten = 0;
    std::int32_t etappeGeld = 0;
    std::int64_t totaalPunten = 0;
    std::int64_t totaalGeld = 0;
    int gekozen = 0;
    int actief = 0;
};
// Orders the score table as chosen (ties keep their order) and gives one line per participant
// with a score row, in that order.
std::vector<EtappeDeelnemer> EtappeDeelnemers(Poule& p, int etappe, const EtappeOpties& opties);

// Orders the score table as chosen (ties keep their order) and builds the report of stage
// slot etappe (in use); nullopt when the participants' part is chosen and there is nobody
// to print.
std::optional<rapport::Rapport> BouwEtappe(Poule& p, int etappe, const EtappeOpties& opties);

} // namespace koersgok
