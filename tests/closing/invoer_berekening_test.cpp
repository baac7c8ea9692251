// From typing to the standings: a new pool whose three stages (one typed by bib numbers, one
// pasted from a results list, one with weight x 2) and right answers are entered through
// their dialogs, closed, and then computed by `koersgok-cli bereken` on that folder. The
// standings are checked by hand, and against the same pool built directly in the tables, so
// the dialogs store what the calculation reads.

#include "closing/un_extravragen.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "stages/un_etappeuitslag.h"
#include "stages/un_plakken.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace koersgok;
using koersgok::test::BijModaal;
using koersgok::test::ScriptedDialogen;
using koersgok::test::TijdelijkeMap;

namespace {

using koersgok::test::Control;

void Klik(QWidget* dlg, const char* knop) {
    Control<QAbstractButton>(dlg, knop)->click();
}

void TypRugnummers(QLineEdit* veld, std::initializer_list<const char*> nummers) {
    for (const char* n : nummers) {
        QTest::keyClicks(veld, QString::fromLatin1(n));
        QTest::keyClick(veld, Qt::Key_Return);
    }
}

// The pool before the race: 8 riders in 2 teams, 4 participants with their picks and
// answers, 5 places per stage, an entry fee of 5.00, and a text question besides the
// default questions.
void Voorbereiding(Poule& p) {
    p.Systeem.Etappewinnaars = 5; // points 20, 17, 14, 11, 9
    p.Systeem.Inleg = 500;
    TExtraVraag& tekst = p.Systeem.ExtraVragen[8];
    tekst.Omschrijving = "Aantal uitvallers";
    tekst.Soort = soort::Tekst;
    tekst.Punten = 10;
    test::ZetPloeg(p, 1, "UAE Team Emirates");
    test::ZetPloeg(p, 2, "Visma | Lease a Bike");
    const std::array<std::pair<const char*, int>, 8> renners = {{{"Tadej Pogacar", 1},
                                                                 {"Joao Almeida", 1},
                                                                 {"Adam Yates", 1},
                                                                 {"Jonas Vingegaard", 2},
                                                                 {"Wout van Aert", 2},
                                                                 {"Sepp Kuss", 2},
                                                                 {"Simon Yates", 2},
                                                                 {"Tim Wellens", 1}}};
    for (int r = 1; r <= 8; ++r)
        test::ZetRenner(p, r, renners[static_cast<std::size_t>(r - 1)].first,
                        renners[static_cast<std::size_t>(r - 1)].second, std::to_string(10 * r));
    test::ZetDeelnemer(p, 1, "Anna", {1, 2, 3});
    test::ZetDeelnemer(p, 2, "Bert", {4, 5, 6});
    test::ZetDeelnemer(p, 3, "Cor", {7, 8});
    test::ZetDeelnemer(p, 4, "Dirk", {1, 4});
    auto antwoord = [&](int d, int k, const char* a) { p.Deelnemers[d].Antwoorden[k] = a; };
    antwoord(1, 1, "1");  // right: 25
    antwoord(1, 2, "2");  // the right answer of question 3: 5 on the wrong place
    antwoord(1, 7, "1");  // right: 10
    antwoord(1, 8, "12"); // right: 10
    antwoord(2, 1, "4");  // the right answer of question 2: 5
    antwoord(2, 7, "2");
    antwoord(2, 8, "13");
    antwoord(4, 8, "12"); // right: 10
}

// The same results put straight into the tables.
void ZelfIngevuld(Poule& p) {
    test::ZetEtappe(p, 1, "E1", {1, 4, 2, 5, 7});
    test::ZetEtappe(p, 2, "E2", {4, 1, 3, 6, 8});
    test::ZetEtappe(p, 3, "E3", {2, 1, 5, 4, 3}, 2);
    p.Systeem.ExtraVragen[1].Antwoord = "1";
    p.Systeem.ExtraVragen[2].Antwoord = "4";
    p.Systeem.ExtraVragen[3].Antwoord = "2";
    p.Systeem.ExtraVragen[7].Antwoord = "1";
    p.Systeem.ExtraVragen[8].Antwoord = "12";
}

struct Uitvoer {
    int code;
    std::string uit;
};

Uitvoer Cli(const std::string& argumenten) {
    std::FILE* f = popen((std::string(KOERSGOK_CLI) + " " + argumenten).c_str(), "r");
    Uitvoer u{-1, {}};
    std::array<char, 512> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
        u.uit.append(buf.data(), n);
    const int status = pclose(f);
    u.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return u;
}

} // namespace

class InvoerBerekeningTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drieEtappesEnDeAntwoordenGevenDeStand() {
        TijdelijkeMap map;
        ScriptedDialogen dialogen;
        auto p = test::NieuwePoule(map.pad());
        Voorbereiding(*p);
        // What the parameters, teams, riders and participant dialogs would have written.
        QVERIFY(!SchrijfSysteem(*p) && !SchrijfPloegen(*p) && !SchrijfWielrenners(*p) &&
                !SchrijfDeelnemers(*p));
        Tfrm_ploegen ploegenDialoog(*p);
        Tfrm_wielrenners renners(*p, ploegenDialoog);

        Tfrm_etappeuitslag etappes(*p, renners);
        etappes.show();
        QVERIFY(QTest::qWaitForWindowActive(&etappes));
        QLineEdit* rug = etappes.kiezer()->ZoekVeld();
        // Stage 1, typed: the abbreviation, then bib numbers and Enter.
        QTest::keyClicks(Control<QLineEdit>(&etappes, "edt_afko"), QStringLiteral("E1"));
        TypRugnummers(rug, {"10", "40", "20", "50", "70"});
        // Stage 2, pasted from a results list, with a rider who did not finish.
        Klik(&etappes, "spb_insert");
        QTest::keyClicks(Control<QLineEdit>(&etappes, "edt_afko"), QStringLiteral("E2"));
        QGuiApplication::clipboard()->setText(
            QStringLiteral("Rnk\tRider\tTeam\tTime\n"
                           "1\t\tDEN\tVINGEGAARD Jonas\tVisma | Lease a Bike\t4:01:12\n"
                           "2\t\tSLO\tPOGA\u010cAR Tadej\tUAE Team Emirates\t0:00\n"
                           "DNF\t\tBEL\tVAN AERT Wout\tVisma | Lease a Bike\t-\n"
                           "3\t\tGBR\tYATES Adam\tUAE Team Emirates\t0:12\n"
                           "4\t\tUSA\tKUSS Sepp\tVisma | Lease a Bike\t0:40\n"
                           "5\t\tBEL\tWELLENS Tim\tUAE Team Emirates\t1:02\n"
                           "6\t\tGBR\tYATES Simon\tVisma | Lease a Bike\t1:02\n"));
        QString gelezen;
        BijModaal<Tfrm_plakken>([&](Tfrm_plakken* w) {
            gelezen = Control<QLabel>(w, "lbl_overig")->text();
            Klik(w, "btn_overnemen");
        });
        Klik(&etappes, "btn_plakken");
        QCOMPARE(gelezen, QStringLiteral("5 van de 5 plaatsen gevonden. De 1 regels na plaats 5 "
                                         "worden niet gebruikt."));
        // Stage 3, weight x 2.
        Klik(&etappes, "spb_insert");
        QTest::keyClicks(Control<QLineEdit>(&etappes, "edt_afko"), QStringLiteral("E3"));
        Klik(&etappes, "rg_zwaarte_2");
        TypRugnummers(rug, {"20", "10", "50", "40", "30"});
        QVERIFY(dialogen.Meldingen().isEmpty());
        Klik(&etappes, "btn_ok");

        // The right answers: riders by bib number, the team from its list, the text typed.
        Tfrm_extravragen antwoorden(*p);
        antwoorden.show();
        QVERIFY(QTest::qWaitForWindowActive(&antwoorden));
        auto* grid = Control<QTableView>(&antwoorden, "stg_extra");
        QCOMPARE(grid->model()->rowCount(), 8);
        const std::array<const char*, 3> podium = {"10", "40", "20"};
        for (int rij = 0; rij < 3; ++rij) {
            grid->setCurrentIndex(grid->model()->index(rij, 0));
            TypRugnummers(antwoorden.kiezer()->ZoekVeld(), {podium[static_cast<std::size_t>(rij)]});
        }
        grid->setCurrentIndex(grid->model()->index(6, 0));
        auto* ploegen = Control<QListWidget>(&antwoorden, "lib_ploegen");
        ploegen->setCurrentItem(
            ploegen->findItems(QStringLiteral("UAE Team Emirates"), Qt::MatchExactly).first());
        QTest::keyClick(ploegen, Qt::Key_Return);
        grid->setCurrentIndex(grid->model()->index(7, 0));
        QTest::keyClicks(Control<QLineEdit>(&antwoorden, "edt_antwoord"), QStringLiteral("12"));
        Klik(&antwoorden, "btn_ok");

        // Computed from the files the dialogs wrote, by the command-line tool.
        const Uitvoer u = Cli("bereken " + map.pad().string());
        QCOMPARE(u.code, 0);
        QCOMPARE(QString::fromStdString(u.uit),
                 QStringLiteral("4 deelnemers, 3 etappes, pot \u20AC 20,00\n"));
        auto berekend = test::NieuwePoule(map.pad());
        QVERIFY(LeesSysteem(*berekend));
        QVERIFY(LeesDeelnemers(*berekend));
        QVERIFY(LeesUitslagen(*berekend));
        // By hand: stage points of the picks (20, 17, 14, 11, 9 per place; stage 3 doubled),
        // plus 25 + 10 + 10 for a right first rider, team and text, 5 for a rider on the
        // wrong podium place.
        struct Stand {
            std::string naam;
            int punten, extra, totaal;
        };
        std::vector<Stand> stand;
        for (int r = 1; r <= 4; ++r) {
            const TUitslag& u = berekend->Uitslagen[r];
            stand.push_back({berekend->Deelnemers[u.Deelnemer].Naam.str(), u.TotaalPunten,
                             u.TotaalExtra, u.Totaal});
        }
        const std::vector<std::tuple<std::string, int, int, int>> verwacht = {
            {"Anna", 157, 50, 207},
            {"Dirk", 130, 10, 140},
            {"Bert", 109, 5, 114},
            {"Cor", 18, 0, 18}};
        for (std::size_t i = 0; i < verwacht.size(); ++i) {
            const auto& [naam, punten, extra, totaal] = verwacht[i];
            QCOMPARE(stand[i].naam, naam);
            QCOMPARE(stand[i].punten, punten);
            QCOMPARE(stand[i].extra, extra);
            QCOMPARE(stand[i].totaal, totaal);
        }

        // The same pool filled in directly computes to the same tables, prize money included.
        auto zelf = test::NieuwePoule(map.pad() / "zelf");
        Voorbereiding(*zelf);
        ZelfIngevuld(*zelf);
        BerekenStandInGeheugen(*zelf);
        QCOMPARE(zelf->Uitslagen.Grootte(), berekend->Uitslagen.Grootte());
        QVERIFY(std::memcmp(zelf->Uitslagen.records.data(), berekend->Uitslagen.records.data(),
                            zelf->Uitslagen.records.size() * sizeof(TUitslag)) == 0);
        for (int s = 1; s <= 3; ++s) {
            QCOMPARE(p->Etappes[s].Puntentelling, zelf->Etappes[s].Puntentelling);
            QVERIFY(std::memcmp(&p->Etappes[s].Uitslag, &zelf->Etappes[s].Uitslag,
                                sizeof p->Etappes[s].Uitslag) == 0);
        }
        for (int k = 1; k <= MaxVragen; ++k)
            QCOMPARE(berekend->Systeem.ExtraVragen[k].Antwoord.str(),
                     zelf->Systeem.ExtraVragen[k].Antwoord.str());
    }
};

QTEST_MAIN(InvoerBerekeningTest)
#include "invoer_berekening_test.moc"
