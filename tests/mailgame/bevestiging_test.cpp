// The confirmation mail and the composing of outgoing mail.

#include <gtest/gtest.h>

#include <algorithm>

#include "mailgame/bevestiging.h"
#include "mailgame/deelname.h"
#include "platform/mail/mime.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

// The header block of a message (up to the first empty line), folds joined.
std::string Koppen(const std::string& tekst) {
    // The header block is kept with the line end of its last header, and the empty line and body
    // are dropped: "A: 1\r\n\r\nx" gives "A: 1\r\n".
    return tekst.substr(0, tekst.find("\r\n\r\n") + 2);
}

std::string Kop(const std::string& tekst, const std::string& naam) {
    // The leading CR LF lets the first header be found with the same "\r\n" + name pattern as the
    // others, and keeps a name from matching the tail of a longer header name.
    const std::string koppen = "\r\n" + Koppen(tekst);
    const auto pos = koppen.find("\r\n" + naam + ": ");
    // "<geen>" marks a missing header, so tests can check that Cc and Bcc are absent.
    if (pos == std::string::npos)
        return "<geen>";
    std::string waarde;
    // This skips the leading CR LF (2 bytes) and ": " (2 bytes) to reach the first byte of the
    // value.
    std::size_t i = pos + naam.size() + 4;
    while (true) {
        const auto eind = koppen.find("\r\n", i);
        // Folded lines are joined without their CR LF, keeping the blank that starts the fold:
        // "Subject: a\r\n b\r\n" gives "a b".
        waarde += koppen.substr(i, eind - i);
        // A line that starts with neither blank nor tab is a new header, and past the last CR LF
        // the block has ended.
        if (eind + 2 >= koppen.size() || (koppen[eind + 2] != ' ' && koppen[eind + 2] != '\t'))
            break;
        i = eind + 2;
    }
    return waarde;
}

class BevestigingTest : public ::testing::Test {
protected:
    // There are two picks and one reserve, and questions 1, 3 and 5 of kinds 0, 1 and 2 with the
    // rest emptied. Rider 3 has team 0 and no number, to show how the text prints both as empty.
    void SetUp() override {
        TSysteem& s = p->Systeem;
        s.Titel = "Tour de France 2002";
        s.Organisatie = "Ruzedarudo B.V.";
        s.Emailadres = "poule@example.org";
        s.Adresregel1 = "Adres";
        s.Adresregel2 = "Woonplaats";
        s.RennersPerDeelnemer = 2;
        s.AantalReserves = 1;
        for (int k = 1; k <= MaxVragen; ++k)
            s.ExtraVragen[k].Omschrijving = "";
        s.ExtraVragen[1].Omschrijving = "Gele trui";
        s.ExtraVragen[1].Soort = 0;
        s.ExtraVragen[3].Omschrijving = "Beste ploeg";
        s.ExtraVragen[3].Soort = 1;
        s.ExtraVragen[5].Omschrijving = "Tijd";
        s.ExtraVragen[5].Soort = 2;
        test::ZetPloeg(*p, 1, "Rabobank");
        test::ZetRenner(*p, 1, "Michael Boogerd", 1, "46");
        test::ZetRenner(*p, 2, "Erik Dekker", 1, "43");
        test::ZetRenner(*p, 3, "Zonder Ploeg", 0, "");
        d.Naam = "Piet";
        d.Adres1 = "Dorp 1";
        d.Adres2 = "Ergens";
        d.Email = "piet@example.org";
        // Picks are rider indices; slot 50 holds rider 2, which the text lists as the reserve.
        d.Renners[1] = 1;
        d.Renners[2] = 3;
        d.Renners[50] = 2;
        // The answers to questions 1 and 3 are a rider index and a team index, printed as "Erik
        // Dekker" and "Rabobank"; question 5 is printed as typed.
        d.Antwoorden[1] = "2";
        d.Antwoorden[3] = "1";
        d.Antwoorden[5] = "3 min";
    }
    std::unique_ptr<Poule> p = test::NieuwePoule();
    TDeelnemer d{};
};

TEST_F(BevestigingTest, TheTextLineByLine) {
    // Lines of 54 asterisks separate the blocks of the text.
    const std::string sterren(54, '*');
    const std::vector<std::string> verwacht = {
        "Welkom.",
        "Jouw deelname aan het Tourspel is verwerkt.",
        "",
        "Mochten er onjuistheden zitten in dit overzicht, neem dan",
        "contact op met de organisatie.",
        "",
        "De volgende gegevens zijn genoteerd:",
        "Naam: Piet",
        "Adres: Dorp 1",
        "Woonplaats: Ergens",
        "Email: piet@example.org",
        sterren,
        "Je hebt de volgende wielrenners aangegeven:",
        "46: Michael Boogerd (Rabobank)",
        ": Zonder Ploeg ()",
        sterren,
        "Je hebt de volgende reserverenners aangegeven:",
        "43: Erik Dekker (Rabobank)",
        sterren,
        "Op de extra vragen zijn de volgende antwoorden gegeven:",
        "Gele trui: Erik Dekker",
        "Beste ploeg: Rabobank",
        "Tijd: 3 min",
        sterren,
    };
    EXPECT_EQ(BevestigingRegels(*p, d), verwacht);
}

TEST_F(BevestigingTest, WithoutQuestionsNoAnswerBlock) {
    // Descriptions made only of blanks count as no question, so the answer block and its heading
    // are left out and two separator lines end the text.
    for (int k = 1; k <= MaxVragen; ++k)
        p->Systeem.ExtraVragen[k].Omschrijving = "  ";
    const auto regels = BevestigingRegels(*p, d);
    EXPECT_EQ(regels.back(), std::string(54, '*'));
    EXPECT_EQ(regels[regels.size() - 2], std::string(54, '*'));
    EXPECT_EQ(std::count(regels.begin(), regels.end(),
                         "Op de extra vragen zijn de volgende antwoorden gegeven:"),
              0);
}

TEST_F(BevestigingTest, AComposedMessageReadyToSend) {
    // StelMailSamen returns either the mail or a string telling why it was not made; the ASSERT
    // prints that string.
    const auto uit = StelMailSamen(BevestigingOpmaak(*p, d));
    ASSERT_TRUE(std::holds_alternative<UitgaandeMail>(uit)) << std::get<std::string>(uit);
    const UitgaandeMail& m = std::get<UitgaandeMail>(uit);
    EXPECT_EQ(m.afzender, "poule@example.org");
    EXPECT_EQ(m.ontvangers, std::vector<std::string>{"piet@example.org"});
    EXPECT_EQ(Kop(m.tekst, "From"), "\"Tourspel Ruzedarudo B.V.\" <poule@example.org>");
    EXPECT_EQ(Kop(m.tekst, "To"), "piet@example.org");
    EXPECT_EQ(Kop(m.tekst, "Reply-To"), "poule@example.org");
    EXPECT_EQ(Kop(m.tekst, "Subject"), "Deelname Tour de France 2002 Ruzedarudo B.V.");
    EXPECT_EQ(Kop(m.tekst, "X-Mailer"), "AEM (Ardo Embedded Mailer) v.1.0");
    EXPECT_EQ(Kop(m.tekst, "MIME-Version"), "1.0");
    EXPECT_EQ(Kop(m.tekst, "Content-Type"), "text/plain; charset=us-ascii");
    EXPECT_NE(Kop(m.tekst, "Date"), "<geen>");
    // The Message-Id uses the domain of the sender address.
    EXPECT_NE(Kop(m.tekst, "Message-Id").find("@example.org>"), std::string::npos);
    EXPECT_EQ(Kop(m.tekst, "Cc"), "<geen>");
    EXPECT_EQ(Kop(m.tekst, "Bcc"), "<geen>");
    std::string lichaam;
    for (const std::string& r : BevestigingRegels(*p, d))
        lichaam += r + "\r\n";
    // Everything after the first empty line must be the confirmation lines, each ended by CR LF.
    EXPECT_EQ(m.tekst.substr(m.tekst.find("\r\n\r\n") + 4), lichaam);
    for (std::size_t i = 0; i < m.tekst.size(); ++i) { // CR LF everywhere
        if (m.tekst[i] == '\n') {
            ASSERT_EQ(m.tekst[i - 1], '\r') << i;
        }
    }
}

TEST_F(BevestigingTest, Windows1252TextsTravelAsUtf8) {
    // Windows-1252 bytes in the organisation and the name make the body go out as UTF-8 in
    // quoted-printable, so é in the name appears as "=C3=A9".
    p->Systeem.Organisatie = "Caf\xe9 \x80";
    d.Naam = "Ren\xe9";
    const auto uit = StelMailSamen(BevestigingOpmaak(*p, d));
    ASSERT_TRUE(std::holds_alternative<UitgaandeMail>(uit));
    const std::string& t = std::get<UitgaandeMail>(uit).tekst;
    EXPECT_EQ(Kop(t, "Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(Kop(t, "Content-Transfer-Encoding"), "quoted-printable");
    // Read back, header values are Windows-1252 again and body lines are UTF-8, while every byte
    // of the mail itself stays below 128.
    const Bericht terug = LeesBericht(t);
    EXPECT_EQ(terug.onderwerp, "Deelname Tour de France 2002 Caf\xe9 \x80");
    EXPECT_EQ(terug.afzender, "Tourspel Caf\xe9 \x80 <poule@example.org>");
    EXPECT_NE(t.find("Naam: Ren=C3=A9\r\n"), std::string::npos);
    EXPECT_NE(std::find(terug.regels.begin(), terug.regels.end(), "Naam: Ren\xc3\xa9"),
              terug.regels.end());
    for (unsigned char c : t)
        ASSERT_LT(c, 128);
}

TEST_F(BevestigingTest, AnAddressFromAMessageCannotAddHeadersOrRecipients) {
    // Each address here must stop the message and fail IsMailadres: empty, incomplete, two in a
    // list, with injected header lines, with a display name, quoted, with an underscore in the
    // domain, or with a doubled "@" or dot.
    const char* slecht[] = {"",
                            "piet",
                            "piet@",
                            "@example.org",
                            "piet@example.org, jan@example.org",
                            "piet@example.org\r\nBcc: jan@example.org",
                            "piet@example.org%0D%0ABcc:jan@example.org",
                            "Piet <piet@example.org>",
                            "piet jan@example.org",
                            "\"p\"@example.org",
                            "piet@exa_mple.org",
                            "piet@@example.org",
                            "pi..et@example.org",
                            "piet@example..org"};
    for (const char* adres : slecht) {
        d.Email = adres;
        const auto uit = StelMailSamen(BevestigingOpmaak(*p, d));
        ASSERT_TRUE(std::holds_alternative<std::string>(uit)) << adres;
        EXPECT_EQ(IsMailadres(adres), false) << adres;
    }
    d.Email = "";
    // An empty address gives the specific GeenAdresMelding text.
    EXPECT_EQ(std::get<std::string>(StelMailSamen(BevestigingOpmaak(*p, d))), GeenAdresMelding);
    // A plus, dots, hyphens and a domain without a dot are all accepted.
    for (const char* goed : {"piet@example.org", "p.de-vries+poule@mail.example.nl", "a@localhost"})
        EXPECT_TRUE(IsMailadres(goed)) << goed;
    d.Email = "piet@example.org";
    // An invalid sender address also stops the message.
    p->Systeem.Emailadres = "geen adres";
    EXPECT_TRUE(std::holds_alternative<std::string>(StelMailSamen(BevestigingOpmaak(*p, d))));
}

TEST(StelMailSamen, AttachmentsInBase64WithTheirNames) {
    MailOpmaak m;
    m.afzenderNaam = "Tourspel X";
    m.afzenderAdres = "poule@example.org";
    m.ontvangers = {"a@example.org", "b@example.org"};
    m.onderwerp = "Stand";
    m.regels = {"Hierbij ontvang je de gegevens over het tourspel."};
    std::string binair;
    // The cast wraps, so the 300 bytes run through all 256 values, NUL included, and then through
    // 0 to 43 again.
    for (int i = 0; i < 300; ++i)
        binair += static_cast<char>(i);
    // The HTML attachment has a line holding a single dot, and the second name has UTF-8 and
    // quotes; both must come back unchanged.
    m.bijlagen = {{"stand.htm", "<html>\r\n.\r\n"},
                  {"d\xc3\xa9"
                   "tails \"x\".bin",
                   binair}};
    const auto uit = StelMailSamen(m);
    ASSERT_TRUE(std::holds_alternative<UitgaandeMail>(uit));
    const std::string& t = std::get<UitgaandeMail>(uit).tekst;
    EXPECT_EQ(Kop(t, "To"), "a@example.org, b@example.org");
    EXPECT_EQ(Kop(t, "Content-Type").rfind("multipart/mixed; boundary=", 0), 0u);
    for (unsigned char c : t)
        ASSERT_LT(c, 128);
    // Read back as a mail program reads it: the text, then each file with its name and bytes.
    const std::vector<BerichtDeel> delen = BerichtDelen(t);
    // BerichtDelen gives the text part first, then the attachments in order, with their names
    // decoded to UTF-8.
    ASSERT_EQ(delen.size(), 3u);
    EXPECT_EQ(delen[0].soort, "text/plain");
    EXPECT_EQ(delen[0].tekenset, "us-ascii");
    EXPECT_EQ(delen[0].inhoud, "Hierbij ontvang je de gegevens over het tourspel.\r\n");
    EXPECT_EQ(delen[1].soort, "text/html");
    EXPECT_EQ(delen[1].naamUtf8, "stand.htm");
    EXPECT_EQ(delen[1].inhoud, "<html>\r\n.\r\n");
    EXPECT_EQ(delen[2].soort, "application/octet-stream");
    EXPECT_EQ(delen[2].naamUtf8, "d\xc3\xa9tails \"x\".bin");
    EXPECT_EQ(delen[2].inhoud, binair);
    EXPECT_NE(t.find("Content-Transfer-Encoding: base64"), std::string::npos);
}

TEST(StelMailSamen, NoTextReachesAHeaderOfItsOwn) {
    MailOpmaak m;
    // Line breaks in the sender name, subject, mailer and attachment name must not become Bcc, Cc
    // or To headers, and the recipients stay the single address given.
    m.afzenderNaam = "X\r\nBcc: boef@example.org";
    m.afzenderAdres = "poule@example.org";
    m.ontvangers = {"a@example.org"};
    m.onderwerp = "Stand\r\nBcc: boef@example.org\nCc: boef@example.org";
    m.mailer = "M\rTo: boef@example.org";
    m.regels = {"tekst"};
    m.bijlagen = {{"a\r\nBcc: boef@example.org.txt", "x"}};
    const auto uit = StelMailSamen(m);
    ASSERT_TRUE(std::holds_alternative<UitgaandeMail>(uit));
    const UitgaandeMail& mail = std::get<UitgaandeMail>(uit);
    EXPECT_EQ(mail.ontvangers, std::vector<std::string>{"a@example.org"});
    const std::string koppen = "\r\n" + Koppen(mail.tekst);
    EXPECT_EQ(koppen.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(koppen.find("\r\nCc:"), std::string::npos);
    EXPECT_EQ(Kop(mail.tekst, "To"), "a@example.org");
    for (std::size_t i = 0; i < mail.tekst.size(); ++i)
        if (mail.tekst[i] == '\n' || mail.tekst[i] == '\r') {
            // Every CR and every LF must belong to a CR LF pair, so no lone line-break byte
            // remains anywhere in the text.
            ASSERT_EQ(mail.tekst.compare(mail.tekst[i] == '\r' ? i : i - 1, 2, "\r\n"), 0) << i;
        }
    // Read back, the subject's CR LF shows as two blanks and its lone LF as one, all inside the
    // Subject value.
    EXPECT_EQ(LeesBericht(mail.tekst).onderwerp,
              "Stand  Bcc: boef@example.org Cc: boef@example.org");
    // Any address that is no plain address stops the message.
    for (const char* slecht : {"a@example.org\r\nBcc: b@example.org", "A <a@example.org>", ""}) {
        MailOpmaak n = m;
        n.ontvangers = {slecht};
        EXPECT_TRUE(std::holds_alternative<std::string>(StelMailSamen(n))) << slecht;
        n = m;
        n.antwoordAdres = std::string(slecht) + "x";
        EXPECT_TRUE(std::holds_alternative<std::string>(StelMailSamen(n))) << slecht;
    }
}

} // namespace
} // namespace koersgok
