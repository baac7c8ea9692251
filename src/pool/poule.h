#pragma once
// The pool in memory: the six tables, 1-based, and the routines that fill, clear, load
// and save them.

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "pool/bestand.h"
#include "pool/records.h"
#include "pool/wachtwoord.h"

namespace koersgok {

// A table of C records in slots 1..C, stored back to back as in its file. (The array is not
// called 'slots': that word is a macro once Qt headers are included.)
template <class T, int C> struct Tabel {
    static constexpr int Capaciteit = C;
    std::array<T, C> records;

    T& operator[](int slot) { return records[static_cast<std::size_t>(slot - 1)]; }
    const T& operator[](int slot) const { return records[static_cast<std::size_t>(slot - 1)]; }
    T* begin() { return records.data(); }
    T* end() { return records.data() + C; }
    const T* begin() const { return records.data(); }
    const T* end() const { return records.data() + C; }
};

constexpr int MaxWielrenners = 999;
constexpr int MaxPloegen = 50;
constexpr int MaxEtappes = decltype(TUitslag::Punten)::Hoog;
constexpr int MaxDeelnemers = 999;
constexpr int MaxUitslagen = 999;
constexpr int MaxVragen = decltype(TSysteem::ExtraVragen)::Hoog;
// Questions 1..FoutePlaatsVragen also score, with their own points, an answer that is the
// right answer of another of them (a right rider in the wrong place).
constexpr int FoutePlaatsVragen = 3;
constexpr bool HeeftFoutePlaats(int vraag) {
    return vraag >= 1 && vraag <= FoutePlaatsVragen;
}

struct Poule {
    TSysteem Systeem{};
    Tabel<TWielrenner, MaxWielrenners> Wielrenners{};
    Tabel<TPloeg, MaxPloegen> Ploegen{};
    Tabel<TEtappe, MaxEtappes> Etappes{};
    Tabel<TDeelnemer, MaxDeelnemers> Deelnemers{};
    Tabel<TUitslag, MaxUitslagen> Uitslagen{};

    // Folder where Koersgok.Sys is read; relative folders of the pool are relative to it.
    std::filesystem::path WerkMap = ".";
    // The per-user key of the mailbox password.
    std::filesystem::path SleutelBestand = StandaardSleutelBestand();
    // A protected password this user's key could not open: written back as it was read,
    // as long as the password in memory stays empty.
    std::optional<WachtwoordVeld> VreemdWachtwoord;
};

// A slot is occupied when its key text without trailing blanks is not empty.
bool Bezet(const TWielrenner& r);
bool Bezet(const TPloeg& p);
bool Bezet(const TEtappe& e);
bool Bezet(const TDeelnemer& d);

// The score row of a participant slot (the first row that names it), or nullptr.
const TUitslag* ScoreRij(const Poule& p, int deelnemer);

void ZetStandaard(Poule& p);
void WisWielrenners(Poule& p);
void WisPloegen(Poule& p);
void WisEtappes(Poule& p);
void WisDeelnemers(Poule& p);
void WisUitslagen(Poule& p);

// Where the files are: Koersgok.Sys in the working folder, the rest in DataMap.
std::filesystem::path DataPad(const Poule& p);
// Koersgok.Sys is read from the working folder. It is written into DataMap, and also into
// the working folder when DataMap is another folder, so that the next start finds the
// settings and with them the data folder.
std::filesystem::path SysteemBestand(const Poule& p);
std::vector<std::filesystem::path> SysteemDoelen(const Poule& p);
std::filesystem::path DeelnemersBestand(const Poule& p);
std::filesystem::path PloegenBestand(const Poule& p);
std::filesystem::path WielrennersBestand(const Poule& p);
std::filesystem::path EtappesBestand(const Poule& p);
std::filesystem::path UitslagenBestand(const Poule& p);

// Loading: bestaat is false when the file is missing (the table is untouched). A file
// shorter than its table loads its complete records and reports an error.
struct LeesUitkomst {
    bool bestaat = false;
    MogelijkeFout fout;
    explicit operator bool() const { return bestaat && !fout; }
};
LeesUitkomst LeesSysteem(Poule& p);
LeesUitkomst LeesDeelnemers(Poule& p);
LeesUitkomst LeesPloegen(Poule& p);
LeesUitkomst LeesWielrenners(Poule& p);
LeesUitkomst LeesEtappes(Poule& p);
LeesUitkomst LeesUitslagen(Poule& p);

// Saving writes the whole table atomically; on an error the old file stays whole.
MogelijkeFout SchrijfSysteem(Poule& p);
MogelijkeFout SchrijfDeelnemers(const Poule& p);
MogelijkeFout SchrijfPloegen(const Poule& p);
MogelijkeFout SchrijfWielrenners(const Poule& p);
MogelijkeFout SchrijfEtappes(const Poule& p);
MogelijkeFout SchrijfUitslagen(const Poule& p);

// The file images, for callers that save several files at once.
struct SysteemBeeld {
    std::string inhoud;
    MogelijkeFout fout; // no key for the password
};
SysteemBeeld BeeldSysteem(Poule& p);
template <class T, int C> std::string BeeldTabel(const Tabel<T, C>& t) {
    return std::string(reinterpret_cast<const char*>(t.records.data()), sizeof(T) * C);
}

// The start-up sequence: defaults, cleared tables, then the six files in their order.
// The first error ends it; what was loaded so far stays. Temporary files that a killed save
// left beside the pool files are removed.
MogelijkeFout LaadPoule(Poule& p);

// The six files of a pool held in memory, in the order of the start-up sequence:
// Koersgok.Sys, .Gok, .Ren, .Eta, .Uit, .Plg; nullopt is a missing file.
using PouleBeelden = std::array<std::optional<std::string_view>, 6>;
// The start-up sequence over files in memory, without touching the disk: a protected password
// is opened with the given key. Errors name the files where LaadPoule would read them.
MogelijkeFout LaadPouleUitGeheugen(Poule& p, const PouleBeelden& beelden,
                                   const std::optional<Sleutel>& sleutel);

} // namespace koersgok
