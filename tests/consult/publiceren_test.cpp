// Publishing the site: the address of the host, the settings file and its password, the list
// of what the host holds, and the plan of an upload with its order of links.

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <set>

#include "consult/publiceren.h"
#include "pool/berekenen.h"
#include "pool/wachtwoord.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

const Datum Dag{std::chrono::year{2026}, std::chrono::month{7}, std::chrono::day{12}};

std::unique_ptr<Poule> Sitepoule(const fs::path& map = ".") {
    auto p = test::KleinePoule(map, 4);
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3});
    test::ZetEtappe(*p, 2, "E2", {3, 4, 1});
    test::ZetDeelnemer(*p, 1, "Anna", {1, 2});
    test::ZetDeelnemer(*p, 2, "Bert", {3, 4});
    test::ZetDeelnemer(*p, 5, "Cor", {1, 3});
    BerekenStandInGeheugen(*p);
    return p;
}

HostLijst AlsHost(const std::vector<SiteBestand>& site) {
    HostLijst h;
    for (const SiteBestand& b : site)
        h[b.naam] = SiteHash(b.inhoud);
    return h;
}

// Carries the plan out step by step on a simulated host and checks after every step that
// each page there links only to files that are there; returns the host at the end.
// A link from one file to another that may be missing for a while (a circle of new files).
using Toegestaan = std::set<std::pair<std::string, std::string>>;
HostLijst VoerUitEnControleer(const std::vector<SiteBestand>& site, HostLijst host,
                              const std::vector<PubliceerStap>& plan, bool streng,
                              const Toegestaan& toegestaan = {}) {
    std::map<std::string, std::vector<std::string>> links;
    for (const SiteBestand& b : site)
        links[b.naam] = SiteLinks(b.inhoud);
    // The links of the pages sent so far; a page not sent yet is an old one, whose links lead
    // to files of the old site, which the host holds until they are removed at the end.
    std::map<std::string, std::vector<std::string>> hostLinks;
    std::set<int> gedaan;
    for (int i = 0; i < static_cast<int>(plan.size()); ++i) {
        const PubliceerStap& s = plan[static_cast<std::size_t>(i)];
        for (int w : s.wachtOp)
            EXPECT_TRUE(gedaan.count(w)) << s.naam << " before step " << w;
        if (s.soort == PubliceerStap::Soort::Stuur) {
            host[s.naam] = s.hash;
            hostLinks[s.naam] = links[s.naam];
        } else {
            host.erase(s.naam);
        }
        gedaan.insert(i);
        if (!streng)
            continue;
        for (const auto& [naam, verwijzingen] : hostLinks)
            for (const std::string& l : verwijzingen)
                EXPECT_TRUE(host.count(l) || toegestaan.count({naam, l}))
                    << "after " << s.naam << ": " << naam << " links to missing " << l;
    }
    return host;
}

} // namespace

TEST(PubliceerAdres, ReadsWhatAnOrganiserTypesAndRefusesTheRest) {
    struct Geval {
        const char* getypt;
        bool goed;
        Overdrachtsoort soort;
        const char* gebruiker;
        const char* host;
        int poort;
        const char* map;
    };
    const Geval gevallen[] = {
        {"sftp://web.example.nl/poule/", true, Overdrachtsoort::Sftp, "", "web.example.nl", 0,
         "/poule/"},
        {"  SFTP://jan@web.example.nl:2222/~/public_html ", true, Overdrachtsoort::Sftp, "jan",
         "web.example.nl", 2222, "/~/public_html/"},
        {"ftps://a.b@ftp.example.nl/www/tour%202026/", true, Overdrachtsoort::Ftps, "a.b",
         "ftp.example.nl", 0, "/www/tour 2026/"},
        {"ftp://127.0.0.1:2121", true, Overdrachtsoort::Ftp, "", "127.0.0.1", 2121, "/"},
        {"sftp://[::1]:22/x/", true, Overdrachtsoort::Sftp, "", "[::1]", 22, "/x/"},
        {"", false, {}, "", "", 0, ""},
        {"web.example.nl/poule", false, {}, "", "", 0, ""},
        {"http://web.example.nl/", false, {}, "", "", 0, ""},
        {"sftp://web.example.nl:0/", false, {}, "", "", 0, ""},
        {"sftp://web.example.nl:99999/", false, {}, "", "", 0, ""},
        {"sftp://web example.nl/", false, {}, "", "", 0, ""},
        {"sftp://jan;rm@web.example.nl/", false, {}, "", "", 0, ""},
        {"sftp://web.example.nl/a/../../etc/", false, {}, "", "", 0, ""},
        {"sftp://web.example.nl/a%0Adele/", false, {}, "", "", 0, ""},
        {"sftp://web.example.nl/a%zz/", false, {}, "", "", 0, ""},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        const auto a = LeesPubliceerAdres(g.getypt);
        ASSERT_EQ(std::holds_alternative<PubliceerAdres>(a), g.goed);
        if (!g.goed) {
            EXPECT_FALSE(std::get<std::string>(a).empty());
            continue;
        }
        const PubliceerAdres& adres = std::get<PubliceerAdres>(a);
        EXPECT_EQ(adres.soort, g.soort);
        EXPECT_EQ(adres.gebruiker, g.gebruiker);
        EXPECT_EQ(adres.host, g.host);
        EXPECT_EQ(adres.poort, g.poort);
        EXPECT_EQ(adres.map, g.map);
    }
    const auto a = std::get<PubliceerAdres>(LeesPubliceerAdres("ftps://ftp.example.nl/tour 26/"));
    EXPECT_EQ(a.Url("index.html"), "ftp://ftp.example.nl:21/tour%2026/index.html");
    const auto s = std::get<PubliceerAdres>(LeesPubliceerAdres("sftp://h:2222/~/www/"));
    EXPECT_EQ(s.Url("a.html"), "sftp://h:2222/~/www/a.html");
    EXPECT_EQ(s.Tekst(), "sftp://h:2222/~/www/");
}

TEST(PubliceerInstellingen, StoredInASideFileWithThePasswordProtectedNeverInClear) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    p->SleutelBestand = map / "sleutel";
    EXPECT_EQ(LeesPubliceerInstellingen(*p).instellingen, PubliceerInstellingen{});

    PubliceerInstellingen i;
    i.adres = "sftp://jan@web.example.nl/poule/";
    i.webadres = "https://www.example.nl/poule/";
    ASSERT_FALSE(ZetPubliceerWachtwoord(*p, i, "Ge!heim-sleutelzin"));
    ASSERT_FALSE(SchrijfPubliceerInstellingen(*p, i));
    const std::string bestand = test::Inhoud(PubliceerBestand(*p));
    EXPECT_EQ(bestand.find("Ge!heim"), std::string::npos);
#ifndef _WIN32 // (Windows has no POSIX modes)
    EXPECT_EQ(fs::status(PubliceerBestand(*p)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif

    const auto gelezen = LeesPubliceerInstellingen(*p);
    ASSERT_FALSE(gelezen.fout);
    EXPECT_EQ(gelezen.instellingen, i);
    EXPECT_EQ(PubliceerWachtwoord(*p, gelezen.instellingen), "Ge!heim-sleutelzin");

    // Another user's key cannot open it: no password rather than garbage.
    auto ander = test::NieuwePoule(map.pad());
    ander->SleutelBestand = map / "andere-sleutel";
    HaalOfMaakSleutel(ander->SleutelBestand);
    EXPECT_EQ(PubliceerWachtwoord(*ander, gelezen.instellingen), "");

    PubliceerInstellingen leeg = i;
    ASSERT_FALSE(ZetPubliceerWachtwoord(*p, leeg, ""));
    EXPECT_TRUE(leeg.beschermd.empty());
    EXPECT_EQ(PubliceerWachtwoord(*p, leeg), "");
    // A line break typed into an address cannot add a line to the file.
    PubliceerInstellingen vals;
    vals.adres = "sftp://h/\nwachtwoord=00";
    EXPECT_EQ(PubliceerInstellingen::Lees(vals.Beeld()).beschermd, "");
}

TEST(PubliceerInstellingen, WebAddressMustBeAWebAddress) {
    EXPECT_FALSE(WebadresFout(""));
    EXPECT_FALSE(WebadresFout("https://www.example.nl/poule/"));
    EXPECT_FALSE(WebadresFout("HTTP://example.nl"));
    EXPECT_TRUE(WebadresFout("www.example.nl"));
    EXPECT_TRUE(WebadresFout("https://"));
    EXPECT_TRUE(WebadresFout("https://example.nl/a b"));
    EXPECT_TRUE(WebadresFout("javascript:alert(1)"));
}

TEST(HostLijst, KeptPerHostAndReadBackIgnoringDamagedLines) {
    test::TijdelijkeMap map;
    auto p = test::NieuwePoule(map.pad());
    const auto a = std::get<PubliceerAdres>(LeesPubliceerAdres("sftp://h/poule/"));
    const auto b = std::get<PubliceerAdres>(LeesPubliceerAdres("sftp://h/andere/"));
    EXPECT_NE(HostLijstBestand(*p, a), HostLijstBestand(*p, b));
    HostLijst lijst{{"index.html", BestandHash("a")}, {"stijl.css", BestandHash("b")}};
    ASSERT_FALSE(SchrijfHostLijst(*p, HostLijstBestand(*p, a), lijst));
    EXPECT_EQ(LeesHostLijst(HostLijstBestand(*p, a)).lijst, lijst);
    EXPECT_TRUE(LeesHostLijst(HostLijstBestand(*p, b)).lijst.empty());

    const std::string tekst = HostLijstBeeld(lijst) + "kapot\n0123\tx.html\n" + BestandHash("c") +
                              "\t../buiten.html\n" + BestandHash("d") + "\tetappe-1.html";
    HostLijst verwacht = lijst;
    verwacht["etappe-1.html"] = BestandHash("d");
    EXPECT_EQ(LeesHostLijstTekst(tekst), verwacht);
    EXPECT_NE(BestandHash("a"), BestandHash("b"));
    EXPECT_EQ(BestandHash("a").size(), 16u);
}

TEST(SiteLinks, NamesTheFilesOfTheSiteAPageLinksTo) {
    EXPECT_EQ(SiteLinks("<a href=\"a.html\">x</a><a href=\"a.html#k\"></a><img src=\"b.svg\">"
                        "<link rel=\"stylesheet\" href=\"stijl.css\">"),
              (std::vector<std::string>{"a.html", "stijl.css", "b.svg"}));
    EXPECT_TRUE(SiteLinks("<a href=\"https://x.nl/a.html\"></a><a href=\"../b.html\"></a>"
                          "<a data-href=\"c.html\"></a><a href=\"#top\"></a>")
                    .empty());
}

TEST(PubliceerPlan, FirstUploadSendsEverythingLinkedFilesFirstAndTheEntryPageLast) {
    auto p = Sitepoule();
    const std::vector<SiteBestand> site = BouwInfosite(*p, Dag);
    const std::vector<PubliceerStap> plan = MaakPubliceerPlan(site, {});
    ASSERT_EQ(plan.size(), site.size());
    EXPECT_EQ(plan.back().naam, "index.html");
    std::map<std::string, int> plaats;
    for (int i = 0; i < static_cast<int>(plan.size()); ++i)
        plaats[plan[static_cast<std::size_t>(i)].naam] = i;
    // The style sheet and the chart link to nothing: before every page that uses them.
    for (const PubliceerStap& s : plan)
        if (s.naam.ends_with(".html")) {
            EXPECT_LT(plaats["stijl.css"], plaats[s.naam]);
            EXPECT_EQ(s.soort, PubliceerStap::Soort::Stuur);
        }
    EXPECT_LT(plaats["verloop.svg"], plaats["index.html"]);
    const HostLijst na = VoerUitEnControleer(site, {}, plan, false);
    EXPECT_EQ(na, AlsHost(site));
    // Nothing changed: nothing to do.
    EXPECT_TRUE(MaakPubliceerPlan(site, na).empty());
}

TEST(PubliceerPlan, AfterAStageOnlyChangedFilesGoAndNoPageEverLinksToAMissingFile) {
    auto p = Sitepoule();
    const std::vector<SiteBestand> oud = BouwInfosite(*p, Dag);
    HostLijst host = AlsHost(oud);
    host["deelnemer-9.html"] = BestandHash("een deelnemer die weg is");
    // One more stage, and a participant who left.
    test::ZetEtappe(*p, 3, "E3", {2, 4, 1});
    p->Deelnemers[5] = TDeelnemer{};
    BerekenStandInGeheugen(*p);
    const std::vector<SiteBestand> nieuw = BouwInfosite(*p, Dag);
    const std::vector<PubliceerStap> plan = MaakPubliceerPlan(nieuw, host);

    std::set<std::string> gestuurd, verwijderd;
    for (const PubliceerStap& s : plan)
        (s.soort == PubliceerStap::Soort::Stuur ? gestuurd : verwijderd).insert(s.naam);
    EXPECT_EQ(verwijderd, (std::set<std::string>{"deelnemer-5.html", "deelnemer-9.html"}));
    EXPECT_TRUE(gestuurd.count("etappe-3.html"));
    EXPECT_FALSE(gestuurd.count("stijl.css")); // unchanged
    // Deletions come after the entry page, the entry page after every other file sent.
    const auto ingang = std::find_if(plan.begin(), plan.end(),
                                     [](const PubliceerStap& s) { return s.naam == "index.html"; });
    ASSERT_NE(ingang, plan.end());
    for (auto s = plan.begin(); s != plan.end(); ++s)
        EXPECT_EQ(s > ingang, s->soort == PubliceerStap::Soort::Verwijder) << s->naam;

    // Stopped after any number of steps, the pages on the host link only to files there.
    HostLijst na = VoerUitEnControleer(nieuw, host, plan, true);
    EXPECT_EQ(na, AlsHost(nieuw));
}

TEST(PubliceerPlan, NoPageGoesAgainOnlyForAnotherDateOrTiesTheTableHeldInAnotherOrder) {
    auto p = Sitepoule();
    // Two pairs of participants who tie on everything.
    test::ZetDeelnemer(*p, 6, "Dirk", {1, 2});
    test::ZetDeelnemer(*p, 7, "Eva", {3, 4});
    BerekenStandInGeheugen(*p);
    const std::vector<SiteBestand> gisteren = BouwInfosite(*p, Dag);
    const HostLijst host = AlsHost(gisteren);
    // The next day, after the consult window left the table in another order.
    std::reverse(p->Uitslagen.records.begin(), p->Uitslagen.records.end());
    std::vector<int> volgorde;
    for (const TUitslag& u : p->Uitslagen.records)
        volgorde.push_back(u.Deelnemer);
    const Datum morgen{std::chrono::year{2026}, std::chrono::month{7}, std::chrono::day{13}};
    const std::vector<SiteBestand> vandaag = BouwInfosite(*p, morgen);
    ASSERT_EQ(vandaag.size(), gisteren.size());
    for (std::size_t i = 0; i < vandaag.size(); ++i) {
        EXPECT_EQ(SiteInhoudZonderDatum(vandaag[i].inhoud),
                  SiteInhoudZonderDatum(gisteren[i].inhoud))
            << vandaag[i].naam;
        if (vandaag[i].naam.ends_with(".html")) {
            EXPECT_NE(vandaag[i].inhoud.find("13-07-2026"), std::string::npos) << vandaag[i].naam;
        }
    }
    EXPECT_TRUE(MaakPubliceerPlan(vandaag, host).empty());
    // Building the site leaves the table in the order it found.
    std::vector<int> daarna;
    for (const TUitslag& u : p->Uitslagen.records)
        daarna.push_back(u.Deelnemer);
    EXPECT_EQ(daarna, volgorde);
    // Only the date of the footer is left out: a changed text elsewhere is a change.
    EXPECT_NE(SiteHash("<p>12-07-2026</p><footer>12-07-2026 x</footer>"),
              SiteHash("<p>13-07-2026</p><footer>12-07-2026 x</footer>"));
    EXPECT_EQ(SiteHash("<p>a</p><footer>12-07-2026 x</footer>"),
              SiteHash("<p>a</p><footer>13-07-2026 x</footer>"));
}

TEST(PubliceerPlan, NewFilesLinkingToEachOtherAreTheOnlyLinksEverMissing) {
    // A new stage and a new participant who scored in it link to each other: one of the two
    // goes first. Every other page waits for both.
    auto p = Sitepoule();
    const HostLijst host = AlsHost(BouwInfosite(*p, Dag));
    test::ZetEtappe(*p, 3, "E3", {2, 4, 1});
    test::ZetDeelnemer(*p, 7, "Dirk", {2, 4});
    BerekenStandInGeheugen(*p);
    const std::vector<SiteBestand> nieuw = BouwInfosite(*p, Dag);
    const std::vector<PubliceerStap> plan = MaakPubliceerPlan(nieuw, host);
    const Toegestaan kring{{"etappe-3.html", "deelnemer-7.html"},
                           {"deelnemer-7.html", "etappe-3.html"}};
    EXPECT_EQ(VoerUitEnControleer(nieuw, host, plan, true, kring), AlsHost(nieuw));
}

TEST(PubliceerPlan, ProgressStartsAStepOnlyWhenWhatItWaitsForIsDone) {
    auto p = Sitepoule();
    const std::vector<SiteBestand> site = BouwInfosite(*p, Dag);
    const std::vector<PubliceerStap> plan = MaakPubliceerPlan(site, {});
    PlanVoortgang v(plan);
    std::set<int> bezig, klaar;
    // Take as many as may start, finish the oldest, again: four connections at a time.
    while (klaar.size() < plan.size()) {
        while (bezig.size() < 4) {
            const int s = v.Volgende();
            if (s < 0)
                break;
            for (int w : plan[static_cast<std::size_t>(s)].wachtOp)
                EXPECT_TRUE(klaar.count(w)) << plan[static_cast<std::size_t>(s)].naam;
            bezig.insert(s);
        }
        ASSERT_FALSE(bezig.empty()) << "stuck with " << klaar.size() << " done";
        const int s = *bezig.begin();
        bezig.erase(bezig.begin());
        v.Klaar(s);
        klaar.insert(s);
    }
    EXPECT_TRUE(v.AllesGestart());
    EXPECT_EQ(v.Gedaan(), static_cast<int>(plan.size()));
}
