// The program's windows through their controls: start-up, the main menu, the recalculation
// before an output, New pool and the about box.

#include "mailgame/un_deelform.h"
#include "mailgame/un_em_deelname.h"
#include "mailgame/un_emailproces.h"
#include "mailgame/un_sendemail.h"
#include "participants/un_muteren.h"
#include "preparation/un_parameters.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "shell/hoofdmenu.h"
#include "shell/opstart.h"
#include "shell/un_nieuw.h"
#include "shell/un_over.h"
#include "shell/un_splash.h"
#include "stages/un_etappeuitslag.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/adres.h"
#include "platform/help.h"
#include "pool/betaald.h"
#include "pool/versie.h"
#include "support/modaal.h"
#include "support/vensters.h"

using namespace koersgok;
using koersgok::test::BijModaal;
using koersgok::test::Control;
using koersgok::test::ScriptedDialogen;
using koersgok::test::TijdelijkeMap;
namespace fs = std::filesystem;

namespace {

// Records what happens to a widget: shown, painted, hidden.
class Waarnemer : public QObject {
public:
    // Events in the order they arrived. A run of paint events in a row is stored as a single
    // "verf", so the test does not depend on how often the widget repaints; a show or hide between
    // two paints starts a new entry.
    QStringList gebeurd;
    // Only watches. Install it on a widget with installEventFilter, and it records show, paint and
    // hide events of that widget.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show)
            gebeurd << "toon";
        else if (e->type() == QEvent::Paint && (gebeurd.isEmpty() || gebeurd.last() != "verf"))
            gebeurd << "verf";
        else if (e->type() == QEvent::Hide)
            gebeurd << "verberg";
        // Returning false lets every event go on to the widget, so the watched label shows, paints
        // and hides exactly as it would without the filter.
        return false;
    }
};

// The four files the recalculation before an output is expected to write. The recalculation test
// deletes them before each run and checks, inside the menu action, that all four are back.
const char* const Vier[] = {"Koersgok.Sys", "Koersgok.Plg", "Koersgok.Ren", "Koersgok.Uit"};

} // namespace

// Each test slot gets a fresh temporary folder, a pool on it with its key file inside, and a fresh
// set of scripted dialogs from init. Cleanup fails the test if a question came that no queued
// answer covered, or if a queued answer was never used.
class ShellTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TijdelijkeMap> m_map;
    // The pool every window is started on. SchrijfPoule swaps it for a fresh, unloaded one after
    // writing, so what a test sees comes from the files on disk.
    std::unique_ptr<Poule> m_pool;
    // Answers to the program's questions must be queued here before the action that asks them. The
    // record of questions, messages and events is read back afterwards.
    std::unique_ptr<ScriptedDialogen> m_dialogen;

    static QString Tekst(QObject* ouder, const char* naam) {
        return Control<QLabel>(ouder, naam)->text();
    }
    // Paths inside this test's temporary folder. Bestaat looks at the disk, not at the pool in
    // memory.
    fs::path Pad(const char* naam) const { return m_map->pad() / naam; }
    bool Bestaat(const char* naam) const { return fs::exists(Pad(naam)); }
    // Writes a pool with one team, two riders, a stage and a participant.
    void SchrijfPoule(const char* titel = "Giro 2003") {
        m_pool->Systeem.Titel = titel;
        m_pool->Systeem.Organisatie = "Jansen & Zn";
        test::ZetPloeg(*m_pool, 1, "Rabo");
        test::ZetRenner(*m_pool, 1, "Boogerd", 1, "11");
        test::ZetRenner(*m_pool, 2, "Dekker", 1, "12");
        test::ZetEtappe(*m_pool, 1, "1", {1, 2});
        test::ZetDeelnemer(*m_pool, 1, "Jan", {1});
        // Each write call yields a false value on success, so every QVERIFY checks that the write
        // did not fail.
        QVERIFY(!SchrijfSysteem(*m_pool));
        QVERIFY(!SchrijfDeelnemers(*m_pool));
        QVERIFY(!SchrijfWielrenners(*m_pool));
        QVERIFY(!SchrijfPloegen(*m_pool));
        QVERIFY(!SchrijfEtappes(*m_pool));
        // The pool that did the writing is dropped here, so anything set on it above and not
        // written to disk is lost.
        m_pool = test::NieuwePoule(m_map->pad());
        m_pool->SleutelBestand = Pad("sleutel");
    }

private Q_SLOTS:
    // Called once, before the first test, so the help contexts and help window used by the tests
    // below are active for the whole run.
    void initTestCase() { ActiveerHelp(); }

    // A new empty folder for each test, so checks that a file exists, or that the folder is empty,
    // start from nothing.
    void init() {
        m_map = std::make_unique<TijdelijkeMap>();
        m_pool = test::NieuwePoule(m_map->pad());
        m_pool->SleutelBestand = Pad("sleutel");
        m_dialogen = std::make_unique<ScriptedDialogen>();
    }
    // The scripted dialogs are checked before they are reset, because the reset throws their
    // record away.
    void cleanup() {
        QVERIFY2(!m_dialogen->onverwacht(), "a question came that the test did not expect");
        QVERIFY2(!m_dialogen->ongebruikt(), "a queued answer was never asked for");
        m_dialogen.reset();
        m_pool.reset();
        m_map.reset();
    }

    // --- start-up and main window ---

    void opstartInEenLegeMapToontDeStandaardTitel() {
        // An empty folder: nothing is loaded, so the title and organisation come from the pool's
        // defaults.
        auto hoofd = StartOp(*m_pool, Vensters());
        // The caption names the pool and its folder.
        const QString titel = QStringLiteral("Tour de France %1").arg(QDate::currentDate().year());
        // The default title follows the current year, so the expected caption is built from
        // today's date and not written out.
        QCOMPARE(hoofd->windowTitle(), QStringLiteral("Koersgok! - ") + titel +
                                           QStringLiteral(" - ") +
                                           QString::fromStdString(m_map->pad().string()));
        QCOMPARE(Tekst(hoofd.get(), "lbl_titel"), titel);
        QCOMPARE(Tekst(hoofd.get(), "lbl_organisatie"), QString());
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowExposed(hoofd.get()));
        QVERIFY(!Control<QLabel>(hoofd.get(), "lbl_wacht")->isVisible());
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        // Start-up reads only, even when there is no pool file to read.
        QVERIFY(fs::is_empty(m_map->pad())); // nothing is written at start-up
        // By the time StartOp returns, the splash must be gone or hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<Tfrm_splash*>(w) || !w->isVisible(), "splash still shown");
        // Help context 1 is also the page F1 opens on the main window in afsluitenEnIndex
        // ("1.html").
        QCOMPARE(HelpContextVan(hoofd.get()), 1);
        // Fixed size, client area 433 x 168 below the menu (wider only when the menu needs it).
        QCOMPARE(hoofd->minimumSize(), hoofd->maximumSize());
        // A minimum size equal to the maximum means the user cannot resize the window. The client
        // height is fixed at 168; the width is 433 unless the menu bar's size hint is wider, for
        // example 480 if the menu bar asks for 480.
        QCOMPARE(hoofd->centralWidget()->height(), 168);
        QCOMPARE(hoofd->centralWidget()->width(),
                 std::max(433, hoofd->menuBar()->sizeHint().width()));
    }

    // Compares the built menu bar with this table, menu by menu and item by item, in order: text,
    // object name, separator or not, and help context. It then wires every item that is not a
    // separator to a probe and triggers it, to prove the item runs its action and, where
    // herberekenen is set, that the score file is written first.
    void deHoofdmenuIsCompleet() {
        struct Item {
            const char* tekst;
            const char* naam;
            int help;
            // True for items that must write Koersgok.Uit before their action runs; the probe
            // checks that the file is already there.
            bool herberekenen;
        };
        struct Menu {
            const char* tekst;
            int help;
            std::vector<Item> items;
        };
        // An item whose text is "-" is expected to be a separator; its name is still checked, but
        // it is not triggered.
        const std::vector<Menu> verwacht = {
            {"&Poule",
             10,
             {{"&Nieuwe poule", "mnu_p_nieuw", 12, false},
              {"Nieuwe poule in nieuwe &map...", "mnu_p_nieuwemap", 12, false},
              {"-", "mnu_p_lijn1", 0, false},
              {"&Openen...", "mnu_p_openen", 10, false},
              {"&Recente poules", "mnu_p_recent", 10, false},
              {"Reservekopie &terugzetten...", "mnu_p_terugzetten", 10, false},
              {"-", "mnu_p_lijn2", 0, false},
              {"&Afsluiten", "mnu_p_afsluiten", 13, false}}},
            {"&Voorbereidingen",
             20,
             {{"Para&meters", "mnu_v_parameters", 21, false},
              {"-", "mnu_v_lijn1", 0, false},
              {"&Ploegen", "mnu_v_ploegen", 29, false},
              {"&Wielrenners", "mnu_v_wielrenners", 30, false},
              {"&Importeren", "mnu_v_import", 31, false},
              {"-", "mnu_v_lijn2", 0, false},
              {"&Uitvoer wielrenners", "mnu_v_lijstwielrenners", 32, true}}},
            {"&Deelnemers",
             34,
             {{"&Muteren", "mnu_d_muteren", 35, false},
              {"&Importeren...", "mnu_d_import", 38, false},
              {"&Uitvoer", "mnu_d_lijst1", 40, true},
              {"&Verdeling", "mnu_d_verdeling", 42, true}}},
            {"&E-tourspel",
             0,
             {{"&Deelname-formulier", "mnu_e_deelnemen", 0, false},
              {"&Email verzenden", "mnu_e_verzenden", 0, false},
              {"E&mail verwerken", "mnu_e_ontvangen", 0, false},
              {"&Infosite genereren", "mnu_e_infosite", 0, true},
              {"&Publiceren", "mnu_e_publiceren", 0, true},
              {"&Stand mailen", "mnu_e_standmail", 0, true}}},
            {"Ver&werking",
             50,
             {{"&Etappe-uitslag", "mnu_w_etappeuitslag", 51, false},
              {"&Uitvoer etappe-uitslag", "mnu_w_lijstetappeuitslag", 52, true},
              {"Uitvoer &tussenstand", "mnu_w_tussenstand", 53, true},
              {"-", "mnu_w_lijn1", 0, false},
              {"&Raadplegen", "mnu_w_raadplegen", 54, true}}},
            {"&Afwerking",
             60,
             {{"&Extra vragen", "mnu_a_extravragen", 61, false},
              {"&Uitvoer extra vragen", "mnu_a_lijstextravragen", 62, true},
              {"-", "mnu_a_lijn1", 0, false},
              {"Uitvoer eind&stand", "mnu_a_eindstand", 64, true}}},
            {"&Help",
             70,
             {{"&Index", "mnu_h_index", 71, false},
              {"-", "mnu_h_streep1", 0, false},
              {"&Over...", "mnu_h_over", 72, false}}},
        };

        // Built directly on the pool, without StartOp, so no windows are registered; the probe
        // handler set by KoppelMenu stands in for each action.
        Tfrm_hoofd hoofd(*m_pool);
        QMenuBar* balk = Control<QMenuBar>(&hoofd, "mnu_hoofd");
        const QList<QAction*> menus = balk->actions();
        // The counts are checked first, so the indexed loops below cannot run past either list.
        QCOMPARE(menus.size(), int(verwacht.size()));
        for (std::size_t m = 0; m < verwacht.size(); ++m) {
            QAction* menuActie = menus[int(m)];
            QCOMPARE(menuActie->text(), QString::fromUtf8(verwacht[m].tekst));
            QCOMPARE(HelpContextVan(menuActie), verwacht[m].help);
            const QList<QAction*> items = menuActie->menu()->actions();
            QCOMPARE(items.size(), int(verwacht[m].items.size()));
            for (std::size_t i = 0; i < verwacht[m].items.size(); ++i) {
                const Item& v = verwacht[m].items[i];
                QAction* a = items[int(i)];
                QCOMPARE(a->objectName(), QString::fromLatin1(v.naam));
                QCOMPARE(a->isSeparator(), std::string_view(v.tekst) == "-");
                if (!a->isSeparator())
                    QCOMPARE(a->text(), QString::fromUtf8(v.tekst));
                QCOMPARE(HelpContextVan(a), v.help);
                // Looking an item up by its object name must return this very action, not a copy
                // or another action with the same name.
                QCOMPARE(hoofd.MenuActie(a->objectName()), a);

                // Wired, an item runs its action; a "recalculate first" item writes the score
                // file before it.
                if (a->isSeparator())
                    continue;
                // The score file is removed before each trigger, so finding it inside the probe
                // can only come from the recalculation that the item starts.
                fs::remove(Pad("Koersgok.Uit"));
                bool gedaan = false;
                bool uitErAl = false;
                // Replaces the item's handler with a probe that records that it ran and whether
                // the score file was already on disk at that moment.
                hoofd.KoppelMenu(a->objectName(), [&] {
                    gedaan = true;
                    uitErAl = Bestaat("Koersgok.Uit");
                });
                QVERIFY(a->isEnabled());
                a->trigger();
                QVERIFY2(gedaan, v.naam);
                // For an item without recalculation the file must still be missing when the probe
                // runs; for one with recalculation it must be there.
                QCOMPARE(uitErAl, v.herberekenen);
            }
        }
    }

    // Every menu and item has an Alt letter, and no two items of a menu share one.
    void elkMenuItemHeeftEenAltLetter() {
        // The upper-cased character after the first '&', or '\0' when there is none or '&' is the
        // last character. Examples: "Ver&werking" gives 'W', "Para&meters" gives 'M'.
        const auto letter = [](const std::string& tekst) {
            const auto pos = tekst.find('&');
            return pos == std::string::npos || pos + 1 >= tekst.size()
                       ? '\0'
                       : static_cast<char>(
                             std::toupper(static_cast<unsigned char>(tekst[pos + 1])));
        };
        // Menu letters must be unique across the whole menu bar. Item letters only need to be
        // unique within one menu, which is why the item set is made anew for each menu.
        std::set<char> menuLetters;
        // Checks the menu definition itself, as Hoofdmenu() returns it, with no window built.
        for (const koersgok::Menu& m : Hoofdmenu()) {
            QVERIFY2(letter(m.tekst) != '\0', m.tekst.c_str());
            QVERIFY2(menuLetters.insert(letter(m.tekst)).second, m.tekst.c_str());
            std::set<char> letters;
            for (const MenuItem& i : m.items) {
                // Separators have no text to carry a letter and are skipped.
                if (i.tekst == "-")
                    continue;
                QVERIFY2(letter(i.tekst) != '\0', i.tekst.c_str());
                QVERIFY2(letters.insert(letter(i.tekst)).second, i.tekst.c_str());
            }
        }
    }

    // The main window shows who paid, from the side file beside the pool files.
    void hoofdvensterToontWieBetaaldHeeft() {
        // SchrijfPoule leaves a fresh pool, so the participants file is written again with exactly
        // these two participants; the other files stay as SchrijfPoule wrote them.
        SchrijfPoule();
        test::ZetDeelnemer(*m_pool, 1, "Jan", {1});
        test::ZetDeelnemer(*m_pool, 2, "Piet", {1});
        QVERIFY(!SchrijfDeelnemers(*m_pool));
        Betalingen betaald;
        // Only participant 1 is marked as paid in the side file.
        betaald.Zet(*m_pool, 1, true);
        QVERIFY(!SchrijfBetalingen(*m_pool, betaald));
        // The pool is loaded from disk again, so the label reflects the files, side file included,
        // and not what is in memory here.
        m_pool = test::NieuwePoule(m_map->pad());
        m_pool->SleutelBestand = Pad("sleutel");
        auto hoofd = StartOp(*m_pool, Vensters());
        // One of the two participants paid, so the label reads "1 van 2". The amounts, € 5,00 of €
        // 10,00, mean € 5,00 per participant.
        QCOMPARE(Tekst(hoofd.get(), "lbl_betaald"),
                 QStringLiteral("Betaald: 1 van 2 (\u20AC 5,00 van \u20AC 10,00)"));
    }

    // After a dialog of the menu closes, the main window has the keyboard again.
    void hoofdvensterKrijgtDeFocusTerug() {
        auto hoofd = StartOp(*m_pool, Vensters());
        hoofd->show();
        // The main window must really be active first; otherwise no focus could come back to it.
        QVERIFY(QTest::qWaitForWindowActive(hoofd.get()));
        for (const char* menu : {"mnu_v_parameters", "mnu_v_ploegen", "mnu_w_etappeuitslag"}) {
            // Set up before each trigger, because the dialog is modal and the trigger does not
            // return until it closes. Reject closes it without keeping changes.
            BijModaal<QDialog>([](QDialog* d) { d->reject(); });
            hoofd->MenuActie(QString::fromLatin1(menu))->trigger();
            // Activation arrives through events after the modal loop ends, so the check polls
            // until the main window is active, or the timeout fails the test.
            QTRY_COMPARE(QApplication::activeWindow(), hoofd.get());
        }
    }

private:
    // "Deelnemers → Muteren" and "Verwerking → Etappe-uitslag" open their dialogs, whose
    // "Wielrenners..." opens the program's riders dialog; closing them writes their file.
    template <class Dialoog>
    void OpentDeRennersVanHetProgramma(const char* menu, const char* bestand) {
        // Declared under plain private, not as a slot, so QtTest does not run it as a test on its
        // own; the two slots below call it with a dialog type, a menu item and the file that
        // dialog writes when it closes.
        auto hoofd = StartOp(*m_pool, Vensters());
        auto* renners =
            qobject_cast<Tfrm_wielrenners*>(hoofd->GeefVenster(QStringLiteral("Tfrm_wielrenners")));
        QVERIFY(renners);
        bool gezien = false;
        BijModaal<Dialoog>([&](Dialoog* d) {
            BijModaal<Tfrm_wielrenners>([&](Tfrm_wielrenners* w) {
                // The riders dialog opened from the inner dialog must be the same object the main
                // window made, not a second copy.
                gezien = w == renners;
                w->accept();
            });
            // The template keyword is needed because Dialoog is a template parameter, so findChild
            // here is a dependent name.
            d->template findChild<QPushButton*>(QStringLiteral("btn_wielrenners"))->click();
            // Accepting closes the outer dialog; its file must exist afterwards.
            d->accept();
        });
        hoofd->MenuActie(QString::fromLatin1(menu))->trigger();
        QVERIFY2(gezien, menu);
        QVERIFY2(Bestaat(bestand), bestand);
    }

private Q_SLOTS:
    void deelnemersMuterenOpentDeRennersVanHetProgramma() {
        // Muteren writes the participants file when it closes.
        OpentDeRennersVanHetProgramma<Tfrm_muteren>("mnu_d_muteren", "Koersgok.Gok");
    }
    void etappeuitslagOpentDeRennersVanHetProgramma() {
        // The stage result dialog writes the stages file when it closes.
        OpentDeRennersVanHetProgramma<Tfrm_etappeuitslag>("mnu_w_etappeuitslag", "Koersgok.Eta");
    }

    void menuItemsZonderVensterStaanUit() {
        // With an empty list of windows, items that need a window are disabled; Afsluiten and
        // Index need none and stay enabled.
        auto hoofd = StartOp(*m_pool, {});
        for (const char* naam : {"mnu_p_nieuw", "mnu_v_parameters", "mnu_w_raadplegen",
                                 "mnu_h_over", "mnu_e_infosite", "mnu_e_deelnemen"})
            QVERIFY2(!hoofd->MenuActie(QString::fromLatin1(naam))->isEnabled(), naam);
        for (const char* naam : {"mnu_p_afsluiten", "mnu_h_index"})
            QVERIFY2(hoofd->MenuActie(QString::fromLatin1(naam))->isEnabled(), naam);

        // A second main window on the same pool, this time with the full list, where those items
        // are enabled.
        auto volledig = StartOp(*m_pool, Vensters());
        for (const char* naam :
             {"mnu_p_nieuw", "mnu_h_over", "mnu_v_parameters", "mnu_v_ploegen", "mnu_v_wielrenners",
              "mnu_e_deelnemen", "mnu_e_ontvangen", "mnu_e_verzenden"})
            QVERIFY2(volledig->MenuActie(QString::fromLatin1(naam))->isEnabled(), naam);
        QVERIFY(volledig->MenuActie(QStringLiteral("mnu_e_infosite"))->isEnabled());
        QVERIFY(volledig->MenuActie(QStringLiteral("mnu_d_muteren"))->isEnabled());
        QVERIFY(volledig->MenuActie(QStringLiteral("mnu_w_etappeuitslag"))->isEnabled());
        QVERIFY(volledig->MenuActie(QStringLiteral("mnu_a_extravragen"))->isEnabled());
    }

    // Start-up builds only the main window; each window is made when it is first opened (or
    // asked for by name), once, and a window that another one needs is made with it.
    void vensterWordtGemaaktAlsHetOpengaat() {
        auto hoofd = StartOp(*m_pool, Vensters());
        // Right after start-up the main window has no dialog children: none has been made yet.
        QVERIFY(hoofd->findChildren<QDialog*>().isEmpty());
        // A name that is not in the list gives null instead of a window.
        QVERIFY(!hoofd->GeefVenster(QStringLiteral("Tfrm_bestaatniet")));

        // Each window is made on first request, as a child of the main window; a second request
        // returns the same pointer and does not make a new one.
        for (const Venster& v : Vensters()) {
            QWidget* w = hoofd->GeefVenster(v.naam);
            if (!w)
                continue; // a menu item without a window of its own (Infosite, Publiceren)
            QCOMPARE(w->parent(), hoofd.get());
            QCOMPARE(hoofd->GeefVenster(v.naam), w);
        }
        // Found by object name, which means the window is named after its own class.
        QVERIFY(hoofd->findChild<Tfrm_em_deelname*>(QStringLiteral("Tfrm_em_deelname")));

        // The riders dialog needs the teams dialog: opening it makes that one too.
        auto later = StartOp(*m_pool, Vensters());
        QVERIFY(later->GeefVenster(QStringLiteral("Tfrm_wielrenners")));
        QCOMPARE(later->findChildren<Tfrm_ploegen*>().size(), 1);
        // Exactly two direct dialog children, riders and teams: nothing else was made along with
        // them.
        QCOMPARE(later->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
        BijModaal<Tfrm_over>([](Tfrm_over* d) { d->accept(); });
        later->MenuActie(QStringLiteral("mnu_h_over"))->trigger();
        QVERIFY(later->findChild<Tfrm_over*>(QStringLiteral("Tfrm_over")));
        // The about box joins them only once its menu item opens it, which makes three.
        QCOMPARE(later->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
    }

    // Five windows are built during start-up, the first two with the progress flag off and the
    // last three with it on. Each builder records the splash's progress when it runs. The expected
    // {0,0,0,3,6} shows that only a window with the flag on moves the splash, by 3, and only after
    // its builder has run.
    void deSplashLooptMetDeVenstersMee() {
        QList<int> stand;
        // The visible splash among the top-level windows, or null when none is shown.
        auto splash = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<Tfrm_splash*>(w); s && s->isVisible())
                    return s;
            return static_cast<Tfrm_splash*>(nullptr);
        };
        // Each builder checks that it gets the same pool object and that the splash is visible
        // with its title label, then records the progress.
        auto venster = [&](bool voortgang) {
            return Venster{QStringLiteral("proef"),
                           [&](Tfrm_hoofd& h) {
                               QCOMPARE(&h.Pool(), m_pool.get());
                               QVERIFY(splash());
                               QCOMPARE(splash()->findChild<QLabel*>("llf_titel")->text(),
                                        QStringLiteral("Koersgok"));
                               stand << splash()->Voortgang();
                           },
                           voortgang};
        };
        auto hoofd = StartOp(
            *m_pool, {venster(false), venster(false), venster(true), venster(true), venster(true)});
        QCOMPARE(stand, (QList<int>{0, 0, 0, 3, 6}));
        // No splash is left visible once StartOp returns.
        QVERIFY(!splash());
    }

    void eenLaadfoutWordtGemeldEnDeOpstartGaatDoor() {
        // The whole pool is written first, so only the shortened participants file can fail.
        SchrijfPoule();
        // The participants file is cut short: the files after it are not read.
        fs::resize_file(Pad("Koersgok.Gok"), 1000);
        // Reports exactly one message that names the participants file, then goes on. The system
        // file, read before the error, is loaded; the riders, read after it, are not.
        auto hoofd = StartOp(*m_pool, Vensters());
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].startsWith(
            QStringLiteral("Fout bij het lezen van bestand ")));
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("Koersgok.Gok")));
        QCOMPARE(m_pool->Systeem.Titel, "Giro 2003"); // read before the error
        QVERIFY(!Bezet(m_pool->Wielrenners[1]));      // after it: not read
        QCOMPARE(Tekst(hoofd.get(), "lbl_titel"), QStringLiteral("Giro 2003"));
        QCOMPARE(Tekst(hoofd.get(), "lbl_organisatie"), QStringLiteral("Jansen & Zn"));
        // Start-up still finished: the menu works after a load error.
        QVERIFY(hoofd->MenuActie(QStringLiteral("mnu_p_nieuw"))->isEnabled());
    }

    // A title typed in the parameters dialog shows as soon as it closes with OK; after
    // "Annuleren" the old title stays.
    void parametersVernieuwenDeTitel() {
        auto hoofd = StartOp(*m_pool, Vensters());
        // Queues a handler for the next parameters dialog that types a title and then clicks the
        // named button.
        auto typTitel = [](const QString& titel, const char* knop) {
            BijModaal<Tfrm_parameters>([titel, knop](Tfrm_parameters* d) {
                auto* veld = d->findChild<QLineEdit*>(QStringLiteral("edt_titel"));
                veld->setText(titel);
                d->findChild<QPushButton*>(QString::fromLatin1(knop))->click();
            });
        };
        typTitel(QStringLiteral("Giro 2003"), "btn_ok");
        hoofd->MenuActie(QStringLiteral("mnu_v_parameters"))->trigger();
        QCOMPARE(Tekst(hoofd.get(), "lbl_titel"), QStringLiteral("Giro 2003"));
        // OK writes the system file as well as updating the label.
        QVERIFY(fs::exists(Pad("Koersgok.Sys")));

        // Queued before the menu trigger because the cancel confirmation is asked inside the modal
        // dialog.
        m_dialogen->AntwoordJa(); // "ALLE wijzigingen ongedaan maken?"
        typTitel(QStringLiteral("Vuelta"), "btn_annuleren");
        hoofd->MenuActie(QStringLiteral("mnu_v_parameters"))->trigger();
        QCOMPARE(Tekst(hoofd.get(), "lbl_titel"), QStringLiteral("Giro 2003"));
        // After the cancel, both the label and the pool keep the title that OK saved before.
        QCOMPARE(m_pool->Systeem.Titel.str(), std::string("Giro 2003"));
    }

    // Plain text format, so "<b>" appears as typed and not as bold. The byte 0x80 in the pool text
    // shows as the euro sign, as the expected string shows.
    void titelsWordenOpnieuwGevuld() {
        Tfrm_hoofd hoofd(*m_pool);
        m_pool->Systeem.Titel = "Vuelta \x80 <b>2004</b>"; // pool text, shown as typed
        hoofd.VulTitels();
        QCOMPARE(Tekst(&hoofd, "lbl_titel"), QStringLiteral("Vuelta \u20AC <b>2004</b>"));
        QCOMPARE(Control<QLabel>(&hoofd, "lbl_titel")->textFormat(), Qt::PlainText);
    }

    // Every run of an output item must recalculate and write the four files again, even when
    // nothing changed since the last run.
    void herberekeningSchrijftDeVierBestandenElkeKeer() {
        SchrijfPoule();
        auto hoofd = StartOp(*m_pool, Vensters());
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowExposed(hoofd.get()));
        QLabel* wacht = Control<QLabel>(hoofd.get(), "lbl_wacht");
        QCOMPARE(wacht->text(),
                 QStringLiteral("Een moment, dan wordt de nieuwe stand berekend. \n"
                                "Dit kan afhankelijk van uw processor, \n"
                                "het aantal deelnemers, de stand van de maan \n"
                                "en de mate van gezondheid van MS Windows \u00AE \n"
                                "tussen de 5 seconden en 3 uur in beslag nemen...."));
        // Counts show, paint and hide of the wait label around each recalculation.
        Waarnemer waarnemer;
        wacht->installEventFilter(&waarnemer);
        int geopend = 0;
        // Stands in for the consult window. When it runs, the wait label must already be hidden
        // and all four files written.
        hoofd->KoppelMenu(QStringLiteral("mnu_w_raadplegen"), [&] {
            ++geopend;
            QVERIFY(!wacht->isVisible());
            for (const char* naam : Vier)
                QVERIFY2(Bestaat(naam), naam);
        });
        // Two runs, with the four files deleted before each, so the second run cannot pass on
        // files left by the first.
        for (int keer = 1; keer <= 2; ++keer) {
            for (const char* naam : Vier)
                fs::remove(Pad(naam));
            hoofd->MenuActie(QStringLiteral("mnu_w_raadplegen"))->trigger();
            QCOMPARE(geopend, keer);
        }
        // On each run the label was shown and painted before the calculation and hidden after it,
        // so the user saw it; a show without a paint would fail here.
        QCOMPARE(waarnemer.gebeurd,
                 (QStringList{"toon", "verf", "verberg", "toon", "verf", "verberg"}));
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        // Participant 1 is first in the results, which shows the calculation really ran.
        QCOMPARE(m_pool->Uitslagen[1].Deelnemer, 1); // the calculation ran
    }

    void eenFoutBijHetHerberekenenHoudtHetVensterDicht() {
        auto hoofd = StartOp(*m_pool, Vensters());
        // Two missing folder levels, so the write fails and the recalculation stops.
        m_pool->Systeem.DataMap = "bestaat-niet/diep/"; // only a last level is made
        bool geopend = false;
        hoofd->KoppelMenu(QStringLiteral("mnu_a_eindstand"), [&] { geopend = true; });
        hoofd->MenuActie(QStringLiteral("mnu_a_eindstand"))->trigger();
        // After the error the action does not run; one message names the folder, and the wait
        // label is hidden again.
        QVERIFY(!geopend);
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("bestaat-niet")));
        QVERIFY(!Control<QLabel>(hoofd.get(), "lbl_wacht")->isVisible());
    }

    void afsluitenEnIndex() {
        auto hoofd = StartOp(*m_pool, Vensters());
        hoofd->show();
        QVERIFY(QTest::qWaitForWindowExposed(hoofd.get()));
        // Index opens the help window at index.html. F1 on the main window opens the page of its
        // help context 1, "1.html".
        hoofd->MenuActie(QStringLiteral("mnu_h_index"))->trigger();
        QVERIFY(HelpVenster() && HelpVenster()->isVisible());
        QCOMPARE(HelpVenster()->findChild<QTextBrowser*>()->source().fileName(),
                 QStringLiteral("index.html"));
        HelpVenster()->close();
        QTest::keyClick(hoofd.get(), Qt::Key_F1);
        QCOMPARE(HelpVenster()->findChild<QTextBrowser*>()->source().fileName(),
                 QStringLiteral("1.html"));
        HelpVenster()->close();
        // Afsluiten hides the main window.
        hoofd->MenuActie(QStringLiteral("mnu_p_afsluiten"))->trigger();
        QVERIFY(!hoofd->isVisible());
    }

    // --- New pool ---

    void nieuwKoppeltDeKeuzes() {
        // The letters in the stand string follow the boxes in the order parameters, participants,
        // stages, riders, teams; 'x' is checked and '.' is not.
        Tfrm_nieuw dlg(*m_pool);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Nieuw"));
        QCOMPARE(HelpContextVan(&dlg), 12);
        auto* d = Control<QCheckBox>(&dlg, "chk_deelnemers");
        auto* e = Control<QCheckBox>(&dlg, "chk_etappes");
        auto* w = Control<QCheckBox>(&dlg, "chk_wielrenners");
        auto* p = Control<QCheckBox>(&dlg, "chk_ploegen");
        auto* s = Control<QCheckBox>(&dlg, "chk_parameters");
        auto stand = [&] {
            QString uit;
            for (QCheckBox* b : {s, d, e, w, p})
                uit += b->isChecked() ? 'x' : '.';
            return uit;
        };
        QCOMPARE(stand(), QStringLiteral("....."));
        // Annuleren has the focus when the dialog opens.
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(&dlg, "btn_annuleren"));
        // A click on the box itself, as a user makes it.
        auto klik = [](QCheckBox* b) {
            // A real mouse click on the box, 6 pixels in from the left and halfway down.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        };

        // Checking riders also checks participants and stages: ".xxx.".
        klik(w);
        QCOMPARE(stand(), QStringLiteral(".xxx."));
        // While riders is checked, clicks on participants and stages do not clear them.
        klik(d); // stays checked while the riders are
        klik(e);
        QCOMPARE(stand(), QStringLiteral(".xxx."));
        klik(p);
        klik(s);
        QCOMPARE(stand(), QStringLiteral("xxxxx"));
        // Clearing riders again leaves the other boxes as they were: "xxx.x".
        klik(w); // the others stay as they are
        QCOMPARE(stand(), QStringLiteral("xxx.x"));
        // Without riders, participants can be cleared on its own: "x.x.x".
        klik(d);
        QCOMPARE(stand(), QStringLiteral("x.x.x"));

        // Every activation starts cleared.
        dlg.hide();
        dlg.show();
        QCOMPARE(stand(), QStringLiteral("....."));
    }

    void nieuwMetNeeVerandertNiets() {
        // The pool is written and loaded, so there is something to lose on disk and in memory.
        SchrijfPoule();
        QVERIFY(!LaadPoule(*m_pool));
        Tfrm_nieuw dlg(*m_pool);
        dlg.show();
        for (const char* naam : {"chk_parameters", "chk_wielrenners", "chk_ploegen"})
            Control<QCheckBox>(&dlg, naam)->setChecked(true);
        // "Nee" to "Wissen van deze bestanden?": the dialog still closes, but no file is removed
        // and the pool in memory keeps its title, riders and teams.
        m_dialogen->AntwoordNee();
        Control<QPushButton>(&dlg, "btn_ok")->click();
        QCOMPARE(m_dialogen->Vragen(), QStringList{"Wissen van deze bestanden?"});
        QCOMPARE(m_dialogen->gebeurtenissen().back().titel, QStringLiteral("Zeker weten?"));
        QVERIFY(!dlg.isVisible()); // closes all the same
        for (const char* naam :
             {"Koersgok.Sys", "Koersgok.Gok", "Koersgok.Ren", "Koersgok.Plg", "Koersgok.Eta"})
            QVERIFY2(Bestaat(naam), naam);
        QCOMPARE(m_pool->Systeem.Titel, "Giro 2003");
        QVERIFY(Bezet(m_pool->Wielrenners[1]));
        QVERIFY(Bezet(m_pool->Ploegen[1]));
    }

    void nieuwMetJaWistDeGekozenOnderdelen() {
        SchrijfPoule();
        QVERIFY(!LaadPoule(*m_pool));
        // Stages is checked but its file is already gone; it is left alone, and the stages in
        // memory stay as they are.
        fs::remove(Pad("Koersgok.Eta")); // checked, but without a file: left alone
        Betalingen betaald;
        betaald.Zet(*m_pool, 1, true);
        // The side file of payments goes away together with the participants file.
        QVERIFY(!SchrijfBetalingen(*m_pool, betaald));
        Tfrm_nieuw dlg(*m_pool);
        dlg.show();
        for (const char* naam : {"chk_deelnemers", "chk_etappes", "chk_ploegen"})
            Control<QCheckBox>(&dlg, naam)->setChecked(true);
        m_dialogen->AntwoordJa();
        Control<QPushButton>(&dlg, "btn_ok")->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!Bestaat("Koersgok.Gok"));
        QVERIFY(!Bestaat("Koersgok.Bet")); // who paid goes with the participants
        QVERIFY(!Bestaat("Koersgok.Plg"));
        QVERIFY(Bestaat("Koersgok.Sys"));
        QVERIFY(Bestaat("Koersgok.Ren"));
        QVERIFY(!Bezet(m_pool->Deelnemers[1]));
        QVERIFY(!Bezet(m_pool->Ploegen[1]));
        QVERIFY(Bezet(m_pool->Etappes[1]));
        QVERIFY(Bezet(m_pool->Wielrenners[1]));
        // The riders are not wiped, so rider 1 keeps team 1 even though that team is now empty.
        QCOMPARE(m_pool->Wielrenners[1].Ploeg, 1); // now points at an empty team slot
        QCOMPARE(m_pool->Systeem.Titel, "Giro 2003");
        // A wipe that succeeds shows no message.
        QVERIFY(m_dialogen->Meldingen().isEmpty());
    }

    void annulerenWistNiets() {
        SchrijfPoule();
        Tfrm_nieuw dlg(*m_pool);
        dlg.show();
        Control<QCheckBox>(&dlg, "chk_wielrenners")->setChecked(true);
        // Annuleren is the default button, and Escape rejects, so nothing is asked and nothing is
        // removed.
        QVERIFY(Control<QPushButton>(&dlg, "btn_annuleren")->isDefault());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QVERIFY(Bestaat("Koersgok.Ren"));
        QVERIFY(m_dialogen->Vragen().isEmpty());
    }

    void rugnummersWistAlleenDeRugnummers() {
        SchrijfPoule();
        QVERIFY(!LaadPoule(*m_pool));
        // The riders file is removed first, so a write by "Rugnummers" shows up as the file coming
        // back.
        fs::remove(Pad("Koersgok.Ren"));
        Tfrm_nieuw dlg(*m_pool);
        dlg.show();
        auto* knop = Control<QPushButton>(&dlg, "btn_rugnummer");
        QCOMPARE(knop->text().remove(QLatin1Char('&')), QStringLiteral("Rugnummers"));
        QCOMPARE(knop->toolTip(), QStringLiteral("Alleen de rugnummers wissen."));

        // "Nee" leaves the numbers in memory and writes no file.
        m_dialogen->AntwoordNee();
        knop->click();
        QCOMPARE(m_pool->Wielrenners[1].Rugnummer, "11");
        QVERIFY(!Bestaat("Koersgok.Ren"));

        // "Ja" clears every rider's number in memory and writes the riders file. Read back into a
        // fresh pool, the numbers are empty and name and team are kept. The dialog stays open.
        m_dialogen->AntwoordJa();
        knop->click();
        QCOMPARE(m_dialogen->Vragen(),
                 (QStringList{"Wissen alle rugnummers?", "Wissen alle rugnummers?"}));
        QCOMPARE(m_dialogen->gebeurtenissen().back().titel, QStringLiteral("Zeker weten?"));
        QVERIFY(dlg.isVisible()); // the dialog stays open
        auto gelezen = test::NieuwePoule(m_map->pad());
        QVERIFY(LeesWielrenners(*gelezen));
        for (const Poule* p : {m_pool.get(), gelezen.get()}) {
            QCOMPARE(p->Wielrenners[1].Rugnummer.lengte(), 0u);
            QCOMPARE(p->Wielrenners[2].Rugnummer.lengte(), 0u);
            QCOMPARE(p->Wielrenners[2].Naam, "Dekker");
            QCOMPARE(p->Wielrenners[2].Ploeg, 1);
        }
    }

    void rugnummersMeldtEenSchrijffout() {
        // Two missing folder levels, so the riders file cannot be written; the message names that
        // file.
        m_pool->Systeem.DataMap = "bestaat-niet/diep/"; // only a last level is made
        Tfrm_nieuw dlg(*m_pool);
        dlg.show();
        m_dialogen->AntwoordJa();
        Control<QPushButton>(&dlg, "btn_rugnummer")->click();
        QCOMPARE(m_dialogen->Meldingen().size(), 1);
        QVERIFY(m_dialogen->Meldingen()[0].contains(QStringLiteral("Koersgok.Ren")));
    }

    void nieuwePouleVanuitHetMenu() {
        SchrijfPoule();
        auto hoofd = StartOp(*m_pool, Vensters());
        // The confirmation of the wipe is queued before the trigger, since it is asked inside the
        // modal dialog.
        m_dialogen->AntwoordJa();
        BijModaal<Tfrm_nieuw>([](Tfrm_nieuw* d) {
            Control<QCheckBox>(d, "chk_parameters")->setChecked(true);
            Control<QPushButton>(d, "btn_ok")->click();
        });
        hoofd->MenuActie(QStringLiteral("mnu_p_nieuw"))->trigger();
        // With parameters checked, the system file is removed and the title goes back to the
        // default for the current year, while the main window's label still shows the old title.
        QVERIFY(!Bestaat("Koersgok.Sys"));
        QCOMPARE(m_pool->Systeem.Titel,
                 "Tour de France " + std::to_string(static_cast<int>(Vandaag().year())));
        // The main window shows the new title only after the parameters dialog.
        QCOMPARE(Tekst(hoofd.get(), "lbl_titel"), QStringLiteral("Giro 2003"));
    }

    // --- About box ---

    void overToontDeVersieVanHetProgramma() {
        Tfrm_over dlg(*m_pool);
        dlg.ZetProgrammaBestand("/proc/self/exe");
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Over"));
        QCOMPARE(HelpContextVan(&dlg), 72);
        TFileInfo info;
        LeesVersieInfo("/proc/self/exe", info);
        QCOMPARE(Tekst(&dlg, "lbl_productnaam"), QStringLiteral("Product: Koersgok"));
        QCOMPARE(Tekst(&dlg, "lbl_bedrijfsnaam"), QStringLiteral("Door: Het Koersgok-team"));
        QCOMPARE(Tekst(&dlg, "lbl_versie"),
                 QStringLiteral("Versie: ") + QString::fromStdString(info.FileVersion));
        QVERIFY(!info.FileVersion.empty());
        QCOMPARE(Tekst(&dlg, "lbl_copyright"),
                 QStringLiteral("Copyright: \u00A9 2026 Het Koersgok-team"));
        // OK has the focus when the dialog opens.
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(&dlg, "btn_ok"));
        QVERIFY(Control<QLabel>(&dlg, "img_icoon")->pixmap().width() > 0);
        QVERIFY(Control<QWidget>(&dlg, "pan_info"));
    }

    void overZonderVersierecordToontAlleenDeVoorvoegsels() {
        // A file without a version record: each label shows only its prefix.
        std::ofstream(Pad("kaal"), std::ios::binary) << "geen record";
        Tfrm_over dlg(*m_pool);
        dlg.ZetProgrammaBestand(Pad("kaal"));
        dlg.show();
        QCOMPARE(Tekst(&dlg, "lbl_productnaam"), QStringLiteral("Product: "));
        QCOMPARE(Tekst(&dlg, "lbl_bedrijfsnaam"), QStringLiteral("Door: "));
        QCOMPARE(Tekst(&dlg, "lbl_versie"), QStringLiteral("Versie: "));
        QCOMPARE(Tekst(&dlg, "lbl_copyright"), QStringLiteral("Copyright: "));
    }

    void overToontEenEnTekenAlsEnTeken() {
        const std::string p = "\\StringFileInfo\\041304E4\\";
        // A version record built from the given entries. Its ampersands must show as typed: the
        // labels are plain text and have no buddy, so "K&G" does not turn G into a shortcut.
        std::ofstream(Pad("prog"), std::ios::binary)
            << MaakVersieRecord({{"\\VarFileInfo\\Translation", "041304E4"},
                                 {p + "CompanyName", "Jansen & Zn & Co"},
                                 {p + "ProductName", "K&G"},
                                 {p + "LegalCopyright", "\xA9 Jansen & Zn"},
                                 {p + "FileVersion", "3.0"}});
        Tfrm_over dlg(*m_pool);
        dlg.ZetProgrammaBestand(Pad("prog"));
        dlg.show();
        QCOMPARE(Tekst(&dlg, "lbl_bedrijfsnaam"), QStringLiteral("Door: Jansen & Zn & Co"));
        QCOMPARE(Tekst(&dlg, "lbl_productnaam"), QStringLiteral("Product: K&G"));
        QCOMPARE(Tekst(&dlg, "lbl_copyright"), QStringLiteral("Copyright: \u00A9 Jansen & Zn"));
        for (const char* naam : {"lbl_bedrijfsnaam", "lbl_productnaam", "lbl_copyright"}) {
            auto* l = Control<QLabel>(&dlg, naam);
            QCOMPARE(l->textFormat(), Qt::PlainText);
            QVERIFY(!l->buddy()); // without a buddy an ampersand is no shortcut
        }
    }

    void overKoppelingenOpenenHetAdres() {
        QList<QUrl> geopend;
        // Takes the place of opening an address. The lambda records each address it gets and
        // returns true.
        testnaad::VervangAdresOpener opener([&geopend](const QUrl& u) {
            geopend << u;
            return true;
        });
        Tfrm_over dlg(*m_pool);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* site = Control<QLabel>(&dlg, "lbl_website");
        auto* mail = Control<QLabel>(&dlg, "lbl_mailto");
        QCOMPARE(site->toolTip(), QStringLiteral("Kijk op onze homepage"));
        QCOMPARE(mail->toolTip(), QStringLiteral("of stuur een leuk bericht."));
        QCOMPARE(site->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(site->font().bold());
        // Two clicks and a Return on the focused mail label give three opens, in that order: the
        // site, then the mail address twice.
        QTest::mouseClick(site, Qt::LeftButton);
        QTest::mouseClick(mail, Qt::LeftButton);
        mail->setFocus();
        QTest::keyClick(mail, Qt::Key_Return);
        QCOMPARE(geopend,
                 (QList<QUrl>{QUrl(QStringLiteral("https://koersgok.example.org/")),
                              QUrl(QStringLiteral("mailto:support@koersgok.example.org")),
                              QUrl(QStringLiteral("mailto:support@koersgok.example.org"))}));
    }

    void overVanuitHetMenu() {
        auto hoofd = StartOp(*m_pool, Vensters());
        bool gezien = false;
        // Run when the about box opens modally from the menu; it checks that the product label has
        // its prefix and closes the box with OK.
        BijModaal<Tfrm_over>([&gezien](Tfrm_over* d) {
            gezien = Tekst(d, "lbl_productnaam").startsWith(QStringLiteral("Product: "));
            Control<QPushButton>(d, "btn_ok")->click();
        });
        hoofd->MenuActie(QStringLiteral("mnu_h_over"))->trigger();
        QVERIFY(gezien);
    }
};

// QTEST_MAIN makes a main that creates the application and runs every private slot of ShellTest in
// order, with init and cleanup around each slot.
QTEST_MAIN(ShellTest)
#include "pool/datum.h"
#include "shell_test.moc"
