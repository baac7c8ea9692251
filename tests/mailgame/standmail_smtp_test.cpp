// "Stand mailen" through the SMTP client against a real server on 127.0.0.1: a mailing stopped
// while the server holds its answer ends at once, the mail under way is not noted as sent,
// and the next run sends it and the rest, nobody twice.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "mailgame/standmail.h"
#include "mailgame/standmail_smtp.h"
#include "pool/berekenen.h"
#include "support/mailservers.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
using namespace std::chrono_literals;

namespace {

std::unique_ptr<Poule> Mailpoule(const std::filesystem::path& map) {
    auto p = test::KleinePoule(map, 4);
    TSysteem& s = p->Systeem;
    s.Emailadres = "organisator@example.nl";
    test::ZetEtappe(*p, 1, "E1", {1, 2, 3});
    for (int d = 1; d <= 4; ++d) {
        test::ZetDeelnemer(*p, d, "Deelnemer " + std::to_string(d), {d % 4 + 1, 1});
        p->Deelnemers[d].Email = "d" + std::to_string(d) + "@example.nl";
    }
    BerekenStandInGeheugen(*p);
    return p;
}

// The recipients of the messages the server took, with how often each got one.
std::map<std::string, int> Ontvangers(const test::SmtpServer& server) {
    std::map<std::string, int> uit;
    for (const std::string& bericht : server.Berichten()) {
        const auto begin = bericht.find("X-RcptTo: ");
        EXPECT_NE(begin, std::string::npos);
        const auto eind = bericht.find_first_of("\r\n", begin);
        ++uit[bericht.substr(begin + 10, eind - begin - 10)];
    }
    return uit;
}

} // namespace

TEST(StandMailSmtp, AStopWhileTheServerHoldsItsAnswerEndsAtOnceAndTheMailGoesInTheNextRun) {
    test::TijdelijkeMap map;
    auto p = Mailpoule(map.pad());
    const StandMailing mailing = MaakStandMailing(*p, 1, "");
    ASSERT_EQ(mailing.mails.size(), 4u);
    test::SmtpServer server(std::nullopt, test::Beveiliging::Onversleuteld);
    // Between client and server: holds every line, both ways, while asked to.
    test::Pop3Vertrager lijn(server.Poort(), 0);
    const std::string host = "smtp+plain://127.0.0.1:" + std::to_string(lijn.Poort());

    std::atomic<bool> stop{false};
    StandMailLog log;
    ASSERT_FALSE(log.Laad(StandMailLog::Bestand(*p)));
    {
        SmtpSessies smtp;
        smtp.ZetAfbreken(&stop);
        ASSERT_FALSE(smtp.Verbind(host, {}, 1));
        // After the first mail the server stops answering; the user then presses "Afbreken".
        auto mailing1 = std::async(std::launch::async, [&] {
            return VerstuurStandMailing(
                *p, mailing, log, smtp.Zenders(),
                [&](int n, int) {
                    if (n == 1)
                        lijn.Houd(true);
                },
                &stop);
        });
        std::this_thread::sleep_for(500ms);
        stop = true;
        // Well within the server's silence, which lasts until the test ends it.
        ASSERT_EQ(mailing1.wait_for(20s), std::future_status::ready);
        const MailingUitkomst u = mailing1.get();
        EXPECT_TRUE(u.afgebroken);
        EXPECT_FALSE(u.gestopt);
        EXPECT_TRUE(u.fouten.empty()) << u.fouten.front();
        EXPECT_EQ(u.verzonden, 1);
        smtp.Verbreek();
    }
    lijn.Houd(false);
    // Only the mail the server confirmed is noted, in the file too.
    StandMailLog gelezen;
    ASSERT_FALSE(gelezen.Laad(StandMailLog::Bestand(*p)));
    EXPECT_EQ(gelezen.Aantal(), 1);
    EXPECT_TRUE(gelezen.Gehad(1, mailing.mails[0].slot, mailing.mails[0].adres));

    stop = false;
    SmtpSessies smtp;
    smtp.ZetAfbreken(&stop);
    ASSERT_FALSE(smtp.Verbind(host, {}, 2));
    const MailingUitkomst verder =
        VerstuurStandMailing(*p, mailing, gelezen, smtp.Zenders(), nullptr, &stop);
    smtp.Verbreek();
    EXPECT_FALSE(verder.afgebroken);
    EXPECT_TRUE(verder.fouten.empty()) << verder.fouten.front();
    EXPECT_EQ(verder.alGehad, 1);
    EXPECT_EQ(verder.verzonden, 3);
    const std::map<std::string, int> verwacht{
        {"d1@example.nl", 1}, {"d2@example.nl", 1}, {"d3@example.nl", 1}, {"d4@example.nl", 1}};
    EXPECT_EQ(Ontvangers(server), verwacht);
}
