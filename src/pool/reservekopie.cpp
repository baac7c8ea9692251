#include "pool/reservekopie.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "pool/datamap.h"
#include "pool/systeem.h"
#include "pool/tekst.h"
#include "pool/tekstregel.h"

namespace koersgok {

namespace fs = std::filesystem;

namespace {

// The file in a backup that says what caused it and what it holds.
constexpr const char* InfoNaam = "Reservekopie.txt";
// A backup is written under this prefix and renamed when complete.
constexpr const char* BezigVoorvoegsel = ".bezig-";
// A backup that goes is first renamed to this prefix, then removed: a listed backup is never
// one that is half removed.
constexpr const char* WegVoorvoegsel = ".weg-";
// The largest pool file (the participants' extension, 9,000 records of 1,064 bytes) with room
// to spare.
constexpr std::size_t MaxBestand = 16u << 20;

bool IsPouleBestand(std::string_view naam) {
    for (const PouleBestand& b : PouleBestanden())
        if (naam == b.naam)
            return true;
    return false;
}

std::tm Lokaal(Tijdstip t) {
    return LokaleTijd(std::chrono::system_clock::to_time_t(t));
}

std::string Opmaak(const std::tm& tm, const char* vorm) {
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, vorm, &tm);
    return std::string(buf, n);
}

// A backup folder is named "yyyy-mm-dd_hh-mm-ss", with "-2", "-3", ... when several are made
// within one second; names sort in the order the backups were made.
bool IsKopieNaam(const std::string& naam) {
    static constexpr const char* Vorm = "dddd-dd-dd_dd-dd-dd";
    if (naam.size() < std::strlen(Vorm))
        return false;
    for (std::size_t i = 0; Vorm[i]; ++i)
        if (Vorm[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(naam[i]))
                           : naam[i] != Vorm[i])
            return false;
    return true;
}

// Names in the order the backups were made (a suffix "-10" after "-9").
bool EerderGemaakt(const std::string& a, const std::string& b) {
    constexpr std::size_t basis = 19;
    if (a.compare(0, basis, b, 0, basis) != 0)
        return a.compare(0, basis, b, 0, basis) < 0;
    auto volgnummer = [](const std::string& n) {
        return n.size() > basis + 1 ? LeesGetal(std::string_view(n).substr(basis + 1), 1) : 1;
    };
    return volgnummer(a) < volgnummer(b);
}

// The occupied slots in a table image.
template <class T> int BezetteIn(const std::string& beeld) {
    int n = 0;
    for (std::size_t i = 0; i + sizeof(T) <= beeld.size(); i += sizeof(T)) {
        T r;
        std::memcpy(&r, beeld.data() + i, sizeof(T));
        n += Bezet(r);
    }
    return n;
}

// The description of a backup: its cause, moment and counts, and every file with its size,
// so that a backup missing a file or holding a cut one is recognised.
std::string InfoTekst(const Reservekopie& k,
                      const std::vector<std::pair<std::string, std::string>>& inhoud) {
    std::string tekst = "aanleiding=" + k.aanleiding + "\ntijdstip=" + k.tijdstip +
                        "\ndeelnemers=" + std::to_string(k.deelnemers) +
                        "\netappes=" + std::to_string(k.etappes) + "\n";
    for (const auto& [naam, beeld] : inhoud)
        tekst += "bestand=" + naam + " " + std::to_string(beeld.size()) + "\n";
    return tekst;
}

// The size of a backup's file when it is a regular file (a link counts as none).
std::optional<std::uintmax_t> GrootteVan(const fs::path& pad) {
    std::error_code ec;
    if (fs::symlink_status(pad, ec).type() != fs::file_type::regular)
        return std::nullopt;
    const std::uintmax_t n = fs::file_size(pad, ec);
    return ec ? std::nullopt : std::optional<std::uintmax_t>(n);
}

// What a backup's folder holds against its description: empty when it is whole, else what
// is wrong ("Koersgok.Uit ontbreekt"). A pool file in the folder that the description does
// not name is wrong too. A description that names no files (an earlier version) asks of every
// pool file present that it has the size of a complete file of its kind.
std::string Gebrek(const fs::path& map,
                   const std::vector<std::pair<std::string, std::uintmax_t>>& beschreven) {
    std::string gebrek;
    auto meld = [&gebrek](const std::string& wat) { gebrek += (gebrek.empty() ? "" : ", ") + wat; };
    // The size of a pool file in the folder; nullopt when it is missing (or not regular, which
    // is reported).
    auto grootte = [&](const std::string& naam, bool nodig) -> std::optional<std::uintmax_t> {
        const fs::path pad = map / naam;
        std::error_code ec;
        if (fs::symlink_status(pad, ec).type() == fs::file_type::not_found) {
            if (nodig)
                meld(naam + " ontbreekt");
            return std::nullopt;
        }
        const auto n = GrootteVan(pad);
        if (!n)
            meld(naam + " is geen gewoon bestand");
        return n;
    };
    bool iets = false;
    for (const PouleBestand& b : PouleBestanden()) {
        const auto beschrijving =
            std::find_if(beschreven.begin(), beschreven.end(),
                         [&b](const auto& bestand) { return bestand.first == b.naam; });
        const bool genoemd = beschrijving != beschreven.end();
        const auto n = grootte(b.naam, genoemd);
        std::error_code ec;
        iets |= fs::exists(fs::symlink_status(map / b.naam, ec));
        if (!n)
            continue;
        if (genoemd && *n != beschrijving->second)
            meld(std::string(b.naam) + " heeft " + std::to_string(*n) + " bytes in plaats van " +
                 std::to_string(beschrijving->second));
        else if (!genoemd && !beschreven.empty())
            meld(std::string(b.naam) + " staat er maar hoort niet bij de reservekopie");
        else if (beschreven.empty() && !HeleGrootte(b, *n))
            meld(std::string(b.naam) + " heeft " + std::to_string(*n) +
                 " bytes; dat is geen volledig bestand");
    }
    if (!iets)
        meld("er staan geen poulebestanden in");
    return gebrek;
}

// A backup's folder as it is listed: its description, and what is wrong with it (gebrek
// empty: the backup is whole). A folder without its description is no complete backup.
struct GelezenKopie {
    Reservekopie kopie;
    std::string gebrek;
};

GelezenKopie LeesKopie(const fs::path& map) {
    GelezenKopie uit;
    Reservekopie& k = uit.kopie;
    k.map = map;
    std::error_code ec;
    if (fs::symlink_status(map, ec).type() != fs::file_type::directory) {
        uit.gebrek = "de map ontbreekt";
        return uit;
    }
    const Gelezen info = GrootteVan(map / InfoNaam) ? LeesBestand(map / InfoNaam, 4096) : Gelezen{};
    if (!info.bestaat || info.fout) {
        uit.gebrek = std::string(InfoNaam) + " ontbreekt";
        return uit;
    }
    std::vector<std::pair<std::string, std::uintmax_t>> bestanden;
    bool aanleiding = false, beschadigd = false;
    std::string_view rest = info.inhoud;
    while (!rest.empty()) {
        const std::size_t eind = rest.find('\n');
        const std::string_view regel = ZonderCr(rest.substr(0, eind));
        rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
        const std::size_t is = regel.find('=');
        if (is == std::string_view::npos)
            continue;
        const std::string_view sleutel = regel.substr(0, is), waarde = regel.substr(is + 1);
        if (sleutel == "aanleiding") {
            k.aanleiding = waarde;
            aanleiding = true;
        } else if (sleutel == "tijdstip") {
            k.tijdstip = waarde;
        } else if (sleutel == "deelnemers") {
            k.deelnemers = LeesGetal(waarde, 0);
        } else if (sleutel == "etappes") {
            k.etappes = LeesGetal(waarde, 0);
        } else if (sleutel == "bestand") {
            // "bestand=NAAM GROOTTE", only for the pool's own file names.
            const std::size_t spatie = waarde.rfind(' ');
            const int grootte =
                spatie == std::string_view::npos ? -1 : LeesGetal(waarde.substr(spatie + 1), -1);
            const std::string naam(waarde.substr(0, spatie == std::string_view::npos ? 0 : spatie));
            if (grootte < 0 || !IsPouleBestand(naam))
                beschadigd = true;
            else
                bestanden.emplace_back(naam, static_cast<std::uintmax_t>(grootte));
        }
    }
    if (!aanleiding || beschadigd) {
        uit.gebrek = std::string(InfoNaam) + " is beschadigd";
        return uit;
    }
    if (k.tijdstip.empty()) { // from the folder name
        const std::string n = PadUtf8(map.filename());
        k.tijdstip = n.substr(8, 2) + "-" + n.substr(5, 2) + "-" + n.substr(0, 4) + " " +
                     n.substr(11, 2) + ":" + n.substr(14, 2) + ":" + n.substr(17, 2);
    }
    uit.gebrek = Gebrek(map, bestanden);
    return uit;
}

// The backup folders, newest first.
std::vector<fs::path> KopieMappen(const Poule& p) {
    std::vector<fs::path> mappen;
    std::error_code ec;
    if (fs::symlink_status(ReservekopieMap(p), ec).type() != fs::file_type::directory)
        return mappen; // missing, or a link: see ControleerReservekopieMap
    for (fs::directory_iterator it(ReservekopieMap(p), ec), eind; !ec && it != eind;
         it.increment(ec)) {
        const std::string naam = PadUtf8(it->path().filename());
        std::error_code ec2;
        // A link, even one to a folder, is no backup of this pool.
        if (IsKopieNaam(naam) && it->symlink_status(ec2).type() == fs::file_type::directory)
            mappen.push_back(it->path());
    }
    std::sort(mappen.begin(), mappen.end(), [](const fs::path& a, const fs::path& b) {
        return EerderGemaakt(PadUtf8(b.filename()), PadUtf8(a.filename()));
    });
    return mappen;
}

// Removes the backups beyond the number kept, each first renamed to a hidden name so that it
// is no longer listed while it is removed, and what an interrupted backup or removal left.
void RuimOp(const Poule& p) {
    const auto mappen = KopieMappen(p);
    std::error_code ec;
    for (std::size_t i = BewaardeReservekopieen; i < mappen.size(); ++i)
        HernoemNaam(mappen[i],
                    mappen[i].parent_path() / (WegVoorvoegsel + mappen[i].filename().string()));
    std::vector<fs::path> weg;
    for (fs::directory_iterator it(ReservekopieMap(p), ec), eind; !ec && it != eind;
         it.increment(ec)) {
        const std::string naam = PadUtf8(it->path().filename());
        if (naam.starts_with(BezigVoorvoegsel) || naam.starts_with(WegVoorvoegsel))
            weg.push_back(it->path());
    }
    for (const fs::path& pad : weg) {
        std::error_code ec2;
        fs::remove_all(pad, ec2); // a link is removed itself, never what it points to
    }
}

// A free folder name for a backup made at this moment.
std::string VrijeNaam(const fs::path& kopieMap, const std::tm& tm) {
    const std::string basis = Opmaak(tm, "%Y-%m-%d_%H-%M-%S");
    std::string naam = basis;
    std::error_code ec;
    for (int i = 2; fs::exists(fs::symlink_status(kopieMap / naam, ec)); ++i)
        naam = basis + "-" + std::to_string(i);
    return naam;
}

} // namespace

std::string AanleidingTekst(Aanleiding a) {
    switch (a) {
    case Aanleiding::Handmatig:
        return "Handmatig";
    case Aanleiding::Openen:
        return "Poule geopend";
    case Aanleiding::NieuwePoule:
        return "Voor nieuwe poule";
    case Aanleiding::Import:
        return "Voor import";
    case Aanleiding::Email:
        return "Voor verwerken e-mail";
    case Aanleiding::Etappe:
        return "Etappe-uitslag gewijzigd";
    case Aanleiding::Terugzetten:
        return "Voor terugzetten";
    }
    return "onbekend";
}

fs::path ReservekopieMap(const Poule& p) {
    return p.WerkMap / Utf8Pad(ReservekopieMapNaam);
}

MogelijkeFout ControleerReservekopieMap(const Poule& p) {
    const fs::path map = ReservekopieMap(p);
    std::error_code ec;
    const fs::file_type soort = fs::symlink_status(map, ec).type();
    if (soort == fs::file_type::symlink)
        return BestandsFout{map, "gebruiken",
                            "Dit is een koppeling naar een andere plaats. Reservekopie\xC3\xAB"
                            "n worden alleen in een gewone map van de poule bewaard; verwijder "
                            "of hernoem de koppeling."};
    if (soort != fs::file_type::not_found && soort != fs::file_type::directory)
        return BestandsFout{map, "gebruiken", "Dit is geen map; verwijder of hernoem het."};
    return std::nullopt;
}

ReservekopieUitkomst MaakReservekopie(const Poule& p, Aanleiding a, Tijdstip nu) {
    ReservekopieUitkomst uit;
    // Everything is read first: a file that cannot be read stops the backup.
    std::vector<std::pair<std::string, std::string>> inhoud;
    for (const PouleBestand& b : PouleBestanden()) {
        Gelezen g = LeesBestand(b.pad(p), MaxBestand);
        if (g.fout) {
            uit.fout = g.fout;
            return uit;
        }
        if (g.bestaat)
            inhoud.emplace_back(b.naam, std::move(g.inhoud));
    }
    if (inhoud.empty())
        return uit;

    const std::tm tm = Lokaal(nu);
    Reservekopie k;
    k.tijdstip = Opmaak(tm, "%d-%m-%Y %H:%M:%S");
    k.aanleiding = AanleidingTekst(a);
    for (const auto& [naam, beeld] : inhoud) {
        if (naam == "Koersgok.Gok" || naam == "Koersgok.GokX")
            k.deelnemers += BezetteIn<TDeelnemer>(beeld);
        else if (naam == "Koersgok.Eta")
            k.etappes = BezetteIn<TEtappe>(beeld);
    }

    if (auto fout = ControleerReservekopieMap(p)) {
        uit.fout = fout;
        return uit;
    }
    const fs::path kopieMap = ReservekopieMap(p);
    std::error_code ec;
    fs::create_directories(kopieMap, ec);
    if (ec) {
        uit.fout = BestandsFout{kopieMap, "maken", RedenVanFout(ec.value())};
        return uit;
    }
    const std::string naam = VrijeNaam(kopieMap, tm);
    const fs::path bezig = kopieMap / (BezigVoorvoegsel + naam);
    fs::remove_all(bezig, ec);
    fs::create_directory(bezig, ec);
    if (ec) {
        uit.fout = BestandsFout{bezig, "maken", RedenVanFout(ec.value())};
        return uit;
    }
    std::vector<TeSchrijven> bestanden;
    bestanden.push_back({bezig / InfoNaam, InfoTekst(k, inhoud)});
    for (auto& [bestand, beeld] : inhoud)
        bestanden.push_back({bezig / bestand, std::move(beeld)});
    if (auto fout = SchrijfVeilig(bestanden)) {
        fs::remove_all(bezig, ec);
        uit.fout = fout;
        return uit;
    }
    k.map = kopieMap / naam;
    if (const int fout = HernoemNaam(bezig, k.map)) {
        uit.fout = BestandsFout{k.map, "maken", RedenVanFout(fout)};
        std::error_code ec2;
        fs::remove_all(bezig, ec2);
        return uit;
    }
    RuimOp(p);
    uit.kopie = k;
    return uit;
}

ReservekopieUitkomst MaakOpeningsKopie(const Poule& p, Tijdstip nu) {
    const std::string vandaag = Opmaak(Lokaal(nu), "%d-%m-%Y");
    const std::string opening = AanleidingTekst(Aanleiding::Openen);
    for (const Reservekopie& k : Reservekopieen(p))
        if (k.aanleiding == opening && k.tijdstip.starts_with(vandaag))
            return {};
    return MaakReservekopie(p, Aanleiding::Openen, nu);
}

std::vector<Reservekopie> Reservekopieen(const Poule& p) {
    std::vector<Reservekopie> uit;
    for (const fs::path& map : KopieMappen(p))
        if (GelezenKopie k = LeesKopie(map); k.gebrek.empty())
            uit.push_back(std::move(k.kopie));
    return uit;
}

bool BeveiligMetReservekopie(const Poule& p, Aanleiding a, const ZonderReservekopie& doorgaan) {
    const ReservekopieUitkomst uit = MaakReservekopie(p, a);
    return !uit.fout || doorgaan(*uit.fout);
}

TerugzetUitkomst ZetReservekopieTerug(const Poule& p, const Reservekopie& kopie,
                                      const ZonderReservekopie& doorgaan) {
    TerugzetUitkomst uit;
    // Only a whole backup goes back; it is read before anything else happens (the backup of
    // the present state may remove the oldest backup, this one).
    if (const std::string gebrek = LeesKopie(kopie.map).gebrek; !gebrek.empty()) {
        uit.fout = BestandsFout{kopie.map, "terugzetten",
                                "De reservekopie is niet volledig: " + gebrek + "."};
        return uit;
    }
    // One list of targets: the backup's files are written, the pool files it does not hold
    // are removed, all in one transaction.
    std::vector<TeSchrijven> bestanden;
    bool iets = false;
    for (const PouleBestand& b : PouleBestanden()) {
        Gelezen g = LeesBestand(kopie.map / b.naam, MaxBestand);
        if (g.fout) {
            uit.fout = g.fout;
            return uit;
        }
        iets |= g.bestaat;
        std::vector<fs::path> doelen{b.pad(p)};
        if (std::string_view(b.naam) == "Koersgok.Sys")
            doelen = SysteemDoelen(p);
        for (const fs::path& doel : doelen)
            bestanden.push_back({doel, g.inhoud, Toegang::Eigenaar, !g.bestaat});
    }
    if (!iets) {
        uit.fout = BestandsFout{kopie.map, "lezen", "De reservekopie bevat geen bestanden."};
        return uit;
    }
    if (!BeveiligMetReservekopie(p, Aanleiding::Terugzetten, doorgaan))
        return uit;
    if (auto fout = SchrijfInDataMap(p, bestanden)) {
        uit.fout = fout;
        return uit;
    }
    uit.teruggezet = true;
    return uit;
}

} // namespace koersgok
