// The pool's web site: its pages and links, escaping, the chart's figures, and the rule of
// which folder the site may write into.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "consult/infosite.h"
#include "pool/berekenen.h"
#include "pool/verloop.h"
#include "rapport/grafiek.h"
#include "support/bestanden.h"
#include "support/htmlcontrole.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/windows.h"

using namespace koersgok;
using koersgok::test::Schrijf;
namespace fs = std::filesystem;

namespace {

const Datum Dag{std::chrono::year{2002}, std::chrono::month{7}, std::chrono::day{21}};

// Two stages ridden of three, four participants; names as they arrive from mailed forms.
std::unique_ptr<Poule> Sitepoule() {
    auto p = test::NieuwePoule();
    TSysteem& s = p->Systeem;
    s.Titel = "Tour <2002> & \"meer\"";
    s.Valuta = "\x80";
    s.RennersPerDeelnemer = 2;
    s.AantalReserves = 1;
    s.Etappewinnaars = 3;
    s.Punten[1] = 10;
    s.Punten[2] = 6;
    s.Punten[3] = 4;
    test::ZetPloeg(*p, 1, "Rabo & Co");
    test::ZetRenner(*p, 1, "Jan <b>", 1);
    test::ZetRenner(*p, 2, "Ren\xE9", 1);
    test::ZetRenner(*p, 3, "Kees", 1);
    test::ZetRenner(*p, 4, "Joop", 1);
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3});
    test::ZetEtappe(*p, 2, "E<2>", {3, 4, 1});
    test::ZetEtappe(*p, 3, "E3", {});
    test::ZetDeelnemer(*p, 1, "<script>alert(1)</script>", {1, 2}, {4});
    test::ZetDeelnemer(*p, 2, "Bert \"B\" & zn", {3, 4});
    test::ZetDeelnemer(*p, 5, "\x80-jager", {1, 3});
    test::ZetDeelnemer(*p, 7, "Dirk", {2, 4});
    BerekenStandInGeheugen(*p);
    return p;
}

std::string Lees(const fs::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Infosite, EveryPageParsesAndEveryLinkLeadsToAPageOfTheSite) {
    auto p = Sitepoule();
    const std::vector<SiteBestand> site = BouwInfosite(*p, Dag);
    std::set<std::string> namen;
    for (const SiteBestand& b : site)
        EXPECT_TRUE(namen.insert(b.naam).second) << "twice: " << b.naam;
    for (const char* n : {"index.html", "tussenstand.html", "extravragen.html", "etappes.html",
                          "wielrenners.html", "ploegen.html", "stijl.css", "verloop.svg"})
        EXPECT_TRUE(namen.count(n)) << n;
    for (int d : {1, 2, 5, 7})
        EXPECT_TRUE(namen.count(DeelnemerPagina(d))) << d;
    for (int e : {1, 2, 3})
        EXPECT_TRUE(namen.count(EtappePagina(e))) << e;
    EXPECT_FALSE(namen.count(DeelnemerPagina(3)));

    std::map<std::string, int> verwezen;
    for (const SiteBestand& b : site) {
        if (b.naam.ends_with(".css"))
            continue;
        if (b.naam.ends_with(".html")) {
            EXPECT_EQ(test::ControleerHtml(b.inhoud), std::vector<std::string>{}) << b.naam;
            for (const auto& [tag, attr] :
                 {std::pair{"a", "href"}, std::pair{"img", "src"}, std::pair{"link", "href"}})
                for (const std::string& doel : test::AttribuutWaarden(b.inhoud, tag, attr)) {
                    EXPECT_TRUE(namen.count(doel)) << b.naam << " -> " << doel;
                    ++verwezen[doel];
                }
        }
        // The pool's names never reach the markup unescaped, and the euro is UTF-8.
        EXPECT_EQ(b.inhoud.find("<script>"), std::string::npos) << b.naam;
        EXPECT_EQ(b.inhoud.find("Jan <b>"), std::string::npos) << b.naam;
        EXPECT_EQ(b.inhoud.find('\x80' + std::string("-")), std::string::npos) << b.naam;
    }
    // Every participant and stage page can be reached from the site.
    for (int d : {1, 2, 5, 7})
        EXPECT_GT(verwezen[DeelnemerPagina(d)], 0) << d;
    for (int e : {1, 2, 3})
        EXPECT_GT(verwezen[EtappePagina(e)], 0) << e;

    const auto index = std::find_if(site.begin(), site.end(),
                                    [](const SiteBestand& b) { return b.naam == "index.html"; });
    EXPECT_NE(index->inhoud.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(index->inhoud.find("Tour &lt;2002&gt; &amp; &quot;meer&quot;"), std::string::npos);
    EXPECT_NE(index->inhoud.find("\xE2\x82\xAC-jager"), std::string::npos);
    const auto renners = std::find_if(site.begin(), site.end(), [](const SiteBestand& b) {
        return b.naam == "wielrenners.html";
    });
    EXPECT_NE(renners->inhoud.find("Jan &lt;b&gt;"), std::string::npos);
    EXPECT_NE(index->inhoud.find("<meta name=\"viewport\""), std::string::npos);

    // A stage that counts double says so on its page; a normal one says nothing of it.
    p->Etappes[2].Puntentelling = 2;
    const std::vector<SiteBestand> nieuw = BouwInfosite(*p, Dag);
    auto pagina = [&](int e) {
        return std::find_if(nieuw.begin(), nieuw.end(),
                            [&](const SiteBestand& b) { return b.naam == EtappePagina(e); })
            ->inhoud;
    };
    EXPECT_NE(pagina(2).find(" &#183; punten x 2</p>"), std::string::npos);
    EXPECT_EQ(pagina(1).find("punten x"), std::string::npos);
}

TEST(Infosite, TheChartFollowsTheCalculationStageByStage) {
    auto p = test::NieuwePoule();
    test::VulVolledig(*p, 7);
    // The last stages not yet ridden: the chart stops at the last stage with a result.
    for (int e = 21; e <= MaxEtappes; ++e)
        for (int k = 1; k <= decltype(TEtappe::Uitslag)::Hoog; ++k)
            p->Etappes[e].Uitslag[k] = 0;
    BerekenStandInGeheugen(*p);

    const Verloop v = BerekenVerloop(*p);
    ASSERT_EQ(v.lijnen.size(), std::size_t{VerloopAantal});
    ASSERT_EQ(v.etappes.back(), 20);
    std::int64_t vorige = INT64_MAX;
    for (const VerloopLijn& l : v.lijnen) {
        const TUitslag* u = nullptr;
        for (const TUitslag& r : p->Uitslagen)
            if (r.Deelnemer == l.deelnemer)
                u = &r;
        ASSERT_NE(u, nullptr);
        std::int64_t som = 0;
        for (std::size_t i = 0; i < v.etappes.size(); ++i) {
            som += u->Punten[v.etappes[i]];
            EXPECT_EQ(l.punten[i], som) << l.naam << " after stage " << v.etappes[i];
        }
        EXPECT_EQ(l.punten.back(), u->TotaalPunten) << l.naam;
        EXPECT_LE(l.punten.back(), vorige); // the leaders by points, the leader first
        vorige = l.punten.back();
    }

    // A participant's own chart: the leader's line, then his.
    const int eigen = v.lijnen[4].deelnemer;
    const Verloop tegen = VerloopVan(*p, eigen);
    ASSERT_EQ(tegen.lijnen.size(), 2u);
    EXPECT_EQ(tegen.lijnen[0].punten, v.lijnen[0].punten);
    EXPECT_EQ(tegen.lijnen[1].punten, v.lijnen[4].punten);
    EXPECT_EQ(VerloopVan(*p, v.lijnen[0].deelnemer).lijnen.size(), 1u);

    const std::string svg = SvgBestand(TekenVerloop(v, 640, 360), "Verloop");
    EXPECT_EQ(test::ControleerHtml(svg.substr(svg.find("<svg"))), std::vector<std::string>{});
}

// The legend of the chart never runs out of it: at the right while that leaves the plot most of
// the width, below it in columns otherwise; measured as the page's reader might draw it.
TEST(Infosite, TheLegendOfTheChartStaysWhole) {
    Verloop v;
    v.etappes = {1, 2, 3};
    v.afkortingen = {"E1", "E2", "E3"};
    auto lijnen = [&](std::size_t n, const std::string& naam) {
        v.lijnen.clear();
        for (std::size_t i = 0; i < n; ++i)
            v.lijnen.push_back({static_cast<int>(i + 1),
                                naam + std::to_string(i),
                                {10, 20, 1000 + static_cast<std::int64_t>(i)}});
    };
    struct Geval {
        std::size_t lijnen;
        std::string naam;
        double breedte, hoogte;
        bool rechts;
    } gevallen[] = {
        {10, "Anna", 640, 360, true},
        {10, "WOUTERS-VANDENBROUCKE MAXIMILIAAN", 640, 360, false},
        {10, "WOUTERS-VANDENBROUCKE MAXIMILIAAN", 1200, 500, true},
        {2, "WOUTERS-VANDENBROUCKE MAXIMILIAAN", 320, 200, false},
    };
    for (const Geval& g : gevallen) {
        lijnen(g.lijnen, g.naam);
        const Grafiek grafiek = TekenVerloop(v, g.breedte, g.hoogte);
        int legenda = 0;
        double plotRechts = 0;
        for (const GrafiekLijn& l : grafiek.lijnen)
            if (l.punten.size() == 2 && l.punten[0].y == l.punten[1].y && l.dikte == 1)
                plotRechts = std::max(plotRechts, l.punten[1].x); // the grid lines
        for (const GrafiekTekst& t : grafiek.teksten) {
            if (t.tekst.find(g.naam) == std::string::npos)
                continue;
            ++legenda;
            const double eind = t.x + SchatBreedte(t.tekst, t.grootte);
            EXPECT_GE(t.x, 0) << t.tekst;
            EXPECT_LE(eind, g.breedte) << t.tekst << " at " << g.breedte;
            EXPECT_LE(t.y, g.hoogte) << t.tekst;
            EXPECT_EQ(t.x > plotRechts, g.rechts) << t.tekst << " at " << g.breedte;
            EXPECT_NE(t.tekst.find(" (10"), std::string::npos) << "the points follow the name";
        }
        EXPECT_EQ(legenda, static_cast<int>(g.lijnen)) << g.naam;
    }
}

TEST(Infosite, AFullPoolMakesAtMostElevenHundredFiles) {
    auto p = test::NieuwePoule();
    test::VulVolledig(*p);
    BerekenStandInGeheugen(*p);
    EXPECT_LE(BouwInfosite(*p, Dag).size(), 1100u);
}

// The site writes only into a folder of its own: new, empty, or with its marker.
TEST(Infosite, TheFolderRule) {
    auto p = Sitepoule();
    test::TijdelijkeMap t;

    // A folder that does not exist yet is made; an empty one is used.
    const fs::path nieuw = t / "nieuw" / "site";
    EXPECT_EQ(BekijkInfositeMap(nieuw), InfositeMap::Nieuw);
    InfositeUitkomst u = SchrijfInfosite(*p, nieuw, Dag);
    ASSERT_FALSE(u.fout) << *u.fout;
    EXPECT_TRUE(fs::is_regular_file(nieuw / "index.html"));
    EXPECT_TRUE(fs::is_regular_file(nieuw / InfositeMerk));
    fs::create_directory(t / "leeg");
    EXPECT_EQ(BekijkInfositeMap(t / "leeg"), InfositeMap::Leeg);
    EXPECT_FALSE(SchrijfInfosite(*p, t / "leeg", Dag).fout);

    // Our own folder: rewritten; the page of a participant who left goes, a file the
    // organiser put there stays, and nothing outside the folder is touched.
    EXPECT_EQ(BekijkInfositeMap(nieuw), InfositeMap::Eigen);
    Schrijf(nieuw / "logo.png", "mijn logo");
    Schrijf(t / "buiten.html", "blijft");
    Schrijf(nieuw / InfositeMerk, Lees(nieuw / InfositeMerk) + "../buiten.html\n");
    p->Deelnemers[7].Naam.wis();
    BerekenStandInGeheugen(*p);
    u = SchrijfInfosite(*p, nieuw, Dag);
    ASSERT_FALSE(u.fout) << *u.fout;
    EXPECT_FALSE(fs::exists(nieuw / DeelnemerPagina(7)));
    EXPECT_TRUE(fs::exists(nieuw / DeelnemerPagina(5)));
    EXPECT_EQ(Lees(nieuw / "logo.png"), "mijn logo");
    EXPECT_EQ(Lees(t / "buiten.html"), "blijft");
    for (const auto& e : fs::directory_iterator(nieuw))
        EXPECT_EQ(e.path().filename().string().find(".nieuw"), std::string::npos);

    // A folder with other files: refused with a message, nothing written or removed.
    const fs::path vreemd = t / "vreemd";
    fs::create_directory(vreemd);
    Schrijf(vreemd / "index.html", "van een ander");
    EXPECT_EQ(BekijkInfositeMap(vreemd), InfositeMap::Vreemd);
    u = SchrijfInfosite(*p, vreemd, Dag);
    ASSERT_TRUE(u.fout);
    EXPECT_NE(u.fout->find("niet van een infosite"), std::string::npos) << *u.fout;
    EXPECT_EQ(Lees(vreemd / "index.html"), "van een ander");
    EXPECT_EQ(std::distance(fs::directory_iterator(vreemd), fs::directory_iterator()), 1);

    // A file where the folder should be.
    EXPECT_EQ(BekijkInfositeMap(t / "buiten.html"), InfositeMap::GeenMap);
    EXPECT_TRUE(SchrijfInfosite(*p, t / "buiten.html", Dag).fout);
}

// The marker with CRLF line ends (edited on Windows) still marks the folder as the site's own;
// its first line alone, without a line end, does not.
TEST(Infosite, AMarkerWithCrlfLineEndsIsTheSitesOwn) {
    auto p = Sitepoule();
    test::TijdelijkeMap t;
    ASSERT_FALSE(SchrijfInfosite(*p, t.pad(), Dag).fout);
    std::string crlf;
    for (char c : Lees(t.pad() / InfositeMerk))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    Schrijf(t.pad() / InfositeMerk, crlf);
    EXPECT_EQ(BekijkInfositeMap(t.pad()), InfositeMap::Eigen);
    EXPECT_FALSE(SchrijfInfosite(*p, t.pad(), Dag).fout);
    Schrijf(t.pad() / InfositeMerk, "Koersgok infosite\r");
    EXPECT_EQ(BekijkInfositeMap(t.pad()), InfositeMap::Vreemd);
}

// A page that cannot be written (here its temporary name is taken by a folder) stops the site
// before any page is replaced, and leaves no temporary files behind.
TEST(Infosite, AFailedWriteReplacesNoPage) {
    auto p = Sitepoule();
    test::TijdelijkeMap t;
    ASSERT_FALSE(SchrijfInfosite(*p, t.pad(), Dag).fout);
    const std::string index = Lees(t / "index.html");
    fs::create_directory(t / ("." + DeelnemerPagina(5) + ".koersgok-nieuw"));
    p->Systeem.Titel = "Nieuwe titel";
    const InfositeUitkomst u = SchrijfInfosite(*p, t.pad(), Dag);
    ASSERT_TRUE(u.fout);
    EXPECT_NE(u.fout->find(DeelnemerPagina(5)), std::string::npos) << *u.fout;
    EXPECT_EQ(Lees(t / "index.html"), index);
    int tijdelijk = 0;
    for (const auto& e : fs::directory_iterator(t.pad()))
        tijdelijk += e.path().filename().string().ends_with(".koersgok-nieuw");
    EXPECT_EQ(tijdelijk, 1); // the folder in the way
}

#ifndef _WIN32
// Links planted at the temporary names of the site (a page's, the marker's) pointing outside
// the folder: the site is written, the files outside stay as they were, no link is left.
TEST(Infosite, TheSiteNeverWritesThroughALinkAtATemporaryName) {
    auto p = Sitepoule();
    test::TijdelijkeMap buiten;
    test::TijdelijkeMap t;
    ASSERT_FALSE(SchrijfInfosite(*p, t.pad(), Dag).fout);
    Schrijf(buiten / "geheim", "van een ander");
    fs::create_symlink(buiten / "geheim", t / ".index.html.koersgok-nieuw");
    fs::create_symlink(buiten / "geheim", t / ("." + DeelnemerPagina(5) + ".koersgok-nieuw"));
    fs::create_symlink(buiten / "nieuw", t / ("." + std::string(InfositeMerk) + ".koersgok-nieuw"));

    p->Systeem.Titel = "Nieuwe titel";
    const InfositeUitkomst u = SchrijfInfosite(*p, t.pad(), Dag);
    ASSERT_FALSE(u.fout) << *u.fout;
    EXPECT_NE(Lees(t / "index.html").find("Nieuwe titel"), std::string::npos);
    EXPECT_EQ(Lees(buiten / "geheim"), "van een ander");
    EXPECT_FALSE(fs::exists(buiten / "nieuw"));
    for (const auto& e : fs::directory_iterator(t.pad())) {
        EXPECT_FALSE(fs::is_symlink(e.symlink_status())) << e.path();
        EXPECT_FALSE(e.path().filename().string().ends_with(".koersgok-nieuw")) << e.path();
    }
}
#else
KOERSGOK_NIET_OP_WINDOWS(Infosite, TheSiteNeverWritesThroughALinkAtATemporaryName,
                         "symbolic links (Wine does not make them as Windows does)")
#endif
