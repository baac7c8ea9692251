// Saves, backups and restores stopped at every step: a child process runs the operation and
// ends on the spot (as a kill would) right before or right after its k-th rename or removal,
// through the file seams; the test then looks at what the stop left and at what the next load
// makes of it.

#include <gtest/gtest.h>

#ifndef _WIN32

#include <functional>
#include <map>
#include <optional>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "pool/berekenen.h"
#include "pool/reservekopie.h"
#include "support/bestanden.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;
using koersgok::test::Inhoud;

namespace {

// The pool files of a pool folder and its data folder with their contents (a missing file is
// absent from the map); files of the data folder as "data/NAAM".
using Stand = std::map<std::string, std::string>;

Stand StandVan(const fs::path& map, const std::string& data = {}) {
    Stand uit;
    auto neem = [&uit](const std::string& sleutel, const fs::path& pad) {
        if (fs::exists(fs::symlink_status(pad)))
            uit[sleutel] = Inhoud(pad);
    };
    for (const PouleBestand& b : PouleBestanden())
        neem(data + b.naam, map / data / b.naam);
    if (!data.empty())
        neem("Koersgok.Sys", map / "Koersgok.Sys");
    return uit;
}

// What a save or its recovery may leave beside the pool files: temporary names and journals,
// in the pool folder and the data folder. (A backup stopped halfway leaves a hidden folder
// that is never listed; the next backup removes it.)
std::vector<std::string> Resten(const fs::path& map, const std::string& data) {
    std::vector<std::string> uit;
    for (const fs::path& m : {map, map / data})
        for (const auto& e : fs::directory_iterator(m)) {
            const std::string naam = e.path().filename().string();
            if (naam.ends_with(".nieuw") || naam.ends_with(".oud~") ||
                naam.starts_with(".koersgok"))
                uit.push_back(e.path().string());
        }
    return uit;
}

// Runs actie in a child process that ends right before (voor) or right after its k-th rename
// or removal through the seams. True when the child stopped there, false when the operation
// had fewer steps and ran to its end.
bool StopBijStap(int k, bool voor, const std::function<void()>& actie) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        int stap = 0;
        auto stop = [&](auto doe) {
            if (++stap == k && voor)
                ::_exit(3);
            const int fout = doe();
            if (stap == k)
                ::_exit(3);
            return fout;
        };
        testnaad::VervangHernoem hernoem([&](const fs::path& van, const fs::path& naar) {
            return stop([&] {
                std::error_code ec;
                fs::rename(van, naar, ec);
                return ec.value();
            });
        });
        testnaad::VervangVerwijder verwijder([&](const fs::path& naam) {
            return stop([&] {
                std::error_code ec;
                return fs::remove(naam, ec) ? 0 : ec ? ec.value() : ENOENT;
            });
        });
        actie();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the child crashed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

// A pool with a backup and changes after it, in a folder that is copied for every stop.
// Before the restore the pool holds no teams file and a score file; the backup holds the teams
// and no scores, so the restore writes, creates and removes files. With a data folder the
// settings are written in two folders. A large one has grown beyond 999 participants since the
// backup: the restore also removes its extension file.
struct Uitgangspunt {
    test::TijdelijkeMap map;
    std::string data;
    Stand oud, teruggezet;

    explicit Uitgangspunt(const std::string& dataMap, bool groot = false) : data(dataMap) {
        auto p = test::NieuwePoule(map.pad());
        p->SleutelBestand = map / "sleutel";
        p->Systeem.DataMap = data;
        test::ZetPloeg(*p, 1, "Rabo");
        test::ZetRenner(*p, 1, "Boogerd", 1, "11");
        test::ZetRenner(*p, 2, "Dekker", 1, "12");
        test::ZetEtappe(*p, 1, "1", {1, 2});
        test::ZetDeelnemer(*p, 1, "Jan", {1});
        EXPECT_FALSE(SchrijfSysteem(*p));
        for (auto schrijf : {SchrijfDeelnemers, SchrijfPloegen, SchrijfWielrenners, SchrijfEtappes})
            EXPECT_FALSE(schrijf(*p));
        EXPECT_TRUE(MaakReservekopie(*p, Aanleiding::Etappe).kopie);
        teruggezet = StandVan(map.pad(), data);

        test::ZetEtappe(*p, 1, "1", {2, 1});
        test::ZetDeelnemer(*p, 2, "Piet", {2});
        if (groot) {
            p->Deelnemers.ZetGrootte(BasisDeelnemers + 2);
            test::ZetDeelnemer(*p, BasisDeelnemers + 2, "Kees", {1, 2});
        }
        p->Systeem.Titel = "Gewijzigd";
        EXPECT_FALSE(SchrijfEtappes(*p));
        EXPECT_FALSE(SchrijfDeelnemers(*p));
        EXPECT_FALSE(BerekenStand(*p)); // Sys, Plg, Ren, Uit
        fs::remove(map / data / "Koersgok.Plg");
        oud = StandVan(map.pad(), data);
        EXPECT_EQ(oud.contains(data + "Koersgok.GokX"), groot);
    }
};

// The pool as the next load finds it, after what the load's recovery did.
std::unique_ptr<Poule> LaadOpnieuw(const fs::path& map) {
    auto q = test::NieuwePoule(map);
    q->SleutelBestand = map / "sleutel";
    EXPECT_FALSE(LaadPoule(*q));
    return q;
}

// Runs actie on a copy of the starting point, stopped at step k (or not at all when it has
// fewer steps); gives whether it stopped and the state after the next load.
struct Proef {
    test::TijdelijkeMap map;
    bool gestopt = false;
    Stand direct, na;
};

void DoeProef(Proef& proef, const Uitgangspunt& begin, int k, bool voor,
              const std::function<void(Poule&)>& actie) {
    fs::copy(begin.map.pad(), proef.map.pad(), fs::copy_options::recursive);
    proef.gestopt = StopBijStap(k, voor, [&] {
        auto p = LaadOpnieuw(proef.map.pad());
        actie(*p);
    });
    proef.direct = StandVan(proef.map.pad(), begin.data);
    LaadOpnieuw(proef.map.pad());
    proef.na = StandVan(proef.map.pad(), begin.data);
}

} // namespace

// A restore stopped at any step: a pool file has changed only when the backup of the present
// state is already listed and whole; after the next load the pool is wholly the old or wholly
// the restored state, in both folders, and nothing temporary is left.
TEST(Onderbreking, ARestoreIsOneTransactionWhereverItStops) {
    const std::pair<std::string, bool> soorten[] = {{"", false}, {"data/", false}, {"", true}};
    for (const auto& [data, groot] : soorten) {
        const Uitgangspunt begin(data, groot);
        ASSERT_NE(begin.oud, begin.teruggezet);
        auto zetTerug = [](Poule& p) {
            const auto lijst = Reservekopieen(p);
            if (lijst.size() != 1)
                ::_exit(4);
            if (!ZetReservekopieTerug(p, lijst[0], [](const BestandsFout&) {
                     return false;
                 }).teruggezet)
                ::_exit(5);
        };
        int ouden = 0, nieuwen = 0;
        for (int k = 1, eindes = 0; eindes < 2; ++k) {
            for (const bool voor : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "data folder '" << data << "'" << (groot ? ", large" : "")
                             << ", stop " << (voor ? "before" : "after") << " step " << k);
                Proef proef;
                DoeProef(proef, begin, k, voor, zetTerug);
                eindes += !proef.gestopt;
                auto p = test::NieuwePoule(proef.map.pad());
                const auto lijst = Reservekopieen(*p);
                if (proef.direct != begin.oud) {
                    ASSERT_EQ(lijst.size(), 2u) << "a file changed before the backup was listed";
                    EXPECT_EQ(lijst[0].aanleiding, "Voor terugzetten");
                    Stand bewaard;
                    for (const auto& [naam, inhoud] : begin.oud)
                        if (!naam.starts_with("data/") || naam != "data/Koersgok.Sys")
                            bewaard[naam.starts_with("data/") ? naam.substr(5) : naam] = inhoud;
                    EXPECT_EQ(StandVan(lijst[0].map), bewaard) << "the present state, kept";
                }
                const bool isOud = proef.na == begin.oud, isNieuw = proef.na == begin.teruggezet;
                EXPECT_TRUE(isOud || isNieuw) << "a mixed pool";
                ouden += isOud;
                nieuwen += isNieuw;
                if (!proef.gestopt) {
                    EXPECT_TRUE(isNieuw) << "the restore that ran to its end";
                }
                EXPECT_EQ(Resten(proef.map.pad(), data), std::vector<std::string>{});
            }
        }
        EXPECT_GT(ouden, 0);
        EXPECT_GT(nieuwen, 2);
    }
}

// The calculation's files (Koersgok.Sys in two folders with a data folder) stopped at any
// step: after the next load they are all old or all new.
TEST(Onderbreking, TheCalculationsFilesChangeTogetherWhereverItStops) {
    for (const std::string data : {"", "data/"}) {
        const Uitgangspunt begin(data);
        auto bereken = [](Poule& p) {
            test::ZetDeelnemer(p, 3, "Klaas", {1, 2});
            p.Systeem.Titel = "Nog eens";
            if (BerekenStand(p))
                ::_exit(5);
        };
        Proef heel;
        DoeProef(heel, begin, 1000, false, bereken);
        ASSERT_FALSE(heel.gestopt);
        ASSERT_NE(heel.na, begin.oud);
        int ouden = 0, nieuwen = 0;
        for (int k = 1, eindes = 0; eindes < 2; ++k) {
            for (const bool voor : {true, false}) {
                SCOPED_TRACE(testing::Message() << "data folder '" << data << "', stop "
                                                << (voor ? "before" : "after") << " step " << k);
                Proef proef;
                DoeProef(proef, begin, k, voor, bereken);
                eindes += !proef.gestopt;
                const bool isOud = proef.na == begin.oud, isNieuw = proef.na == heel.na;
                EXPECT_TRUE(isOud || isNieuw) << "a mixed pool";
                ouden += isOud;
                nieuwen += isNieuw;
                EXPECT_EQ(Resten(proef.map.pad(), data), std::vector<std::string>{});
            }
        }
        EXPECT_GT(ouden, 0);
        EXPECT_GT(nieuwen, 0);
    }
}

#else
#include "support/windows.h"
KOERSGOK_NIET_OP_WINDOWS(Onderbreking, ARestoreIsOneTransactionWhereverItStops,
                         "a child process (fork) stopped on the spot")
KOERSGOK_NIET_OP_WINDOWS(Onderbreking, TheCalculationsFilesChangeTogetherWhereverItStops,
                         "a child process (fork) stopped on the spot")
#endif
