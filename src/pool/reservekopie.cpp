#include "pool/reservekopie.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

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
// The largest pool file (the participants' extension, 9,000 records of 1,064 bytes) with room
// to spare.
constexpr std::size_t MaxBestand = 16u << 20;

// One pool file: its name in a backup and where it lies in the pool.
struct PouleBestand {
    const char* naam;
    fs::path pad;
};

std::vector<PouleBestand> PouleBestanden(const Poule& p) {
    return {
        {"Koersgok.Sys", SysteemBestand(p)},          {"Koersgok.Gok", DeelnemersBestand(p)},
        {"Koersgok.Plg", PloegenBestand(p)},          {"Koersgok.Ren", WielrennersBestand(p)},
        {"Koersgok.Eta", EtappesBestand(p)},          {"Koersgok.Uit", UitslagenBestand(p)},
        {"Koersgok.GokX", DeelnemersExtraBestand(p)}, {"Koersgok.UitX", UitslagenExtraBestand(p)}};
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

std::string InfoTekst(const Reservekopie& k) {
    return "aanleiding=" + k.aanleiding + "\ntijdstip=" + k.tijdstip +
           "\ndeelnemers=" + std::to_string(k.deelnemers) +
           "\netappes=" + std::to_string(k.etappes) + "\n";
}

// Reads a backup's folder: its info file, or what its files show when that is missing.
std::optional<Reservekopie> LeesKopie(const fs::path& map) {
    Reservekopie k;
    k.map = map;
    const Gelezen info = LeesBestand(map / InfoNaam, 4096);
    std::string_view rest = info.inhoud;
    while (!rest.empty()) {
        const std::size_t eind = rest.find('\n');
        const std::string_view regel = ZonderCr(rest.substr(0, eind));
        rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
        const std::size_t is = regel.find('=');
        if (is == std::string_view::npos)
            continue;
        const std::string_view sleutel = regel.substr(0, is), waarde = regel.substr(is + 1);
        if (sleutel == "aanleiding")
            k.aanleiding = waarde;
        else if (sleutel == "tijdstip")
            k.tijdstip = waarde;
        else if (sleutel == "deelnemers")
            k.deelnemers = LeesGetal(waarde, 0);
        else if (sleutel == "etappes")
            k.etappes = LeesGetal(waarde, 0);
    }
    if (!info.bestaat || info.fout) {
        k.aanleiding = "onbekend";
        k.deelnemers = BezetteIn<TDeelnemer>(LeesBestand(map / "Koersgok.Gok", MaxBestand).inhoud) +
                       BezetteIn<TDeelnemer>(LeesBestand(map / "Koersgok.GokX", MaxBestand).inhoud);
        k.etappes = BezetteIn<TEtappe>(LeesBestand(map / "Koersgok.Eta", MaxBestand).inhoud);
    }
    if (k.tijdstip.empty()) { // from the folder name
        const std::string n = PadUtf8(map.filename());
        k.tijdstip = n.substr(8, 2) + "-" + n.substr(5, 2) + "-" + n.substr(0, 4) + " " +
                     n.substr(11, 2) + ":" + n.substr(14, 2) + ":" + n.substr(17, 2);
    }
    return k;
}

// The backup folders, newest first.
std::vector<fs::path> KopieMappen(const Poule& p) {
    std::vector<fs::path> mappen;
    std::error_code ec;
    for (fs::directory_iterator it(ReservekopieMap(p), ec), eind; !ec && it != eind;
         it.increment(ec)) {
        const std::string naam = PadUtf8(it->path().filename());
        std::error_code ec2;
        if (IsKopieNaam(naam) && it->is_directory(ec2))
            mappen.push_back(it->path());
    }
    std::sort(mappen.begin(), mappen.end(), [](const fs::path& a, const fs::path& b) {
        return EerderGemaakt(PadUtf8(b.filename()), PadUtf8(a.filename()));
    });
    return mappen;
}

// Removes the backups beyond the number kept, and what an interrupted backup left.
void RuimOp(const Poule& p) {
    const auto mappen = KopieMappen(p);
    std::error_code ec;
    for (std::size_t i = BewaardeReservekopieen; i < mappen.size(); ++i)
        fs::remove_all(mappen[i], ec);
    for (fs::directory_iterator it(ReservekopieMap(p), ec), eind; !ec && it != eind;
         it.increment(ec))
        if (PadUtf8(it->path().filename()).starts_with(BezigVoorvoegsel)) {
            std::error_code ec2;
            fs::remove_all(it->path(), ec2);
        }
}

// A free folder name for a backup made at this moment.
std::string VrijeNaam(const fs::path& kopieMap, const std::tm& tm) {
    const std::string basis = Opmaak(tm, "%Y-%m-%d_%H-%M-%S");
    std::string naam = basis;
    std::error_code ec;
    for (int i = 2; fs::exists(kopieMap / naam, ec); ++i)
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

ReservekopieUitkomst MaakReservekopie(const Poule& p, Aanleiding a, Tijdstip nu) {
    ReservekopieUitkomst uit;
    // Everything is read first: a file that cannot be read stops the backup.
    std::vector<std::pair<std::string, std::string>> inhoud;
    for (const PouleBestand& b : PouleBestanden(p)) {
        Gelezen g = LeesBestand(b.pad, MaxBestand);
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
    for (auto& [bestand, beeld] : inhoud)
        bestanden.push_back({bezig / bestand, std::move(beeld)});
    bestanden.push_back({bezig / InfoNaam, InfoTekst(k)});
    if (auto fout = SchrijfVeilig(bestanden)) {
        fs::remove_all(bezig, ec);
        uit.fout = fout;
        return uit;
    }
    k.map = kopieMap / naam;
    fs::rename(bezig, k.map, ec);
    if (ec) {
        uit.fout = BestandsFout{k.map, "maken", RedenVanFout(ec.value())};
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
        if (auto k = LeesKopie(map))
            uit.push_back(*k);
    return uit;
}

bool BeveiligMetReservekopie(const Poule& p, Aanleiding a, const ZonderReservekopie& doorgaan) {
    const ReservekopieUitkomst uit = MaakReservekopie(p, a);
    return !uit.fout || doorgaan(*uit.fout);
}

TerugzetUitkomst ZetReservekopieTerug(const Poule& p, const Reservekopie& kopie,
                                      const ZonderReservekopie& doorgaan) {
    TerugzetUitkomst uit;
    // Read first: the backup of the present state may remove the oldest backup, this one.
    std::vector<TeSchrijven> bestanden;
    std::vector<fs::path> weg;
    for (const PouleBestand& b : PouleBestanden(p)) {
        Gelezen g = LeesBestand(kopie.map / b.naam, MaxBestand);
        if (g.fout) {
            uit.fout = g.fout;
            return uit;
        }
        std::vector<fs::path> doelen{b.pad};
        if (std::string_view(b.naam) == "Koersgok.Sys")
            doelen = SysteemDoelen(p);
        for (const fs::path& doel : doelen) {
            if (g.bestaat)
                bestanden.push_back({doel, g.inhoud});
            else
                weg.push_back(doel);
        }
    }
    if (bestanden.empty()) {
        uit.fout = BestandsFout{kopie.map, "lezen", "De reservekopie bevat geen bestanden."};
        return uit;
    }
    if (!BeveiligMetReservekopie(p, Aanleiding::Terugzetten, doorgaan))
        return uit;
    if (auto fout = SchrijfVeilig(bestanden)) {
        uit.fout = fout;
        return uit;
    }
    for (const fs::path& pad : weg) {
        std::error_code ec;
        if (!fs::remove(pad, ec) && ec) {
            uit.fout = BestandsFout{pad, "verwijderen", RedenVanFout(ec.value())};
            break;
        }
    }
    uit.teruggezet = true;
    return uit;
}

} // namespace koersgok
