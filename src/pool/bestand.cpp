#include "pool/bestand.h"

#include "pool/systeem.h"
#include "pool/tekst.h"

#include <algorithm>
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
Verwijder verwijder;
Route route;
} // namespace testnaad

std::string BestandsFout::Tekst() const {
    // The path may come from the pool (a folder setting) or from outside: no control
    // characters reach a terminal or a window.
    return ZonderStuurtekens("Fout bij het " + actie + " van bestand " + PadUtf8(bestand) + ": " +
                             reden);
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
    case EEXIST:
    case ENOTEMPTY:
        return "Er staat al iets met deze naam in de weg (een map?); verwijder of hernoem het.";
#ifdef ELOOP
    case ELOOP:
        return "Het pad bevat een koppeling die niet gevolgd wordt.";
#endif
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return "Het bestand is in gebruik.";
    case EXDEV:
        return "Het bestand kan niet naar een andere schijf worden verplaatst.";
    case EMFILE:
    case ENFILE:
        return "Er zijn te veel bestanden open.";
    case EINVAL:
        return "De naam of de bewerking is ongeldig.";
    case EFBIG:
        return "Het bestand is te groot.";
    case EMLINK:
        return "Er zijn te veel koppelingen naar het bestand.";
    case ENXIO:
    case ENODEV:
        return "Het apparaat bestaat niet.";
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

int HernoemNaam(const std::filesystem::path& van, const std::filesystem::path& naar) {
    if (testnaad::hernoem)
        return testnaad::hernoem(van, naar);
    return VervangNaam(van, naar);
}

int WisNaam(const std::filesystem::path& naam) {
    if (testnaad::verwijder)
        return testnaad::verwijder(naam);
    std::error_code ec;
    if (!std::filesystem::remove(naam, ec) && !ec)
        return ENOENT;
    return ec.value();
}

std::filesystem::path JournaalNaam(const std::filesystem::path& journaalMap) {
    return journaalMap / ".koersgok-journaal";
}

namespace {

// The journal: a first line, a line per target ("oud PAD": the old file is kept under its
// OudNaam; "nieuw PAD": the target did not exist), a last line. PAD is relative to the
// journal's folder when the target lies in it or below it, else absolute; '%', CR and LF in
// it are written as %25, %0D, %0A.
constexpr std::string_view JournaalKop = "koersgok-journaal 1";
constexpr std::string_view JournaalEinde = "einde";

std::filesystem::path Absoluut(const std::filesystem::path& pad) {
    std::error_code ec;
    std::filesystem::path uit = std::filesystem::absolute(pad, ec);
    return (ec ? pad : uit).lexically_normal();
}

std::string Utf8Van(const std::filesystem::path& pad) {
    const std::u8string u = pad.generic_u8string();
    return std::string(u.begin(), u.end());
}

std::filesystem::path PadVanUtf8(std::string_view tekst) {
    return std::filesystem::path(std::u8string(tekst.begin(), tekst.end()));
}

std::string JournaalPad(const std::filesystem::path& doel, const std::filesystem::path& map) {
    const std::filesystem::path abs = Absoluut(doel);
    const std::filesystem::path rel = abs.lexically_relative(Absoluut(map));
    const bool binnen = !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
    std::string uit;
    for (char c : Utf8Van(binnen ? rel : abs)) {
        if (c == '%')
            uit += "%25";
        else if (c == '\n')
            uit += "%0A";
        else if (c == '\r')
            uit += "%0D";
        else
            uit += c;
    }
    return uit;
}

// A path from the journal, or nullopt when the line cannot be ours: a relative path that
// leaves the journal's folder.
std::optional<std::filesystem::path> LeesJournaalPad(std::string_view tekst,
                                                     const std::filesystem::path& map) {
    std::string ruw;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        const std::string_view teken = tekst.substr(i, 3);
        if (teken == "%25" || teken == "%0A" || teken == "%0D") {
            ruw += teken == "%25" ? '%' : teken == "%0A" ? '\n' : '\r';
            i += 2;
        } else {
            ruw += tekst[i];
        }
    }
    const std::filesystem::path pad = PadVanUtf8(ruw);
    if (pad.empty())
        return std::nullopt;
    if (pad.is_absolute())
        return pad.lexically_normal();
    for (const auto& deel : pad)
        if (deel == "..")
            return std::nullopt;
    return (Absoluut(map) / pad).lexically_normal();
}

// Flushes a folder's entries (the names made or removed in it) to the disk.
void SyncMap(const std::filesystem::path& map) {
    MapNaarSchijf(map.empty() ? std::filesystem::path(".") : map);
}

// One target in the journal: whether its old file is kept under its OudNaam (else the target
// did not exist), and the target.
using JournaalRegel = std::pair<bool, std::filesystem::path>;

// Writes the journal of the save whole under its own name (a temporary name first).
MogelijkeFout SchrijfJournaal(const std::vector<JournaalRegel>& regels,
                              const std::filesystem::path& map) {
    std::string tekst = std::string(JournaalKop) + "\n";
    for (const auto& [oud, doel] : regels)
        tekst += (oud ? "oud " : "nieuw ") + JournaalPad(doel, map) + "\n";
    tekst += std::string(JournaalEinde) + "\n";
    const std::filesystem::path naam = JournaalNaam(map);
    const std::filesystem::path tijdelijk = NieuwNaam(naam);
    errno = 0;
    const int fd = MaakNieuwBestand(tijdelijk, naam, Toegang::Eigenaar);
    int fout = fd < 0 ? (errno ? errno : EIO) : 0;
    for (std::size_t gedaan = 0; !fout && gedaan < tekst.size();) {
        const long w = SchrijfBlok(fd, tekst.data() + gedaan, tekst.size() - gedaan);
        if (w < 0 && errno != EINTR)
            fout = errno ? errno : EIO;
        gedaan += w > 0 ? static_cast<std::size_t>(w) : 0;
    }
    if (!fout)
        fout = NaarSchijf(fd);
    if (fd >= 0)
        SluitBestand(fd);
    if (!fout)
        fout = VervangNaam(tijdelijk, naam);
    if (fout) {
        VerwijderNaam(tijdelijk);
        return BestandsFout{naam, "schrijven", RedenVanFout(fout)};
    }
    SyncMap(map);
    return std::nullopt;
}

// The journal of a save of several files: a target whose old file was kept aside is put back,
// a target that is new is removed, should the save be interrupted. `isNieuw` says whether a
// target did not exist before (the two platforms know that differently).
template <class Onderweg, class IsNieuw>
MogelijkeFout SchrijfJournaalVan(const std::vector<Onderweg>& alle, IsNieuw isNieuw,
                                 const std::filesystem::path& map) {
    std::vector<JournaalRegel> regels;
    for (const Onderweg& o : alle) {
        if (o.bewaard)
            regels.emplace_back(true, o.doel());
        else if (isNieuw(o) && !o.bestand->verwijder)
            regels.emplace_back(false, o.doel());
    }
    return SchrijfJournaal(regels, map);
}

} // namespace

bool HerstelOnderbrokenOpslag(const std::filesystem::path& journaalMap,
                              const std::vector<std::filesystem::path>& mappen, bool afronden) {
    const std::filesystem::path naam = JournaalNaam(journaalMap);
    const Gelezen journaal = LeesBestand(naam, 1 << 20);
    if (!journaal.bestaat) {
        if (afronden)
            VerwijderNaam(NieuwNaam(naam));
        return false;
    }
    std::vector<std::filesystem::path> toegestaan;
    for (const auto& m : mappen) {
        std::error_code ec;
        toegestaan.push_back(std::filesystem::weakly_canonical(Absoluut(m), ec));
    }
    std::string_view rest = journaal.inhoud;
    std::vector<std::pair<bool, std::filesystem::path>> regels; // (kept old file, target)
    bool kop = false, einde = false;
    while (!rest.empty() && !einde) {
        const std::size_t eind = rest.find('\n');
        if (eind == std::string_view::npos)
            break; // a line without its end: not a journal this program wrote
        const std::string_view regel = rest.substr(0, eind);
        rest.remove_prefix(eind + 1);
        if (!kop) {
            kop = regel == JournaalKop;
            if (!kop)
                break;
        } else if (regel == JournaalEinde) {
            einde = true;
        } else if (regel.starts_with("oud ") || regel.starts_with("nieuw ")) {
            const bool oud = regel.starts_with("oud ");
            if (auto pad = LeesJournaalPad(regel.substr(oud ? 4 : 6), journaalMap))
                regels.emplace_back(oud, *pad);
        }
    }
    if (kop && einde && !journaal.fout) {
        for (const auto& [oud, doel] : regels) {
            if (!Utf8Van(doel.filename()).starts_with("Koersgok."))
                continue;
            std::error_code ec;
            const auto map = std::filesystem::weakly_canonical(doel.parent_path(), ec);
            if (ec || std::find(toegestaan.begin(), toegestaan.end(), map) == toegestaan.end())
                continue;
            if (oud) {
                if (std::filesystem::exists(std::filesystem::symlink_status(OudNaam(doel), ec)))
                    HernoemNaam(OudNaam(doel), doel);
            } else if (std::filesystem::symlink_status(doel, ec).type() !=
                       std::filesystem::file_type::directory) {
                VerwijderNaam(doel);
            }
            VerwijderNaam(NieuwNaam(doel));
        }
    }
    if (afronden) {
        WisNaam(naam);
        VerwijderNaam(NieuwNaam(naam));
        SyncMap(journaalMap);
    }
    return true;
}

namespace {

// A side file of the pool (payments, the mailbox's memory and lists) that is a link.
constexpr const char* GeenKoppeling =
    "Dit is een koppeling naar een andere plaats. Koersgok leest dit bestand van de poule alleen "
    "als gewoon bestand in de poulemap; verwijder of hernoem de koppeling.";

} // namespace

Gelezen LeesEigenBestand(const std::filesystem::path& pad, std::size_t max) {
    Gelezen uit;
    errno = 0;
    const Soort soort = SoortVan(pad);
    if (soort == Soort::Geen) {
        if (errno != 0 && errno != ENOENT && errno != ENOTDIR) {
            uit.bestaat = true;
            uit.fout = BestandsFout{pad, "lezen", RedenVanFout(errno)};
        }
        return uit;
    }
    uit.bestaat = true;
    if (soort != Soort::Gewoon) {
        uit.fout = BestandsFout{pad, "lezen",
                                soort == Soort::Link  ? GeenKoppeling
                                : soort == Soort::Map ? RedenVanFout(EISDIR)
                                                      : GeenGewoonBestand};
        return uit;
    }
    const int fd = OpenGewoonLezen(pad);
    if (fd < 0) {
        // Changed since it was looked at: what stands there now is not read either.
        const int fout = errno ? errno : EIO;
        uit.bestaat = fout != ENOENT;
        if (uit.bestaat)
            uit.fout =
                BestandsFout{pad, "lezen", fout == EINVAL ? GeenKoppeling : RedenVanFout(fout)};
        return uit;
    }
    uit.inhoud.resize(max);
    std::size_t n = 0;
    while (n < max) {
        const long r = LeesBlok(fd, uit.inhoud.data() + n, max - n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            uit.fout = BestandsFout{pad, "lezen", RedenVanFout(errno ? errno : EIO)};
        if (r <= 0)
            break;
        n += static_cast<std::size_t>(r);
    }
    uit.inhoud.resize(n);
    SluitBestand(fd);
    return uit;
}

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

// The mode of a new file: the old file's when it had one and may keep it (see Toegang), else
// the mode of a new file of its kind (before the umask).
mode_t NieuweModus(Toegang toegang, const std::optional<mode_t>& oud) {
    if (toegang == Toegang::Poule)
        return 0600;
    if (oud)
        return *oud & 0775;
    return toegang == Toegang::Eigenaar ? 0600 : 0666;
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
    const int fd = ::open(naam.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          NieuweModus(toegang, std::nullopt));
    if (fd >= 0 && heeftModus && ::fchmod(fd, NieuweModus(toegang, oud.st_mode & 07777)) != 0) {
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

int Fout(int nr) {
    return nr ? nr : EIO;
}

// The error of a temporary name of doel that could not be made: when something stands under
// that name (a folder, which a save never removes), the message names it, as it is what is in
// the way; otherwise the file being saved.
BestandsFout TijdelijkeFout(const std::filesystem::path& doel, const std::filesystem::path& naam,
                            int fout) {
    const bool inDeWeg = fout == EEXIST || fout == EISDIR || fout == ENOTEMPTY;
    return BestandsFout{inDeWeg ? naam : doel, "schrijven", RedenVanFout(fout)};
}

// One file of a save on its way to its target.
struct Onderweg {
    const TeSchrijven* bestand = nullptr;
    std::FILE* nieuw = nullptr; // the complete new contents, open
    bool naamloos = false;      // written without a name (O_TMPFILE), linked at the rename
    int oud = -1;               // the old target when it is a regular file, held open
    bool isLink = false;        // the old target is a link (replaced, never followed)
    bool bewaard = false;       // the old target also has its OudNaam
    bool vervangen = false;     // the new file is in place (removed, for verwijder)
    bool nogNodig = false;      // the old file could not be put back: its second name stays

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
    const int fd =
        ::open(map.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NieuweModus(toegang, std::nullopt));
    if (fd < 0)
        return nullptr; // not supported here (or the folder is missing: the named try says so)
    struct stat st;
    if (oud >= 0 &&
        (::fstat(oud, &st) != 0 || ::fchmod(fd, NieuweModus(toegang, st.st_mode & 07777)) != 0)) {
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
    if (o.bestand->verwijder)
        return std::nullopt;
    const std::string& inhoud = o.bestand->inhoud;
    o.nieuw = OpenNaamloos(o.doel(), o.oud, o.bestand->toegang);
    o.naamloos = o.nieuw != nullptr;
    if (!o.nieuw) {
        errno = 0;
        const int fd = MaakNieuwBestand(NieuwNaam(o.doel()), o.doel(), o.bestand->toegang);
        if (fd >= 0 && !(o.nieuw = ::fdopen(fd, "wb")))
            ::close(fd);
        if (!o.nieuw)
            return TijdelijkeFout(o.doel(), NieuwNaam(o.doel()), Fout(errno));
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
    if (o.bestand->toegang == Toegang::Poule && !(st.st_mode & S_IWUSR))
        return BestandsFout{o.doel(), "schrijven",
                            "Het bestand is alleen-lezen en wordt niet vervangen; maak het "
                            "schrijfbaar om op te slaan."};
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
        return TijdelijkeFout(o.doel(), OudNaam(o.doel()), fout);
    o.bewaard = true;
    return std::nullopt;
}

// Puts the new file in place of the target, or removes the target that is to go.
MogelijkeFout Vervang(Onderweg& o) {
    if (o.bestand->verwijder) {
        if (o.oud < 0 && !o.isLink)
            return std::nullopt; // nothing there
        if (const int fout = WisNaam(o.doel()); fout && fout != ENOENT)
            return BestandsFout{o.doel(), "verwijderen", RedenVanFout(fout)};
        o.vervangen = true;
        return std::nullopt;
    }
    const std::filesystem::path tijdelijk = NieuwNaam(o.doel());
    if (o.naamloos) {
        const std::string fd = "/proc/self/fd/" + std::to_string(fileno(o.nieuw));
        if (::linkat(AT_FDCWD, fd.c_str(), AT_FDCWD, tijdelijk.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return TijdelijkeFout(o.doel(), tijdelijk, Fout(errno));
    }
    if (const int fout = HernoemNaam(tijdelijk, o.doel())) {
        std::error_code ec;
        std::filesystem::remove(tijdelijk, ec);
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    }
    o.vervangen = true;
    return std::nullopt;
}

// After a failure: the targets replaced so far get their old file back, and every
// temporary name goes. False when an old file could not be put back: it stays under its
// second name (and a transaction's journal stays, for the next load to try again).
bool ZetTerug(std::vector<Onderweg>& alle) {
    std::error_code ec;
    bool terug = true;
    for (Onderweg& o : alle) {
        if (o.vervangen) {
            if (o.bewaard && HernoemNaam(OudNaam(o.doel()), o.doel()) != 0) {
                o.nogNodig = true;
                terug = false;
            } else if (o.bewaard) {
                o.bewaard = false;
            } else {
                std::filesystem::remove(o.doel(), ec); // it did not exist before
            }
        }
        if (!o.naamloos && !o.bestand->verwijder)
            std::filesystem::remove(NieuwNaam(o.doel()), ec);
    }
    return terug;
}

// Removes the kept old names, then closes the files (where the blocks of replaced files are
// freed, with every name final).
void Sluit(std::vector<Onderweg>& alle) {
    std::error_code ec;
    for (Onderweg& o : alle)
        if (o.bewaard && !o.nogNodig)
            std::filesystem::remove(OudNaam(o.doel()), ec);
    for (Onderweg& o : alle) {
        if (o.nieuw)
            std::fclose(o.nieuw);
        if (o.oud >= 0)
            ::close(o.oud);
    }
}

} // namespace

MogelijkeFout SchrijfVeilig(const std::vector<TeSchrijven>& bestanden,
                            const std::filesystem::path& journaalMap) {
    std::vector<Onderweg> alle(bestanden.size());
    for (std::size_t i = 0; i < bestanden.size(); ++i)
        alle[i].bestand = &bestanden[i];
    const bool metJournaal = !journaalMap.empty() && bestanden.size() > 1;
    std::error_code ec;
    if (!journaalMap.empty() && std::filesystem::exists(JournaalNaam(journaalMap), ec)) {
        // A killed save of these files was not undone yet: that comes first.
        std::vector<std::filesystem::path> mappen;
        for (const TeSchrijven& b : bestanden)
            mappen.push_back(b.doel.parent_path());
        HerstelOnderbrokenOpslag(journaalMap, mappen, true);
    }
    // What an interrupted save left is in the way of the names used here.
    for (const TeSchrijven& b : bestanden)
        RuimOnderbrokenOpslagOp(b.doel);

    auto mislukt = [&](BestandsFout fout) -> MogelijkeFout {
        if (ZetTerug(alle) && metJournaal) {
            // Everything is back: the journal has nothing left to undo.
            WisNaam(JournaalNaam(journaalMap));
            SyncMap(journaalMap);
        }
        Sluit(alle);
        return fout;
    };
    // Each step for every file before the next step starts:
    // - the old targets are opened first and stay open until the end: a rename that takes
    //   away the last name of an old file then does not free its blocks (slow on some file
    //   systems) while temporary names exist; that happens at the close, when every name is
    //   final;
    // - every new file is complete on disk before anything is replaced;
    // - then the old files are kept aside (and, for a transaction, the journal written) and
    //   the new ones take their names; the removal of the journal completes a transaction.
    for (const auto stap : {OpenOud, SchrijfNieuw, BewaarOud})
        for (Onderweg& o : alle)
            if (auto fout = stap(o))
                return mislukt(*fout);
    if (metJournaal) {
        const auto isNieuw = [](const Onderweg& o) { return o.oud < 0 && !o.isLink; };
        if (auto fout = SchrijfJournaalVan(alle, isNieuw, journaalMap))
            return mislukt(*fout);
    }
    for (Onderweg& o : alle)
        if (auto fout = Vervang(o))
            return mislukt(*fout);
    if (metJournaal) {
        std::vector<std::filesystem::path> mappen;
        for (const Onderweg& o : alle)
            if (const auto m = o.doel().parent_path();
                m != journaalMap && std::find(mappen.begin(), mappen.end(), m) == mappen.end()) {
                mappen.push_back(m);
                SyncMap(m);
            }
        SyncMap(journaalMap); // the new names are on disk before the journal goes
        if (const int fout = WisNaam(JournaalNaam(journaalMap)); fout && fout != ENOENT)
            return mislukt(
                BestandsFout{JournaalNaam(journaalMap), "verwijderen", RedenVanFout(fout)});
        SyncMap(journaalMap);
    }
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
    bool vervangen = false;    // the new file is in place (removed, for verwijder)
    bool nogNodig = false;     // the old file could not be put back: its second name stays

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
    if (o.bestand->verwijder)
        return std::nullopt;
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
    if (o.bestand->verwijder) {
        if (!o.bestond)
            return std::nullopt; // nothing there
        if (const int fout = WisNaam(o.doel()); fout && fout != ENOENT)
            return BestandsFout{o.doel(), "verwijderen", RedenVanFout(fout)};
        o.vervangen = true;
        return std::nullopt;
    }
    const std::filesystem::path tijdelijk = NieuwNaam(o.doel());
    if (const int fout = HernoemNaam(tijdelijk, o.doel()))
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(fout)};
    o.nieuwGemaakt = false;
    o.vervangen = true;
    return std::nullopt;
}

// After a failure: the targets replaced so far get their old file back, and every
// temporary name goes (every file is closed by now, so Windows lets them go). False when an
// old file could not be put back: it stays under its second name, and a journal stays.
bool ZetTerug(std::vector<Onderweg>& alle) {
    bool terug = true;
    for (Onderweg& o : alle) {
        if (o.vervangen) {
            if (o.bewaard && HernoemNaam(OudNaam(o.doel()), o.doel()) != 0) {
                o.nogNodig = true;
                terug = false;
            } else if (o.bewaard) {
                o.bewaard = false;
            } else {
                VerwijderNaam(o.doel()); // it did not exist before
            }
        }
        if (o.nieuwGemaakt)
            VerwijderNaam(NieuwNaam(o.doel()));
    }
    return terug;
}

void RuimBewaardOp(std::vector<Onderweg>& alle) {
    for (Onderweg& o : alle)
        if (o.bewaard && !o.nogNodig)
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

MogelijkeFout SchrijfVeilig(const std::vector<TeSchrijven>& bestanden,
                            const std::filesystem::path& journaalMap) {
    std::vector<Onderweg> alle(bestanden.size());
    for (std::size_t i = 0; i < bestanden.size(); ++i)
        alle[i].bestand = &bestanden[i];
    const bool metJournaal = !journaalMap.empty() && bestanden.size() > 1;
    if (!journaalMap.empty() && SoortVan(JournaalNaam(journaalMap)) != Soort::Geen) {
        std::vector<std::filesystem::path> mappen;
        for (const TeSchrijven& b : bestanden)
            mappen.push_back(b.doel.parent_path());
        HerstelOnderbrokenOpslag(journaalMap, mappen, true);
    }
    for (const TeSchrijven& b : bestanden)
        RuimOnderbrokenOpslagOp(b.doel);
    auto mislukt = [&](BestandsFout fout) -> MogelijkeFout {
        if (ZetTerug(alle) && metJournaal)
            WisNaam(JournaalNaam(journaalMap));
        RuimBewaardOp(alle);
        return fout;
    };
    for (const auto stap : {BekijkOud, SchrijfNieuw, BewaarOud})
        for (Onderweg& o : alle)
            if (auto fout = stap(o))
                return mislukt(*fout);
    if (metJournaal) {
        const auto isNieuw = [](const Onderweg& o) { return !o.bestond; };
        if (auto fout = SchrijfJournaalVan(alle, isNieuw, journaalMap))
            return mislukt(*fout);
    }
    for (Onderweg& o : alle)
        if (auto fout = Vervang(o))
            return mislukt(*fout);
    if (metJournaal)
        if (const int fout = WisNaam(JournaalNaam(journaalMap)); fout && fout != ENOENT)
            return mislukt(
                BestandsFout{JournaalNaam(journaalMap), "verwijderen", RedenVanFout(fout)});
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
