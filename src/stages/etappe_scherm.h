#pragma once
// The grids of the stage result screen (Tfrm_scrn_etappe): the same places and participants'
// lines as the stage report, laid out as the screen shows them, and the names it proposes
// when it saves them as pages.

#include <string>
#include <string_view>

#include "pool/poule.h"
#include "rapport/raster.h"
#include "stages/un_qr_etappe.h"

namespace koersgok {

// The riders' grid: place, rider, points; one row per paid place.
Raster EtappeRennersRaster(const Poule& p, int etappe, const EtappeOpties& opties);
// The participants' grid: place, name, and a column for each chosen amount. Orders the score
// table as chosen; without a participant the grid has one empty row.
Raster EtappeDeelnemersRaster(Poule& p, int etappe, const EtappeOpties& opties);

// The file name proposed for a page of the stage: "etappe_", the abbreviation without
// trailing blanks, "_", the part ("renners" or "deelnemers"), ".htm". A character that cannot
// stand in a file name (a folder separator, a control character) becomes '_'.
std::string EtappePaginaNaam(const TEtappe& e, std::string_view deel);
// The title of both pages: "Etappe: ", the stage's description and a blank.
std::string EtappePaginaTitel(const TEtappe& e);

} // namespace koersgok
