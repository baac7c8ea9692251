// Text helpers: trimming, right part, numbers, Windows-1252 and money.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pool/tekst.h"
#include "pool/utf8.h"

using namespace koersgok;

TEST(TrimRechts, RemovesOnlyTrailingSpaces) {
    struct {
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"  Jan  ", "  Jan"}, {"   ", ""},           {"", ""},
        {"Jan\t", "Jan\t"},   {"Jan \t ", "Jan \t"}, {"a b", "a b"},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(TrimRechts(g.in), g.uit) << '"' << g.in << '"';
}

TEST(RechtsDeel, LastCharactersOrTheWholeText) {
    EXPECT_EQ(RechtsDeel("25%", 1), "%");
    EXPECT_EQ(RechtsDeel("25%", 5), "25%");
    EXPECT_EQ(RechtsDeel("25%", 3), "25%");
    EXPECT_EQ(RechtsDeel("25%", 0), "");
    EXPECT_EQ(RechtsDeel("", 2), "");
}

TEST(HoofdlettersAZ, OnlyAsciiLettersChange) {
    EXPECT_EQ(HoofdlettersAZ("abz ABZ 1-\xe9"), "ABZ ABZ 1-\xe9");
}

// The one fold of lists, sorts and name matches: accents and case gone, the letters that
// stand for two written as both (as in "Strasse", "Aebelo", "Thorsson").
TEST(Grondvorm, PlainSmallLettersAndTheTwoLetterOnes) {
    struct {
        const char* in;
        const char* uit;
    } gevallen[] = {
        {"Jan de Vries", "jan de vries"},
        {"\xC9mile \xC7\xE0\xE7", "emile cac"},      // Émile Çàç
        {"\x8A\x9A\x8E\x9E\x9F\xFF\xDD", "sszzyyy"}, // Šš Žž Ÿÿ Ý
        {"\xD0\xF0\xD8\xF8\xD1\xF1", "ddoonn"},      // Ðð Øø Ññ
        {"\xC6"
         "bel\xF8 \xE6",
         "aebelo ae"}, // Æbelø æ
        {"\x8C"
         "uvre \x9C",
         "oeuvre oe"}, // Œuvre œ
        {"Stra\xDF"
         "e",
         "strasse"},                              // Straße
        {"\xDE\xF3rsson \xFE", "thorsson th"},    // Þórsson þ
        {"1-2 \xD7 \x80 _[", "1-2 \xD7 \x80 _["}, // × € and signs stay
        {"", ""},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Grondvorm(g.in), g.uit) << g.in;
    EXPECT_EQ(KleineLetter(0xC6), 0xE6);
    EXPECT_EQ(KleineLetter(0xDE), 0xFE);
    EXPECT_EQ(KleineLetter(0xD7), 0xD7); // ×
    EXPECT_EQ(KleineLetter(0x8C), 0x9C);
    EXPECT_EQ(KleineLetter(0x9F), 0xFF);
}

TEST(VergelijkAlfabetisch, LettersFirstThenCaseThenBytes) {
    std::vector<std::string> namen = {"Zoet",
                                      "\xC6rt",
                                      "Aebi",
                                      "adam",
                                      "Adam",
                                      "\xC9lan",
                                      "Elan",
                                      "Stra\xDF"
                                      "e",
                                      "Strasse",
                                      "Thor",
                                      "\xDE"
                                      "or",
                                      "Ode",
                                      "\x8C"
                                      "de"};
    std::stable_sort(namen.begin(), namen.end(), [](const std::string& a, const std::string& b) {
        return VergelijkAlfabetisch(a, b) < 0;
    });
    const std::vector<std::string> verwacht = {"Adam",
                                               "adam",
                                               "Aebi",
                                               "\xC6rt",
                                               "Elan",
                                               "\xC9lan",
                                               "Ode",
                                               "\x8C"
                                               "de",
                                               "Strasse",
                                               "Stra\xDF"
                                               "e",
                                               "Thor",
                                               "\xDE"
                                               "or",
                                               "Zoet"};
    EXPECT_EQ(namen, verwacht);
    EXPECT_EQ(VergelijkAlfabetisch("Jan", "Jan"), 0);
    EXPECT_LT(VergelijkAlfabetisch("Jan", "Jan de Vries"), 0);
    EXPECT_GT(VergelijkAlfabetisch("jan", "Jan"), 0);
}

TEST(IsUtf8, WellFormedOnly) {
    struct {
        std::string bytes;
        bool utf8;
    } gevallen[] = {
        {"", true},
        {"plain ASCII", true},
        {"Poga\xC4\x8D"
         "ar \xE2\x82\xAC \xF0\x9F\x9A\xB4",
         true},                      // č € 🚴
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF
        {"Caf\xE9", false},          // Windows-1252 é
        {"\xC0\x80", false},         // overlong NUL
        {"\xC1\xBF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong '/'
        {"\xF0\x80\x80\xAF", false}, // overlong '/'
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xE2\x82", false}, // cut off
        {"\xE2\x28\xAC", false},
        {"\x80", false}, // lone continuation
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(IsUtf8(g.bytes), g.utf8) << testing::PrintToString(g.bytes);
}

TEST(HtmlTekst, EscapesTheFourMarkupCharactersOnly) {
    EXPECT_EQ(HtmlTekst("<b>&\"x\""), "&lt;b&gt;&amp;&quot;x&quot;");
    EXPECT_EQ(HtmlTekst("&amp;"), "&amp;amp;"); // an entity in pool text is text
    EXPECT_EQ(HtmlTekst("Zo\xEB l'\x80"), "Zo\xEB l'\x80");
    EXPECT_EQ(HtmlTekst(""), "");
}

// The one reading of stored and received numbers: leading blanks and a sign, then digits
// up to the end. A trailing blank makes no number.
TEST(LeesGetal, LeadingBlanksSignDigitsAndNothingElse) {
    struct {
        const char* in;
        std::optional<std::int32_t> uit;
    } gevallen[] = {
        {"12", 12},
        {" 7", 7},
        {"   -7", -7},
        {"+7", 7},
        {"007", 7},
        {"0", 0},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"7 ", std::nullopt},
        {" 42 ", std::nullopt},
        {"\t7", std::nullopt},
        {"7\t", std::nullopt},
        {"12x", std::nullopt},
        {"12,5", std::nullopt},
        {"1 2", std::nullopt},
        {"+ 7", std::nullopt},
        {"+-7", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LeesGetal(g.in), g.uit) << '"' << g.in << '"';
    EXPECT_EQ(LeesGetal("abc", 25), 25);
    EXPECT_EQ(LeesGetal("7 ", 25), 25);
}

// What a user typed into a dialog field: the blanks around it do not matter.
TEST(LeesGetypteGetal, BlanksAroundTheTypedNumberAreDropped) {
    struct {
        const char* in;
        std::optional<std::int32_t> uit;
    } gevallen[] = {
        {"15 ", 15},           {"  15  ", 15},         {"-3 ", -3},
        {"1 5", std::nullopt}, {"15x ", std::nullopt}, {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LeesGetypteGetal(g.in), g.uit) << '"' << g.in << '"';
    EXPECT_EQ(LeesGetypteGetal(" x ", 1000), 1000);
    EXPECT_EQ(ZonderBlanken("  a b  "), "a b");
}

TEST(Cp1252, AllBytesSurviveTheRoundTrip) {
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    const std::string utf8 = Cp1252NaarUtf8(alle);
    EXPECT_EQ(Utf8NaarCp1252(utf8), alle);
    EXPECT_EQ(Cp1252NaarUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(Cp1252NaarUtf8("M\xFCller"), "M\xC3\xBCller");
    EXPECT_EQ(Cp1252NaarUtf8("\x81"), "\xC2\x81"); // no character: the C1 control
}

// Names as riders and participants write them: a letter Windows-1252 lacks becomes its
// letter without the accent it cannot show, letters it has stay as they are.
TEST(Cp1252, LettersWithoutAByteBecomeTheirBaseLetter) {
    struct {
        const char* utf8;
        const char* cp1252;
    } gevallen[] = {
        {"Tadej Poga\u010Dar", "Tadej Pogacar"},
        {"Primo\u017E Rogli\u010D", "Primo\x9E Roglic"},   // ž is in Windows-1252
        {"Micha\u0142 Kwiatkowski", "Michal Kwiatkowski"}, // ł has no decomposition
        {"\u0141ukasz Wi\u015Bniowski", "Lukasz Wisniowski"},
        {"Zden\u011Bk \u0160tybar", "Zdenek \x8Atybar"},
        {"Ji\u0159\u00ED Hude\u010Dek", "Jir\xED Hudecek"},
        {"Serghei \u021Avetcov", "Serghei Tvetcov"},               // T with comma below
        {"\u015Eerban \u0218tef\u0103nescu", "Serban Stefanescu"}, // cedilla and comma
        {"Feritcan \u015Eaml\u0131", "Feritcan Samli"},            // dotless i
        {"O\u011Fuzhan Tiryaki", "Oguzhan Tiryaki"},
        {"Gerg\u0151 Kov\u00E1cs", "Gergo Kov\xE1"
                                   "cs"}, // ő loses its double acute
        {"Jo\u00E3o Almeida", "Jo\xE3o Almeida"},
        {"\u0110or\u0111e", "Dorde"},
        {"Nguy\u1EC5n", "Nguy\xEAn"}, // ễ keeps the circumflex that Windows-1252 has
        // Decomposed text (an accent as a separate combining mark).
        {"Pogac\u030Car", "Pogacar"},
        {"Se\u0301ne\u0301chal", "S\xE9n\xE9"
                                 "chal"},
        {"\u0301x", "x"}, // a mark with no letter before it is left out
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(Utf8NaarCp1252(g.utf8), g.cp1252) << g.utf8;
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks) {
    EXPECT_EQ(Utf8NaarCp1252("\xE2\x82\xAC 5"), "\x80 5");
    EXPECT_EQ(Utf8NaarCp1252("\xCE\xB1x"), "?x");         // Greek alpha
    EXPECT_EQ(Utf8NaarCp1252("\xF0\x9F\x9A\xB2!"), "?!"); // bicycle emoji
    EXPECT_EQ(Utf8NaarCp1252("a\xFF"
                             "b"),
              "a?b"); // invalid UTF-8
}

// What a mail or a pool from elsewhere may hold, as it reaches the terminal.
TEST(ZonderStuurtekens, NoControlCharacterReachesTheTerminal) {
    const struct {
        std::string in, uit;
    } gevallen[] = {
        {"Piet \xC3\xBC \xE2\x82\xAC", "Piet \xC3\xBC \xE2\x82\xAC"}, // letters stay
        {"\x1B]0;titel\x07Hallo", "]0;titelHallo"},                   // OSC: window title
        {"\x1B[2J\x1B[31mrood", "[2J[31mrood"},                       // CSI: clear, colour
        {"a\tb\r\nc", "a b  c"},                                      // white space: a space
        {std::string("a\0b\x7F", 4), "ab"},                           // NUL and DEL
        {"\xC2\x9B"
         "31mx\xC2\x85y",
         "31mxy"},                            // C1: CSI, NEL
        {Cp1252NaarUtf8("\x81\x8D\x9D"), ""}, // C1 from Windows-1252
        {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},     // not a control
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(ZonderStuurtekens(g.in), g.uit) << g.in;
}

TEST(GeldTekst, ThousandsAndCents) {
    EXPECT_EQ(GeldTekst(123456, "\x80"), "\x80 1.234,56");
    EXPECT_EQ(GeldTekst(5, "\x80"), "\x80 0,05");
    EXPECT_EQ(GeldTekst(0, "f"), "f 0,00");
    EXPECT_EQ(GeldTekst(100000000, "$"), "$ 1.000.000,00");
    EXPECT_EQ(GeldTekst(-1250, "\x80"), "\x80 -12,50");
}

#include "pool/datum.h"

TEST(Datum, DdMmYyyyOnlyWhenValid) {
    using namespace std::chrono;
    EXPECT_EQ(LeesDatum("25-06-2002"), (Datum{year(2002), month(6), day(25)}));
    EXPECT_EQ(LeesDatum("29-02-2004"), (Datum{year(2004), month(2), day(29)}));
    for (const char* fout :
         {"29-02-2003", "32-01-2002", "1-1-2002", "", "25/06/2002", "ab-cd-efgh"})
        EXPECT_FALSE(LeesDatum(fout)) << fout;
    EXPECT_EQ(DatumTekst(Datum{year(2002), month(7), day(1)}), "01-07-2002");
    EXPECT_EQ(DatumTekst(PlusDagen(Datum{year(2002), month(12), day(31)}, 1)), "01-01-2003");
    EXPECT_EQ(LeesTijd("18:00:00"), 18 * 3600);
    EXPECT_FALSE(LeesTijd("24:00:00"));
    EXPECT_EQ(TijdTekst(3661), "01:01:01");
}
