// The participant import: a table of file shapes, the problems each row can have, the pool's
// capacity, and the round trip from the participant list's export back into an empty pool.

#include <gtest/gtest.h>

#include "participants/deelnemerimport.h"
#include "participants/un_qr_deelnemers.h"
#include "pool/betaald.h"
#include "pool/tekst.h"
#include "rapport/csv.h"
#include "rapport/xlsx.h"
#include "rapport/xlsxlezer.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/zipmaker.h"

namespace koersgok {
namespace {

using namespace test;

// Three picks, two reserves, a rider, a team and a text question; six riders, two teams and
// one participant.
std::unique_ptr<Poule> KleinePoule(const std::filesystem::path& map = ".") {
    auto p = NieuwePoule(map);
    TSysteem& s = p->Systeem;
    s.RennersPerDeelnemer = 3;
    s.AantalReserves = 2;
    s.Adresregel1 = "Straat";
    s.Adresregel2 = "Woonplaats";
    // Every description is cleared first so that only questions 1 to 3 exist. Their kinds (Soort
    // 0, 1 and 2) are the rider, team and text questions.
    for (int k = 1; k <= MaxVragen; ++k)
        s.ExtraVragen[k].Omschrijving = "";
    s.ExtraVragen[1].Omschrijving = "Wie wint?";
    s.ExtraVragen[1].Soort = 0;
    s.ExtraVragen[2].Omschrijving = "Beste ploeg";
    s.ExtraVragen[2].Soort = 1;
    s.ExtraVragen[3].Omschrijving = "Aantal uitvallers";
    s.ExtraVragen[3].Soort = 2;
    ZetPloeg(*p, 1, "Ploeg Noord");
    ZetPloeg(*p, 2, "Ploeg Zuid");
    // Riders 1 to 3 are on team 1 with bibs 1 to 3, and riders 4 to 6 are on team 2 with bibs 11
    // to 13. A bib therefore differs from the rider number only for the second team.
    ZetRenner(*p, 1, "Jan Bakker", 1, "1");
    ZetRenner(*p, 2, "Piet Smit", 1, "2");
    ZetRenner(*p, 3, "Kees Visser", 1, "3");
    ZetRenner(*p, 4, "Joost Mulder", 2, "11");
    ZetRenner(*p, 5, "Bram de Boer", 2, "12");
    // The accented name is stored as a Windows-1252 byte.
    ZetRenner(*p, 6, "Andr\xE9 Jansen", 2, "13");
    // Slot 1 is taken, so every import starts at slot 2 and can meet an existing name.
    ZetDeelnemer(*p, 1, "Bestaand", {1, 2, 3});
    return p;
}

// The participants from slot 2 on: "name|address 1|address 2|e-mail|picks|reserves|answers".
std::string Nieuwe(const Poule& p) {
    std::string uit;
    // The walk starts at slot 2 so the participant that was already there never shows up in the
    // comparisons.
    for (int slot = 2; slot <= p.Deelnemers.Grootte(); ++slot) {
        const TDeelnemer& d = p.Deelnemers[slot];
        if (!Bezet(d))
            continue;
        // Texts are stored as Windows-1252 and converted, so the expectations can be written in
        // UTF-8.
        uit += Cp1252NaarUtf8(d.Naam.str() + "|" + d.Adres1.str() + "|" + d.Adres2.str() + "|" +
                              d.Email.str() + "|");
        for (int i = 1; i <= 3; ++i)
            uit += std::to_string(d.Renners[i]) + (i < 3 ? "," : "|");
        // Reserves are kept at the top of `Renners`, counting down: index 50 holds reserve 1 and
        // index 49 holds reserve 2.
        uit += std::to_string(d.Renners[50]) + "," + std::to_string(d.Renners[49]) + "|";
        for (int k = 1; k <= 3; ++k)
            uit += d.Antwoorden[k].str() + (k < 3 ? "," : "\n");
    }
    return uit;
}

struct Geval {
    const char* naam;
    // Bytes that form a zip are read as a workbook, and any other bytes as CSV text.
    std::string bytes; // a CSV text or a workbook
    std::string deelnemers;
};

TEST(ImporteerDeelnemers, FileShapes) {
    // The heading uses the pool's own captions "Straat" and "Woonplaats" for the two address
    // columns.
    const std::string kop = "Naam;Straat;Woonplaats;E-mail;Inleg betaald;Renner 1;Renner 2;"
                            "Renner 3;Reserve 1;Reserve 2;Vraag 1;Vraag 2;Vraag 3\n";
    // For the expected Anna row, "1" and the bibs "11" and "12" are resolved by bib and give
    // riders 1, 4 and 5. "Piet Smit" and "kees" are matched by name without regard to case and
    // give riders 2 and 3. The rider answer "Jansen" gives rider 6, the team answer "Zuid" gives
    // team 2, and "42" stays text.
    const std::string anna = "Anna|Dorpsstraat 1|Utrecht|a@x.nl|1,2,3|4,5|6,2,42\n";
    // Each case checks only the stored participants, so a paid "ja" shows up nowhere in these
    // expectations. In the workbook case the shared strings 0, 1 and 2 are "Naam", "Renner 1" and
    // "Anna". Bib 11 gives rider 4, and the 7 under "Vraag 3" is stored as the text "7".
    const Geval gevallen[] = {
        {"semicolons",
         kop + "Anna;Dorpsstraat 1;Utrecht;a@x.nl;ja;1;Piet Smit;kees;11;12;Jansen;Zuid;42\n",
         anna},
        {"commas",
         "Naam,Straat,Woonplaats,E-mail,Inleg betaald,Renner 1,Renner 2,Renner 3,Reserve 1,"
         "Reserve 2,Vraag 1,Vraag 2,Vraag 3\n"
         "Anna,Dorpsstraat 1,Utrecht,a@x.nl,ja,1,Piet Smit,kees,11,12,Jansen,Zuid,42\n",
         anna},
        {"a quoted separator", "Naam;Straat\n\"Vries; Jan de\";\"Straat 1; achter\"\n",
         "Vries; Jan de|Straat 1; achter|||0,0,0|0,0|,,\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFNaam;Straat\nJos\xC3\xA9;Caf\xC3\xA9 1\n",
         "Jos\xC3\xA9|Caf\xC3\xA9 1|||0,0,0|0,0|,,\n"},
        {"Windows-1252", "Naam;Straat\nJos\xE9;Caf\xE9 1\n",
         "Jos\xC3\xA9|Caf\xC3\xA9 1|||0,0,0|0,0|,,\n"},
        {"a missing column", "Naam;Renner 1\nAnna;1\n", "Anna||||1,0,0|0,0|,,\n"},
        {"riders without case and accents", "Naam;Renner 1;Renner 2\nAnna;andre jansen;PIET\n",
         "Anna||||6,2,0|0,0|,,\n"},
        {"an unknown column ignored",
         "Tijdstempel;Naam;Opmerking;Vraag 9;Vraag 72\n1-1-2026;Anna;hoi;x;y\n",
         "Anna||||0,0,0|0,0|,,\n"},
        {"a row with fewer cells", "Naam;Straat;Woonplaats;Renner 1\nAnna;Kerkweg\n",
         "Anna|Kerkweg|||0,0,0|0,0|,,\n"},
        {"a heading in another order", "Renner 2;E-mail;Vraag 1;Naam;Renner 1\n3;a@x.nl;1;Anna;2\n",
         "Anna|||a@x.nl|2,3,0|0,0|1,,\n"},
        {"generic address headings and any case", "NAAM;adres 1;Adres  2;email\nAnna;A;B;c@d\n",
         "Anna|A|B|c@d|0,0,0|0,0|,,\n"},
        {"the heading under the export's page header",
         "Tour;;\nOverzicht deelnemers\n\nNaam;Straat\nAnna;X\n", "Anna|X|||0,0,0|0,0|,,\n"},
        {"a workbook",
         MaakXlsx(
             R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>Vraag 3</t></is></c></row>)"
             R"(<row r="2"><c r="A2" t="s"><v>2</v></c><c r="B2"><v>11</v></c><c r="C2"><v>7</v></c></row>)",
             {"Naam", "Renner 1", "Anna"}),
         "Anna||||4,0,0|0,0|,,7\n"},
    };
    for (const Geval& g : gevallen) {
        // Each case gets a fresh pool so its row always lands in slot 2.
        auto p = KleinePoule();
        Betalingen b;
        const Rekenblad blad = IsZip(g.bytes) ? LeesXlsx(g.bytes).blad : LeesCsv(g.bytes);
        const DeelnemerImport uit = ImporteerDeelnemers(*p, b, blad);
        EXPECT_TRUE(uit.gelezen) << g.naam;
        // The case name is streamed so a failure names its file shape.
        EXPECT_EQ(Nieuwe(*p), g.deelnemers) << g.naam;
    }
}

TEST(ImporteerDeelnemers, WithoutANameColumnNothingIsRead) {
    auto p = KleinePoule();
    const std::string voor = Nieuwe(*p);
    Betalingen b;
    // "Naam 1" is not taken for "Naam", so the file has no name column.
    const DeelnemerImport uit = ImporteerDeelnemers(*p, b, LeesCsv("Naam 1;Straat\nAnna;X\n"));
    EXPECT_FALSE(uit.gelezen);
    // When nothing is read, the pool is left exactly as it was.
    EXPECT_EQ(Nieuwe(*p), voor);
    ASSERT_FALSE(uit.meldingen.empty());
    EXPECT_NE(uit.meldingen.back().find("\"Naam\" ontbreekt"), std::string::npos);
    // With no rows read, the full report holds only the file-level messages.
    EXPECT_EQ(DeelnemerImportVerslag(uit, false), uit.meldingen);
}

TEST(ImporteerDeelnemers, EveryRowWithAProblemIsReported) {
    auto p = KleinePoule();
    // Both names fold to "muller", so the "Müller" on row 12 matches both riders and neither is
    // taken.
    ZetRenner(*p, 7, "Tom Muller", 2, "21");
    ZetRenner(*p, 8, "Tim Muller", 2, "22");
    Betalingen b;
    const std::string csv =
        "Naam;Inleg betaald;Renner 1;Renner 2;Renner 3;Renner 4;Reserve 1;Reserve 2;Vraag 1;"
        "Vraag 2;Opmerking\n"
        "Goed;ja;1;2;3;;11;12;1;Noord;\n"                      // 2
        "Dubbel;nee;1;Jan Bakker;Onbekend;;;;Niemand;Oost;\n"  // 3
        "Ook reserve;;1;2;3;;2;;;;\n"                          // 4
        "Te veel;;1;2;3;11;;;;;\n"                             // 5
        "bestaand ;;;;;;;;;;\n"                                // 6
        "GOED;;;;;;;;;;\n"                                     // 7
        ";;1;;;;;;;;iets\n"                                    // 8
        ";;;;;;;;;;\n"                                         // 9: empty, skipped
        "Misschien;soms;;;;;;;;;\n"                            // 10
        "Een naam van meer dan dertig tekens lang;;;;;;;;;;\n" // 11
        "Twijfel;;M\xC3\xBCller;;;;;;;;\n";                    // 12
    const DeelnemerImport uit = ImporteerDeelnemers(*p, b, LeesCsv(csv));
    ASSERT_TRUE(uit.gelezen);
    // The warning count of 6 counts rows, not warnings: rows 3, 4, 5, 10, 11 and 12, although row
    // 3 alone has four. Rows 6 and 7 count as already present: "bestaand " matches slot 1 once
    // trimmed and without regard to case, and "GOED" matches the "Goed" added earlier from the
    // same file. Row 9 counts nowhere.
    EXPECT_EQ(DeelnemerImportSamenvatting(uit),
              "Toegevoegd: 7; al aanwezig: 2; geweigerd: 1; waarschuwingen: 6.");
    // Only file-level findings appear here. "Renner 4" is not listed as unused, because it is read
    // as an extra pick.
    EXPECT_EQ(uit.meldingen, (std::vector<std::string>{"Kopregel: regel 1.",
                                                       "Niet gebruikte kolommen: Opmerking."}));
    const std::vector<std::string> problemen = {
        "Kopregel: regel 1.",
        "Niet gebruikte kolommen: Opmerking.",
        "Toegevoegd: 7; al aanwezig: 2; geweigerd: 1; waarschuwingen: 6.",
        "Regel 3: Dubbel toegevoegd.",
        "  - Renner 2 \"Jan Bakker\": Jan Bakker is twee keer opgegeven, de tweede keer is "
        "weggelaten.",
        "  - Renner 3 \"Onbekend\" is niet gevonden.",
        "  - Vraag 1 \"Niemand\" is niet gevonden.",
        "  - Vraag 2 \"Oost\": ploeg niet gevonden.",
        "Regel 4: Ook reserve toegevoegd.",
        "  - Reserve 1 \"2\": Piet Smit is zowel gekozen als reserve.",
        "Regel 5: Te veel toegevoegd.",
        "  - Er zijn meer renners opgegeven dan de 3 gevraagde: de eerste 3 zijn genomen.",
        "Regel 6: deelnemer bestaand bestaat al, niet toegevoegd.",
        "Regel 7: deelnemer GOED bestaat al, niet toegevoegd.",
        "Regel 8: geen naam, niet toegevoegd.",
        "Regel 10: Misschien toegevoegd.",
        "  - Inleg betaald \"soms\" is geen ja of nee: niet betaald.",
        "Regel 11: Een naam van meer dan dertig t toegevoegd.",
        "  - Naam langer dan 30 tekens, ingekort tot \"Een naam van meer dan dertig t\".",
        "Regel 12: Twijfel toegevoegd.",
        "  - Renner 1 \"M\xFCller\" past op meerdere renners (Tom Muller, Tim Muller), niet "
        "opgenomen.",
    };
    // Passing `true` keeps the file messages and the summary, then only the rows with a problem,
    // so row 2 is left out.
    EXPECT_EQ(DeelnemerImportVerslag(uit, true), problemen);
    const std::vector<std::string> alles = DeelnemerImportVerslag(uit, false);
    // With `false`, the row lines follow the two messages and the summary, so row 2 is at index 3.
    // Row 2 is the only extra line.
    EXPECT_EQ(alles.at(3), "Regel 2: Goed toegevoegd.");
    EXPECT_EQ(alles.size(), problemen.size() + 1);

    // What was stored: the good row whole; the second Jan Bakker left out; the first three
    // picks of four; the pick that is also a reserve kept in both.
    EXPECT_EQ(Nieuwe(*p), "Goed||||1,2,3|4,5|1,1,\n"
                          "Dubbel||||1,0,0|0,0|,,\n"
                          "Ook reserve||||1,2,3|2,0|,,\n"
                          "Te veel||||1,2,3|0,0|,,\n"
                          "Misschien||||0,0,0|0,0|,,\n"
                          "Een naam van meer dan dertig t||||0,0,0|0,0|,,\n"
                          "Twijfel||||0,0,0|0,0|,,\n");
    // Who paid: only "ja".
    EXPECT_TRUE(b.Betaald(*p, 2));
    // Slot 3 holds "Dubbel", whose "nee" leaves it unpaid. The dropped second pick on that row
    // leaves its place empty rather than moving the next pick up.
    EXPECT_FALSE(b.Betaald(*p, 3));
    EXPECT_EQ(uit.betaald, 1);
}

TEST(ImporteerDeelnemers, RowsBeyondTheFreeSlotsAreRefusedAndReported) {
    auto p = KleinePoule();
    // Setting the size to `MaxDeelnemers` and then counting the slots with begin and end gives the
    // real capacity used below.
    p->Deelnemers.ZetGrootte(MaxDeelnemers); // every slot a pool can have
    const int plaatsen =
        static_cast<int>(std::distance(p->Deelnemers.begin(), p->Deelnemers.end()));
    // All but the last two slots are filled, so exactly two rows fit.
    for (int slot = 2; slot <= plaatsen - 2; ++slot)
        p->Deelnemers[slot].Naam = "D" + std::to_string(slot);
    Betalingen b;
    const DeelnemerImport uit =
        ImporteerDeelnemers(*p, b, LeesCsv("Naam\nEen\nTwee\nDrie\nVier\n"));
    EXPECT_EQ(uit.Aantal(DeelnemerUitkomst::Toegevoegd), 2);
    EXPECT_EQ(uit.Aantal(DeelnemerUitkomst::Geweigerd), 2);
    EXPECT_EQ(p->Deelnemers[plaatsen - 1].Naam.str(), "Een");
    EXPECT_EQ(p->Deelnemers[plaatsen].Naam.str(), "Twee");
    const std::string vol = "Regel 4: Drie niet toegevoegd: de poule is vol (" +
                            std::to_string(plaatsen) + " deelnemers).";
    EXPECT_EQ(uit.regels.at(2).tekst, std::vector<std::string>{vol});
}

// With the first 999 slots taken, the rows go to slots 1000 and up.
TEST(ImporteerDeelnemers, RowsBeyondSlot999GrowThePool) {
    auto p = KleinePoule();
    // The pool grows one slot per added row and not beyond, which gives 1001 for two rows.
    for (int slot = 2; slot <= BasisDeelnemers; ++slot)
        p->Deelnemers[slot].Naam = "D" + std::to_string(slot);
    Betalingen b;
    const DeelnemerImport uit = ImporteerDeelnemers(*p, b, LeesCsv("Naam\nEen\nTwee\n"));
    EXPECT_EQ(uit.Aantal(DeelnemerUitkomst::Toegevoegd), 2);
    ASSERT_EQ(p->Deelnemers.Grootte(), 1001);
    EXPECT_EQ(p->Deelnemers[1000].Naam.str(), "Een");
    EXPECT_EQ(p->Deelnemers[1001].Naam.str(), "Twee");
}

TEST(ImporteerDeelnemers, FillsTheLowestFreeSlots) {
    auto p = KleinePoule();
    // Slot 3 is taken beforehand, so "B" has to skip it and lands in slot 4.
    ZetDeelnemer(*p, 3, "Derde", {});
    Betalingen b;
    ImporteerDeelnemers(*p, b, LeesCsv("Naam\nA\nB\n"));
    EXPECT_EQ(p->Deelnemers[2].Naam.str(), "A");
    EXPECT_EQ(p->Deelnemers[3].Naam.str(), "Derde");
    EXPECT_EQ(p->Deelnemers[4].Naam.str(), "B");
}

// A pool whose participants have everything the export writes: both address fields with
// separators and quotes, accents, formula-like texts, paid ticks, riders of the same name told
// apart by their bib, a rider without a bib, and names that contain others ("Renner 1" in
// "Renner 10").
std::unique_ptr<Poule> RondgangPoule(const std::filesystem::path& map) {
    auto p = KleinePoule(map);
    p->Systeem.RennersPerDeelnemer = 5;
    p->Systeem.AantalReserves = 3;
    // Even-numbered riders go to team 1 and odd-numbered riders to team 2, each with bib 100 plus
    // the number.
    for (int r = 7; r <= 40; ++r)
        ZetRenner(*p, r, "Renner " + std::to_string(r), 1 + r % 2, std::to_string(100 + r));
    // Rider 41 shares its name with rider 2 and differs only by bib 77.
    ZetRenner(*p, 41, "Piet Smit", 2, "77"); // a second Piet Smit
    ZetRenner(*p, 42, "Zonder Rugnummer", 2, "");
    // After the wipe, slots 1 to 300 are filled, including slot 1.
    WisDeelnemers(*p);
    for (int d = 1; d <= 300; ++d) {
        TDeelnemer& dn = p->Deelnemers[d];
        // Every seventh name starts with "=", like a spreadsheet formula, and carries an accent.
        dn.Naam = (d % 7 == 0 ? "=Jos\xE9 " : "Deelnemer ") + std::to_string(d);
        // Every third address holds a semicolon and quotes, and the others hold a comma, so both
        // CSV separators need quoting.
        dn.Adres1 = d % 3 == 0 ? "Kerkweg 1; achter \"B\"" : "Laan, " + std::to_string(d);
        dn.Adres2 = "Caf\xE9 " + std::to_string(d % 11);
        dn.Email = "d" + std::to_string(d) + "@voorbeeld.nl";
        const int picks = d % 6; // 0..5
        // Consecutive picks and reserves step by 5 modulo 42, and 5 shares no factor with 42, so
        // no rider repeats within one participant. For d = 1 there is one pick, 1 + 6 % 42 = 7,
        // and one reserve, 1 + 11 % 42 = 12, stored at index 50.
        for (int i = 1; i <= picks; ++i)
            dn.Renners[i] = 1 + (d + 5 * i) % 42;
        const int reserves = d % 4; // 0..3, not among the picks
        for (int k = 1; k <= reserves; ++k)
            dn.Renners[51 - k] = 1 + (d + 5 * (picks + k)) % 42;
        dn.Antwoorden[1] = std::to_string(1 + d % 42);
        dn.Antwoorden[2] = std::to_string(1 + d % 2);
        // Every fifth text answer starts with a minus sign.
        dn.Antwoorden[3] = d % 5 == 0 ? "-3 of meer" : std::to_string(d % 9);
    }
    return p;
}

TEST(ImporteerDeelnemers, TheExportImportsBackAsTheSameParticipants) {
    TijdelijkeMap bron, doel;
    auto p = RondgangPoule(bron.pad());
    Betalingen betaald;
    // Participants 1, 5, 9 and so on up to 297 are marked paid, 75 in all.
    for (int d = 1; d <= 300; d += 4)
        betaald.Zet(*p, d, true);
    // The marks must be written to file without error, because the list built next reads them from
    // there.
    ASSERT_FALSE(SchrijfBetalingen(*p, betaald));
    const auto lijst = BouwDeelnemerlijst(*p, DeelnemerlijstOpties{});
    ASSERT_TRUE(lijst);
    // The semicolon CSV is the reference that each of the three round trips must reproduce.
    const std::string verwacht = rapport::CsvTekst(*lijst);
    const auto xlsx = rapport::XlsxInhoud(*lijst);
    ASSERT_FALSE(xlsx.fout);

    const struct {
        const char* naam;
        std::string bytes;
    } bestanden[] = {
        {"CSV with semicolons", verwacht},
        {"CSV with commas", rapport::CsvTekst(*lijst, rapport::CsvScheiding::Komma)},
        {"Excel", xlsx.inhoud},
    };
    for (const auto& f : bestanden) {
        // The target folder is emptied for each format so no files from the previous one remain.
        std::filesystem::remove_all(doel.pad());
        std::filesystem::create_directories(doel.pad());
        auto q = RondgangPoule(doel.pad());
        WisDeelnemers(*q);
        const GelezenBlad blad = [&] {
            // The temporary stream is closed at the end of the statement, so the file is complete
            // before it is read. The reader detects the format from the file itself.
            std::ofstream(doel / "invoer", std::ios::binary) << f.bytes;
            return LeesRekenbladBestand(doel / "invoer");
        }();
        ASSERT_TRUE(blad.gelezen) << f.naam;
        Betalingen b;
        const DeelnemerImport uit = ImporteerDeelnemers(*q, b, blad.blad);
        EXPECT_EQ(DeelnemerImportSamenvatting(uit),
                  "Toegevoegd: 300; al aanwezig: 0; geweigerd: 0; waarschuwingen: 0.")
            << f.naam;
        // The imported participants and payments must be saved without error before they are
        // reloaded.
        ASSERT_FALSE(SlaDeelnemerImportOp(*q, b, uit)) << f.naam;
        // Read back from the files as the program starts.
        auto geladen = RondgangPoule(doel.pad());
        ASSERT_TRUE(LeesDeelnemers(*geladen)) << f.naam;
        const auto terug = BouwDeelnemerlijst(*geladen, DeelnemerlijstOpties{});
        ASSERT_TRUE(terug) << f.naam;
        EXPECT_EQ(rapport::CsvTekst(*terug), verwacht) << f.naam;
    }
}

} // namespace
} // namespace koersgok
