#pragma once
// Rules of the parameters dialog, apart from its widgets: the settings record as control
// texts and back, the prize shares, their totals, the limit on picks and reserves, and the
// folder texts. Texts are pool text (Windows-1252).

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/datum.h"
#include "pool/poule.h"

namespace koersgok {

// Places of a stage that score; the stage record holds this many.
constexpr int MaxEtappewinnaars = UitslagPlaatsen;
// Picks and reserves together fit in the rider entries of a participant.
constexpr int MaxRennersEnReserves = RennerVakken;

// What the controls of the dialog hold, one member per control (questions excepted: those
// are edited in the settings record at once).
struct ParameterInvoer {
    // Algemeen
    std::string titel, organisatie, inleg;
    bool afronden = false;
    std::string valuta, etappes, etappewinnaars, infomap, datamap;
    // LAN-instellingen
    bool lanactief = false;
    std::string formsmap, verwerktmap, deelnrmap;
    // Email-instellingen
    bool wanactief = false;
    std::string pophost, smtphost, username, password, emailadres, wverwerkt;
    // Deelnemers
    std::string wielrenners, reserves, adres1, adres2;
    bool email = false;
    Datum deelvandatum{}, deeltotdatum{}, raadpvan{}, raadptot{};
    int deelvantijd = 0, deeltottijd = 0; // seconds since midnight
    // Punten and prize shares, rows 1.. in index 0..
    std::array<std::string, UitslagPlaatsen> punten;
    std::array<std::string, LaatstePlaats> geldetappes, geldeind;

    bool operator==(const ParameterInvoer&) const = default;
};

// The controls filled from the settings.
ParameterInvoer InvoerVan(const TSysteem& s);

// The controls copied into the settings, with their conversions. Numbers are read as typed
// input: blanks around them are dropped (LeesGetypteGetal); the entry fee as LeesInleg. A
// text that cannot be read takes its default (the dialog refuses such texts before, see
// OnleesbaarVeld). Folders are not made here: a folder is made when a file is written there.
// Returns a note (Windows-1252) for every value a limit cut from what was typed.
std::vector<std::string> NeemOver(const ParameterInvoer& invoer, Poule& p);

// The entry fee as typed: a whole number is cents ("750"); an amount with a decimal comma or
// point is euros ("7,50", "7.50", "1.234,56"), as is an amount after the currency symbol
// ("€ 7,50", "€ 7"). A point or comma followed by three digits groups thousands
// ("1.000" is 1000 cents). nullopt for a text that cannot be read this way, for a negative
// amount and for one beyond what the field holds.
std::optional<std::int32_t> LeesInleg(std::string_view tekst, std::string_view valuta);
// What the fee field stores, shown beside it: "= € 7,50 (750 centen)", or "geen bedrag".
std::string InlegUitleg(std::string_view tekst, std::string_view valuta);

// A field whose text cannot be read: its control name, the grid row (1.., 0 for an edit
// field), and the Dutch message that names it (Windows-1252).
struct OnleesbareInvoer {
    std::string control;
    int rij = 0;
    std::string melding;
};
// The first field, in the order of the tabs, whose number or amount cannot be read. Empty
// grid cells count as 0; an empty number field is refused like any other unreadable text.
std::optional<OnleesbareInvoer> OnleesbaarVeld(const ParameterInvoer& invoer);
// The message for a detail field of an extra question (live edited, checked apart), or
// nullopt when its text is a whole number.
std::optional<std::string> OnleesbaarPuntenVeld(std::string_view label, int vraag,
                                                std::string_view tekst);

// A stored date or time as the picker shows it. A text that is no valid date, or a date
// before the year 100 that the picker cannot show, is today; a text that is no valid time
// is midnight.
Datum DatumVoorKiezer(std::string_view tekst);
int TijdVoorKiezer(std::string_view tekst);

// A prize share as its cell shows it: a percentage as the number and "%", a fixed amount
// (stored negative) or 0 as the number without sign.
std::string AandeelTekst(std::int32_t aandeel);
// A cell read back as the user typed it (blanks around the text and the number do not
// matter): "n%" is a percentage n; any other text is a fixed amount, stored as its
// negative; not a number is 0.
std::int32_t LeesAandeel(std::string_view cel);

// The sum of the percentages among the cells; cells without "%" do not count.
std::int64_t ProcentTotaal(const std::vector<std::string>& cellen);
std::string TotaalTekst(std::int64_t totaal); // "50 %"

// The limit on picks and reserves: new texts for the two fields when their numbers (not a
// number counts as 0) add up to more than 50, with a note saying what was cut; nullopt when
// they fit.
struct KeuzeGrens {
    std::string wielrenners, reserves;
    std::string opmerking; // Windows-1252
};
std::optional<KeuzeGrens> BegrensKeuzes(std::string_view wielrenners, std::string_view reserves);

// A folder text as stored: empty stays empty, otherwise it ends in a separator.
std::string MapTekst(std::string_view tekst);
// The note beside "Aantal etappewinnaars": what happens to more places and to fewer.
inline constexpr std::string_view EtappewinnaarsNotitie =
    "Een etappe-uitslag heeft 25 plaatsen; meer dan 25 wordt bewaard als 25.\n"
    "Bij minder blijven de verdere plaatsen van elke etappe bewaard; de berekening telt ze "
    "niet mee.";

} // namespace koersgok
