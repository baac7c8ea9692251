// koersgok-cli: the command-line companion of Koersgok.
//
//   koersgok-cli info [MAP]      title, organiser and the occupied slots of each table
//   koersgok-cli bereken [MAP]   compute the standings and write the four computed files
//   koersgok-cli formulier [MAP] DOELMAP   write the form, rules and rider list pages
//   koersgok-cli analyseer [MAP] BERICHT   print the analysis of a participation message
//
// MAP is the working folder (default: the current folder); the pool is loaded from it
// exactly as the program does at start-up. Errors go to standard error, exit code 1.

#include "mailgame/bericht.h"
#include "mailgame/deelform.h"
#include "mailgame/deelname.h"
#include "pool/un_algemeen.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using namespace koersgok;

namespace {

int Gebruik() {
    std::cerr << "Gebruik: koersgok-cli info [MAP]\n"
                 "        koersgok-cli bereken [MAP]\n"
                 "        koersgok-cli formulier [MAP] DOELMAP\n"
                 "        koersgok-cli analyseer [MAP] BERICHT\n";
    return 2;
}

// Loads the pool with MAP as working folder; nullptr after reporting an error.
std::unique_ptr<Poule> Laad(const std::string& map) {
    std::error_code ec;
    if (!fs::is_directory(map, ec)) {
        std::cerr << "koersgok-cli: map bestaat niet: " << map << "\n";
        return nullptr;
    }
    auto p = std::make_unique<Poule>();
    p->WerkMap = map;
    if (auto fout = LaadPoule(*p)) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return nullptr;
    }
    return p;
}

template <class T, int C> int Bezette(const Tabel<T, C>& t) {
    int n = 0;
    for (const T& r : t)
        n += Bezet(r);
    return n;
}

int GebruikteUitslagen(const Poule& p) {
    int n = 0;
    while (n < MaxUitslagen && p.Uitslagen[n + 1].Deelnemer >= 1)
        ++n;
    return n;
}

int Info(const std::string& map) {
    auto p = Laad(map);
    if (!p)
        return 1;
    std::cout << "Titel:        " << Cp1252NaarUtf8(p->Systeem.Titel.str()) << "\n"
              << "Organisatie:  " << Cp1252NaarUtf8(p->Systeem.Organisatie.str()) << "\n"
              << "Deelnemers:   " << Bezette(p->Deelnemers) << "\n"
              << "Ploegen:      " << Bezette(p->Ploegen) << "\n"
              << "Wielrenners:  " << Bezette(p->Wielrenners) << "\n"
              << "Etappes:      " << Bezette(p->Etappes) << "\n"
              << "Uitslagen:    " << GebruikteUitslagen(*p) << "\n";
    return 0;
}

int Bereken(const std::string& map) {
    auto p = Laad(map);
    if (!p)
        return 1;
    if (auto fout = BerekenStand(*p)) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return 1;
    }
    const TSysteem& s = p->Systeem;
    const auto pot = static_cast<std::int64_t>(Pot(s.AantalDeelnemers, s.Inleg));
    std::cout << s.AantalDeelnemers << " deelnemers, " << s.AantalEtappes << " etappes, pot "
              << Cp1252NaarUtf8(GeldTekst(pot * 100, s.Valuta.str())) << "\n";
    return 0;
}

// The three pages of the e-mail game, under their usual names, into an existing folder.
int Formulier(const std::string& map, const std::string& doelmap) {
    auto p = Laad(map);
    if (!p)
        return 1;
    std::error_code ec;
    if (!fs::is_directory(doelmap, ec)) {
        std::cerr << "koersgok-cli: map bestaat niet: " << doelmap << "\n";
        return 1;
    }
    const std::pair<std::string_view, std::vector<std::string>> paginas[] = {
        {DeelnamePaginaNaam, DeelnamePagina(*p)},
        {SpelregelsPaginaNaam, SpelregelsPagina(*p)},
        {WielrennersPaginaNaam, WielrennersPagina(*p)}};
    for (const auto& [naam, regels] : paginas) {
        const fs::path pad = fs::path(doelmap) / naam;
        if (auto fout = SchrijfPagina(pad, regels)) {
            std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
            return 1;
        }
        std::cout << pad.string() << "\n";
    }
    return 0;
}

// The analysis of a saved message, as the message dialog shows it; the pool stays unchanged.
int Analyseer(const std::string& map, const std::string& bestand) {
    auto p = Laad(map);
    if (!p)
        return 1;
    const BerichtBestand gelezen = LeesBerichtBestand(bestand);
    if (!gelezen.bericht) {
        std::cerr << "koersgok-cli: " << gelezen.fout << "\n";
        return 1;
    }
    const Bericht& bericht = *gelezen.bericht;
    if (!IsDeelnameBericht(bericht.onderwerp)) {
        std::cerr << "koersgok-cli: geen deelnamebericht: het onderwerp \""
                  << Cp1252NaarUtf8(bericht.onderwerp) << "\" bevat geen KG:DEELNAME\n";
        return 1;
    }
    TDeelnemer nieuweDeelnemer{};
    for (const std::string& regel : VerwerkBericht(*p, bericht, nieuweDeelnemer))
        std::cout << Cp1252NaarUtf8(regel) << "\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Gebruik();
    const std::string opdracht = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    // [MAP] ARG: the last argument is required, the folder before it is optional.
    const auto metDoel = [&](int (*actie)(const std::string&, const std::string&)) {
        if (args.empty() || args.size() > 2)
            return Gebruik();
        return actie(args.size() == 2 ? args[0] : ".", args.back());
    };
    if (opdracht == "formulier")
        return metDoel(Formulier);
    if (opdracht == "analyseer")
        return metDoel(Analyseer);
    if (args.size() > 1)
        return Gebruik();
    const std::string map = args.empty() ? "." : args[0];
    if (opdracht == "info")
        return Info(map);
    if (opdracht == "bereken")
        return Bereken(map);
    return Gebruik();
}
