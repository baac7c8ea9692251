// Reading the version record of a program file.

#include <gtest/gtest.h>

#include <fstream>

#include "pool/versie.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"

using namespace koersgok;
using koersgok::test::Schrijf;
using koersgok::test::TijdelijkeMap;

namespace {

const std::string Prefix = "\\StringFileInfo\\041304E4\\";

// Builds a record whose translation entry matches Prefix, so the four texts are the ones read
// back; only the company name varies per call.
std::string Record(const std::string& bedrijf) {
    return MaakVersieRecord({{"\\VarFileInfo\\Translation", "041304E4"},
                             {Prefix + "CompanyName", bedrijf},
                             {Prefix + "FileVersion", "2.1.0"},
                             {Prefix + "ProductName", "Koersgok"},
                             {Prefix + "SpecialBuild", "proef"}});
}

} // namespace

// The test binary itself must carry a record; the expected version comes from the build via
// KOERSGOK_TEST_VERSIE, and an absent text reads as an empty string.
TEST(LeesVersieInfo, TheProgramCarriesItsOwnRecord) {
    TFileInfo info;
    LeesVersieInfo("/proc/self/exe", info);
    EXPECT_EQ(info.ProductName, "Koersgok");
    EXPECT_EQ(info.FileVersion, KOERSGOK_TEST_VERSIE);
    EXPECT_EQ(info.ProductVersion, KOERSGOK_TEST_VERSIE);
    EXPECT_EQ(info.CompanyName, "Het Koersgok-team");
    EXPECT_EQ(info.LegalCopyright, "\xA9 2026 Het Koersgok-team"); // Windows-1252
    EXPECT_EQ(info.InternalName, "koersgok");
    EXPECT_EQ(info.LegalTrademarks, "");
    EXPECT_EQ(EigenVersieRecord().substr(0, 1), "\x7F");
}

// Neither a marker without a record nor a missing path throws or clears anything: the preset
// CompanyName survives both calls.
TEST(LeesVersieInfo, AFileWithoutRecordLeavesInfoAsItWas) {
    TijdelijkeMap map;
    Schrijf(map / "kaal", std::string(100000, 'x') + "\x7F"
                                                     "KOERSGOK-VERSIE");
    TFileInfo info;
    info.CompanyName = "blijft";
    for (const auto& pad : {map / "kaal", map / "bestaat-niet"}) {
        LeesVersieInfo(pad, info);
        EXPECT_EQ(info.CompanyName, "blijft");
        EXPECT_EQ(info.ProductName, "");
    }
}

TEST(LeesVersieInfo, FindsTheRecordWhereverItLies) {
    // Before it a marker without a record (as in the code that searches for it), and the
    // record itself across the boundary of the blocks the file is read in.
    TijdelijkeMap map;
    // The terminating NUL is appended separately because a literal "\0" passed as a C string would
    // give an empty string; vals is 18 bytes in all.
    const std::string vals = std::string("\x7F"
                                         "KOERSGOK-VERSIE"
                                         "\x01",
                                         17) +
                             std::string(1, '\0');
    // Offsets cover the file start and both sides of the 1 MiB mark; at 1048536 the marker and 20
    // filler bytes end at 1048574, so the record starts 2 bytes before 1048576.
    for (std::size_t positie : {std::size_t{0}, std::size_t{(1u << 20) - 40},
                                std::size_t{(1u << 20) + 3}, std::size_t{3u << 20}}) {
        std::string inhoud(positie, 'a');
        inhoud += vals + std::string(20, 'b') + Record("Jansen & Zn") + std::string(5000, 'c');
        Schrijf(map / "prog", inhoud);
        TFileInfo info;
        // The preset text checks that reading a record resets fields it does not supply.
        info.Comments = "weg";
        LeesVersieInfo(map / "prog", info);
        EXPECT_EQ(info.CompanyName, "Jansen & Zn") << positie;
        EXPECT_EQ(info.FileVersion, "2.1.0");
        EXPECT_EQ(info.SpecialBuild, "proef");
        EXPECT_EQ(info.Comments, "") << "every field is emptied first";
    }
}

// The translation value is lowercase while the matching key is uppercase, yet that key is still
// chosen over the one under Prefix.
TEST(LeesVersieInfo, TextsComeFromTheFirstTranslation) {
    TijdelijkeMap map;
    Schrijf(map / "prog",
            MaakVersieRecord({{"\\VarFileInfo\\Translation", "040904b0"},
                              {Prefix + "ProductName", "verkeerd"},
                              {"\\StringFileInfo\\040904B0\\ProductName", "Engels"}}));
    TFileInfo info;
    LeesVersieInfo(map / "prog", info);
    EXPECT_EQ(info.ProductName, "Engels");
}

// Without a Translation entry the texts under Prefix are ignored and info stays untouched.
TEST(LeesVersieInfo, ARecordWithoutTranslationIsNoRecord) {
    TijdelijkeMap map;
    Schrijf(map / "prog", MaakVersieRecord({{Prefix + "ProductName", "x"}}));
    TFileInfo info;
    info.ProductName = "blijft";
    LeesVersieInfo(map / "prog", info);
    EXPECT_EQ(info.ProductName, "blijft");
}
