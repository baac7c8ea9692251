// koersgok-poules MAP: writes the pools on which the Windows tool is compared with the native
// one, each in a folder of its own under MAP: leeg (the defaults only), willekeurig-1 ..
// willekeurig-6 (random pools with the edge cases of the calculation) and vol (every table
// at full capacity).

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "pool/poule.h"
#include "pool/systeem.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

bool Schrijf(Poule& p) {
    for (const MogelijkeFout& fout :
         {SchrijfSysteem(p), SchrijfDeelnemers(p), SchrijfPloegen(p), SchrijfWielrenners(p),
          SchrijfEtappes(p), SchrijfUitslagen(p)})
        if (fout) {
            std::fprintf(stderr, "koersgok-poules: %s\n", fout->Tekst().c_str());
            return false;
        }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "gebruik: koersgok-poules MAP\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path map = Utf8Pad(argv[1]);
    auto maak = [&](const std::string& naam) {
        fs::create_directories(map / naam);
        return test::NieuwePoule(map / naam);
    };
    bool goed = Schrijf(*maak("leeg"));
    for (std::uint32_t zaad = 1; zaad <= 6; ++zaad) {
        auto p = maak("willekeurig-" + std::to_string(zaad));
        std::mt19937 rng(zaad);
        test::VulWillekeurig(*p, rng);
        goed = Schrijf(*p) && goed;
    }
    auto vol = maak("vol");
    test::VulVolledig(*vol, 7);
    goed = Schrijf(*vol) && goed;
    return goed ? 0 : 1;
}
