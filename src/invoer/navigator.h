#pragma once
// The record navigator shared by the maintenance dialogs (teams, riders, participants,
// stages): a current slot, moves between the occupied slots, insert, delete under the
// dialog's rule, undo from a snapshot of the whole record, and the search by name. No user
// interface here: the dialog hands in its table, its texts and its hooks.

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

// The directions of Verplaats.
namespace richting {
constexpr int Eerste = -9999;
constexpr int Vorige = -1;
constexpr int Naar = 0; // go to the given slot, occupied or not
constexpr int Volgende = 1;
constexpr int Laatste = 9999;
} // namespace richting

// One table of the pool as the navigator sees it.
class NavigatorTabel {
public:
    virtual ~NavigatorTabel() = default;
    virtual int Capaciteit() const = 0;
    virtual bool Bezet(int slot) const = 0;
    // The whole record, byte for byte (the undo snapshot), and putting it back.
    virtual std::string Kopie(int slot) const = 0;
    virtual void Herstel(int slot, const std::string& kopie) = 0;
    // The texts the search looks in: the name, for a stage its description and abbreviation.
    virtual std::vector<std::string> ZoekTeksten(int slot) const = 0;
    // A table that grows adds an empty slot after its last one and returns it; 0 when the
    // table cannot grow (a fixed table, or one at its maximum).
    virtual int MaakRuimte() { return 0; }
};

inline std::vector<std::string> ZoekTekstenVan(const TPloeg& r) {
    return {r.Naam.str()};
}
inline std::vector<std::string> ZoekTekstenVan(const TWielrenner& r) {
    return {r.Naam.str()};
}
inline std::vector<std::string> ZoekTekstenVan(const TDeelnemer& r) {
    return {r.Naam.str()};
}
inline std::vector<std::string> ZoekTekstenVan(const TEtappe& r) {
    return {r.Omschrijving.str(), r.Afkorting.str()};
}

// A table of the pool, used in place.
template <class T, int C> class PouleTabel final : public NavigatorTabel {
public:
    explicit PouleTabel(Tabel<T, C>& tabel) : m_tabel(tabel) {}
    int Capaciteit() const override { return C; }
    bool Bezet(int slot) const override { return koersgok::Bezet(m_tabel[slot]); }
    std::string Kopie(int slot) const override {
        return std::string(reinterpret_cast<const char*>(&m_tabel[slot]), sizeof(T));
    }
    void Herstel(int slot, const std::string& kopie) override {
        if (kopie.size() == sizeof(T))
            std::memcpy(static_cast<void*>(&m_tabel[slot]), kopie.data(), sizeof(T));
    }
    std::vector<std::string> ZoekTeksten(int slot) const override {
        return ZoekTekstenVan(m_tabel[slot]);
    }

private:
    Tabel<T, C>& m_tabel;
};

// A growing table of the pool, used in place: inserting into a full table adds a slot.
template <class T, int B, int M> class PouleGroeiTabel final : public NavigatorTabel {
public:
    explicit PouleGroeiTabel(GroeiTabel<T, B, M>& tabel) : m_tabel(tabel) {}
    int Capaciteit() const override { return m_tabel.Grootte(); }
    bool Bezet(int slot) const override { return koersgok::Bezet(m_tabel[slot]); }
    std::string Kopie(int slot) const override {
        return std::string(reinterpret_cast<const char*>(&m_tabel[slot]), sizeof(T));
    }
    void Herstel(int slot, const std::string& kopie) override {
        if (kopie.size() == sizeof(T) && slot >= 1 && slot <= m_tabel.Grootte())
            std::memcpy(static_cast<void*>(&m_tabel[slot]), kopie.data(), sizeof(T));
    }
    std::vector<std::string> ZoekTeksten(int slot) const override {
        return ZoekTekstenVan(m_tabel[slot]);
    }
    int MaakRuimte() override {
        const int nieuw = m_tabel.Grootte() + 1;
        return m_tabel.MaakRuimte(nieuw) ? nieuw : 0;
    }

private:
    GroeiTabel<T, B, M>& m_tabel;
};

// The slot to move to from slot `van` in a direction. Without a result: the lowest occupied
// slot, or slot 1 when the table has none. "Next" on the last occupied slot stays on it.
int Verplaats(const NavigatorTabel& tabel, int richting, int van);

// The first occupied slot from `van` up whose search texts hold the text (letters a..z
// compared in capitals); 0 when none.
int ZoekVanaf(const NavigatorTabel& tabel, std::string_view tekst, int van);

// The lowest empty slot, 0 when the table is full.
int EersteLegeSlot(const NavigatorTabel& tabel);

// The buttons of the navigator, and Toon: show the current record without any other action.
enum class NavKnop { Toon, Eerste, Vorige, Volgende, Laatste, Invoegen, Verwijderen, Ongedaan };

// What differs between the dialogs, apart from their hooks.
struct NavigatorInstelling {
    int startRichting = richting::Volgende; // on activation: Verplaats(startRichting, 0)
    bool terugNaWissen = true;              // after a delete, also step back to the one below
    std::string wisVraag;                   // the question before deleting
    std::string ongedaanHint;               // hint of the undo button
};

// What a maintenance dialog does for its navigator, given when the navigator is made. Every
// hook is required: a dialog says what each one does, also when that is nothing.
class NavigatorHaken {
public:
    virtual ~NavigatorHaken() = default;
    // Why the record in the slot may not be deleted (the message shown); nullopt when it may.
    virtual std::optional<std::string> Weigering(int slot) = 0;
    // Empties the record: its key text and the fields the dialog clears.
    virtual void WisRecord(int slot) = 0;
    // For a record that holds something (places, picks, an address...) but not the key text
    // it is kept under (a name, a stage's abbreviation): what is missing, as the sentence
    // the question begins with. nullopt for a record with its key text, or with nothing.
    virtual std::optional<std::string> OntbrekendeSleutel(int slot) = 0;
    // Stores what the dialog keeps outside the record (lists, a grid) into the current
    // record; runs before every move, delete and successful search, and on closing.
    virtual void BewaarWachtend() = 0;
    // Fills the controls from the current record and gives the focus to the first field.
    virtual void ToonRecord() = 0;
    // Writes the table's file.
    virtual MogelijkeFout SchrijfTabel() = 0;
};

// How the navigator speaks to the user and keeps the overview list; the navigator bar.
class NavigatorScherm {
public:
    virtual ~NavigatorScherm() = default;
    // An information box, and the Yes/No question titled "Zeker weten?" (true for Yes).
    virtual void Meld(const std::string& tekst) = 0;
    virtual bool Vraag(const std::string& tekst) = 0;
    // A question whose default (and Escape) is "Nee", for throwing typed data away.
    virtual bool VraagStandaardNee(const std::string& tekst) = 0;
    // Rebuilds the overview list (nothing when the dialog has none).
    virtual void OnderhoudLijst() = 0;
};

// State of the search button: enabled, and its caption "Start" or "Volgende".
struct ZoekKnopStand {
    bool aan = false;
    std::string tekst = "Start";
};

inline constexpr std::string_view NietGevonden = "Invoer niet gevonden.";
// Follows what OntbrekendeSleutel says is missing.
inline constexpr std::string_view WeggooienVraag =
    "Weggooien? Kies \"Nee\" om terug te gaan en het aan te vullen.";

// The memory of a search field: the text of the last search started. A new text starts at
// the beginning ("Start"), the same text again continues after the current hit ("Volgende").
// Nothing is remembered after a reset, so the first search always starts afresh.
class ZoekGeheugen {
public:
    void Reset() { m_laatste.reset(); }
    ZoekKnopStand Knop(const std::string& veld) const;
    // A search with this text begins: true when it starts afresh (the text is remembered).
    bool Begin(const std::string& veld);

private:
    std::optional<std::string> m_laatste;
};

// Whether the text contains the searched text, letters a..z compared in capitals (other
// characters, accented letters too, only as they are).
bool BevatZoektekst(std::string_view tekst, std::string_view gezocht);

class Navigator {
public:
    Navigator(std::unique_ptr<NavigatorTabel> tabel, NavigatorInstelling instelling,
              NavigatorHaken& haken, NavigatorScherm& scherm);

    const NavigatorInstelling& instelling() const { return m_instelling; }
    const NavigatorTabel& tabel() const { return *m_tabel; }
    int Huidig() const { return m_huidig; }

    // On every showing of the dialog: the start slot, a fresh search, and show it.
    void Activeer();
    // One button of the navigator, or Toon.
    void Navigeren(NavKnop knop);
    // An entry chosen in the overview list: its slot becomes current and is shown.
    void Kies(int slot);

    // The search by name. A new text starts at slot 1, the same text again continues after
    // the current slot; nothing wraps around. Letters a..z are compared in capitals.
    void ResetZoeken();
    ZoekKnopStand ZoekKnop(const std::string& veld) const;
    bool Zoek(const std::string& veld); // false: "Invoer niet gevonden." was shown

    // Leaving the current record (a move, a search, closing): pending lists into the record;
    // a record with content but no key text is never left silently: the question says what
    // is missing and offers to drop it ("Ja") or to go back to it ("Nee", the default).
    // False: the user went back, the record stays current and shown.
    bool MagVerlaten();

    // However the dialog closes: pending lists into the record, then the file.
    MogelijkeFout Sluit();

private:
    void Toon();

    std::unique_ptr<NavigatorTabel> m_tabel;
    NavigatorInstelling m_instelling;
    NavigatorHaken& m_haken;
    NavigatorScherm& m_scherm;
    int m_huidig = 1;
    std::string m_kopie;
    ZoekGeheugen m_zoeken;
};

// An entry of an overview list: its text and the slot it shows.
struct LijstRegel {
    std::string tekst;
    int slot = 0;
    bool operator==(const LijstRegel&) const = default;
};

// Alphabetical order without regard to case or accents (VergelijkAlfabetisch, pool/tekst.h).
bool AlfabetischVoor(std::string_view a, std::string_view b);
// Sorts the entries alphabetically; equal texts keep slot order.
void SorteerAlfabetisch(std::vector<LijstRegel>& regels);

} // namespace koersgok
