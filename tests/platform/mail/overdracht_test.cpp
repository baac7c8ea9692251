// Publishing against real hosts on 127.0.0.1, started and stopped by the tests: sshd with
// internal-sftp and vsftpd with FTPS. Only what changed goes up, a vanished page goes away,
// an upload stopped after any number of files leaves no page linking to a missing file and is
// resumed by the next run, and the host's key is checked.

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>

#include "consult/publiceren.h"
#include "platform/mail/overdracht.h"
#include "pool/berekenen.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/webhosts.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

const Datum Dag{std::chrono::year{2026}, std::chrono::month{7}, std::chrono::day{12}};

std::unique_ptr<Poule> Sitepoule(const fs::path& map) {
    auto p = test::KleinePoule(map, 6);
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3});
    test::ZetEtappe(*p, 2, "E2", {3, 4, 1});
    for (int d = 1; d <= 8; ++d)
        test::ZetDeelnemer(*p, d, "Deelnemer " + std::to_string(d), {d % 6 + 1, (d + 2) % 6 + 1});
    BerekenStandInGeheugen(*p);
    return p;
}

// One more stage and a participant who left.
void NaEenEtappe(Poule& p) {
    test::ZetEtappe(p, 3, "E3", {5, 6, 2});
    p.Deelnemers[4] = TDeelnemer{};
    BerekenStandInGeheugen(p);
}

OverdrachtOpties Opties(const std::string& adres, const fs::path& sshMap) {
    OverdrachtOpties o;
    o.adres = std::get<PubliceerAdres>(LeesPubliceerAdres(adres));
    o.sshMap = sshMap;
    return o;
}

// The files in the host's folder, by name (temporary files included, so a test sees them).
std::map<std::string, std::string> OpHost(const fs::path& map) {
    std::map<std::string, std::string> uit;
    for (const auto& e : fs::directory_iterator(map))
        uit[e.path().filename().string()] = test::Inhoud(e.path());
    return uit;
}

std::map<std::string, std::string> AlsMap(const std::vector<SiteBestand>& site) {
    std::map<std::string, std::string> uit;
    for (const SiteBestand& b : site)
        uit[b.naam] = b.inhoud;
    return uit;
}

// The names that differ between the host and the site: "" when the host holds the site.
std::string Verschil(const std::map<std::string, std::string>& host,
                     const std::map<std::string, std::string>& site) {
    std::string uit;
    for (const auto& [naam, inhoud] : host)
        if (!site.count(naam) || site.at(naam) != inhoud)
            uit += naam + (site.count(naam) ? " (anders) " : " (te veel) ");
    for (const auto& [naam, inhoud] : site)
        if (!host.count(naam))
            uit += naam + " (ontbreekt) ";
    return uit;
}

// Every page on the host links only to files on the host.
void ControleerLinks(const std::map<std::string, std::string>& host) {
    for (const auto& [naam, inhoud] : host)
        for (const std::string& l : SiteLinks(inhoud))
            EXPECT_TRUE(host.count(l)) << naam << " links to " << l << ", which is not there";
}

// Tests on the SFTP host, the user's key trusted.
class SftpPubliceren : public ::testing::Test {
protected:
    test::TijdelijkeMap pool;
    test::SftpServer host;
    OverdrachtOpties opties = Opties(host.Adres(), host.SshMap());
    SftpPubliceren() { test::Schrijf(host.SshMap() / "known_hosts", host.KnownHostsRegel()); }
};

} // namespace

TEST_F(SftpPubliceren, SecondPublishSendsOnlyWhatChangedAndRemovesAVanishedPage) {
    auto p = Sitepoule(pool.pad());
    std::vector<std::pair<int, int>> voortgang;
    const PubliceerRapport eerste = PubliceerSite(
        *p, opties, Dag,
        [&](int n, int m) {
            voortgang.push_back({n, m});
        },
        3);
    ASSERT_FALSE(eerste.fout) << *eerste.fout << host.Log();
    EXPECT_EQ(eerste.gestuurd, eerste.bestanden);
    ASSERT_EQ(voortgang.size(), static_cast<std::size_t>(eerste.bestanden));
    EXPECT_EQ(voortgang.back(), std::make_pair(eerste.bestanden, eerste.bestanden));
    EXPECT_EQ(Verschil(OpHost(host.Map()), AlsMap(BouwInfosite(*p, Dag))), "");

    // Nothing changed: nothing goes.
    const PubliceerRapport nogmaals = PubliceerSite(*p, opties, Dag, nullptr, 3);
    ASSERT_FALSE(nogmaals.fout) << *nogmaals.fout;
    EXPECT_EQ(nogmaals.gestuurd + nogmaals.verwijderd, 0);

    NaEenEtappe(*p);
    const std::vector<SiteBestand> nieuw = BouwInfosite(*p, Dag);
    const PubliceerRapport tweede = PubliceerSite(*p, opties, Dag, nullptr, 3);
    ASSERT_FALSE(tweede.fout) << *tweede.fout;
    EXPECT_EQ(tweede.verwijderd, 1);              // deelnemer-4.html
    EXPECT_LT(tweede.gestuurd, tweede.bestanden); // the style sheet, at least, stayed
    EXPECT_EQ(tweede.gestuurd, tweede.teSturen);
    EXPECT_EQ(Verschil(OpHost(host.Map()), AlsMap(nieuw)), "");
    // Pages the organiser put there himself are his: not touched.
    test::Schrijf(host.Map() / "logo.png", "png");
    EXPECT_FALSE(PubliceerSite(*p, opties, Dag, nullptr, 3).fout);
    EXPECT_TRUE(fs::exists(host.Map() / "logo.png"));
}

TEST_F(SftpPubliceren, StoppedAfterAnyNumberOfFilesNoPageLinksToAMissingFileAndTheNextRunGoesOn) {
    auto p = Sitepoule(pool.pad());
    ASSERT_FALSE(PubliceerSite(*p, opties, Dag, nullptr, 2).fout);
    NaEenEtappe(*p);
    const std::vector<SiteBestand> nieuw = BouwInfosite(*p, Dag);
    const PubliceerAdres& adres = opties.adres;
    const HostLijst voor = LeesHostLijst(HostLijstBestand(*p, adres)).lijst;
    const int stappen = static_cast<int>(MaakPubliceerPlan(nieuw, voor).size());
    ASSERT_GT(stappen, 4);
    for (int k : {1, 2, stappen / 2, stappen - 1}) {
        SCOPED_TRACE(k);
        // Back to the host of before the stage, its list with it.
        for (const auto& e : fs::directory_iterator(host.Map()))
            fs::remove(e.path());
        {
            auto oud = Sitepoule(pool.pad());
            fs::remove(HostLijstBestand(*p, adres));
            ASSERT_FALSE(PubliceerSite(*oud, opties, Dag, nullptr, 2).fout);
        }
        std::atomic<bool> stop{false};
        OverdrachtOpties metStop = opties;
        metStop.stop = &stop;
        const PubliceerRapport onderbroken = PubliceerSite(
            *p, metStop, Dag,
            [&](int n, int) {
                if (n >= k)
                    stop = true;
            },
            3);
        ASSERT_TRUE(onderbroken.fout);
        EXPECT_TRUE(onderbroken.afgebroken);
        EXPECT_NE(onderbroken.fout->find("afgebroken"), std::string::npos) << *onderbroken.fout;
        const auto opHost = OpHost(host.Map());
        ControleerLinks(opHost);
        // The list names only what the host holds, as it holds it.
        for (const auto& [naam, hash] : LeesHostLijst(HostLijstBestand(*p, adres)).lijst) {
            ASSERT_TRUE(opHost.count(naam)) << naam;
            EXPECT_EQ(SiteHash(opHost.at(naam)), hash) << naam;
        }
        const PubliceerRapport verder = PubliceerSite(*p, opties, Dag, nullptr, 3);
        ASSERT_FALSE(verder.fout) << *verder.fout;
        EXPECT_LE(verder.gestuurd + verder.verwijderd, stappen - k);
        EXPECT_EQ(Verschil(OpHost(host.Map()), AlsMap(nieuw)), "");
    }
}

TEST_F(SftpPubliceren, AnUnknownHostKeyIsTrustedOnlyAfterTheQuestionAndAChangedOneIsRefused) {
    auto p = Sitepoule(pool.pad());
    fs::remove(host.SshMap() / "known_hosts");
    std::vector<std::pair<std::string, std::string>> vragen;
    bool antwoord = false;
    opties.vraagSleutel = [&](const std::string& h, const std::string& vingerafdruk) {
        vragen.push_back({h, vingerafdruk});
        return antwoord;
    };
    // "Nee": nothing goes up, nothing is remembered.
    const PubliceerRapport nee = PubliceerSite(*p, opties, Dag, nullptr, 3);
    ASSERT_TRUE(nee.fout);
    EXPECT_NE(nee.fout->find("niet vertrouwd"), std::string::npos) << *nee.fout;
    ASSERT_EQ(vragen.size(), 1u);
    EXPECT_EQ(vragen[0].first, "127.0.0.1:" + std::to_string(host.Poort()));
    EXPECT_TRUE(vragen[0].second.starts_with("SHA256:")) << vragen[0].second;
    EXPECT_EQ(vragen[0].second.size(), 7u + 43u);
    EXPECT_TRUE(OpHost(host.Map()).empty());
    EXPECT_FALSE(fs::exists(host.SshMap() / "known_hosts") &&
                 !test::Inhoud(host.SshMap() / "known_hosts").empty());

    // "Ja": the key is added to known_hosts and asked about no more.
    antwoord = true;
    const PubliceerRapport ja = PubliceerSite(*p, opties, Dag, nullptr, 3);
    ASSERT_FALSE(ja.fout) << *ja.fout;
    EXPECT_EQ(vragen.size(), 2u);
    EXPECT_EQ(vragen[1].second, vragen[0].second); // the same key both times
    NaEenEtappe(*p);
    ASSERT_FALSE(PubliceerSite(*p, opties, Dag, nullptr, 3).fout);
    EXPECT_EQ(vragen.size(), 2u);

    // Another key under the host's name: refused without a question, nothing sent.
    test::Schrijf(host.SshMap() / "known_hosts", host.AndereKnownHostsRegel());
    const auto voor = OpHost(host.Map());
    test::ZetEtappe(*p, 4, "E4", {1, 2, 3});
    BerekenStandInGeheugen(*p);
    const PubliceerRapport veranderd = PubliceerSite(*p, opties, Dag, nullptr, 3);
    ASSERT_TRUE(veranderd.fout);
    EXPECT_NE(veranderd.fout->find("WAARSCHUWING"), std::string::npos) << *veranderd.fout;
    EXPECT_NE(veranderd.fout->find("veranderd"), std::string::npos);
    EXPECT_NE(veranderd.fout->find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(vragen.size(), 2u);
    EXPECT_EQ(OpHost(host.Map()), voor);
}

TEST_F(SftpPubliceren, TheSiteGoesIntoTheLocalFolderTooAndAForeignFolderStopsItBeforeAnythingGoes) {
    auto p = Sitepoule(pool.pad());
    const fs::path lokaal = pool / "site";
    const PubliceerRapport r = PubliceerSite(*p, opties, Dag, nullptr, 3, lokaal);
    ASSERT_FALSE(r.fout) << *r.fout;
    EXPECT_EQ(r.lokaal, r.bestanden);
    auto hier = OpHost(lokaal);
    EXPECT_EQ(hier.erase(std::string(InfositeMerk)), 1u); // the folder is the site's own
    EXPECT_EQ(hier, OpHost(host.Map()));
    EXPECT_EQ(Verschil(hier, AlsMap(BouwInfosite(*p, Dag))), "");

    // A folder that holds other files is left alone, as "Infosite genereren" leaves it, and
    // nothing goes to the host.
    const fs::path vreemd = pool / "brieven";
    fs::create_directories(vreemd);
    test::Schrijf(vreemd / "brief.txt", "Beste deelnemers,");
    const auto voor = OpHost(host.Map());
    NaEenEtappe(*p);
    const PubliceerRapport fout = PubliceerSite(*p, opties, Dag, nullptr, 3, vreemd);
    ASSERT_TRUE(fout.fout);
    EXPECT_NE(fout.fout->find("brieven"), std::string::npos) << *fout.fout;
    EXPECT_EQ(fout.gestuurd, 0);
    EXPECT_EQ(OpHost(host.Map()), voor);
    EXPECT_EQ(OpHost(vreemd).size(), 1u);
}

namespace {

// With a wrong secret (a password or a key's passphrase) the host refuses the login: the
// message names the host and never shows the secret, and nothing goes; with the right one
// the site goes up, and a second time after a stage replaces the files that are there.
void GeheimFoutEnGoed(const std::string& adres, const fs::path& sshMap, const fs::path& hostMap,
                      const std::string& goed) {
    test::TijdelijkeMap pool;
    auto p = Sitepoule(pool.pad());
    OverdrachtOpties opties = Opties(adres, sshMap);
    opties.wachtwoord = "iets verkeerds";
    const PubliceerRapport fout = PubliceerSite(*p, opties, Dag, nullptr, 2);
    ASSERT_TRUE(fout.fout);
    EXPECT_NE(fout.fout->find("Aanmelden geweigerd door host 127.0.0.1"), std::string::npos)
        << *fout.fout;
    EXPECT_EQ(fout.fout->find("verkeerd"), std::string::npos) << *fout.fout;
    EXPECT_TRUE(OpHost(hostMap).empty());
    opties.wachtwoord = goed;
    for (int keer = 0; keer < 2; ++keer) {
        if (keer > 0)
            NaEenEtappe(*p);
        const PubliceerRapport r = PubliceerSite(*p, opties, Dag, nullptr, 2);
        ASSERT_FALSE(r.fout) << *r.fout;
        EXPECT_EQ(Verschil(OpHost(hostMap), AlsMap(BouwInfosite(*p, Dag))), "");
    }
}

} // namespace

TEST(SftpGeheim, APassphraseProtectedKeyLogsInWithItsPassphraseOnly) {
    test::SftpServer host("een geheime zin");
    test::Schrijf(host.SshMap() / "known_hosts", host.KnownHostsRegel());
    GeheimFoutEnGoed(host.Adres(), host.SshMap(), host.Map(), "een geheime zin");
}

// OpenSSH's sshd checks a password only against an account of the system: a small SFTP host
// of the test's own that takes a password.
TEST(SftpGeheim, APasswordLogsInWhereTheHostAsksForOne) {
    test::SftpWachtwoordServer host("organisator", "een geheim wachtwoord");
    test::Schrijf(host.SshMap() / "known_hosts", host.KnownHostsRegel());
    GeheimFoutEnGoed(host.Adres(), host.SshMap(), host.Map(), "een geheim wachtwoord");
}

TEST(FtpsPubliceren, TheSiteGoesUpOverTlsAndOnlyWhatChangedTheSecondTime) {
    test::TijdelijkeMap pool;
    test::FtpServer host;
    auto p = Sitepoule(pool.pad());
    const OverdrachtOpties opties = Opties(host.Adres(), pool / "ssh");
    const PubliceerRapport eerste = PubliceerSite(*p, opties, Dag, nullptr, 3);
    ASSERT_FALSE(eerste.fout) << *eerste.fout << host.Log();
    EXPECT_EQ(Verschil(OpHost(host.Map()), AlsMap(BouwInfosite(*p, Dag))), "");
    NaEenEtappe(*p);
    const PubliceerRapport tweede = PubliceerSite(*p, opties, Dag, nullptr, 3);
    ASSERT_FALSE(tweede.fout) << *tweede.fout << host.Log();
    EXPECT_EQ(tweede.gestuurd, tweede.teSturen);
    EXPECT_LT(tweede.gestuurd, tweede.bestanden);
    EXPECT_EQ(tweede.verwijderd, 1);
    EXPECT_EQ(Verschil(OpHost(host.Map()), AlsMap(BouwInfosite(*p, Dag))), "");
}

TEST(FtpsPubliceren, AHostThatLetsInFewerConnectionsThanAskedGetsTheWholeSiteThroughTheOthers) {
    test::TijdelijkeMap pool;
    test::FtpServer host(true, 2);
    auto p = Sitepoule(pool.pad());
    const OverdrachtOpties opties = Opties(host.Adres(), pool / "ssh");
    const PubliceerRapport r = PubliceerSite(*p, opties, Dag, nullptr, 8);
    ASSERT_FALSE(r.fout) << *r.fout << host.Log();
    EXPECT_EQ(r.gestuurd, r.bestanden);
    EXPECT_EQ(Verschil(OpHost(host.Map()), AlsMap(BouwInfosite(*p, Dag))), "");
    EXPECT_EQ(LeesHostLijst(HostLijstBestand(*p, opties.adres)).lijst.size(),
              static_cast<std::size_t>(r.bestanden));
}

TEST(FtpsPubliceren, NoTlsOrAnUntrustedCertificateSendsNothing) {
    test::TijdelijkeMap pool;
    auto p = Sitepoule(pool.pad());
    {
        // ftps:// to a host without TLS.
        test::FtpServer zonderTls(false);
        const std::string adres =
            "ftps://127.0.0.1:" + std::to_string(zonderTls.Poort()) + "/site/";
        const PubliceerRapport r = PubliceerSite(*p, Opties(adres, pool / "ssh"), Dag, nullptr, 1);
        ASSERT_TRUE(r.fout);
        EXPECT_NE(r.fout->find("127.0.0.1"), std::string::npos) << *r.fout;
        EXPECT_TRUE(OpHost(zonderTls.Map()).empty());
        // Written as plain ftp:// (the caller asked), it goes.
        const PubliceerRapport plat =
            PubliceerSite(*p, Opties(zonderTls.Adres(), pool / "ssh"), Dag, nullptr, 1);
        ASSERT_FALSE(plat.fout) << *plat.fout;
        EXPECT_EQ(Verschil(OpHost(zonderTls.Map()), AlsMap(BouwInfosite(*p, Dag))), "");
    }
    test::FtpServer host;
    // The system's authorities do not know the test certificate.
    testnaad::VervangCaBestand systeem("/etc/ssl/certs/ca-certificates.crt");
    const PubliceerRapport r =
        PubliceerSite(*p, Opties(host.Adres(), pool / "ssh"), Dag, nullptr, 1);
    ASSERT_TRUE(r.fout);
    EXPECT_NE(r.fout->find("certificaat"), std::string::npos) << *r.fout;
    EXPECT_TRUE(OpHost(host.Map()).empty());
}
