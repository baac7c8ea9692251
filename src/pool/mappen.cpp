/*
 * Decides which of a pool's folder settings may be used. A folder is allowed when it lies inside
 * the pool folder with no link on the existing part of the path, or when a per-user file lists it
 * as a tab-separated line of pool key, setting label and absolute folder. OnthoudMappen appends
 * such lines and MapToegestaan looks them up, both through the fixed table that MapInstellingen
 * returns.
 */
#include "pool/mappen.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "pool/bestand.h"
#include "pool/poule.h"
#include "pool/systeem.h"
#include "pool/wachtwoord.h"

namespace koersgok {

namespace fs = std::filesystem;

namespace {

// One instance per member pointer, so the table can hold plain function pointers for reading and
// setting each folder field.
template <auto Veld> std::string Waarde(const Poule& p) {
    return (p.Systeem.*Veld).str();
}
template <auto Veld> void Zet(Poule& p, std::string_view tekst) {
    p.Systeem.*Veld = std::string(tekst);
}

// A folder as it is compared: absolute and without "." or "..".
fs::path Volledig(const fs::path& pad) {
    std::error_code ec;
    const fs::path uit = fs::absolute(pad, ec);
    // If absolute() fails, the path is used as given. lexically_normal never looks at the disk, so
    // it does not resolve links, which is why MapInPoule walks the parts itself.
    return (ec ? pad : uit).lexically_normal();
}

// One line of the file of folders set here: the pool, the setting, the folder (tab-separated).
std::string Regel(const Poule& p, const MapInstelling& m, const fs::path& map) {
    return KluisNaam(p.WerkMap) + "\t" + m.label + "\t" + PadUtf8(Volledig(map));
}

std::vector<std::string> Regels(const fs::path& bestand) {
    std::vector<std::string> uit;
    if (bestand.empty())
        return uit;
    // Read up to 1 MiB and split on '\n'; a last line without '\n' is kept.
    const Gelezen g = LeesBestand(bestand, 1 << 20);
    std::string_view rest = g.inhoud;
    while (!rest.empty()) {
        const std::size_t eind = rest.find('\n');
        uit.emplace_back(rest.substr(0, eind));
        rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
    }
    return uit;
}

} // namespace

const std::vector<MapInstelling>& MapInstellingen() {
    static const std::vector<MapInstelling> lijst{
        {"Map databestanden", Waarde<&TSysteem::DataMap>, Zet<&TSysteem::DataMap>, "./"},
        {"Map infobestand", Waarde<&TSysteem::InfoMap>, Zet<&TSysteem::InfoMap>, "Info/"},
        {"Map formulieren", Waarde<&TSysteem::FormsMap>, Zet<&TSysteem::FormsMap>, "Forms/"},
        {"Map verwerkte formulieren", Waarde<&TSysteem::VerwerktMap>, Zet<&TSysteem::VerwerktMap>,
         "Verwerkt/"},
        {"Map verwerkte formulieren (e-mail)", Waarde<&TSysteem::EmailVerwerktMap>,
         Zet<&TSysteem::EmailVerwerktMap>, "Verwerkt/"}};
    return lijst;
}

const MapInstelling& DataMapInstelling() {
    // The data folder is the first entry, and ControleerMappen recognises it by this address.
    return MapInstellingen().front();
}

fs::path StandaardMappenBestand() {
    const fs::path sleutel = StandaardSleutelBestand();
    // An empty result means there is nowhere to note folders.
    return sleutel.empty() ? fs::path() : sleutel.parent_path() / "mappen";
}

bool MapInPoule(const fs::path& map, const fs::path& werkMap) {
    const fs::path poule = Volledig(werkMap), doel = Volledig(map);
    const fs::path rel = doel.lexically_relative(poule);
    // An empty result means the two paths cannot be related; a leading ".." means the target lies
    // outside, for example /a/c seen from pool /a/b gives "../c". The pool folder itself gives "."
    // and passes.
    if (rel.empty() || *rel.begin() == "..")
        return false;
    fs::path pad = poule;
    for (const fs::path& deel : rel) {
        if (deel == "." || deel.empty())
            continue;
        pad /= deel;
        std::error_code ec;
        // symlink_status does not follow links, so a link at any existing level is caught.
        const fs::file_type soort = fs::symlink_status(pad, ec).type();
        if (soort == fs::file_type::symlink)
            return false;
        // The levels below a missing one do not exist yet, so no link can be among them.
        if (soort == fs::file_type::not_found)
            break; // made later, inside the pool
    }
    return true;
}

bool MapToegestaan(const Poule& p, std::string_view map) {
    const fs::path pad = PadVanMap(map, p.WerkMap);
    if (MapInPoule(pad, p.WerkMap))
        return true;
    // Only the pool key at the start and the folder at the end are compared, so a folder noted
    // under one setting also allows it for the others.
    const std::string poule = KluisNaam(p.WerkMap) + "\t";
    const std::string doel = "\t" + PadUtf8(Volledig(pad));
    for (const std::string& regel : Regels(p.MappenBestand))
        if (regel.starts_with(poule) && regel.ends_with(doel))
            return true;
    return false;
}

std::vector<const MapInstelling*> VreemdeMappen(const Poule& p) {
    std::vector<const MapInstelling*> uit;
    for (const MapInstelling& m : MapInstellingen())
        if (!MapToegestaan(p, m.waarde(p)))
            uit.push_back(&m);
    return uit;
}

void OnthoudMappen(const Poule& p) {
    if (p.MappenBestand.empty())
        return;
    std::vector<std::string> regels = Regels(p.MappenBestand);
    bool nieuw = false;
    for (const MapInstelling& m : MapInstellingen()) {
        const fs::path pad = PadVanMap(m.waarde(p), p.WerkMap);
        if (MapInPoule(pad, p.WerkMap))
            continue;
        const std::string regel = Regel(p, m, pad);
        // Lines already present are not added again, and the file is left untouched when nothing
        // is new.
        if (std::find(regels.begin(), regels.end(), regel) == regels.end()) {
            regels.push_back(regel);
            nieuw = true;
        }
    }
    if (!nieuw)
        return;
    std::string inhoud;
    for (const std::string& r : regels)
        if (!r.empty())
            inhoud += r + "\n";
    std::error_code ec;
    const fs::path map = p.MappenBestand.parent_path();
    if (!fs::exists(map, ec)) {
        fs::create_directories(map, ec);
        // The new folder is restricted to its owner; errors here are ignored, like the write
        // below.
        fs::permissions(map, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    SchrijfVeilig(p.MappenBestand, inhoud);
}

} // namespace koersgok
