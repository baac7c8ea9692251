#pragma once
// Reading a finishing order pasted from a results list: each line is a place, given as a bib
// number or (part of) a name, optionally preceded by a place number and followed by other
// columns, as results sites print them:
//
//   1 <tab> ▲2 <tab> SLO <tab> POGAČAR Tadej <tab> UAE Team Emirates <tab> 4:51:47
//
// The e-mail game's rider lookup (OntrafelRenner: a bib number first, then the first rider
// whose name contains the text) does not fit such lines: a place or a change is a number too,
// the name column stands among a country and a team, names come surname first in capitals
// with accents, and two riders sharing a surname must be reported, not settled by slot order.
// So a line is matched here as follows (texts are compared with case and accents ignored):
//
// - The line is cut into columns at tabs (without tabs at runs of two or more blanks), and
//   the columns into words. A word with a letter and no digit is a name word; the rest
//   (places, changes, times, "1.", "4h51'") are numbers or noise.
// - A line with name words names a rider when all the words of one of its columns occur as
//   words of the rider's name ("POGAČAR Tadej" finds "Tadej Pogacar", "Yates" both Yates; an
//   initial "T." stands for a word that begins with it); failing that, when all the words of
//   the rider's name occur in the line (lines with single blanks between the columns); and,
//   on a line with only one run of name words, when each of its words is part of the name
//   ("Pogac"). When several riders fit, a number on the line that is the bib of exactly one
//   of them decides; otherwise the line names several riders. A number never replaces a name
//   that was given: an unknown name is "not found", whatever bib the place number hits.
// - A line without name words is a bib number ("12"), or a place number and a bib ("3 12",
//   "3. 12"): the first of several numbers is the place.
// - A line marked as not finished (DNF, DNS, OTL, DSQ, HD, ...) is no place; nor is a line of
//   column headings ("Rnk Rider Team Time": two or more heading words and no digit). Empty
//   lines are skipped. Every other line is the next place, found or not.
// - A rider found on an earlier place is not placed twice.

#include <string>
#include <string_view>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

enum class PlakUitkomst {
    Gevonden,      // one rider
    NietGevonden,  // nobody
    Meerdere,      // several riders fit
    Dubbel,        // the rider is already on an earlier place
    NietGefinisht, // marked DNF, DNS, ...: no place
    Kopregel,      // column headings: no place
};

// What one line names, apart from the places around it.
struct RegelHerkenning {
    PlakUitkomst uitkomst = PlakUitkomst::NietGevonden; // Gevonden, NietGevonden, Meerdere,
                                                        // NietGefinisht or Kopregel
    std::vector<int> renners; // Gevonden: the rider; Meerdere: the riders that fit
};

RegelHerkenning HerkenRegel(const Poule& p, std::string_view regel);

// One non-empty line of the pasted text.
struct PlakRegel {
    std::string tekst; // the line, trimmed
    PlakUitkomst uitkomst = PlakUitkomst::NietGevonden;
    int plaats = 0;           // 1.. for a line that is a place; 0 for NietGefinisht, Kopregel
    int renner = 0;           // Gevonden, Dubbel: the rider
    std::vector<int> renners; // Meerdere: the riders that fit
    int eerderePlaats = 0;    // Dubbel: the place that has the rider
};

struct GeplakteUitslag {
    std::vector<PlakRegel> regels; // up to and including the line of the last place
    int overigeRegels = 0;         // non-empty lines after place `plaatsen`
};

// Reads the pasted text (pool text, lines ending in LF or CRLF) into at most `plaatsen`
// places.
GeplakteUitslag LeesGeplakteUitslag(const Poule& p, std::string_view tekst, int plaatsen);

// The rider per place 1..plaatsen (index 0 is place 1), 0 where none was found.
std::vector<int> PlakPlaatsen(const GeplakteUitslag& uitslag, int plaatsen);

// What the window shows beside a line: the rider text "Naam (Ploeg)" of a rider found, else
// "niet gevonden", "meerdere renners: A (T), B (T)", "al op plaats 3: A (T)", "niet
// gefinisht" or "kopregel".
std::string PlakOpmerking(const Poule& p, const PlakRegel& regel);

} // namespace koersgok
