// Pools beyond 999 participants: Koersgok.Gok and .Uit keep the first 999 slots, the rest go
// to Koersgok.GokX and .UitX; writing, loading, a killed save, and the calculation at 2,500
// participants against the reference model.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <map>
#include <random>
#include <set>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "pool/berekenen.h"
#include "pool/reservekopie.h"
#include "referentie.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"
#include "support/windows.h"

using namespace koersgok;
using koersgok::test::Inhoud;
using koersgok::test::Schrijf;
namespace fs = std::filesystem;

namespace {

constexpr int Groot = 2500;

// The bytes of slots van..tot of a growing table.
template <class T, int B, int M> std::string Slots(const GroeiTabel<T, B, M>& t, int van, int tot) {
    if (tot < van)
        return {};
    return std::string(reinterpret_cast<const char*>(&t[van]),
                       sizeof(T) * static_cast<std::size_t>(tot - van + 1));
}

std::unique_ptr<Poule> GrotePoule(const fs::path& map, int deelnemers) {
    auto p = test::NieuwePoule(map);
    p->SleutelBestand = map.parent_path() / (map.filename().string() + ".sleutel");
    test::VulGroot(*p, deelnemers);
    return p;
}

MogelijkeFout SchrijfAlles(Poule& p) {
    for (auto schrijf : {SchrijfDeelnemers, SchrijfPloegen, SchrijfWielrenners, SchrijfEtappes})
        if (auto fout = schrijf(p))
            return fout;
    return BerekenStand(p);
}

} // namespace

TEST(GrotePoule, SlotsBeyond999GoToTheExtensionFilesAndLoadBack) {
    test::TijdelijkeMap map;
    auto p = GrotePoule(map.pad(), Groot);
    ASSERT_FALSE(SchrijfAlles(*p));
    ASSERT_EQ(p->Uitslagen.Grootte(), Groot);

    EXPECT_EQ(Inhoud(map / "Koersgok.Gok"), Slots(p->Deelnemers, 1, 999));
    EXPECT_EQ(Inhoud(map / "Koersgok.GokX"), Slots(p->Deelnemers, 1000, Groot));
    EXPECT_EQ(fs::file_size(map / "Koersgok.GokX"), (Groot - 999) * sizeof(TDeelnemer));
    EXPECT_EQ(Inhoud(map / "Koersgok.Uit"), Slots(p->Uitslagen, 1, 999));
    EXPECT_EQ(Inhoud(map / "Koersgok.UitX"), Slots(p->Uitslagen, 1000, Groot));
    // Koersgok.Sys counts the participants of Koersgok.Gok.
    EXPECT_EQ(p->Systeem.AantalDeelnemers, 999);
    EXPECT_EQ(AantalDeelnemers(*p), Groot);

    auto q = test::NieuwePoule(map.pad());
    q->SleutelBestand = p->SleutelBestand;
    ASSERT_FALSE(LaadPoule(*q));
    ASSERT_EQ(q->Deelnemers.Grootte(), Groot);
    ASSERT_EQ(q->Uitslagen.Grootte(), Groot);
    EXPECT_EQ(Slots(q->Deelnemers, 1, Groot), Slots(p->Deelnemers, 1, Groot));
    EXPECT_EQ(Slots(q->Uitslagen, 1, Groot), Slots(p->Uitslagen, 1, Groot));
    // Every participant has his score row, the last one included.
    EXPECT_NE(ScoreRij(*q, Groot), nullptr);

    // Loading over a pool that had more slots leaves none of them behind.
    auto r = GrotePoule(map.pad(), 4000);
    ASSERT_FALSE(LaadPoule(*r));
    EXPECT_EQ(r->Deelnemers.Grootte(), Groot);
}

// A pool of up to 999 participants writes the files it always wrote, and no other.
TEST(GrotePoule, UpTo999ParticipantsWriteNoExtensionFile) {
    for (int deelnemers : {0, 1, 998, 999}) {
        test::TijdelijkeMap map;
        auto p = GrotePoule(map.pad(), deelnemers);
        ASSERT_FALSE(SchrijfAlles(*p));
        ASSERT_FALSE(SchrijfSysteem(*p));
        std::set<std::string> namen;
        for (const auto& e : fs::directory_iterator(map.pad()))
            namen.insert(e.path().filename().string());
        EXPECT_EQ(namen, (std::set<std::string>{"Koersgok.Sys", "Koersgok.Gok", "Koersgok.Plg",
                                                "Koersgok.Ren", "Koersgok.Eta", "Koersgok.Uit"}))
            << deelnemers;
        EXPECT_EQ(fs::file_size(map / "Koersgok.Gok"), 999 * sizeof(TDeelnemer));
        EXPECT_EQ(fs::file_size(map / "Koersgok.Uit"), 999 * sizeof(TUitslag));
        EXPECT_EQ(p->Systeem.AantalDeelnemers, deelnemers);
    }
}

// The extension runs up to the last occupied slot; a pool that comes back below 1,000
// participants empties it, so that no removed participant returns at the next start.
TEST(GrotePoule, TheExtensionFollowsTheLastOccupiedSlot) {
    test::TijdelijkeMap map;
    auto p = GrotePoule(map.pad(), 1200);
    p->Deelnemers[1100].Naam.wis();
    p->Deelnemers[1200].Naam.wis();
    p->Deelnemers[1199].Naam.wis();
    ASSERT_FALSE(SchrijfAlles(*p));
    EXPECT_EQ(fs::file_size(map / "Koersgok.GokX"), 199 * sizeof(TDeelnemer)); // up to 1198
    EXPECT_EQ(fs::file_size(map / "Koersgok.UitX"), 198 * sizeof(TUitslag));

    for (int s = 1000; s <= p->Deelnemers.Grootte(); ++s)
        p->Deelnemers[s].Naam.wis();
    p->Deelnemers[5].Naam.wis();
    ASSERT_FALSE(SchrijfAlles(*p));
    EXPECT_EQ(Inhoud(map / "Koersgok.GokX"), "");
    EXPECT_EQ(Inhoud(map / "Koersgok.UitX"), "");
    EXPECT_EQ(p->Systeem.AantalDeelnemers, 998);

    auto q = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(q->Deelnemers.Grootte(), 999);
    EXPECT_EQ(AantalDeelnemers(*q), 998);
    EXPECT_EQ(Slots(q->Deelnemers, 1, 999), Slots(p->Deelnemers, 1, 999));
}

TEST(GrotePoule, AnExtensionEndingInPartOfARecordKeepsItsWholeRecordsAndIsReported) {
    test::TijdelijkeMap map;
    auto p = GrotePoule(map.pad(), 1010);
    ASSERT_FALSE(SchrijfAlles(*p));
    const std::string gokx = Inhoud(map / "Koersgok.GokX");
    Schrijf(map / "Koersgok.GokX", gokx.substr(0, 5 * sizeof(TDeelnemer) + 100));

    auto q = test::NieuwePoule(map.pad());
    const MogelijkeFout fout = LaadPoule(*q);
    ASSERT_TRUE(fout);
    EXPECT_EQ(fout->bestand, map / "Koersgok.GokX");
    EXPECT_EQ(q->Deelnemers.Grootte(), 1004);
    EXPECT_EQ(Slots(q->Deelnemers, 1, 1004), Slots(p->Deelnemers, 1, 1004));
}

TEST(GrotePoule, ANewParticipantTakesTheLowestEmptySlotOrOneMore) {
    auto p = test::NieuwePoule();
    EXPECT_EQ(VrijeDeelnemerSlot(*p), 1);
    test::VulGroot(*p, 999);
    EXPECT_EQ(VrijeDeelnemerSlot(*p), 1000);
    EXPECT_EQ(p->Deelnemers.Grootte(), 999) << "only asking does not grow the table";
    ASSERT_TRUE(p->Deelnemers.MaakRuimte(1000));
    p->Deelnemers[1000].Naam = "Nieuw";
    p->Deelnemers[17].Naam.wis();
    EXPECT_EQ(VrijeDeelnemerSlot(*p), 17);
    test::VulGroot(*p, MaxDeelnemers);
    EXPECT_EQ(VrijeDeelnemerSlot(*p), 0);
    EXPECT_FALSE(p->Deelnemers.MaakRuimte(MaxDeelnemers + 1));
    EXPECT_EQ(p->Deelnemers.Grootte(), MaxDeelnemers);
}

// The calculation at 2,500 participants, and pools of random size beyond 999 with the edge
// cases of the random pools, against the literal model.
TEST(GrotePoule, TheCalculationMatchesTheReferenceModel) {
    std::mt19937 rng(2500);
    for (int ronde = 0; ronde < 3; ++ronde) {
        auto p = test::NieuwePoule();
        if (ronde == 0) {
            test::VulGroot(*p, Groot);
        } else {
            test::VulWillekeurig(*p, rng);
            // More participants beyond the random ones: empty slots between them, picks of
            // riders that do not exist, blank names.
            const int tot = std::uniform_int_distribution<int>(1000, 1600)(rng);
            p->Deelnemers.ZetGrootte(tot);
            for (int d = 1; d <= tot; ++d) {
                if (rng() % 5 == 0)
                    continue;
                TDeelnemer& dn = p->Deelnemers[d];
                dn.Naam = rng() % 50 == 0 ? "  " : "D" + std::to_string(d);
                for (int i = 1; i <= 50; ++i)
                    dn.Renners[i] = static_cast<int>(rng() % 320) - 5;
                for (int k = 1; k <= MaxVragen; ++k)
                    dn.Antwoorden[k] = std::to_string(rng() % 40);
            }
        }
        auto model = std::make_unique<Poule>(*p);
        BerekenStandInGeheugen(*p);
        test::ReferentieBerekening(*model);
        ASSERT_EQ(std::memcmp(&p->Systeem, &model->Systeem, sizeof p->Systeem), 0) << ronde;
        ASSERT_EQ(std::memcmp(p->Wielrenners.records.data(), model->Wielrenners.records.data(),
                              sizeof p->Wielrenners.records),
                  0)
            << ronde;
        ASSERT_EQ(std::memcmp(p->Ploegen.records.data(), model->Ploegen.records.data(),
                              sizeof p->Ploegen.records),
                  0)
            << ronde;
        ASSERT_EQ(p->Uitslagen.Grootte(), model->Uitslagen.Grootte()) << ronde;
        ASSERT_EQ(Slots(p->Uitslagen, 1, p->Uitslagen.Grootte()),
                  Slots(model->Uitslagen, 1, model->Uitslagen.Grootte()))
            << ronde;
        int rijen = 0;
        for (const TUitslag& u : p->Uitslagen)
            rijen += u.Deelnemer >= 1;
        EXPECT_EQ(rijen, AantalDeelnemers(*p)) << ronde;
    }
}

// A calculation of a 2,500-participant pool killed at moments spread over its run: every file
// is the whole old or the whole new one, and the next start loads the pool without an error.
#ifndef _WIN32
TEST(GrotePoule, ACalculationKilledMidWriteLeavesWholeFiles) {
    test::TijdelijkeMap werk;
    const fs::path oud = werk / "oud";
    fs::create_directory(oud);
    auto p = GrotePoule(oud, Groot);
    p->Systeem.Inleg = 700; // the calculation changes every file it writes
    ASSERT_FALSE(SchrijfAlles(*p));
    ASSERT_FALSE(SchrijfSysteem(*p));
    for (int d = 1; d <= Groot; d += 7)
        p->Deelnemers[d].Renners[1] = p->Deelnemers[d].Renners[1] % 999 + 1;
    ASSERT_FALSE(SchrijfDeelnemers(*p));

    const char* namen[] = {"Koersgok.Sys", "Koersgok.Gok", "Koersgok.GokX", "Koersgok.Ren",
                           "Koersgok.Eta", "Koersgok.Uit", "Koersgok.UitX", "Koersgok.Plg"};
    std::map<std::string, std::string> voor, na;
    for (const char* n : namen)
        voor[n] = Inhoud(oud / n);
    const fs::path nieuw = werk / "nieuw";
    fs::copy(oud, nieuw);
    {
        auto q = test::NieuwePoule(nieuw);
        q->SleutelBestand = p->SleutelBestand;
        ASSERT_FALSE(LaadPoule(*q));
        ASSERT_FALSE(BerekenStand(*q));
    }
    for (const char* n : namen)
        na[n] = Inhoud(nieuw / n);
    EXPECT_NE(na["Koersgok.UitX"], voor["Koersgok.UitX"]);

    std::mt19937 rng(36);
    int nieuweGezien = 0;
    for (int proef = 0; proef < 8; ++proef) {
        const fs::path map = werk / ("proef" + std::to_string(proef));
        fs::copy(oud, map);
        auto q = test::NieuwePoule(map);
        q->SleutelBestand = p->SleutelBestand;
        ASSERT_FALSE(LaadPoule(*q));
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            BerekenStand(*q);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(rng() % 40000));
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);

        for (const char* n : namen) {
            const std::string nu = Inhoud(map / n);
            EXPECT_TRUE(nu == voor[n] || nu == na[n]) << "trial " << proef << ": " << n;
            nieuweGezien += nu != voor[n];
        }
        auto terug = test::NieuwePoule(map);
        terug->SleutelBestand = p->SleutelBestand;
        EXPECT_FALSE(LaadPoule(*terug)) << "trial " << proef;
        EXPECT_EQ(AantalDeelnemers(*terug), Groot) << "trial " << proef;
        for (const auto& e : fs::directory_iterator(map))
            EXPECT_TRUE(voor.count(e.path().filename().string()))
                << "trial " << proef << ": " << e.path().filename();
    }
    RecordProperty("nieuwe_bestanden", nieuweGezien);
}
#else
KOERSGOK_NIET_OP_WINDOWS(GrotePoule, ACalculationKilledMidWriteLeavesWholeFiles, "fork and SIGKILL")
#endif

// A backup holds the extension files; putting back one made before the pool grew removes them.
TEST(GrotePoule, BackupsHoldAndPutBackTheExtensionFiles) {
    test::TijdelijkeMap map;
    auto p = GrotePoule(map.pad(), 990);
    ASSERT_FALSE(SchrijfAlles(*p));
    const auto klein = MaakReservekopie(*p, Aanleiding::Handmatig);
    ASSERT_TRUE(klein.kopie);

    test::VulGroot(*p, 1200);
    ASSERT_FALSE(SchrijfAlles(*p));
    const auto groot = MaakReservekopie(*p, Aanleiding::Handmatig);
    ASSERT_TRUE(groot.kopie);
    EXPECT_EQ(groot.kopie->deelnemers, 1200);
    EXPECT_EQ(Inhoud(groot.kopie->map / "Koersgok.GokX"), Inhoud(map / "Koersgok.GokX"));
    EXPECT_EQ(Inhoud(groot.kopie->map / "Koersgok.UitX"), Inhoud(map / "Koersgok.UitX"));
    EXPECT_FALSE(fs::exists(klein.kopie->map / "Koersgok.GokX"));

    auto doorgaan = [](const BestandsFout&) { return false; };
    ASSERT_TRUE(ZetReservekopieTerug(*p, *klein.kopie, doorgaan).teruggezet);
    EXPECT_FALSE(fs::exists(map / "Koersgok.GokX"));
    EXPECT_FALSE(fs::exists(map / "Koersgok.UitX"));
    auto q = test::NieuwePoule(map.pad());
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(AantalDeelnemers(*q), 990);

    ASSERT_TRUE(ZetReservekopieTerug(*p, *groot.kopie, doorgaan).teruggezet);
    ASSERT_FALSE(LaadPoule(*q));
    EXPECT_EQ(AantalDeelnemers(*q), 1200);
    EXPECT_EQ(Slots(q->Deelnemers, 1, 1200), Slots(p->Deelnemers, 1, 1200));
}

// The description of a backup names the extension files with their sizes; a backup is whole
// only when they agree. One made by an earlier version (no file names in its description) is
// whole when its extension files hold whole records.
TEST(GrotePoule, ABackupWithExtensionFilesIsWholeOnlyWhenTheyAgree) {
    test::TijdelijkeMap map;
    auto p = GrotePoule(map.pad(), 1200);
    ASSERT_FALSE(SchrijfAlles(*p));
    const auto kopie = MaakReservekopie(*p, Aanleiding::Handmatig);
    ASSERT_TRUE(kopie.kopie);
    const fs::path info = kopie.kopie->map / "Reservekopie.txt";
    const std::string beschrijving = Inhoud(info);
    for (const char* naam : {"Koersgok.GokX", "Koersgok.UitX"})
        EXPECT_NE(beschrijving.find(std::string("bestand=") + naam + " " +
                                    std::to_string(fs::file_size(map / naam)) + "\n"),
                  std::string::npos)
            << beschrijving;
    const std::string gokX = Inhoud(kopie.kopie->map / "Koersgok.GokX");

    struct Geval {
        const char* wat;
        bool eerder; // the description of an earlier version, without file names
        long gokX;   // the size the backup's Koersgok.GokX gets; -1 removes it
        bool heel;
    } gevallen[] = {
        {"as made", false, static_cast<long>(gokX.size()), true},
        {"an extension cut short", false, static_cast<long>(gokX.size()) - 1, false},
        {"an extension missing", false, -1, false},
        {"earlier version", true, static_cast<long>(gokX.size()), true},
        {"earlier version, one record less", true,
         static_cast<long>(gokX.size() - sizeof(TDeelnemer)), true},
        {"earlier version, part of a record", true, static_cast<long>(gokX.size()) - 5, false},
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.wat);
        test::Schrijf(info, g.eerder ? beschrijving.substr(0, beschrijving.find("bestand="))
                                     : beschrijving);
        std::error_code ec;
        fs::remove(kopie.kopie->map / "Koersgok.GokX", ec);
        if (g.gokX >= 0)
            test::Schrijf(kopie.kopie->map / "Koersgok.GokX",
                          gokX.substr(0, static_cast<std::size_t>(g.gokX)));
        EXPECT_EQ(Reservekopieen(*p).size(), g.heel ? 1u : 0u);
    }

    // A pool file the description does not name makes a backup that is not the one made.
    test::Schrijf(info, beschrijving);
    test::Schrijf(kopie.kopie->map / "Koersgok.GokX", gokX);
    fs::create_directory(map / "klein");
    const auto klein = GrotePoule(map / "klein", 900);
    ASSERT_FALSE(SchrijfAlles(*klein));
    const auto kleinKopie = MaakReservekopie(*klein, Aanleiding::Handmatig);
    ASSERT_TRUE(kleinKopie.kopie);
    ASSERT_EQ(Reservekopieen(*klein).size(), 1u);
    test::Schrijf(kleinKopie.kopie->map / "Koersgok.GokX", gokX);
    EXPECT_TRUE(Reservekopieen(*klein).empty());
    const auto terug =
        ZetReservekopieTerug(*klein, *kleinKopie.kopie, [](const BestandsFout&) { return false; });
    EXPECT_FALSE(terug.teruggezet);
    ASSERT_TRUE(terug.fout);
    EXPECT_NE(terug.fout->Tekst().find("Koersgok.GokX"), std::string::npos) << terug.fout->Tekst();
    EXPECT_FALSE(fs::exists(map / "klein" / "Koersgok.GokX"));
}
