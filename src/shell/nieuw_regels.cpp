#include "shell/nieuw_regels.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

namespace koersgok {

NieuwKeuze Koppel(NieuwKeuze keuze) {
    if (keuze.wielrenners) {
        keuze.deelnemers = true;
        keuze.etappes = true;
    }
    return keuze;
}

std::vector<BestandsFout> WisOnderdelen(Poule& pool, const NieuwKeuze& keuze) {
    struct Onderdeel {
        bool gekozen;
        std::filesystem::path bestand;
        // Copies of the settings file elsewhere (written beside the data files).
        std::vector<std::filesystem::path> kopieen;
        std::function<void(Poule&)> reset;
    };
    std::vector<std::filesystem::path> sysKopieen;
    for (const auto& doel : SysteemDoelen(pool))
        if (doel != SysteemBestand(pool))
            sysKopieen.push_back(doel);
    const Onderdeel onderdelen[] = {
        {keuze.parameters, SysteemBestand(pool), sysKopieen, ZetStandaard},
        {keuze.deelnemers, DeelnemersBestand(pool), {}, WisDeelnemers},
        {keuze.wielrenners, WielrennersBestand(pool), {}, WisWielrenners},
        {keuze.ploegen, PloegenBestand(pool), {}, WisPloegen},
        {keuze.etappes, EtappesBestand(pool), {}, WisEtappes},
    };

    std::vector<BestandsFout> fouten;
    auto verwijder = [&fouten](const std::filesystem::path& pad) {
        std::error_code ec;
        if (!std::filesystem::remove(pad, ec) && ec)
            fouten.push_back({pad, "verwijderen", RedenVanFout(ec.value())});
    };
    for (const Onderdeel& o : onderdelen) {
        std::error_code ec;
        if (!o.gekozen || !std::filesystem::is_regular_file(o.bestand, ec))
            continue;
        verwijder(o.bestand);
        for (const auto& kopie : o.kopieen)
            if (std::filesystem::is_regular_file(kopie, ec))
                verwijder(kopie);
        o.reset(pool);
    }
    return fouten;
}

MogelijkeFout WisRugnummers(Poule& pool) {
    for (TWielrenner& r : pool.Wielrenners)
        r.Rugnummer.wis();
    return SchrijfWielrenners(pool);
}

} // namespace koersgok
