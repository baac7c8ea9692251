// Pool folders through the program's own menu and windows: opening another pool with windows
// open, the recent pools, a new pool in a new folder, a data folder from elsewhere, and the
// backups made before what changes the pool (and putting one back).

#include "preparation/un_importrenners.h"
#include "preparation/un_ploegen.h"
#include "shell/opstart.h"
#include "shell/un_nieuw.h"
#include "shell/un_reservekopie.h"
#include "stages/un_etappeuitslag.h"
#include "stages/un_plakken.h"
#include "support/bestanden.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>

#include "pool/reservekopie.h"

using namespace koersgok;
using koersgok::test::BijModaal;
using koersgok::test::ScriptedDialogen;
using koersgok::test::TijdelijkeMap;
namespace fs = std::filesystem;

namespace {

using koersgok::test::Control;
using koersgok::test::Inhoud;

// Every file under a folder, subfolders included, with its contents.
std::map<std::string, std::string> Boom(const fs::path& map) {
    std::map<std::string, std::string> uit;
    for (const auto& e : fs::recursive_directory_iterator(map))
        if (e.is_regular_file())
            uit[fs::relative(e.path(), map).string()] = Inhoud(e.path());
    return uit;
}

// A pool of one race written into its folder: two teams, three riders, a stage, two
// participants, and right answers to a rider, a team and a text question.
void SchrijfRace(const fs::path& map, const char* titel) {
    auto p = test::NieuwePoule(map);
    p->SleutelBestand = map / "sleutel";
    p->Systeem.Titel = titel;
    p->Systeem.Inleg = 750;
    p->Systeem.Etappewinnaars = 3;
    test::ZetPloeg(*p, 1, "Rabo");
    test::ZetPloeg(*p, 2, "Mapei");
    test::ZetRenner(*p, 1, "Boogerd", 1, "11");
    test::ZetRenner(*p, 2, "Dekker", 1, "12");
    test::ZetRenner(*p, 3, "Museeuw", 2, "21");
    p->Wielrenners[1].Punten[0] = 40;
    p->Wielrenners[1].Plaats = 1;
    p->Ploegen[1].Punten = 70;
    test::ZetEtappe(*p, 1, "1", {1, 2, 3});
    test::ZetDeelnemer(*p, 1, "Jan", {1, 2});
    test::ZetDeelnemer(*p, 2, "Piet", {3});
    p->Systeem.ExtraVragen[1].Antwoord = "1";
    p->Systeem.ExtraVragen[7].Antwoord = "2";
    p->Systeem.ExtraVragen[8].Omschrijving = "Aantal kilometers";
    p->Systeem.ExtraVragen[8].Soort = 2;
    p->Systeem.ExtraVragen[8].Antwoord = "125";
    QVERIFY(!SchrijfSysteem(*p));
    QVERIFY(!SchrijfPloegen(*p));
    QVERIFY(!SchrijfWielrenners(*p));
    QVERIFY(!SchrijfEtappes(*p));
    QVERIFY(!SchrijfDeelnemers(*p));
}

std::unique_ptr<Poule> Lees(const fs::path& map) {
    auto p = test::NieuwePoule(map);
    p->SleutelBestand = map / "sleutel";
    if (auto fout = LaadPoule(*p))
        qWarning("%s", fout->Tekst().c_str());
    return p;
}

} // namespace

class PoulemappenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TijdelijkeMap> m_map; // holds the pool folders "Giro" and "Tour"
    std::unique_ptr<Poule> m_pool;
    std::unique_ptr<ScriptedDialogen> m_dialogen;
    QString m_werkMap;

    fs::path Giro() const { return m_map->pad() / "Giro"; }
    fs::path Tour() const { return m_map->pad() / "Tour"; }
    static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

    std::unique_ptr<Tfrm_hoofd> Start(const fs::path& map) {
        m_pool = test::NieuwePoule(map);
        m_pool->SleutelBestand = map / "sleutel";
        return StartOp(*m_pool, Vensters());
    }

    std::unique_ptr<TijdelijkeMap> m_instellingen;

private Q_SLOTS:
    void initTestCase() {
        // The recent pools of this test, apart from those of other tests running meanwhile.
        m_instellingen = std::make_unique<TijdelijkeMap>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Q(m_instellingen->pad()));
    }
    void cleanupTestCase() { m_instellingen.reset(); }

    void init() {
        m_werkMap = QDir::currentPath();
        m_map = std::make_unique<TijdelijkeMap>();
        fs::create_directories(Giro());
        fs::create_directories(Tour());
        SchrijfRace(Giro(), "Giro 2003");
        SchrijfRace(Tour(), "Tour 2003");
        m_dialogen = std::make_unique<ScriptedDialogen>();
    }
    void cleanup() {
        QVERIFY2(!m_dialogen->onverwacht(), "a question came that the test did not expect");
        QVERIFY2(!m_dialogen->ongebruikt(), "a queued answer was never asked for");
        QDir::setCurrent(m_werkMap);
        m_dialogen.reset();
        m_pool.reset();
        m_map.reset();
    }

    // Opening another pool closes the open windows, makes every window anew on the new pool,
    // puts it first among the recent pools, and opening the first again finds it untouched.
    void openenWisseltDePouleMetOpenVensters() {
        auto hoofd = Start(Giro());
        QCOMPARE(Control<QLabel>(hoofd.get(), "lbl_titel")->text(), QStringLiteral("Giro 2003"));
        const auto giro = Boom(Giro()); // with the backup made at opening
        QCOMPARE(Reservekopieen(*m_pool).size(), std::size_t{1});
        QCOMPARE(Reservekopieen(*m_pool)[0].aanleiding, std::string("Poule geopend"));

        // A window of the old pool is open (shown without a modal loop).
        QPointer<Tfrm_ploegen> ploegen =
            qobject_cast<Tfrm_ploegen*>(hoofd->GeefVenster(QStringLiteral("Tfrm_ploegen")));
        QVERIFY(ploegen);
        ploegen->show();
        QVERIFY(ploegen->isVisible());

        m_dialogen->AntwoordOpen({Q(Tour())});
        hoofd->MenuActie(QStringLiteral("mnu_p_openen"))->trigger();
        const auto& open = m_dialogen->gebeurtenissen().back().keuze;
        QVERIFY(open.mapKiezen);
        QCOMPARE(open.map, Q(m_map->pad()));
        QVERIFY2(!ploegen, "the old window is closed and gone");
        QCOMPARE(m_pool->WerkMap, Tour());
        QCOMPARE(QDir::currentPath(), Q(Tour()));
        QCOMPARE(Control<QLabel>(hoofd.get(), "lbl_titel")->text(), QStringLiteral("Tour 2003"));
        QCOMPARE(hoofd->windowTitle(), QStringLiteral("Koersgok! - Tour 2003 - ") + Q(Tour()));
        QCOMPARE(Reservekopieen(*m_pool).size(), std::size_t{1}); // Tour's own, at opening

        // The windows are made anew when next opened, on the new pool.
        QVERIFY(hoofd->findChildren<Tfrm_ploegen*>().isEmpty());
        QVERIFY(hoofd->GeefVenster(QStringLiteral("Tfrm_ploegen")));
        QCOMPARE(hoofd->findChildren<Tfrm_ploegen*>().size(), 1);
        QCOMPARE(RecentePoulesInstelling().mid(0, 2), (QStringList{Q(Tour()), Q(Giro())}));
        QAction* tweede = hoofd->findChild<QAction*>(QStringLiteral("mnu_p_recent_2"));
        QVERIFY(tweede);
        QVERIFY(tweede->text().endsWith(Q(Giro())));

        // Back to the Giro from the recent pools: it is as it was (no second backup that day).
        tweede->trigger();
        QCOMPARE(Control<QLabel>(hoofd.get(), "lbl_titel")->text(), QStringLiteral("Giro 2003"));
        QCOMPARE(m_pool->WerkMap, Giro());
        QCOMPARE(m_pool->Wielrenners[3].Naam, "Museeuw");
        QVERIFY(Boom(Giro()) == giro);
        QCOMPARE(RecentePoulesInstelling().mid(0, 2), (QStringList{Q(Giro()), Q(Tour())}));

        // A folder that is not there is reported and nothing changes.
        m_dialogen->AntwoordOpen({Q(m_map->pad() / "weg")});
        hoofd->MenuActie(QStringLiteral("mnu_p_openen"))->trigger();
        QVERIFY(m_dialogen->Meldingen().last().contains(QStringLiteral("bestaat niet")));
        QCOMPARE(m_pool->WerkMap, Giro());
    }

    // A folder without a pool is no pool to open: the question (default "Nee") keeps the
    // current pool and writes nothing there; "Ja" starts a new pool in it.
    void mapZonderPouleAlleenNaJa() {
        auto hoofd = Start(Giro());
        const fs::path leeg = m_map->pad() / "leeg";
        fs::create_directory(leeg);
        m_dialogen->AntwoordOpen({Q(leeg)});
        m_dialogen->AntwoordNee();
        hoofd->MenuActie(QStringLiteral("mnu_p_openen"))->trigger();
        QVERIFY(m_dialogen->Vragen().last().contains(QStringLiteral("staat geen poule")));
        QVERIFY(m_dialogen->gebeurtenissen().back().standaardNee);
        QCOMPARE(m_pool->WerkMap, Giro());
        QCOMPARE(Control<QLabel>(hoofd.get(), "lbl_titel")->text(), QStringLiteral("Giro 2003"));
        QVERIFY(fs::is_empty(leeg));

        m_dialogen->AntwoordOpen({Q(leeg)});
        m_dialogen->AntwoordJa();
        hoofd->MenuActie(QStringLiteral("mnu_p_openen"))->trigger();
        QCOMPARE(m_pool->WerkMap, leeg);
    }

    // The next race in a new folder beside the pool, named after it: the parameters go along
    // (without the right answers), the teams and riders on request without their results;
    // the program moves there and the old folder stays byte for byte as it was.
    void nieuwePouleInNieuweMap() {
        auto hoofd = Start(Giro());
        const auto giro = Boom(Giro());
        const fs::path nieuw = m_map->pad() / "Tour 2004";
        m_dialogen->AntwoordOpen({Q(nieuw)});
        m_dialogen->AntwoordJa(); // teams and riders along
        hoofd->MenuActie(QStringLiteral("mnu_p_nieuwemap"))->trigger();
        const auto& keuze = m_dialogen->gebeurtenissen().at(0).keuze;
        QCOMPARE(keuze.voorgesteldeNaam, Q(m_map->pad() / "Giro 2003"));
        QCOMPARE(m_dialogen->Vragen(),
                 QStringList{"Ploegen en wielrenners meenemen naar de nieuwe poule?"});

        QVERIFY(Boom(Giro()) == giro);
        QCOMPARE(m_pool->WerkMap, nieuw);
        QCOMPARE(hoofd->windowTitle(), QStringLiteral("Koersgok! - Giro 2003 - ") + Q(nieuw));
        QCOMPARE(RecentePoulesInstelling().mid(0, 2), (QStringList{Q(nieuw), Q(Giro())}));

        const auto p = Lees(nieuw);
        QCOMPARE(p->Systeem.Inleg, 750);
        QCOMPARE(p->Systeem.Etappewinnaars, 3);
        QCOMPARE(p->Systeem.DataMap, "./");
        for (int k : {1, 7, 8})
            QCOMPARE(p->Systeem.ExtraVragen[k].Antwoord.lengte(), 0);
        QCOMPARE(p->Systeem.ExtraVragen[8].Omschrijving, "Aantal kilometers");
        QCOMPARE(p->Wielrenners[3].Naam, "Museeuw");
        QCOMPARE(p->Wielrenners[3].Rugnummer, "21");
        QCOMPARE(p->Wielrenners[3].Ploeg, 2);
        QCOMPARE(p->Wielrenners[1].Punten[0], 0);
        QCOMPARE(p->Wielrenners[1].Plaats, 0);
        QCOMPARE(p->Ploegen[1].Naam, "Rabo");
        QCOMPARE(p->Ploegen[1].Punten, 0);
        QVERIFY(!Bezet(p->Deelnemers[1]));
        QVERIFY(!Bezet(p->Etappes[1]));
        for (const char* weg : {"Koersgok.Gok", "Koersgok.Eta", "Koersgok.Uit"})
            QVERIFY2(!fs::exists(nieuw / weg), weg);

        // Without the riders, into a folder that holds a pool: refused, nothing changes.
        m_dialogen->Wis();
        m_dialogen->AntwoordOpen({Q(Tour())});
        m_dialogen->AntwoordNee();
        const auto tour = Boom(Tour());
        hoofd->MenuActie(QStringLiteral("mnu_p_nieuwemap"))->trigger();
        QVERIFY(m_dialogen->Meldingen().last().contains(QStringLiteral("al een poule")));
        QVERIFY(Boom(Tour()) == tour);
        QCOMPARE(m_pool->WerkMap, nieuw);
    }

    // "Nieuwe poule": its question defaults to "Nee", a backup comes first, and emptying the
    // riders also empties the right answers of rider questions (the team and text answers
    // stay), on disk too.
    void nieuwePouleWistDeAntwoordenVanRennervragen() {
        auto hoofd = Start(Giro());
        auto* dlg = qobject_cast<Tfrm_nieuw*>(hoofd->GeefVenster(QStringLiteral("Tfrm_nieuw")));
        QVERIFY(dlg);
        BijModaal<Tfrm_nieuw>([](Tfrm_nieuw* d) {
            Control<QCheckBox>(d, "chk_wielrenners")->setChecked(true);
            Control<QPushButton>(d, "btn_ok")->click();
        });
        m_dialogen->AntwoordJa();
        hoofd->MenuActie(QStringLiteral("mnu_p_nieuw"))->trigger();
        QCOMPARE(m_dialogen->Vragen(), QStringList{"Wissen van deze bestanden?"});
        QVERIFY(m_dialogen->gebeurtenissen().back().standaardNee);

        QVERIFY(!Bezet(m_pool->Wielrenners[1]));
        QCOMPARE(m_pool->Systeem.ExtraVragen[1].Antwoord.lengte(), 0);
        QCOMPARE(m_pool->Systeem.ExtraVragen[7].Antwoord, "2");
        QCOMPARE(m_pool->Systeem.ExtraVragen[8].Antwoord, "125");
        const auto opSchijf = Lees(Giro());
        QCOMPARE(opSchijf->Systeem.ExtraVragen[1].Antwoord.lengte(), 0);
        QCOMPARE(opSchijf->Systeem.ExtraVragen[7].Antwoord, "2");

        const auto kopieen = Reservekopieen(*m_pool);
        QCOMPARE(kopieen.size(), std::size_t{2});
        QCOMPARE(kopieen[0].aanleiding, std::string("Voor nieuwe poule"));
        QCOMPARE(kopieen[0].deelnemers, 2);
        QCOMPARE(Inhoud(kopieen[0].map / "Koersgok.Ren").size(), std::size_t{207792});
    }

    // A data folder that came with the pool from elsewhere (outside the pool folder, not set
    // on this computer) is used only after "Ja" to a question whose default is "Nee": "Nee"
    // reads and keeps everything in the pool folder and writes nothing in the other folder;
    // "Ja" uses it and notes it, so that the next opening asks nothing.
    void mapVanEldersAlleenNaJa() {
        const fs::path elders = m_map->pad() / "elders";
        fs::copy(Tour(), elders, fs::copy_options::recursive);
        {
            auto e = Lees(elders);
            e->Wielrenners[3].Naam = "Zabel";
            QVERIFY(!SchrijfWielrenners(*e));
            auto g = Lees(Giro());
            g->Systeem.DataMap = "../elders/";
            QVERIFY(!SchrijfSysteem(*g));
        }
        const auto eldersVoor = Boom(elders);
        std::unique_ptr<Tfrm_hoofd> hoofd;
        auto start = [&] {
            hoofd.reset();
            m_pool = test::NieuwePoule(Giro());
            m_pool->SleutelBestand = Giro() / "sleutel";
            m_pool->MappenBestand = m_map->pad() / "config" / "mappen";
            hoofd = StartOp(*m_pool, Vensters());
        };

        m_dialogen->AntwoordNee();
        start();
        QCOMPARE(m_dialogen->Vragen().size(), 1);
        const auto& vraag = m_dialogen->gebeurtenissen().front();
        QCOMPARE(vraag.titel, QStringLiteral("Map van elders"));
        QVERIFY(vraag.standaardNee);
        QVERIFY(vraag.tekst.contains(QStringLiteral("\"Map databestanden\"")));
        QVERIFY2(vraag.tekst.contains(QString::fromStdString((elders / "").string())),
                 qPrintable(vraag.tekst));
        QCOMPARE(m_pool->Wielrenners[3].Naam, "Museeuw"); // the pool folder's own riders
        QCOMPARE(m_pool->Systeem.DataMap, "./");
        QVERIFY(Boom(elders) == eldersVoor);
        QVERIFY(!fs::exists(m_pool->MappenBestand));

        m_dialogen->Wis();
        m_dialogen->AntwoordJa();
        start();
        QCOMPARE(m_dialogen->Vragen().size(), 1);
        QCOMPARE(m_pool->Wielrenners[3].Naam, "Zabel");
        QCOMPARE(m_pool->Systeem.DataMap, "../elders/");
        QVERIFY(fs::exists(m_pool->MappenBestand));

        m_dialogen->Wis();
        start();
        QCOMPARE(m_dialogen->Vragen().size(), 0);
        QCOMPARE(m_pool->Wielrenners[3].Naam, "Zabel");
        hoofd.reset();
    }

    // A backup that cannot be made stops "Nieuwe poule" unless the organiser goes on.
    void zonderReservekopieAlleenNaEenVraag() {
        auto hoofd = Start(Giro());
        fs::remove_all(ReservekopieMap(*m_pool));
        { std::ofstream(ReservekopieMap(*m_pool)) << "in de weg"; }
        auto* dlg = qobject_cast<Tfrm_nieuw*>(hoofd->GeefVenster(QStringLiteral("Tfrm_nieuw")));
        dlg->show();
        Control<QCheckBox>(dlg, "chk_ploegen")->setChecked(true);
        m_dialogen->AntwoordJa();  // wipe
        m_dialogen->AntwoordNee(); // not without a backup
        Control<QPushButton>(dlg, "btn_ok")->click();
        QCOMPARE(m_dialogen->Vragen().size(), 2);
        QVERIFY(m_dialogen->Vragen()[1].contains(QStringLiteral("Doorgaan zonder reservekopie?")));
        QCOMPARE(m_dialogen->gebeurtenissen().back().titel, QStringLiteral("Geen reservekopie"));
        QVERIFY(fs::exists(Giro() / "Koersgok.Plg"));
        QVERIFY(dlg->isVisible());

        m_dialogen->AntwoordJa();
        m_dialogen->AntwoordJa();
        Control<QPushButton>(dlg, "btn_ok")->click();
        QVERIFY(!fs::exists(Giro() / "Koersgok.Plg"));
        QCOMPARE(m_pool->Systeem.ExtraVragen[7].Antwoord.lengte(), 0); // team answer
        QCOMPARE(m_pool->Systeem.ExtraVragen[1].Antwoord, "1");
        QVERIFY(!dlg->isVisible());
    }

    // A rider import makes a backup before it writes; an OK without changes makes none.
    void importMaaktEenReservekopie() {
        auto hoofd = Start(Giro());
        std::ofstream(Giro() / "start.txt") << "Erik Zabel:1:Telekom\n";
        auto* dlg = qobject_cast<Tfrm_importrenners*>(
            hoofd->GeefVenster(QStringLiteral("Tfrm_importrenners")));
        QVERIFY(dlg);
        BijModaal<Tfrm_importrenners>(
            [](Tfrm_importrenners* d) { Control<QPushButton>(d, "btn_ok")->click(); });
        hoofd->MenuActie(QStringLiteral("mnu_v_import"))->trigger();
        QCOMPARE(Reservekopieen(*m_pool).size(), std::size_t{1});

        const std::string renners = Inhoud(Giro() / "Koersgok.Ren");
        BijModaal<Tfrm_importrenners>([this](Tfrm_importrenners* d) {
            Control<QLineEdit>(d, "edt_bestand")->setText(Q(Giro() / "start.txt"));
            Control<QPushButton>(d, "btn_analyseren")->click();
            Control<QPushButton>(d, "btn_ok")->click();
        });
        hoofd->MenuActie(QStringLiteral("mnu_v_import"))->trigger();
        const auto kopieen = Reservekopieen(*m_pool);
        QCOMPARE(kopieen.size(), std::size_t{2});
        QCOMPARE(kopieen[0].aanleiding, std::string("Voor import"));
        QCOMPARE(Inhoud(kopieen[0].map / "Koersgok.Ren"), renners);
        QVERIFY(Inhoud(Giro() / "Koersgok.Ren") != renners);
    }

    // A wrong paste over a stage is saved when the stage dialog closes, after a backup; the
    // backup put back gives the stage back, after a backup of the wrong state.
    void terugzettenNaEenVerkeerdePlakactie() {
        auto hoofd = Start(Giro());
        const std::string goed = Inhoud(Giro() / "Koersgok.Eta");
        // Closing without a change of places makes no backup.
        BijModaal<Tfrm_etappeuitslag>([](Tfrm_etappeuitslag* d) { d->close(); });
        hoofd->MenuActie(QStringLiteral("mnu_w_etappeuitslag"))->trigger();
        QCOMPARE(Reservekopieen(*m_pool).size(), std::size_t{1});

        QGuiApplication::clipboard()->setText(QStringLiteral("21\n12\n11\n"));
        BijModaal<Tfrm_etappeuitslag>([](Tfrm_etappeuitslag* d) {
            BijModaal<Tfrm_plakken>([](Tfrm_plakken* w) {
                QTest::keyClick(Control<QTableWidget>(w, "stg_plaatsen"), Qt::Key_Return,
                                Qt::ControlModifier); // Overnemen
            });
            Control<QPushButton>(d, "btn_plakken")->click();
            d->close();
        });
        hoofd->MenuActie(QStringLiteral("mnu_w_etappeuitslag"))->trigger();
        QCOMPARE(m_pool->Etappes[1].Uitslag[1], 3);
        const std::string fout = Inhoud(Giro() / "Koersgok.Eta");
        QVERIFY(fout != goed);
        auto kopieen = Reservekopieen(*m_pool);
        QCOMPARE(kopieen.size(), std::size_t{2});
        QCOMPARE(kopieen[0].aanleiding, std::string("Etappe-uitslag gewijzigd"));
        QCOMPARE(Inhoud(kopieen[0].map / "Koersgok.Eta"), goed);

        // The list shows date, cause, participants and stages; the newest is chosen.
        QStringList rij;
        BijModaal<Tfrm_reservekopie>([&](Tfrm_reservekopie* d) {
            auto* lijst = Control<QTableWidget>(d, "lst_kopieen");
            for (int k = 0; k < 4; ++k)
                rij << lijst->item(0, k)->text();
            QCOMPARE(lijst->rowCount(), 2);
            QCOMPARE(lijst->currentRow(), 0);
            Control<QPushButton>(d, "btn_terugzetten")->click();
        });
        m_dialogen->AntwoordJa();
        hoofd->MenuActie(QStringLiteral("mnu_p_terugzetten"))->trigger();
        const QString toestand =
            QStringLiteral("toestand v\u00f3\u00f3r: Etappe-uitslag gewijzigd");
        QCOMPARE(rij.mid(1), (QStringList{toestand, "2", "1"}));
        QCOMPARE(rij[0], QString::fromStdString(kopieen[0].tijdstip));
        QVERIFY(m_dialogen->Vragen().last().startsWith(QStringLiteral("Reservekopie van ")));
        QVERIFY(m_dialogen->Vragen().last().contains(toestand));
        // After the restore a message says what was put back.
        QCOMPARE(m_dialogen->Meldingen().last(),
                 QStringLiteral("Teruggezet: de reservekopie van ") + rij[0] +
                     QStringLiteral(" (") + toestand +
                     QStringLiteral("), met 2 deelnemers en 1 etappe."));
        QVERIFY(m_dialogen->gebeurtenissen().back().soort ==
                test::ScriptedDialogen::Soort::Melding);
        QVERIFY(m_dialogen->gebeurtenissen()[m_dialogen->gebeurtenissen().size() - 2].standaardNee);

        QCOMPARE(Inhoud(Giro() / "Koersgok.Eta"), goed);
        QCOMPARE(m_pool->Etappes[1].Uitslag[1], 1); // loaded again
        kopieen = Reservekopieen(*m_pool);
        QCOMPARE(kopieen.size(), std::size_t{3});
        QCOMPARE(kopieen[0].aanleiding, std::string("Voor terugzetten"));
        QCOMPARE(Inhoud(kopieen[0].map / "Koersgok.Eta"), fout);
    }
};

QTEST_MAIN(PoulemappenTest)
#include "poulemappen_test.moc"
