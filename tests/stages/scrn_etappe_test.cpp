// Tfrm_scrn_etappe through its controls: what it shows for the options, "Opslaan als HTML..."
// with its proposed names and a failed write, and "Overzicht" in the program.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/help.h"
#include "platform/rastertabel.h"
#include "shell/opstart.h"
#include "stages/un_lijstetappeuitslag.h"
#include "stages/un_scrn_etappe.h"
#include "support/afdrukken_dialogen.h"
#include "support/modaal.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;

// Stage 3 "E12  " of a calculated pool with two participants.
void Vul(Poule& p) {
    test::ZetRenner(p, 1, "Jan", 0, "1");
    test::ZetRenner(p, 2, "Piet", 0, "2");
    // Stage 3 gets the order {2, 1}, so the riders' grid later shows rider 2, Piet, on its first
    // row.
    test::ZetEtappe(p, 3, "E12  ", {2, 1});
    p.Etappes[3].Omschrijving = "Lille - Caf\xE9";
    p.Etappes[3].Datum = "12-07-2002";
    test::ZetDeelnemer(p, 1, "Anna", {1});
    test::ZetDeelnemer(p, 2, "Bert", {2});
    // Two stage winners score: 10 points for first place and 5 for second.
    p.Systeem.Etappewinnaars = 2;
    p.Systeem.Punten[1] = 10;
    p.Systeem.Punten[2] = 5;
    // Fills the scores in memory, so the screen has per-participant results to show for stage 3.
    BerekenStandInGeheugen(p);
}

} // namespace

// Each test gets a fresh pool and a fresh set of scripted dialogs. Afterwards, cleanup fails the
// test if a dialog came that nothing was queued for, or if a queued answer was never used.
class ScrnEtappeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Poule> m_pool;
    std::unique_ptr<test::ExportDialogen> m_dialogen;

private Q_SLOTS:
    // Qt Test calls this before every test slot, so no test sees another's changes to the pool or
    // the queued answers.
    void init() {
        m_pool = test::NieuwePoule();
        Vul(*m_pool);
        m_dialogen = std::make_unique<test::ExportDialogen>();
    }
    // Qt Test calls this after every test slot. The checks run before the reset because they read
    // the dialogs' record.
    void cleanup() {
        QVERIFY2(!m_dialogen->onverwacht(), "a dialog came that the test did not expect");
        QVERIFY2(!m_dialogen->ongebruikt(), "a queued answer was never asked for");
        m_dialogen.reset();
    }

    // The same screen is filled again after each change to the pool, so Vul re-reads the pool on
    // every call rather than keeping what it showed first.
    void theScreenShowsTheStageAsChosen() {
        Tfrm_scrn_etappe s(*m_pool);
        QCOMPARE(s.windowTitle(), QStringLiteral("Etappe-uitslag"));
        s.Vul(3, {});
        s.show();
        QCOMPARE(Control<QLabel>(&s, "lbl_afko")->text(), QStringLiteral("E12  "));
        QCOMPARE(Control<QLabel>(&s, "lbl_naam")->text(), QStringLiteral("Lille - Caf\u00E9"));
        QCOMPARE(Control<QLabel>(&s, "lbl_datum")->text(), QStringLiteral("12-07-2002"));
        // A normal stage says nothing of its weight; a weighted one does.
        QVERIFY(!Control<QLabel>(&s, "lbl_zwaarte")->isVisible());
        // A weight of 3 makes the label visible and shows the factor.
        m_pool->Etappes[3].Puntentelling = 3;
        s.Vul(3, {});
        QVERIFY(Control<QLabel>(&s, "lbl_zwaarte")->isVisible());
        QCOMPARE(Control<QLabel>(&s, "lbl_zwaarte")->text(), QStringLiteral("punten x 3"));
        // The weight goes back to 1 so the remaining checks see the plain stage again.
        m_pool->Etappes[3].Puntentelling = 1;
        s.Vul(3, {});
        auto* renners = Control<RasterTabel>(&s, "asg_renners");
        auto* gokkers = Control<RasterTabel>(&s, "asg_gokkers");
        QVERIFY(renners->isVisible());
        QCOMPARE(renners->model()->index(0, 1).data().toString(), QStringLiteral("Piet -2-  ()"));
        // With every option on, the participants' grid has 7 columns.
        QCOMPARE(gokkers->model()->columnCount(), 7);
        QCOMPARE(gokkers->model()->index(0, 1).data().toString(), QStringLiteral("Bert"));

        // A default EtappeOpties is what `{}` passes above. Only the three fields set here differ
        // from it.
        EtappeOpties o;
        o.wielrenners = false;
        o.etappeGeld = o.totaalGeld = false;
        s.Vul(3, o);
        QVERIFY(!renners->isVisible());
        // Turning off both money options removes two columns: 7 becomes 5.
        QCOMPARE(gokkers->model()->columnCount(), 5);
    }

    void bothPagesAreProposedUnderTheStagesName() {
        QTemporaryDir map;
        Tfrm_scrn_etappe s(*m_pool);
        s.Vul(3, {});
        s.show();
        // Giving the button to the dialogs makes them record whether it was enabled while each
        // save dialog was open.
        auto* knop = Control<QPushButton>(&s, "btn_export");
        m_dialogen->knop = knop;
        // The answers are given in order: the riders' page is asked for first, then the
        // participants' page.
        m_dialogen->AntwoordBewaar(map.filePath(QStringLiteral("r.htm")));
        m_dialogen->AntwoordBewaar(map.filePath(QStringLiteral("d.htm")));
        knop->click();
        // The button was disabled during the save dialog and is enabled again afterwards.
        QVERIFY(!m_dialogen->knopAanTijdensBewaren);
        QVERIFY(knop->isEnabled());
        QCOMPARE(m_dialogen->gebeurtenissen().size(), std::size_t{2});
        // The abbreviation "E12  " loses its trailing spaces in the proposed name.
        QCOMPARE(m_dialogen->gebeurtenissen()[0].keuze.voorgesteldeNaam,
                 QStringLiteral("etappe_E12_renners.htm"));
        QCOMPARE(m_dialogen->gebeurtenissen()[1].keuze.voorgesteldeNaam,
                 QStringLiteral("etappe_E12_deelnemers.htm"));
        QFile f(map.filePath(QStringLiteral("d.htm")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString pagina = QString::fromUtf8(f.readAll());
        // The description is followed by a space inside the bold text.
        QVERIFY(pagina.contains(QStringLiteral("<b>Etappe: Lille - Caf\u00E9 </b>")));
        QVERIFY(pagina.contains(QStringLiteral("<td>Bert</td>")));
    }

    // Without the riders' part only the participants' page is proposed; a write that fails
    // is shown and the button comes back.
    void aHiddenGridIsNotProposedAndAFailedWriteIsShown() {
        // The temporary folder is empty. A "weg/" path below it names a folder that does not
        // exist, so writing there fails.
        QTemporaryDir map;
        Tfrm_scrn_etappe s(*m_pool);
        EtappeOpties o;
        o.wielrenners = false;
        s.Vul(3, o);
        s.show();
        m_dialogen->AntwoordBewaar(map.filePath(QStringLiteral("weg/d.htm")));
        auto* knop = Control<QPushButton>(&s, "btn_export");
        knop->click();
        // With the riders' grid hidden, the first and only save dialog is for the participants'
        // page.
        QCOMPARE(m_dialogen->gebeurtenissen()[0].keuze.voorgesteldeNaam,
                 QStringLiteral("etappe_E12_deelnemers.htm"));
        // The failure gives exactly one message, and that message names the file.
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("d.htm")));
        QVERIFY(knop->isEnabled());

        // The riders' page failing ends the press: the participants' page is not proposed.
        m_dialogen->Wis();
        // The default options show the riders' part again, so the riders' page is proposed first.
        s.Vul(3, {});
        m_dialogen->AntwoordBewaar(map.filePath(QStringLiteral("weg/r.htm")));
        knop->click();
        // The events are the riders' save dialog and its failure message. No dialog for the
        // participants' page follows.
        QCOMPARE(m_dialogen->gebeurtenissen().size(), std::size_t{2}); // dialog and message
        QVERIFY(knop->isEnabled());
    }

    // In the program "Overzicht" of the stage report's options shows the chosen stage.
    void overzichtOpensTheScreenInTheProgram() {
        // The pool lives in a temporary folder, because the program's start-up uses a real
        // location.
        test::TijdelijkeMap map;
        auto pool = test::NieuwePoule(map.pad());
        // StartOp opens the main window for this pool. The stage data is filled in afterwards, on
        // the same pool object the window holds.
        auto hoofd = StartOp(*pool, Vensters());
        Vul(*pool);
        QString gezien;
        // The handlers are registered before the menu is triggered. The outer one runs when the
        // report options dialog opens modally. Inside it, the handler for the screen is set up
        // before "btn_scherm" is clicked, because that click blocks in the screen's own modal
        // loop.
        test::BijModaal<Tfrm_lijstetappeuitslag>([&](Tfrm_lijstetappeuitslag* d) {
            test::BijModaal<Tfrm_scrn_etappe>([&](Tfrm_scrn_etappe* s) {
                gezien = Control<QLabel>(s, "lbl_afko")->text();
                s->accept();
            });
            Control<QPushButton>(d, "btn_scherm")->click();
            d->accept();
        });
        // Triggering the menu item opens the options dialog. The nested handlers then run, and
        // control returns here once both dialogs are accepted.
        hoofd->MenuActie(QStringLiteral("mnu_w_lijstetappeuitslag"))->trigger();
        QCOMPARE(gezien, QStringLiteral("E12  "));
    }
};

// Creates the application object and runs every private slot in turn, with init and cleanup around
// each one.
QTEST_MAIN(ScrnEtappeTest)
#include "scrn_etappe_test.moc"
