#pragma once
// Backups of a pool: a copy of its files in a folder of its own under
// "Reservekopieën/" in the pool folder, named by date and time; the newest ones are kept.
// A backup is written whole or not at all (under a hidden name until complete), and one that
// goes is renamed to a hidden name before it is removed. Its description (Reservekopie.txt)
// names every file with its size: only a backup whose files agree with it is listed.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pool/poule.h"

namespace koersgok {

// What caused a backup; shown in the list of backups.
enum class Aanleiding { Handmatig, Openen, NieuwePoule, Import, Email, Etappe, Terugzetten };

// The Dutch text of a cause (UTF-8), as the list shows it.
std::string AanleidingTekst(Aanleiding a);

// How many backups are kept: making one more removes the oldest beyond this.
inline constexpr int BewaardeReservekopieen = 30;

// The name of the backup folder inside the pool folder (UTF-8).
inline constexpr const char* ReservekopieMapNaam = "Reservekopie\xC3\xAB"
                                                   "n";

// The backup folder of a pool: in its working folder, beside Koersgok.Sys.
std::filesystem::path ReservekopieMap(const Poule& p);
// An error when the backup folder is a link (backups would go where it points) or no folder;
// none when it is a folder or does not exist yet. Nothing is made, listed or removed then.
MogelijkeFout ControleerReservekopieMap(const Poule& p);

struct Reservekopie {
    std::filesystem::path map; // the folder of this backup
    std::string tijdstip;      // "dd-mm-yyyy hh:mm:ss"
    std::string aanleiding;    // UTF-8, AanleidingTekst of its cause
    int deelnemers = 0;        // occupied participant slots in it
    int etappes = 0;           // occupied stage slots in it
};

using Tijdstip = std::chrono::system_clock::time_point;

struct ReservekopieUitkomst {
    std::optional<Reservekopie> kopie; // none made (and no error): the pool has no files yet
    MogelijkeFout fout;
};

// Copies the pool files as they are on disk (Koersgok.Sys from the working folder, the
// others from the data folder; a missing file is left out) into a new backup, then removes
// the oldest backups beyond BewaardeReservekopieen. A pool without any file gets none.
ReservekopieUitkomst MaakReservekopie(const Poule& p, Aanleiding a,
                                      Tijdstip nu = std::chrono::system_clock::now());

// The backup made when a pool is opened: at most one a day, so none when a backup made at
// opening carries today's date (local time).
ReservekopieUitkomst MaakOpeningsKopie(const Poule& p,
                                       Tijdstip nu = std::chrono::system_clock::now());

// The whole backups of the pool, newest first.
std::vector<Reservekopie> Reservekopieen(const Poule& p);

// Asked when the backup before an operation cannot be made: true goes on without it.
using ZonderReservekopie = std::function<bool(const BestandsFout&)>;

// Makes the backup before an operation. On an error doorgaan decides: true when the
// operation may go on (a backup was made, there was nothing to copy, or doorgaan said so).
bool BeveiligMetReservekopie(const Poule& p, Aanleiding a, const ZonderReservekopie& doorgaan);

struct TerugzetUitkomst {
    bool teruggezet = false; // false: stopped (error, or no backup of the present state)
    MogelijkeFout fout;
};

// Puts a backup back: refuses one that is not whole (the error names what is missing), reads
// it, makes a backup of the present state first (doorgaan decides when that fails), then
// writes its files over the pool's and removes the pool files the backup does not hold, in one
// transaction (see SchrijfVeilig): after a kill the pool is wholly the old or the restored
// state. The caller loads the pool again.
TerugzetUitkomst ZetReservekopieTerug(const Poule& p, const Reservekopie& kopie,
                                      const ZonderReservekopie& doorgaan);

} // namespace koersgok
