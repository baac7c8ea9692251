#pragma once
// The participant import: participants read from a spreadsheet (a table of rows, see
// rapport/rekenblad.h) whose heading row names the columns as the participant list's export
// does: "Naam", "Adres 1" and "Adres 2" (or the pool's own captions for them), "E-mail",
// "Inleg betaald", "Renner 1".., "Reserve 1".. and "Vraag k", in any order; other columns are
// ignored. Riders, teams and text answers are found as the participation messages find them.
// A report line per row, as the rider import gives it.

#include <string>
#include <string_view>
#include <vector>

#include "pool/betaald.h"
#include "pool/poule.h"
#include "rapport/rekenblad.h"

namespace koersgok {

enum class DeelnemerUitkomst {
    Toegevoegd, // the participant was added
    Bestaat,    // a participant of that name is there already: not added
    Geweigerd,  // no name, or no free slot
};

// The report of one row: its number in the file, what became of it, whether something was
// not taken as written (a rider not found or named twice, too many picks, a text cut), and
// its report lines (Windows-1252).
struct DeelnemerRegel {
    int regel = 0;
    DeelnemerUitkomst uitkomst = DeelnemerUitkomst::Geweigerd;
    bool waarschuwing = false;
    std::vector<std::string> tekst;
    bool Probleem() const { return uitkomst != DeelnemerUitkomst::Toegevoegd || waarschuwing; }
};

struct DeelnemerImport {
    // About the file and its columns (Windows-1252): the reader's notes, the heading row,
    // the columns left unused; or why nothing was read.
    std::vector<std::string> meldingen;
    std::vector<DeelnemerRegel> regels;
    bool gelezen = false; // a heading row was found and the rows under it were read
    int betaald = 0;      // participants added as having paid
    int Aantal(DeelnemerUitkomst u) const;
    int Waarschuwingen() const;
};

// The column headings the import knows (participant list export).
inline constexpr std::string_view KolomNaam = "Naam";

// Reads the rows under the heading row (the first row with a cell "Naam", letters compared
// without regard to case or accents) into free participant slots, lowest first, and ticks
// "Inleg betaald" in betaald for those who paid ("ja"). Per row:
// - picks and reserves in the order of their column numbers, each a bib number, a rider as
//   the participant list prints him ("Naam -12"), his name or part of it; the first as many
//   as the pool asks for are taken; one not found, one named twice (left out) and a pick that
//   is also a reserve are reported;
// - answers by the kind of their question: a rider, a team (its name or part of it), a text;
// - a name that a participant has already, or had on an earlier row (letters a..z without
//   regard to case, blanks around it left out, as stored), is not added;
// - a row without a name, or beyond the pool's free slots, is refused;
// - texts longer than their field are cut, with a warning.
// Fully empty rows are skipped.
DeelnemerImport ImporteerDeelnemers(Poule& p, Betalingen& betaald, const Rekenblad& blad);

// "Toegevoegd: 120; al aanwezig: 3; geweigerd: 2; waarschuwingen: 4."
std::string DeelnemerImportSamenvatting(const DeelnemerImport& uitkomst);

// The report as the dialog shows it: the notes, the summary, and every row's lines (only those
// with a problem when asked).
std::vector<std::string> DeelnemerImportVerslag(const DeelnemerImport& uitkomst,
                                                bool alleenProblemen);

// Saves what an import changed: Koersgok.Bet first when it ticked somebody (a tick counts only
// while its slot holds that name, so ticks of participants not yet written count for nobody),
// then the participants file.
MogelijkeFout SlaDeelnemerImportOp(const Poule& p, const Betalingen& betaald,
                                   const DeelnemerImport& uitkomst);

} // namespace koersgok
