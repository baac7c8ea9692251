#pragma once
// The participation message: reading the form's fields from the body, the participant it
// describes (NieuweDeelnemer), the analysis text the organiser reads, and entering the
// participant into the pool. Texts are Windows-1252 unless a name says otherwise.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mailbericht/bericht.h"
#include "pool/poule.h"

namespace koersgok {

// Whether a subject marks a participation message: it contains "KG:DEELNAME" anywhere,
// letters a..z compared in capitals.
bool IsDeelnameBericht(std::string_view onderwerp);

// The most characters of one field's value that are read.
inline constexpr std::size_t MaxVeldLengte = 1000;

// The fields of a participation form in the decoded text of a message (UTF-8, one line
// each), in the shapes a browser submits a form with and a person types one:
// - application/x-www-form-urlencoded: "key=value&key=value", '+' a blank, "%XX" a byte; a
//   value ends at the next '&' or at the end of its line;
// - text/plain: one "key=value" line per field; the lines after it that start no field of
//   their own continue the value, as a text area does, up to a signature line "-- ", a
//   quoted line or a signature block;
// - typed by hand: "caption: value" lines with the form's keys or the captions of the form
//   page (naam, adres, woonplaats/plaats, e-mail, renners/wielrenners, reserves, vraag N),
//   a list's lines after its caption; taken only when no "key=" form is there and at least
//   the name and one rider are found this way.
// Only a line that joins the form's own keys with '&' is read url-encoded; any other '&' is
// text. When no line does, a form whose field lines hold no blank and a '+' or a "%XX"
// escape is read url-encoded too (a form of one field). A key is found at the start of a line
// or after '&' on a url-encoded line, letters a..z compared in capitals; the first one
// counts. Percent escapes are read as UTF-8 when their bytes are valid UTF-8, otherwise as
// Windows-1252; numeric character references ("&#269;") are resolved; the result is
// Windows-1252 through the program's one conversion ("Pogačar" gives "Pogacar").
class FormulierTekst {
public:
    explicit FormulierTekst(const std::vector<std::string>& regels);
    // The form wherever the participant's mail program put it, the first place that holds
    // one: the message's own text, then its quoted lines (the least deep first), then the
    // enclosed messages and attached texts (each outside its quotes first).
    explicit FormulierTekst(const Bericht& bericht);

    // The value of a field on one line: at most MaxVeldLengte characters as sent, decoded;
    // line breaks and other control characters are blanks. Empty when the key is missing.
    std::string Veld(std::string_view sleutel) const;
    // The pieces of a list field (the rider lists), see SplitsRennerLijst.
    std::vector<std::string> Lijst(std::string_view sleutel) const;
    bool UrlGecodeerd() const { return m_url; }
    // Whether the text holds a form at all (one of its keys, or the shape typed by hand).
    bool Gevonden() const { return m_gevonden; }
    bool Getypt() const { return m_getypt; }
    // Where the form was found when it was not the message's own text (UTF-8, Dutch, to
    // complete "Het formulier staat in ..."); empty otherwise.
    const std::string& HerkomstUtf8() const { return m_herkomst; }

private:
    struct Ruw {
        std::string waarde; // as sent, line breaks of a text/plain value as '\n'
        bool url = false;   // from a url-encoded line
    };
    Ruw RuweWaarde(std::string_view sleutel) const;
    // Decoded into Windows-1252; line breaks stay, other control characters are blanks.
    static std::string Decodeer(const Ruw& ruw);
    void LeesGetypt();

    std::vector<std::string> m_regels;
    std::vector<bool> m_urlRegel;
    bool m_url = false;
    bool m_urlZonderEn = false; // a one-field form read url-encoded
    bool m_gevonden = false;
    bool m_getypt = false;
    std::size_t m_eersteVeld = 0; // the line of the first field
    std::string m_herkomst;
};

// One field read from the decoded text lines.
std::string LeesVeld(const std::vector<std::string>& regels, std::string_view sleutel);

// The pieces of a rider list: cut at every line break (CR LF, LF, CR), comma and semicolon,
// each piece without blanks (also non-breaking ones) at both ends. An empty line or a piece
// of only blanks is no rider and takes no place.
std::vector<std::string> SplitsRennerLijst(std::string_view waarde);

// The entry of Renners that holds reserve k (1 the first reserve): 50, 49, ...
inline constexpr int RennerPlaatsen = decltype(TDeelnemer::Renners)::Hoog;
constexpr int ReservePlaats(int k) {
    return RennerPlaatsen + 1 - k;
}

// How many picks and reserves a participant has: RennersPerDeelnemer kept within 0..50, and
// the reserves within what the 50 entries leave, so the two never overlap.
int AantalKeuzes(const TSysteem& s);
int AantalReservesBinnen(const TSysteem& s);

// Reads the message into the participant record (reset first, so nothing of an earlier
// message stays) and returns the analysis text, one line each. opmerkingen, when given,
// gets what the participant may not have meant, one Dutch line each (informational: a rider
// named twice, a pick that is also a reserve, more riders than asked, a piece that names no
// rider, an e-mail address that is no address).
std::vector<std::string> VerwerkBericht(const Poule& p, const Bericht& bericht,
                                        TDeelnemer& nieuweDeelnemer,
                                        std::vector<std::string>* opmerkingen = nullptr);

// The first line of the analysis of a message in which no form was found.
inline constexpr std::string_view GeenFormulierRegel =
    "Geen deelnameformulier gevonden in dit bericht.";

// What reading a message gave: the analysis text and the remarks below it (Windows-1252, one
// line each), and the reasons, short and in Dutch (UTF-8), why the message must not be
// entered without the organiser's review because data may be missing: no form, no name,
// fewer picks or reserves than asked, a piece that names no rider or several.
struct BerichtAnalyse {
    std::vector<std::string> regels;
    std::vector<std::string> opmerkingen;
    std::vector<std::string> twijfels;
    bool formulier = false; // a form was found
};

// Reads the message into the participant record (reset first) as VerwerkBericht does. When
// no form is found the analysis starts with GeenFormulierRegel and the record stays empty.
// Besides the remarks of VerwerkBericht: where the form was found when it was not the
// message's own text, a form typed by hand, no name, no e-mail address (when the form asks
// for one), no riders or fewer found than asked, a piece that fits several riders.
BerichtAnalyse AnalyseerBericht(const Poule& p, const Bericht& bericht,
                                TDeelnemer& nieuweDeelnemer);

// The analysis with the remarks below it, after an empty line: what the dialog shows, the
// text file keeps and koersgok-cli prints.
std::vector<std::string> AnalyseMetOpmerkingen(std::vector<std::string> analyse,
                                               const std::vector<std::string>& opmerkingen);

// Whether the participant has a name: one without it cannot be entered (it would count as
// an empty slot).
bool HeeftNaam(const TDeelnemer& d);

// A question exists when its Omschrijving is not empty (trailing blanks removed).
bool VraagBestaat(const TExtraVraag& v);
// The slot number a rider or team answer holds (a whole number, nothing after the digits);
// 0 when it holds none.
int AntwoordSlot(const KorteTekst<50>& antwoord);

// The questions asked while entering a participant whose name is taken.
inline constexpr std::string_view NaamBestaatVraag =
    "Er is al een deelnemer met die naam.\n\rDeze deelnemer vervangen?";
inline constexpr std::string_view NaamBestaatTitel = "Deelnemer al aanwezig";
inline constexpr std::string_view NieuweNaamTitel = "Veranderen";
inline constexpr std::string_view NieuweNaamVraag = "Nieuwe naam";
inline constexpr std::string_view NietVerwerktMelding =
    "Door een fout is de deelnemer niet verwerkt.";
inline constexpr std::string_view GeenNaamMelding =
    "Het bericht bevat geen naam: de deelnemer is niet verwerkt.";

class InvoerVragen {
public:
    virtual ~InvoerVragen() = default;
    // NaamBestaatVraag: true to replace the participant of that name.
    virtual bool Vervangen() = 0;
    // The input box for another name; nullopt when the organiser cancels (Annuleren), after
    // which nobody is entered.
    virtual std::optional<std::string> NieuweNaam(const std::string& voorstel) = 0;
};

// The slot of the participant with this name (trailing blanks removed, capitals count); 0
// when there is none.
int DeelnemerMetNaam(const Poule& p, std::string_view naam);

// Whether the participant can be entered at all: a participant of that name exists (who
// may be replaced) or a slot is empty. Checked before the confirmation goes out.
bool KanWordenOpgenomen(const Poule& p, const TDeelnemer& nieuweDeelnemer);

struct InvoerUitkomst {
    enum class Soort { Ingevoerd, GeenNaam, Vol, Fout, Geannuleerd } soort;
    int slot = 0;       // where the participant was (or is to be) entered
    MogelijkeFout fout; // the participants file could not be written (Fout)
};

// Where the participant goes, asking the organiser when the name is taken: over that
// participant (replace) or, under another name that is not taken, into the first empty
// slot. Changes nothing in the pool; renames nieuweDeelnemer when another name was given.
// Asked before anything is sent, so that a cancelled question leaves no trace.
InvoerUitkomst KiesPlaats(const Poule& p, TDeelnemer& nieuweDeelnemer, InvoerVragen& vragen);
// Puts the participant into the slot KiesPlaats chose and writes the participants file;
// when that fails the slot gets back what it held.
InvoerUitkomst ZetOpPlaats(Poule& p, const TDeelnemer& nieuweDeelnemer, int slot);
// Both in one: KiesPlaats, then ZetOpPlaats. Without a name, cancelled, or with no empty
// slot, nothing changes.
InvoerUitkomst NeemDeelnemerOp(Poule& p, TDeelnemer& nieuweDeelnemer, InvoerVragen& vragen);

// The analysis text file of a processed message: EmailVerwerktMap followed by the name
// made safe as a file name (every character that may not stand in one, folder separators
// included, becomes '_') and ".txt".
std::string VeiligeBestandsnaam(std::string_view naam);
std::filesystem::path AnalyseBestand(const Poule& p, std::string_view naam);
// The analysis file for a name that is not there yet: AnalyseBestand, or when that exists
// "naam (2).txt", "naam (3).txt", ...
std::filesystem::path NieuwAnalyseBestand(const Poule& p, std::string_view naam);
// Writes the analysis lines as UTF-8 text into NieuwAnalyseBestand: an existing file is
// never overwritten. The file written is returned in pad when given.
MogelijkeFout SchrijfAnalyse(const Poule& p, std::string_view naam,
                             const std::vector<std::string>& regels,
                             std::filesystem::path* pad = nullptr);

// The messages from which a participant was entered, one fixed-size hash of the
// identification (BerichtKenmerk) per line in a file in EmailVerwerktMap, so that no message
// is entered twice, also after the program has been restarted. A list larger than
// MaxVerwerktLijst, or one that cannot be read, is an error, never a shorter list.
inline constexpr std::size_t MaxVerwerktLijst = 16 * 1024 * 1024;
std::filesystem::path VerwerktLijst(const Poule& p);
struct VerwerktStand {
    bool verwerkt = false;
    MogelijkeFout fout; // the list could not be read: whether it was processed is unknown
};
VerwerktStand ZoekVerwerkt(const Poule& p, std::string_view kenmerk);
// True only when the list says so (an unreadable list gives false; see ZoekVerwerkt).
bool IsVerwerkt(const Poule& p, std::string_view kenmerk);
MogelijkeFout MerkVerwerkt(const Poule& p, std::string_view kenmerk);

} // namespace koersgok
