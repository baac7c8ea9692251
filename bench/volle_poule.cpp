// koersgok-volle-poule MAP: writes the six files of a full-capacity pool into MAP.

#include <iostream>

#include "support/voorbeeldpoule.h"

int main(int argc, char** argv) {
    using namespace koersgok;
    if (argc != 2) {
        std::cerr << "Gebruik: koersgok-volle-poule MAP\n";
        return 2;
    }
    auto p = test::NieuwePoule(argv[1]);
    test::VulVolledig(*p);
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
