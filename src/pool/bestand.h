#pragma once
// File plumbing of the pool: errors as values, folder texts to paths, and the atomic save.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/testnaad.h"

namespace koersgok {

// An I/O error: the file concerned and the system's reason. Texts are UTF-8.
struct BestandsFout {
    std::filesystem::path bestand;
    std::string actie; // "lezen", "schrijven", ...
    std::string reden;

    // "Fout bij het schrijven van bestand <naam>: <reden>", without control characters.
    std::string Tekst() const;
};

using MogelijkeFout = std::optional<BestandsFout>;

// The Dutch reason for an errno value (the system's own text for the rarer ones).
std::string RedenVanFout(int foutnummer);

// A folder text as stored in the pool (Windows-1252; '\' or '/' separate folders) as a path.
// An empty text is the working folder; a relative folder is relative to the working folder.
std::filesystem::path PadVanMap(std::string_view map, const std::filesystem::path& werkMap);

// Who may read a file that a save creates: its owner only (0600: analyses, reports) or everyone
// the user's umask allows (pages meant to be published); a file that exists keeps its mode,
// without setuid, setgid, sticky and world-write bits. The pool's own files (Poule) are always
// written 0600, whatever mode the old file had, and an old one without write permission for
// its owner (read-only) stops the save instead of being replaced.
enum class Toegang { Eigenaar, Iedereen, Poule };

// One file to save: its target and its whole contents; or, with verwijder, a target that the
// save removes (in the same transaction as the files it writes).
struct TeSchrijven {
    std::filesystem::path doel;
    std::string inhoud;
    Toegang toegang = Toegang::Eigenaar;
    bool verwijder = false;
};

// Writes every file completely (flushed to disk) before any target is replaced, then
// replaces the targets one by one by a rename. Each target is at every moment either the
// whole old or the whole new file, also when the program is killed. The old files are
// kept under a second name until all targets are replaced: when one cannot be replaced,
// those replaced before it are put back (a target that did not exist is removed again), so
// on an error no target is changed. The temporary files carry a name only during the
// renames (Linux: the new contents are written to an unnamed file first); what a killed
// save leaves is removed by the next save of that file or by RuimOnderbrokenOpslagOp.
// No link is followed: every temporary name is created new (see MaakNieuwBestand), and a
// target that is a link is replaced by the file, its destination left alone. A target that is
// a pipe, socket or device is refused.
//
// With a journal folder (the pool folder) a save of several files is one transaction, also
// when the program is killed: before the first target is replaced, a journal in that folder
// names every target and whether it existed; it is removed once every target is in place.
// HerstelOnderbrokenOpslag, at the next load, puts back what a killed save had replaced.
MogelijkeFout SchrijfVeilig(const std::vector<TeSchrijven>& bestanden,
                            const std::filesystem::path& journaalMap = {});
inline MogelijkeFout SchrijfVeilig(const std::filesystem::path& doel, std::string inhoud,
                                   Toegang toegang = Toegang::Eigenaar) {
    return SchrijfVeilig(std::vector<TeSchrijven>{{doel, std::move(inhoud), toegang}});
}

// Creates a file under a temporary name for writing and returns its descriptor (-1 with
// errno set on failure). What stands under the name, unless it is a folder, is removed first
// (a link included, never what it points to); the name is then created exclusively and
// without following a link (O_CREAT | O_EXCL | O_NOFOLLOW), so that the bytes written go into
// a new file of this user and nowhere else. Its mode: that of the file doel when doel is a
// regular file, else as toegang says.
int MaakNieuwBestand(const std::filesystem::path& naam, const std::filesystem::path& doel,
                     Toegang toegang);

// The temporary names of a target during a save: its new contents ("Koersgok.Sys.nieuw")
// and its old file kept until every target of the save is replaced ("Koersgok.Sys.oud~").
std::filesystem::path NieuwNaam(const std::filesystem::path& doel);
std::filesystem::path OudNaam(const std::filesystem::path& doel);
// Removes what an interrupted save of the target left beside it under those names: anything
// but a folder, a link included (the link itself, never what it points to).
void RuimOnderbrokenOpslagOp(const std::filesystem::path& doel);

// The journal of a save in progress, in the journal folder.
std::filesystem::path JournaalNaam(const std::filesystem::path& journaalMap);
// Puts back what a save that was killed after its journal was written had replaced: every
// target whose folder is one of mappen gets its old file again (a target that did not exist
// is removed). Only pool files ("Koersgok.*") are touched, so a journal that came with a pool
// from elsewhere cannot make this remove other files. With afronden the journal goes after
// that; without it the journal stays for a later call that knows every folder (the data
// folder is known only once Koersgok.Sys is read). Returns whether there was a journal.
bool HerstelOnderbrokenOpslag(const std::filesystem::path& journaalMap,
                              const std::vector<std::filesystem::path>& mappen, bool afronden);

// Renames and removes a name (a file, a link or an empty folder; not what a link points to)
// through the test seams; 0 or an errno value. Every rename and removal of a save, a backup
// and its clean-up goes through these, so that a test can stop the program after any of them.
int HernoemNaam(const std::filesystem::path& van, const std::filesystem::path& naar);
int WisNaam(const std::filesystem::path& naam);

// Reads up to max bytes of a file (bestaat false with no error: the file does not exist). The
// file is opened without blocking and must be a regular file: a pipe, socket or device is
// refused with an error, so that a planted pipe cannot hang the program.
struct Gelezen {
    bool bestaat = false;
    std::string inhoud;
    MogelijkeFout fout;
};
Gelezen LeesBestand(const std::filesystem::path& pad, std::size_t max);
// The same for a side file the program keeps beside the pool files (payments, the mailbox's
// memory and lists): a link there is not followed but refused with an error, as a folder, pipe,
// socket or device is, so that what such a file holds never comes from elsewhere.
Gelezen LeesEigenBestand(const std::filesystem::path& pad, std::size_t max);

namespace testnaad {
// Replaces the write of a block into a temporary file; returns the number of bytes written
// and sets errno when it wrote fewer. Tests use it to make a save fail part-way, through
// the guard: VervangSchrijfBlok naad([](...) { ... });
using SchrijfBlok = std::function<std::size_t(std::FILE*, const char*, std::size_t)>;
extern SchrijfBlok schrijfBlok;
struct VervangSchrijfBlok : Vervanging<SchrijfBlok> {
    explicit VervangSchrijfBlok(SchrijfBlok blok) : Vervanging(schrijfBlok, std::move(blok)) {}
};
// Replaces a rename (HernoemNaam: a complete new file over its target, an old file put back,
// a journal or a backup folder into place); returns 0 or an errno value. Tests use it to make
// one rename of a save fail, or to stop the program right after one:
// VervangHernoem naad([](...) { ... });
using Hernoem =
    std::function<int(const std::filesystem::path& van, const std::filesystem::path& naar)>;
extern Hernoem hernoem;
struct VervangHernoem : Vervanging<Hernoem> {
    explicit VervangHernoem(Hernoem h) : Vervanging(hernoem, std::move(h)) {}
};
// Replaces the removal of a name (WisNaam); returns 0 or an errno value.
using Verwijder = std::function<int(const std::filesystem::path& naam)>;
extern Verwijder verwijder;
struct VervangVerwijder : Vervanging<Verwijder> {
    explicit VervangVerwijder(Verwijder v) : Vervanging(verwijder, std::move(v)) {}
};
// Turns off the unnamed new file (O_TMPFILE) and the hard link that keeps the old file, so
// that tests take the routes of file systems without them: VervangRoute naad({true, true});
struct Route {
    bool zonderNaamloos = false;
    bool zonderHardeLink = false;
};
extern Route route;
struct VervangRoute : Vervanging<Route> {
    explicit VervangRoute(Route r) : Vervanging(route, r) {}
};
} // namespace testnaad

} // namespace koersgok
