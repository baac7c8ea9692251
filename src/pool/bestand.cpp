#include "pool/bestand.h"

#include "pool/tekst.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace koersgok {

namespace testnaad {
SchrijfBlok schrijfBlok;
Hernoem hernoem;
} // namespace testnaad

std::string BestandsFout::Tekst() const {
    return "Fout bij het " + actie + " van bestand " + bestand.string() + ": " + reden;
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
    case EDQUOT:
        return "Het schijfquotum is overschreden.";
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
    std::filesystem::path pad(tekst);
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

void RuimOnderbrokenOpslagOp(const std::filesystem::path& doel) {
    for (const auto& pad : {NieuwNaam(doel), OudNaam(doel)}) {
        std::error_code ec;
        if (std::filesystem::symlink_status(pad, ec).type() ==
            std::filesystem::file_type::regular)
            std::filesystem::remove(pad, ec);
    }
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
    int oud = -1;               // the old target, held open (see SchrijfVeilig)
    bool bewaard = false;       // the old target also has its OudNaam
    bool vervangen = false;     // the new file is in place

    const std::filesystem::path& doel() const { return bestand->doel; }
};

// An unnamed file in the target's folder, where the system can make one.
std::FILE* OpenNaamloos(const std::filesystem::path& doel) {
#if defined(O_TMPFILE)
    // The file gets its name through /proc at the rename; without /proc, write it named.
    static const bool kan = ::access("/proc/self/fd", X_OK) == 0;
    if (!kan)
        return nullptr;
    std::filesystem::path map = doel.parent_path();
    if (map.empty())
        map = ".";
    const int fd = ::open(map.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr; // not supported here (or the folder is missing: the named try says so)
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f)
        ::close(fd);
    return f;
#else
    (void)doel;
    return nullptr;
#endif
}

// Writes the new contents completely and flushes them to disk; the file stays open.
MogelijkeFout SchrijfNieuw(Onderweg& o) {
    const std::string& inhoud = o.bestand->inhoud;
    o.nieuw = OpenNaamloos(o.doel());
    o.naamloos = o.nieuw != nullptr;
    if (!o.nieuw) {
        errno = 0;
        o.nieuw = std::fopen(NieuwNaam(o.doel()).c_str(), "wb");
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

// A second name for the old target, so that it can be put back.
MogelijkeFout BewaarOud(Onderweg& o) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o.doel(), ec))
        return std::nullopt; // nothing to keep (a folder in the way fails at the rename)
    std::filesystem::create_hard_link(o.doel(), OudNaam(o.doel()), ec);
    if (ec) // a file system without hard links: a copy does as well
        std::filesystem::copy_file(o.doel(), OudNaam(o.doel()),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
        return BestandsFout{o.doel(), "schrijven", RedenVanFout(ec.value())};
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
    // Every new file complete on disk before anything is replaced.
    for (Onderweg& o : alle)
        if (auto fout = SchrijfNieuw(o))
            return mislukt(*fout);
    // The old targets stay open until the end: a rename that takes away the last name of an
    // old file then does not free its blocks (slow on some file systems) while temporary
    // names exist; that happens at the close, when every name is final.
    for (Onderweg& o : alle)
        o.oud = ::open(o.doel().c_str(), O_RDONLY | O_CLOEXEC);
    for (Onderweg& o : alle)
        if (auto fout = BewaarOud(o))
            return mislukt(*fout);
    for (Onderweg& o : alle)
        if (auto fout = Vervang(o))
            return mislukt(*fout);
    Sluit(alle);
    return std::nullopt;
}

Gelezen LeesBestand(const std::filesystem::path& pad, std::size_t max) {
    Gelezen uit;
    std::error_code ec;
    const auto status = std::filesystem::status(pad, ec);
    if (!std::filesystem::exists(status))
        return uit;
    uit.bestaat = true;
    errno = 0;
    std::FILE* f = std::fopen(pad.c_str(), "rb");
    if (!f) {
        uit.fout = BestandsFout{pad, "lezen", RedenVanFout(errno)};
        return uit;
    }
    uit.inhoud.resize(max);
    const std::size_t n = std::fread(uit.inhoud.data(), 1, max, f);
    uit.inhoud.resize(n);
    if (std::ferror(f))
        uit.fout = BestandsFout{pad, "lezen", RedenVanFout(errno ? errno : EIO)};
    std::fclose(f);
    return uit;
}

} // namespace koersgok
