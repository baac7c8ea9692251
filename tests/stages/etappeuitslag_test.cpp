// The stage result dialog through its controls: a stage entered by keyboard, closed and read
// back; the places and Etappewinnaars; a rider chosen twice; Del; drag and drop; deleting,
// inserting, searching and undoing with the navigator; "Wielrenners..."; and the paste
// window from the pasted text to the places taken over.

#include "invoer/navigatorbalk.h"
#include "invoer/rennerkiezer.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "stages/un_etappeuitslag.h"
#include "stages/un_plakken.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensterproef.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "platform/help.h"
#include "platform/tekst_qt.h"

using namespace koersgok;
using koersgok::test::BijModaal;

namespace {

using koersgok::test::Control;
using koersgok::test::Open;

void Klik(QWidget* dlg, const char* knop) {
    Control<QAbstractButton>(dlg, knop)->click();
}

// Moves the keyboard focus as a user does with Tab, and lets deferred work run.
void Verlaat(QWidget* veld, QWidget* naar) {
    veld->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    naar->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

QStringList Kolom(const QAbstractItemView* tabel, int kolom) {
    QStringList uit;
    const QAbstractItemModel* m = tabel->model();
    for (int r = 0; r < m->rowCount(); ++r)
        uit << m->index(r, kolom).data().toString();
    return uit;
}

int Rij(const QAbstractItemView* tabel) {
    return tabel->currentIndex().row();
}

void KiesRij(QAbstractItemView* tabel, int rij) {
    tabel->setCurrentIndex(tabel->model()->index(rij, 1));
}

// Types a bib number and Enter into the picker's search field, as a user does.
int TypRugnummer(QLineEdit* veld, const QString& nummer) {
    QTest::keyClicks(veld, nummer);
    QTest::keyClick(veld, Qt::Key_Return);
    return static_cast<int>(nummer.size()) + 1;
}

std::vector<int> Plaatsen(const TEtappe& e, int n) {
    std::vector<int> uit;
    for (int k = 1; k <= n; ++k)
        uit.push_back(e.Uitslag[k]);
    return uit;
}

} // namespace

class EtappeuitslagTest : public test::VensterProef {
    Q_OBJECT

    std::unique_ptr<Tfrm_ploegen> m_ploegen;
    std::unique_ptr<Tfrm_wielrenners> m_renners;

    std::unique_ptr<Tfrm_etappeuitslag> Dialoog() {
        return std::make_unique<Tfrm_etappeuitslag>(p(), *m_renners);
    }
    QTableView* Grid(QWidget* d) { return Control<QTableView>(d, "stg_uitslag"); }
    QStringList Renners(QWidget* d) { return Kolom(Grid(d), 1); }

private Q_SLOTS:
    void init() {
        Begin();
        m_ploegen = std::make_unique<Tfrm_ploegen>(p());
        m_renners = std::make_unique<Tfrm_wielrenners>(p(), *m_ploegen);
        p().Systeem.Etappewinnaars = 5;
        test::ZetPloeg(p(), 1, "UAE");
        test::ZetPloeg(p(), 2, "Visma");
        test::ZetRenner(p(), 1, "Pogacar", 1, "1");
        test::ZetRenner(p(), 2, "Vingegaard", 2, "11");
        test::ZetRenner(p(), 3, "Van Aert", 2, "12");
        test::ZetRenner(p(), 4, "Yates", 1, "7");
        test::ZetRenner(p(), 5, "Yates", 0, "41"); // same name, no team
        test::ZetRenner(p(), 6, "Evenepoel", 0, "21");
    }
    void cleanup() {
        m_renners.reset();
        m_ploegen.reset();
        Eind();
    }

    void teksten() {
        auto d = Dialoog();
        QCOMPARE(d->windowTitle(), QStringLiteral("Etappe-uitslag"));
        QCOMPARE(HelpContextVan(d.get()), 51);
        QCOMPARE(Control<QLineEdit>(d.get(), "edt_afko")->maxLength(), 5);
        QCOMPARE(Control<QLineEdit>(d.get(), "edt_naam")->maxLength(), 50);
        QCOMPARE(Control<QGroupBox>(d.get(), "rg_zwaarte")->title(),
                 QStringLiteral("Punten&telling"));
        QStringList zwaartes;
        for (int i = 0; i < 4; ++i)
            zwaartes << Control<QRadioButton>(d.get(),
                                              qPrintable(QStringLiteral("rg_zwaarte_%1").arg(i)))
                            ->text();
        QCOMPARE(zwaartes, (QStringList{"geen", "normaal", "x 2", "x 3"}));
        QCOMPARE(
            Grid(d.get())->toolTip(),
            QStringLiteral("Kies een positie en vervolgens een renner.\nVerwijder een wielrenner "
                           "d.m.v. <DEL>."));
        const QAbstractItemModel* m = Grid(d.get())->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Plaats"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Renner"));
        QCOMPARE(Grid(d.get())->columnWidth(0), 50);
        QVERIFY(Open(d.get())); // the places filled: the width stays
        QCOMPARE(Grid(d.get())->columnWidth(0), 50);
        d->close();
        QCOMPARE(Control<QGroupBox>(d.get(), "grb_zoeken")->title(), QStringLiteral("Zoek etappe"));
        QCOMPARE(Control<QToolButton>(d.get(), "spb_undo")->toolTip(),
                 QStringLiteral("Ongedaan maken (Ctrl+Z)"));
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(d.get(), "btn_wielrenners")->text()),
                 QStringLiteral("Wielrenners..."));
        QCOMPARE(Control<QPushButton>(d.get(), "btn_plakken")->text(),
                 QStringLiteral("&Plakken..."));
    }

    // A new user's first stage, typed: the fields, the weighting, the places by bib number and
    // Enter; closed, read back from the file and shown again.
    void eenEtappeInvoerenSluitenEnTeruglezen() {
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        QCOMPARE(d->navigator()->Huidig(), 1);
        QCOMPARE(Control<QLineEdit>(d.get(), "edt_afko")->text(), QString());
        QCOMPARE(Kolom(Grid(d.get()), 0), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(QApplication::focusWidget(), Control<QLineEdit>(d.get(), "edt_afko"));
        auto* datum = Control<QDateEdit>(d.get(), "dtp_datum");
        QCOMPARE(datum->date(), QDate::currentDate());

        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_afko"), QStringLiteral("E1"));
        QCOMPARE(p().Etappes[1].Afkorting.str(), std::string("E1"));
        QCOMPARE(p().Etappes[1].Datum.str(), std::string()); // until the field is left
        Verlaat(Control<QLineEdit>(d.get(), "edt_afko"), Control<QLineEdit>(d.get(), "edt_naam"));
        QCOMPARE(p().Etappes[1].Datum.str(), DatumPool(QDate::currentDate()));
        datum->setDate(QDate(2025, 7, 5));
        QCOMPARE(p().Etappes[1].Datum.str(), std::string("05-07-2025"));
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_naam"), QStringLiteral("Lille - Lille"));
        Klik(d.get(), "rg_zwaarte_2");
        QCOMPARE(p().Etappes[1].Puntentelling, 2);

        // Places 1, 2, 3 by bib; the next place is selected after each.
        QLineEdit* rug = d->kiezer()->ZoekVeld();
        rug->setFocus();
        QCOMPARE(Rij(Grid(d.get())), 0);
        TypRugnummer(rug, QStringLiteral("12"));
        TypRugnummer(rug, QStringLiteral("1"));
        TypRugnummer(rug, QStringLiteral("7"));
        QCOMPARE(Renners(d.get()),
                 (QStringList{"Van Aert (Visma)", "Pogacar (UAE)", "Yates (UAE)", "", ""}));
        QCOMPARE(Rij(Grid(d.get())), 3);
        QCOMPARE(rug->text(), QString());

        // The same rider twice is refused; the grid stays as it was.
        TypRugnummer(rug, QStringLiteral("1"));
        QCOMPARE(m_dialogen->Meldingen(), QStringList{"Deze wielrenner is al gekozen."});
        QCOMPARE(Renners(d.get())[3], QString());

        // Del empties the selected place; a digit on the grid starts a bib number.
        Grid(d.get())->setFocus();
        KiesRij(Grid(d.get()), 1);
        QTest::keyClick(Grid(d.get()), Qt::Key_Delete);
        QCOMPARE(Renners(d.get())[1], QString());
        QTest::keyClicks(Grid(d.get()), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), rug);
        QTest::keyClicks(rug, QStringLiteral("1"));
        QTest::keyClick(rug, Qt::Key_Return);
        QCOMPARE(Renners(d.get())[1], QStringLiteral("Evenepoel ()"));

        // The places are stored on closing, and the file written.
        QCOMPARE(p().Etappes[1].Uitslag[1], 0);
        Klik(d.get(), "btn_ok");
        QCOMPARE(Plaatsen(p().Etappes[1], 5), (std::vector<int>{3, 6, 4, 0, 0}));
        auto terug = test::NieuwePoule(m_map->pad());
        QVERIFY(LeesEtappes(*terug));
        const TEtappe& e = terug->Etappes[1];
        QCOMPARE(e.Afkorting.str(), std::string("E1"));
        QCOMPARE(e.Omschrijving.str(), std::string("Lille - Lille"));
        QCOMPARE(e.Datum.str(), std::string("05-07-2025"));
        QCOMPARE(e.Puntentelling, 2);
        QCOMPARE(Plaatsen(e, 5), (std::vector<int>{3, 6, 4, 0, 0}));

        // Opened again: the stage as it was, the first empty place selected.
        QVERIFY(Open(d.get()));
        QCOMPARE(Control<QLineEdit>(d.get(), "edt_naam")->text(), QStringLiteral("Lille - Lille"));
        QCOMPARE(datum->date(), QDate(2025, 7, 5));
        QVERIFY(Control<QRadioButton>(d.get(), "rg_zwaarte_2")->isChecked());
        QCOMPARE(Renners(d.get()),
                 (QStringList{"Van Aert (Visma)", "Evenepoel ()", "Yates (UAE)", "", ""}));
        QCOMPARE(Rij(Grid(d.get())), 3);
        d->close();
    }

    // A stage without a date shows the day after the stage before it.
    void nieuweEtappeKrijgtDeDagNaDeVorige() {
        test::ZetEtappe(p(), 1, "E1", {1});
        p().Etappes[1].Datum = "05-07-2025";
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        auto* datum = Control<QDateEdit>(d.get(), "dtp_datum");
        QCOMPARE(datum->date(), QDate(2025, 7, 5));
        Klik(d.get(), "spb_insert");
        QCOMPARE(d->navigator()->Huidig(), 2);
        QCOMPARE(datum->date(), QDate(2025, 7, 6));
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_afko"), QStringLiteral("E2"));
        Verlaat(Control<QLineEdit>(d.get(), "edt_afko"), Control<QLineEdit>(d.get(), "edt_naam"));
        QCOMPARE(p().Etappes[2].Datum.str(), std::string("06-07-2025"));
        d->close();
    }

    // Tab from the description passes the weighting by, to the picker, and Shift+Tab comes
    // back; Alt+T reaches the weighting, where the focus shows on the chosen item.
    void tabSlaatPuntentellingOver() {
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        QWidget* naam = Control<QLineEdit>(d.get(), "edt_naam");
        naam->setFocus(Qt::TabFocusReason);
        QTest::keyClick(naam, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->kiezer()->EersteVeld());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), naam);
        QTest::keyClick(naam, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Control<QRadioButton>(d.get(), "rg_zwaarte_1"));
        QCOMPARE(p().Etappes[1].Puntentelling, 1);
        d->close();
    }

    // Two riders of the same name cannot be told apart by the picker's text: it names the
    // lower slot, and a second pick of the name is refused beside him. A place keeps the
    // rider stored on it: showing and closing does not swap him for his namesake.
    void dezelfdeNaam() {
        test::ZetEtappe(p(), 1, "E1", {5});
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        QCOMPARE(Renners(d.get())[0], QStringLiteral("Yates ()"));
        QCOMPARE(Rij(Grid(d.get())), 1);
        TypRugnummer(d->kiezer()->ZoekVeld(), QStringLiteral("7")); // "Yates (UAE)", slot 4
        QCOMPARE(Renners(d.get()).mid(0, 3), (QStringList{"Yates ()", "Yates (UAE)", ""}));
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        TypRugnummer(d->kiezer()->ZoekVeld(), QStringLiteral("41")); // "Yates ()": slot 4 too
        QCOMPARE(m_dialogen->Meldingen(), QStringList{"Deze wielrenner is al gekozen."});
        QCOMPARE(Renners(d.get())[2], QString());
        d->close();
        QCOMPARE(Plaatsen(p().Etappes[1], 3), (std::vector<int>{5, 4, 0}));
        QVERIFY(Open(d.get()));
        QCOMPARE(Renners(d.get()).mid(0, 3), (QStringList{"Yates ()", "Yates (UAE)", ""}));
        d->close();
    }

    // The grid has N = Etappewinnaars rows, at most 25; the places above N stay stored (a
    // rider shown on a place leaves a hidden one) and come back when N is raised again.
    void plaatsenBovenEtappewinnaars() {
        TEtappe& e = p().Etappes[1];
        e.Afkorting = "E1";
        for (int k = 1; k <= 25; ++k)
            e.Uitslag[k] = k <= 6 ? k : 1;
        p().Systeem.Etappewinnaars = 3;
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        QCOMPARE(Grid(d.get())->model()->rowCount(), 3);
        QCOMPARE(Renners(d.get()),
                 (QStringList{"Pogacar (UAE)", "Vingegaard (Visma)", "Van Aert (Visma)"}));
        Klik(d.get(), "spb_next"); // stores the grid
        QCOMPARE(Plaatsen(e, 25), (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0,
                                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        // Yates (4, hidden on place 4) put on place 3: he leaves place 4.
        KiesRij(Grid(d.get()), 2);
        TypRugnummer(d->kiezer()->ZoekVeld(), QStringLiteral("7"));
        d->close();
        QCOMPARE(Plaatsen(e, 6), (std::vector<int>{1, 2, 4, 0, 5, 6}));
        p().Systeem.Etappewinnaars = 6;
        QVERIFY(Open(d.get()));
        QCOMPARE(Renners(d.get()).mid(3), (QStringList{"", "Yates ()", "Evenepoel ()"}));
        d->close();

        p().Systeem.Etappewinnaars = 40; // a pool written elsewhere
        QVERIFY(Open(d.get()));
        QCOMPARE(Grid(d.get())->model()->rowCount(), 25);
        QCOMPARE(Kolom(Grid(d.get()), 0).last(), QStringLiteral("25"));
        d->close();
        p().Systeem.Etappewinnaars = 0;
        QVERIFY(Open(d.get()));
        QCOMPARE(Grid(d.get())->model()->rowCount(), 0);
        d->kiezer()->ZoekVeld()->setText(QStringLiteral("1"));
        QTest::keyClick(d->kiezer()->ZoekVeld(), Qt::Key_Return); // no place: nothing happens
        QVERIFY(m_dialogen->Meldingen().isEmpty());
        d->close();
    }

    void slepenNaarDeGeselecteerdePlaats() {
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_afko"), QStringLiteral("E1"));
        KiesRij(Grid(d.get()), 2);
        QListWidget* lijst = d->kiezer()->Lijst();
        lijst->setCurrentItem(
            lijst->findItems(QStringLiteral("Vingegaard (Visma)"), Qt::MatchExactly).first());
        std::unique_ptr<QMimeData> data(lijst->model()->mimeData({lijst->currentIndex()}));
        QWidget* vlak = Grid(d.get())->viewport();
        const QPoint rij0 = Grid(d.get())->visualRect(Grid(d.get())->model()->index(0, 1)).center();
        QDragEnterEvent binnen(rij0, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vlak, &binnen);
        QVERIFY(binnen.isAccepted());
        // Dropped over row 1, it lands on the selected place 3.
        QDropEvent los(rij0, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vlak, &los);
        QCOMPARE(Renners(d.get()), (QStringList{"", "", "Vingegaard (Visma)", "", ""}));
        QCOMPARE(Rij(Grid(d.get())), 3);

        QMimeData vreemd;
        vreemd.setText(QStringLiteral("Pogacar (UAE)"));
        QDragEnterEvent ander(rij0, Qt::CopyAction, &vreemd, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vlak, &ander);
        QVERIFY(!ander.isAccepted());
        d->close();
        QCOMPARE(p().Etappes[1].Uitslag[3], 2);
    }

    // The navigator's stage variant: start at the first stage, delete without stepping back,
    // insert in the first free slot, search in description and abbreviation, undo.
    void navigerenWissenZoeken() {
        test::ZetEtappe(p(), 2, "E2", {1, 2});
        test::ZetEtappe(p(), 3, "PRO", {3});
        test::ZetEtappe(p(), 5, "E5", {4}, 3);
        p().Etappes[2].Omschrijving = "Utrecht - Utrecht";
        p().Etappes[5].Datum = "20-07-2025";
        p().Etappes[4].Afkorting = "   "; // blanks only: not in use
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        QCOMPARE(d->navigator()->Huidig(), 2);
        Klik(d.get(), "spb_last");
        QCOMPARE(d->navigator()->Huidig(), 5);

        // Deleting the highest stage stays on its emptied slot; date and weighting are kept.
        m_dialogen->AntwoordJa();
        Klik(d.get(), "spb_delete");
        QCOMPARE(m_dialogen->Vragen(), QStringList{"Deze etappe wissen?"});
        QCOMPARE(d->navigator()->Huidig(), 5);
        QCOMPARE(Control<QLineEdit>(d.get(), "edt_afko")->text(), QString());
        QCOMPARE(Renners(d.get()), (QStringList{"", "", "", "", ""}));
        QCOMPARE(p().Etappes[5].Puntentelling, 3);
        QCOMPARE(p().Etappes[5].Datum.str(), std::string("20-07-2025"));

        // Deleting stage 2 moves on to the next stage in use.
        Klik(d.get(), "spb_first");
        m_dialogen->AntwoordJa();
        Klik(d.get(), "spb_delete");
        QCOMPARE(d->navigator()->Huidig(), 3);
        QVERIFY(!Bezet(p().Etappes[2]));
        QCOMPARE(p().Etappes[2].Uitslag[1], 0);

        // Inserting takes slot 1, the first free one; the kept date and weighting of slot 5
        // show when it is inserted into again.
        Klik(d.get(), "spb_insert");
        QCOMPARE(d->navigator()->Huidig(), 1);
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_afko"), QStringLiteral("E1"));
        Klik(d.get(), "spb_insert");
        QCOMPARE(d->navigator()->Huidig(), 2);
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_afko"), QStringLiteral("E2"));
        Klik(d.get(), "spb_insert");
        QCOMPARE(d->navigator()->Huidig(), 4);
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_afko"), QStringLiteral("E4"));
        Klik(d.get(), "spb_insert");
        QCOMPARE(d->navigator()->Huidig(), 5);
        QCOMPARE(Control<QDateEdit>(d.get(), "dtp_datum")->date(), QDate(2025, 7, 20));
        QVERIFY(Control<QRadioButton>(d.get(), "rg_zwaarte_3")->isChecked());

        // The search looks in description and abbreviation; a stage search stores the grid.
        p().Etappes[1].Omschrijving = "Proloog Utrecht";
        Klik(d.get(), "spb_first");
        auto* zoek = Control<QLineEdit>(d.get(), "edt_zoeken");
        auto* zoekKnop = Control<QPushButton>(d.get(), "btn_zoeken");
        QTest::keyClicks(zoek, QStringLiteral("pro"));
        zoekKnop->click();
        QCOMPARE(d->navigator()->Huidig(), 1); // "Proloog Utrecht"
        QCOMPARE(test::Zichtbaar(zoekKnop->text()), QStringLiteral("Volgende"));
        zoekKnop->click();
        QCOMPARE(d->navigator()->Huidig(), 3); // "PRO"
        zoekKnop->click();
        QCOMPARE(m_dialogen->Meldingen(), QStringList{"Invoer niet gevonden."});
        QCOMPARE(d->navigator()->Huidig(), 3);

        // Undo brings back the fields and the places as the stage was shown.
        KiesRij(Grid(d.get()), 1);
        TypRugnummer(d->kiezer()->ZoekVeld(), QStringLiteral("11"));
        Control<QLineEdit>(d.get(), "edt_naam")->setFocus();
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_naam"), QStringLiteral("Nieuw"));
        Klik(d.get(), "rg_zwaarte_0");
        Klik(d.get(), "spb_undo");
        QCOMPARE(Control<QLineEdit>(d.get(), "edt_naam")->text(), QString());
        QCOMPARE(p().Etappes[3].Puntentelling, 1);
        QCOMPARE(Renners(d.get()), (QStringList{"Van Aert (Visma)", "", "", "", ""}));
        d->close();
        QCOMPARE(Plaatsen(p().Etappes[3], 2), (std::vector<int>{3, 0}));
    }

    // "Wielrenners..." stores the grid first and shows it again afterwards with the riders'
    // current names.
    void wielrennersKnop() {
        test::ZetEtappe(p(), 1, "E1", {});
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        TypRugnummer(d->kiezer()->ZoekVeld(), QStringLiteral("11"));
        bool gezien = false;
        BijModaal<Tfrm_wielrenners>([&](Tfrm_wielrenners* r) {
            gezien = r == m_renners.get() && p().Etappes[1].Uitslag[1] == 2;
            p().Wielrenners[2].Naam = "Jonas Vingegaard";
            r->close();
        });
        Klik(d.get(), "btn_wielrenners");
        QVERIFY(gezien);
        QCOMPARE(Renners(d.get())[0], QStringLiteral("Jonas Vingegaard (Visma)"));
        d->close();
        QCOMPARE(p().Etappes[1].Uitslag[1], 2);
    }

    // The paste window: lines read as places, a place corrected with the picker and one
    // emptied with Del; "Annuleren" changes nothing, "Overnemen" fills the grid.
    void plakken() {
        test::ZetEtappe(p(), 1, "E1", {6});
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        const QString lijst = QStringLiteral("Rnk\tRider\tTeam\tTime\n"
                                             "1\t\tBEL\tVAN AERT Wout\tVisma\t4:12:00\n"
                                             "2\t\tSLO\tPOGA\u010cAR Tadej\tUAE\ts.t.\n"
                                             "3\t\tGBR\tYATES\t\t+0:05\n"
                                             "DNF\t\tDEN\tVINGEGAARD Jonas\tVisma\n"
                                             "4\t\tNED\tMERCKX Eddy\t\t+1:00\n"
                                             "5\t\t\t21\n"
                                             "6\t\t\tVINGEGAARD Jonas\n");
        QGuiApplication::clipboard()->setText(lijst);

        // Cancelled: nothing changes.
        BijModaal<Tfrm_plakken>([](Tfrm_plakken* w) {
            QCOMPARE(Control<QPlainTextEdit>(w, "mem_uitslag")->toPlainText(),
                     QGuiApplication::clipboard()->text());
            Klik(w, "btn_annuleren");
        });
        Klik(d.get(), "btn_plakken");
        QCOMPARE(Renners(d.get())[0], QStringLiteral("Evenepoel ()"));

        QStringList getoond;
        QString samenvatting;
        BijModaal<Tfrm_plakken>([&](Tfrm_plakken* w) {
            auto* tabel = Control<QTableWidget>(w, "stg_plaatsen");
            getoond = Kolom(tabel, 0) + Kolom(tabel, 2);
            // Place 3 (two riders named Yates) corrected by bib, place 1 emptied with Del.
            tabel->setFocus();
            tabel->setCurrentCell(3, 2);
            QTest::keyClicks(tabel, QStringLiteral("7"));
            QTest::keyClick(w->kiezer()->ZoekVeld(), Qt::Key_Return);
            tabel->setCurrentCell(1, 2);
            QTest::keyClick(tabel, Qt::Key_Delete);
            samenvatting = Control<QLabel>(w, "lbl_overig")->text();
            QTest::keyClick(tabel, Qt::Key_Return, Qt::ControlModifier); // Overnemen
        });
        Klik(d.get(), "btn_plakken");
        QCOMPARE(getoond,
                 (QStringList{"", "1", "2", "3", "", "4", "5", "kopregel", "Van Aert (Visma)",
                              "Pogacar (UAE)", "meerdere renners: Yates (UAE), Yates ()",
                              "niet gefinisht", "niet gevonden", "Evenepoel ()"}));
        QCOMPARE(samenvatting,
                 QStringLiteral("3 van de 5 plaatsen gevonden. De 1 regels na plaats 5 worden "
                                "niet gebruikt."));
        QCOMPARE(Renners(d.get()),
                 (QStringList{"", "Pogacar (UAE)", "Yates (UAE)", "", "Evenepoel ()"}));
        QCOMPARE(Plaatsen(p().Etappes[1], 5), (std::vector<int>{0, 1, 4, 0, 6}));
        d->close();
    }

    // Entering 25 places by keyboard and by paste, measured: the keys typed and the time of
    // the scripted run are printed (no assertion on time).
    void vijfentwintigPlaatsenMeten() {
        p().Systeem.Etappewinnaars = 25;
        QStringList geplakt;
        for (int r = 1; r <= 25; ++r) {
            test::ZetRenner(p(), 10 + r, "Renner " + std::string(1, char('A' + r - 1)), 1,
                            std::to_string(100 + 7 * r));
            geplakt << QStringLiteral("%1\t\tNED\tRENNER %2\tUAE\t+0:%3")
                           .arg(r)
                           .arg(QChar(u'A' + 25 - r))
                           .arg(r, 2, 10, QLatin1Char('0'));
        }
        auto d = Dialoog();
        QVERIFY(Open(d.get()));
        QElapsedTimer klok;
        klok.start();
        int toetsen = 0;
        QWidget* afko = Control<QLineEdit>(d.get(), "edt_afko");
        QTest::keyClicks(afko, QStringLiteral("E1"));
        toetsen += 2;
        // Tab through the date (day, month, year), description and weighting to the
        // picker's search field.
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != d->kiezer()->ZoekVeld();
             ++tab, ++toetsen)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d->kiezer()->ZoekVeld());
        for (int r = 1; r <= 25; ++r)
            toetsen += TypRugnummer(d->kiezer()->ZoekVeld(), QString::number(100 + 7 * r));
        const qint64 toetsenbordMs = klok.elapsed();
        QCOMPARE(Renners(d.get()).first(), QStringLiteral("Renner A (UAE)"));
        QCOMPARE(Renners(d.get()).last(), QStringLiteral("Renner Y (UAE)"));

        Klik(d.get(), "spb_insert");
        QTest::keyClicks(Control<QLineEdit>(d.get(), "edt_afko"), QStringLiteral("E2"));
        QGuiApplication::clipboard()->setText(geplakt.join(QLatin1Char('\n')));
        klok.restart();
        BijModaal<Tfrm_plakken>([](Tfrm_plakken* w) {
            Klik(w, "btn_overnemen"); // Ctrl+Enter for a user
        });
        Klik(d.get(), "btn_plakken"); // Alt+P for a user
        QTRY_COMPARE(Renners(d.get()).first(), QStringLiteral("Renner Y (UAE)"));
        const qint64 plakMs = klok.elapsed();
        QCOMPARE(Renners(d.get()).last(), QStringLiteral("Renner A (UAE)"));
        qInfo("25 plaatsen per toetsenbord: %d toetsen, %lld ms; geplakt: 4 toetsen "
              "(Ctrl+C op de site niet meegeteld), %lld ms",
              toetsen, toetsenbordMs, plakMs);
        d->close();
    }
};

QTEST_MAIN(EtappeuitslagTest)
#include "etappeuitslag_test.moc"
