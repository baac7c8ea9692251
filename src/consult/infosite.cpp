#include "consult/infosite.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numeric>
#include <set>
#include <system_error>

#include "consult/raadplegen_regels.h"
#include "pool/systeem.h"
#include "pool/tekst.h"
#include "pool/tekstregel.h"
#include "rapport/grafiek.h"
#include "rapport/pagina.h"
#include "rapport/rapport.h"
#include "stages/etappe_scherm.h"

namespace koersgok {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view MerkKop = "Koersgok infosite";

// The pages every page links to, in the order of the menu.
struct SiteMenuItem {
    std::string_view bestand;
    std::string_view titel;
};
constexpr SiteMenuItem SiteMenu[] = {
    {"index.html", "Stand"},
    {"tussenstand.html", "Tussenstand"},
    {"extravragen.html", "Extra vragen"},
    {"etappes.html", "Etappes"},
    {"wielrenners.html", "Wielrenners"},
    {"ploegen.html", "Ploegen"},
};

constexpr std::string_view SiteStijl =
    R"(body{margin:0;font-family:system-ui,"DejaVu Sans",Arial,sans-serif;color:#222;background:#f5f6f8;line-height:1.4}
header{background:#1f4e8c;color:#fff;padding:.6em 1em}
header h1{margin:0;font-size:1.3em}
header p{margin:.1em 0 0}
nav{background:#dfe6f0;padding:.4em 1em;display:flex;flex-wrap:wrap;gap:.2em 1.1em}
nav a{color:#1f4e8c;font-weight:bold;text-decoration:none}
nav a[aria-current]{text-decoration:underline}
main{padding:.4em 1em 1em;max-width:62em}
h2{font-size:1.2em;margin:.6em 0 .3em}
h3{font-size:1.05em;margin:1em 0 .3em}
a{color:#1f4e8c}
.tabel{overflow-x:auto;-webkit-overflow-scrolling:touch;margin-bottom:.5em}
.tabel table{border-collapse:collapse;width:auto;min-width:100%;background:#fff;font-size:.92em}
.tabel td{border:1px solid #cfd6e0;padding:.25em .5em;white-space:nowrap}
.tabel tr:first-child td{background:#e8edf4}
.tabel tr:nth-child(even) td{background:#f7f9fb}
.grafiek svg,img.grafiek{max-width:100%;height:auto;border:1px solid #cfd6e0;background:#fff}
.samenvatting{font-size:1.05em}
footer{padding:.8em 1em;color:#666;font-size:.85em}
@media print{nav{display:none}body{background:#fff}header{background:none;color:#000;padding:0}.tabel{overflow:visible}a{color:#000;text-decoration:none}}
)";

constexpr std::string_view VoetBegin = "<footer>";

// The frame of every page: head, the pool's title and organiser, the menu, the page's own
// contents (pool text, escaped by the caller) and the footer with the date.
std::string SitePagina(const TSysteem& s, std::string_view bestand, std::string_view titel,
                       const std::string& inhoud, const Datum& datum) {
    std::string uit = "<!DOCTYPE html>\n<html lang=\"nl\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                      "<title>" +
                      HtmlTekst(titel) + " - " + HtmlTekst(s.Titel.sv()) +
                      "</title>\n<link rel=\"stylesheet\" href=\"stijl.css\">\n</head>\n<body>\n"
                      "<header><h1>" +
                      HtmlTekst(s.Titel.sv()) + "</h1><p>" + HtmlTekst(s.Organisatie.sv()) +
                      "</p></header>\n<nav>";
    for (const SiteMenuItem& m : SiteMenu) {
        uit += "<a href=\"" + std::string(m.bestand) + "\"";
        if (m.bestand == bestand)
            uit += " aria-current=\"page\"";
        uit += ">" + std::string(m.titel) + "</a>";
    }
    uit += "</nav>\n<main>\n<h2>" + HtmlTekst(titel) + "</h2>\n" + inhoud + "</main>\n" +
           std::string(VoetBegin) + DatumTekst(datum) + " &#183; " +
           std::string(rapport::Vermelding) + "</footer>\n</body>\n</html>\n";
    return Cp1252NaarUtf8(uit);
}

// A grid as a table that scrolls sideways on a narrow screen; the names in the columns link to
// their pages where the grid knows the slot of a row.
std::string TabelHtml(const Raster& r, const std::vector<int>& kolommen,
                      std::string (*pagina)(int slot)) {
    auto link = [&](int rij, int kolom) -> std::string {
        if (!pagina || std::find(kolommen.begin(), kolommen.end(), kolom) == kolommen.end())
            return {};
        const int slot = r.Slot(rij);
        return slot > 0 ? pagina(slot) : std::string();
    };
    return "<div class=\"tabel\">\n" + HtmlTabel(r, link) + "\n</div>\n";
}

std::string TabelHtml(const Raster& r) {
    return TabelHtml(r, {}, nullptr);
}

std::string KopHtml(std::string_view tekst) {
    return "<h3>" + HtmlTekst(tekst) + "</h3>\n";
}

// The place of each participant as the standings show it: on a tie, the place of the first of
// the group.
std::vector<std::string> StandPlaatsen(const Raster& stand) {
    std::vector<std::string> uit(MaxDeelnemers + 1); // indexed by slot
    std::string plaats;
    for (int rij = 0; rij < stand.Rijen(); ++rij) {
        if (!stand.Cel(rij, 0).empty())
            plaats = stand.Cel(rij, 0);
        const int slot = stand.Slot(rij);
        if (slot >= 1 && slot <= MaxDeelnemers)
            uit[static_cast<std::size_t>(slot)] = plaats;
    }
    return uit;
}

std::string GrafiekHtml(const Verloop& v, std::string_view titel) {
    return "<div class=\"grafiek\">" + GrafiekSvg(TekenVerloop(v, 640, 360), titel) + "</div>\n";
}

std::string DeelnemerInhoud(const Poule& p, int slot, const std::string& plaats,
                            const Verloop& alle) {
    const DeelnemerDetail d = ToonDeelnemer(p, slot);
    const std::string valuta = p.Systeem.Valuta.str();
    std::string uit;
    if (const TUitslag* u = ScoreRij(p, slot)) {
        uit += "<p class=\"samenvatting\">";
        if (!plaats.empty())
            uit += "Plaats " + HtmlTekst(plaats) + " in de stand &#183; ";
        uit += std::to_string(u->TotaalPunten) + " punten in de etappes &#183; " +
               std::to_string(u->TotaalExtra) + " punten voor de extra vragen</p>\n";
        Raster geld;
        geld.koppen = {"Etappes", "Eindstand", "Totaal"};
        geld.rijen = {{GeldTekst(u->TotaalGeld, valuta), GeldTekst(u->GeldEind, valuta),
                       GeldTekst(std::int64_t{u->TotaalGeld} + u->GeldEind, valuta)}};
        uit += KopHtml("Prijzengeld") + TabelHtml(geld);
        const Verloop eigen = VerloopVan(alle, slot);
        if (!eigen.etappes.empty() && !eigen.lijnen.empty())
            uit +=
                KopHtml("Verloop") + GrafiekHtml(eigen, "Verloop van " + d.naam + " en de leider");
    }
    uit += KopHtml("Gekozen renners") + TabelHtml(d.wielrenners);
    if (d.reserves.Rijen() > 0)
        uit += KopHtml("Reserves") + TabelHtml(d.reserves);
    uit += KopHtml("Punten per etappe") + TabelHtml(d.etappes, {0}, EtappePagina);
    if (d.vragen.Rijen() > 0)
        uit += KopHtml("Extra vragen") + TabelHtml(d.vragen);
    return uit;
}

std::string EtappeInhoud(Poule& p, int slot) {
    const EtappeDetail e = ToonEtappe(p, slot);
    std::string uit = "<p>" + HtmlTekst(e.omschrijving);
    if (!TrimRechts(e.datum).empty())
        uit += " &#183; " + HtmlTekst(e.datum);
    if (const std::string zwaarte = ZwaarteTekst(p.Etappes[slot]); !zwaarte.empty())
        uit += " &#183; " + HtmlTekst(zwaarte);
    uit += "</p>\n" + KopHtml("Uitslag") + TabelHtml(e.uitslag);
    EtappeOpties o;
    o.rugnummer = false;
    uit +=
        KopHtml("Deelnemers") + TabelHtml(EtappeDeelnemersRaster(p, slot, o), {1}, DeelnemerPagina);
    return uit;
}

std::string StandInhoud(const Raster& stand, const Verloop& alle) {
    std::string uit = TabelHtml(stand, {1}, DeelnemerPagina);
    if (!alle.etappes.empty() && !alle.lijnen.empty())
        uit += KopHtml("Verloop van de top " +
                       std::to_string(std::min<std::size_t>(alle.lijnen.size(), VerloopAantal))) +
               "<div class=\"grafiek\"><img class=\"grafiek\" src=\"verloop.svg\" width=\"640\" "
               "height=\"360\" alt=\"Punten van de leiders na elke etappe\"></div>\n";
    return uit;
}

// The names in a marker file: its lines after the first.
std::vector<std::string> MerkNamen(const fs::path& merk) {
    std::vector<std::string> uit;
    const Gelezen g = LeesBestand(merk, 1 << 20);
    std::size_t begin = g.inhoud.find('\n');
    while (begin != std::string::npos && begin + 1 < g.inhoud.size()) {
        const std::size_t eind = g.inhoud.find('\n', begin + 1);
        const std::string_view regel = std::string_view(g.inhoud).substr(
            begin + 1, eind == std::string::npos ? std::string::npos : eind - begin - 1);
        uit.emplace_back(ZonderCr(regel));
        begin = eind;
    }
    return uit;
}

// A name the site may remove: a plain file name of its own, never a path.
bool EigenNaam(const std::string& naam) {
    return !naam.empty() && naam[0] != '.' && naam.find('/') == std::string::npos &&
           naam.find('\\') == std::string::npos;
}

// The temporary name of a file of the site while it is written: hidden, beside its target.
fs::path TijdelijkeNaam(const fs::path& doel) {
    return doel.parent_path() / Utf8Pad("." + PadUtf8(doel.filename()) + ".koersgok-nieuw");
}

// Writes every file under its temporary name, closing each (a site has more files than a
// process may hold open), and only when all are complete renames them over their targets, so
// that a page is at every moment either the whole old or the whole new one. Unlike the pool's
// files the pages are not flushed to disk one by one: a thousand flushes take seconds, and a
// site is made again at any time. When a file cannot be written no target is changed; when a
// rename fails, the pages before it are new and the others old. The temporary names are
// created new, never through a link or a file that stood there (MaakNieuwBestand); the pages
// are readable as the umask allows, as they are meant to be published.
MogelijkeFout SchrijfSite(const std::vector<TeSchrijven>& bestanden) {
    auto ruimOp = [&](std::size_t tot) {
        for (std::size_t i = 0; i < tot; ++i)
            VerwijderNaam(TijdelijkeNaam(bestanden[i].doel));
    };
    for (std::size_t i = 0; i < bestanden.size(); ++i) {
        const fs::path tijdelijk = TijdelijkeNaam(bestanden[i].doel);
        errno = 0;
        const int fd = MaakNieuwBestand(tijdelijk, bestanden[i].doel, Toegang::Iedereen);
        std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        int fout = f ? 0 : (errno ? errno : EIO);
        if (fd >= 0 && !f)
            SluitBestand(fd);
        if (f) {
            const std::string& inhoud = bestanden[i].inhoud;
            if (std::fwrite(inhoud.data(), 1, inhoud.size(), f) != inhoud.size())
                fout = errno ? errno : EIO;
            if (std::fclose(f) != 0 && !fout)
                fout = errno ? errno : EIO;
        }
        if (fout) {
            ruimOp(fd >= 0 ? i + 1 : i); // what stands under a folder's name stays
            return BestandsFout{bestanden[i].doel, "schrijven", RedenVanFout(fout)};
        }
    }
    for (std::size_t i = 0; i < bestanden.size(); ++i) {
        if (const int fout = VervangNaam(TijdelijkeNaam(bestanden[i].doel), bestanden[i].doel)) {
            for (std::size_t j = i; j < bestanden.size(); ++j)
                VerwijderNaam(TijdelijkeNaam(bestanden[j].doel));
            return BestandsFout{bestanden[i].doel, "schrijven", RedenVanFout(fout)};
        }
    }
    return std::nullopt;
}

// Puts the rows of the score table in the order of the participants' slots (unused rows
// after them). Every list of the site is ordered from here, so participants who tie stand in
// the same order in every build of the site, whatever order the table was left in before: a
// second upload then sends no page only because two of them swapped.
void OpDeelnemerVolgorde(Poule& p) {
    std::vector<TUitslag>& rijen = p.Uitslagen.records;
    auto sleutel = [&](std::size_t i) {
        const std::int32_t d = rijen[i].Deelnemer;
        return d >= 1 ? d : std::numeric_limits<std::int32_t>::max();
    };
    std::vector<std::size_t> volgorde(rijen.size());
    std::iota(volgorde.begin(), volgorde.end(), std::size_t{0});
    std::stable_sort(volgorde.begin(), volgorde.end(),
                     [&](std::size_t a, std::size_t b) { return sleutel(a) < sleutel(b); });
    const std::vector<TUitslag> kopie = rijen;
    for (std::size_t i = 0; i < volgorde.size(); ++i)
        std::memcpy(static_cast<void*>(&rijen[i]), &kopie[volgorde[i]], sizeof(TUitslag));
}

} // namespace

std::string SiteInhoudZonderDatum(std::string_view inhoud) {
    // The footer is the last one of the page; the date is its first ten characters.
    const std::size_t voet = inhoud.rfind(VoetBegin);
    std::string uit(inhoud);
    if (voet == std::string_view::npos)
        return uit;
    const std::size_t begin = voet + VoetBegin.size();
    const std::string_view datum = inhoud.substr(begin, 10);
    const bool isDatum = datum.size() == 10 && datum[2] == '-' && datum[5] == '-' &&
                         std::all_of(datum.begin(), datum.end(),
                                     [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    if (isDatum)
        uit.erase(begin, datum.size());
    return uit;
}

std::string DeelnemerPagina(int slot) {
    return "deelnemer-" + std::to_string(slot) + ".html";
}

std::string EtappePagina(int slot) {
    return "etappe-" + std::to_string(slot) + ".html";
}

std::vector<SiteBestand> BouwInfosite(Poule& p, const Datum& datum) {
    const TSysteem& s = p.Systeem;
    // The table's order as the caller left it comes back at the end.
    const std::vector<TUitslag> volgordeVoorheen = p.Uitslagen.records;
    Lijsten l;
    OpDeelnemerVolgorde(p);
    l.totaalstand = VulTotaalstand(p);
    OpDeelnemerVolgorde(p);
    l.tussenstand = VulTussenstand(p);
    OpDeelnemerVolgorde(p);
    l.extraVragen = VulExtraVragen(p);
    l.wielrenners = VulWielrenners(p);
    l.ploegen = VulPloegen(p);
    l.etappes = VulEtappes(p);
    OpDeelnemerVolgorde(p);
    // Every participant's line once, in the order of the stage points: the chart of the top and
    // each participant's own chart against the leader come from it.
    const Verloop verloop = BerekenVerloop(p, p.Deelnemers.Grootte());
    std::vector<SiteBestand> uit;
    auto pagina = [&](std::string bestand, std::string_view titel, const std::string& inhoud) {
        uit.push_back({bestand, SitePagina(s, bestand, titel, inhoud, datum)});
    };

    pagina("index.html", "Totaalstand", StandInhoud(l.totaalstand, verloop));
    pagina("tussenstand.html", "Tussenstand", TabelHtml(l.tussenstand, {1}, DeelnemerPagina));
    pagina("extravragen.html", "Extra vragen", TabelHtml(l.extraVragen, {1}, DeelnemerPagina));
    pagina("etappes.html", "Etappes", TabelHtml(l.etappes, {0, 1}, EtappePagina));
    pagina("wielrenners.html", "Wielrenners", TabelHtml(l.wielrenners));
    pagina("ploegen.html", "Ploegen", TabelHtml(l.ploegen));

    const std::vector<std::string> plaatsen = StandPlaatsen(l.totaalstand);
    for (int d = 1; d <= p.Deelnemers.Grootte(); ++d)
        if (Bezet(p.Deelnemers[d]))
            pagina(DeelnemerPagina(d), p.Deelnemers[d].Naam.str(),
                   DeelnemerInhoud(p, d, plaatsen[static_cast<std::size_t>(d)], verloop));
    for (int e = 1; e <= MaxEtappes; ++e) {
        if (!Bezet(p.Etappes[e]))
            continue;
        OpDeelnemerVolgorde(p);
        pagina(EtappePagina(e), "Etappe " + p.Etappes[e].Afkorting.str(), EtappeInhoud(p, e));
    }

    uit.push_back({"verloop.svg", SvgBestand(TekenVerloop(TopVan(verloop, VerloopAantal), 640, 360),
                                             "Verloop van de stand")});
    uit.push_back({"stijl.css", std::string(SiteStijl)});
    p.Uitslagen.records = volgordeVoorheen;
    return uit;
}

InfositeMap BekijkInfositeMap(const fs::path& map) {
    std::error_code ec;
    const auto status = fs::status(map, ec);
    if (!fs::exists(status))
        return InfositeMap::Nieuw;
    if (!fs::is_directory(status))
        return InfositeMap::GeenMap;
    // The marker counts when it is a file that starts with the site's own first line.
    if (fs::is_regular_file(map / InfositeMerk, ec)) {
        // (Its line end may be CRLF.)
        const Gelezen merk = LeesBestand(map / InfositeMerk, MerkKop.size() + 2);
        const std::size_t eind = merk.inhoud.find('\n');
        if (!merk.fout && eind != std::string::npos &&
            ZonderCr(std::string_view(merk.inhoud).substr(0, eind)) == MerkKop)
            return InfositeMap::Eigen;
    }
    return fs::is_empty(map, ec) && !ec ? InfositeMap::Leeg : InfositeMap::Vreemd;
}

InfositeUitkomst SchrijfInfosite(Poule& p, const fs::path& map, const Datum& datum) {
    // The folder is checked before the site is built.
    if (const InfositeMap soort = BekijkInfositeMap(map);
        soort == InfositeMap::GeenMap || soort == InfositeMap::Vreemd)
        return SchrijfInfosite(std::vector<SiteBestand>{}, map);
    return SchrijfInfosite(BouwInfosite(p, datum), map);
}

InfositeUitkomst SchrijfInfosite(const std::vector<SiteBestand>& site, const fs::path& map) {
    InfositeUitkomst uit;
    const std::string naam = PadUtf8(map);
    switch (BekijkInfositeMap(map)) {
    case InfositeMap::GeenMap:
        uit.fout = naam + " is geen map. Kies een map voor de infosite.";
        return uit;
    case InfositeMap::Vreemd:
        uit.fout = "De map " + naam +
                   " bevat al bestanden die niet van een infosite van Koersgok zijn. Kies een "
                   "lege map of de map van een eerdere infosite; in deze map is niets veranderd.";
        return uit;
    case InfositeMap::Nieuw: {
        std::error_code ec;
        fs::create_directories(map, ec);
        if (ec) {
            uit.fout = BestandsFout{map, "maken", RedenVanFout(ec.value())}.Tekst();
            return uit;
        }
        break;
    }
    case InfositeMap::Leeg:
    case InfositeMap::Eigen:
        break;
    }

    const std::vector<std::string> oud = MerkNamen(map / InfositeMerk);
    std::vector<TeSchrijven> bestanden;
    std::set<std::string> nieuw;
    std::string merk = std::string(MerkKop) + "\n";
    for (const SiteBestand& b : site) {
        bestanden.push_back({map / b.naam, b.inhoud});
        nieuw.insert(b.naam);
        merk += b.naam + "\n";
    }
    // The marker last: it is renamed into place after every page.
    bestanden.push_back({map / InfositeMerk, merk});
    if (auto fout = SchrijfSite(bestanden)) {
        uit.fout = fout->Tekst();
        return uit;
    }
    uit.bestanden = static_cast<int>(site.size());
    // Pages of the earlier site that are no longer part of it (a participant or stage that
    // was removed).
    for (const std::string& n : oud) {
        if (!EigenNaam(n) || nieuw.count(n))
            continue;
        std::error_code ec;
        if (fs::is_regular_file(fs::symlink_status(map / n, ec)))
            fs::remove(map / n, ec);
    }
    return uit;
}

} // namespace koersgok
