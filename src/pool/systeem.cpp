/*
 * Holds the calls that differ between Windows and POSIX behind one set of functions. On Windows,
 * text is converted to UTF-16 for the wide API calls, GetLastError codes become errno values
 * through ErrnoVanWindows, and handles become C runtime descriptors through AlsDescriptor. On
 * POSIX, the functions are thin wrappers over the system calls. The open functions refuse links
 * and non-regular files by checking the object they actually opened, not the name. Calls that
 * return an int result give 0 or an errno value, while the open calls give -1 and set errno.
 */
#include "pool/systeem.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace koersgok {

namespace fs = std::filesystem;

// Going through std::u8string makes fs::path read the bytes as UTF-8 and not in the narrow code
// page.
fs::path Utf8Pad(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PadUtf8(const fs::path& pad) {
    const std::u8string u = pad.u8string();
    return std::string(u.begin(), u.end());
}

#ifdef _WIN32

// The first call only measures the length in UTF-16 units, and the second one fills the string.
// Empty input returns early and skips both calls.
std::wstring Utf8NaarBreed(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring uit(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), uit.data(), n);
    return uit;
}

// The same two-step measure-then-fill pattern as Utf8NaarBreed, in the other direction.
std::string BreedNaarUtf8(std::wstring_view breed) {
    if (breed.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, breed.data(), static_cast<int>(breed.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string uit(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, breed.data(), static_cast<int>(breed.size()), uit.data(), n,
                        nullptr, nullptr);
    return uit;
}

// Codes not listed become EIO, so every failure maps to some errno value.
int ErrnoVanWindows(unsigned long fout) {
    switch (fout) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return EPERM; // no hard links on this file system
    default:
        return EIO;
    }
}

namespace {

// Returns the value it sets, so callers can hand it back as their 0-or-errno result. It must run
// right after the failing API call, before another call replaces GetLastError.
int ZetFout() {
    errno = ErrnoVanWindows(GetLastError());
    return errno;
}

// A descriptor of the C runtime over a handle; the handle is closed on failure.
int AlsDescriptor(HANDLE h, int vlaggen) {
    // MaakExclusief passes CreateFileW's result straight in, so GetLastError here is still the
    // error of that open.
    if (h == INVALID_HANDLE_VALUE) {
        ZetFout();
        return -1;
    }
    // _O_BINARY keeps the C runtime from translating line ends. On success, the descriptor owns
    // the handle and _close closes it.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), vlaggen | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

} // namespace

std::tm LokaleTijd(std::time_t t) {
    std::tm tm{};
    // localtime_s takes its arguments in the reverse order of POSIX localtime_r.
    localtime_s(&tm, &t);
    return tm;
}

std::optional<std::string> Omgeving(const char* naam) {
    // The name is converted to UTF-16 so that _wgetenv reads the Unicode environment. An empty
    // value counts as unset.
    const wchar_t* w = _wgetenv(Utf8NaarBreed(naam).c_str());
    if (!w || !*w)
        return std::nullopt;
    return BreedNaarUtf8(w);
}

fs::path PersoonlijkeMap() {
    if (const auto appdata = Omgeving("APPDATA"))
        return Utf8Pad(*appdata) / "Koersgok";
    return {};
}

Soort SoortVan(const fs::path& pad) {
    const DWORD a = GetFileAttributesW(pad.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) {
        ZetFout();
        return Soort::Geen;
    }
    // A link to a folder has both the reparse-point and the directory attribute, so the link test
    // comes first. A folder link therefore reports Link.
    if (a & FILE_ATTRIBUTE_REPARSE_POINT)
        return Soort::Link;
    if (a & FILE_ATTRIBUTE_DIRECTORY)
        return Soort::Map;
    if (a & FILE_ATTRIBUTE_DEVICE)
        return Soort::Speciaal;
    return Soort::Gewoon;
}

int OpenGewoonLezen(const fs::path& pad) {
    // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which is then refused.
    HANDLE h = CreateFileW(pad.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // The sharing flags let other processes read, write and delete the file while it is open here.
    if (h == INVALID_HANDLE_VALUE) {
        ZetFout();
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    // The file-type check turns away pipes and devices. The attribute check turns away folders and
    // the link itself that FILE_FLAG_OPEN_REPARSE_POINT opened. All of these fail with EINVAL.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(h);
        errno = EINVAL;
        return -1;
    }
    return AlsDescriptor(h, _O_RDONLY);
}

int MaakExclusief(const fs::path& pad, unsigned) {
    // Share mode 0 keeps every other open out until this descriptor closes. CREATE_NEW fails when
    // the name exists, which ErrnoVanWindows maps to EEXIST. The modus argument is not used here.
    return AlsDescriptor(CreateFileW(pad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                         _O_WRONLY);
}

int OpenVoorToevoegen(const fs::path& pad, unsigned) {
    // FILE_APPEND_DATA alone sends every write to the end, and OPEN_ALWAYS creates a missing file.
    // Other processes may read it but may not write it.
    HANDLE h = CreateFileW(pad.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        ZetFout();
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(h);
        errno = EINVAL;
        return -1;
    }
    return AlsDescriptor(h, _O_WRONLY | _O_APPEND);
}

long LeesBlok(int fd, void* data, std::size_t n) {
    // _read takes an unsigned count and returns an int, so a request is capped at 2^30 bytes. A
    // larger n then yields a short count.
    return _read(fd, data, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
}

long SchrijfBlok(int fd, const void* data, std::size_t n) {
    return _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
}

void SluitBestand(int fd) {
    _close(fd);
}

int NaarSchijf(int fd) {
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    // A descriptor without a handle returns EBADF without setting errno.
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    return FlushFileBuffers(h) ? 0 : ZetFout();
}

int MapNaarSchijf(const fs::path&) {
    return 0; // names are written through by the renames themselves (MOVEFILE_WRITE_THROUGH)
}

int VerwijderNaam(const fs::path& pad) {
    if (DeleteFileW(pad.c_str()))
        return 0;
    const DWORD fout = GetLastError();
    // A link to a folder is removed as a folder; a real folder is left alone.
    if (fout == ERROR_ACCESS_DENIED && SoortVan(pad) == Soort::Link &&
        RemoveDirectoryW(pad.c_str()))
        return 0;
    errno = ErrnoVanWindows(fout);
    return errno;
}

int KoppelNieuw(const fs::path& bestaand, const fs::path& nieuw) {
    // CreateHardLinkW takes the new name first, the reverse of POSIX link.
    return CreateHardLinkW(nieuw.c_str(), bestaand.c_str(), nullptr) ? 0 : ZetFout();
}

int VervangNaam(const fs::path& van, const fs::path& naar) {
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move has been written to disk.
    // This is why MapNaarSchijf has nothing to do on Windows.
    return MoveFileExW(van.c_str(), naar.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : ZetFout();
}

fs::path MaakTijdelijkeMap(const fs::path& basis, std::string_view voorvoegsel) {
    std::random_device bron;
    // Only a name collision makes another attempt. Any other error stops at once, and after 100
    // collisions the result is EEXIST.
    for (int poging = 0; poging < 100; ++poging) {
        // The random part is the decimal text of one random_device value.
        const fs::path pad = basis / Utf8Pad(std::string(voorvoegsel) + std::to_string(bron()));
        // The folder inherits the access rules of the user's temporary folder.
        if (CreateDirectoryW(pad.c_str(), nullptr))
            return pad;
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            ZetFout();
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

#else

std::tm LokaleTijd(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::optional<std::string> Omgeving(const char* naam) {
    const char* w = std::getenv(naam);
    if (!w || !*w)
        return std::nullopt;
    return std::string(w);
}

fs::path PersoonlijkeMap() {
    // An XDG_CONFIG_HOME that is not absolute is ignored. front() is safe because Omgeving never
    // returns an empty string.
    if (const auto xdg = Omgeving("XDG_CONFIG_HOME"); xdg && xdg->front() == '/')
        return fs::path(*xdg) / "koersgok";
    if (const auto home = Omgeving("HOME"))
        return fs::path(*home) / ".config" / "koersgok";
    return {};
}

Soort SoortVan(const fs::path& pad) {
    struct stat st {};
    // lstat does not follow a final link. On failure, errno is left as lstat set it.
    if (::lstat(pad.c_str(), &st) != 0)
        return Soort::Geen;
    if (S_ISLNK(st.st_mode))
        return Soort::Link;
    if (S_ISDIR(st.st_mode))
        return Soort::Map;
    if (S_ISREG(st.st_mode))
        return Soort::Gewoon;
    // Whatever is not a link, folder or regular file, such as a FIFO, socket or device.
    return Soort::Speciaal;
}

int OpenGewoonLezen(const fs::path& pad) {
    // O_NOFOLLOW makes the open fail on a link in the last component. O_NONBLOCK keeps an open of
    // a FIFO from waiting for a writer, and the fstat check below then refuses it.
    const int fd = ::open(pad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    // The check runs on the open descriptor, so it judges the very file that will be read, not
    // what the name points to later.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int MaakExclusief(const fs::path& pad, unsigned modus) {
    // O_CREAT | O_EXCL fails with EEXIST when anything stands under the name, a dangling link
    // included. The mode is reduced by the process umask.
    return ::open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  static_cast<mode_t>(modus));
}

int OpenVoorToevoegen(const fs::path& pad, unsigned modus) {
    const int fd =
        ::open(pad.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
               static_cast<mode_t>(modus));
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int fout = S_ISREG(st.st_mode) ? errno : EINVAL;
        ::close(fd);
        // close may change errno, so the saved value is restored after it.
        errno = fout;
        return -1;
    }
    return fd;
}

long LeesBlok(int fd, void* data, std::size_t n) {
    return ::read(fd, data, n);
}

long SchrijfBlok(int fd, const void* data, std::size_t n) {
    return ::write(fd, data, n);
}

void SluitBestand(int fd) {
    ::close(fd);
}

int NaarSchijf(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int MapNaarSchijf(const fs::path& map) {
    // An empty path means the current folder. Syncing the folder itself makes its new and renamed
    // entries durable.
    const int m = ::open(map.empty() ? "." : map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m < 0)
        return errno;
    const int fout = ::fsync(m) == 0 ? 0 : errno;
    ::close(m);
    return fout;
}

int VerwijderNaam(const fs::path& pad) {
    // unlink removes a link itself and fails on a folder.
    return ::unlink(pad.c_str()) == 0 ? 0 : errno;
}

int KoppelNieuw(const fs::path& bestaand, const fs::path& nieuw) {
    // link never replaces an existing name. It fails with EEXIST then.
    return ::link(bestaand.c_str(), nieuw.c_str()) == 0 ? 0 : errno;
}

int VervangNaam(const fs::path& van, const fs::path& naar) {
    // rename replaces naar in one step within one file system. Across file systems it fails with
    // EXDEV.
    return ::rename(van.c_str(), naar.c_str()) == 0 ? 0 : errno;
}

fs::path MaakTijdelijkeMap(const fs::path& basis, std::string_view voorvoegsel) {
    // mkdtemp fills in the trailing XXXXXX in place and creates the folder with mode 0700. The
    // path returned is that filled-in template.
    std::string sjabloon = (basis / (std::string(voorvoegsel) + "XXXXXX")).string();
    if (!::mkdtemp(sjabloon.data()))
        return {};
    return sjabloon;
}

#endif

} // namespace koersgok
