// Reading received messages and the encodings of mail.

#include <gtest/gtest.h>

#include "bericht_hulp.h"
#include "mailgame/bericht.h"
#include "mailgame/codering.h"

namespace koersgok {
namespace {

TEST(LeesBericht, HeaderAndRawBodyWithEitherLineEnd) {
    for (const std::string eol : {"\r\n", "\n"}) {
        const std::string ruw = test::Bericht("KG:deelname", {"naam=3DJan+de=", "+Vries", "", "x"},
                                              eol, "Jan <jan@example.org>");
        const Bericht b = LeesBericht(ruw);
        EXPECT_EQ(b.afzender, "Jan <jan@example.org>");
        EXPECT_EQ(b.onderwerp, "KG:deelname");
        EXPECT_EQ(b.regels, (std::vector<std::string>{"naam=3DJan+de=", "+Vries", "", "x"}));
    }
}

TEST(LeesBericht, FoldedAndEncodedHeaders) {
    const std::string ruw = "From: =?UTF-8?Q?J=C3=B6rg?= <j@example.org>\r\n"
                            "subject: Re: =?iso-8859-1?q?Deelname_caf=E9?=\r\n"
                            "  =?utf-8?B?IEtHOmRlZWxuYW1l?=\r\n"
                            "Message-ID: <1@example.org>\r\n"
                            "\r\n"
                            "body\r\n";
    const Bericht b = LeesBericht(ruw);
    EXPECT_EQ(b.afzender, "J\xf6rg <j@example.org>");
    EXPECT_EQ(b.onderwerp, "Re: Deelname caf\xe9 KG:deelname");
    EXPECT_TRUE(IsDeelnameBericht(b.onderwerp));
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
    EXPECT_EQ(LeesBericht("\nnaam=3DJan\n").regels, std::vector<std::string>{"naam=3DJan"});
    // NUL bytes and a lone CR stay in their line; a final line without line end counts.
    const std::string nul("Subject: a\0b\n\nx\0y\rz\nlaatste", 27);
    const Bericht b = LeesBericht(nul);
    EXPECT_EQ(b.onderwerp, std::string("a\0b", 3));
    EXPECT_EQ(b.regels, (std::vector<std::string>{std::string("x\0y\rz", 5), "laatste"}));
    // Broken encoded words stay as they are.
    EXPECT_EQ(LeesBericht("Subject: =?utf-8?Q?a=4?= =?x?B?YQ==?= =?utf-8?B?@@?=\n\n").onderwerp,
              "=?utf-8?Q?a=4?= =?x?B?YQ==?= =?utf-8?B?@@?=");
}

TEST(BerichtKenmerk, MessageIdOrTheWholeMessage) {
    const std::string a = "Message-ID: <x@y>\nFrom: a\n\nbody\n";
    EXPECT_EQ(BerichtKenmerk(a), BerichtKenmerk("Message-ID: <x@y>\nFrom: a\n\nother body\n"));
    EXPECT_NE(BerichtKenmerk(a), BerichtKenmerk("Message-ID: <x@y>\nFrom: b\n\nbody\n"));
    EXPECT_NE(BerichtKenmerk("From: a\n\nbody\n"), BerichtKenmerk("From: a\n\nbody2\n"));
    EXPECT_EQ(BerichtKenmerk("From: a\n\nbody\n"), LeesBericht("From: a\n\nbody\n").kenmerk);
}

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

TEST(Codering, Base64RoundTripAndLines) {
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    std::string alle;
    for (int i = 0; i < 256; ++i)
        alle += static_cast<char>(i);
    EXPECT_EQ(OntBase64(Base64Regels(alle)), alle);
    EXPECT_EQ(Base64Regels(alle).find("\r\n"), 76u);
    EXPECT_EQ(OntBase64("Zg=x"), std::nullopt);
    EXPECT_EQ(OntBase64("Z"), std::nullopt);
}

TEST(Codering, QuotedPrintableKeepsLinesShortAndDecodesBack) {
    const std::string tekst = "Caf\xc3\xa9 = bar  \n" + std::string(200, 'x') + "\n\tend ";
    const std::string qp = QuotedPrintable(tekst) + "\r\n";
    std::size_t begin = 0;
    std::string terug;
    while (begin < qp.size()) {
        const auto eind = qp.find("\r\n", begin);
        ASSERT_NE(eind, std::string::npos);
        std::string regel = qp.substr(begin, eind - begin);
        EXPECT_LE(regel.size(), 76u) << regel;
        const bool zacht = !regel.empty() && regel.back() == '=';
        if (zacht)
            regel.pop_back();
        EXPECT_TRUE(regel.empty() || (regel.back() != ' ' && regel.back() != '\t')) << regel;
        for (std::size_t i = 0; i < regel.size(); ++i) {
            if (regel[i] == '=') {
                terug += static_cast<char>(std::stoi(regel.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                terug += regel[i];
            }
        }
        if (!zacht)
            terug += '\n';
        begin = eind + 2;
    }
    EXPECT_EQ(terug, tekst + "\n");
}

TEST(Codering, HeaderTextsEncodeOnlyWhenNeeded) {
    EXPECT_EQ(HeaderTekst("Deelname Tour 2002", 9), "Deelname Tour 2002");
    const std::string lang =
        "Deelname Tour de France 2002 \xe2\x82\xac caf\xc3\xa9 " + std::string(80, 'y');
    const std::string kop = HeaderTekst(lang, 9);
    EXPECT_NE(kop.find("=?UTF-8?B?"), std::string::npos);
    std::size_t begin = 0;
    while (begin < kop.size()) {
        auto eind = kop.find("\r\n", begin);
        if (eind == std::string::npos)
            eind = kop.size();
        EXPECT_LE(eind - begin, 76u);
        begin = eind + 2;
    }
    // Decoded back (into Windows-1252): the euro sign is 0x80.
    std::string vouw = kop;
    for (auto pos = vouw.find("\r\n"); pos != std::string::npos; pos = vouw.find("\r\n"))
        vouw.erase(pos, 2);
    EXPECT_EQ(OntHeaderTekst(vouw),
              "Deelname Tour de France 2002 \x80 caf\xe9 " + std::string(80, 'y'));
    // Text that looks like an encoded word is encoded itself.
    EXPECT_NE(HeaderTekst("=?x?", 9), "=?x?");
}

} // namespace
} // namespace koersgok
