// Tfrm_raadplegen through its controls: the tabs and grids, the navigator, the search, a
// double click, the popularity view, "Opslaan als HTML..." and the menu item that opens it.

#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "consult/raadpleegpoule.h"
#include "consult/un_raadplegen.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"
#include "platform/rastertabel.h"
#include "platform/tekst_qt.h"
#include "shell/opstart.h"
#include "support/afdrukken_dialogen.h"
#include "support/modaal.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;

// Reads a cell's display text through the grid's model, so checks see what the view would show.
QString Cel(RasterTabel* g, int rij, int kolom) {
    return g->model()->index(rij, kolom).data().toString();
}

QString Tekst(QWidget* w, const char* label) {
    return Control<QLabel>(w, label)->text();
}

// No column of the window's grids cuts its texts: each is at least as wide as its heading and
// wider than its widest cell (each distinct text measured once).
void KolommenPassen(QWidget* venster) {
    // Every grid in the window is checked. At least ten are expected, one per list and detail tab,
    // so a lookup that found none fails instead of passing with nothing checked.
    const auto grids = venster->findChildren<RasterTabel*>();
    QVERIFY(grids.size() >= 10);
    for (RasterTabel* g : grids) {
        const QFontMetrics cel = g->fontMetrics();
        // Headings are measured with the header's own font and cells with the grid's font, since
        // the two can differ.
        const QFontMetrics kop(g->horizontalHeader()->font());
        // Caches the measured width per text, so a full pool's repeated values are each measured
        // only once.
        QHash<QString, int> breedtes;
        for (int k = 0; k < g->model()->columnCount(); ++k) {
            const QString koptekst = g->model()->headerData(k, Qt::Horizontal).toString();
            // A heading may fill its column exactly, while a cell must be strictly narrower than
            // its column.
            QVERIFY2(g->columnWidth(k) >= kop.horizontalAdvance(koptekst),
                     qPrintable(g->objectName() + QStringLiteral(": ") + koptekst));
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                const QString t = g->model()->index(r, k).data().toString();
                auto b = breedtes.find(t);
                if (b == breedtes.end())
                    b = breedtes.insert(t, cel.horizontalAdvance(t));
                QVERIFY2(g->columnWidth(k) > *b,
                         qPrintable(g->objectName() + QStringLiteral(": ") + t));
            }
        }
    }
}

} // namespace

// init gives each test a fresh pool and dialog recorder; cleanup then checks that no dialog came
// unannounced and that every queued answer was used.
class RaadplegenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Poule> m_pool;
    // Answers the window's save dialogs from a queue and records each dialog and message, so the
    // tests run without a user.
    std::unique_ptr<test::ExportDialogen> m_dialogen;

private Q_SLOTS:
    void init() {
        m_pool = test::Raadpleegpoule();
        m_dialogen = std::make_unique<test::ExportDialogen>();
    }
    void cleanup() {
        // These checks run before the reset, which discards what was recorded.
        QVERIFY2(!m_dialogen->onverwacht(), "a dialog came that the test did not expect");
        QVERIFY2(!m_dialogen->ongebruikt(), "a queued answer was never asked for");
        m_dialogen.reset();
    }

    void theTabsAndTheirGridsAreFilledOnOpening() {
        Tfrm_raadplegen d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Raadplegen"));
        QCOMPARE(HelpContextVan(&d), 54);
        d.show();
        auto* tabs = Control<QTabWidget>(&d, "pgc_kijken");
        const QStringList namen{"ts_totaalstand", "ts_extra",  "ts_tussenstand", "ts_deelnemer",
                                "ts_etappes",     "ts_etappe", "ts_wielrenners", "ts_wielrenner",
                                "ts_ploegen",     "ts_ploeg"};
        const QStringList teksten{"Totaalstand", "Extra vragen", "Tussenstand", "Deelnemer",
                                  "Etappes",     "Etappe",       "Wielrenners", "Wielrenner",
                                  "Ploegen",     "Ploeg"};
        QCOMPARE(tabs->count(), 11); // and "Verloop", the chart
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), namen[i]);
            QCOMPARE(test::Zichtbaar(tabs->tabText(i)), teksten[i]);
        }
        QCOMPARE(tabs->currentIndex(), 0);

        auto* totaal = Control<RasterTabel>(&d, "asg_totaal");
        QCOMPARE(totaal->model()->rowCount(), 4);
        QCOMPARE(totaal->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Naam deelnemer"));
        // Row 0 is Dirk, who leads the Totaalstand, with 9,00 in the last column.
        QCOMPARE(Cel(totaal, 0, 7), QStringLiteral("\u20AC 9,00"));
        QCOMPARE(totaal->columnWidth(1), 155);
        QCOMPARE(totaal->toolTip(),
                 QStringLiteral("Dubbelklik op een naam \nom details weer te geven"));
        // Ten columns: place, name, the total pair, and a pair for each of the three stages in
        // use.
        QCOMPARE(Control<RasterTabel>(&d, "asg_tussen")->model()->columnCount(), 10);
        QCOMPARE(Tekst(&d, "lbl_d_naam2"), QStringLiteral("Anna"));
        QCOMPARE(Tekst(&d, "lbl_d_adres"), QStringLiteral("Straat"));
        // The e-mail stays hidden because this pool leaves EmailInvullen unset.
        QVERIFY(!Control<QLabel>(&d, "lbl_d_email2")->isVisibleTo(&d));
        // Anna's reserve beside her picks, with its priority.
        auto* reserves = Control<RasterTabel>(&d, "asg_d_reserves");
        QVERIFY(!reserves->isHidden());
        QCOMPARE(reserves->model()->rowCount(), 1);
        QCOMPARE(Cel(reserves, 0, 0), QStringLiteral("1"));
        QCOMPARE(Cel(reserves, 0, 1), QStringLiteral("Kees"));
        // Each detail tab opens on its first entry: Anna, stage E1, team Rabo.
        QCOMPARE(Tekst(&d, "lbl_e_oms2"), QStringLiteral("Proloog"));
        QCOMPARE(Tekst(&d, "lbl_p_leider2"), QStringLiteral("Theo"));
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&d, "btn_zoeken")->text()),
                 QStringLiteral("Start"));
        // The search button is disabled while the search field is empty.
        QVERIFY(!Control<QPushButton>(&d, "btn_zoeken")->isEnabled());
        d.reject();
    }

    // No column cuts its texts: every grid's columns are at least as wide as their heading
    // and their longest cell ("06-05-2003", "Extra vragen"). The participants' list shows who
    // paid in a last column.
    void columnsFitTheirTexts() {
        // A date and a description longer than any other text, so the stage grids' widths must
        // follow the data.
        m_pool->Etappes[1].Datum = "06-05-2003";
        m_pool->Etappes[1].Omschrijving = "Een heel lange omschrijving van de proloog";
        Tfrm_raadplegen d(*m_pool);
        d.show();
        KolommenPassen(&d);
        auto* totaal = Control<RasterTabel>(&d, "asg_totaal");
        // Betaald is not among the eight headings of the rules' Totaalstand; the window adds it as
        // the last column.
        const int laatste = totaal->model()->columnCount() - 1;
        QCOMPARE(totaal->model()->headerData(laatste, Qt::Horizontal).toString(),
                 QStringLiteral("Betaald"));
        d.reject();
    }

    // At full capacity (999 participants and riders, 25 stages) with long names of wide
    // letters far below the first rows shown: a participant, a rider and a team; every column
    // still holds its widest cell.
    void columnsFitALongNameInAFullPool() {
        test::TijdelijkeMap map;
        Poule p = test::BerekendeVollePoule();
        p.WerkMap = map.pad();
        // Each name fills its field's whole capacity with wide letters, making it the widest text
        // the field can hold.
        const std::string deelnemer(decltype(TDeelnemer::Naam)::Capaciteit, 'W');
        const std::string renner(decltype(TWielrenner::Naam)::Capaciteit, 'M');
        const std::string ploeg(decltype(TPloeg::Naam)::Capaciteit, 'W');
        // These slots lie far below the first rows shown, so widths taken from the visible rows
        // alone would miss them.
        p.Deelnemers[777].Naam = deelnemer;
        p.Wielrenners[888].Naam = renner;
        p.Ploegen[44].Naam = ploeg;
        Tfrm_raadplegen d(p);
        d.show();
        auto* totaal = Control<RasterTabel>(&d, "asg_totaal");
        QCOMPARE(totaal->model()->rowCount(), BasisDeelnemers);
        // The long name reaches the grid whole, not cut.
        QVERIFY(!totaal->model()
                     ->match(totaal->model()->index(0, 1), Qt::DisplayRole, NaarQt(deelnemer))
                     .isEmpty());
        KolommenPassen(&d);
        d.reject();
    }

    void theNavigatorAndTheSearchWorkOnTheOpenTab() {
        Tfrm_raadplegen d(*m_pool);
        d.show();
        auto* totaal = Control<RasterTabel>(&d, "asg_totaal");
        // "Last" goes to row 3, the last of the four participants.
        Control<QToolButton>(&d, "spb_last")->click();
        QCOMPARE(totaal->GekozenRij(), 3);
        Control<QToolButton>(&d, "spb_previous")->click();
        QCOMPARE(totaal->GekozenRij(), 2);

        // The keys of the navigator: one row up, not a page.
        QVERIFY(Control<QToolButton>(&d, "spb_previous")
                    ->toolTip()
                    .startsWith(QStringLiteral("Vorige (")));
        d.activateWindow();
        // Key clicks need the window to be active and the focus in the grid.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        totaal->setFocus();
        Control<QToolButton>(&d, "spb_last")->click();
        // Page Up from row 3 moves a single row, like "Vorige": 3 becomes 2.
        QTest::keyClick(totaal, Qt::Key_PageUp);
        QCOMPARE(totaal->GekozenRij(), 2);

        // A row clicked by the user is where "Volgende" starts.
        totaal->KiesRij(0);
        Control<QToolButton>(&d, "spb_next")->click();
        QCOMPARE(totaal->GekozenRij(), 1);

        auto* tabs = Control<QTabWidget>(&d, "pgc_kijken");
        // The navigator acts on the open tab: on Etappe, "Volgende" moves from E1 to E2, whose
        // result has three paid places.
        tabs->setCurrentIndex(5); // Etappe
        Control<QToolButton>(&d, "spb_next")->click();
        QCOMPARE(Tekst(&d, "lbl_e_afko2"), QStringLiteral("E2"));
        QCOMPARE(Control<RasterTabel>(&d, "asg_etappe")->model()->rowCount(), 3);

        tabs->setCurrentIndex(0);
        auto* veld = Control<QLineEdit>(&d, "edt_zoeken");
        auto* zoek = Control<QPushButton>(&d, "btn_zoeken");
        // "r" occurs in Dirk, Bert and Cor but not in Anna. In the order Dirk, Anna, Bert, Cor the
        // first match is row 0; the next clicks go to rows 2 and 3, and the last finds nothing,
        // shows the message and stays on row 3.
        veld->setText(QStringLiteral("r"));
        QVERIFY(zoek->isEnabled());
        QCOMPARE(test::Zichtbaar(zoek->text()), QStringLiteral("Start"));
        zoek->click();
        QCOMPARE(totaal->GekozenRij(), 0); // Dirk
        QCOMPARE(test::Zichtbaar(zoek->text()), QStringLiteral("Volgende"));
        zoek->click();
        zoek->click();
        zoek->click();
        QCOMPARE(totaal->GekozenRij(), 3);
        QCOMPARE(m_dialogen->Meldingen(), QStringList{QStringLiteral("Deelnemer niet gevonden.")});
        veld->clear();
        // Clearing the field disables the button again.
        QVERIFY(!zoek->isEnabled());

        // Opening again starts afresh.
        d.hide();
        tabs->setCurrentIndex(3);
        d.show();
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(totaal->GekozenRij(), 0);
        QCOMPARE(Control<RasterTabel>(&d, "asg_etappe")->model()->index(0, 1).data().toString(),
                 QStringLiteral("Piet"));
    }

    void aDoubleClickOpensTheNameOnItsTab() {
        Tfrm_raadplegen d(*m_pool);
        d.show();
        auto* totaal = Control<RasterTabel>(&d, "asg_totaal");
        // Row 2 of the Totaalstand is Bert. A double click on his name opens the Deelnemer tab
        // (index 3) and puts his name in the search field, so "Volgende" goes on from him.
        Q_EMIT totaal->doubleClicked(totaal->model()->index(2, 1));
        QCOMPARE(Control<QTabWidget>(&d, "pgc_kijken")->currentIndex(), 3);
        QCOMPARE(Tekst(&d, "lbl_d_naam2"), QStringLiteral("Bert"));
        QCOMPARE(Control<QLineEdit>(&d, "edt_zoeken")->text(), QStringLiteral("Bert"));
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&d, "btn_zoeken")->text()),
                 QStringLiteral("Volgende"));
        // His first pick, Joop, on the rider tab.
        auto* picks = Control<RasterTabel>(&d, "asg_d_wielrenners");
        Q_EMIT picks->doubleClicked(picks->model()->index(0, 0));
        // Index 7 is the Wielrenner tab.
        QCOMPARE(Control<QTabWidget>(&d, "pgc_kijken")->currentIndex(), 7);
        QCOMPARE(Tekst(&d, "lbl_w_naam2"), QStringLiteral("Joop"));
        // No message appears, because the double clicks find their names.
        QVERIFY(m_dialogen->Meldingen().isEmpty());
    }

    void thePopularityViewFollowsItsItem() {
        Tfrm_raadplegen d(*m_pool);
        d.show();
        auto* popi = Control<KeuzeGroep>(&d, "rg_w_popi");
        // Jan has two items: the stages item and question 1, the only rider question here.
        QCOMPARE(popi->Aantal(), 2);
        QCOMPARE(test::Zichtbaar(popi->Knop(0)->text()), QStringLiteral("Etappes (3)"));
        QCOMPARE(popi->Index(), 0);
        auto* lijst = Control<RasterTabel>(&d, "asg_w_popi");
        // Three rows for Anna, Cor and Dirk, who picked Jan.
        QCOMPARE(lijst->model()->rowCount(), 3);
        popi->Knop(1)->click();
        // Question 1's item lists only Anna, who answered Jan.
        QCOMPARE(lijst->model()->rowCount(), 1);
        QCOMPARE(Cel(lijst, 0, 0), QStringLiteral("Anna"));
        Control<QTabWidget>(&d, "pgc_kijken")->setCurrentIndex(7);
        Control<QToolButton>(&d, "spb_next")->click(); // Piet
        // Another rider starts on the stages item again, and Piet was picked by all four
        // participants.
        QCOMPARE(popi->Index(), 0);
        QCOMPARE(lijst->model()->rowCount(), 4);
    }

    // On "Deelnemer" one dialog asks where the three pages go; they are named after the
    // participant, so that the next participant's pages stand beside them.
    void exportWritesThePagesOfTheOpenTab() {
        // QTemporaryDir removes the folder and the written pages when the test ends.
        QTemporaryDir map;
        Tfrm_raadplegen d(*m_pool);
        d.show();
        Control<QTabWidget>(&d, "pgc_kijken")->setCurrentIndex(3);
        auto* knop = Control<QPushButton>(&d, "btn_export");
        // Knowing the button, the recorder notes whether it was still enabled while the save
        // dialog was open.
        m_dialogen->knop = knop;
        // One answer is queued, the path of the renners page; the other two pages are written
        // beside it without further dialogs.
        m_dialogen->AntwoordBewaar(map.filePath(QStringLiteral("deelnemer-anna-renners.htm")));
        knop->click();
        QVERIFY(!m_dialogen->knopAanTijdensBewaren);
        QVERIFY(knop->isEnabled());
        // A single dialog covers all three pages.
        QCOMPARE(int(m_dialogen->gebeurtenissen().size()), 1);
        QCOMPARE(m_dialogen->gebeurtenissen()[0].keuze.titel,
                 QStringLiteral("Exporteren naar HTML"));
        QCOMPARE(m_dialogen->gebeurtenissen()[0].keuze.voorgesteldeNaam,
                 QStringLiteral("deelnemer-anna-renners.htm"));
        const QStringList anna{"deelnemer-anna-etappes.htm", "deelnemer-anna-extravragen.htm",
                               "deelnemer-anna-renners.htm"};
        // QDir::Name sorts the entries, so the pages are listed as etappes, extravragen, renners.
        QCOMPARE(QDir(map.path()).entryList(QDir::Files, QDir::Name), anna);
        QFile f(map.filePath(QStringLiteral("deelnemer-anna-renners.htm")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString pagina = QString::fromUtf8(f.readAll());
        QVERIFY(pagina.contains(QStringLiteral("<b>Deelnemer: Anna - wielrenners</b>")));
        // Piet is one of Anna's picks.
        QVERIFY(pagina.contains(QStringLiteral("<td>Piet</td>")));
        QFile e(map.filePath(QStringLiteral("deelnemer-anna-etappes.htm")));
        QVERIFY(e.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(e.readAll())
                    .contains(QStringLiteral("<b>Deelnemer: Anna - etappes</b>")));

        // The next participant: proposed in the same folder, his own names.
        Control<QToolButton>(&d, "spb_next")->click();
        // Clears what was recorded, so index 0 below is the second export's dialog.
        m_dialogen->Wis();
        m_dialogen->AntwoordBewaar(std::nullopt); // cancelled: nothing written
        knop->click();
        QVERIFY(m_dialogen->gebeurtenissen()[0].keuze.voorgesteldeNaam.startsWith(
            QStringLiteral("deelnemer-")));
        QVERIFY(m_dialogen->gebeurtenissen()[0].keuze.voorgesteldeNaam !=
                QStringLiteral("deelnemer-anna-renners.htm"));
        // The second dialog opens in the folder chosen the first time.
        QCOMPARE(m_dialogen->gebeurtenissen()[0].keuze.map, map.path());
        // The cancelled export wrote nothing: only Anna's three pages are there.
        QCOMPARE(QDir(map.path()).entryList(QDir::Files, QDir::Name), anna);
    }

    // A page that cannot be written ends the export: the message, no further dialog, and the
    // button is enabled again.
    void aFailedWriteIsShownAndTheButtonComesBack() {
        QTemporaryDir map;
        Tfrm_raadplegen d(*m_pool);
        d.show();
        Control<QTabWidget>(&d, "pgc_kijken")->setCurrentIndex(3);
        // The subfolder "weg" does not exist in the temporary folder, so the first page cannot be
        // written.
        m_dialogen->AntwoordBewaar(map.filePath(QStringLiteral("weg/renners.htm")));
        auto* knop = Control<QPushButton>(&d, "btn_export");
        knop->click();
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].startsWith(QStringLiteral("Fout bij het schrijven")));
        QCOMPARE(int(m_dialogen->gebeurtenissen().size()), 2); // one save dialog, one message
        // After the failure the button is enabled again.
        QVERIFY(knop->isEnabled());
    }

    void theMenuItemRecalculatesAndOpensTheWindow() {
        test::TijdelijkeMap map;
        // The pool works in a temporary folder, and StartOp builds the main window on it.
        auto pool = test::NieuwePoule(map.pad());
        auto hoofd = StartOp(*pool, Vensters());
        // The start-up loaded the empty folder; the pool is entered now, as the dialogs do.
        test::ZetRenner(*pool, 1, "Jan");
        test::ZetEtappe(*pool, 1, "E1", {1});
        test::ZetDeelnemer(*pool, 1, "Anna", {1});
        // One paid place worth 7 points. No score row is set by hand, so seeing 7 as Anna's total
        // shows that the menu item recalculated before opening the window.
        pool->Systeem.Etappewinnaars = 1;
        pool->Systeem.Punten[1] = 7;
        QString gezien;
        // BijModaal runs the callback once the modal window is open; it reads the total and
        // accepts, so trigger returns.
        test::BijModaal<Tfrm_raadplegen>([&](Tfrm_raadplegen* d) {
            gezien = Cel(Control<RasterTabel>(d, "asg_tussen"), 0, 2);
            d->accept();
        });
        hoofd->MenuActie(QStringLiteral("mnu_w_raadplegen"))->trigger();
        QCOMPARE(gezien, QStringLiteral("7"));
        // The menu item also leaves Koersgok.Uit in the pool's folder.
        QVERIFY(QFile::exists(QString::fromStdString((map / "Koersgok.Uit").string())));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(RaadplegenTest)
#include "raadplegen_test.moc"
