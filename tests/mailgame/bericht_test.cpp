// Reading received messages and the encodings of mail.

#include <gtest/gtest.h>

#include "bericht_hulp.h"
#include "mailbericht/bericht.h"
#include "mailbericht/tekstvorm.h"
#include "mailgame/deelname.h"
#include "platform/mail/mime.h"

namespace koersgok {
namespace {

// The same message is built with CR LF and with LF alone. Its body is quoted-printable without any
// Content-Transfer-Encoding header, so "naam=3DJan+de=" and "+Vries" must come back as one decoded
// line, and the empty line and "x" must stay separate lines.
TEST(LeesBericht, HeaderAndDecodedBodyWithEitherLineEnd) {
    for (const std::string eol : {"\r\n", "\n"}) {
        const std::string ruw = test::Bericht("KG:deelname", {"naam=3DJan+de=", "+Vries", "", "x"},
                                              eol, "Jan <jan@example.org>");
        const Bericht b = LeesBericht(ruw);
        EXPECT_EQ(b.afzender, "Jan <jan@example.org>");
        EXPECT_EQ(b.onderwerp, "KG:deelname");
        EXPECT_EQ(b.regels, (std::vector<std::string>{"naam=Jan+de+Vries", "", "x"}));
        // bron must hold the raw input unchanged, whichever line end it used.
        EXPECT_EQ(b.bron, ruw);
    }
}

TEST(LeesBericht, FoldedAndEncodedHeaders) {
    // The Subject header name is in lower case and folded onto a second line, and its value mixes
    // an ISO-8859-1 Q word with a UTF-8 B word. Decoded values come back in Windows-1252, so the
    // UTF-8 "J\xc3\xb6rg" becomes "J\xf6rg".
    const std::string ruw = "From: =?UTF-8?Q?J=C3=B6rg?= <j@example.org>\r\n"
                            "subject: Re: =?iso-8859-1?q?Deelname_caf=E9?=\r\n"
                            "  =?utf-8?B?IEtHOmRlZWxuYW1l?=\r\n"
                            "Message-ID: <1@example.org>\r\n"
                            "\r\n"
                            "body\r\n";
    const Bericht b = LeesBericht(ruw);
    EXPECT_EQ(b.afzender, "J\xf6rg <j@example.org>");
    // The fold's blanks between the two encoded words are dropped, as RFC 2047 asks; the blank
    // before "KG:deelname" comes from the second word itself.
    EXPECT_EQ(b.onderwerp, "Re: Deelname caf\xe9 KG:deelname");
    EXPECT_TRUE(IsDeelnameBericht(b.onderwerp));
    // kenmerk joins the Message-ID and the From value still in its encoded form, separated by one
    // blank.
    EXPECT_EQ(b.kenmerk, "<1@example.org> =?UTF-8?Q?J=C3=B6rg?= <j@example.org>");
}

TEST(LeesBericht, OddMessages) {
    // No empty line: all header, no body.
    EXPECT_TRUE(LeesBericht("Subject: KG:deelname\r\nnaam=3DJan").regels.empty());
    // Nothing at all.
    const Bericht leeg = LeesBericht("");
    EXPECT_TRUE(leeg.regels.empty());
    EXPECT_EQ(leeg.onderwerp, "");
    // An empty header: the body starts after the first line.
    EXPECT_EQ(LeesBericht("\nnaam=Jan\n").regels, std::vector<std::string>{"naam=Jan"});
    // A NUL ends a header value; in the body it stays in its line.
    const std::string nul("Subject: a\0b\n\nx\0y\nlaatste", 25);
    const Bericht b = LeesBericht(nul);
    EXPECT_EQ(b.onderwerp, "a");
    EXPECT_EQ(b.regels, (std::vector<std::string>{std::string("x\0y", 3), "laatste"}));
    // 8-bit header text: UTF-8 when it is valid UTF-8, else Windows-1252.
    EXPECT_EQ(LeesBericht("Subject: caf\xc3\xa9\n\n").onderwerp, "caf\xe9");
    EXPECT_EQ(LeesBericht("Subject: caf\xe9\n\n").onderwerp, "caf\xe9");
    // A very long header is cut, not decoded at length.
    std::string lang = "Subject: KG:deelname ";
    // 20000 unfinished encoded words of 7 bytes each give a Subject of about 140000 bytes. The
    // value must stay within MaxKopWaarde, and the body after it must still be found.
    for (int i = 0; i < 20000; ++i)
        lang += "=?x?B?x";
    EXPECT_LE(LeesBericht(lang + "\n\nnaam=Jan\n").onderwerp.size(), MaxKopWaarde);
    EXPECT_EQ(LeesBericht(lang + "\n\nnaam=Jan\n").regels, std::vector<std::string>{"naam=Jan"});
}

// Body lines come out in UTF-8 whatever the declared charset, unlike header values: Latin-1 \xeb
// and ISO-8859-2 \xe8 both become two-byte UTF-8. For HTML, tags and style content go, each block
// becomes a line, and entities including &nbsp; become text. In an alternative the plain part
// wins; in mixed an attachment is passed over even when the only other text is HTML.
TEST(LeesBericht, TheFormsTextPart) {
    const struct {
        const char* wat;
        std::string ruw;
        std::vector<std::string> regels;
    } gevallen[] = {
        {"base64, UTF-8",
         "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\n"
         "bmFhbT1ab8OrCg==\n",
         {"naam=Zo\xc3\xab"}},
        {"8bit Latin-1",
         "Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: 8bit\n\n"
         "naam=Zo\xeb\n",
         {"naam=Zo\xc3\xab"}},
        {"another charset",
         "Content-Type: text/plain; charset=iso-8859-2\n\nnaam=Poga\xe8"
         "ar\n",
         {"naam=Poga\xc4\x8d"
          "ar"}},
        {"undeclared quoted-printable layer",
         "\nnaam=3DJan+de=\n+Vries&adres=3DX\n",
         {"naam=Jan+de+Vries&adres=X"}},
        {"HTML only",
         "Content-Type: text/html; charset=utf-8\n\n<html><head><style>p{}</style></head>"
         "<body><div>naam=Jan&amp;vraag4=4</div><p>x&#269;&euml;&nbsp;y</p></body></html>\n",
         {"naam=Jan&vraag4=4", "x\xc4\x8d\xc3\xab y"}},
        {"alternative: the plain text counts",
         "Content-Type: multipart/alternative; boundary=b1\n\n--b1\n"
         "Content-Type: text/plain\n\nnaam=Tekst\n--b1\nContent-Type: text/html\n\n"
         "<p>naam=Html</p>\n--b1--\n",
         {"naam=Tekst"}},
        {"mixed: an attachment is no part of the message's own text",
         "Content-Type: multipart/mixed; boundary=b2\n\n--b2\n"
         "Content-Type: text/plain\nContent-Disposition: attachment; filename=a.txt\n\n"
         "naam=Bijlage\n--b2\nContent-Type: multipart/alternative; boundary=b3\n\n--b3\n"
         "Content-Type: text/html\n\n<p>naam=Html</p>\n--b3--\n--b2--\n",
         {"naam=Html"}},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LeesBericht(g.ruw).regels, g.regels) << g.wat;
}

TEST(LeesBericht, EnclosedMessagesAndAttachedTextsAreKeptApart) {
    // The mixed message holds a plain part, a forwarded message, a text file declared as
    // octet-stream, a binary file and an image; only the plain part goes into regels.
    const Bericht b = LeesBericht(
        "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nZie "
        "bijlagen\n--b\nContent-Type: message/rfc822\n\nSubject: KG:deelname\n"
        "Content-Type: text/plain; charset=iso-8859-15\n\nnaam=\xa4\n--b\n"
        "Content-Type: application/octet-stream; name=f.txt\nContent-Disposition: attachment; "
        "filename=f.txt\nContent-Transfer-Encoding: base64\n\nbmFhbT1B\n--b\n"
        "Content-Type: application/octet-stream; name=p.bin\nContent-Transfer-Encoding: base64\n\n"
        "AAECAw==\n--b\n"
        "Content-Type: image/png; name=a.png\n\nnaam=Plaatje\n--b--\n");
    EXPECT_EQ(b.regels, std::vector<std::string>{"Zie bijlagen"});
    ASSERT_EQ(b.bijgevoegd.size(), 2u); // a file with NUL bytes and an image are no text
    // In ISO-8859-15 the byte \xa4 is the euro sign, so the forwarded form's line comes out as its
    // UTF-8 bytes; bijgevoegd keeps the order of the parts.
    EXPECT_EQ(b.bijgevoegd[0].regels, std::vector<std::string>{"naam=\xe2\x82\xac"});
    EXPECT_EQ(b.bijgevoegd[0].herkomstUtf8, "een doorgestuurd bericht (bijlage)");
    EXPECT_EQ(b.bijgevoegd[1].regels, std::vector<std::string>{"naam=A"});
    // f.txt counts as text although it is declared application/octet-stream, while p.bin and the
    // image do not.
    EXPECT_EQ(b.bijgevoegd[1].herkomstUtf8, "de bijlage \"f.txt\"");
}

// Each case is unfolded to LF-ended lines. A blank before a line end is a soft break that joins
// the next line, and DelSp drops that blank. One leading blank of space-stuffing is removed, and a
// quoted line joins only a next line of the same quote depth.
TEST(OntvouwFlowed, SoftBreaksQuotesAndTheSignature) {
    const struct {
        const char* wat;
        const char* tekst;
        bool delSp;
        const char* uit;
    } gevallen[] = {
        {"soft break", "wielrenners=Primo\xc5\xbe \r\nRoglic\r\n21\r\n", false,
         "wielrenners=Primo\xc5\xbe Roglic\n21\n"},
        {"DelSp removes the blank", "email=quinten%4 \r\n0example.org\r\n", true,
         "email=quinten%40example.org\n"},
        {"space-stuffing", " From me\r\n >x\r\n", false, "From me\n>x\n"},
        {"quoted lines join at their depth", "> a \r\n> b\r\n>> c \r\n> d\r\n", false,
         "> a b\n>> c \n> d\n"},
        {"the signature line is no soft break", "naam=Jan\r\n-- \r\nJan\r\n", false,
         "naam=Jan\n-- \nJan\n"},
        {"a soft break before the end", "a \r\n", false, "a \n"},
        {"CR alone", "a \rb\r", false, "a b\n"},
    };
    // The signature separator "-- " and a soft break on the last line keep their blank; a lone CR
    // also ends a line.
    for (const auto& g : gevallen)
        EXPECT_EQ(OntvouwFlowed(g.tekst, g.delSp), g.uit) << g.wat;
}

// A message as large as mail servers accept: the form's part is found behind nothing and
// the 25 MB attachment (with a decoy form inside) is passed over.
TEST(LeesBericht, ATwentyFiveMegabyteMessage) {
    // The text part comes before the attachment. Each appended base64 line is 78 bytes (16 + 60 +
    // CR LF), and lines are added until the message reaches 25 MiB.
    std::string ruw = "From: Jan <jan@example.org>\r\n"
                      "Subject: KG:deelname\r\n"
                      "MIME-Version: 1.0\r\n"
                      "Content-Type: multipart/mixed; boundary=\"grens\"\r\n"
                      "\r\n"
                      "--grens\r\n"
                      "Content-Type: text/plain; charset=utf-8\r\n"
                      "Content-Transfer-Encoding: quoted-printable\r\n"
                      "\r\n"
                      "naam=3DJan&email=3Djan@example.org\r\n"
                      "--grens\r\n"
                      "Content-Type: application/octet-stream; name=\"groot.bin\"\r\n"
                      "Content-Disposition: attachment; filename=\"groot.bin\"\r\n"
                      "Content-Transfer-Encoding: base64\r\n"
                      "\r\n";
    // Lines of base64 that begin with "naam=Fout&aa", up to 25 MB.
    while (ruw.size() < 25u * 1024 * 1024)
        ruw += "bmFhbT1Gb3V0JmFh" + std::string(60, 'Q') + "\r\n";
    ruw += "--grens--\r\n";
    // Only the quoted-printable part's single line may appear in regels; nothing of the
    // attachment.
    const Bericht b = LeesBericht(ruw);
    EXPECT_EQ(b.afzender, "Jan <jan@example.org>");
    EXPECT_EQ(b.regels, (std::vector<std::string>{"naam=Jan&email=jan@example.org"}));
}

// With a Message-ID the body is left out of the key, but the From value is in it. Without one, the
// whole message counts, so two bodies give two keys; LeesBericht fills kenmerk with the same
// value.
TEST(BerichtKenmerk, MessageIdOrTheWholeMessage) {
    const std::string a = "Message-ID: <x@y>\nFrom: a\n\nbody\n";
    EXPECT_EQ(BerichtKenmerk(a), BerichtKenmerk("Message-ID: <x@y>\nFrom: a\n\nother body\n"));
    EXPECT_NE(BerichtKenmerk(a), BerichtKenmerk("Message-ID: <x@y>\nFrom: b\n\nbody\n"));
    EXPECT_NE(BerichtKenmerk("From: a\n\nbody\n"), BerichtKenmerk("From: a\n\nbody2\n"));
    EXPECT_EQ(BerichtKenmerk("From: a\n\nbody\n"), LeesBericht("From: a\n\nbody\n").kenmerk);
}

// The marker matches in any case and anywhere in the subject, but only as written. A blank after
// the colon, a hyphen, or an accented capital in place of the last letter does not match.
TEST(IsDeelnameBericht, MarkerAnywhereInCapitals) {
    const struct {
        const char* onderwerp;
        bool ja;
    } gevallen[] = {{"KG:deelname", true},    {"Re: kg:Deelname", true}, {"xKG:DEELNAMEx", true},
                    {"KG: deelname", false},  {"KG-deelname", false},    {"", false},
                    {"kg:deelnam\xc9", false}};
    for (const auto& g : gevallen)
        EXPECT_EQ(IsDeelnameBericht(g.onderwerp), g.ja) << g.onderwerp;
}

} // namespace
} // namespace koersgok
