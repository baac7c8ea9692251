#include "pool/bestand.h"

#include "pool/tekst.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#if __has_include(<unistd.h>)
#include <unistd.h>
#define KG_HEEFT_FSYNC 1
#endif

namespace koersgok {

namespace testnaad {
SchrijfBlok schrijfBlok;
}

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

namespace {

std::size_t SchrijfBlokStandaard(std::FILE* f, const char* data, std::size_t n) {
    return std::fwrite(data, 1, n, f);
}

MogelijkeFout SchrijfTijdelijk(const std::filesystem::path& tijdelijk, const std::string& inhoud,
                               const std::filesystem::path& doel) {
    errno = 0;
    std::FILE* f = std::fopen(tijdelijk.c_str(), "wb");
    if (!f)
        return BestandsFout{doel, "schrijven", RedenVanFout(errno)};
    const auto& blok = testnaad::schrijfBlok ? testnaad::schrijfBlok : SchrijfBlokStandaard;
    errno = 0;
    const std::size_t geschreven = blok(f, inhoud.data(), inhoud.size());
    int fout = geschreven == inhoud.size() ? 0 : (errno ? errno : EIO);
    if (!fout && std::fflush(f) != 0)
        fout = errno ? errno : EIO;
#ifdef KG_HEEFT_FSYNC
    if (!fout && ::fsync(fileno(f)) != 0)
        fout = errno ? errno : EIO;
#endif
    if (std::fclose(f) != 0 && !fout)
        fout = errno ? errno : EIO;
    if (fout)
        return BestandsFout{doel, "schrijven", RedenVanFout(fout)};
    return std::nullopt;
}

} // namespace

MogelijkeFout SchrijfVeilig(const std::vector<TeSchrijven>& bestanden) {
    std::vector<std::filesystem::path> tijdelijk;
    auto ruimOp = [&] {
        std::error_code ec;
        for (const auto& t : tijdelijk)
            std::filesystem::remove(t, ec);
    };
    for (const auto& b : bestanden) {
        std::filesystem::path t = b.doel;
        t += ".nieuw";
        tijdelijk.push_back(t);
        if (auto fout = SchrijfTijdelijk(t, b.inhoud, b.doel)) {
            ruimOp();
            return fout;
        }
    }
    for (std::size_t i = 0; i < bestanden.size(); ++i) {
        std::error_code ec;
        std::filesystem::rename(tijdelijk[i], bestanden[i].doel, ec);
        if (ec) {
            ruimOp();
            return BestandsFout{bestanden[i].doel, "schrijven", RedenVanFout(ec.value())};
        }
    }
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
