// The conversion pair between the pool's Windows-1252 bytes and QString, and the money,
// date and time texts.

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

#include "platform/tekst_qt.h"

using namespace koersgok;

// Builds every byte value 0..255 once, including 0 and the bytes Windows-1252 leaves unassigned.
TEST(NaarQt, EveryByteSurvivesTheRoundTrip) {
    std::string alle;
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    const QString qt = NaarQt(alle);
    // A size of exactly 256 rules out multi-byte decoding and dropped bytes. The round trip then
    // checks that each character maps back to its own byte.
    ASSERT_EQ(qt.size(), 256); // one character per byte, none lost, none merged
    EXPECT_EQ(NaarPool(qt), alle);
}

TEST(NaarQt, Windows1252CharactersAreTheRightOnes) {
    struct {
        const char* pool;
        QString qt;
    } gevallen[] = {
        {"\x80", QStringLiteral("\u20AC")}, // euro sign
        {"\x8A", QStringLiteral("\u0160")}, // S with caron
        {"\x93\x94", QStringLiteral("\u201C\u201D")},
        {"\xE9\xEB\xFC", QStringLiteral("\u00E9\u00EB\u00FC")},
        {"\xA9 \xAE", QStringLiteral("\u00A9 \u00AE")},
        {"\x81", QStringLiteral("\u0081")}, // no character in Windows-1252: kept as control
    };
    // Each pair is checked in both directions, so the table also pins down NaarPool for these
    // characters.
    for (const auto& g : gevallen) {
        EXPECT_EQ(NaarQt(g.pool), g.qt) << g.pool;
        EXPECT_EQ(NaarPool(g.qt), std::string(g.pool));
    }
    // The string_view is given length 3 so the NUL byte is part of the input. NaarQt must keep it
    // as QChar(0) rather than stop there.
    EXPECT_EQ(NaarQt(std::string_view("a\0b", 3)), QString(QStringLiteral("a")) + QChar(0) + 'b');
}

// Composed and decomposed (form D) input give the same bytes. Letters that have a byte keep it: é
// stays 0xE9 in "Sénéchal". Letters without one lose only the accent: "Łódź" gives L, 0xF3, d, z.
TEST(NaarPool, LettersWithoutAByteLoseTheAccentOtherCharactersBecomeQuestionMarks) {
    struct {
        QString qt;
        std::string pool;
    } gevallen[] = {
        {QStringLiteral("Łódź"), "L\xF3"
                                 "dz"},
        {QStringLiteral("Pogačar"), "Pogacar"},
        {QStringLiteral("Pogačar").normalized(QString::NormalizationForm_D), "Pogacar"},
        {QStringLiteral("Sénéchal").normalized(QString::NormalizationForm_D), "S\xE9n\xE9"
                                                                              "chal"},
        {QStringLiteral("日本"), "??"},
        {QStringLiteral("a\U0001F6B4b"), "a?b"}, // a character outside the BMP: one '?'
        {QStringLiteral("€ 5"), "\x80 5"},
        {QString(), ""},
    };
    // The empty QString must give an empty string, not a question mark.
    for (const auto& g : gevallen)
        EXPECT_EQ(NaarPool(g.qt), g.pool) << g.qt.toStdString();
}

// Amounts are in cents and the symbol is a pool byte string. 123456 gives "€ 1.234,56", with dots
// grouping thousands and a comma before the cents. The minus sign follows the symbol: -5 gives "€
// -0,05".
TEST(GeldQt, EuroSignOnScreen) {
    EXPECT_EQ(GeldQt(123456, "\x80"), QStringLiteral("\u20AC 1.234,56"));
    EXPECT_EQ(GeldQt(-5, "\x80"), QStringLiteral("\u20AC -0,05"));
    EXPECT_EQ(GeldQt(100000000, "f"), QStringLiteral("f 1.000.000,00"));
}

// Only dd-mm-yyyy with two-digit day and month and a real calendar date is accepted. 29-02-2004
// falls in a leap year; 29-02-2003 does not. An invalid QDate or QTime converts back to "".
TEST(DatumQt, PoolTextsAndPickerValues) {
    EXPECT_EQ(DatumQt("25-06-2002"), QDate(2002, 6, 25));
    EXPECT_EQ(DatumQt("29-02-2004"), QDate(2004, 2, 29));
    for (const char* fout : {"29-02-2003", "2002-06-25", "", "1-7-2002", "32-01-2002"})
        EXPECT_FALSE(DatumQt(fout).has_value()) << fout;
    EXPECT_EQ(DatumPool(QDate(2002, 7, 1)), "01-07-2002");
    EXPECT_EQ(DatumPool(QDate()), "");

    // Times need all of hh:mm:ss, and 24:00:00 is out of range.
    EXPECT_EQ(TijdQt("18:00:00"), QTime(18, 0, 0));
    EXPECT_EQ(TijdQt("00:00:59"), QTime(0, 0, 59));
    for (const char* fout : {"24:00:00", "18:00", "", "ab:cd:ef"})
        EXPECT_FALSE(TijdQt(fout).has_value()) << fout;
    EXPECT_EQ(TijdPool(QTime(9, 5, 7)), "09:05:07");
    EXPECT_EQ(TijdPool(QTime()), "");
}
