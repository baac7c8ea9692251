#pragma once
// The pool in memory: the six tables, 1-based, and the routines that fill, clear, load
// and save them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "pool/bestand.h"
#include "pool/mappen.h"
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

// A table whose first B slots are those of its file and that grows past them, up to M slots;
// the slots beyond B are stored in an extension file of the same records. It never holds
// fewer than B slots, so a pool that stays within them reads and writes what it always did.
template <class T, int B, int M> struct GroeiTabel {
    static_assert(B >= 1 && M >= B);
    static constexpr int Basis = B;
    static constexpr int Maximum = M;
    std::vector<T> records = std::vector<T>(static_cast<std::size_t>(B));

    // The slots in memory, B up to M: every loop over the table runs up to here.
    int Grootte() const { return static_cast<int>(records.size()); }
    // Makes the table hold exactly n slots (kept within B..M); new slots are zero, which is
    // a cleared record.
    void ZetGrootte(int n) { records.resize(static_cast<std::size_t>(std::clamp(n, B, M))); }
    // Makes room for slot n: false when n lies beyond M.
    bool MaakRuimte(int n) {
        if (n > M)
            return false;
        if (n > Grootte())
            ZetGrootte(n);
        return true;
    }

    T& operator[](int slot) { return records[static_cast<std::size_t>(slot - 1)]; }
    const T& operator[](int slot) const { return records[static_cast<std::size_t>(slot - 1)]; }
    T* begin() { return records.data(); }
    T* end() { return records.data() + records.size(); }
    const T* begin() const { return records.data(); }
    const T* end() const { return records.data() + records.size(); }
};

constexpr int MaxWielrenners = 999;
constexpr int MaxPloegen = 50;
constexpr int MaxEtappes = decltype(TUitslag::Punten)::Hoog;
// Participants: slots 1..BasisDeelnemers in Koersgok.Gok (its fixed size), the rest up to
// MaxDeelnemers in Koersgok.GokX. The score rows likewise in Koersgok.Uit and .UitX.
constexpr int BasisDeelnemers = 999;
constexpr int MaxDeelnemers = 9999;
constexpr int BasisUitslagen = BasisDeelnemers;
constexpr int MaxUitslagen = MaxDeelnemers;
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
    GroeiTabel<TDeelnemer, BasisDeelnemers, MaxDeelnemers> Deelnemers{};
    GroeiTabel<TUitslag, BasisUitslagen, MaxUitslagen> Uitslagen{};

    // Folder where Koersgok.Sys is read; relative folders of the pool are relative to it.
    std::filesystem::path WerkMap = ".";
    // The per-user key of the mailbox password.
    std::filesystem::path SleutelBestand = StandaardSleutelBestand();
    // The folders outside the pool folder that were set on this computer (see mappen.h).
    std::filesystem::path MappenBestand = StandaardMappenBestand();
    // A protected password this user's key could not open: written back as it was read,
    // as long as the password in memory stays empty.
    std::optional<WachtwoordVeld> VreemdWachtwoord;
    // The password field as Koersgok.Sys held it when it was read: written back unchanged when
    // the key cannot be read, so that a save never erases a stored password.
    std::optional<WachtwoordVeld> GelezenWachtwoord;
    // Set by a save that kept the stored password because the key could not be read (UTF-8);
    // the caller shows it.
    std::string WachtwoordMelding;
};

// A slot is occupied when its key text without trailing blanks is not empty.
bool Bezet(const TWielrenner& r);
bool Bezet(const TPloeg& p);
bool Bezet(const TEtappe& e);
bool Bezet(const TDeelnemer& d);

// The score row of a participant slot (the first row that names it), or nullptr.
const TUitslag* ScoreRij(const Poule& p, int deelnemer);

// Whether a number is a participant slot of the pool (1 up to the table's size).
inline bool IsDeelnemerSlot(const Poule& p, int slot) {
    return slot >= 1 && slot <= p.Deelnemers.Grootte();
}
// The number of occupied participant slots.
int AantalDeelnemers(const Poule& p);
// The lowest empty participant slot. When every slot is occupied: the slot after the last one
// while the table can grow (p.Deelnemers.MaakRuimte(slot) makes it), 0 at MaxDeelnemers.
int VrijeDeelnemerSlot(const Poule& p);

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
// The extension files: participant slots and score rows beyond the first 999.
std::filesystem::path DeelnemersExtraBestand(const Poule& p);
std::filesystem::path UitslagenExtraBestand(const Poule& p);

// The pool's own files: the name, where the file lies (Koersgok.Sys: where it is read) and the
// size of a complete file; an extension file (record > 0) holds any number of whole records of
// that size up to grootte. Backups and putting one back go by this one list.
struct PouleBestand {
    const char* naam;
    std::filesystem::path (*pad)(const Poule&);
    std::size_t grootte;
    std::size_t record;
};
const std::vector<PouleBestand>& PouleBestanden();
// Whether a file of this size is a complete file of its kind.
bool HeleGrootte(const PouleBestand& b, std::uintmax_t grootte);

// Loading: bestaat is false when the file is missing (the table is untouched). A file
// shorter than its table loads its complete records and reports an error. The participants
// and the score rows are read with their extension file (a missing one: no slots beyond 999).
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

// Saving writes the whole table atomically; on an error the old file stays whole. The
// participants and the score rows are written with their extension file, in one save.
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
// A growing table's base file: its first Basis slots.
template <class T, int B, int M> std::string BeeldTabel(const GroeiTabel<T, B, M>& t) {
    return std::string(reinterpret_cast<const char*>(t.records.data()), sizeof(T) * B);
}
// The files of the participants (Koersgok.Gok, and .GokX when a slot beyond the first 999 is
// occupied) and of the score rows (Koersgok.Uit, and .UitX when a row beyond the first 999 is
// used). The extension holds the slots from 1000 up to the last one in use. An extension file
// that exists while nothing lies beyond slot 999 is written empty, so that no slot it held
// comes back at the next start.
std::vector<TeSchrijven> DeelnemersBeelden(const Poule& p);
std::vector<TeSchrijven> UitslagenBeelden(const Poule& p);

// Asked for a folder setting of the pool that lies outside the pool folder and was not set on
// this computer: true uses it (and notes it as set here), false puts the setting back to its
// folder inside the pool, in memory.
using VreemdeMapVraag =
    std::function<bool(const MapInstelling& instelling, const std::filesystem::path& map)>;

// The start-up sequence: defaults, cleared tables, then the six files in their order.
// The first error ends it; what was loaded so far stays. A save that was killed halfway is
// undone first, and temporary files that it left beside the pool files are removed. Once
// Koersgok.Sys is read, every folder setting from elsewhere goes to vraag; without vraag (the
// command-line tool) a data folder from elsewhere is an error naming the setting, and nothing
// more is read.
MogelijkeFout LaadPoule(Poule& p, const VreemdeMapVraag& vraag = {});

// The files of a pool held in memory, in the order of the start-up sequence:
// Koersgok.Sys, .Gok, .Ren, .Eta, .Uit, .Plg, then the extensions .GokX and .UitX; nullopt is
// a missing file.
using PouleBeelden = std::array<std::optional<std::string_view>, 8>;
// The start-up sequence over files in memory, without touching the disk: a protected password
// is opened with the given key. Errors name the files where LaadPoule would read them.
MogelijkeFout LaadPouleUitGeheugen(Poule& p, const PouleBeelden& beelden,
                                   const std::optional<Sleutel>& sleutel);

} // namespace koersgok
