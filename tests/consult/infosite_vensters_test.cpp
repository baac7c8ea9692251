// "Infosite genereren" from the menu (folder asked, remembered, site written, a foreign folder
// refused) and the tab "Verloop" of the consult window.

#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "consult/infosite.h"
#include "consult/raadpleegpoule.h"
#include "consult/un_raadplegen.h"
#include "platform/grafiek_qt.h"
#include "pool/berekenen.h"
#include "shell/opstart.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

class InfositeVenstersTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_instellingen;

private Q_SLOTS:
    void initTestCase() {
        // The remembered folder goes to a settings file of the test, not the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_instellingen.path());
        QCoreApplication::setOrganizationName(QStringLiteral("koersgok-test"));
    }

    void theMenuItemWritesTheSiteIntoTheChosenFolderAndRemembersIt() {
        test::TijdelijkeMap map;
        auto pool = test::NieuwePoule(map.pad());
        test::ScriptedDialogen dialogen;
        auto hoofd = StartOp(*pool, Vensters());
        test::ZetRenner(*pool, 1, "Jan");
        test::ZetEtappe(*pool, 1, "E1", {1});
        test::ZetDeelnemer(*pool, 1, "Anna & <Bert>", {1});
        pool->Systeem.Etappewinnaars = 1;
        pool->Systeem.Punten[1] = 7;

        const fs::path site = map / "site";
        QAction* item = hoofd->MenuActie(QStringLiteral("mnu_e_infosite"));
        QVERIFY(item->isEnabled());
        dialogen.AntwoordOpen({QString::fromStdString(site.string())});
        item->trigger();
        QVERIFY(fs::is_regular_file(site / "index.html"));
        QVERIFY(fs::is_regular_file(site / DeelnemerPagina(1)));
        // The menu recalculated first: the stage's points are on the participant's page.
        std::ifstream in(site / DeelnemerPagina(1));
        const std::string pagina((std::istreambuf_iterator<char>(in)), {});
        QVERIFY(pagina.find("<td>7</td>") != std::string::npos);
        QVERIFY(fs::exists(map / "Koersgok.Uit"));
        QCOMPARE(dialogen.Meldingen().size(), 1);
        QVERIFY(dialogen.Meldingen().front().contains(QStringLiteral("index.html")));
        QVERIFY(dialogen.gebeurtenissen().front().keuze.mapKiezen);

        // The next time the folder chosen last is proposed; a foreign folder is refused.
        const fs::path vreemd = map / "vreemd";
        fs::create_directory(vreemd);
        std::ofstream(vreemd / "mijn.txt") << "van mij";
        dialogen.Wis();
        dialogen.AntwoordOpen({QString::fromStdString(vreemd.string())});
        item->trigger();
        QCOMPARE(dialogen.gebeurtenissen().front().keuze.map,
                 QString::fromStdString(site.string()));
        QCOMPARE(dialogen.Meldingen().size(), 1);
        QCOMPARE(dialogen.gebeurtenissen().back().meldingSoort, MeldingSoort::Fout);
        QCOMPARE(std::distance(fs::directory_iterator(vreemd), fs::directory_iterator()), 1);

        // Cancelling the folder dialog writes nothing and says nothing.
        dialogen.Wis();
        dialogen.AntwoordOpen({});
        item->trigger();
        QCOMPARE(dialogen.Meldingen().size(), 0);
        QVERIFY(!dialogen.onverwacht());
    }

    void theCourseTabDrawsTheLeadersAndRestsTheExport() {
        auto pool = test::NieuwePoule();
        test::VulVolledig(*pool, 3);
        BerekenStandInGeheugen(*pool);
        test::ScriptedDialogen dialogen;
        Tfrm_raadplegen d(*pool);
        d.show();
        auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("pgc_kijken"));
        QCOMPARE(tabs->count(), 11);
        QCOMPARE(test::Zichtbaar(tabs->tabText(10)), QStringLiteral("Verloop"));
        auto* vlak = d.findChild<GrafiekPaneel*>(QStringLiteral("tbs_verloop"));
        QVERIFY(vlak);
        tabs->setCurrentIndex(10);
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("btn_export"))->isEnabled());
        QCOMPARE(d.verloop().lijnen.size(), std::size_t{VerloopAantal});
        const std::size_t etappes = d.verloop().etappes.size();
        QCOMPARE(etappes, VerloopEtappes(*pool).size());
        QVERIFY(etappes > 1);
        // Ten lines of the participants and ten strokes of the legend over the axes.
        const Grafiek g = vlak->Huidig();
        int gekleurd = 0;
        for (const GrafiekLijn& l : g.lijnen)
            gekleurd += l.punten.size() == etappes + 1;
        QCOMPARE(gekleurd, VerloopAantal);
        QVERIFY(!vlak->grab().isNull());
        // Names that fill their field: the legend, measured in the window's own letter, stays
        // inside the chart at a wide and at the smallest size.
        for (int slot = 1; slot <= pool->Deelnemers.Grootte(); ++slot)
            pool->Deelnemers[slot].Naam =
                "WOUTERS-VANDENBROUCKE MAXIMUS" + std::to_string(slot % 10);
        tabs->setCurrentIndex(0);
        d.reject();
        d.show();
        tabs->setCurrentIndex(10);
        for (const QSize maat : {QSize(1100, 600), vlak->minimumSize()}) {
            vlak->resize(maat);
            const Grafiek lang = vlak->Huidig();
            int namen = 0;
            for (const GrafiekTekst& t : lang.teksten) {
                if (t.tekst.find("WOUTERS") == std::string::npos)
                    continue;
                ++namen;
                QVERIFY2(t.x >= 0 && t.x + vlak->Breedte(t.tekst, t.grootte) <= maat.width(),
                         t.tekst.c_str());
                QVERIFY(t.y <= maat.height());
            }
            QCOMPARE(namen, VerloopAantal);
        }
        tabs->setCurrentIndex(0);
        QVERIFY(d.findChild<QPushButton*>(QStringLiteral("btn_export"))->isEnabled());
    }
};

QTEST_MAIN(InfositeVenstersTest)
#include "infosite_vensters_test.moc"
