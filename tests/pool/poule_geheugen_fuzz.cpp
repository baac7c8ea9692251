// libFuzzer target: the six pool files in memory, loaded as at start-up and calculated, without
// touching the disk (the file path of loading and saving has its own target, poule_fuzz).
//
// Input: byte 0 chooses the pool the files start from (bit 0: the default pool or the
// full-capacity pool) and a file left missing ((byte >> 1) % 8: 0..5 that file, 6 and 7
// none). Then changes, each a header byte h, a two-byte length n (little endian) and n bytes:
// file h % 6 (Koersgok.Sys, .Gok, .Ren, .Eta, .Uit, .Plg), and by (h / 6) % 3
//   0: the n bytes after a three-byte offset (modulo the file's size) overwrite the file
//      there, as far as the file goes;
//   1: the n bytes are the whole file;
//   2: the file is cut to (the first three bytes as a number) modulo its size + 1.
// A change whose length runs past the input takes what is left. Seeds: tests/pool/fuzz_geheugen.
//
// Besides crashes and sanitizer findings it stops on: a pool that loaded without an error and,
// calculated, gives file images that do not load again to the same tables.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "pool/berekenen.h"
#include "support/voorbeeldpoule.h"

namespace {

using namespace koersgok;

[[noreturn]] void Stop(const std::string& waarom) {
    std::cerr << "poule_geheugen_fuzz: " << waarom << "\n";
    std::abort();
}

// The key of the passwords: fixed, so that a protected field of the input can be opened.
constexpr Sleutel VasteSleutel{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// The images of a pool as it is in memory: each table's file image is its memory, and the
// password field holds what is in memory (clear text, which loads back unchanged), so that no
// key file is needed.
PouleBeelden BeeldenVan(const Poule& p) {
    auto beeld = [](const auto& t) {
        return std::string_view(reinterpret_cast<const char*>(&t), sizeof t);
    };
    return {beeld(p.Systeem),         beeld(p.Deelnemers.records), beeld(p.Wielrenners.records),
            beeld(p.Etappes.records), beeld(p.Uitslagen.records),  beeld(p.Ploegen.records)};
}

Poule& NieuwePoule() {
    auto* p = new Poule;
    p->WerkMap = "/niet-gebruikt";
    p->SleutelBestand.clear();
    return *p;
}

// The two pools the files start from (default, full capacity), and the pools of every input:
// made once, as the files are large and a fresh allocation per input costs more than the rest.
struct Omgeving {
    Poule& standaard = NieuwePoule();
    Poule& volledig = NieuwePoule();
    Poule& invoer = NieuwePoule();
    Poule& terug = NieuwePoule();
    std::array<std::string, 6> werk; // the changed files of the input
    Omgeving() {
        LaadPouleUitGeheugen(standaard, {}, std::nullopt);
        LaadPouleUitGeheugen(volledig, {}, std::nullopt);
        test::VulVolledig(volledig);
        BerekenStandInGeheugen(volledig);
    }
};

std::uint32_t Getal(std::string_view d) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 3 && i < d.size(); ++i)
        n |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[i])) << (8 * i);
    return n;
}

// Applies the changes of the input; a changed file is copied into werk first.
void PasToe(PouleBeelden& b, std::array<std::string, 6>& werk, std::string_view invoer) {
    std::array<bool, 6> eigen{};
    while (invoer.size() >= 3) {
        const auto h = static_cast<std::uint8_t>(invoer[0]);
        const std::size_t n = static_cast<std::uint8_t>(invoer[1]) |
                              (static_cast<std::size_t>(static_cast<std::uint8_t>(invoer[2])) << 8);
        invoer.remove_prefix(3);
        const std::string_view deel = invoer.substr(0, n);
        invoer.remove_prefix(deel.size());
        const std::size_t i = h % 6;
        std::string& f = werk[i];
        if (!eigen[i])
            f.assign(b[i].value_or(std::string_view()));
        eigen[i] = true;
        switch ((h / 6) % 3) {
        case 0:
            if (!f.empty() && deel.size() > 3) {
                const std::size_t plek = Getal(deel) % f.size();
                const std::string_view bytes = deel.substr(3, f.size() - plek);
                std::memcpy(f.data() + plek, bytes.data(), bytes.size());
            }
            break;
        case 1:
            f.assign(deel);
            break;
        default:
            f.resize(std::min<std::size_t>(f.size(), Getal(deel) % (f.size() + 1)));
            break;
        }
        b[i] = f;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t grootte) {
    if (grootte == 0)
        return 0;
    static Omgeving& o = *new Omgeving;
    PouleBeelden b = BeeldenVan((data[0] & 1) ? o.volledig : o.standaard);
    PasToe(b, o.werk, std::string_view(reinterpret_cast<const char*>(data) + 1, grootte - 1));
    if (const int ontbreekt = (data[0] >> 1) % 8; ontbreekt < 6)
        b[static_cast<std::size_t>(ontbreekt)].reset();

    const MogelijkeFout fout = LaadPouleUitGeheugen(o.invoer, b, VasteSleutel);
    BerekenStandInGeheugen(o.invoer);
    if (fout)
        return 0;
    const PouleBeelden na = BeeldenVan(o.invoer);
    if (const MogelijkeFout opnieuw = LaadPouleUitGeheugen(o.terug, na, VasteSleutel))
        Stop("the calculated pool does not load: " + opnieuw->Tekst());
    const PouleBeelden terug = BeeldenVan(o.terug);
    for (std::size_t i = 0; i < 6; ++i)
        if (*terug[i] != *na[i])
            Stop("file " + std::to_string(i) + " of the calculated pool loads differently");
    return 0;
}
