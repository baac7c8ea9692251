// The teams and riders dialogs through their controls: the navigator's edge cases, the
// overview lists, the search, the deletion rules, the bib-number warning, the drop-out date,
// the team choice and the file written however a dialog closes.

#include "invoer/navigatorbalk.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensterproef.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "platform/dialogen_qt.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"

using namespace koersgok;
using koersgok::test::BijModaal;

namespace {

using koersgok::test::Control;
using koersgok::test::Open;
using koersgok::test::Regels;

// Tool buttons and push buttons are both QAbstractButton, so one helper serves every button looked
// up by its object name; click() emits the click signals directly, without a mouse press.
void Klik(QWidget* dlg, const char* knop) {
    Control<QAbstractButton>(dlg, knop)->click();
}

// Shows a dialog as the main window does (its activation runs) and makes it the active
// window, so that focus moves deliver their events.
// Moves the keyboard focus as a user does with Tab, and lets deferred work run.
void Verlaat(QWidget* veld, QWidget* naar) {
    // Focusing the field first makes the second call a real focus change away from it. The
    // processEvents calls let the focus events, and any work they post, run before the caller
    // checks the result.
    veld->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    naar->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Replaces the text of a field as typing would (select all, type).
void Typ(QLineEdit* veld, const QString& tekst) {
    // Selecting everything first makes the typed text replace the old one. An empty text is sent
    // as Delete, because keyClicks with no characters would send nothing and leave the old text in
    // place.
    veld->selectAll();
    if (tekst.isEmpty())
        QTest::keyClick(veld, Qt::Key_Delete);
    else
        QTest::keyClicks(veld, tekst);
}

void KlikRegel(QListWidget* lijst, const QString& tekst) {
    // Matches the shown line exactly and clicks the centre of the first hit, so the list's own
    // mouse handling picks the record. The test fails if no line matches.
    const auto items = lijst->findItems(tekst, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(tekst));
    QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {},
                      lijst->visualItemRect(items.first()).center());
    QCoreApplication::processEvents();
}

// Both dialogs name their name field edt_naam, so this reads the current record's name in either
// of them.
QString Naam(QWidget* dlg) {
    return Control<QLineEdit>(dlg, "edt_naam")->text();
}

// A key pressed where the keyboard focus is, as a user presses it.
void Toets(QKeyCombination toets) {
    // Sends the key to whatever widget has the focus, so any handling that widget does of its own
    // runs first, as it would for a user. The test fails when nothing has focus.
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, toets.key(), toets.keyboardModifiers());
}

// The program's own message boxes for the time of a test, in place of the scripted ones.
class EchteDialogen {
public:
    // Installs the Qt message boxes owned by this object and puts the given implementation back on
    // destruction. Later code in the same test therefore sees the scripted dialogs again.
    explicit EchteDialogen(Dialogen* terug) : m_terug(terug) { ZetDialogen(&m_qt); }
    ~EchteDialogen() { ZetDialogen(m_terug); }

private:
    // Owned here, so the pointer passed to ZetDialogen is valid only while this object lives.
    QtDialogen m_qt;
    Dialogen* m_terug;
};

// Answers the next real message box with the button of that text.
void BeantwoordBox(const QString& knop, QString* tekst) {
    // Registers for the next modal QMessageBox, stores its text and clicks the button whose text
    // matches exactly, mnemonic marker included (for example "&OK"). Register before the action
    // that opens the box, because the box runs inside that action.
    BijModaal<QMessageBox>([knop, tekst](QMessageBox* box) {
        *tekst = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == knop)
                b->click();
    });
}

} // namespace

// Each test works on the pool returned by p() and on the temporary folder held in m_map.
// m_dialogen records every message and question, and queued answers are returned to the questions
// in turn.
class PloegenWielrennersTest : public test::VensterProef {
    Q_OBJECT

    std::filesystem::path Pad(const char* bestand) const { return m_map->pad() / bestand; }

private Q_SLOTS:
    // Qt Test calls init before and cleanup after every test slot, so each test starts from a
    // fresh pool and folder.
    void init() { Begin(); }
    void cleanup() { Eind(); }

    // --- The dialogs themselves ---

    void teksten() {
        // The riders dialog takes a teams dialog by reference, so a second teams dialog is made
        // for it, apart from the one whose texts are checked.
        Tfrm_ploegen ploegen(p());
        Tfrm_ploegen ploegen_renners(p());
        Tfrm_wielrenners renners(p(), ploegen_renners);
        QCOMPARE(ploegen.windowTitle(), QStringLiteral("Ploegen"));
        QCOMPARE(renners.windowTitle(), QStringLiteral("Wielrenners"));
        QCOMPARE(HelpContextVan(&ploegen), 29);
        QCOMPARE(HelpContextVan(&renners), 30);
        // The hints name the buttons' keys.
        const std::pair<const char*, const char*> hints[] = {
            {"spb_first", "Eerste (Ctrl+Home)"},
            {"spb_previous", "Vorige (PgUp of Ctrl+Up)"},
            {"spb_next", "Volgende (PgDown of Ctrl+Down)"},
            {"spb_last", "Laatste (Ctrl+End)"},
            {"spb_insert", "Invoegen (Ctrl+Ins)"},
            {"spb_delete", "Verwijderen (Ctrl+Del)"}};
        // The same six navigator hints appear in both dialogs, each naming its keys.
        for (auto [knop, hint] : hints) {
            QCOMPARE(Control<QToolButton>(&ploegen, knop)->toolTip(), QString::fromUtf8(hint));
            QCOMPARE(Control<QToolButton>(&renners, knop)->toolTip(), QString::fromUtf8(hint));
        }
        QCOMPARE(Control<QToolButton>(&ploegen, "spb_undo")->toolTip(),
                 QStringLiteral("Wijzigingen aan deze ploeg ongedaan maken (Ctrl+Z)"));
        QCOMPARE(Control<QToolButton>(&renners, "spb_undo")->toolTip(),
                 QStringLiteral("Wijzigingen aan deze wielrenner ongedaan maken (Ctrl+Z)"));
        QCOMPARE(Control<QListWidget>(&ploegen, "lb_overzicht")->toolTip(),
                 QStringLiteral("Klik om een ploeg te wijzigen"));
        QCOMPARE(Control<QListWidget>(&renners, "lb_overzicht")->toolTip(),
                 QStringLiteral("Klik om een wielrenner te wijzigen"));
        QCOMPARE(Control<QToolButton>(&renners, "btn_ploegen")->text(), QStringLiteral("..."));
        QCOMPARE(Control<QToolButton>(&renners, "btn_ploegen")->toolTip(),
                 QStringLiteral("Onderhoud ploegen"));
        QCOMPARE(Control<QGroupBox>(&renners, "gb_zoeken")->title(), QStringLiteral("Zoeken naar"));
        QCOMPARE(Control<QGroupBox>(&renners, "rg_sorteren")->title(),
                 QStringLiteral("Sorteren op"));
        QCOMPARE(Control<QCheckBox>(&renners, "chk_nederland")->text(),
                 QStringLiteral("Nederlander"));
        QCOMPARE(test::Zichtbaar(Control<QCheckBox>(&renners, "chk_uit")->text()),
                 QStringLiteral("Uitgevallen"));
        // Maximum lengths: 30 characters for each team field, 25 for a rider's name and 4 for a
        // bib number.
        QCOMPARE(Control<QLineEdit>(&ploegen, "edt_naam")->maxLength(), 30);
        QCOMPARE(Control<QLineEdit>(&ploegen, "edt_land")->maxLength(), 30);
        QCOMPARE(Control<QLineEdit>(&ploegen, "edt_ploegleider")->maxLength(), 30);
        QCOMPARE(Control<QLineEdit>(&renners, "edt_naam")->maxLength(), 25);
        QCOMPARE(Control<QLineEdit>(&renners, "edt_rugnummer")->maxLength(), 4);
        QCOMPARE(test::Zichtbaar(Control<QLabel>(&renners, "lbl_uitval")->text()),
                 QStringLiteral("Datum uitval"));
    }

    // --- Navigator edge cases, through the teams dialog ---

    void legeTabel() {
        // With an empty pool the navigator still stands on slot 1. Typing writes straight into
        // Ploegen[1] while the text changes, without any move.
        Tfrm_ploegen d(p());
        QVERIFY(Open(&d));
        QCOMPARE(d.navigator()->Huidig(), 1);
        QCOMPARE(Naam(&d), QString());
        Typ(Control<QLineEdit>(&d, "edt_naam"), QStringLiteral("Rabobank"));
        QCOMPARE(p().Ploegen[1].Naam.str(), std::string("Rabobank"));
        // With only one record, every move lands on it again, and the name stays in the field.
        for (const char* knop : {"spb_first", "spb_last", "spb_previous", "spb_next"}) {
            Klik(&d, knop);
            QCOMPARE(d.navigator()->Huidig(), 1);
            QCOMPARE(Naam(&d), QStringLiteral("Rabobank"));
        }
        // The list shows a typed name after the next move.
        QCOMPARE(Regels(Control<QListWidget>(&d, "lb_overzicht")),
                 QStringList{QStringLiteral("Rabobank")});
    }

    // Insert takes the first free slot after the two teams, slot 3. A record with no name but
    // another filled field is not left without asking.
    void invoegenEnLeegLaten() {
        test::ZetPloeg(p(), 1, "Een");
        test::ZetPloeg(p(), 2, "Twee");
        Tfrm_ploegen d(p());
        QVERIFY(Open(&d));
        Klik(&d, "spb_insert");
        QCOMPARE(d.navigator()->Huidig(), 3);
        QCOMPARE(Naam(&d), QString());
        Typ(Control<QLineEdit>(&d, "edt_land"), QStringLiteral("Nederland")); // no name
        m_dialogen->AntwoordNee(); // not left silently: "Nee" goes back to it
        Klik(&d, "spb_next");
        // After "Nee" the navigator stays on slot 3 and the typed country is kept.
        QCOMPARE(d.navigator()->Huidig(), 3);
        QCOMPARE(Control<QLineEdit>(&d, "edt_land")->text(), QStringLiteral("Nederland"));
        m_dialogen->AntwoordJa(); // "Ja" drops it
        // After "Ja" the nameless record is dropped and its slot cleared. Last therefore stops at
        // slot 2, and a new insert finds slot 3 empty again.
        Klik(&d, "spb_first");
        QCOMPARE(Naam(&d), QStringLiteral("Een"));
        Klik(&d, "spb_last");
        QCOMPARE(Naam(&d), QStringLiteral("Twee")); // slot 3 is skipped
        Klik(&d, "spb_insert");
        QCOMPARE(d.navigator()->Huidig(), 3);
        QCOMPARE(Control<QLineEdit>(&d, "edt_land")->text(), QString()); // nothing left behind
    }

    // After a delete the dialog shows the previous record if there is one, otherwise the next one.
    // Deleting slot 1 shows Bravo, slot 2 shows Alfa and slot 3 shows Bravo; "nee" keeps Bravo and
    // all three lines.
    void verwijderen_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QString>("getoond");
        QTest::addColumn<QStringList>("lijst");
        const QStringList alle{"Alfa", "Bravo", "Charlie"};
        QTest::newRow("laagste") << 1 << true << "Bravo" << QStringList{"Bravo", "Charlie"};
        QTest::newRow("middelste") << 2 << true << "Alfa" << QStringList{"Alfa", "Charlie"};
        QTest::newRow("hoogste") << 3 << true << "Bravo" << QStringList{"Alfa", "Bravo"};
        QTest::newRow("nee") << 2 << false << "Bravo" << alle;
    }
    void verwijderen() {
        QFETCH(int, slot);
        QFETCH(bool, ja);
        QFETCH(QString, getoond);
        QFETCH(QStringList, lijst);
        test::ZetPloeg(p(), 1, "Alfa");
        test::ZetPloeg(p(), 2, "Bravo");
        test::ZetPloeg(p(), 3, "Charlie");
        // Only the chosen slot gets a country, so the last check can tell whether it was wiped: an
        // empty country means the delete ran.
        p().Ploegen[slot].Land = "Land";
        Tfrm_ploegen d(p());
        QVERIFY(Open(&d));
        KlikRegel(Control<QListWidget>(&d, "lb_overzicht"), NaarQt(p().Ploegen[slot].Naam.str()));
        QCOMPARE(d.navigator()->Huidig(), slot);
        // The answer is queued before the click because the question is asked during it.
        ja ? m_dialogen->AntwoordJa() : m_dialogen->AntwoordNee();
        Klik(&d, "spb_delete");
        // Exactly one question is asked, under the title "Zeker weten?".
        QCOMPARE(m_dialogen->Vragen(), QStringList{QStringLiteral("Deze ploeg wissen?")});
        QCOMPARE(m_dialogen->gebeurtenissen().back().titel, QStringLiteral("Zeker weten?"));
        QCOMPARE(Naam(&d), getoond);
        QCOMPARE(Regels(Control<QListWidget>(&d, "lb_overzicht")), lijst);
        QCOMPARE(p().Ploegen[slot].Land.str().empty(), ja);
    }

    // Undo restores the record as it was when it became current. Punten[0] is shown by no control,
    // and zeroing it behind the dialog's back must be undone as well.
    void ongedaanMaken() {
        test::ZetRenner(p(), 1, "Een", 0, "1");
        test::ZetRenner(p(), 2, "Twee", 0, "2");
        p().Wielrenners[2].Punten[0] = 40; // a field no control shows
        const TWielrenner voor = p().Wielrenners[2];
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        Klik(&d, "spb_next");
        Typ(Control<QLineEdit>(&d, "edt_naam"), QStringLiteral("Anders"));
        Typ(Control<QLineEdit>(&d, "edt_rugnummer"), QStringLiteral("99"));
        // Checking "Uitgevallen" enables the date field; after undo that field must be disabled
        // again.
        Control<QCheckBox>(&d, "chk_uit")->click();
        Control<QCheckBox>(&d, "chk_nederland")->click();
        p().Wielrenners[2].Punten[0] = 0;
        Klik(&d, "spb_undo");
        // A byte-by-byte comparison of the whole record, so every field must come back, shown or
        // not.
        QCOMPARE(std::memcmp(&p().Wielrenners[2], &voor, sizeof voor), 0);
        QCOMPARE(Naam(&d), QStringLiteral("Twee"));
        QCOMPARE(Control<QLineEdit>(&d, "edt_rugnummer")->text(), QStringLiteral("2"));
        QVERIFY(!Control<QCheckBox>(&d, "chk_uit")->isChecked());
        QVERIFY(!Control<QDateEdit>(&d, "dtp_uitval")->isEnabled());
        // Right after a move undo changes nothing.
        Klik(&d, "spb_previous");
        // After moving to slot 1 nothing has been edited, so undo leaves the name as it is.
        Klik(&d, "spb_undo");
        QCOMPARE(Naam(&d), QStringLiteral("Een"));
        QCOMPARE(p().Wielrenners[1].Naam.str(), std::string("Een"));
    }

    // The search is a case-insensitive substring match, starting after the current record. It does
    // not wrap around: a fourth "jan" finds nothing, keeps slot 9 shown and gives one "not found"
    // message.
    void zoeken_data() {
        QTest::addColumn<QStringList>("zoekteksten");
        QTest::addColumn<QStringList>("getoond");
        QTest::addColumn<int>("nietGevonden");
        QTest::newRow("hoofdletters ongevoelig")
            << QStringList{"JANS", "jans"} << QStringList{"Jan Jansen", "Jan Jansen"} << 0;
        QTest::newRow("volgende gaat verder")
            << QStringList{"jan", "jan", "jan"}
            << QStringList{"Jan Jansen", "Piet Janssens", "Tejano"} << 0;
        QTest::newRow("geen rondgang")
            << QStringList{"jan", "jan", "jan", "jan"}
            << QStringList{"Jan Jansen", "Piet Janssens", "Tejano", "Tejano"} << 1;
        QTest::newRow("niets") << QStringList{"xyz"} << QStringList{"de Vries"} << 1;
    }
    void zoeken() {
        QFETCH(QStringList, zoekteksten);
        QFETCH(QStringList, getoond);
        QFETCH(int, nietGevonden);
        // Slots 2 and 5 to 8 are empty and the search skips them. The dialog opens on slot 1, so
        // the first "jan" lands on slot 3.
        test::ZetRenner(p(), 1, "de Vries");
        test::ZetRenner(p(), 3, "Jan Jansen");
        test::ZetRenner(p(), 4, "Piet Janssens");
        test::ZetRenner(p(), 9, "Tejano");
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* veld = Control<QLineEdit>(&d, "edt_zoek");
        auto* knop = Control<QPushButton>(&d, "btn_zoeken");
        QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Start"));
        QVERIFY(!knop->isEnabled());
        for (int i = 0; i < zoekteksten.size(); ++i) {
            // A changed text resets the button to "Start"; the same text as the last search leaves
            // it at "Volgende", which continues from the shown record.
            if (veld->text() != zoekteksten[i]) {
                Typ(veld, zoekteksten[i]);
                QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Start"));
            } else {
                QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Volgende"));
            }
            QVERIFY(knop->isEnabled());
            QTest::mouseClick(knop, Qt::LeftButton);
            QCOMPARE(Naam(&d), getoond[i]);
            QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Volgende"));
        }
        // The number of "not found" messages is counted over all the clicks of the row.
        QCOMPARE(m_dialogen->Meldingen().count(QStringLiteral("Invoer niet gevonden.")),
                 nietGevonden);
        // Emptying the field disables the button; a new showing starts afresh.
        Typ(veld, QString());
        QVERIFY(!knop->isEnabled());
        // Hiding and showing again clears the search field and resets the button. The same dialog
        // object is reused.
        d.accept();
        QVERIFY(Open(&d));
        QCOMPARE(veld->text(), QString());
        QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Start"));
    }

    void sluitenSchrijftHetBestand_data() {
        QTest::addColumn<int>("manier");
        QTest::newRow("OK") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("sluitknop van het venster") << 2;
    }
    // Every way of closing writes the file. Both dialogs start on an empty slot 1, so the typed
    // name lands in slot 1 of the teams and of the riders.
    void sluitenSchrijftHetBestand() {
        QFETCH(int, manier);
        Tfrm_ploegen ploegen(p());
        Tfrm_ploegen ploegen_renners(p());
        Tfrm_wielrenners renners(p(), ploegen_renners);
        for (QDialog* d : {static_cast<QDialog*>(&ploegen), static_cast<QDialog*>(&renners)}) {
            QVERIFY(Open(d));
            Typ(Control<QLineEdit>(d, "edt_naam"), QStringLiteral("Nieuw"));
            if (manier == 0)
                Klik(d, "btn_ok");
            else if (manier == 1)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                d->close();
            QVERIFY(!d->isVisible());
        }
        // A fresh pool reads the same folder, so the names can only come back if they were written
        // to disk.
        auto terug = test::NieuwePoule(m_map->pad());
        QVERIFY(LeesPloegen(*terug));
        QVERIFY(LeesWielrenners(*terug));
        QCOMPARE(terug->Ploegen[1].Naam.str(), std::string("Nieuw"));
        QCOMPARE(terug->Wielrenners[1].Naam.str(), std::string("Nieuw"));
        // No message means that neither write failed.
        QVERIFY(m_dialogen->Meldingen().isEmpty());
    }

    void schrijffoutWordtGemeld() {
        // Two folder levels are missing here, so the write of the team file fails.
        p().Systeem.DataMap = "./bestaat-niet/diep/"; // only a last level is made
        test::ZetPloeg(p(), 1, "Blijft");
        Tfrm_ploegen d(p());
        QVERIFY(Open(&d));
        // Closing still goes ahead. One message names the team file, and the record in memory is
        // kept.
        d.accept();
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen().first().contains(QStringLiteral("Koersgok.Plg")));
        QCOMPARE(p().Ploegen[1].Naam.str(), std::string("Blijft"));
    }

    // --- A delete that does not happen, and the keyboard ---

    // The record stays current after a refused or declined delete, whatever its slot, so
    // that the next edit lands on it: checked with the program's message boxes, through the
    // riders dialog's "..." for the teams, and from the files afterwards.
    void nietGewistBlijftHetRecord_data() {
        QTest::addColumn<bool>("renners"); // the riders dialog, else the teams through "..."
        QTest::addColumn<bool>("geweigerd");
        QTest::addColumn<int>("slot"); // of the occupied slots 1..3
        QTest::newRow("ploeg geweigerd, hoogste slot") << false << true << 3;
        QTest::newRow("ploeg geweigerd, laagste slot") << false << true << 1;
        QTest::newRow("ploeg: nee, hoogste slot") << false << false << 3;
        QTest::newRow("renner geweigerd, hoogste slot") << true << true << 3;
        QTest::newRow("renner: nee, middelste slot") << true << false << 2;
    }
    // slot holds the record under test; anderen gets the other two of slots 1 to 3 in ascending
    // order.
    void nietGewistBlijftHetRecord() {
        QFETCH(bool, renners);
        QFETCH(bool, geweigerd);
        QFETCH(int, slot);
        const std::vector<std::string> buren{"UAE Team Emirates", "Visma-Lease a Bike"};
        std::vector<int> anderen;
        for (int s = 1; s <= 3; ++s)
            if (s != slot)
                anderen.push_back(s);
        const std::string gezocht = renners ? "Jo\xE3o Almeida" : "Lidl-Trek";
        if (renners) {
            test::ZetPloeg(p(), 1, "UAE Team Emirates");
            // All three riders are in team 1, so their list lines end in ": " followed by that
            // team's name, as KlikRegel expects.
            test::ZetRenner(p(), slot, gezocht, 1, "21");
            test::ZetRenner(p(), anderen[0], "Tadej Pogacar", 1, "1");
            test::ZetRenner(p(), anderen[1], "Jonas Vingegaard", 1, "11");
            // A participant choosing the rider in slot slot makes the delete refused.
            if (geweigerd)
                test::ZetDeelnemer(p(), 1, "Deelnemer", {slot});
        } else {
            test::ZetPloeg(p(), slot, gezocht);
            test::ZetPloeg(p(), anderen[0], buren[0]);
            test::ZetPloeg(p(), anderen[1], buren[1]);
            // Each team gets its own country, so the file check can show that only the name of the
            // target record changed.
            for (int s = 1; s <= 3; ++s)
                p().Ploegen[s].Land = "Land " + std::to_string(s);
            test::ZetRenner(p(), 1, "Tadej Pogacar", anderen[0]);
            // A rider in the target team makes it occupied, which refuses its deletion; the rider
            // in slot 1 belongs to another team and does not block it.
            if (geweigerd)
                test::ZetRenner(p(), 2, "Mads Pedersen", slot);
        }
        // The expected box text: the refusal for an occupied record, otherwise the plain question.
        const QString verwachtBox = geweigerd
                                        ? (renners ? QStringLiteral("Deze wielrenner komt nog "
                                                                    "voor bij deelnemers/etappes."
                                                                    "\nGekozen door deelnemer "
                                                                    "Deelnemer.")
                                                   : QStringLiteral("Er zijn nog wielrenners in "
                                                                    "deze ploeg."))
                                        : (renners ? QStringLiteral("Deze wielrenner wissen?")
                                                   : QStringLiteral("Deze ploeg wissen?"));

        // Real QMessageBox objects are used, so the focus and the modal event loop behave as in
        // the program. The scripted dialogs come back when echt goes out of scope.
        EchteDialogen echt(m_dialogen.get());
        // Both dialogs are children of hoofd and are deleted with it when the test ends.
        QWidget hoofd;
        auto* ploegenDlg = new Tfrm_ploegen(p(), &hoofd);
        auto* rennersDlg = new Tfrm_wielrenners(p(), *ploegenDlg, &hoofd);
        QString boxTekst;
        bool gedaan = false;
        // Choose the record in the list, delete it (refused, or "Nee"), then rename it.
        auto werk = [&](QDialog* d) {
            // A failed check returns early: the dialog is closed all the same.
            const auto sluit = qScopeGuard([d] { d->reject(); });
            KlikRegel(Control<QListWidget>(d, "lb_overzicht"),
                      renners ? NaarQt(gezocht) + QStringLiteral(": UAE Team Emirates")
                              : NaarQt(gezocht));
            // "&OK" closes the refusal, "&Nee" declines the question; either way no delete
            // happens.
            BeantwoordBox(geweigerd ? QStringLiteral("&OK") : QStringLiteral("&Nee"), &boxTekst);
            QTest::mouseClick(Control<QToolButton>(d, "spb_delete"), Qt::LeftButton);
            QCOMPARE(boxTekst, verwachtBox);
            // After the box, the same record must still be shown.
            QCOMPARE(Naam(d), NaarQt(gezocht));
            auto* naam = Control<QLineEdit>(d, "edt_naam");
            // The rename is typed by keyboard. The file check later shows it landed on slot slot
            // and not on a neighbour, which proves the record stayed current.
            naam->setFocus();
            naam->selectAll();
            QTest::keyClicks(naam, QStringLiteral("Lidl Trek"));
            QTest::mouseClick(Control<QPushButton>(d, "btn_ok"), Qt::LeftButton);
            gedaan = true;
        };
        QVERIFY(Open(rennersDlg));
        if (renners) {
            werk(rennersDlg);
        } else {
            // For teams, the work runs inside the modal teams dialog opened by the riders dialog's
            // "..." button.
            BijModaal<Tfrm_ploegen>([&](Tfrm_ploegen* m) { werk(m); });
            QTest::mouseClick(Control<QToolButton>(rennersDlg, "btn_ploegen"), Qt::LeftButton);
            // After werk clicks OK, the teams dialog is hidden again.
            QCOMPARE(ploegenDlg->isVisible(), false);
            // Accepting the riders dialog also writes the riders file.
            rennersDlg->accept();
        }
        // gedaan is set only after the OK click, so this fails if the callback never ran or
        // returned early.
        QVERIFY(gedaan);

        auto terug = test::NieuwePoule(m_map->pad());
        QVERIFY(renners ? LeesWielrenners(*terug) : LeesPloegen(*terug));
        // In the file, the target slot carries the new name and the others their names from
        // memory; teams also keep their countries.
        for (int s = 1; s <= 3; ++s) {
            const std::string naam =
                renners ? terug->Wielrenners[s].Naam.str() : terug->Ploegen[s].Naam.str();
            const std::string voor =
                renners ? p().Wielrenners[s].Naam.str() : p().Ploegen[s].Naam.str();
            QCOMPARE(naam, s == slot ? std::string("Lidl Trek") : voor);
            if (!renners)
                QCOMPARE(terug->Ploegen[s].Land.str(), "Land " + std::to_string(s));
        }
    }

    // Team 2 has a rider, so its delete is refused with a message. Undo afterwards still restores
    // the country typed before the attempt: the refused delete does not reset what undo returns
    // to.
    void undoNaGeweigerdWissen() {
        test::ZetPloeg(p(), 1, "Een");
        test::ZetPloeg(p(), 2, "Twee");
        test::ZetRenner(p(), 1, "Renner", 2);
        Tfrm_ploegen d(p());
        QVERIFY(Open(&d));
        Klik(&d, "spb_last");
        Typ(Control<QLineEdit>(&d, "edt_land"), QStringLiteral("Verkeerd"));
        Klik(&d, "spb_delete");
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        Klik(&d, "spb_undo"); // the edit from before the delete is undone
        QCOMPARE(p().Ploegen[2].Land.str(), std::string());
        QCOMPARE(Control<QLineEdit>(&d, "edt_land")->text(), QString());
    }

    // Browse, insert, delete and undo with the keys alone, the focus where the dialog puts it.
    void toetsenbord() {
        test::ZetPloeg(p(), 1, "Alfa");
        test::ZetPloeg(p(), 2, "Bravo");
        test::ZetPloeg(p(), 3, "Charlie");
        Tfrm_ploegen d(p());
        QVERIFY(Open(&d));
        // The dialog puts the focus in the name field on opening.
        QVERIFY(Control<QLineEdit>(&d, "edt_naam")->hasFocus());
        const std::pair<QKeyCombination, const char*> stappen[] = {
            {Qt::CTRL | Qt::Key_End, "Charlie"}, {Qt::Key_PageUp, "Bravo"},
            {Qt::CTRL | Qt::Key_Home, "Alfa"},   {Qt::CTRL | Qt::Key_Down, "Bravo"},
            {Qt::Key_PageDown, "Charlie"},       {Qt::CTRL | Qt::Key_Up, "Bravo"},
        };
        // Ctrl+End goes to the last record, PgUp and Ctrl+Up to the previous one, Ctrl+Home to the
        // first, PgDown and Ctrl+Down to the next. Traced: Charlie, Bravo, Alfa, Bravo, Charlie,
        // Bravo.
        for (auto [toets, naam] : stappen) {
            Toets(toets);
            QCOMPARE(Naam(&d), QString::fromLatin1(naam));
        }
        // Ctrl+Ins inserts at slot 4 and leaves the focus where typing reaches the name, as the
        // next check shows.
        Toets(Qt::CTRL | Qt::Key_Insert);
        QCOMPARE(d.navigator()->Huidig(), 4);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Delta"));
        QCOMPARE(p().Ploegen[4].Naam.str(), std::string("Delta"));
        // Ctrl+Z takes the new record back to empty, both in the pool and in the field.
        Toets(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(p().Ploegen[4].Naam.str(), std::string());
        QCOMPARE(Naam(&d), QString());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Delta"));
        // Delta is typed again and is kept as record 4 when Ctrl+Home moves to slot 1, because it
        // has a name.
        Toets(Qt::CTRL | Qt::Key_Home);
        m_dialogen->AntwoordJa();
        // Alfa is deleted after "Ja"; slot 1 has no previous record, so the next one, Bravo, is
        // shown.
        Toets(Qt::CTRL | Qt::Key_Delete);
        QCOMPARE(m_dialogen->Vragen(), QStringList{QStringLiteral("Deze ploeg wissen?")});
        QCOMPARE(p().Ploegen[1].Naam.str(), std::string());
        QCOMPARE(Naam(&d), QStringLiteral("Bravo"));
    }

    // The keys work from every control of the riders dialog, also those that have a use of
    // their own for them (text fields, the team box, the list).
    void toetsenInElkVeld_data() {
        QTest::addColumn<QString>("veld");
        for (const char* v : {"edt_naam", "lcb_ploeg", "edt_rugnummer", "chk_nederland", "chk_uit",
                              "edt_zoek", "btn_zoeken", "rg_sorteren_1", "lb_overzicht"})
            QTest::newRow(v) << QString::fromLatin1(v);
    }
    void toetsenInElkVeld() {
        QFETCH(QString, veld);
        test::ZetRenner(p(), 1, "Een", 0, "1");
        test::ZetRenner(p(), 2, "Twee", 0, "2");
        test::ZetRenner(p(), 3, "Drie", 0, "3");
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        // A disabled widget cannot take the focus, so the search button is enabled first by giving
        // the field a text.
        Control<QLineEdit>(&d, "edt_zoek")
            ->setText(QStringLiteral("e")); // enables the search button
        QWidget* w = d.findChild<QWidget*>(veld);
        QVERIFY(w);
        // From slot 1, PgDown goes to 2, Ctrl+End to 3 and Ctrl+Home back to 1. Qt::NoModifier
        // turns the first key into a QKeyCombination, so all three pairs have the same type.
        for (auto [toets, slot] :
             {std::pair{Qt::Key_PageDown | Qt::NoModifier, 2}, std::pair{Qt::CTRL | Qt::Key_End, 3},
              std::pair{Qt::CTRL | Qt::Key_Home, 1}}) {
            // The focus is set again each round, because a move may have placed it elsewhere.
            w->setFocus(Qt::TabFocusReason);
            QVERIFY(w->hasFocus());
            Toets(toets);
            QCOMPARE(d.navigator()->Huidig(), slot);
        }
        // Tabbing through the bib field with empty bib numbers leaves warnings; they are cleared
        // here because they are expected.
        m_dialogen->Wis(); // leaving the bib field warns of the empty bib numbers
    }

    // The arrow keys in an overview list show each record they reach and leave the focus in
    // the list; Enter goes to the record's first field.
    void lijstMetPijltjes() {
        test::ZetRenner(p(), 1, "Charlie");
        test::ZetRenner(p(), 2, "Alfa");
        test::ZetRenner(p(), 3, "Bravo");
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* lijst = Control<QListWidget>(&d, "lb_overzicht");
        // The list is sorted by name (Alfa in slot 2, Bravo in 3, Charlie in 1), and its current
        // line is the shown record, slot 1. With no team the line ends in ": ".
        lijst->setFocus(Qt::TabFocusReason);
        QCOMPARE(lijst->currentItem()->text(), QStringLiteral("Charlie: "));
        QTest::keyClick(lijst, Qt::Key_Home);
        QCOMPARE(Naam(&d), QStringLiteral("Alfa"));
        QVERIFY(lijst->hasFocus());
        QTest::keyClick(lijst, Qt::Key_Down);
        QCOMPARE(Naam(&d), QStringLiteral("Bravo"));
        // Down from Alfa reaches Bravo, which is slot 3.
        QCOMPARE(d.navigator()->Huidig(), 3);
        QVERIFY(lijst->hasFocus());
        QTest::keyClick(lijst, Qt::Key_End);
        QCOMPARE(Naam(&d), QStringLiteral("Charlie"));
        QTest::keyClick(lijst, Qt::Key_Up);
        QCOMPARE(Naam(&d), QStringLiteral("Bravo"));
        // Return moves the focus from the list to the name field.
        QTest::keyClick(lijst, Qt::Key_Return);
        QVERIFY(Control<QLineEdit>(&d, "edt_naam")->hasFocus());
        // What is typed then goes into the record shown.
        QTest::keyClicks(Control<QLineEdit>(&d, "edt_naam"), QStringLiteral("x"));
        QCOMPARE(p().Wielrenners[3].Naam.str(), std::string("Bravox"));
    }

    // --- Teams ---

    void ploegWissenRegel() {
        // Team 1 has a named rider and can't be deleted. Slot 6 points at team 2 without a name,
        // so team 2 counts as empty.
        test::ZetPloeg(p(), 1, "Met renner");
        test::ZetPloeg(p(), 2, "Zonder");
        test::ZetRenner(p(), 5, "Renner", 1);
        p().Wielrenners[6].Ploeg = 2; // an empty rider slot does not count
        Tfrm_ploegen d(p());
        QVERIFY(Open(&d));
        Klik(&d, "spb_delete");
        QCOMPARE(m_dialogen->Meldingen(),
                 QStringList{QStringLiteral("Er zijn nog wielrenners in deze ploeg.")});
        // The refusal is an information message, and no question is asked.
        QCOMPARE(m_dialogen->gebeurtenissen().back().meldingSoort, MeldingSoort::Informatie);
        QVERIFY(m_dialogen->Vragen().isEmpty());
        QCOMPARE(p().Ploegen[1].Naam.str(), std::string("Met renner"));

        // After the rider has gone, the team can be deleted.
        p().Wielrenners[5].Naam = "";
        Klik(&d, "spb_first");
        m_dialogen->AntwoordJa();
        // After clearing rider 5's name, team 1 can be deleted. The next record, Zonder, is shown
        // and can then be deleted as well.
        Klik(&d, "spb_delete");
        QCOMPARE(p().Ploegen[1].Naam.str(), std::string());
        QCOMPARE(Naam(&d), QStringLiteral("Zonder"));
        m_dialogen->AntwoordJa();
        Klik(&d, "spb_delete");
        QCOMPARE(p().Ploegen[2].Naam.str(), std::string());
    }

    // --- Riders ---

    void overzichtInDrieVolgordes() {
        test::ZetPloeg(p(), 1, "Rabobank");
        test::ZetPloeg(p(), 2, "Lotto");
        test::ZetRenner(p(), 1, "Boogerd", 1, "101");
        test::ZetRenner(p(), 2, "Dekker", 1, "12");
        test::ZetRenner(p(), 3, "Aerts", 2, "7");
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* lijst = Control<QListWidget>(&d, "lb_overzicht");
        // By default the lines are "name: team", sorted by name.
        QCOMPARE(Regels(lijst),
                 (QStringList{"Aerts: Lotto", "Boogerd: Rabobank", "Dekker: Rabobank"}));
        Control<QRadioButton>(&d, "rg_sorteren_2")->click();
        // By bib number, the numbers are right-aligned in five characters and sorted by value: 7,
        // 12, 101, where a text sort would give 101, 12, 7.
        QCOMPARE(Regels(lijst), (QStringList{"    7: Aerts", "   12: Dekker", "  101: Boogerd"}));
        KlikRegel(lijst, QStringLiteral("   12: Dekker"));
        QCOMPARE(Naam(&d), QStringLiteral("Dekker"));
        Control<QRadioButton>(&d, "rg_sorteren_0")->click();
        // By team the lines are "team: name", sorted by team first and then by name.
        QCOMPARE(Regels(lijst),
                 (QStringList{"Lotto: Aerts", "Rabobank: Boogerd", "Rabobank: Dekker"}));
        // The order survives a new showing.
        d.accept();
        QVERIFY(Open(&d));
        // The chosen order is kept when the same dialog is shown again.
        QCOMPARE(d.Volgorde(), RennerVolgorde::Ploeg);
        QCOMPARE(Regels(lijst).first(), QStringLiteral("Lotto: Aerts"));
    }

    void tweeRennersMetDezelfdeNaam() {
        test::ZetRenner(p(), 1, "Jansen", 0, "1");
        test::ZetRenner(p(), 2, "Jansen", 0, "2");
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        Control<QRadioButton>(&d, "rg_sorteren_2")->click();
        // Two lines share the name, so the clicked line must lead to its own slot (2) and not to
        // the first rider with that name.
        KlikRegel(Control<QListWidget>(&d, "lb_overzicht"), QStringLiteral("    2: Jansen"));
        QCOMPARE(d.navigator()->Huidig(), 2);
    }

    void naamVerlatenBouwtDeLijst() {
        test::ZetRenner(p(), 1, "Aa");
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* lijst = Control<QListWidget>(&d, "lb_overzicht");
        // Typing changes the record but not the list; the list is rebuilt only when the name field
        // loses the focus.
        Typ(Control<QLineEdit>(&d, "edt_naam"), QStringLiteral("Zz"));
        QCOMPARE(Regels(lijst), QStringList{QStringLiteral("Aa: ")});
        Verlaat(Control<QLineEdit>(&d, "edt_naam"), Control<QLineEdit>(&d, "edt_rugnummer"));
        QCOMPARE(Regels(lijst), QStringList{QStringLiteral("Zz: ")});
        m_dialogen->Wis(); // leaving the empty bib field is no concern of this test
    }

    // Bib numbers are compared as text. "12" and "120" differ, while two empty numbers count as
    // equal and warn.
    void rugnummerWaarschuwing_data() {
        QTest::addColumn<QString>("eigen");
        QTest::addColumn<QString>("ander");
        QTest::addColumn<bool>("waarschuwing");
        QTest::newRow("zelfde nummer") << "12"
                                       << "12" << true;
        QTest::newRow("ander nummer") << "12"
                                      << "13" << false;
        QTest::newRow("twee lege nummers") << ""
                                           << "" << true;
        QTest::newRow("12 tegen 120") << "12"
                                      << "120" << false;
    }
    void rugnummerWaarschuwing() {
        QFETCH(QString, eigen);
        QFETCH(QString, ander);
        QFETCH(bool, waarschuwing);
        test::ZetRenner(p(), 1, "Eigen", 0, "1");
        // Rider 1's bib "1" is replaced by the typed one, and rider 2 carries the other number of
        // the row.
        test::ZetRenner(p(), 2, "Ander", 0, NaarPool(ander));
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* rug = Control<QLineEdit>(&d, "edt_rugnummer");
        rug->setFocus(Qt::TabFocusReason);
        Typ(rug, eigen);
        // Leaving by the focus starts the check against the other riders.
        Verlaat(rug, Control<QCheckBox>(&d, "chk_nederland"));
        const QStringList verwacht =
            waarschuwing ? QStringList{QStringLiteral("Dit rugnummer komt al voor!")}
                         : QStringList{};
        QCOMPARE(m_dialogen->Meldingen(), verwacht);
        // The value stays stored: the check only warns.
        QCOMPARE(NaarQt(p().Wielrenners[1].Rugnummer.str()), eigen);
        // Moving to another rider does not count as leaving the field.
        m_dialogen->Wis();
        // Moving to another rider while the bib field has the focus gives no warning.
        rug->setFocus(Qt::TabFocusReason);
        Klik(&d, "spb_next");
        QCoreApplication::processEvents();
        QVERIFY(m_dialogen->Meldingen().isEmpty());
    }

    // Leaving the bib number with a mouse click: the warning waits until the button is let go,
    // so the click completes first.
    void rugnummerWaarschuwingNaDeKlik() {
        test::ZetRenner(p(), 1, "Eigen", 0, "12");
        test::ZetRenner(p(), 2, "Ander", 0, "12");
        Tfrm_ploegen ploegen(p());
        Tfrm_wielrenners d(p(), ploegen);
        QVERIFY(Open(&d));
        auto* rug = Control(&d, "edt_rugnummer");
        rug->setFocus(Qt::TabFocusReason);
        auto* ned = Control<QCheckBox>(&d, "chk_nederland");
        // x = 6 lies on the check indicator, so the press toggles the box and takes the focus.
        const QPoint vakje(6, ned->height() / 2); // on the box, not beside the caption
        QTest::mousePress(ned, Qt::LeftButton, {}, vakje);
        QVERIFY(ned->hasFocus());
        // The button is held for 100 ms and no warning comes yet: it waits for the release.
        QTest::qWait(100);
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        QTest::mouseRelease(ned, Qt::LeftButton, {}, vakje);
        // QTRY_COMPARE keeps checking until the deferred warning appears or the default timeout
        // runs out.
        QTRY_COMPARE(m_dialogen->Meldingen(),
                     QStringList{QStringLiteral("Dit rugnummer komt al voor!")});
        QVERIFY(ned->isChecked()); // the click was complete before the warning
        // The checkbox and the stored Nederlander flag changed before the modal warning was shown.
        QCOMPARE(p().Wielrenners[1].Nederlander, 1);
    }

    void uitvalDatum() {
        const QDate vandaag = QDate::currentDate();
        test::ZetRenner(p(), 1, "Zonder datum");
        test::ZetRenner(p(), 2, "Foute datum");
        // "31-02-2002" is not a real date, so it can't be shown as stored.
        p().Wielrenners[2].DatumUitval = "31-02-2002";
        p().Wielrenners[2].Uitgevallen = 1;
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* uit = Control<QCheckBox>(&d, "chk_uit");
        auto* datum = Control<QDateEdit>(&d, "dtp_uitval");
        QVERIFY(!uit->isChecked());
        QVERIFY(!datum->isEnabled());

        // Checking stores today's date for a rider without one; unchecking keeps the text.
        uit->click();
        QCOMPARE(p().Wielrenners[1].Uitgevallen, 1);
        QVERIFY(datum->isEnabled());
        // Checking stores today's date in the form dd-MM-yyyy when the rider has none; for example
        // 14 July 2002 is stored as "14-07-2002".
        QCOMPARE(NaarQt(p().Wielrenners[1].DatumUitval.str()), vandaag.toString("dd-MM-yyyy"));
        datum->setDate(QDate(2002, 7, 14));
        QCOMPARE(p().Wielrenners[1].DatumUitval.str(), std::string("14-07-2002"));
        uit->click();
        QCOMPARE(p().Wielrenners[1].Uitgevallen, 0);
        QVERIFY(!datum->isEnabled());
        // Unchecking keeps the stored text, so checking again shows this date instead of today.
        QCOMPARE(p().Wielrenners[1].DatumUitval.str(), std::string("14-07-2002"));
        uit->click(); // checked again: its own date comes back
        QCOMPARE(datum->date(), QDate(2002, 7, 14));

        // An invalid stored date shows as today and is not changed by showing.
        Klik(&d, "spb_next");
        QVERIFY(uit->isChecked());
        QVERIFY(datum->isEnabled());
        // The invalid date is shown as today, but its stored text is left as it was.
        QCOMPARE(datum->date(), vandaag);
        QCOMPARE(p().Wielrenners[2].DatumUitval.str(), std::string("31-02-2002"));

        // Closed while a dropped-out rider is shown, and opened again: still dropped out.
        d.accept();
        QVERIFY(Open(&d));
        // Opening again starts at slot 1, even though slot 2 was shown at closing. Slot 1 is still
        // dropped out with its own date.
        QCOMPARE(d.navigator()->Huidig(), 1);
        QVERIFY(uit->isChecked());
        QCOMPARE(datum->date(), QDate(2002, 7, 14));
        QCOMPARE(p().Wielrenners[1].Uitgevallen, 1);
    }

    // Dates and numbers are Dutch whatever the desktop's language.
    void nederlandseKalender() {
        test::ZetRenner(p(), 1, "Renner");
        p().Wielrenners[1].Uitgevallen = 1;
        p().Wielrenners[1].DatumUitval = "14-07-2002";
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* datum = Control<QDateEdit>(&d, "dtp_uitval");
        // The calendar and the field use Dutch month and day names, and the default QLocale
        // formats numbers with a dot for thousands and a comma for decimals.
        QCOMPARE(datum->calendarWidget()->locale().monthName(7), QStringLiteral("juli"));
        QCOMPARE(datum->locale().dayName(1), QStringLiteral("maandag"));
        QCOMPARE(QLocale().toString(1234567.89, 'f', 2), QStringLiteral("1.234.567,89"));
    }

    // Typed text picks a team only when it equals a team name exactly, case included. Otherwise,
    // or when empty, the rider keeps team 1.
    void ploegKiezen_data() {
        QTest::addColumn<QString>("getypt");
        QTest::addColumn<int>("ploeg");
        QTest::newRow("bestaande ploeg") << "Lotto" << 2;
        QTest::newRow("hoofdletters tellen") << "LOTTO X" << 1;
        QTest::newRow("geen ploeg") << "Bestaat niet" << 1;
        QTest::newRow("leeg") << "" << 1;
    }
    void ploegKiezen() {
        QFETCH(QString, getypt);
        QFETCH(int, ploeg);
        test::ZetPloeg(p(), 1, "Rabobank");
        test::ZetPloeg(p(), 2, "Lotto");
        test::ZetRenner(p(), 1, "Renner", 1);
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        auto* combo = Control<QComboBox>(&d, "lcb_ploeg");
        // The box holds only the two named teams, sorted by name, and shows the rider's team.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("Lotto")); // sorted
        QCOMPARE(combo->currentText(), QStringLiteral("Rabobank"));
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        if (!getypt.isEmpty())
            QTest::keyClicks(combo->lineEdit(), getypt);
        // The list line follows the stored team.
        QCOMPARE(p().Wielrenners[1].Ploeg, ploeg);
        QCOMPARE(Regels(Control<QListWidget>(&d, "lb_overzicht")),
                 QStringList{"Renner: " + NaarQt(p().Ploegen[ploeg].Naam.str())});
    }

    void ploegenKnopOpentDePloegen() {
        test::ZetPloeg(p(), 1, "Oud");
        test::ZetRenner(p(), 1, "Renner", 1);
        // As in the program: both dialogs children of the main window, the teams dialog given
        // to the riders dialog when it is made.
        QWidget hoofd;
        auto* ploegen = new Tfrm_ploegen(p(), &hoofd);
        auto* d = new Tfrm_wielrenners(p(), *ploegen, &hoofd);
        QVERIFY(Open(d));
        bool gezien = false;
        // The "..." button shows the very teams dialog passed at construction, modally. There a
        // team is renamed and one added, and OK is clicked.
        BijModaal<Tfrm_ploegen>([&](Tfrm_ploegen* m) {
            gezien = m == ploegen;
            Typ(Control<QLineEdit>(m, "edt_naam"), QStringLiteral("Hernoemd"));
            Klik(m, "spb_insert");
            Typ(Control<QLineEdit>(m, "edt_naam"), QStringLiteral("Nieuw"));
            Klik(m, "btn_ok");
        });
        Klik(d, "btn_ploegen");
        QVERIFY(gezien);
        // Closing the teams dialog with OK wrote the team file in the temporary folder.
        QVERIFY(std::filesystem::exists(Pad("Koersgok.Plg")));
        auto* combo = Control<QComboBox>(d, "lcb_ploeg");
        // On return the box is refilled with both teams, and the rider, still team 1, shows that
        // team's new name.
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), QStringLiteral("Hernoemd"));
        QCOMPARE(Regels(Control<QListWidget>(d, "lb_overzicht")),
                 QStringList{QStringLiteral("Renner: Hernoemd")});
        QCOMPARE(p().Wielrenners[1].Ploeg, 1);
        d->accept();
    }

    void rennerWissenRegel_data() {
        QTest::addColumn<bool>("gekozen");
        QTest::addColumn<bool>("reserve");
        QTest::addColumn<bool>("geplaatst");
        QTest::addColumn<bool>("gewist");
        QTest::addColumn<QString>("melding");
        // Three things block a rider's delete: a participant's choice, a participant's reserve and
        // a place in a stage. Each is named in the message.
        const QString bijDeelnemers =
            QStringLiteral("Deze wielrenner komt nog voor bij deelnemers/etappes.");
        QTest::newRow("nergens") << false << false << false << true << QString();
        QTest::newRow("gekozen door een deelnemer")
            << true << false << false << false
            << bijDeelnemers + QStringLiteral("\nGekozen door deelnemer Deelnemer.");
        // A reserve keeps his rider too: the freed slot would go to the next rider inserted.
        QTest::newRow("alleen reserve")
            << false << true << false << false
            << QStringLiteral("Deze wielrenner komt nog voor als reserve bij deelnemer "
                              "Deelnemer.");
        QTest::newRow("geplaatst in een etappe")
            << false << false << true << false
            << bijDeelnemers + QStringLiteral("\nGeplaatst in etappe E1 op plaats 2.");
    }
    void rennerWissenRegel() {
        QFETCH(bool, gekozen);
        QFETCH(bool, reserve);
        QFETCH(bool, geplaatst);
        QFETCH(bool, gewist);
        QFETCH(QString, melding);
        test::ZetRenner(p(), 1, "Ander", 0, "1");
        test::ZetRenner(p(), 2, "Gezocht", 7, "2");
        p().Wielrenners[2].Nederlander = 1;
        // When a flag is off, rider 1 takes the spot, so the lists keep their length and only
        // rider 2's presence changes. In the stage, rider 2 is second in {1, 2}, hence "op plaats
        // 2".
        test::ZetDeelnemer(p(), 1, "Deelnemer", {1, gekozen ? 2 : 1}, {reserve ? 2 : 1});
        test::ZetEtappe(p(), 1, "E1", {1, geplaatst ? 2 : 1});
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        // The last record is slot 2, the rider under test.
        Klik(&d, "spb_last");
        if (gewist)
            m_dialogen->AntwoordJa();
        Klik(&d, "spb_delete");
        if (gewist) {
            QCOMPARE(m_dialogen->Vragen(), QStringList{QStringLiteral("Deze wielrenner wissen?")});
            // Deleting clears the name, bib number and Dutch flag and sets the drop-out date to
            // today, while team 7 stays. The previous record is shown next.
            const TWielrenner& r = p().Wielrenners[2];
            QCOMPARE(r.Naam.str(), std::string());
            QCOMPARE(r.Rugnummer.str(), std::string());
            QCOMPARE(r.Nederlander, 0);
            QCOMPARE(r.Ploeg, 7); // the team stays
            QCOMPARE(NaarQt(r.DatumUitval.str()), QDate::currentDate().toString("dd-MM-yyyy"));
            QCOMPARE(Naam(&d), QStringLiteral("Ander"));
        } else {
            QCOMPARE(m_dialogen->Meldingen(), QStringList{melding});
            QVERIFY(m_dialogen->Vragen().isEmpty());
            QCOMPARE(p().Wielrenners[2].Naam.str(), std::string("Gezocht"));
        }
    }

    void nieuweRennerInGewistSlotHoudtDePloeg() {
        test::ZetPloeg(p(), 3, "Oude ploeg");
        test::ZetRenner(p(), 1, "Weg", 3, "1");
        Tfrm_ploegen ploegen_d(p());
        Tfrm_wielrenners d(p(), ploegen_d);
        QVERIFY(Open(&d));
        m_dialogen->AntwoordJa();
        // Deleting the only rider frees slot 1, and insert reuses it; the team kept on that slot
        // shows in the box.
        Klik(&d, "spb_delete");
        Klik(&d, "spb_insert");
        QCOMPARE(d.navigator()->Huidig(), 1);
        QCOMPARE(Control<QComboBox>(&d, "lcb_ploeg")->currentText(), QStringLiteral("Oude ploeg"));
    }

    // --- A pool set up from scratch, typed in through the controls ---

    void poolOpzetten_data() {
        QTest::addColumn<int>("ploegen");
        QTest::addColumn<int>("rennersPerPloeg");
        // 3 × 4 = 12 riders and 22 × 8 = 176. Teams are lettered from A, so team 22 is "Ploeg V"
        // and its riders are "Renner V1" to "Renner V8".
        QTest::newRow("3 ploegen, 4 renners elk") << 3 << 4;
        QTest::newRow("22 ploegen, 8 renners elk") << 22 << 8;
    }
    void poolOpzetten() {
        QFETCH(int, ploegen);
        QFETCH(int, rennersPerPloeg);
        // The time taken is only logged with qInfo and not checked.
        QElapsedTimer klok;
        klok.start();
        auto ploegNaam = [](int t) { return QStringLiteral("Ploeg %1").arg(QChar('A' + t - 1)); };
        auto rennerNaam = [](int t, int r) {
            return QStringLiteral("Renner %1%2").arg(QChar('A' + t - 1)).arg(r);
        };
        {
            Tfrm_ploegen tp(p());
            Tfrm_wielrenners tw(p(), tp);
            QVERIFY(Open(&tp));
            for (int t = 1; t <= ploegen; ++t) {
                // The first team goes into the empty slot 1 that the dialog opens on; every later
                // team is inserted.
                if (t > 1)
                    Klik(&tp, "spb_insert");
                Typ(Control<QLineEdit>(&tp, "edt_naam"), ploegNaam(t));
                Typ(Control<QLineEdit>(&tp, "edt_land"), QStringLiteral("Land %1").arg(t));
                Typ(Control<QLineEdit>(&tp, "edt_ploegleider"), QStringLiteral("Leider %1").arg(t));
            }
            Klik(&tp, "btn_ok");

            QVERIFY(Open(&tw));
            auto* combo = Control<QComboBox>(&tw, "lcb_ploeg");
            int bib = 1;
            for (int t = 1; t <= ploegen; ++t) {
                for (int r = 1; r <= rennersPerPloeg; ++r, ++bib) {
                    if (bib > 1)
                        Klik(&tw, "spb_insert");
                    Typ(Control<QLineEdit>(&tw, "edt_naam"), rennerNaam(t, r));
                    // Typing a team's exact name in the box assigns that team, as ploegKiezen
                    // shows.
                    combo->lineEdit()->selectAll();
                    QTest::keyClicks(combo->lineEdit(), ploegNaam(t));
                    Typ(Control<QLineEdit>(&tw, "edt_rugnummer"), QString::number(bib));
                    // Every fifth bib is Dutch: 5, 10, 15 and so on.
                    if (bib % 5 == 0)
                        Control<QCheckBox>(&tw, "chk_nederland")->click();
                }
            }
            Klik(&tw, "btn_ok");
        }
        qInfo("%d ploegen en %d renners ingetypt in %lld ms", ploegen, ploegen * rennersPerPloeg,
              static_cast<long long>(klok.elapsed()));

        // Read back from the files into a fresh pool and shown again.
        auto terug = test::NieuwePoule(m_map->pad());
        // The check expects LaadPoule to return a false value for the files just written.
        QVERIFY(!LaadPoule(*terug));
        // From here on p() is the pool read back, and the dialogs below work on it.
        m_poule = std::move(terug);
        Tfrm_ploegen tp(p());
        Tfrm_wielrenners tw(p(), tp);
        QVERIFY(Open(&tp));
        QCOMPARE(Control<QListWidget>(&tp, "lb_overzicht")->count(), ploegen);
        // The teams dialog opens on slot 1, whose country is "Land 1".
        QCOMPARE(Control<QLineEdit>(&tp, "edt_land")->text(), QStringLiteral("Land 1"));
        Klik(&tp, "spb_last");
        QCOMPARE(Naam(&tp), ploegNaam(ploegen));
        QCOMPARE(Control<QLineEdit>(&tp, "edt_ploegleider")->text(),
                 QStringLiteral("Leider %1").arg(ploegen));
        tp.accept();

        QVERIFY(Open(&tw));
        QCOMPARE(Control<QListWidget>(&tw, "lb_overzicht")->count(), ploegen * rennersPerPloeg);
        int bib = 1;
        for (int t = 1; t <= ploegen; ++t)
            for (int r = 1; r <= rennersPerPloeg; ++r, ++bib) {
                // The riders were inserted in order into consecutive slots from 1, so each rider's
                // slot equals his bib number.
                const TWielrenner& w = p().Wielrenners[bib];
                QCOMPARE(NaarQt(w.Naam.str()), rennerNaam(t, r));
                QCOMPARE(w.Ploeg, t);
                QCOMPARE(NaarQt(w.Rugnummer.str()), QString::number(bib));
                QCOMPARE(w.Nederlander != 0, bib % 5 == 0);
            }
        Klik(&tw, "spb_last");
        QCOMPARE(Naam(&tw), rennerNaam(ploegen, rennersPerPloeg));
        QCOMPARE(Control<QComboBox>(&tw, "lcb_ploeg")->currentText(), ploegNaam(ploegen));

        // A rider who is still picked cannot be deleted.
        test::ZetDeelnemer(p(), 1, "Deelnemer", {bib - 1});
        Klik(&tw, "spb_delete");
        QCOMPARE(m_dialogen->Meldingen(),
                 QStringList{QStringLiteral("Deze wielrenner komt nog voor bij deelnemers/etappes."
                                            "\nGekozen door deelnemer Deelnemer.")});
        QCOMPARE(NaarQt(p().Wielrenners[bib - 1].Naam.str()), rennerNaam(ploegen, rennersPerPloeg));
        tw.accept();
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include supplies the
// meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(PloegenWielrennersTest)
#include "ploegen_wielrenners_test.moc"
