#pragma once
// Folder settings of a pool that say where the program writes: they are used only when they
// lie inside the pool folder (no link on the way) or were set on this computer. A pool from
// elsewhere (unpacked from an archive, copied from another computer) cannot make the program
// write into another folder of this user that way.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace koersgok {

struct Poule;

// A folder setting of the settings record: its label as the parameters window shows it and
// the field, with the value it gets back when its folder is refused (inside the pool).
struct MapInstelling {
    const char* label; // "Map databestanden" (UTF-8)
    std::string (*waarde)(const Poule&);
    void (*zet)(Poule&, std::string_view);
    const char* standaard; // the folder inside the pool used instead
};
const std::vector<MapInstelling>& MapInstellingen();
const MapInstelling& DataMapInstelling();

// $XDG_CONFIG_HOME/koersgok/mappen (or ~/.config/...): the folders set on this computer, per
// pool folder. Empty without a home.
std::filesystem::path StandaardMappenBestand();

// Whether the folder lies in the pool folder or below it, with no link on the way from the
// pool folder down to it (as far as it exists).
bool MapInPoule(const std::filesystem::path& map, const std::filesystem::path& werkMap);

// Whether the folder setting (its stored text) may be used: inside the pool folder, or set on
// this computer for this pool (see OnthoudMappen).
bool MapToegestaan(const Poule& p, std::string_view map);

// The folder settings of the pool that may not be used (in the order of MapInstellingen).
std::vector<const MapInstelling*> VreemdeMappen(const Poule& p);

// Notes the pool's folder settings that lie outside the pool folder as set on this computer:
// the parameters window calls it when it stores them, and the question about a folder from
// elsewhere when it is answered "Ja". Errors are ignored: the question then comes again.
void OnthoudMappen(const Poule& p);

} // namespace koersgok
