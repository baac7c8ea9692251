// libFuzzer target: any bytes as one of the six pool files, beside the other five of a whole
// pool; the pool is loaded as at start-up and the standings are calculated and saved.
//
// Input: the first byte chooses the file (byte % 6: Koersgok.Sys, .Gok, .Ren, .Eta, .Uit, .Plg)
// and the pool around it ((byte / 6) % 2: 0 the default pool, 1 the full-capacity pool); the
// remaining bytes are that file's whole contents. Seeds: tests/pool/fuzz_poule.
//
// Besides crashes and sanitizer findings it stops on: a pool that loaded without an error but
// whose calculation could not be saved, or whose saved files cannot be loaded again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "pool/berekenen.h"
#include "support/voorbeeldpoule.h"

namespace {

using namespace koersgok;
namespace fs = std::filesystem;

constexpr const char* Namen[6] = {"Koersgok.Sys", "Koersgok.Gok", "Koersgok.Ren",
                                  "Koersgok.Eta", "Koersgok.Uit", "Koersgok.Plg"};

struct Omgeving {
    fs::path map;
    std::string basis[2][6]; // [default, full][file]
};

[[noreturn]] void Stop(const std::string& waarom) {
    std::cerr << "poule_fuzz: " << waarom << "\n";
    std::abort();
}

// A folder of its own for this process, in memory when the system offers one (every save
// flushes to disk).
fs::path MaakMap() {
    std::error_code ec;
    fs::path basis = fs::exists("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string sjabloon = (basis / "koersgok-fuzz-XXXXXX").string();
    if (!mkdtemp(sjabloon.data()))
        Stop("no temporary folder");
    return sjabloon;
}

void Beelden(Poule& p, std::string (&uit)[6]) {
    SysteemBeeld sys = BeeldSysteem(p);
    if (sys.fout)
        Stop("base pool: " + sys.fout->Tekst());
    uit[0] = sys.inhoud;
    uit[1] = BeeldTabel(p.Deelnemers);
    uit[2] = BeeldTabel(p.Wielrenners);
    uit[3] = BeeldTabel(p.Etappes);
    uit[4] = BeeldTabel(p.Uitslagen);
    uit[5] = BeeldTabel(p.Ploegen);
}

Omgeving& Zet() {
    static Omgeving* o = [] {
        auto* o = new Omgeving;
        o->map = MaakMap();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(Zet().map, ec);
        });
        auto p = test::NieuwePoule(o->map);
        p->SleutelBestand = o->map / "sleutel";
        Beelden(*p, o->basis[0]);
        test::VulVolledig(*p);
        Beelden(*p, o->basis[1]);
        return o;
    }();
    return *o;
}

void Schrijf(const fs::path& pad, std::string_view inhoud) {
    std::ofstream f(pad, std::ios::binary | std::ios::trunc);
    f.write(inhoud.data(), static_cast<std::streamsize>(inhoud.size()));
    if (!f)
        Stop("cannot write " + pad.string());
}

std::unique_ptr<Poule> Laad(const Omgeving& o, MogelijkeFout& fout) {
    auto p = std::make_unique<Poule>();
    p->WerkMap = o.map;
    p->SleutelBestand = o.map / "sleutel";
    fout = LaadPoule(*p);
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t grootte) {
    if (grootte == 0)
        return 0;
    Omgeving& o = Zet();
    const int bestand = data[0] % 6;
    const int basis = (data[0] / 6) % 2;
    for (int i = 0; i < 6; ++i)
        Schrijf(o.map / Namen[i],
                i == bestand
                    ? std::string_view(reinterpret_cast<const char*>(data) + 1, grootte - 1)
                    : std::string_view(o.basis[basis][i]));

    MogelijkeFout laadFout;
    auto p = Laad(o, laadFout);
    // The data folder is a text in Koersgok.Sys: keep the saves in this folder.
    std::error_code ec;
    if (fs::weakly_canonical(DataPad(*p), ec) != fs::weakly_canonical(o.map, ec))
        p->Systeem.DataMap = "";
    const MogelijkeFout rekenFout = BerekenStand(*p);
    if (laadFout)
        return 0;
    if (rekenFout && !p->VreemdWachtwoord)
        Stop("a pool that loaded could not be saved: " + rekenFout->Tekst());
    if (!rekenFout) {
        MogelijkeFout opnieuw;
        Laad(o, opnieuw);
        if (opnieuw)
            Stop("the saved pool does not load: " + opnieuw->Tekst());
    }
    return 0;
}
