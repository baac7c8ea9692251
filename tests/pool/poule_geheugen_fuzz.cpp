// libFuzzer target: the six pool files in memory, loaded as at start-up and calculated, without
// touching the disk (the file path of loading and saving has its own target, poule_fuzz).
//
// Input: a header of five bytes describing the pool the files start from, then changes.
//   byte 0: a file left missing (byte % 8: 0..5 that file, 6 and 7 none); bit 3: the settings
//           of the full pool (points for 25 places, questions with right answers) instead of
//           the defaults;
//   bytes 1..4: how many teams, riders, stages and participants are occupied, in slots 1, 2,
//           ... (records of the full-capacity pool; the other slots are empty): teams % 51,
//           riders as they are, stages % 26, participants % 64; 255 asks for the whole table
//           (50, 999, 25), for the participants (999) only when byte 0's high four bits are
//           set too. Small pools are the rule: a full one takes twenty times longer.
// Each change is a header byte h, a two-byte length n (little endian) and n bytes: file h % 6
// (Koersgok.Sys, .Gok, .Ren, .Eta, .Uit, .Plg), and by (h / 6) % 3
//   0: the n bytes after a three-byte offset (modulo the file's size) overwrite the file
//      there, as far as the file goes;
//   1: the n bytes are the whole file;
//   2: the file is cut to (the first three bytes as a number) modulo its size + 1.
// A change whose length runs past the input takes what is left. Seeds: tests/pool/fuzz_geheugen
// (small pools, to fuzz from) and tests/pool/fuzz_geheugen_vol (full ones, run by the test).
//
// Besides crashes and sanitizer findings it stops on: a pool that loaded without an error and,
// calculated, gives file images that do not load again to the same tables (compared for the
// tables the calculation writes and those the input touched; the others are the empty pool's).
//
// Speed: the files are kept between inputs as the empty pool's images; an input writes only
// the records and bytes it describes, and these are put back afterwards, so no whole table is
// copied or allocated per input.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // A growing table's base file: its first slots.
    auto basis = [](const auto& t) {
        return std::string_view(reinterpret_cast<const char*>(t.records.data()),
                                sizeof(t.records[0]) * static_cast<std::size_t>(t.Basis));
    };
    return {beeld(p.Systeem),
            basis(p.Deelnemers),
            beeld(p.Wielrenners.records),
            beeld(p.Etappes.records),
            basis(p.Uitslagen),
            beeld(p.Ploegen.records),
            std::nullopt,
            std::nullopt};
}

Poule& NieuwePoule() {
    auto* p = new Poule;
    p->WerkMap = "/niet-gebruikt";
    p->SleutelBestand.clear();
    return *p;
}

// A change replaces a file by at most this many bytes (its two-byte length).
constexpr std::size_t MaxVervanging = 0xFFFF;

// One file of the input, kept between inputs. Outside the ranges in vuil, inhoud holds schoon:
// the empty pool's image followed by zeros (room for a replacing change longer than the
// table). The file is the first lengte bytes, or missing.
struct Werkbestand {
    std::string schoon;
    std::string inhoud;
    std::vector<std::pair<std::size_t, std::size_t>> vuil; // (offset, size)
    std::size_t lengte = 0;
    bool weg = false;
    bool geraakt = false; // by the input: written, cut or missing

    void Begin(std::string_view leeg) {
        schoon.assign(leeg);
        schoon.resize(leeg.size() + MaxVervanging);
        inhoud = schoon;
        lengte = leeg.size();
    }
    void Schrijf(std::size_t plek, std::string_view bytes) {
        std::memcpy(inhoud.data() + plek, bytes.data(), bytes.size());
        vuil.emplace_back(plek, bytes.size());
        geraakt = true;
    }
    // Back to the empty pool's image.
    void Herstel(std::size_t tabelGrootte) {
        for (const auto& [plek, n] : vuil)
            std::memcpy(inhoud.data() + plek, schoon.data() + plek, n);
        vuil.clear();
        lengte = tabelGrootte;
        weg = geraakt = false;
    }
    std::optional<std::string_view> Beeld() const {
        if (weg)
            return std::nullopt;
        return std::string_view(inhoud.data(), lengte);
    }
};

// The full-capacity pool the records come from, the files of the input, and the pools the
// input and the round trip are loaded into: made once, as the tables are large.
struct Omgeving {
    Poule& volledig = NieuwePoule();
    Poule& invoer = NieuwePoule();
    Poule& terug = NieuwePoule();
    PouleBeelden vol;
    std::array<std::size_t, 6> grootte{};
    std::array<Werkbestand, 6> bestanden;
    // The tables the header describes: file, record size, capacity, and the count per value
    // of its header byte.
    struct Tabel {
        std::size_t bestand, record, capaciteit, modulo;
    };
    static constexpr Tabel tabellen[4] = {{5, sizeof(TPloeg), MaxPloegen, MaxPloegen + 1},
                                          {2, sizeof(TWielrenner), MaxWielrenners, 255},
                                          {3, sizeof(TEtappe), MaxEtappes, MaxEtappes + 1},
                                          {1, sizeof(TDeelnemer), BasisDeelnemers, 64}};
    std::array<std::array<std::size_t, 256>, 3> aantallen{};
    // The participants per value of byte 4 and of the high half of byte 0.
    std::array<std::size_t, 16 * 256> deelnemers{};
    Omgeving() {
        for (std::size_t t = 0; t < 3; ++t)
            for (std::size_t b = 0; b < 256; ++b)
                aantallen[t][b] = b == 255 ? tabellen[t].capaciteit : b % tabellen[t].modulo;
        for (std::size_t b = 0; b < deelnemers.size(); ++b)
            deelnemers[b] = b == deelnemers.size() - 1 ? BasisDeelnemers : b % 256 % 64;
        const auto leeg = std::make_unique<Poule>();
        LaadPouleUitGeheugen(*leeg, {}, std::nullopt);
        const PouleBeelden leegBeelden = BeeldenVan(*leeg);
        for (std::size_t i = 0; i < 6; ++i) {
            grootte[i] = leegBeelden[i]->size();
            bestanden[i].Begin(*leegBeelden[i]);
        }
        LaadPouleUitGeheugen(volledig, {}, std::nullopt);
        test::VulVolledig(volledig);
        BerekenStandInGeheugen(volledig);
        vol = BeeldenVan(volledig);
    }
};

std::uint32_t Getal(std::string_view d) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 3 && i < d.size(); ++i)
        n |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[i])) << (8 * i);
    return n;
}

// The pool the header describes: the first records of the full pool's tables.
void ZetKop(Omgeving& o, const std::uint8_t* kop) {
    if (kop[0] & 8)
        o.bestanden[0].Schrijf(0, *o.vol[0]);
    for (std::size_t t = 0; t < 4; ++t) {
        const Omgeving::Tabel& tabel = Omgeving::tabellen[t];
        // A table, not a comparison: libFuzzer would offer the compared value 255 to every
        // header byte, and full pools would soon be a large part of the inputs.
        const std::size_t aantal = t < 3 ? o.aantallen[t][kop[t + 1]]
                                         : o.deelnemers[(std::size_t{kop[0]} >> 4 << 8) | kop[4]];
        if (aantal > 0)
            o.bestanden[tabel.bestand].Schrijf(
                0, o.vol[tabel.bestand]->substr(0, tabel.record * aantal));
    }
}

// Applies the changes of the input to the files.
void PasToe(Omgeving& o, std::string_view invoer) {
    while (invoer.size() >= 3) {
        const auto h = static_cast<std::uint8_t>(invoer[0]);
        const std::size_t n = static_cast<std::uint8_t>(invoer[1]) |
                              (static_cast<std::size_t>(static_cast<std::uint8_t>(invoer[2])) << 8);
        invoer.remove_prefix(3);
        const std::string_view deel = invoer.substr(0, n);
        invoer.remove_prefix(deel.size());
        Werkbestand& f = o.bestanden[h % 6];
        switch ((h / 6) % 3) {
        case 0:
            if (f.lengte > 0 && deel.size() > 3) {
                const std::size_t plek = Getal(deel) % f.lengte;
                f.Schrijf(plek, deel.substr(3, f.lengte - plek));
            }
            break;
        case 1:
            f.Schrijf(0, deel);
            f.lengte = deel.size();
            break;
        default:
            f.lengte = std::min<std::size_t>(f.lengte, Getal(deel) % (f.lengte + 1));
            f.geraakt = true;
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t grootte) {
    constexpr std::size_t Kop = 5;
    if (grootte < Kop)
        return 0;
    static Omgeving& o = *new Omgeving;
    ZetKop(o, data);
    PasToe(o, std::string_view(reinterpret_cast<const char*>(data) + Kop, grootte - Kop));
    if (const int ontbreekt = data[0] % 8; ontbreekt < 6)
        o.bestanden[static_cast<std::size_t>(ontbreekt)].weg =
            o.bestanden[static_cast<std::size_t>(ontbreekt)].geraakt = true;
    PouleBeelden b;
    for (std::size_t i = 0; i < 6; ++i)
        b[i] = o.bestanden[i].Beeld();
    // The tables whose round trip is compared: those the calculation writes (Koersgok.Sys,
    // .Ren, .Uit, .Plg) and those the input touched. The others hold the empty pool's image,
    // the same for every input.
    std::array<bool, 6> vergelijk{true, false, true, false, true, true};
    for (std::size_t i = 0; i < 6; ++i)
        vergelijk[i] = vergelijk[i] || o.bestanden[i].geraakt;

    const MogelijkeFout fout = LaadPouleUitGeheugen(o.invoer, b, VasteSleutel);
    for (std::size_t i = 0; i < 6; ++i)
        o.bestanden[i].Herstel(o.grootte[i]);
    BerekenStandInGeheugen(o.invoer);
    if (fout)
        return 0;
    const PouleBeelden na = BeeldenVan(o.invoer);
    if (const MogelijkeFout opnieuw = LaadPouleUitGeheugen(o.terug, na, VasteSleutel))
        Stop("the calculated pool does not load: " + opnieuw->Tekst());
    const PouleBeelden terug = BeeldenVan(o.terug);
    for (std::size_t i = 0; i < 6; ++i)
        if (vergelijk[i] && *terug[i] != *na[i])
            Stop("file " + std::to_string(i) + " of the calculated pool loads differently");
    return 0;
}
