// The POP3 and SMTP clients against real servers on 127.0.0.1: the happy paths, and every
// fault as a Dutch text that names the server, with the password nowhere.

#include <gtest/gtest.h>

#include "platform/mail/mime.h"
#include "platform/mail/pop3.h"
#include "platform/mail/smtp.h"
#include "support/mailservers.h"
#include "support/tijdelijkemap.h"

#include <curl/curl.h>
#include <fstream>

namespace koersgok {
namespace {

using test::Beveiliging;
using test::Pop3Server;
using test::SlechteServer;
using test::SmtpServer;

// Test seams of the mail layer, restored whatever happens.
struct MailNaad {
    // A fault test passes a shorter limit, as Faults does with 2 seconds, so a server that never
    // answers fails quickly. A TLS test passes the server's own certificate file so that its
    // certificate is accepted. The two seams are members, so they are set up in declaration order
    // and torn down in reverse when the test's scope ends.
    explicit MailNaad(std::chrono::seconds limiet = std::chrono::seconds(10), std::string ca = {})
        : tijd(limiet), vertrouwd(std::move(ca)) {}
    // Time limit seam, held for as long as the MailNaad lives.
    testnaad::VervangTijdslimiet tijd;
    // Trusted-certificate seam. TlsWithAnUntrustedAndThenATrustedCertificate shows that without a
    // certificate file the test server is refused, and that with its own certificate file it is
    // accepted.
    testnaad::VervangCaBestand vertrouwd;
};

// Records the POP3 client's callbacks in the order they arrive, so a test can compare the sequence
// of connect and retrieve events as one vector.
struct Postbus : Pop3Gebeurtenissen {
    std::vector<std::string> log;
    std::vector<std::string> berichten;
    // The count passed here is the number of messages the session sees; an empty mailbox still
    // produces exactly one "verbonden 0" entry.
    void BijVerbinden(int aantal) override { log.push_back("verbonden " + std::to_string(aantal)); }
    // The raw text is stored unchanged, so tests can compare it byte for byte with Bericht(i), CR
    // LF line ends included.
    void BijOpgehaald(int nummer, const std::string& ruw) override {
        log.push_back("opgehaald " + std::to_string(nummer));
        berichten.push_back(ruw);
    }
};

std::string Bericht(int i) {
    return "From: deelnemer" + std::to_string(i) + "@example.org\r\nSubject: KG:deelname " +
           std::to_string(i) + "\r\n\r\nnaam=3DNummer+" + std::to_string(i) + "\r\n.punt\r\n";
}

// Numbering, retrieval order and deferred deletion are checked within one POP3 session, and then
// again on a second session with the same client.
TEST(Pop3, ListRetrieveAndDeleteInOneSession) {
    MailNaad naad;
    Pop3Server server;
    for (int i = 1; i <= 3; ++i)
        server.ZetBericht(Bericht(i));
    Postbus postbus;
    Pop3Client pop(postbus);
    const Aanmelding login{server.Gebruiker(), server.Wachtwoord()};
    // The server's own log is printed only when the connect fails, to show what went over the
    // wire.
    ASSERT_EQ(pop.Verbind(server.Host(), login), std::nullopt) << server.Log();
    EXPECT_TRUE(pop.Verbonden());
    EXPECT_EQ(pop.Aantal(), 3);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(pop.Haal(i), std::nullopt);
    // One connect event carries the count, then one retrieve event per Haal call, in call order.
    EXPECT_EQ(postbus.log, (std::vector<std::string>{"verbonden 3", "opgehaald 1", "opgehaald 2",
                                                     "opgehaald 3"}));
    // Whole and raw: CR LF line ends, the dot of ".punt" unstuffed.
    EXPECT_EQ(postbus.berichten[1], Bericht(2));
    // Deleting message 2 only marks it; the server still holds all three until Verbreek.
    ASSERT_EQ(pop.Wis(2), std::nullopt);
    ASSERT_EQ(pop.Haal(3), std::nullopt); // numbers stay as they were in the session
    EXPECT_EQ(postbus.berichten.back(), Bericht(3));
    EXPECT_EQ(server.Berichten().size(), 3u) << "deleted only when the session ends";
    // Ending the session is what makes the server remove the marked message.
    pop.Verbreek();
    const auto over = server.Berichten();
    // Messages 1 and 3 remain, in their original order.
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(over[0], Bericht(1));
    EXPECT_EQ(over[1], Bericht(3));

    // The same client object connects again after Verbreek, and the new session counts only the
    // two messages left.
    ASSERT_EQ(pop.Verbind(server.Host(), login), std::nullopt);
    EXPECT_EQ(pop.Aantal(), 2);
}

// The listing of the mailbox window: identifications, then the headers of the messages not
// seen before; nothing retrieved whole.
TEST(Pop3, UidlAndHeadersOnly) {
    MailNaad naad;
    Pop3Server server;
    for (int i = 1; i <= 3; ++i)
        server.ZetBericht(Bericht(i));
    Postbus postbus;
    Pop3Client pop(postbus);
    // The login is built inline here; UIDL and TOP-style header fetches need no retrieval.
    ASSERT_EQ(pop.Verbind(server.Host(), {server.Gebruiker(), server.Wachtwoord()}), std::nullopt);
    std::vector<std::pair<int, std::string>> uidl;
    // Uidl fills pairs of message number and identification for the whole mailbox.
    ASSERT_EQ(pop.Uidl(uidl), std::nullopt);
    ASSERT_EQ(uidl.size(), 3u);
    // Numbers start at 1, so the third entry carries number 3.
    EXPECT_EQ(uidl[2].first, 3);
    // Identifications differ between messages, which is what lets Lijst tell seen from unseen.
    EXPECT_NE(uidl[0].second, uidl[1].second);
    std::string koppen;
    ASSERT_EQ(pop.Koppen(2, koppen), std::nullopt);
    // Only the header block comes back, ending with the empty line and without the body.
    EXPECT_EQ(koppen, "From: deelnemer2@example.org\r\nSubject: KG:deelname 2\r\n\r\n");

    std::vector<std::string> gezien;
    bool lijst = false;
    // Lijst receives the identifications already seen, here those of messages 1 and 3. It calls
    // the first callback once with the full listing. It calls the second callback for each unseen
    // message with its number, identification and headers, so only message 2 is reported.
    ASSERT_EQ(
        pop.Lijst(
            {uidl[0].second, uidl[2].second},
            [&](const std::vector<std::pair<int, std::string>>& alle) { lijst = alle == uidl; },
            [&](int nummer, const std::string& uid, std::string k) {
                gezien.push_back(std::to_string(nummer) + " " + uid + " " + k);
            }),
        std::nullopt);
    // The full listing handed to the first callback equals what Uidl returned.
    EXPECT_TRUE(lijst);
    EXPECT_EQ(gezien, std::vector<std::string>{"2 " + uidl[1].second + " " + koppen});
    // BijOpgehaald never fired: the listing fetched headers only.
    EXPECT_TRUE(postbus.berichten.empty());

    // A cancel flag that is set stops the next transfer and ends the session.
    std::atomic<bool> afbreken{true};
    // The client holds a pointer to the flag; it is checked before the next transfer, not at the
    // moment it is set.
    pop.ZetAfbreken(&afbreken);
    const auto fout = pop.Koppen(1, koppen);
    ASSERT_TRUE(fout.has_value());
    // The abort shows up as an error text containing "afgebroken", not as a crash or an empty
    // result.
    EXPECT_NE(fout->find("afgebroken"), std::string::npos) << *fout;
    EXPECT_TRUE(pop.Afgebroken());
    // An aborted transfer also ends the session, so a caller must connect again.
    EXPECT_FALSE(pop.Verbonden());
    // The pointer is cleared because the atomic is declared after the client and is therefore
    // destroyed first at the end of the test.
    pop.ZetAfbreken(nullptr);
}

TEST(Pop3, AnEmptyMailbox) {
    MailNaad naad;
    Pop3Server server;
    Postbus postbus;
    Pop3Client pop(postbus);
    // A mailbox with no messages still yields a successful connect.
    ASSERT_EQ(pop.Verbind(server.Host(), {server.Gebruiker(), server.Wachtwoord()}), std::nullopt);
    EXPECT_EQ(pop.Aantal(), 0);
    // The connect event fires even with zero messages.
    EXPECT_EQ(postbus.log, std::vector<std::string>{"verbonden 0"});
}

// A failure: the Dutch words, the server, and never the password.
void VerwachtFout(const std::optional<std::string>& fout, const std::string& woorden,
                  const std::string& server, const std::string& wachtwoord) {
    // ASSERT in a void helper returns from the helper only; the calling test goes on after a
    // missing error.
    ASSERT_TRUE(fout.has_value());
    // The Dutch wording the caller expects must appear somewhere in the text.
    EXPECT_NE(fout->find(woorden), std::string::npos) << *fout;
    // The server as the caller names it, with or without scheme, must appear too.
    EXPECT_NE(fout->find(server), std::string::npos) << *fout;
    // The secret must never appear in the text.
    EXPECT_EQ(fout->find(wachtwoord), std::string::npos) << *fout;
}

// Every POP3 failure path is covered: wrong login, unknown name, silence, a broken transfer,
// oversized listings, a stopped server and malformed addresses.
TEST(Pop3, Faults) {
    // A 2-second limit keeps the silent-server case short.
    MailNaad naad(std::chrono::seconds(2));
    Pop3Server server;
    server.ZetBericht(Bericht(1));
    const std::string geheim = server.Wachtwoord();
    Postbus postbus;
    Pop3Client pop(postbus);

    // The wrong password contains the real one as a substring. So the absence check also proves
    // that the rejected password is not echoed.
    VerwachtFout(pop.Verbind(server.Host(), {server.Gebruiker(), "fout-" + geheim}),
                 "Aanmelden geweigerd", server.Host(), geheim);
    // A refused login leaves no session behind.
    EXPECT_FALSE(pop.Verbonden());

    // A name under .invalid cannot resolve. The expected text names the bare host, without scheme.
    VerwachtFout(pop.Verbind("pop3://bestaat-niet.invalid", {server.Gebruiker(), geheim}),
                 "is onbekend", "bestaat-niet.invalid", geheim);

    {
        // This server accepts the connection and never answers.
        SlechteServer stil(SlechteServer::Soort::Stil);
        const std::string host = "127.0.0.1:" + std::to_string(stil.Poort());
        VerwachtFout(pop.Verbind(host, {server.Gebruiker(), geheim}), "niet binnen de tijd",
                     "pop3s://" + host, geheim);
    }
    {
        // As the checks below show, this server announces two messages, delivers the first and
        // drops the connection during the second.
        SlechteServer breekt(SlechteServer::Soort::Pop3Breekt);
        const std::string host = "pop3+plain://127.0.0.1:" + std::to_string(breekt.Poort());
        // Connect succeeds here; the fault only comes with the second retrieval.
        ASSERT_EQ(pop.Verbind(host, {"x", geheim}), std::nullopt);
        EXPECT_EQ(pop.Aantal(), 2);
        ASSERT_EQ(pop.Haal(1), std::nullopt);
        VerwachtFout(pop.Haal(2), "verbroken", host, geheim);
        EXPECT_FALSE(pop.Verbonden());
        // The first message arrived before the break and stays recorded.
        EXPECT_EQ(postbus.berichten.size(), 1u);
        // After the break every call fails until a new Verbind.
        EXPECT_TRUE(pop.Haal(1).has_value()) << "no session after the failure";
    }

    {
        // A listing beyond 100,000 entries is refused: LIST, then UIDL (100,000 is fine).
        const std::vector<int> gevallen[] = {{100001, 1}, {100000, 100001}};
        // Each pair is the LIST count, then the UIDL count. In the first case LIST reports 100,001
        // and Verbind fails. In the second, LIST reports 100,000, which is accepted, and UIDL's
        // 100,001 then fails.
        for (const auto& aantallen : gevallen) {
            SlechteServer groot(SlechteServer::Soort::Pop3Groot, aantallen);
            const std::string host = "pop3+plain://127.0.0.1:" + std::to_string(groot.Poort());
            auto fout = pop.Verbind(host, {"x", geheim});
            std::vector<std::pair<int, std::string>> uidl;
            // Uidl is only reached when the connect accepted the LIST count.
            if (!fout) {
                EXPECT_EQ(pop.Aantal(), 100000);
                fout = pop.Uidl(uidl);
            }
            // Both refusals share one message and both end the session.
            VerwachtFout(fout, "meer dan 100.000 berichten", host, geheim);
            EXPECT_FALSE(pop.Verbonden());
            // A refused UIDL leaves the output vector empty rather than partly filled.
            EXPECT_TRUE(uidl.empty());
        }
    }

    // The address is taken before Stop so the refused connect can be matched against it.
    const std::string host = server.Host();
    server.Stop();
    VerwachtFout(pop.Verbind(host, {server.Gebruiker(), geheim}),
                 "Kan geen verbinding maken met server 127.0.0.1 (poort", host, geheim);

    // Each of these is refused with a message mentioning "POP host": empty text, foreign schemes,
    // a space, user info, port 0 and a port above 65535, the SMTP scheme, an unknown "+tls" suffix
    // and "plain" alone.
    for (const char* slecht :
         {"", "http://example.org", "pop3://a b", "pop3://user@host", "host:0", "host:99999",
          "file:///etc/passwd", "smtp://host", "pop3+tls://host", "plain://host"}) {
        const auto fout = pop.Verbind(slecht, {"x", geheim});
        ASSERT_TRUE(fout.has_value()) << slecht;
        EXPECT_NE(fout->find("POP host"), std::string::npos) << *fout;
    }
}

// libcurl's failures in Dutch, naming the server and its port; a refusal the server calls
// temporary says to try again later, whatever libcurl made of it.
TEST(MailFout, DutchTextNamingTheServer) {
    // ServerAdres is the URL plus the flag for unencrypted use. No port is written for pop3s, so
    // the text must state 995; the IPv6 host keeps its brackets.
    const ServerAdres pop3s{"pop3s://mail.example.org", false};
    const ServerAdres smtp{"smtp://smtp.example.org:587", false};
    const ServerAdres plat{"pop3://[::1]:1110", true};
    // Each case refers to one of the three addresses above, which outlive the loop.
    const struct {
        int code;
        const ServerAdres& adres;
        std::string antwoord;
        std::string begin; // the Dutch sentence the text starts with
    } gevallen[] = {
        {CURLE_COULDNT_CONNECT, pop3s, "",
         "Kan geen verbinding maken met server mail.example.org (poort 995)."},
        {CURLE_COULDNT_CONNECT, smtp, "",
         "Kan geen verbinding maken met server smtp.example.org (poort 587)."},
        {CURLE_COULDNT_CONNECT, plat, "",
         "Kan geen verbinding maken met server [::1] (poort 1110)."},
        {CURLE_COULDNT_RESOLVE_HOST, pop3s, "",
         "De server mail.example.org is onbekend: die naam wordt niet gevonden."},
        {CURLE_OPERATION_TIMEDOUT, smtp, "",
         "De server smtp.example.org (poort 587) antwoordt niet binnen de tijd."},
        {CURLE_LOGIN_DENIED, pop3s, "-ERR [AUTH] Authentication failed.",
         "Aanmelden geweigerd door server mail.example.org: gebruikersnaam of wachtwoord onjuist."},
        {CURLE_PEER_FAILED_VERIFICATION, pop3s, "",
         "Het certificaat van server mail.example.org wordt niet vertrouwd."},
        {CURLE_SSL_CONNECT_ERROR, smtp, "",
         "Geen beveiligde verbinding met server smtp.example.org (poort 587) mogelijk."},
        {CURLE_USE_SSL_FAILED, smtp, "", "De server smtp.example.org biedt geen beveiligde"},
        {CURLE_RECV_ERROR, pop3s, "", "De verbinding met server mail.example.org is verbroken."},
        {CURLE_BAD_FUNCTION_ARGUMENT, pop3s, "", "Fout bij de mailserver mail.example.org."},
        // Temporary: SMTP 4xx, POP3's "not now" codes, also on a refused login.
        {CURLE_SEND_ERROR, smtp, "451 4.3.0 Try again later",
         "De server smtp.example.org heeft het verzoek tijdelijk geweigerd, probeer het later "
         "opnieuw."},
        {CURLE_LOGIN_DENIED, smtp, "454 4.7.0 Temporary authentication failure",
         "De server smtp.example.org heeft het verzoek tijdelijk geweigerd"},
        {CURLE_LOGIN_DENIED, pop3s, "-ERR [IN-USE] Mailbox is locked",
         "De server mail.example.org heeft het verzoek tijdelijk geweigerd"},
        {CURLE_LOGIN_DENIED, pop3s, "-ERR [sys/temp] try later",
         "De server mail.example.org heeft het verzoek tijdelijk geweigerd"},
        {CURLE_LOGIN_DENIED, pop3s, "-ERR [LOGIN-DELAY] wait",
         "De server mail.example.org heeft het verzoek tijdelijk geweigerd"},
        // Permanent: 5xx and other "-ERR" stay what they are.
        {CURLE_SEND_ERROR, smtp, "554 5.7.1 Rejected", "De verbinding met server smtp.example.org"},
        {CURLE_LOGIN_DENIED, pop3s, "-ERR [SYS/PERM] gone", "Aanmelden geweigerd door server"},
        {CURLE_LOGIN_DENIED, pop3s, "-ERR 4 letters", "Aanmelden geweigerd door server"},
    };
    // Every case checks the opening sentence, the address as written, and, when given, the
    // server's answer at the end.
    for (const auto& g : gevallen) {
        // The third argument, libcurl's own reason, is left empty here; the last check below
        // passes one.
        const std::string tekst = MailFoutTekst(g.code, g.adres, "", g.antwoord);
        EXPECT_TRUE(tekst.starts_with(g.begin)) << tekst;
        // The address as written and the server's own answer stay, for whoever looks into it.
        EXPECT_NE(tekst.find(" (" + g.adres.Tekst() + ": "), std::string::npos) << tekst;
        if (!g.antwoord.empty()) {
            // The server's answer closes the text unchanged, after " De server antwoordt: ".
            EXPECT_TRUE(tekst.ends_with(" De server antwoordt: " + g.antwoord)) << tekst;
        }
    }
    const char reden[] = "Failed to connect to mail.example.org port 995";
    // libcurl's own reason text is carried into the Dutch message.
    EXPECT_NE(MailFoutTekst(CURLE_COULDNT_CONNECT, pop3s, reden).find(reden), std::string::npos);
}

// What each spelling of a host connects to, and how it is named in messages.
TEST(ServerAdres, TlsUnlessPlainIsWritten) {
    // When tekst is nullptr, Tekst() must equal the url.
    struct Geval {
        MailProtocol protocol;
        const char* host;
        const char* url;
        bool onversleuteld;
        const char* tekst;
    };
    // P and S are short names for the two protocols in the table.
    const auto P = MailProtocol::Pop3, S = MailProtocol::Smtp;
    // A bare POP host becomes pop3s, and so does port 1110. Port 110 becomes pop3 but still not
    // unencrypted. Spaces are trimmed, an upper-case scheme is lowered and a trailing slash
    // dropped. Only +plain sets onversleuteld and is kept in Tekst(). A bare SMTP host gets smtp
    // on 587, and port 465 becomes smtps.
    const Geval gevallen[] = {
        {P, "mail.example.org", "pop3s://mail.example.org", false, "pop3s://mail.example.org"},
        {P, " mail.example.org:995 ", "pop3s://mail.example.org:995", false, nullptr},
        {P, "mail.example.org:110", "pop3://mail.example.org:110", false, nullptr},
        {P, "mail.example.org:1110", "pop3s://mail.example.org:1110", false, nullptr},
        {P, "[::1]:110", "pop3://[::1]:110", false, nullptr},
        {P, "[::1]", "pop3s://[::1]", false, nullptr},
        {P, "pop3://mail.example.org", "pop3://mail.example.org", false, nullptr},
        {P, "POP3S://mail.example.org/", "pop3s://mail.example.org", false, nullptr},
        {P, "pop3+plain://mail.example.org:110", "pop3://mail.example.org:110", true,
         "pop3+plain://mail.example.org:110"},
        {P, "Pop3+Plain://mail.example.org", "pop3://mail.example.org", true,
         "pop3+plain://mail.example.org"},
        {S, "smtp.example.org", "smtp://smtp.example.org:587", false, nullptr},
        {S, "smtp.example.org:25", "smtp://smtp.example.org:25", false, nullptr},
        {S, "smtp.example.org:465", "smtps://smtp.example.org:465", false, nullptr},
        {S, "smtp://smtp.example.org", "smtp://smtp.example.org", false, nullptr},
        {S, "smtps://smtp.example.org", "smtps://smtp.example.org", false, nullptr},
        {S, "smtp+plain://smtp.example.org:25", "smtp://smtp.example.org:25", true,
         "smtp+plain://smtp.example.org:25"},
    };
    for (const Geval& g : gevallen) {
        // The result is either a ServerAdres or an error text.
        const auto adres = MaakServerAdres(g.protocol, g.host);
        ASSERT_TRUE(std::holds_alternative<ServerAdres>(adres)) << g.host;
        const ServerAdres& a = std::get<ServerAdres>(adres);
        EXPECT_EQ(a.url, g.url) << g.host;
        EXPECT_EQ(a.onversleuteld, g.onversleuteld) << g.host;
        EXPECT_EQ(a.Tekst(), g.tekst ? g.tekst : g.url) << g.host;
    }
    for (const char* slecht : {"pop3+plain://host", "pop3s://host", "smtps+plain://host"}) {
        const auto fout = MaakServerAdres(S, slecht);
        ASSERT_TRUE(std::holds_alternative<std::string>(fout)) << slecht;
        EXPECT_NE(std::get<std::string>(fout).find("smtp+plain://"), std::string::npos);
    }
    // The host comes from the pool (Windows-1252); the message is UTF-8.
    const auto fout = MaakServerAdres(P, "m\xE9l.example.org");
    ASSERT_TRUE(std::holds_alternative<std::string>(fout));
    EXPECT_EQ(std::get<std::string>(fout),
              "De POP host \"m\xC3\xA9l.example.org\" is geen geldige servernaam.");
}

// A server that offers no STARTTLS gets nothing of the login: the client stops after asking
// for the server's abilities, with a Dutch message. Only the +plain spelling logs in.
TEST(ZonderTls, TheLoginIsNeverSentUnlessPlainIsWritten) {
    // Five seconds are enough for a local server that answers at once.
    MailNaad naad(std::chrono::seconds(5));
    const std::string geheim = "Ge!heim-42";
    Postbus postbus;
    Pop3Client pop(postbus);
    StilleSmtpGebeurtenissen uit;
    SmtpClient smtp(uit);
    // One helper picks the client by server kind, so the cases below can share a loop.
    const auto verbind = [&](SlechteServer::Soort soort, const std::string& host) {
        return soort == SlechteServer::Soort::Pop3ZonderTls
                   ? pop.Verbind(host, {"organisator", geheim})
                   : smtp.Verbind(host, {"organisator", geheim});
    };
    struct Geval {
        SlechteServer::Soort soort;
        const char* schema; // before "127.0.0.1:PORT"
    };
    // The third case writes no scheme: a bare SMTP address also demands TLS.
    for (const Geval& g : {Geval{SlechteServer::Soort::Pop3ZonderTls, "pop3://"},
                           Geval{SlechteServer::Soort::SmtpZonderTls, "smtp://"},
                           Geval{SlechteServer::Soort::SmtpZonderTls, ""}}) {
        SlechteServer server(g.soort);
        const std::string host =
            g.schema + std::string("127.0.0.1:") + std::to_string(server.Poort());
        VerwachtFout(verbind(g.soort, host), "biedt geen beveiligde verbinding",
                     "127.0.0.1:" + std::to_string(server.Poort()), geheim);
        // The server did receive something, the ability query, but no login command, user name or
        // secret.
        const std::string gezien = server.Ontvangen();
        EXPECT_FALSE(gezien.empty()) << host;
        for (const char* opdracht : {"USER", "PASS", "AUTH", "MAIL", "organisator", geheim.c_str()})
            EXPECT_EQ(gezien.find(opdracht), std::string::npos) << host << ": " << gezien;
    }
    // None of the refused attempts leaves a session open.
    EXPECT_FALSE(pop.Verbonden());
    EXPECT_FALSE(smtp.Verbonden());

    // Written plainly, it logs in without TLS.
    for (const auto soort :
         {SlechteServer::Soort::Pop3ZonderTls, SlechteServer::Soort::SmtpZonderTls}) {
        SlechteServer server(soort);
        const std::string host =
            std::string(soort == SlechteServer::Soort::Pop3ZonderTls ? "pop3" : "smtp") +
            "+plain://127.0.0.1:" + std::to_string(server.Poort());
        // With +plain the login is sent without TLS, visible as AUTH PLAIN on the wire.
        ASSERT_EQ(verbind(soort, host), std::nullopt) << host;
        EXPECT_NE(server.Ontvangen().find("AUTH PLAIN"), std::string::npos) << server.Ontvangen();
    }
}

TEST(Pop3, APlainServerOnlyWithThePlainSpelling) {
    MailNaad naad;
    // This server offers no encryption at all.
    Pop3Server server(Beveiliging::Onversleuteld);
    server.ZetBericht(Bericht(1));
    Postbus postbus;
    Pop3Client pop(postbus);
    const Aanmelding login{server.Gebruiker(), server.Wachtwoord()};
    const std::string host = "127.0.0.1:" + std::to_string(server.Poort());
    VerwachtFout(pop.Verbind("pop3://" + host, login), "geen beveiligde verbinding",
                 "pop3://" + host, server.Wachtwoord());
    ASSERT_EQ(pop.Verbind(server.Host(), login), std::nullopt) << server.Log();
    // server.Host() uses the +plain spelling, and the client reports the server in that same
    // spelling.
    EXPECT_EQ(pop.Server(), "pop3+plain://" + host);
    ASSERT_EQ(pop.Haal(1), std::nullopt);
    EXPECT_EQ(postbus.berichten.back(), Bericht(1));
}

// The two blocks give each attempt its own seam, restored before the next one starts.
TEST(Pop3, TlsWithAnUntrustedAndThenATrustedCertificate) {
    Pop3Server server(Beveiliging::Tls);
    server.ZetBericht(Bericht(1));
    Postbus postbus;
    Pop3Client pop(postbus);
    const Aanmelding login{server.Gebruiker(), server.Wachtwoord()};
    {
        MailNaad naad;
        // No trusted certificate is installed, so verification fails and the message mentions the
        // certificate.
        VerwachtFout(pop.Verbind(server.Host(), login), "certificaat", server.Host(),
                     server.Wachtwoord());
    }
    {
        // The server's own certificate file is installed as the trusted one.
        MailNaad naad(std::chrono::seconds(10), server.Certificaat().string());
        ASSERT_EQ(pop.Verbind(server.Host(), login), std::nullopt) << server.Log();
        ASSERT_EQ(pop.Haal(1), std::nullopt);
        EXPECT_EQ(postbus.berichten.back(), Bericht(1));
    }
}

// Records each SMTP event as a short word in call order, with the name of the address or
// attachment where the event has one.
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

// std::get throws if StelMailSamen returns its error alternative instead of a mail. The ".punt"
// line exercises dot handling on the SMTP wire.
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
    // Credentials are passed even though this server does not ask for a login; they must still not
    // leak into the message.
    ASSERT_EQ(smtp.Verbind(server.Host(), {"organisator", "Ge!heim-42"}), std::nullopt)
        << server.Log();
    EXPECT_TRUE(smtp.Verbonden());
    const UitgaandeMail mail = Mail({"a@example.org", "b@example.org"});
    ASSERT_EQ(smtp.Verstuur(mail), std::nullopt);
    // The same mail object can be sent twice without being rebuilt.
    ASSERT_EQ(smtp.Verstuur(mail), std::nullopt) << "a second message on the same settings";
    smtp.Verbreek();
    // One connect and one disconnect event enclose a verzenden/verzonden pair per message.
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verbonden", "verzenden", "verzonden", "verzenden",
                                                 "verzonden", "verbroken"}));
    const auto ontvangen = server.Berichten();
    ASSERT_EQ(ontvangen.size(), 2u);
    // The envelope appears as X-MailFrom and X-RcptTo lines ahead of a text identical to
    // mail.tekst, so the dotted line arrives unstuffed.
    EXPECT_EQ(ontvangen[0], "X-MailFrom: poule@example.org\r\nX-RcptTo: a@example.org, "
                            "b@example.org\r\n" +
                                mail.tekst);
    EXPECT_EQ(ontvangen[0].find("Ge!heim-42"), std::string::npos);
}

TEST(Smtp, APlainServerOnlyWithThePlainSpelling) {
    MailNaad naad;
    // An empty pair means no login is required; this server offers no encryption.
    SmtpServer server({}, Beveiliging::Onversleuteld);
    Uitgang uit;
    SmtpClient smtp(uit);
    const std::string host = "127.0.0.1:" + std::to_string(server.Poort());
    // No password exists here, so "-" is passed as the text that must not appear.
    VerwachtFout(smtp.Verbind("smtp://" + host, {}), "geen beveiligde verbinding", host, "-");
    ASSERT_EQ(smtp.Verbind(server.Host(), {}), std::nullopt) << server.Log();
    // The client names the server in its +plain spelling.
    EXPECT_EQ(smtp.Server(), "smtp+plain://" + host);
    ASSERT_EQ(smtp.Verstuur(Mail({"a@example.org"})), std::nullopt) << server.Log();
    EXPECT_EQ(server.Berichten().size(), 1u);
}

TEST(Smtp, LoginWhenTheServerAsksForIt) {
    MailNaad naad;
    // This server demands this user name and password.
    SmtpServer server(std::make_pair(std::string("organisator"), std::string("Ge!heim-42")));
    Uitgang uit;
    SmtpClient smtp(uit);
    VerwachtFout(smtp.Verbind(server.Host(), {"organisator", "fout"}), "Aanmelden geweigerd",
                 server.Host(), "fout");
    // A refused login emits only its own event, never "verbonden".
    EXPECT_EQ(uit.log, std::vector<std::string>{"aanmelden mislukt"});
    EXPECT_FALSE(smtp.Verbonden());
    ASSERT_EQ(smtp.Verbind(server.Host(), {"organisator", "Ge!heim-42"}), std::nullopt)
        << server.Log();
    ASSERT_EQ(smtp.Verstuur(Mail({"a@example.org"})), std::nullopt) << server.Log();
    ASSERT_EQ(server.Berichten().size(), 1u);
    EXPECT_EQ(server.Berichten()[0].find("Ge!heim-42"), std::string::npos);
}

// As the expectations show, this server refuses onbekend@ as recipient, geweigerd@ as sender and
// bezet@ with a 451.
TEST(Smtp, RefusedRecipientsAndSender) {
    MailNaad naad;
    SmtpServer server;
    Uitgang uit;
    SmtpClient smtp(uit);
    ASSERT_EQ(smtp.Verbind(server.Host(), {}), std::nullopt);
    // The connect event is dropped so the logs below hold only the sending events.
    uit.log.clear();

    // One of two refused: reported, and the other still gets the message.
    ASSERT_EQ(smtp.Verstuur(Mail({"onbekend@example.org", "b@example.org"})), std::nullopt);
    // A refused recipient is reported by event while the send as a whole succeeds.
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "geweigerd onbekend@example.org",
                                                 "verzonden"}));
    ASSERT_EQ(server.Berichten().size(), 1u);
    // The envelope lists only the recipient that was accepted.
    EXPECT_NE(server.Berichten()[0].find("X-RcptTo: b@example.org\r\n"), std::string::npos);

    uit.log.clear();
    // With every recipient refused, the send fails and ends with "mislukt".
    VerwachtFout(smtp.Verstuur(Mail({"onbekend@example.org"})),
                 "weigert de geadresseerde "
                 "onbekend@example.org",
                 server.Host(), "-");
    EXPECT_EQ(uit.log,
              (std::vector<std::string>{"verzenden", "geweigerd onbekend@example.org", "mislukt"}));
    uit.log.clear();
    VerwachtFout(smtp.Verstuur(Mail({"a@example.org"}, "geweigerd@example.org")),
                 "weigert de afzender geweigerd@example.org", server.Host(), "-");
    // A refused sender fails before any recipient is tried, so no per-recipient event appears.
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "mislukt"}));
    // 451: temporary, with the server's own answer.
    VerwachtFout(smtp.Verstuur(Mail({"bezet@example.org"})),
                 "heeft de geadresseerde bezet@example.org tijdelijk geweigerd, probeer het later "
                 "opnieuw: 451 4.3.0 Probeer het later",
                 server.Host(), "-");
    // Refusals by the server do not drop the connection.
    EXPECT_TRUE(smtp.Verbonden()) << "a refusal leaves the connection usable";
    // Only the first mail of this test, with one accepted recipient, reached the server.
    EXPECT_EQ(server.Berichten().size(), 1u);
}

TEST(Smtp, ConnectionFaults) {
    // A 2-second limit keeps the silent-server case short.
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
    // The server stops while the client still thinks it is connected.
    server.Stop();
    uit.log.clear();
    VerwachtFout(smtp.Verstuur(Mail({"a@example.org"})), "Kan geen verbinding maken", server.Host(),
                 "-");
    // The failed send also drops the connection, reported by "verbroken" after "mislukt".
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "mislukt", "verbroken"}));
    EXPECT_FALSE(smtp.Verbonden());
    // Without a connection the next send fails at once with its own message.
    const auto fout = smtp.Verstuur(Mail({"a@example.org"}));
    ASSERT_TRUE(fout.has_value());
    EXPECT_NE(fout->find("Er is geen verbinding"), std::string::npos);
}

TEST(Smtp, AttachmentsAreReadEncodedAndReported) {
    MailNaad naad;
    SmtpServer server;
    test::TijdelijkeMap map;
    // Binary mode keeps the CR LF in the file as written.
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
    // This overload takes the layout plus file paths and assembles the mail itself.
    ASSERT_EQ(smtp.Verstuur(m, {map / "stand.htm"}), std::nullopt);
    // Each attachment is reported by its full path, before and after encoding.
    EXPECT_EQ(uit.log, (std::vector<std::string>{"verzenden", "coderen " + stand,
                                                 "gecodeerd " + stand, "verzonden"}));
    ASSERT_EQ(server.Berichten().size(), 1u);
    // BerichtDelen splits the received mail into the text part and the attachment.
    const auto delen = BerichtDelen(server.Berichten()[0]);
    ASSERT_EQ(delen.size(), 2u);
    EXPECT_EQ(delen[1].naamUtf8, "stand.htm");
    // The expected encoded text must appear in the received message.
    EXPECT_NE(server.Berichten()[0].find("PGh0bWw+c3RhbmQ8L2h0bWw+DQo="), std::string::npos);

    uit.log.clear();
    const std::string weg = (map / "weg.csv").string();
    // weg.csv was never written, so the second attachment is missing.
    const auto fout = smtp.Verstuur(m, {map / "stand.htm", map / "weg.csv"});
    ASSERT_TRUE(fout.has_value());
    // The first attachment is encoded fully before the missing second one is reported, and the
    // send then fails.
    EXPECT_EQ(uit.log,
              (std::vector<std::string>{"verzenden", "coderen " + stand, "gecodeerd " + stand,
                                        "coderen " + weg, "ontbreekt " + weg, "mislukt"}));
    // Nothing is sent when any attachment is missing; the server still holds only the earlier
    // mail.
    EXPECT_EQ(server.Berichten().size(), 1u);
}

} // namespace
} // namespace koersgok
