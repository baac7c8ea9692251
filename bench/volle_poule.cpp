// koersgok-volle-poule MAP [DEELNEMERS]: writes the files of a large pool into MAP: 999
// participants (the largest pool without extension files) unless another number is given,
// up to 9,999.

#include <charconv>
#include <iostream>
#include <string_view>

#include "support/voorbeeldpoule.h"

int main(int argc, char** argv) {
    using namespace koersgok;
    int deelnemers = BasisDeelnemers;
    if (argc == 3) {
        const std::string_view t = argv[2];
        const auto [eind, fout] = std::from_chars(t.data(), t.data() + t.size(), deelnemers);
        if (fout != std::errc() || eind != t.data() + t.size() || deelnemers < 0 ||
            deelnemers > MaxDeelnemers)
            argc = 0;
    }
    if (argc != 2 && argc != 3) {
        std::cerr << "Gebruik: koersgok-volle-poule MAP [DEELNEMERS]\n";
        return 2;
    }
    auto p = test::NieuwePoule(argv[1]);
    test::VulGroot(*p, deelnemers);
    for (auto schrijf :
         {SchrijfDeelnemers, SchrijfPloegen, SchrijfWielrenners, SchrijfEtappes, SchrijfUitslagen})
        if (auto fout = schrijf(*p)) {
            std::cerr << fout->Tekst() << "\n";
            return 1;
        }
    if (auto fout = SchrijfSysteem(*p)) {
        std::cerr << fout->Tekst() << "\n";
        return 1;
    }
    return 0;
}
