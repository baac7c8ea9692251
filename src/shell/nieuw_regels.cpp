/*
 * Rules for starting a new pool. They cover clearing chosen data of the current pool from disk and
 * memory, suggesting a folder and creating a fresh pool there with the current settings, keeping
 * the recent-pools list, and clearing riders' numbers. WisOnderdelen deletes each chosen part's
 * file and copies, resets its data, and rewrites the settings file when questions lost their
 * answers. MaakNieuweMapPoule copies the settings (optionally teams and riders) into a separate
 * Poule and writes it to the new folder.
 */
#include "shell/nieuw_regels.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "pool/betaald.h"
#include "pool/tekst.h"

namespace koersgok {

NieuwKeuze Koppel(NieuwKeuze keuze) {
    // Clearing the riders forces clearing participants and stages as well.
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
    // These are the settings file's other targets, deleted with it when parameters are cleared.
    std::vector<std::filesystem::path> sysKopieen;
    for (const auto& doel : SysteemDoelen(pool))
        if (doel != SysteemBestand(pool))
            sysKopieen.push_back(doel);
    const Onderdeel onderdelen[] = {
        {keuze.parameters, SysteemBestand(pool), sysKopieen, ZetStandaard},
        // Who paid goes with the participants: the next race's "Jan" has not paid yet.
        {keuze.deelnemers,
         DeelnemersBestand(pool),
         {DeelnemersExtraBestand(pool), BetaaldBestand(pool)},
         WisDeelnemers},
        {keuze.wielrenners, WielrennersBestand(pool), {}, WisWielrenners},
        {keuze.ploegen, PloegenBestand(pool), {}, WisPloegen},
        {keuze.etappes, EtappesBestand(pool), {}, WisEtappes},
    };

    std::vector<BestandsFout> fouten;
    auto verwijder = [&fouten](const std::filesystem::path& pad) {
        std::error_code ec;
        // remove returning false without an error means the file was already gone, which is not a
        // fault.
        if (!std::filesystem::remove(pad, ec) && ec)
            fouten.push_back({pad, "verwijderen", RedenVanFout(ec.value())});
    };
    bool antwoordenGewist = false;
    for (const Onderdeel& o : onderdelen) {
        std::error_code ec;
        // A part whose file is missing is skipped entirely: its data in memory is not reset
        // either.
        if (!o.gekozen || !std::filesystem::is_regular_file(o.bestand, ec))
            continue;
        verwijder(o.bestand);
        for (const auto& kopie : o.kopieen)
            if (std::filesystem::is_regular_file(kopie, ec))
                verwijder(kopie);
        o.reset(pool);
        // Matched by position in onderdelen, so reordering the array would clear the wrong
        // answers. Riders (index 2) clear answers of kind 0, and teams (index 3) clear those of
        // kind 1.
        if (&o == &onderdelen[2])
            antwoordenGewist |= WisAntwoorden(pool.Systeem, 0);
        else if (&o == &onderdelen[3])
            antwoordenGewist |= WisAntwoorden(pool.Systeem, 1);
    }
    std::error_code ec;
    // Parameters come first in onderdelen. When they were cleared, the settings file is already
    // gone and the answers are not written back.
    if (antwoordenGewist && std::filesystem::is_regular_file(SysteemBestand(pool), ec))
        if (auto fout = SchrijfSysteem(pool))
            fouten.push_back(*fout);
    return fouten;
}

bool WisAntwoorden(TSysteem& systeem, std::int32_t soort) {
    bool gewist = false;
    // Questions are numbered from 1 to MaxVragen inclusive.
    for (int k = 1; k <= MaxVragen; ++k) {
        TExtraVraag& v = systeem.ExtraVragen[k];
        if (v.Soort == soort && v.Antwoord.lengte() != 0) {
            v.Antwoord.wis();
            gewist = true;
        }
    }
    return gewist;
}

std::filesystem::path VoorgesteldeNieuweMap(const Poule& pool) {
    // Path separators, colons and control characters become spaces. Then leading spaces and dots
    // and trailing spaces are removed, so "..Tour/A " becomes "Tour A". A title that leaves
    // nothing gives "Nieuwe poule".
    std::string naam = Cp1252NaarUtf8(TrimRechts(pool.Systeem.Titel.str()));
    for (char& c : naam)
        if (c == '/' || c == '\\' || c == ':' || (static_cast<unsigned char>(c) < 32))
            c = ' ';
    naam.erase(0, naam.find_first_not_of(" ."));
    naam.erase(naam.find_last_not_of(' ') + 1);
    if (naam.empty())
        naam = "Nieuwe poule";
    std::error_code ec;
    std::filesystem::path werk = std::filesystem::absolute(pool.WerkMap, ec).lexically_normal();
    // For "/a/b/" the path becomes "/a/b", so the folder beside it is sought in "/a".
    if (!werk.has_filename()) // "/a/b/" names its last folder with an empty file name
        werk = werk.parent_path();
    const std::filesystem::path naast = werk.parent_path();
    std::filesystem::path voorstel = naast / naam;
    // Taken names are numbered from 2: "Tour A", then "Tour A (2)", "Tour A (3)". An error from
    // exists also ends the loop.
    for (int i = 2; std::filesystem::exists(voorstel, ec); ++i)
        voorstel = naast / (naam + " (" + std::to_string(i) + ")");
    return voorstel;
}

MogelijkeFout MaakNieuweMapPoule(const Poule& pool, const std::filesystem::path& map,
                                 bool ploegenEnRenners) {
    // The new pool is a separate object on the heap; the current pool is never changed.
    auto nieuw = std::make_unique<Poule>();
    nieuw->WerkMap = map;
    std::error_code ec;
    std::filesystem::create_directories(map, ec);
    if (ec)
        return BestandsFout{map, "maken", RedenVanFout(ec.value())};
    // The folder is refused if any of these eight data files already exists in it.
    for (const auto& bestand :
         {SysteemBestand(*nieuw), DeelnemersBestand(*nieuw), PloegenBestand(*nieuw),
          WielrennersBestand(*nieuw), EtappesBestand(*nieuw), UitslagenBestand(*nieuw),
          DeelnemersExtraBestand(*nieuw), UitslagenExtraBestand(*nieuw)})
        if (std::filesystem::exists(bestand, ec))
            return BestandsFout{map, "maken", "In deze map staat al een poule."};

    WisWielrenners(*nieuw);
    WisPloegen(*nieuw);
    // The whole settings block is copied, and then the folder, answers and all counts are reset
    // for the new pool.
    std::memcpy(&nieuw->Systeem, &pool.Systeem, sizeof(TSysteem));
    nieuw->SleutelBestand = pool.SleutelBestand;
    nieuw->VreemdWachtwoord = pool.VreemdWachtwoord;
    // The new pool keeps its files in its own folder, whatever the old one used.
    nieuw->Systeem.DataMap = "./";
    for (int k = 1; k <= MaxVragen; ++k)
        nieuw->Systeem.ExtraVragen[k].Antwoord.wis();
    nieuw->Systeem.AantalDeelnemers = 0;
    nieuw->Systeem.AantalEtappes = 0;
    nieuw->Systeem.AantalPloegen = 0;
    nieuw->Systeem.AantalWielrenners = 0;

    std::vector<TeSchrijven> bestanden;
    const SysteemBeeld sys = BeeldSysteem(*nieuw);
    if (sys.fout)
        return sys.fout;
    bestanden.push_back({SysteemBestand(*nieuw), sys.inhoud});
    if (ploegenEnRenners) {
        // Only name, country and team leader are copied; the rest of each team keeps the values
        // WisPloegen gave it.
        for (int s = 1; s <= MaxPloegen; ++s) {
            const TPloeg& oud = pool.Ploegen[s];
            TPloeg& p = nieuw->Ploegen[s];
            p.Naam = oud.Naam;
            p.Land = oud.Land;
            p.Ploegleider = oud.Ploegleider;
        }
        // Only name, number, team and nationality of each rider are copied.
        for (int s = 1; s <= MaxWielrenners; ++s) {
            const TWielrenner& oud = pool.Wielrenners[s];
            TWielrenner& r = nieuw->Wielrenners[s];
            r.Naam = oud.Naam;
            r.Rugnummer = oud.Rugnummer;
            r.Ploeg = oud.Ploeg;
            r.Nederlander = oud.Nederlander;
        }
        bestanden.push_back({PloegenBestand(*nieuw), BeeldTabel(nieuw->Ploegen)});
        bestanden.push_back({WielrennersBestand(*nieuw), BeeldTabel(nieuw->Wielrenners)});
    }
    // Only the settings file is always written; teams and riders are written only when they were
    // copied.
    return SchrijfVeilig(bestanden, nieuw->WerkMap);
}

std::vector<std::string> RecentePoules(std::vector<std::string> lijst, const std::string& map,
                                       std::size_t max) {
    // Moves map to the front and drops any earlier copy of it. For example, ["b","a","c"] with "a"
    // and max 2 gives ["a","b"], and max 0 gives an empty list.
    std::erase(lijst, map);
    lijst.insert(lijst.begin(), map);
    if (lijst.size() > max)
        lijst.resize(max);
    return lijst;
}

MogelijkeFout WisRugnummers(Poule& pool) {
    // Every element of the array is cleared, the unused slot 0 included, and then the riders file
    // is written.
    for (TWielrenner& r : pool.Wielrenners)
        r.Rugnummer.wis();
    return SchrijfWielrenners(pool);
}

} // namespace koersgok
