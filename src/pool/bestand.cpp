#include "pool/bestand.h"

#include "pool/systeem.h"
#include "pool/tekst.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <algorithm>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace koersgok {

namespace testnaad {
SchrijfBlok schrijfBlok;
Hernoem hernoem;
Route route;
} // namespace testnaad

std::string BestandsFout::Tekst() const {
    return "Fout bij het " + actie + " van bestand " + PadUtf8(bestand) + ": " + reden;
}

std::string RedenVanFout(int nr) {
    switch (nr) {
    case ENOENT:
        return "Het systeem kan het opgegeven pad niet vinden.";
    case ENOTDIR:
        return "Een deel van het pad is geen map.";
    case EISDIR:
        return "Het pad is een map, geen bestand.";
    case EACCES:
    case EPERM:
        return "Toegang geweigerd.";
    case ENOSPC:
        return "Er is onvoldoende ruimte op de schijf.";
    case EROFS:
        return "De schijf is alleen-lezen.";
    case EIO:
        return "Fout bij het lezen of schrijven van de schijf.";
    case ENAMETOOLONG:
        return "De bestandsnaam is te lang.";
#ifdef EDQUOT
    case EDQUOT:
        return "Het schijfquotum is overschreden.";
#endif
    default:
        return std::strerror(nr);
    }
}

std::filesystem::path PadVanMap(std::string_view map, const std::filesystem::path& werkMap) {
    std::string tekst = Cp1252NaarUtf8(map);
    for (char& c : tekst)
        if (c == '\\')
            c = '/';
    if (tekst.empty())
        return werkMap;
    const std::filesystem::path pad = Utf8Pad(tekst);
    if (pad.is_absolute())
        return pad.lexically_normal();
    return (werkMap / pad).lexically_normal();
}

std::filesystem::path NieuwNaam(const std::filesystem::path& doel) {
    std::filesystem::path t = doel;
    t += ".nieuw";
    return t;
}

std::filesystem::path OudNaam(const std::filesystem::path& doel) {
    std::filesystem::path t = doel;
    t += ".oud~";
    return t;
}

namespace {

// "... is geen gewoon bestand": a pipe, socket or device under a pool file's name.
constexpr const char* GeenGewoonBestand =
    "Dit is geen gewoon bestand maar een pijp, socket of apparaat; verwijder of hernoem het.";

} // namespace

// The saves and reads: POSIX calls here, the Windows API after #else.
#ifndef _WIN32

namespace {

// Removes what stands under the name unless it is a folder (a link itself, not its target).
void RuimRestOp(const std::filesystem::path& naam) {
    ::unlink(naam.c_str()); // fails harmlessly on a folder (EISDIR) and on a missing name
}

bool Speciaal(mode_t m) {
    return S_ISFIFO(m) || S_ISCHR(m) || S_ISBLK(m) || S_ISSOCK(m);
}

} // namespace

void RuimOnderbrokenOpslagOp(const std::filesystem::path& doel) {
    RuimRestOp(NieuwNaam(doel));
    RuimRestOp(OudNaam(doel));
}

int MaakNieuwBestand(const std::filesystem::path& naam, const std::filesystem::path& doel,
                     Toegang toegang) {
    struct stat oud;
    const bool heeftModus = ::lstat(doel.c_str(), &oud) == 0 && S_ISREG(oud.st_mode);
    RuimRestOp(naam);
    const mode_t modus = toegang == Toegang::Eigenaar ? 0600 : 0666;
    const int fd =
        ::open(naam.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
    if (fd >= 0 && heeftModus && ::fchmod(fd, oud.st_mode & 07777) != 0) {
        const int fout = errno;
        ::close(fd);
        ::unlink(naam.c_str());
        errno = fout;
        return -1;
    }
    return fd;
}

namespace {

std::size_t SchrijfBlokStandaard(std::FILE* f, const char* data, std::size_t n) {
    return std::fwrite(data, 1, n, f);
}

int HernoemStandaard(const std::filesystem::path& van, const std::filesystem::path& naar) {
    return ::rename(van.c_str(), naar.c_str()) == 0 ? 0 : errno;
}

int Fout(int nr) {
    return nr ? nr : EIO;
}

// One file of a save on its way to its target.
struct Onderweg {
    const TeSchrijven* bestand = nullptr;
    std::FILE* nieuw = nullptr; // the complete new contents, open
    bool naamloos = false;      // written without a name (O_TMPFILE), linked at the rename
    int oud = -1;               // the old target when it is a regular file, held open
    bool isLink = false;        // the old target is a link (replaced, never followed)
    bool bewaard = false;       // the old target also has its OudNaam
    bool vervangen = false;     // the new file is in place

    const std::filesystem::path& doel() const { return bestand->doel; }
};

// An unnamed file in the target's folder, where the system can make one, with the mode of the
// old target (held open in oud) or as toegang says.
std::FILE* OpenNaamloos(const std::filesystem::path& doel, int oud, Toegang toegang) {
#if defined(O_TMPFILE)
    // The file gets its name through /proc at the rename; without /proc, write it named.
    static const bool kan = ::access("/proc/self/fd", X_OK) == 0;
    if (!kan || testnaad::route.zonderNaamloos)
        return nullptr;
    std::filesystem::path map = doel.parent_path();
    if (map.empty())
        map = ".";
    const int fd = ::open(map.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC,
                          toegang == Toegang::Eigenaar ? 0600 : 0666);
    if (fd < 0)
        return nullptr; // not supported here (or the folder is missing: the named try says so)
    struct stat st;
    if (oud >= 0 && (::fstat(oud, &st) != 0 || ::fchmod(fd, st.st_mode & 07777) != 0)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f)
        ::close(fd);
    return f;
#else
    (void)doel;
    (void)oud;
    (void)toegang;
    return nullptr;
#endif
}

// Writes the new contents completely and flushes them to disk; the file stays open.
MogelijkeFout SchrijfNieuw(Onderweg& o) {
    const std::string& inhoud = o.bestand->inhoud;
    o.nieuw = OpenNaamloos(o.doel(), o.oud, o.bestand->toegang);
    o.naamloos = o.nieuw != nullptr;
    if (!o.nieuw) {
        errno = 0;
        const int fd = MaakNieuwBestand(NieuwNaam(o.doel()), o.doel(), o.bestand->toegang);
        if (fd >= 0 && !(o.nieuw = ::fdopen(fd, "wb")))
            ::close(fd);
        if (!o.nieuw)
            return BestandsFout{o.doel(), "schrijven", RedenVanFout(Fout(errno))};
    }
    const auto& blok = testnaad::schrijfBlok ? testnaad::schrijfBlok : SchrijfBlokStandaard;
    errno = 0;
    const std::size_t geschreven = blok(o.nieuw, inhoud.data(), inhoud.size());
    int fout = geschreven == inhoud.size() ? 0 : Fout(errno);
    if (!fout && std::fflush(o.nieuw) != 0)
        fout = Fout(errno);
    if (!fout && ::fsync(fileno(o.nieuw)) != 0)
        fout = Fout(errno);
    if (fout)
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    return std::nullopt;
}

// Looks at the old target without following a link: a regular file is held open (its mode
// goes to the new file; see SchrijfVeilig for why it stays open), a link is noted, a pipe,
// socket or device is refused; a folder in the way fails at the rename.
MogelijkeFout OpenOud(Onderweg& o) {
    struct stat st;
    if (::lstat(o.doel().c_str(), &st) != 0)
        return std::nullopt; // no old target (or one that cannot be seen: the writes say so)
    if (S_ISLNK(st.st_mode)) {
        o.isLink = true;
        return std::nullopt;
    }
    if (Speciaal(st.st_mode))
        return BestandsFout{o.doel(), "schrijven", GeenGewoonBestand};
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    o.oud = ::open(o.doel().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (o.oud >= 0 && (::fstat(o.oud, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(o.oud); // replaced by something else since the look
        o.oud = -1;
        return BestandsFout{o.doel(), "schrijven", GeenGewoonBestand};
    }
    return std::nullopt;
}

// Copies the old target (open as o.oud) to its second name, created new, on a file system
// without hard links.
int KopieerOud(const Onderweg& o) {
    const int naar = MaakNieuwBestand(OudNaam(o.doel()), o.doel(), o.bestand->toegang);
    if (naar < 0)
        return Fout(errno);
    int fout = 0;
    char blok[1 << 16];
    for (off_t plek = 0;;) {
        const ssize_t n = ::pread(o.oud, blok, sizeof blok, plek);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fout = n < 0 ? Fout(errno) : 0;
            break;
        }
        for (ssize_t gedaan = 0; gedaan < n && !fout;) {
            const ssize_t w = ::write(naar, blok + gedaan, static_cast<std::size_t>(n - gedaan));
            if (w < 0 && errno != EINTR)
                fout = Fout(errno);
            gedaan += w > 0 ? w : 0;
        }
        if (fout)
            break;
        plek += n;
    }
    if (!fout && ::fsync(naar) != 0)
        fout = Fout(errno);
    if (::close(naar) != 0 && !fout)
        fout = Fout(errno);
    if (fout)
        ::unlink(OudNaam(o.doel()).c_str());
    return fout;
}

// A second name for the old target, so that it can be put back. A hard link where the file
// system has them (linking a link links the link itself), else a copy of the open old file;
// the second name is always new, never something that stood there.
MogelijkeFout BewaarOud(Onderweg& o) {
    if (o.oud < 0 && !o.isLink)
        return std::nullopt; // nothing to keep
    int fout = EPERM;        // as a file system without hard links answers
    if (!testnaad::route.zonderHardeLink)
        fout = ::link(o.doel().c_str(), OudNaam(o.doel()).c_str()) == 0 ? 0 : Fout(errno);
    if (fout && fout != EEXIST && o.oud >= 0)
        fout = KopieerOud(o);
    if (fout)
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    o.bewaard = true;
    return std::nullopt;
}

// Puts the new file in place of the target.
MogelijkeFout Vervang(Onderweg& o) {
    const std::filesystem::path tijdelijk = NieuwNaam(o.doel());
    if (o.naamloos) {
        const std::string fd = "/proc/self/fd/" + std::to_string(fileno(o.nieuw));
        if (::linkat(AT_FDCWD, fd.c_str(), AT_FDCWD, tijdelijk.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return BestandsFout{o.doel(), "schrijven", RedenVanFout(Fout(errno))};
    }
    const auto& hernoem = testnaad::hernoem ? testnaad::hernoem : HernoemStandaard;
    if (const int fout = hernoem(tijdelijk, o.doel())) {
        std::error_code ec;
        std::filesystem::remove(tijdelijk, ec);
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    }
    o.vervangen = true;
    return std::nullopt;
}

// After a failure: the targets replaced so far get their old file back, and every
// temporary name goes.
void ZetTerug(std::vector<Onderweg>& alle) {
    std::error_code ec;
    for (Onderweg& o : alle) {
        if (o.vervangen) {
            if (o.bewaard)
                o.bewaard = ::rename(OudNaam(o.doel()).c_str(), o.doel().c_str()) != 0;
            else
                std::filesystem::remove(o.doel(), ec); // it did not exist before
        }
        if (!o.naamloos)
            std::filesystem::remove(NieuwNaam(o.doel()), ec);
    }
}

// Removes the kept old names, then closes the files (where the blocks of replaced files are
// freed, with every name final).
void Sluit(std::vector<Onderweg>& alle) {
    std::error_code ec;
    for (Onderweg& o : alle)
        if (o.bewaard)
            std::filesystem::remove(OudNaam(o.doel()), ec);
    for (Onderweg& o : alle) {
        if (o.nieuw)
            std::fclose(o.nieuw);
        if (o.oud >= 0)
            ::close(o.oud);
    }
}

} // namespace

MogelijkeFout SchrijfVeilig(const std::vector<TeSchrijven>& bestanden) {
    std::vector<Onderweg> alle(bestanden.size());
    for (std::size_t i = 0; i < bestanden.size(); ++i)
        alle[i].bestand = &bestanden[i];
    // What an interrupted save left is in the way of the names used here.
    for (const TeSchrijven& b : bestanden)
        RuimOnderbrokenOpslagOp(b.doel);

    auto mislukt = [&alle](BestandsFout fout) -> MogelijkeFout {
        ZetTerug(alle);
        Sluit(alle);
        return fout;
    };
    // Each step for every file before the next step starts:
    // - the old targets are opened first and stay open until the end: a rename that takes
    //   away the last name of an old file then does not free its blocks (slow on some file
    //   systems) while temporary names exist; that happens at the close, when every name is
    //   final;
    // - every new file is complete on disk before anything is replaced;
    // - then the old files are kept aside and the new ones take their names.
    for (const auto stap : {OpenOud, SchrijfNieuw, BewaarOud, Vervang})
        for (Onderweg& o : alle)
            if (auto fout = stap(o))
                return mislukt(*fout);
    Sluit(alle);
    return std::nullopt;
}

Gelezen LeesBestand(const std::filesystem::path& pad, std::size_t max) {
    Gelezen uit;
    errno = 0;
    const int fd = ::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            uit.bestaat = true;
            uit.fout = BestandsFout{pad, "lezen", RedenVanFout(Fout(errno))};
        }
        return uit;
    }
    uit.bestaat = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const bool map = S_ISDIR(st.st_mode);
        uit.fout = BestandsFout{pad, "lezen", map ? RedenVanFout(EISDIR) : GeenGewoonBestand};
        ::close(fd);
        return uit;
    }
    uit.inhoud.resize(max);
    std::size_t n = 0;
    while (n < max) {
        const ssize_t r = ::read(fd, uit.inhoud.data() + n, max - n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            uit.fout = BestandsFout{pad, "lezen", RedenVanFout(Fout(errno))};
        if (r <= 0)
            break;
        n += static_cast<std::size_t>(r);
    }
    uit.inhoud.resize(n);
    ::close(fd);
    return uit;
}

#else // _WIN32

// Windows: a file cannot be renamed or replaced while it is open, so each new file is written,
// flushed to disk (FlushFileBuffers) and closed before any target is replaced, and no old
// target is held open. The old target keeps a second name (a hard link, else a copy) until
// every target is replaced, as on Linux. Windows has no POSIX modes: a new file gets the
// access rules of its folder, so Toegang has no effect here.

namespace {

std::size_t SchrijfBlokStandaard(std::FILE* f, const char* data, std::size_t n) {
    return std::fwrite(data, 1, n, f);
}

int Fout(int nr) {
    return nr ? nr : EIO;
}

// Removes what stands under the name unless it is a folder (a link itself, not its target).
void RuimRestOp(const std::filesystem::path& naam) {
    VerwijderNaam(naam);
}

struct Onderweg {
    const TeSchrijven* bestand = nullptr;
    bool nieuwGemaakt = false; // NieuwNaam exists (complete once SchrijfNieuw succeeded)
    bool bestond = false;      // the target existed (a file or a link)
    bool bewaard = false;      // the old target also has its OudNaam
    bool vervangen = false;    // the new file is in place

    const std::filesystem::path& doel() const { return bestand->doel; }
};

MogelijkeFout BekijkOud(Onderweg& o) {
    switch (SoortVan(o.doel())) {
    case Soort::Speciaal:
        return BestandsFout{o.doel(), "schrijven", GeenGewoonBestand};
    case Soort::Gewoon:
    case Soort::Link:
        o.bestond = true;
        break;
    case Soort::Geen:
    case Soort::Map: // a folder in the way fails at the rename
        break;
    }
    return std::nullopt;
}

// Writes the new contents under NieuwNaam, flushes them to disk and closes the file.
MogelijkeFout SchrijfNieuw(Onderweg& o) {
    const std::string& inhoud = o.bestand->inhoud;
    errno = 0;
    const int fd = MaakNieuwBestand(NieuwNaam(o.doel()), o.doel(), o.bestand->toegang);
    if (fd < 0)
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(Fout(errno))};
    o.nieuwGemaakt = true;
    std::FILE* f = ::_fdopen(fd, "wb");
    if (!f) {
        SluitBestand(fd);
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(Fout(errno))};
    }
    const auto& blok = testnaad::schrijfBlok ? testnaad::schrijfBlok : SchrijfBlokStandaard;
    errno = 0;
    const std::size_t geschreven = blok(f, inhoud.data(), inhoud.size());
    int fout = geschreven == inhoud.size() ? 0 : Fout(errno);
    if (!fout && std::fflush(f) != 0)
        fout = Fout(errno);
    if (!fout)
        fout = NaarSchijf(::_fileno(f));
    if (std::fclose(f) != 0 && !fout)
        fout = Fout(errno);
    if (fout)
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    return std::nullopt;
}

// A second name for the old target: a hard link, else (a file system without them) a copy;
// the second name is always new.
MogelijkeFout BewaarOud(Onderweg& o) {
    if (!o.bestond)
        return std::nullopt;
    const std::filesystem::path oud = OudNaam(o.doel());
    int fout = EPERM; // as a file system without hard links answers
    if (!testnaad::route.zonderHardeLink)
        fout = KoppelNieuw(o.doel(), oud);
    if (fout && fout != EEXIST) {
        fout = CopyFileExW(o.doel().c_str(), oud.c_str(), nullptr, nullptr, nullptr,
                           COPY_FILE_FAIL_IF_EXISTS | COPY_FILE_COPY_SYMLINK)
                   ? 0
                   : ErrnoVanWindows(GetLastError());
    }
    if (fout)
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    o.bewaard = true;
    return std::nullopt;
}

MogelijkeFout Vervang(Onderweg& o) {
    const std::filesystem::path tijdelijk = NieuwNaam(o.doel());
    const auto& hernoem = testnaad::hernoem ? testnaad::hernoem : VervangNaam;
    if (const int fout = hernoem(tijdelijk, o.doel()))
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    o.nieuwGemaakt = false;
    o.vervangen = true;
    return std::nullopt;
}

// After a failure: the targets replaced so far get their old file back, and every
// temporary name goes (every file is closed by now, so Windows lets them go).
void ZetTerug(std::vector<Onderweg>& alle) {
    for (Onderweg& o : alle) {
        if (o.vervangen) {
            if (o.bewaard)
                o.bewaard = VervangNaam(OudNaam(o.doel()), o.doel()) != 0;
            else
                VerwijderNaam(o.doel()); // it did not exist before
        }
        if (o.nieuwGemaakt)
            VerwijderNaam(NieuwNaam(o.doel()));
    }
}

void RuimBewaardOp(std::vector<Onderweg>& alle) {
    for (Onderweg& o : alle)
        if (o.bewaard)
            VerwijderNaam(OudNaam(o.doel()));
}

} // namespace

void RuimOnderbrokenOpslagOp(const std::filesystem::path& doel) {
    RuimRestOp(NieuwNaam(doel));
    RuimRestOp(OudNaam(doel));
}

int MaakNieuwBestand(const std::filesystem::path& naam, const std::filesystem::path&, Toegang) {
    RuimRestOp(naam);
    return MaakExclusief(naam, 0600);
}

MogelijkeFout SchrijfVeilig(const std::vector<TeSchrijven>& bestanden) {
    std::vector<Onderweg> alle(bestanden.size());
    for (std::size_t i = 0; i < bestanden.size(); ++i)
        alle[i].bestand = &bestanden[i];
    for (const TeSchrijven& b : bestanden)
        RuimOnderbrokenOpslagOp(b.doel);
    for (const auto stap : {BekijkOud, SchrijfNieuw, BewaarOud, Vervang})
        for (Onderweg& o : alle)
            if (auto fout = stap(o)) {
                ZetTerug(alle);
                RuimBewaardOp(alle);
                return fout;
            }
    RuimBewaardOp(alle);
    return std::nullopt;
}

Gelezen LeesBestand(const std::filesystem::path& pad, std::size_t max) {
    Gelezen uit;
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is told apart.
    HANDLE h = CreateFileW(pad.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const int fout = ErrnoVanWindows(GetLastError());
        if (fout != ENOENT && fout != ENOTDIR) {
            uit.bestaat = true;
            uit.fout = BestandsFout{pad, "lezen", RedenVanFout(fout)};
        }
        return uit;
    }
    uit.bestaat = true;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool schijf = GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info);
    if (!schijf || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        uit.fout = BestandsFout{pad, "lezen", schijf ? RedenVanFout(EISDIR) : GeenGewoonBestand};
        CloseHandle(h);
        return uit;
    }
    uit.inhoud.resize(max);
    std::size_t n = 0;
    while (n < max) {
        DWORD r = 0;
        const DWORD vraag = static_cast<DWORD>(std::min<std::size_t>(max - n, 1u << 30));
        if (!ReadFile(h, uit.inhoud.data() + n, vraag, &r, nullptr)) {
            uit.fout = BestandsFout{pad, "lezen", RedenVanFout(ErrnoVanWindows(GetLastError()))};
            break;
        }
        if (r == 0)
            break;
        n += r;
    }
    uit.inhoud.resize(n);
    CloseHandle(h);
    return uit;
}

#endif // _WIN32

} // namespace koersgok
