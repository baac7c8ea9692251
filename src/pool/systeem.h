#pragma once
// What differs between Linux and Windows, in one place: paths from and to UTF-8 text, local
// time, the environment, the user's settings folder and the few file calls that the two
// systems spell differently. Everything else in the program is standard C++.
//
// File calls return descriptors of the C runtime and report errors as errno values, so that
// one Dutch reason (RedenVanFout) serves both systems.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace koersgok {

// A path from UTF-8 text and back. A narrow std::string is not UTF-8 to std::filesystem on
// Windows (it uses the ANSI code page there), so every path made from text goes through these.
std::filesystem::path Utf8Pad(std::string_view utf8);
std::string PadUtf8(const std::filesystem::path& pad);

// The local calendar time of t (thread-safe on both systems).
std::tm LokaleTijd(std::time_t t);

// An environment variable as UTF-8; nullopt when it is not set or empty.
std::optional<std::string> Omgeving(const char* naam);

// The user's folder for the program's own files (the key of the mailbox password):
// $XDG_CONFIG_HOME/koersgok (an absolute XDG_CONFIG_HOME only), else $HOME/.config/koersgok on
// Linux; %APPDATA%\Koersgok on Windows. Empty when the system names none.
std::filesystem::path PersoonlijkeMap();

// What stands under a name, without following a link.
enum class Soort { Geen, Gewoon, Map, Link, Speciaal };
Soort SoortVan(const std::filesystem::path& pad);

// Opens a regular file for reading, without following a link and without blocking; -1 when it
// is missing, a link, not a regular file or unreadable (errno says why).
int OpenGewoonLezen(const std::filesystem::path& pad);
// Creates the name exclusively for writing, without following a link (-1 with errno set, EEXIST
// when something stands there). modus: the POSIX mode of the new file (Windows: the folder's
// access rules apply).
int MaakExclusief(const std::filesystem::path& pad, unsigned modus);
// Opens a regular file for appending, created (with modus) when missing, without following a
// link and without blocking; -1 with errno set (EINVAL: not a regular file).
int OpenVoorToevoegen(const std::filesystem::path& pad, unsigned modus);
// Reads / writes up to n bytes (the count, -1 with errno set) and closes a descriptor.
long LeesBlok(int fd, void* data, std::size_t n);
long SchrijfBlok(int fd, const void* data, std::size_t n);
void SluitBestand(int fd);
// Writes what the system holds of the file to the disk; 0 or an errno value.
int NaarSchijf(int fd);
// Writes the folder's entries (new names) to the disk where the system needs that; 0 or errno.
int MapNaarSchijf(const std::filesystem::path& map);
// Removes a name (a link itself, never what it points to; not a folder); 0 or an errno value
// (ENOENT when nothing stood there).
int VerwijderNaam(const std::filesystem::path& pad);
// A second name for an existing file (a hard link), never replacing one; 0 or an errno value
// (EEXIST when the new name is taken).
int KoppelNieuw(const std::filesystem::path& bestaand, const std::filesystem::path& nieuw);
// Renames van to naar, replacing naar, as one step that survives a crash (Windows:
// MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH; neither file may be open
// there); 0 or an errno value.
int VervangNaam(const std::filesystem::path& van, const std::filesystem::path& naar);
// A new empty folder under basis with a unique name starting with voorvoegsel, only the
// user's; empty on failure.
std::filesystem::path MaakTijdelijkeMap(const std::filesystem::path& basis,
                                        std::string_view voorvoegsel);

#ifdef _WIN32
// UTF-8 from and to the UTF-16 of the Windows API.
std::wstring Utf8NaarBreed(std::string_view utf8);
std::string BreedNaarUtf8(std::wstring_view breed);
// The errno value for a GetLastError() code.
int ErrnoVanWindows(unsigned long fout);
#endif

} // namespace koersgok
