// The import dialog and the rider list dialog through their controls.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "platform/afdrukknop.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"
#include "platform/tekst_qt.h"
#include "preparation/un_importrenners.h"
#include "preparation/un_lijstwielrenners.h"
#include "support/afdrukken.h"
#include "support/bestanden.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;
using koersgok::test::Inhoud;

} // namespace

// Drives the import dialog and the rider list dialog only through child controls looked up by
// object name, so a renamed control breaks these tests. Each slot gets a fresh temporary folder
// and pool from init.
class ImportDialoogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TijdelijkeMap> m_map;
    // The pool is created in m_map, so the files that OK writes (Koersgok.Ren, Koersgok.Plg) land
    // in the temporary folder and can be compared with the tables.
    std::unique_ptr<Poule> m_pool;

private Q_SLOTS:
    // QtTest calls init before every test slot. The pool starts with team 1 Rabobank and rider 1
    // Michael Boogerd with bib 46.
    void init() {
        m_map = std::make_unique<test::TijdelijkeMap>();
        m_pool = test::NieuwePoule(m_map->pad());
        test::ZetPloeg(*m_pool, 1, "Rabobank");
        test::ZetRenner(*m_pool, 1, "Michael Boogerd", 1, "46");
        // Binary mode keeps the CRLF line ends as written. The second line holds UTF-8 bytes, so
        // the dialog must report a conversion. The third line has no separator and must be
        // refused.
        std::ofstream(*m_map / "start.txt", std::ios::binary)
            << "Erik Dekker:47:RABOBANK\r\nJ\xC3\xB6rg Jaksche:3:ONCE\r\nzonder scheiding\r\n";
    }

    void analyserenReportsAndAnnulerenPutsEverythingBack() {
        Tfrm_importrenners d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Importeren ploegen / renners"));
        QCOMPARE(HelpContextVan(&d), 31);
        QCOMPARE(Control<QLineEdit>(&d, "edt_scheidingsteken")->text(), QStringLiteral(":"));
        QCOMPARE(Control<QLineEdit>(&d, "edt_scheidingsteken")->maxLength(), 1);
        d.show();
        // A rider edited before the dialog opened comes back as edited.
        m_pool->Wielrenners[1].Rugnummer = "99";
        // The baseline copies below are taken only after this second show, so the later
        // comparisons require cancelling to keep the bib 99 that was set between the two shows.
        d.hide();
        d.show();
        const std::string ploegen = BeeldTabel(m_pool->Ploegen);
        const std::string renners = BeeldTabel(m_pool->Wielrenners);

        // The scripted dialogs answer the next file-open request with the path of start.txt and
        // log each request, which lets the test check the dialog title used by the browse button.
        test::ScriptedDialogen dialogen;
        dialogen.AntwoordOpen({QString::fromStdString((*m_map / "start.txt").string())});
        Control<QToolButton>(&d, "ldb_bestand")->click();
        QCOMPARE(dialogen.gebeurtenissen().at(0).titel, QStringLiteral("Importbestand"));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        const QStringList verslag =
            Control<QPlainTextEdit>(&d, "mem_resultaat")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(verslag, (QStringList{
                              "Het bestand is in UTF-8 opgeslagen en is omgezet.",
                              "Toegevoegd: 2 (1 nieuwe ploegen); al aanwezig: 0; geweigerd: 1; "
                              "waarschuwingen: 0.",
                              "Regel 1 wordt verwerkt:",
                              " * toegevoegd wordt Erik Dekker(47).",
                              " * en wordt toegevoegd aan Rabobank.",
                              "Regel 2 wordt verwerkt:",
                              " * toegevoegd wordt J\u00F6rg Jaksche(3).",
                              " * en nieuwe ploeg ONCE toegevoegd.",
                              "Regel 3 bevat geen scheidingsteken.",
                          }));
        // The two UTF-8 bytes of ö are stored as the single byte F6.
        QCOMPARE(m_pool->Wielrenners[3].Naam.str(), std::string("J\xF6rg Jaksche"));

        // Annuleren must hide the dialog and undo the analysis in memory, and no rider file may be
        // written.
        Control<QPushButton>(&d, "btn_annuleren")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(BeeldTabel(m_pool->Ploegen), ploegen);
        QCOMPARE(BeeldTabel(m_pool->Wielrenners), renners);
        QVERIFY(!std::filesystem::exists(*m_map / "Koersgok.Ren"));

        // Escape is Annuleren too; the file name is emptied, the separator kept.
        Control<QLineEdit>(&d, "edt_scheidingsteken")->setText(QStringLiteral(";"));
        d.show();
        QVERIFY(Control<QLineEdit>(&d, "edt_bestand")->text().isEmpty());
        QVERIFY(Control<QPlainTextEdit>(&d, "mem_resultaat")->toPlainText().isEmpty());
        Control<QLineEdit>(&d, "edt_bestand")->setText(NaarQt((*m_map / "start.txt").string()));
        Control<QLineEdit>(&d, "edt_scheidingsteken")->setText(QStringLiteral(":"));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        // Escape must undo this second analysis exactly as the Annuleren button did.
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(BeeldTabel(m_pool->Wielrenners), renners);
        d.show();
        QCOMPARE(Control<QLineEdit>(&d, "edt_scheidingsteken")->text(), QStringLiteral(":"));
    }

    // After analysing and OK, each file on disk must hold the same image as its table in memory.
    // ONCE takes team slot 2 because slot 1 holds Rabobank.
    void okWritesTeamsAndRiders() {
        Tfrm_importrenners d(*m_pool);
        d.show();
        Control<QLineEdit>(&d, "edt_bestand")->setText(NaarQt((*m_map / "start.txt").string()));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        Control<QPushButton>(&d, "btn_ok")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(Inhoud(*m_map / "Koersgok.Ren"), BeeldTabel(m_pool->Wielrenners));
        QCOMPARE(Inhoud(*m_map / "Koersgok.Plg"), BeeldTabel(m_pool->Ploegen));
        QCOMPARE(m_pool->Ploegen[2].Naam.str(), std::string("ONCE"));

        // The reopened dialog reports a missing file as one line and adds nothing.
        d.show();
        Control<QLineEdit>(&d, "edt_bestand")->setText(QStringLiteral("/bestaat/niet.txt"));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        QCOMPARE(Control<QPlainTextEdit>(&d, "mem_resultaat")->toPlainText(),
                 QStringLiteral("Bestand niet gevonden."));
    }

    // A second start list in UTF-8, started with Enter in the file field: an accent twin of
    // a rider of the same team is reported and not added, a cut team name and a name whose
    // letters lost their accent are added with a warning, a Cyrillic name is refused; the
    // summary counts them, and the check box shows only the lines with a problem.
    void eenTweedeStartlijstMetTweelingen() {
        test::ZetRenner(*m_pool, 2, "Primoz Roglic", 1, "1");
        // This file has LF line ends only and UTF-8 bytes on the first three lines.
        std::ofstream(*m_map / "tweede.txt", std::ios::binary)
            << "Primo\xC5\xBE Rogli\xC4\x8D:1:Rabobank\n" // twin of Primoz Roglic
            << "Tadej Poga\xC4\x8D"
               "ar:2:Rabobank\n"                               // č: no such letter
            << "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80:3:Rabobank\n" // Cyrillic
            << "Michael Boogerd:46:Rabobank\n"                 // already there
            << "Jan Jansen:5:Een ploeg met een heel erg lange naam\n";
        Tfrm_importrenners d(*m_pool);
        d.show();
        auto* bestand = Control<QLineEdit>(&d, "edt_bestand");
        bestand->setText(NaarQt((*m_map / "tweede.txt").string()));
        // Return in the file field starts the analysis just as the Analyseren button does.
        QTest::keyClick(bestand, Qt::Key_Return);
        const QStringList verslag =
            Control<QPlainTextEdit>(&d, "mem_resultaat")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(verslag.mid(0, 2),
                 (QStringList{"Het bestand is in UTF-8 opgeslagen en is omgezet.",
                              "Toegevoegd: 2 (1 nieuwe ploegen); al aanwezig: 1; geweigerd: 2; "
                              "waarschuwingen: 2."}));
        QVERIFY(verslag.contains(
            QStringLiteral("Regel 1 lijkt op Primoz Roglic (ploeg Rabobank), niet toegevoegd.")));
        QVERIFY(verslag.contains(QStringLiteral(
            " * let op: naam bevat letters die de poule niet kent, bewaard als Tadej Pogacar.")));
        QVERIFY(verslag.contains(
            QStringLiteral("Regel 3 naam bevat tekens die in de poule niet bestaan (?"
                           "?"
                           "?"
                           "?), niet "
                           "toegevoegd.")));
        QVERIFY(verslag.contains(QStringLiteral(
            " * let op: ploegnaam langer dan 30 tekens, ingekort tot Een ploeg met een heel erg "
            "lan.")));
        QVERIFY(verslag.contains(QStringLiteral("Regel 4 renner bestaat al.")));
        QCOMPARE(m_pool->Wielrenners[3].Naam.str(), std::string("Tadej Pogacar"));
        // Jansen takes slot 4, so an empty slot 5 proves that no third rider was added.
        QVERIFY(!Bezet(m_pool->Wielrenners[5]));

        Control<QCheckBox>(&d, "chk_problemen")->click();
        const QStringList problemen =
            Control<QPlainTextEdit>(&d, "mem_resultaat")->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(problemen.size(), 2 + 1 + 4 + 1 + 4);
        QVERIFY(!problemen.contains(QStringLiteral("Regel 4 renner bestaat al.")));
        QVERIFY(problemen.contains(QStringLiteral("Regel 5 wordt verwerkt:")));
        d.reject();
    }

    // The list dialog enables its check boxes by the chosen order. Index 0 enables both boxes,
    // button 2 disables both, and button 1 keeps only the rider number box. Opties then reports
    // button 1 as the name order.
    void theRiderListDialog() {
        Tfrm_lijstwielrenners d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Uitvoer wielrenners"));
        QCOMPARE(HelpContextVan(&d), 32);
        d.show();
        auto* volgorde = Control<KeuzeGroep>(&d, "rgp_volgorde");
        auto* nummer = Control<QCheckBox>(&d, "chk_nummer");
        auto* puntenPloeg = Control<QCheckBox>(&d, "chk_puntenploeg");
        QCOMPARE(volgorde->Index(), 0);
        QVERIFY(nummer->isEnabled() && puntenPloeg->isEnabled());
        volgorde->Knop(2)->click();
        QVERIFY(!nummer->isEnabled());
        QVERIFY(!puntenPloeg->isEnabled());
        volgorde->Knop(1)->click();
        QVERIFY(nummer->isEnabled());
        QVERIFY(!puntenPloeg->isEnabled());
        Control<QCheckBox>(&d, "chk_puntenrenner")->setChecked(false);
        QCOMPARE(d.Opties().volgorde, RennerlijstVolgorde::Naam);

        // Clicking print opens a preview, whose title is checked rather than anything printed.
        const test::Voorbeeld v = test::KlikAfdrukken(Control<AfdrukKnop>(&d, "btn_print"));
        QVERIFY(v.geopend);
        QCOMPARE(v.titel, QStringLiteral("Overzicht wielrenners"));

        // Opened again: the order is back at "Ploeg", the check boxes as they were left.
        d.hide();
        // Showing the dialog again resets the order to index 0, which re-enables the team points
        // box. The check boxes keep their states.
        d.show();
        QCOMPARE(volgorde->Index(), 0);
        QVERIFY(puntenPloeg->isEnabled());
        QVERIFY(!Control<QCheckBox>(&d, "chk_puntenrenner")->isChecked());
    }
};

// QTEST_MAIN supplies main and runs each private slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(ImportDialoogTest)
#include "import_dialoog_test.moc"
