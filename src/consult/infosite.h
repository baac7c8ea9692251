#pragma once
// The pool's public web site ("Infosite genereren"): static pages an organiser uploads
// anywhere, readable on a phone and printable. The standings (index.html), the other lists of
// the consult window, a page per stage and per participant, linked to each other, a shared
// style sheet and the chart of how the top of the standings developed.
//
// The site is written only into a folder that is its own: a new or empty folder, or one with
// the marker file of an earlier site. Pages are written all together (each complete before any
// replaces an old one, by a rename), and pages of an earlier site that are no longer part of it
// are removed; files the site did not write are never touched.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pool/datum.h"
#include "pool/poule.h"

namespace koersgok {

// The file in a site's folder that tells the folder is a site of Koersgok; it lists the files
// the site wrote.
inline constexpr std::string_view InfositeMerk = ".koersgok-infosite";

// One file of the site: its name in the folder and its bytes (UTF-8 text).
struct SiteBestand {
    std::string naam;
    std::string inhoud;
};

// The file names of the pages of a participant and of a stage.
std::string DeelnemerPagina(int slot);
std::string EtappePagina(int slot);

// A file of the site without the date it was made on (in the footer of a page), to tell
// whether a page changed: one that differs only in its date shows nothing new.
std::string SiteInhoudZonderDatum(std::string_view inhoud);

// Every file of the site, after the standings calculation. Each list is ordered as the
// consult window orders it (and the stage pages as the stage screen does), starting from the
// participants' order, so that ties stand in slot order and the same pool gives the same
// bytes; the score table is left in the order it had.
std::vector<SiteBestand> BouwInfosite(Poule& p, const Datum& datum);

// What the folder is for the site.
enum class InfositeMap { Nieuw, Leeg, Eigen, Vreemd, GeenMap };
InfositeMap BekijkInfositeMap(const std::filesystem::path& map);

struct InfositeUitkomst {
    std::optional<std::string> fout; // the Dutch message (UTF-8) when nothing was written
    int bestanden = 0;               // files written
};
// Builds the site and writes it into the folder (created when missing).
InfositeUitkomst SchrijfInfosite(Poule& p, const std::filesystem::path& map, const Datum& datum);
// The same for a site already built.
InfositeUitkomst SchrijfInfosite(const std::vector<SiteBestand>& site,
                                 const std::filesystem::path& map);

} // namespace koersgok
