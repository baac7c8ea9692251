// The POP3 and SMTP clients against real servers on 127.0.0.1: the happy paths, and every
// fault as a Dutch text that names the server, with the password nowhere.

#include <gtest/gtest.h>

#include "platform/mail/pop3.h"
#include "platform/mail/smtp.h"
#include "support/mailservers.h"
#include "support/tijdelijkemap.h"

#include <fstream>

namespace koersgok {
namespace {

using test::Pop3Server;
using test::SlechteServer;
using test::SmtpServer;

// Test seams of the mail layer, restored whatever happens.
struct MailNaad {
    explicit MailNaad(std::chrono::seconds limiet = std::chrono::seconds(10), std::string ca = {}) {
        testnaad::tijdslimiet = limiet;
        testnaad::caBestand = std::move(ca);
    }
    ~MailNaad() {
        testnaad::tijdslimiet = std::chrono::seconds(30);
        testnaad::caBestand.clear();
    }
};

struct Postbus : Pop3Gebeurtenissen {
    std::vector<std::string> log;
    std::vector<std::string> berichten;
    void BijVerbinden(int aantal) override { log.push_back("verbonden " + std::to_string(aantal)); }
    void BijOpgehaald(int nummer, const std::string& ruw) override {
        log.push_back("opgehaald " + std::to_string(nummer));
        berichten.push_back(ruw);
    }
};

std::string Bericht(int i) {
    return "From: deelnemer" + std::to_string(i) + "@example.org\r\nSubject: KG:deelname " +
           std::to_string(i) + "\r\n\r\nnaam=3DNummer+" + std::to_string(i) + "\r\n.punt\r\n";
}

TEST(Pop3, ListRetrieveAndDeleteInOneSession) {
    MailNaad naad;
    Pop3Server server;
    for (int i = 1; i <= 3; ++i)
        server.ZetBericht(Bericht(i));
    Postbus postbus;
    Pop3Client pop(postbus);
    const Aanmelding login{server.Gebruiker(), server.Wachtwoord()};
    ASSERT_EQ(pop.Verbind(server.Host(), login), std::nullopt) << server.Log();
    EXPECT_TRUE(pop.Verbonden());
    EXPECT_EQ(pop.Aantal(), 3);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(pop.Haal(i), std::nullopt);
    EXPECT_EQ(postbus.log, (std::vector<std::string>{"verbonden 3", "opgehaald 1", "opgehaald 2",
                                                     "opgehaald 3"}));
    // Whole and raw: CR LF line ends, the dot of ".punt" unstuffed.
    EXPECT_EQ(postbus.berichten[1], Bericht(2));
    ASSERT_EQ(pop.Wis(2), std::nullopt);
    ASSERT_EQ(pop.Haal(3), std::nullopt); // numbers stay as they were in the session
    EXPECT_EQ(postbus.berichten.back(), Bericht(3));
    EXPECT_EQ(server.Berichten().size(), 3u) << "deleted only when the session ends";
    pop.Verbreek();
    const auto over = server.Berichten();
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[0], Bericht(1));
    EXPECT_EQ(over[1], Bericht(3));

    ASSERT_EQ(pop.Verbind(server.Host(), login), std::nullopt);
    EXPECT_EQ(pop.Aantal(), 2);
}

TEST(Pop3, AnEmptyMailbox) {
    MailNaad naad;
    Pop3Server server;
    Postbus postbus;
    Pop3Client pop(postbus);
    ASSERT_EQ(pop.Verbind(server.Host(), {server.Gebruiker(), server.Wachtwoord()}), std::nullopt);
    EXPECT_EQ(pop.Aantal(), 0);
    EXPECT_EQ(postbus.log, std::vector<std::string>{"verbonden 0"});
}

// A failure: the Dutch words, the server, and never the password.
void VerwachtFout(const std::optional<std::string>& fout, const std::string& woorden,
                  const std::string& server, const std::string& wachtwoord) {
    ASSERT_TRUE(fout.has_value());
    EXPECT_NE(fout->find(woorden), std::string::npos) << *fout;
    EXPECT_NE(fout->find(server), std::string::npos) << *fout;
    EXPECT_EQ(fout->find(wachtwoord), std::string::npos) << *fout;
}

TEST(Pop3, Faults) {
    MailNaad naad(std::chrono::seconds(2));
    Pop3Server server;
    server.ZetBericht(Bericht(1));
    const std::string geheim = server.Wachtwoord();
    Postbus postbus;
    Pop3Client pop(postbus);

    VerwachtFout(pop.Verbind(server.Host(), {server.Gebruiker(), "fout-" + geheim}),
                 "Aanmelden geweigerd", server.Host(), geheim);
    EXPECT_FALSE(pop.Verbonden());

    VerwachtFout(pop.Verbind("pop3://bestaat-niet.invalid", {server.Gebruiker(), geheim}),
                 "De server is onbekend", "bestaat-niet.invalid", geheim);

    {
        SlechteServer stil(SlechteServer::Soort::Stil);
        const std::string host = "127.0.0.1:" + std::to_string(stil.Poort());
        VerwachtFout(pop.Verbind(host, {server.Gebruiker(), geheim}), "niet binnen de tijd",
                     "pop3://" + host, geheim);
    }
    {
        SlechteServer breekt(SlechteServer::Soort::Pop3Breekt);
        const std::string host = "pop3://127.0.0.1:" + std::to_string(breekt.Poort());
        ASSERT_EQ(pop.Verbind(host, {"x", geheim}), std::nullopt);
        EXPECT_EQ(pop.Aantal(), 2);
        ASSERT_EQ(pop.Haal(1), std::nullopt);
        VerwachtFout(pop.Haal(2), "verbroken", host, geheim);
        EXPECT_FALSE(pop.Verbonden());
        EXPECT_EQ(postbus.berichten.size(), 1u);
        EXPECT_TRUE(pop.Haal(1).has_value()) << "no session after the failure";
    }

    const std::string host = server.Host();
    server.Stop();
    VerwachtFout(pop.Verbind(host, {server.Gebruiker(), geheim}), "Geen verbinding", host, geheim);

    for (const char* slecht : {"", "http://example.org", "pop3://a b", "pop3://user@host", "host:0",
                               "host:99999", "file:///etc/passwd"}) {
        const auto fout = pop.Verbind(slecht, {"x", geheim});
        ASSERT_TRUE(fout.has_value()) << slecht;
        EXPECT_NE(fout->find("POP host"), std::string::npos) << *fout;
    }
}

TEST(Pop3, TlsWithAnUntrustedAndThenATrustedCertificate) {
    Pop3Server server(true);
    server.ZetBericht(Bericht(1));
    Postbus postbus;
    Pop3Client pop(postbus);
    const Aanmelding login{server.Gebruiker(), server.Wachtwoord()};
    {
        MailNaad naad;
        VerwachtFout(pop.Verbind(server.Host(), login), "certificaat", server.Host(),
                     server.Wachtwoord());
    }
    {
        MailNaad naad(std::chrono::seconds(10), server.Certificaat().string());
        ASSERT_EQ(pop.Verbind(server.Host(), login), std::nullopt) << server.Log();
        ASSERT_EQ(pop.Haal(1), std::nullopt);
        EXPECT_EQ(postbus.berichten.back(), Bericht(1));
    }
}

struct Uitgang : SmtpGebeurtenissen {
    std::vector<std::string> log;
    void BijVerbinden() override { log.push_back("verbonden"); }
    void BijVerbreken() override { log.push_back("verbroken"); }
    void BijVerzenden() override { log.push_back("verzenden"); }
    void BijCoderenBegin(const std::string& b) override { log.push_back("coderen " + b); }
    void BijCoderenEind(const std::string& b) override { log.push_back("gecodeerd " + b); }
    void BijVerzonden() override { log.push_back("verzonden"); }
    void BijMislukt() override { log.push_back("mislukt"); }
    void BijOntvangerGeweigerd(const std::string& a) override { log.push_back("geweigerd " + a); }
    void BijBijlageOntbreekt(const std::string& b) override { log.push_back("ontbreekt " + b); }
    void BijAanmeldenMislukt() override { log.push_back("aanmelden mislukt"); }
};

UitgaandeMail Mail(std::vector<std::string> aan, std::string van = "poule@example.org") {
    MailOpmaak m;
    m.afzenderNaam = "Tourspel Club";
    m.afzenderAdres = std::move(van);
    m.ontvangers = std::move(aan);
    m.onderwerp = "Deelname";
    m.regels = {"Welkom.", ".punt"};
    return std::get<UitgaandeMail>(StelMailSamen(m));
}

TEST(Smtp, ConnectSendAndWhatTheServerReceives) {
    MailNaad naad;
    SmtpServer server;
    Uitgang uit;
    SmtpClient smtp(uit);
    EXPECT_FALSE(smtp.Verbonden());
    ASSERT_EQ(smtp.Verbind(server.Host(), {"organisator", "Ge!heim-42"}), std::nullopt)
        << server.Log();
    EXPECT_TRUE(smtp.Verbonden());
    const UitgaandeMail mail = Mail({"a@example.org", "b@example.org"});
    ASSERT_EQ(smtp.Verstuur(mail), std::nullopt);
    ASSERT_EQ(smtp.Verstuur(mail), std::nullopt) << "a second message on the same settings";
    smtp.Verbreek();
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verbonden", "verzenden", "verzonden", "verzenden",
                                                 "verzonden", "verbroken"}));
    const auto ontvangen = server.Berichten();
    ASSERT_EQ(ontvangen.size(), 2u);
    EXPECT_EQ(ontvangen[0], "X-MailFrom: poule@example.org\r\nX-RcptTo: a@example.org, "
                            "b@example.org\r\n" +
                                mail.tekst);
    EXPECT_EQ(ontvangen[0].find("Ge!heim-42"), std::string::npos);
}

TEST(Smtp, LoginWhenTheServerAsksForIt) {
    MailNaad naad;
    SmtpServer server(std::make_pair(std::string("organisator"), std::string("Ge!heim-42")));
    Uitgang uit;
    SmtpClient smtp(uit);
    VerwachtFout(smtp.Verbind(server.Host(), {"organisator", "fout"}), "Aanmelden geweigerd",
                 server.Host(), "fout");
    EXPECT_EQ(uit.log, std::vector<std::string>{"aanmelden mislukt"});
    EXPECT_FALSE(smtp.Verbonden());
    ASSERT_EQ(smtp.Verbind(server.Host(), {"organisator", "Ge!heim-42"}), std::nullopt)
        << server.Log();
    ASSERT_EQ(smtp.Verstuur(Mail({"a@example.org"})), std::nullopt) << server.Log();
    ASSERT_EQ(server.Berichten().size(), 1u);
    EXPECT_EQ(server.Berichten()[0].find("Ge!heim-42"), std::string::npos);
}

TEST(Smtp, RefusedRecipientsAndSender) {
    MailNaad naad;
    SmtpServer server;
    Uitgang uit;
    SmtpClient smtp(uit);
    ASSERT_EQ(smtp.Verbind(server.Host(), {}), std::nullopt);
    uit.log.clear();

    // One of two refused: reported, and the other still gets the message.
    ASSERT_EQ(smtp.Verstuur(Mail({"onbekend@example.org", "b@example.org"})), std::nullopt);
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "geweigerd onbekend@example.org",
                                                 "verzonden"}));
    ASSERT_EQ(server.Berichten().size(), 1u);
    EXPECT_NE(server.Berichten()[0].find("X-RcptTo: b@example.org\r\n"), std::string::npos);

    uit.log.clear();
    VerwachtFout(smtp.Verstuur(Mail({"onbekend@example.org"})),
                 "weigert de geadresseerde "
                 "onbekend@example.org",
                 server.Host(), "-");
    EXPECT_EQ(uit.log,
              (std::vector<std::string>{"verzenden", "geweigerd onbekend@example.org", "mislukt"}));
    uit.log.clear();
    VerwachtFout(smtp.Verstuur(Mail({"a@example.org"}, "geweigerd@example.org")),
                 "weigert de afzender geweigerd@example.org", server.Host(), "-");
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "mislukt"}));
    EXPECT_TRUE(smtp.Verbonden()) << "a refusal leaves the connection usable";
    EXPECT_EQ(server.Berichten().size(), 1u);
}

TEST(Smtp, ConnectionFaults) {
    MailNaad naad(std::chrono::seconds(2));
    Uitgang uit;
    SmtpClient smtp(uit);
    {
        SlechteServer stil(SlechteServer::Soort::Stil);
        const std::string host = "smtp://127.0.0.1:" + std::to_string(stil.Poort());
        VerwachtFout(smtp.Verbind(host, {"x", "Ge!heim-42"}), "niet binnen de tijd", host,
                     "Ge!heim-42");
    }
    SmtpServer server;
    ASSERT_EQ(smtp.Verbind(server.Host(), {}), std::nullopt);
    server.Stop();
    uit.log.clear();
    VerwachtFout(smtp.Verstuur(Mail({"a@example.org"})), "Geen verbinding", server.Host(), "-");
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "mislukt", "verbroken"}));
    EXPECT_FALSE(smtp.Verbonden());
    const auto fout = smtp.Verstuur(Mail({"a@example.org"}));
    ASSERT_TRUE(fout.has_value());
    EXPECT_NE(fout->find("Er is geen verbinding"), std::string::npos);
}

TEST(Smtp, AttachmentsAreReadEncodedAndReported) {
    MailNaad naad;
    SmtpServer server;
    test::TijdelijkeMap map;
    std::ofstream(map / "stand.htm", std::ios::binary) << "<html>stand</html>\r\n";
    Uitgang uit;
    SmtpClient smtp(uit);
    ASSERT_EQ(smtp.Verbind(server.Host(), {}), std::nullopt);
    uit.log.clear();
    MailOpmaak m;
    m.afzenderAdres = "poule@example.org";
    m.ontvangers = {"a@example.org"};
    m.onderwerp = "Stand";
    m.regels = {"Hierbij."};
    const std::string stand = (map / "stand.htm").string();
    ASSERT_EQ(smtp.Verstuur(m, {map / "stand.htm"}), std::nullopt);
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "coderen " + stand,
                                                 "gecodeerd " + stand, "verzonden"}));
    ASSERT_EQ(server.Berichten().size(), 1u);
    EXPECT_NE(server.Berichten()[0].find("filename=\"stand.htm\""), std::string::npos);
    EXPECT_NE(server.Berichten()[0].find("PGh0bWw+c3RhbmQ8L2h0bWw+DQo="), std::string::npos);

    uit.log.clear();
    const std::string weg = (map / "weg.csv").string();
    const auto fout = smtp.Verstuur(m, {map / "stand.htm", map / "weg.csv"});
    ASSERT_TRUE(fout.has_value());
    EXPECT_EQ(uit.log,
              (std::vector<std::string>{"verzenden", "coderen " + stand, "gecodeerd " + stand,
                                        "coderen " + weg, "ontbreekt " + weg, "mislukt"}));
    EXPECT_EQ(server.Berichten().size(), 1u);
}

} // namespace
} // namespace koersgok
