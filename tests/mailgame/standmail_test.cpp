// "Stand mailen": what each participant's mail says, who gets one, and a mailing that is
// stopped and run again sends nobody twice.

#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "mailgame/standmail.h"
#include "pool/berekenen.h"
#include "pool/tekst.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

// Builds a pool with five participants in slots 1, 2, 4, 6 and 8 and two stages. Only Anna, Bert
// and Cor have one usable address each, so every mailing made from it has three mails. The
// currency string is compared byte for byte in the prize line further on.
std::unique_ptr<Poule> Mailpoule(const std::filesystem::path& map) {
    auto p = test::KleinePoule(map, 4);
    TSysteem& s = p->Systeem;
    s.Titel = "Tour 2026";
    s.Emailadres = "organisator@example.nl";
    s.Valuta = "\x80";
    s.Inleg = 1000;
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3});
    test::ZetEtappe(*p, 2, "E2", {3, 4, 1});
    test::ZetDeelnemer(*p, 1, "Anna", {1, 2});
    test::ZetDeelnemer(*p, 2, "Bert", {3, 4});
    test::ZetDeelnemer(*p, 4, "Cor", {1, 3});
    test::ZetDeelnemer(*p, 6, "Dirk", {2, 4});
    // Erik gets no Email, so he lands in zonderAdres rather than among the mails.
    test::ZetDeelnemer(*p, 8, "Erik", {1, 4});
    p->Deelnemers[1].Email = "anna@example.nl";
    p->Deelnemers[2].Email = "bert@example.nl";
    p->Deelnemers[4].Email = "cor@example.nl";
    p->Deelnemers[6].Email = "dirk@example.nl, piet@example.nl"; // not one address
    BerekenStandInGeheugen(*p);
    return p;
}

// Joins the lines with a newline after each, so a find can search the whole body at once; no lines
// give an empty string.
std::string Tekst(const MailOpmaak& m) {
    std::string uit;
    for (const std::string& r : m.regels)
        uit += r + "\n";
    return uit;
}

} // namespace

TEST(StandMail, EachParticipantGetsHisOwnStandingInHisOwnMail) {
    test::TijdelijkeMap map;
    auto p = Mailpoule(map.pad());
    ASSERT_EQ(LaatsteEtappe(*p), 2);
    const StandMailing m = MaakStandMailing(*p, 2, "https://www.example.nl/tour/");
    // Three mails: Anna, Bert and Cor. Erik has no address and Dirk's two addresses are rejected.
    ASSERT_EQ(m.mails.size(), 3u);
    EXPECT_EQ(m.zonderAdres, std::vector<std::string>{"Erik"});
    ASSERT_EQ(m.ongeldig.size(), 1u);
    EXPECT_NE(m.ongeldig[0].find("Dirk"), std::string::npos);

    // Anna: riders 1 and 2. E1: 10 + 6, E2: 4 (rider 1 third) = 20 points, 4 in the stage.
    // Bert: riders 3, 4: E1 4, E2 16 = 20 as well; Cor: riders 1, 3: 14 + 14 = 28, first.
    std::map<int, const StandMail*> per;
    // Keyed by slot, so the checks below do not depend on the order of the mails.
    for (const StandMail& s : m.mails)
        per[s.slot] = &s;
    const StandMail& anna = *per.at(1);
    EXPECT_EQ(anna.adres, "anna@example.nl");
    EXPECT_EQ(anna.opmaak.ontvangers, std::vector<std::string>{"anna@example.nl"});
    EXPECT_EQ(anna.opmaak.afzenderAdres, "organisator@example.nl");
    EXPECT_NE(anna.opmaak.onderwerp.find("etappe E2"), std::string::npos);
    const std::string tekst = Tekst(anna.opmaak);
    EXPECT_NE(tekst.find("Beste Anna,"), std::string::npos) << tekst;
    // Tied with Bert on 20 points behind Cor: both on place 2.
    EXPECT_NE(tekst.find("sta je op plaats 2 van 5 met 20 punten."), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("In deze etappe scoorde je 4 punten."), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("Je prijzengeld tot nu toe: \x80 "), std::string::npos) << tekst;
    EXPECT_NE(tekst.find("De hele stand: https://www.example.nl/tour/"), std::string::npos);
    // Ranking table line: Cor first on 28 points.
    EXPECT_NE(tekst.find("  1.   Cor"), std::string::npos) << tekst;
    // Bert, in slot 2 and tied on 20 with Anna, is on place 2 as well.
    EXPECT_NE(Tekst(per.at(2)->opmaak).find("plaats 2 van 5"), std::string::npos);
    // Slot 4 is Cor, whose riders 1 and 3 gave 14 points in E2.
    EXPECT_NE(Tekst(per.at(4)->opmaak).find("In deze etappe scoorde je 14 punten."),
              std::string::npos);
    // Without a web address the line is left out.
    EXPECT_EQ(Tekst(MaakStandMailing(*p, 2, "").mails[0].opmaak).find("De hele stand"),
              std::string::npos);
}

TEST(StandMail, AMailingStoppedHalfwayResumesWithoutSendingAnybodyTwice) {
    test::TijdelijkeMap map;
    auto p = Mailpoule(map.pad());
    // Ten more participants in slots 10 to 19, each with an address, bring the mails to 3 + 10 =
    // 13.
    for (int d = 10; d < 20; ++d) {
        test::ZetDeelnemer(*p, d, "Deelnemer " + std::to_string(d), {1, 2});
        p->Deelnemers[d].Email = "d" + std::to_string(d) + "@example.nl";
    }
    // The standing is computed again so the added participants are in it.
    BerekenStandInGeheugen(*p);
    const StandMailing mailing = MaakStandMailing(*p, 2, "");
    const int aantal = static_cast<int>(mailing.mails.size());
    ASSERT_EQ(aantal, 13);

    std::map<std::string, int> ontvangen;
    // For several points of failure: the connection drops at mail k; a second run, with a
    // log read back from the file, sends the rest.
    for (int k : {0, 1, 6, 12}) {
        SCOPED_TRACE(k);
        ontvangen.clear();
        // The log file is removed so each value of k starts from an empty log.
        std::filesystem::remove(StandMailLog::Bestand(*p));
        int gestuurd = 0;
        // breek is captured by value because the outer lambda's parameter is gone once it returns.
        // gestuurd counts only mails taken, so with breek the call made when k mails are through
        // fails. For k = 0 that is the very first call, and nothing is sent.
        auto zender = [&](bool breek) {
            return [&, breek](const MailOpmaak& m) {
                if (breek && gestuurd == k)
                    return ZendResultaat{ZendResultaat::Soort::Gestopt, "verbinding verbroken"};
                ++gestuurd;
                ++ontvangen[m.ontvangers.at(0)];
                return ZendResultaat{};
            };
        };
        StandMailLog log;
        ASSERT_FALSE(log.Laad(StandMailLog::Bestand(*p)));
        const MailingUitkomst eerste =
            VerstuurStandMailing(*p, mailing, log, zender(true), nullptr, nullptr);
        EXPECT_TRUE(eerste.gestopt);
        // A stopped connection ends the run, so exactly the k mails before the failure went out.
        EXPECT_EQ(eerste.verzonden, k);

        StandMailLog opnieuw;
        ASSERT_FALSE(opnieuw.Laad(StandMailLog::Bestand(*p)));
        // The log read back from the file holds one entry per mail sent, no more.
        EXPECT_EQ(opnieuw.Aantal(), k);
        std::vector<std::pair<int, int>> stappen;
        const MailingUitkomst tweede = VerstuurStandMailing(
            *p, mailing, opnieuw, zender(false),
            [&](int n, int m) {
                stappen.push_back({n, m});
            },
            nullptr);
        EXPECT_FALSE(tweede.gestopt);
        EXPECT_EQ(tweede.verzonden, aantal - k);
        EXPECT_EQ(tweede.alGehad, k);
        // The progress callback is called for all 13 mails, the k skipped ones included, not only
        // for the aantal - k sent.
        ASSERT_EQ(stappen.size(), static_cast<std::size_t>(aantal));
        EXPECT_EQ(stappen.back(), std::make_pair(aantal, aantal));
        // ontvangen counts over both runs, so 13 addresses each seen once means none was lost or
        // sent twice.
        EXPECT_EQ(ontvangen.size(), static_cast<std::size_t>(aantal));
        for (const auto& [adres, keer] : ontvangen)
            EXPECT_EQ(keer, 1) << adres;
        // A third run sends nothing; the next stage's mailing is a new one.
        StandMailLog derde;
        // The log is read from the file again; the result of Laad is not checked here.
        derde.Laad(StandMailLog::Bestand(*p));
        EXPECT_EQ(
            VerstuurStandMailing(*p, mailing, derde, zender(false), nullptr, nullptr).verzonden, 0);
        StandMailing volgende = mailing;
        // Log entries are matched on stage, slot and address. With stage 3 none match, so all 13
        // mails go out again.
        volgende.etappe = 3;
        EXPECT_EQ(
            VerstuurStandMailing(*p, volgende, derde, zender(false), nullptr, nullptr).verzonden,
            aantal);
    }
}

TEST(StandMail, ARefusedMailIsReportedAndTheOthersStillGoAndACancelStopsBeforeTheNext) {
    test::TijdelijkeMap map;
    auto p = Mailpoule(map.pad());
    const StandMailing mailing = MaakStandMailing(*p, 2, "");
    StandMailLog log;
    log.Laad(StandMailLog::Bestand(*p));
    const MailingUitkomst u = VerstuurStandMailing(
        *p, mailing, log,
        [&](const MailOpmaak& m) {
            // Only Bert's mail is refused; the others succeed.
            if (m.ontvangers[0] == "bert@example.nl")
                return ZendResultaat{ZendResultaat::Soort::Geweigerd, "bert geweigerd"};
            return ZendResultaat{};
        },
        nullptr, nullptr);
    // Anna and Cor went out. A refusal is reported but does not end the run.
    EXPECT_EQ(u.verzonden, 2);
    EXPECT_FALSE(u.afgebroken);
    // The sender's message text is passed on as the error.
    EXPECT_EQ(u.fouten, std::vector<std::string>{"bert geweigerd"});
    // Bert was not marked: he is still waiting, and the next run tries him alone.
    EXPECT_FALSE(log.Gehad(2, 2, "bert@example.nl"));
    EXPECT_TRUE(log.Gehad(2, 1, "anna@example.nl"));
    std::vector<std::string> tweede;
    std::atomic<bool> stop{false};
    // Stop is set while a mail is being sent. That mail still counts, and the stop only takes
    // effect before the next mail.
    auto zender = [&](const MailOpmaak& m) {
        tweede.push_back(m.ontvangers[0]);
        stop = true; // the user presses Afbreken during this mail
        return ZendResultaat{};
    };
    const MailingUitkomst opnieuw = VerstuurStandMailing(*p, mailing, log, zender, nullptr, &stop);
    EXPECT_EQ(tweede, std::vector<std::string>{"bert@example.nl"});
    EXPECT_FALSE(opnieuw.afgebroken); // nobody was left to stop before
    StandMailing langer = mailing;
    // Stage 1 has no entries in the log, so all three mails are waiting; stopping after the first
    // one leaves two unsent.
    langer.etappe = 1;
    tweede.clear();
    stop = false;
    const MailingUitkomst afgebroken =
        VerstuurStandMailing(*p, langer, log, zender, nullptr, &stop);
    // Only the mail during which stop was set went out.
    EXPECT_EQ(tweede.size(), 1u);
    EXPECT_TRUE(afgebroken.afgebroken);

    // A line cut off when the program stopped does not count; a link is not followed.
    test::Schrijf(StandMailLog::Bestand(*p), "2\t1\tanna@example.nl\n2\t2\tbert@exa");
    StandMailLog gelezen;
    ASSERT_FALSE(gelezen.Laad(StandMailLog::Bestand(*p)));
    EXPECT_EQ(gelezen.Aantal(), 1);
    // CRLF line ends (the log edited on Windows) read as LF.
    test::Schrijf(StandMailLog::Bestand(*p), "2\t1\tanna@example.nl\r\n");
    StandMailLog crlf;
    ASSERT_FALSE(crlf.Laad(StandMailLog::Bestand(*p)));
    EXPECT_TRUE(crlf.Gehad(2, 1, "anna@example.nl"));
    std::filesystem::remove(StandMailLog::Bestand(*p));
#ifndef _WIN32 // (Wine does not make symbolic links as Windows does)
    // The log path becomes a link to a file that does not exist. Noteer must return true and must
    // not create that file.
    std::filesystem::create_symlink(map / "elders", StandMailLog::Bestand(*p));
    StandMailLog link;
    EXPECT_TRUE(link.Noteer(*p, 2, 1, "anna@example.nl"));
    EXPECT_FALSE(std::filesystem::exists(map / "elders"));
#endif
}

TEST(StandMail, SeveralConnectionsSendEveryMailOnceAlsoAfterOneOfThemFailed) {
    test::TijdelijkeMap map;
    auto p = Mailpoule(map.pad());
    // Thirty more participants bring the mailing to 33 mails.
    for (int d = 10; d < 40; ++d) {
        test::ZetDeelnemer(*p, d, "Deelnemer " + std::to_string(d), {1, 2});
        p->Deelnemers[d].Email = "d" + std::to_string(d) + "@example.nl";
    }
    BerekenStandInGeheugen(*p);
    const StandMailing mailing = MaakStandMailing(*p, 2, "");
    // Guards ontvangen and aanroepen, since the three senders may run at the same time.
    std::mutex slot;
    std::map<std::string, int> ontvangen;
    int aanroepen = 0;
    // The explicit return type gives the braced lists below a single element type.
    auto zender = [&](bool breekt) -> StandMailZender {
        return [&, breekt](const MailOpmaak& m) {
            std::lock_guard lock(slot);
            // The fourth mail, whichever connection sends it, finds the connection gone.
            if (breekt && ++aanroepen == 4)
                return ZendResultaat{ZendResultaat::Soort::Gestopt, "verbroken"};
            ++ontvangen[m.ontvangers.at(0)];
            return ZendResultaat{};
        };
    };
    StandMailLog log;
    log.Laad(StandMailLog::Bestand(*p));
    const MailingUitkomst eerste = VerstuurStandMailing(
        *p, mailing, log, {zender(true), zender(true), zender(true)}, nullptr, nullptr);
    EXPECT_TRUE(eerste.gestopt);
    // The failure ends the run before every mail is sent.
    EXPECT_LT(eerste.verzonden, static_cast<int>(mailing.mails.size()));
    StandMailLog opnieuw;
    opnieuw.Laad(StandMailLog::Bestand(*p));
    int laatste = 0;
    // New senders that never fail; the log is read back from the file, so what the first run sent
    // is skipped.
    const MailingUitkomst tweede = VerstuurStandMailing(
        *p, mailing, opnieuw, {zender(false), zender(false), zender(false)},
        [&](int n, int) {
            EXPECT_EQ(n, laatste + 1); // one call at a time, in order
            laatste = n;
        },
        nullptr);
    EXPECT_FALSE(tweede.gestopt);
    // The two runs together sent each mail exactly once.
    EXPECT_EQ(eerste.verzonden + tweede.verzonden, static_cast<int>(mailing.mails.size()));
    EXPECT_EQ(laatste, static_cast<int>(mailing.mails.size()));
    // Every address received something, and the loop below checks that no address received more
    // than one.
    EXPECT_EQ(ontvangen.size(), mailing.mails.size());
    for (const auto& [adres, keer] : ontvangen)
        EXPECT_EQ(keer, 1) << adres;
}
