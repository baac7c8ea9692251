// libFuzzer target: a spreadsheet file, any bytes, through the participant import: a workbook
// when the bytes are a zip file (the libzip and libxml2 reader), CSV otherwise, then the rows
// into a small pool. Must end within the limits of rekenblad.h, without a crash or a leak.
// Seeds: tests/rapport/fuzz_rekenblad. Built with the fuzz targets (clang, libFuzzer).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "participants/deelnemerimport.h"
#include "rapport/xlsxlezer.h"
#include "support/voorbeeldpoule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace koersgok;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Rekenblad blad = IsZip(bytes) ? LeesXlsx(bytes).blad : LeesCsv(bytes);
    std::size_t cellen = 0;
    for (const BladRij& r : blad.rijen)
        cellen += r.cellen.size();
    if (blad.rijen.size() > static_cast<std::size_t>(MaxBladRijen) || cellen > MaxBladCellen)
        std::abort();

    // One pool, its participants emptied before each input.
    static const std::unique_ptr<Poule> p = [] {
        auto p = test::NieuwePoule();
        p->Systeem.RennersPerDeelnemer = 3;
        p->Systeem.AantalReserves = 2;
        p->Systeem.ExtraVragen[1].Omschrijving = "Renner";
        p->Systeem.ExtraVragen[1].Soort = 0;
        p->Systeem.ExtraVragen[2].Omschrijving = "Ploeg";
        p->Systeem.ExtraVragen[2].Soort = 1;
        p->Systeem.ExtraVragen[3].Omschrijving = "Tekst";
        p->Systeem.ExtraVragen[3].Soort = 2;
        test::ZetPloeg(*p, 1, "Ploeg");
        test::ZetRenner(*p, 1, "Jan Bakker", 1, "1");
        test::ZetRenner(*p, 2, "Andr\xE9 Jansen", 1, "");
        return p;
    }();
    WisDeelnemers(*p);
    Betalingen betaald;
    const DeelnemerImport uit = ImporteerDeelnemers(*p, betaald, blad);
    (void)DeelnemerImportVerslag(uit, true);
    return 0;
}
