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

    // "Fout bij het schrijven van bestand <naam>: <reden>"
    std::string Tekst() const;
};

using MogelijkeFout = std::optional<BestandsFout>;

// The Dutch reason for an errno value (the system's own text for the rarer ones).
std::string RedenVanFout(int foutnummer);

// A folder text as stored in the pool (Windows-1252; '\' or '/' separate folders) as a path.
// An empty text is the working folder; a relative folder is relative to the working folder.
std::filesystem::path PadVanMap(std::string_view map, const std::filesystem::path& werkMap);

// One file to save: its target and its whole contents.
struct TeSchrijven {
    std::filesystem::path doel;
    std::string inhoud;
};

// Writes every file as a temporary file beside its target, and only when all of them are
// complete renames them over the targets. On an error nothing is replaced and the
// temporary files are removed.
MogelijkeFout SchrijfVeilig(const std::vector<TeSchrijven>& bestanden);
inline MogelijkeFout SchrijfVeilig(const std::filesystem::path& doel, std::string inhoud) {
    return SchrijfVeilig(std::vector<TeSchrijven>{{doel, std::move(inhoud)}});
}

// Reads up to max bytes of a file. nullopt with no error: the file does not exist.
struct Gelezen {
    bool bestaat = false;
    std::string inhoud;
    MogelijkeFout fout;
};
Gelezen LeesBestand(const std::filesystem::path& pad, std::size_t max);

namespace testnaad {
// Replaces the write of a block into a temporary file; returns the number of bytes written
// and sets errno when it wrote fewer. Tests use it to make a save fail part-way, through
// the guard: VervangSchrijfBlok naad([](...) { ... });
using SchrijfBlok = std::function<std::size_t(std::FILE*, const char*, std::size_t)>;
extern SchrijfBlok schrijfBlok;
struct VervangSchrijfBlok : Vervanging<SchrijfBlok> {
    explicit VervangSchrijfBlok(SchrijfBlok blok) : Vervanging(schrijfBlok, std::move(blok)) {}
};
} // namespace testnaad

} // namespace koersgok
