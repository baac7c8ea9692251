// koersgok-cli: the command-line companion of Koersgok.
//
//   koersgok-cli info [MAP]      title, organiser and the occupied slots of each table
//   koersgok-cli bereken [MAP]   compute the standings and write the four computed files
//   koersgok-cli formulier [MAP] DOELMAP   write the form, rules and rider list pages
//   koersgok-cli analyseer [MAP] BERICHT   print the analysis of a participation message
//   koersgok-cli rapport SOORT [MAP] (--pdf BESTAND | --csv BESTAND [--komma] | --xlsx BESTAND)
//                                [--etappe N]
//                                recompute, then write a report as PDF, CSV (";" and a
//                                decimal comma; with --komma "," and a decimal point) or Excel
//   koersgok-cli importeer BESTAND [MAP] [--scheidingsteken C]
//                                make a backup, read teams and riders from a start list,
//                                print the report
//   koersgok-cli importeer-deelnemers BESTAND [MAP]
//                                make a backup, read participants from a spreadsheet (CSV,
//                                .xlsx), print the report
//   koersgok-cli reservekopie [MAP] (maken | lijst | terugzetten N)
//                                make a backup of the pool, list the backups (newest is 1)
//                                or put backup N back (after a backup of the present state)
//   koersgok-cli postvak [MAP]   list the mailbox of the settings (number, participation
//                                message ja/nee, sender, subject; tab-separated)
//   koersgok-cli pagina TAB [MAP] BESTAND
//                                recompute, then write a list of the consult window as a page
//   koersgok-cli publiceer [MAP] [--naar ADRES]
//                                recompute, then send what changed of the site to the web host
//                                of the settings (or ADRES, for this run only)
//   koersgok-cli standmail [MAP] [--etappe N]
//                                recompute, then mail every participant his standing after the
//                                latest stage (or stage slot N), skipping those who had it
//
// MAP is the working folder (default: the current folder); the pool is loaded from it
// exactly as the program does at start-up. Errors go to standard error, exit code 1; a wrong
// call prints the usage there (an unknown name named first), exit code 2. --help or -h: the
// usage on standard output, exit code 0.
//
// The tool does not link Qt: a PDF is painted by the program's report renderer, which
// koersgok-pdf.so (beside the tool) brings in only when --pdf asks for it.

#include "cli/rapporten.h"
#include "consult/infosite.h"
#include "consult/publiceren.h"
#include "consult/raadpleging.h"
#include "mailbericht/bericht.h"
#include "mailgame/deelform.h"
#include "mailgame/deelname.h"
#include "mailgame/postbus.h"
#include "mailgame/standmail.h"
#include "participants/deelnemerimport.h"
#ifdef KOERSGOK_MET_MAIL
#include "mailgame/standmail_smtp.h"
#include "platform/mail/mime.h"
#include "platform/mail/overdracht.h"
#include "platform/mail/pop3.h"
#endif
#include "platform/sleutelring/sleutelring.h"
#include "pool/datamap.h"
#include "pool/reservekopie.h"
#include "pool/systeem.h"
#include "pool/un_algemeen.h"
#include "preparation/import_regels.h"
#include "rapport/csv.h"
#include "rapport/pagina.h"
#include "rapport/xlsx.h"
#ifdef KOERSGOK_MET_REKENBLAD
#include "rapport/xlsxlezer.h"
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace koersgok;

namespace {

// A text of the pool or of a mail (Windows-1252) as the terminal gets it: UTF-8 without
// control characters, so that escape sequences from outside never reach the terminal.
std::string Toon(std::string_view cp1252) {
    return ZonderStuurtekens(Cp1252NaarUtf8(cp1252));
}

// The lists of the consult window that `pagina` writes, by the name of their page file.
std::vector<std::pair<std::string, Tab>> PaginaLijsten() {
    std::vector<std::pair<std::string, Tab>> uit;
    for (Tab t : {Tab::Totaalstand, Tab::Tussenstand, Tab::ExtraVragen, Tab::Etappes,
                  Tab::Wielrenners, Tab::Ploegen}) {
        std::string naam = TabPaginas(t, "").front().bestand;
        uit.emplace_back(naam.substr(0, naam.rfind('.')), t);
    }
    return uit;
}

std::string PaginaTabs() {
    std::string uit;
    for (const auto& [naam, tab] : PaginaLijsten())
        uit += (uit.empty() ? "" : ", ") + naam;
    return uit;
}

// The usage: asked for (--help) on standard output with exit code 0, after a wrong call on
// standard error with exit code 2.
int Gebruik(std::ostream& uit = std::cerr, int code = 2) {
    uit << "Gebruik: koersgok-cli info [MAP]\n"
           "        koersgok-cli bereken [MAP]\n"
           "        koersgok-cli formulier [MAP] DOELMAP\n"
           "        koersgok-cli analyseer [MAP] BERICHT\n"
           "        koersgok-cli rapport SOORT [MAP] (--pdf BESTAND | --csv BESTAND "
           "[--komma] | --xlsx BESTAND) [--etappe N]\n"
           "        koersgok-cli importeer BESTAND [MAP] [--scheidingsteken C]\n"
           "        koersgok-cli importeer-deelnemers BESTAND [MAP]\n"
           "        koersgok-cli postvak [MAP]\n"
           "        koersgok-cli pagina TAB [MAP] BESTAND\n"
           "        koersgok-cli infosite [MAP] DOELMAP\n"
           "        koersgok-cli reservekopie [MAP] (maken | lijst | terugzetten N)\n"
           "        koersgok-cli publiceer [MAP] [--naar ADRES]\n"
           "        koersgok-cli standmail [MAP] [--etappe N]\n"
           "        koersgok-cli --help\n"
           "        SOORT: "
        << RapportSoorten() << "\n"
        << "        TAB: " << PaginaTabs() << "\n";
    return code;
}

// A name the tool does not know ("onbekende soort 'x'"), then the usage; exit code 2.
int Onbekend(std::string_view wat, std::string_view naam) {
    std::cerr << "koersgok-cli: onbekende " << wat << " '" << ZonderStuurtekens(naam) << "'\n";
    return Gebruik();
}

// Loads the pool with MAP as working folder; nullptr after reporting an error.
std::unique_ptr<Poule> Laad(const std::string& map) {
    std::error_code ec;
    if (!fs::is_directory(Utf8Pad(map), ec)) {
        std::cerr << "koersgok-cli: map bestaat niet: " << map << "\n";
        return nullptr;
    }
    auto p = std::make_unique<Poule>();
    p->WerkMap = Utf8Pad(map);
    if (auto fout = LaadPoule(*p)) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return nullptr;
    }
    return p;
}

// Loads the pool and runs the standings calculation, as the menu does before a report or
// page; nullptr after reporting an error.
std::unique_ptr<Poule> LaadEnBereken(const std::string& map) {
    auto p = Laad(map);
    if (!p)
        return nullptr;
    if (auto fout = BerekenStand(*p)) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return nullptr;
    }
    if (!p->WachtwoordMelding.empty())
        std::cerr << "koersgok-cli: waarschuwing: " << ZonderStuurtekens(p->WachtwoordMelding)
                  << "\n";
    return p;
}

template <class T> int Bezette(const T& t) {
    int n = 0;
    for (const auto& r : t)
        n += Bezet(r);
    return n;
}

int GebruikteUitslagen(const Poule& p) {
    int n = 0;
    while (n < p.Uitslagen.Grootte() && p.Uitslagen[n + 1].Deelnemer >= 1)
        ++n;
    return n;
}

int Info(const std::string& map) {
    auto p = Laad(map);
    if (!p)
        return 1;
    std::cout << "Titel:        " << Toon(p->Systeem.Titel.str()) << "\n"
              << "Organisatie:  " << Toon(p->Systeem.Organisatie.str()) << "\n"
              << "Deelnemers:   " << Bezette(p->Deelnemers) << "\n"
              << "Ploegen:      " << Bezette(p->Ploegen) << "\n"
              << "Wielrenners:  " << Bezette(p->Wielrenners) << "\n"
              << "Etappes:      " << Bezette(p->Etappes) << "\n"
              << "Uitslagen:    " << GebruikteUitslagen(*p) << "\n";
    return 0;
}

int Bereken(const std::string& map) {
    auto p = LaadEnBereken(map);
    if (!p)
        return 1;
    const TSysteem& s = p->Systeem;
    // AantalDeelnemers counts only the first 999 slots; the pot is of every participant.
    const int deelnemers = AantalDeelnemers(*p);
    const auto pot = static_cast<std::int64_t>(Pot(deelnemers, s.Inleg));
    std::cout << deelnemers << " deelnemers, " << s.AantalEtappes << " etappes, pot "
              << Toon(GeldTekst(pot * 100, s.Valuta.str())) << "\n";
    return 0;
}

// The three pages of the e-mail game, under their usual names, into an existing folder.
int Formulier(const std::string& map, const std::string& doelmap) {
    auto p = Laad(map);
    if (!p)
        return 1;
    std::error_code ec;
    if (!fs::is_directory(Utf8Pad(doelmap), ec)) {
        std::cerr << "koersgok-cli: map bestaat niet: " << doelmap << "\n";
        return 1;
    }
    const std::pair<std::string_view, std::vector<std::string>> paginas[] = {
        {DeelnamePaginaNaam, DeelnamePagina(*p)},
        {SpelregelsPaginaNaam, SpelregelsPagina(*p)},
        {WielrennersPaginaNaam, WielrennersPagina(*p)}};
    for (const auto& [naam, regels] : paginas) {
        const fs::path pad = Utf8Pad(doelmap) / naam;
        if (auto fout = SchrijfPagina(pad, regels)) {
            std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
            return 1;
        }
        std::cout << PadUtf8(pad) << "\n";
    }
    return 0;
}

#ifdef KOERSGOK_MET_MAIL
// The analysis of a saved message, as the message dialog shows it; the pool stays unchanged.
int Analyseer(const std::string& map, const std::string& bestand) {
    auto p = Laad(map);
    if (!p)
        return 1;
    const BerichtBestand gelezen = LeesBerichtBestand(Utf8Pad(bestand));
    if (!gelezen.bericht) {
        std::cerr << "koersgok-cli: " << gelezen.fout << "\n";
        return 1;
    }
    const Bericht& bericht = *gelezen.bericht;
    if (!IsDeelnameBericht(bericht.onderwerp)) {
        std::cerr << "koersgok-cli: geen deelnamebericht: het onderwerp \""
                  << Toon(bericht.onderwerp) << "\" bevat geen KG:DEELNAME\n";
        return 1;
    }
    TDeelnemer nieuweDeelnemer{};
    std::vector<std::string> opmerkingen;
    std::vector<std::string> analyse = VerwerkBericht(*p, bericht, nieuweDeelnemer, &opmerkingen);
    for (const std::string& regel : AnalyseMetOpmerkingen(std::move(analyse), opmerkingen))
        std::cout << Toon(regel) << "\n";
    return 0;
}
#endif

#ifdef _WIN32
// The Windows build has no report renderer (it needs Qt).
std::string SchrijfPdfViaModule(const rapport::Rapport&, const fs::path&) {
    return "PDF-uitvoer zit niet in deze uitgave van koersgok-cli; kies --csv of --xlsx.";
}
#else
// The folder of this program, where koersgok-pdf.so lies.
fs::path ProgrammaMap() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(".") : exe.parent_path();
}

// Paints the report into a PDF file through koersgok-pdf.so; an error text or empty.
std::string SchrijfPdfViaModule(const rapport::Rapport& r, const fs::path& pad) {
    fs::path module = ProgrammaMap() / "koersgok-pdf.so";
#ifdef KOERSGOK_PDF_MAP
    // Installed: the module lies in the program's library folder.
    if (std::error_code ec; !fs::exists(module, ec))
        module = ProgrammaMap() / KOERSGOK_PDF_MAP / "koersgok-pdf.so";
#endif
    void* h = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        return std::string("PDF-uitvoer niet beschikbaar: ") + dlerror();
    using Schrijf = int (*)(const rapport::Rapport*, const char*, char*, std::size_t);
    auto schrijf = reinterpret_cast<Schrijf>(dlsym(h, "koersgok_schrijf_pdf"));
    if (!schrijf)
        return std::string("PDF-uitvoer niet beschikbaar: ") + dlerror();
    char fout[1024] = "";
    const int code = schrijf(&r, pad.c_str(), fout, sizeof fout);
    // The module stays loaded: Qt's threads and handlers live until the process ends.
    return code == 0 ? std::string() : std::string(fout);
}
#endif

struct RapportArgumenten {
    std::string soort;
    std::string map = ".";
    std::string pdf;
    std::string csv;
    std::string xlsx;
    bool komma = false; // CSV separated by "," with a decimal point
    int etappe = 0;     // 0: the first stage in use
};

// Reads "SOORT [MAP] (--pdf BESTAND | --csv BESTAND [--komma] | --xlsx BESTAND) [--etappe N]";
// false on a wrong form.
bool LeesRapportArgumenten(int argc, char** argv, RapportArgumenten& a) {
    bool mapGezien = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool heeftWaarde = i + 1 < argc;
        if (arg == "--pdf" && heeftWaarde && a.pdf.empty()) {
            a.pdf = argv[++i];
        } else if (arg == "--csv" && heeftWaarde && a.csv.empty()) {
            a.csv = argv[++i];
        } else if (arg == "--xlsx" && heeftWaarde && a.xlsx.empty()) {
            a.xlsx = argv[++i];
        } else if (arg == "--komma" && !a.komma) {
            a.komma = true;
        } else if (arg == "--etappe" && heeftWaarde && a.etappe == 0) {
            a.etappe = LeesGetal(argv[++i], -1);
            if (a.etappe < 1)
                return false;
        } else if (arg.starts_with("--")) {
            return false;
        } else if (a.soort.empty()) {
            a.soort = arg;
        } else if (!mapGezien) {
            a.map = arg;
            mapGezien = true;
        } else {
            return false;
        }
    }
    const int uitvoer = !a.pdf.empty() + !a.csv.empty() + !a.xlsx.empty();
    return !a.soort.empty() && uitvoer == 1 && (!a.komma || !a.csv.empty());
}

int Rapport(int argc, char** argv) {
    RapportArgumenten a;
    if (!LeesRapportArgumenten(argc, argv, a))
        return Gebruik();
    const RapportSoort* soort = ZoekRapportSoort(a.soort);
    if (!soort)
        return Onbekend("soort", a.soort);
    if (a.etappe != 0 && soort->naam != "etappe")
        return Gebruik();
    auto p = LaadEnBereken(a.map);
    if (!p)
        return 1;
    std::string fout;
    auto r = soort->bouw(*p, RapportKeuze{a.etappe}, fout);
    if (!r) {
        std::cerr << "koersgok-cli: " << (fout.empty() ? "er is niets af te drukken" : fout)
                  << "\n";
        return 1;
    }
    if (!a.csv.empty()) {
        const auto scheiding =
            a.komma ? rapport::CsvScheiding::Komma : rapport::CsvScheiding::Puntkomma;
        if (auto f = rapport::SchrijfCsv(*r, Utf8Pad(a.csv), scheiding)) {
            std::cerr << "koersgok-cli: " << f->Tekst() << "\n";
            return 1;
        }
        return 0;
    }
    if (!a.xlsx.empty()) {
        if (auto f = rapport::SchrijfXlsx(*r, Utf8Pad(a.xlsx))) {
            std::cerr << "koersgok-cli: " << f->Tekst() << "\n";
            return 1;
        }
        return 0;
    }
    if (const std::string f = SchrijfPdfViaModule(*r, Utf8Pad(a.pdf)); !f.empty()) {
        std::cerr << "koersgok-cli: " << f << "\n";
        return 1;
    }
    return 0;
}

// The rider import as "Analyseren" and OK do it: the report to standard output, then the
// teams and riders files written together.
int Importeer(int argc, char** argv) {
    std::vector<std::string> posities;
    std::string scheiding = ":";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scheidingsteken" && i + 1 < argc)
            scheiding = Utf8NaarCp1252(argv[++i]);
        else if (arg.starts_with("--") || posities.size() == 2)
            return Gebruik();
        else
            posities.push_back(arg);
    }
    if (posities.empty() || scheiding.size() != 1)
        return Gebruik();
    auto p = Laad(posities.size() == 2 ? posities[1] : ".");
    if (!p)
        return 1;
    const ImportUitkomst uit = ImporteerBestand(*p, Utf8Pad(posities[0]), scheiding);
    if (!uit.gelezen && !uit.fout) {
        std::cerr << "koersgok-cli: " << Toon(uit.verslag.at(0)) << " " << posities[0] << "\n";
        return 1;
    }
    for (const std::string& regel : uit.verslag)
        std::cout << Toon(regel) << "\n";
    if (uit.fout) {
        std::cerr << "koersgok-cli: " << uit.fout->Tekst() << "\n";
        return 1;
    }
    // As the window does: a backup before the files change; without one nothing is written.
    if (const auto kopie = MaakReservekopie(*p, Aanleiding::Import); kopie.fout) {
        std::cerr << "koersgok-cli: geen reservekopie gemaakt, er is niets opgeslagen: "
                  << kopie.fout->Tekst() << "\n";
        return 1;
    }
    if (auto fout = SchrijfInDataMap(*p, {{PloegenBestand(*p), BeeldTabel(p->Ploegen)},
                                          {WielrennersBestand(*p), BeeldTabel(p->Wielrenners)}})) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return 1;
    }
    return 0;
}

#ifdef KOERSGOK_MET_REKENBLAD
// The participant import as "Analyseren" and OK do it: the report to standard output, then
// the participants (and who paid) written after a backup.
int ImporteerDeelnemersOpdracht(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2)
        return Gebruik();
    auto p = Laad(args.size() == 2 ? args[1] : ".");
    if (!p)
        return 1;
    const GelezenBlad blad = LeesRekenbladBestand(Utf8Pad(args[0]));
    if (blad.fout) {
        std::cerr << "koersgok-cli: " << blad.fout->Tekst() << "\n";
        return 1;
    }
    GelezenBetalingen betaald = LeesBetalingen(*p);
    if (betaald.fout) {
        std::cerr << "koersgok-cli: " << betaald.fout->Tekst() << "\n";
        return 1;
    }
    if (!blad.gelezen) {
        std::cerr << "koersgok-cli: " << Toon(blad.meldingen.at(0)) << " " << args[0] << "\n";
        return 1;
    }
    const DeelnemerImport uit = ImporteerDeelnemers(*p, betaald.betalingen, blad.blad);
    for (const std::string& regel : DeelnemerImportVerslag(uit, false))
        std::cout << Toon(regel) << "\n";
    if (!uit.gelezen)
        return 1;
    if (uit.Aantal(DeelnemerUitkomst::Toegevoegd) == 0)
        return 0;
    if (const auto kopie = MaakReservekopie(*p, Aanleiding::Import); kopie.fout) {
        std::cerr << "koersgok-cli: geen reservekopie gemaakt, er is niets opgeslagen: "
                  << kopie.fout->Tekst() << "\n";
        return 1;
    }
    if (auto fout = SlaDeelnemerImportOp(*p, betaald.betalingen, uit)) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return 1;
    }
    return 0;
}
#else
// A build without the spreadsheet reader (libzip, libxml2) says so.
int ImporteerDeelnemersOpdracht(const std::vector<std::string>&) {
    std::cerr << "koersgok-cli: importeer-deelnemers zit niet in deze uitgave van koersgok-cli "
                 "(gebouwd zonder de lezer van rekenbladen).\n";
    return 1;
}
#endif

#ifdef KOERSGOK_MET_MAIL
// The listing needs no events: its results come through Pop3Client::Lijst.
class Postvak : public Pop3Gebeurtenissen {
public:
    void BijVerbinden(int) override {}
    void BijOpgehaald(int, const std::string&) override {}
};

// The mailbox of the settings, read only: nothing is deleted. Listed as the mailbox window
// lists it: the headers of new messages only, what was seen before from the file that
// remembers the mailbox (which is brought up to date).
int PostvakLijst(const std::string& map) {
    auto p = Laad(map);
    if (!p)
        return 1;
    PostbusGeheugen geheugen;
    const fs::path pad = PostbusGeheugen::Bestand(*p);
    if (auto fout = geheugen.Laad(pad))
        std::cerr << "koersgok-cli: " << fout->Tekst()
                  << " (alle berichten worden opnieuw opgehaald)\n";
    std::set<std::string> bekend;
    for (const auto& [uid, regel] : geheugen.regels)
        bekend.insert(uid);
    Postvak postvak;
    Pop3Client pop(postvak);
    const TSysteem& s = p->Systeem;
    std::vector<std::pair<int, std::string>> lijst;
    if (const auto adres = MaakServerAdres(MailProtocol::Pop3, s.PopHost.sv());
        std::holds_alternative<ServerAdres>(adres) && std::get<ServerAdres>(adres).onversleuteld)
        std::cerr << "koersgok-cli: waarschuwing: de verbinding met "
                  << std::get<ServerAdres>(adres).Tekst()
                  << " is niet versleuteld; het wachtwoord gaat leesbaar over het netwerk.\n";
    auto fout = pop.Verbind(s.PopHost.sv(), {s.Gebruikersnaam.str(), s.Wachtwoord.str()});
    if (!fout)
        fout = pop.Lijst(
            bekend,
            [&](const std::vector<std::pair<int, std::string>>& uidl) {
                lijst = uidl;
                std::vector<std::string> aanwezig;
                for (const auto& [nummer, uid] : uidl)
                    aanwezig.push_back(uid);
                geheugen.Houd(aanwezig);
            },
            [&](int, const std::string& uid, std::string koppen) {
                const Bericht b = LeesBericht(koppen);
                geheugen.NeemKopOp(uid, b.afzender, b.onderwerp);
            });
    pop.Verbreek();
    if (auto f = geheugen.Schrijf(pad))
        std::cerr << "koersgok-cli: " << f->Tekst() << "\n";
    if (fout) {
        std::cerr << "koersgok-cli: " << ZonderStuurtekens(*fout) << "\n"; // server text
        return 1;
    }
    for (const auto& [nummer, uid] : lijst) {
        const PostRegel& b = geheugen.regels[uid];
        std::cout << nummer << '\t' << (IsDeelnameBericht(b.onderwerp) ? "ja" : "nee") << '\t'
                  << Toon(b.afzender) << '\t' << Toon(b.onderwerp) << "\n";
    }
    return 0;
}
#endif

// "TAB [MAP] BESTAND": the page "Opslaan als HTML..." writes for that list, after the same
// recalculation as the menu runs and with the lists filled in the window's order.
int Pagina(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() > 3)
        return Gebruik();
    const auto lijsten = PaginaLijsten();
    const auto gevonden = std::find_if(lijsten.begin(), lijsten.end(),
                                       [&](const auto& l) { return l.first == args[0]; });
    if (gevonden == lijsten.end())
        return Onbekend("pagina", args[0]);
    auto p = LaadEnBereken(args.size() == 3 ? args[1] : ".");
    if (!p)
        return 1;
    Raadpleging raadpleging(*p);
    raadpleging.Activeer();
    const TabPagina pagina = TabPaginas(gevonden->second, "").front();
    if (auto fout = SchrijfRasterPagina(Utf8Pad(args.back()), p->Systeem, pagina.titel,
                                        raadpleging.Inhoud(pagina.rooster), Vandaag())) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return 1;
    }
    return 0;
}

// "[MAP] DOELMAP": the web site "Infosite genereren" writes, after the menu's recalculation.
int Infosite(const std::string& map, const std::string& doelmap) {
    auto p = LaadEnBereken(map);
    if (!p)
        return 1;
    const InfositeUitkomst uitkomst = SchrijfInfosite(*p, Utf8Pad(doelmap), Vandaag());
    if (uitkomst.fout) {
        std::cerr << "koersgok-cli: " << *uitkomst.fout << "\n";
        return 1;
    }
    std::cout << uitkomst.bestanden << " bestanden geschreven in " << doelmap << "\n";
    return 0;
}

// "[MAP] (maken | lijst | terugzetten N)": the backups of the pool.
int ReservekopieOpdracht(std::vector<std::string> args) {
    std::string map = ".";
    if (!args.empty() && args[0] != "maken" && args[0] != "lijst" && args[0] != "terugzetten") {
        map = args[0];
        args.erase(args.begin());
    }
    if (args.empty())
        return Gebruik();
    const std::string actie = args[0];
    const bool goed = ((actie == "maken" || actie == "lijst") && args.size() == 1) ||
                      (actie == "terugzetten" && args.size() == 2);
    if (!goed)
        return Gebruik();
    auto p = Laad(map);
    if (!p)
        return 1;
    const auto fout = [](const BestandsFout& f) {
        std::cerr << "koersgok-cli: " << f.Tekst() << "\n";
        return 1;
    };
    if (actie == "maken") {
        const ReservekopieUitkomst uit = MaakReservekopie(*p, Aanleiding::Handmatig);
        if (uit.fout)
            return fout(*uit.fout);
        if (!uit.kopie) {
            std::cerr << "koersgok-cli: de poule heeft nog geen bestanden\n";
            return 1;
        }
        std::cout << ZonderStuurtekens(PadUtf8(uit.kopie->map)) << "\n";
        return 0;
    }
    const std::vector<Reservekopie> kopieen = Reservekopieen(*p);
    if (actie == "lijst") {
        if (auto f = ControleerReservekopieMap(*p))
            return fout(*f);
        int n = 0;
        for (const Reservekopie& k : kopieen)
            std::cout << ++n << '\t' << ZonderStuurtekens(k.tijdstip) << '\t'
                      << ZonderStuurtekens(k.aanleiding) << '\t' << k.deelnemers << " deelnemers\t"
                      << k.etappes << " etappes\n";
        return 0;
    }
    const int n = LeesGetal(args[1], 0);
    if (n < 1 || n > static_cast<int>(kopieen.size())) {
        std::cerr << "koersgok-cli: geen reservekopie " << args[1] << " (er zijn er "
                  << kopieen.size() << ")\n";
        return 1;
    }
    const Reservekopie& kopie = kopieen[static_cast<std::size_t>(n - 1)];
    // A terminal has nobody to ask: without a backup of the present state nothing changes.
    const TerugzetUitkomst uit = ZetReservekopieTerug(*p, kopie, [](const BestandsFout& f) {
        std::cerr << "koersgok-cli: geen reservekopie van de huidige stand gemaakt: " << f.Tekst()
                  << "\n";
        return false;
    });
    if (uit.fout)
        return fout(*uit.fout);
    if (!uit.teruggezet)
        return 1;
    std::cout << "Teruggezet: " << ZonderStuurtekens(kopie.tijdstip) << " ("
              << ZonderStuurtekens(kopie.aanleiding) << ")\n";
    return 0;
}

#ifdef KOERSGOK_MET_MAIL
// "[MAP] [--OPTIE WAARDE]": the folder and the value of the one option, or false.
bool MapEnOptie(const std::vector<std::string>& args, const std::string& optie, std::string& map,
                std::optional<std::string>& waarde) {
    map = ".";
    bool mapGezien = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == optie && i + 1 < args.size() && !waarde) {
            waarde = args[++i];
        } else if (!mapGezien && !args[i].starts_with("--")) {
            map = args[i];
            mapGezien = true;
        } else {
            return false;
        }
    }
    return true;
}

// A question on the terminal, "nee" unless answered "ja"; without a terminal: "nee".
bool VraagTerminal(const std::string& vraag) {
    if (!::isatty(0))
        return false;
    std::cerr << vraag << " (ja/nee) [nee] " << std::flush;
    std::string antwoord;
    std::getline(std::cin, antwoord);
    return antwoord == "ja" || antwoord == "j" || antwoord == "Ja" || antwoord == "JA";
}

// "[MAP] [--naar ADRES]": the site, after the menu's recalculation, to the web host.
int Publiceer(const std::vector<std::string>& args) {
    std::string map;
    std::optional<std::string> naar;
    if (!MapEnOptie(args, "--naar", map, naar))
        return Gebruik();
    auto p = LaadEnBereken(map);
    if (!p)
        return 1;
    const GelezenPubliceerInstellingen inst = LeesPubliceerInstellingen(*p);
    if (inst.fout) {
        std::cerr << "koersgok-cli: " << inst.fout->Tekst() << "\n";
        return 1;
    }
    const auto adres = LeesPubliceerAdres(naar ? *naar : inst.instellingen.adres);
    if (const auto* fout = std::get_if<std::string>(&adres)) {
        std::cerr << "koersgok-cli: " << *fout << "\n";
        return 1;
    }
    OverdrachtOpties opties;
    opties.adres = std::get<PubliceerAdres>(adres);
    // The stored password belongs to the host of the settings: another host never gets it.
    const auto ingesteld = LeesPubliceerAdres(inst.instellingen.adres);
    if (const auto* a = std::get_if<PubliceerAdres>(&ingesteld);
        a && a->Server() == opties.adres.Server() && a->gebruiker == opties.adres.gebruiker)
        opties.wachtwoord = PubliceerWachtwoord(*p, inst.instellingen);
    if (opties.adres.soort == Overdrachtsoort::Ftp)
        std::cerr << "koersgok-cli: waarschuwing: de verbinding met " << opties.adres.Tekst()
                  << " is niet versleuteld; het wachtwoord en de bestanden gaan leesbaar over "
                     "het netwerk.\n";
    opties.vraagSleutel = [](const std::string& host, const std::string& vingerafdruk) {
        return VraagTerminal("De sleutel van host " + host + " is onbekend (" + vingerafdruk +
                             "). Vertrouwen en onthouden?");
    };
    const bool terminal = ::isatty(2);
    // Written as "Infosite genereren" writes it, into the "Map infobestand" of the settings.
    const std::filesystem::path lokaleMap = PadVanMap(p->Systeem.InfoMap.sv(), p->WerkMap);
    const PubliceerRapport r = PubliceerSite(
        *p, opties, Vandaag(),
        [&](int n, int m) {
            if (terminal)
                std::cerr << "\rPubliceren: " << n << " van " << m << std::flush;
        },
        StandaardVerbindingen, lokaleMap);
    if (terminal && r.gestuurd + r.verwijderd > 0)
        std::cerr << "\n";
    if (r.fout) {
        std::cerr << "koersgok-cli: " << ZonderStuurtekens(*r.fout) << "\n";
        return 1;
    }
    std::cout << r.gestuurd << " van " << r.bestanden << " bestanden verstuurd, " << r.verwijderd
              << " verwijderd: " << opties.adres.Tekst() << "\n";
    std::cout << "De site staat ook in " << PadUtf8(lokaleMap) << "\n";
    return 0;
}

// "[MAP] [--etappe N]": every participant his standing by mail, after the recalculation.
int Standmail(const std::vector<std::string>& args) {
    std::string map;
    std::optional<std::string> etappeTekst;
    if (!MapEnOptie(args, "--etappe", map, etappeTekst))
        return Gebruik();
    auto p = LaadEnBereken(map);
    if (!p)
        return 1;
    const int etappe = etappeTekst ? LeesGetal(*etappeTekst, 0) : LaatsteEtappe(*p);
    if (etappe < 1 || etappe > MaxEtappes || !Bezet(p->Etappes[etappe])) {
        std::cerr << "koersgok-cli: "
                  << (etappeTekst ? "geen etappe " + *etappeTekst : std::string("nog geen etappe"))
                  << "\n";
        return 1;
    }
    const PubliceerInstellingen inst = LeesPubliceerInstellingen(*p).instellingen;
    const StandMailing mailing = MaakStandMailing(*p, etappe, inst.webadres);
    for (const std::string& naam : mailing.zonderAdres)
        std::cerr << "koersgok-cli: " << Toon(naam) << " heeft geen e-mailadres\n";
    for (const std::string& regel : mailing.ongeldig)
        std::cerr << "koersgok-cli: geen geldig e-mailadres: " << Toon(regel) << "\n";
    StandMailLog log;
    if (auto fout = log.Laad(StandMailLog::Bestand(*p))) {
        std::cerr << "koersgok-cli: " << fout->Tekst() << "\n";
        return 1;
    }
    SmtpSessies smtp;
    const TSysteem& s = p->Systeem;
    if (const auto adres = MaakServerAdres(MailProtocol::Smtp, s.SmtpHost.sv());
        std::holds_alternative<ServerAdres>(adres) && std::get<ServerAdres>(adres).onversleuteld)
        std::cerr << "koersgok-cli: waarschuwing: de verbinding met "
                  << std::get<ServerAdres>(adres).Tekst()
                  << " is niet versleuteld; het wachtwoord gaat leesbaar over het netwerk.\n";
    if (auto fout = smtp.Verbind(s.SmtpHost.sv(), {s.Gebruikersnaam.str(), s.Wachtwoord.str()})) {
        std::cerr << "koersgok-cli: " << ZonderStuurtekens(*fout) << "\n";
        return 1;
    }
    const bool terminal = ::isatty(2);
    const MailingUitkomst u = VerstuurStandMailing(
        *p, mailing, log, smtp.Zenders(),
        [&](int n, int m) {
            if (terminal)
                std::cerr << "\rStand mailen: " << n << " van " << m << std::flush;
        },
        nullptr);
    smtp.Verbreek();
    if (terminal && !mailing.mails.empty())
        std::cerr << "\n";
    for (const std::string& f : u.fouten)
        std::cerr << "koersgok-cli: " << ZonderStuurtekens(f) << "\n";
    std::cout << u.verzonden << " verstuurd, " << u.alGehad << " hadden hem al, "
              << mailing.mails.size() - static_cast<std::size_t>(u.verzonden + u.alGehad)
              << " niet verstuurd\n";
    return u.gestopt || !u.fouten.empty() ? 1 : 0;
}
#else
// A build without the mail clients (libcurl, GMime) says so for the commands that need them.
int ZonderMail(const std::string& opdracht) {
    std::cerr << "koersgok-cli: " << opdracht
              << " zit niet in deze uitgave van koersgok-cli (gebouwd zonder e-mail).\n";
    return 1;
}
int Analyseer(const std::string&, const std::string&) {
    return ZonderMail("analyseer");
}
int PostvakLijst(const std::string&) {
    return ZonderMail("postvak");
}
int Publiceer(const std::vector<std::string>&) {
    return ZonderMail("publiceer");
}
int Standmail(const std::vector<std::string>&) {
    return ZonderMail("standmail");
}
#endif

// Runs the command of argv (UTF-8); the exit code.
int VoerUit(int argc, char** argv) {
    if (argc < 2)
        return Gebruik();
    if (const std::string_view eerste = argv[1]; eerste == "--help" || eerste == "-h")
        return Gebruik(std::cout, 0);
    // The mailbox password in the desktop's keyring where one runs, as in the program.
    static koersgok::Sleutelring sleutelring;
    koersgok::ZetKluis(&sleutelring);
    const std::string opdracht = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    // [MAP] ARG: the last argument is required, the folder before it is optional.
    const auto metDoel = [&](int (*actie)(const std::string&, const std::string&)) {
        if (args.empty() || args.size() > 2)
            return Gebruik();
        return actie(args.size() == 2 ? args[0] : ".", args.back());
    };
    if (opdracht == "rapport")
        return Rapport(argc, argv);
    if (opdracht == "importeer")
        return Importeer(argc, argv);
    if (opdracht == "formulier")
        return metDoel(Formulier);
    if (opdracht == "pagina")
        return Pagina(args);
    if (opdracht == "analyseer")
        return metDoel(Analyseer);
    if (opdracht == "infosite")
        return metDoel(Infosite);
    if (opdracht == "reservekopie")
        return ReservekopieOpdracht(args);
    if (opdracht == "publiceer")
        return Publiceer(args);
    if (opdracht == "standmail")
        return Standmail(args);
    if (opdracht == "importeer-deelnemers")
        return ImporteerDeelnemersOpdracht(args);
    int (*const metMap)(const std::string&) = opdracht == "info"      ? Info
                                              : opdracht == "bereken" ? Bereken
                                              : opdracht == "postvak" ? PostvakLijst
                                                                      : nullptr;
    if (!metMap)
        return Onbekend("opdracht", opdracht);
    if (args.size() > 1)
        return Gebruik();
    return metMap(args.empty() ? "." : args[0]);
}

#ifdef _WIN32
// The arguments as UTF-8 (Windows hands a narrow main() the ANSI code page).
std::vector<std::string> Utf8Argumenten() {
    int n = 0;
    wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
    std::vector<std::string> uit;
    for (int i = 0; i < n; ++i)
        uit.push_back(BreedNaarUtf8(w[i]));
    LocalFree(w);
    return uit;
}
#endif

} // namespace

#ifdef _WIN32
// Standard output and error in binary mode with a UTF-8 console, so that the tool writes the
// same bytes as on Linux: LF line ends and UTF-8 text.
int main() {
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args = Utf8Argumenten();
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return VoerUit(static_cast<int>(args.size()), argv.data());
}
#else
int main(int argc, char** argv) {
    return VoerUit(argc, argv);
}
#endif
