// The participant dialog through its controls: texts, the picks, reserves and answers on
// their pages, the limits, storing and loading around every navigation, the riders dialog,
// the entry checks, and participants typed in by keyboard alone, written and read back.

#include "invoer/navigatorbalk.h"
#include "participants/un_muteren.h"
#include "pool/betaald.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "support/bestanden.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensterproef.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "platform/help.h"
#include "platform/tekst_qt.h"

using namespace koersgok;
using koersgok::test::BijModaal;

namespace {

using koersgok::test::Control;
using koersgok::test::Open;
using koersgok::test::Regels;

QStringList Cellen(QTableView* t, int kolom) {
    QStringList uit;
    for (int r = 0; r < t->model()->rowCount(); ++r)
        uit << t->model()->index(r, kolom).data().toString();
    return uit;
}

// Keys pressed where the focus is, counted.
struct Toetsenbord {
    int aantal = 0;
    void Druk(QKeyCombination toets) {
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClick(w, toets.key(), toets.keyboardModifiers());
        ++aantal;
    }
    void Typ(const QString& tekst) {
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w);
        QTest::keyClicks(w, tekst);
        aantal += static_cast<int>(tekst.size());
    }
    // Key by key, each where the focus is then (as a user types: a key may move the focus).
    void TypLos(const QString& tekst) {
        for (QChar teken : tekst)
            Typ(QString(teken));
    }
};

} // namespace

class MuterenTest : public test::VensterProef {
    Q_OBJECT

    std::unique_ptr<Tfrm_ploegen> m_ploegen;
    std::unique_ptr<Tfrm_wielrenners> m_renners;
    std::unique_ptr<Tfrm_muteren> m_dlg;

    template <class T = QLineEdit> T* c(const char* naam) { return Control<T>(m_dlg.get(), naam); }
    QListWidget* Beschikbaar() { return m_dlg->kiezer()->Lijst(); }
    void Pagina(int i) { c<QTabWidget>("pgc_invoer")->setCurrentIndex(i); }
    // A rider of the picker chosen with Enter.
    void KiesRenner(const QString& tekst) {
        const auto items = Beschikbaar()->findItems(tekst, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(tekst));
        Beschikbaar()->setCurrentItem(items.first());
        QTest::keyClick(Beschikbaar(), Qt::Key_Return);
    }
    QTableView* Grid() { return c<QTableView>("stg_extra"); }
    int Rij() { return Grid()->currentIndex().row(); }
    void KiesRij(int rij) {
        auto* t = Grid();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          t->visualRect(t->model()->index(rij, 0)).center());
    }
    void Maak() {
        m_ploegen = std::make_unique<Tfrm_ploegen>(p());
        m_renners = std::make_unique<Tfrm_wielrenners>(p(), *m_ploegen);
        m_dlg = std::make_unique<Tfrm_muteren>(p(), *m_renners);
    }
    // Riders "R01".."R40" (bib = number) in teams Oranje (odd) and Blauw (even); questions 1
    // rider, 3 team, 5 text; 25 picks and 15 reserves.
    void VulPool() {
        test::ZetPloeg(p(), 1, "Oranje");
        test::ZetPloeg(p(), 2, "Blauw");
        for (int s = 1; s <= 40; ++s)
            test::ZetRenner(p(), s, QStringLiteral("R%1").arg(s, 2, 10, QChar('0')).toStdString(),
                            s % 2 ? 1 : 2, std::to_string(s));
        for (int k = 1; k <= MaxVragen; ++k)
            p().Systeem.ExtraVragen[k].Omschrijving = "";
        p().Systeem.ExtraVragen[1].Omschrijving = "Winnaar";
        p().Systeem.ExtraVragen[1].Soort = soort::Renner;
        p().Systeem.ExtraVragen[3].Omschrijving = "Beste ploeg";
        p().Systeem.ExtraVragen[3].Soort = soort::Ploeg;
        p().Systeem.ExtraVragen[5].Omschrijving = "Aantal uitvallers";
        p().Systeem.ExtraVragen[5].Soort = soort::Tekst;
    }

private Q_SLOTS:
    void init() {
        Begin();
        VulPool();
    }
    void cleanup() {
        if (m_dlg && m_dlg->isVisible())
            m_dlg->reject();
        m_dlg.reset();
        m_renners.reset();
        m_ploegen.reset();
        Eind();
    }

    void teksten() {
        p().Systeem.Adresregel1 = "Straat";
        p().Systeem.EmailInvullen = 0;
        Maak();
        QVERIFY(Open(m_dlg.get()));
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Deelnemers"));
        QCOMPARE(HelpContextVan(m_dlg.get()), 35);
        QCOMPARE(HelpContextVan(c<QWidget>("ts_wielrenners")), 36);
        QCOMPARE(HelpContextVan(c<QWidget>("ts_extra")), 37);
        QCOMPARE(test::Zichtbaar(c<QLabel>("lbl_adres1")->text()), QStringLiteral("Straat"));
        QCOMPARE(test::Zichtbaar(c<QLabel>("lbl_adres2")->text()), QStringLiteral("Plaats"));
        QVERIFY(!c("edt_email")->isVisible());
        QVERIFY(!c<QLabel>("lbl_email")->isVisible());
        QCOMPARE(c("edt_naam")->maxLength(), 30);
        QCOMPARE(c("edt_adres1")->maxLength(), 30);
        QCOMPARE(c("edt_email")->maxLength(), 50);
        QCOMPARE(c<QGroupBox>("grb_zoeken")->title(), QStringLiteral("Zoek deelnemer"));
        QCOMPARE(c<QToolButton>("spb_undo")->toolTip(),
                 QStringLiteral("Wijzigingen aan deze deelnemer ongedaan maken (Ctrl+Z)"));
        auto* pgc = c<QTabWidget>("pgc_invoer");
        QCOMPARE(pgc->tabText(0), QStringLiteral("&Wielrenners"));
        QCOMPARE(pgc->tabText(1), QStringLiteral("&Reserves"));
        QCOMPARE(pgc->tabText(2), QStringLiteral("&Extra vragen"));
        QCOMPARE(pgc->currentIndex(), 0);
        QCOMPARE(c<QListWidget>("lib_gekozen")->toolTip(),
                 QStringLiteral("Verwijder een renner d.m.v.  <Delete>, \ndubbelklik of drag and "
                                "drop."));
        QCOMPARE(c<QLabel>("img_dreksbak")->toolTip(), QStringLiteral("Gekozen renners hierrr"));
        QCOMPARE(c<QLabel>("img_resdreks")->toolTip(), QStringLiteral("Gekozen renners hierrr"));
        QCOMPARE(c<QListWidget>("lib_ploegen")->toolTip(),
                 QStringLiteral("Kies een ploeg d.m.v. <Enter>, \ndubbelklik of drag and drop."));
        QCOMPARE(test::Zichtbaar(c<QLabel>("lbl_antwoord")->text()),
                 QStringLiteral("Geef hier het antwoord  in:"));
        QCOMPARE(test::Zichtbaar(c<QPushButton>("btn_wielrenners")->text()),
                 QStringLiteral("Wielrenners..."));
        auto* t = Grid();
        QCOMPARE(t->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vraag"));
        QCOMPARE(t->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Antwoord"));
        QCOMPARE(t->columnWidth(0), 140);
        QCOMPARE(Cellen(t, 0), (QStringList{"Winnaar (renner)", "Beste ploeg (ploeg)",
                                            "Aantal uitvallers (tekst)"}));
        QCOMPARE(
            t->toolTip(),
            QStringLiteral("Selecteer eerst een vraag en dan\nde renner, ploeg of vrije tekst."));
        QVERIFY(c<QListWidget>("lib_beschikbaar")->isVisible());
        QVERIFY(!c<QListWidget>("lib_ploegen")->isVisible());
        QVERIFY(c("edt_naam")->hasFocus());
    }

    // Picks stay alphabetical, reserves keep their order, both have their limit and their
    // duplicate message, and go into Renners from the front and from the back.
    void picksEnReserves() {
        p().Systeem.RennersPerDeelnemer = 3;
        p().Systeem.AantalReserves = 2;
        test::ZetDeelnemer(p(), 1, "Jan", {});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        for (const char* r : {"R12 (Blauw)", "R03 (Oranje)", "R07 (Oranje)"})
            KiesRenner(QString::fromLatin1(r));
        QCOMPARE(Regels(c<QListWidget>("lib_gekozen")),
                 (QStringList{"R03 (Oranje)", "R07 (Oranje)", "R12 (Blauw)"}));
        QCOMPARE(c<QLabel>("lbl_telgekozen")->text(), QStringLiteral("3"));
        KiesRenner(QStringLiteral("R07 (Oranje)"));
        QCOMPARE(m_dialogen->Meldingen(),
                 (QStringList{"Er zijn al genoeg renners gekozen.", "Deze renner is al gekozen."}));
        m_dialogen->Wis();

        Pagina(1);
        KiesRenner(QStringLiteral("R20 (Blauw)"));
        KiesRenner(QStringLiteral("R20 (Blauw)"));
        QCOMPARE(m_dialogen->Meldingen(), QStringList{"Deze renner is al gekozen."});
        m_dialogen->Wis();
        KiesRenner(QStringLiteral("R03 (Oranje)"));
        KiesRenner(QStringLiteral("R01 (Oranje)"));
        QCOMPARE(m_dialogen->Meldingen(), QStringList{"Er zijn al genoeg reserves gekozen."});
        m_dialogen->Wis();
        QCOMPARE(Regels(c<QListWidget>("lib_reserves")),
                 (QStringList{"R20 (Blauw)", "R03 (Oranje)"}));
        QCOMPARE(c<QLabel>("lbl_reservetel")->text(), QStringLiteral("2"));
        // A pick that is also a reserve is allowed, and named by the checks.
        QVERIFY(c<QLabel>("lbl_controle")
                    ->text()
                    .contains(QStringLiteral("Gekozen en ook reserve: R03.")));

        // Removing: Delete, double-click; the counter follows, the next reserve moves up.
        auto* reserves = c<QListWidget>("lib_reserves");
        reserves->setCurrentRow(0);
        QTest::keyClick(reserves, Qt::Key_Delete);
        QCOMPARE(Regels(reserves), QStringList{"R03 (Oranje)"});
        QCOMPARE(c<QLabel>("lbl_reservetel")->text(), QStringLiteral("1"));
        auto* gekozen = c<QListWidget>("lib_gekozen");
        gekozen->setCurrentRow(1);
        const QRect vak = gekozen->visualItemRect(gekozen->item(1));
        QTest::mouseClick(gekozen->viewport(), Qt::LeftButton, {}, vak.center());
        QTest::mouseDClick(gekozen->viewport(), Qt::LeftButton, {}, vak.center());
        QCOMPARE(Regels(gekozen), (QStringList{"R03 (Oranje)", "R12 (Blauw)"}));
        QCOMPARE(c<QLabel>("lbl_telgekozen")->text(), QStringLiteral("2"));

        m_dlg->accept();
        const TDeelnemer& d = p().Deelnemers[1];
        QCOMPARE(d.Renners[1], 3);
        QCOMPARE(d.Renners[2], 12);
        QCOMPARE(d.Renners[3], 0);
        QCOMPARE(d.Renners[50], 3);
        QCOMPARE(d.Renners[49], 0);
    }

    // Dropping a rider of the picker: onto the picks, onto the reserves, onto a rider question
    // (the current row's cell, not the one under the mouse).
    void slepen() {
        test::ZetDeelnemer(p(), 1, "Jan", {});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        auto laatVallen = [&](QWidget* doel, const QString& renner) {
            const auto items = Beschikbaar()->findItems(renner, Qt::MatchExactly);
            QVERIFY(!items.isEmpty());
            std::unique_ptr<QMimeData> data(
                Beschikbaar()->model()->mimeData({Beschikbaar()->indexFromItem(items.first())}));
            const QPoint punt(5, 5);
            QDragEnterEvent binnen(punt, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(doel, &binnen);
            QVERIFY(binnen.isAccepted());
            QDropEvent los(punt, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QApplication::sendEvent(doel, &los);
        };
        laatVallen(c<QListWidget>("lib_gekozen")->viewport(), QStringLiteral("R05 (Oranje)"));
        laatVallen(c<QListWidget>("lib_reserves")->viewport(), QStringLiteral("R06 (Blauw)"));
        Pagina(2);
        KiesRij(0);
        laatVallen(Grid()->viewport(), QStringLiteral("R08 (Blauw)"));
        QCOMPARE(m_dlg->Keuzes().gekozen, std::vector<std::string>{"R05 (Oranje)"});
        QCOMPARE(m_dlg->Keuzes().reserves, std::vector<std::string>{"R06 (Blauw)"});
        QCOMPARE(Cellen(Grid(), 1), (QStringList{"R08 (Blauw)", "", ""}));
        QCOMPARE(Rij(), 0); // a drop does not move the row

        // A team question takes no rider.
        KiesRij(1);
        const auto items =
            Beschikbaar()->findItems(QStringLiteral("R09 (Oranje)"), Qt::MatchExactly);
        std::unique_ptr<QMimeData> data(
            Beschikbaar()->model()->mimeData({Beschikbaar()->indexFromItem(items.first())}));
        QDragEnterEvent binnen(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(Grid()->viewport(), &binnen);
        QVERIFY(!binnen.isAccepted());
    }

    // Each kind of question shows its chooser, and its answer is stored as a slot number or
    // as text; the Delete key empties an answer.
    void extraVragen() {
        test::ZetDeelnemer(p(), 1, "Jan", {});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        Pagina(2);
        auto* t = Grid();
        QVERIFY(Beschikbaar()->isVisible()); // nothing changes until a question is chosen
        KiesRij(0);
        QVERIFY(Beschikbaar()->isVisible());
        QVERIFY(Beschikbaar()->hasFocus());
        c<QRadioButton>("rgp_weergeven_2")->click();
        KiesRenner(QStringLiteral("  12: R12 (Blauw)"));
        // The choice moved the grid on to the team question.
        QCOMPARE(Rij(), 1);
        QVERIFY(!Beschikbaar()->isVisible());
        auto* ploegen = c<QListWidget>("lib_ploegen");
        QVERIFY(ploegen->isVisible());
        QVERIFY(ploegen->hasFocus());
        QCOMPARE(Regels(ploegen), (QStringList{"Blauw", "Oranje"}));
        // Enter sets the team and moves on to the next question, as a rider does.
        ploegen->setCurrentRow(0);
        QTest::keyClick(ploegen, Qt::Key_Return);
        QCOMPARE(Rij(), 2);
        QCOMPARE(Cellen(t, 1)[1], QStringLiteral("Blauw"));
        auto* antwoord = c("edt_antwoord");
        QVERIFY(antwoord->hasFocus());
        // A double-click on a team does the same.
        KiesRij(1);
        QVERIFY(ploegen->hasFocus());
        const QPoint punt = ploegen->visualItemRect(ploegen->item(1)).center();
        QTest::mouseClick(ploegen->viewport(), Qt::LeftButton, {}, punt);
        QTest::mouseDClick(ploegen->viewport(), Qt::LeftButton, {}, punt);
        QCOMPARE(Rij(), 2);
        QVERIFY(antwoord->isVisible());
        QVERIFY(antwoord->hasFocus());
        QTest::keyClicks(antwoord, QStringLiteral("vier"));
        QCOMPARE(Rij(), 2); // typing stays on the question
        QCOMPARE(Cellen(t, 1), (QStringList{"R12 (Blauw)", "Oranje", "vier"}));
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(antwoord, QStringLiteral("zes"));
        m_dlg->accept();
        const TDeelnemer& d = p().Deelnemers[1];
        QCOMPARE(d.Antwoorden[1].str(), std::string("12"));
        QCOMPARE(d.Antwoorden[3].str(), std::string("1"));
        QCOMPARE(d.Antwoorden[5].str(), std::string("zes"));
        for (int k : {2, 4, 6})
            QCOMPARE(d.Antwoorden[k].str(), std::string());
    }

    // What the lists hold goes into the record before every move, search, visit to the riders
    // dialog and close, and comes back when the record is shown; undo takes back list changes.
    void bewarenEnHalenRondElkeStap() {
        test::ZetDeelnemer(p(), 1, "Anna", {1});
        test::ZetDeelnemer(p(), 2, "Bert", {2});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        KiesRenner(QStringLiteral("R05 (Oranje)"));
        c<QToolButton>("spb_next")->click();
        QCOMPARE(p().Deelnemers[1].Renners[2], 5);
        QCOMPARE(Regels(c<QListWidget>("lib_gekozen")), QStringList{"R02 (Blauw)"});

        KiesRenner(QStringLiteral("R06 (Blauw)"));
        c("edt_zoeken")->setText(QStringLiteral("ANNA"));
        c<QPushButton>("btn_zoeken")->click();
        QCOMPARE(m_dlg->navigator()->Huidig(), 1);
        QCOMPARE(p().Deelnemers[2].Renners[2], 6);
        QCOMPARE(Regels(c<QListWidget>("lib_gekozen")),
                 (QStringList{"R01 (Oranje)", "R05 (Oranje)"}));

        // Undo does not store first: it takes back the list changes since the record was shown.
        KiesRenner(QStringLiteral("R07 (Oranje)"));
        c<QListWidget>("lib_gekozen")->setCurrentRow(0);
        QTest::keyClick(c<QListWidget>("lib_gekozen"), Qt::Key_Delete);
        c<QToolButton>("spb_undo")->click();
        QCOMPARE(Regels(c<QListWidget>("lib_gekozen")),
                 (QStringList{"R01 (Oranje)", "R05 (Oranje)"}));

        // The riders dialog: stored before, shown again after with the riders' new names.
        KiesRenner(QStringLiteral("R07 (Oranje)"));
        BijModaal<Tfrm_wielrenners>([&](Tfrm_wielrenners* d) {
            QCOMPARE(p().Deelnemers[1].Renners[3], 7);
            p().Wielrenners[7].Naam = "Zeven";
            d->accept();
        });
        c<QPushButton>("btn_wielrenners")->click();
        QCOMPARE(Regels(c<QListWidget>("lib_gekozen")),
                 (QStringList{"R01 (Oranje)", "R05 (Oranje)", "Zeven (Oranje)"}));
        QVERIFY(Regels(Beschikbaar()).contains(QStringLiteral("Zeven (Oranje)")));

        // Closing stores and writes.
        Pagina(1);
        KiesRenner(QStringLiteral("R09 (Oranje)"));
        m_dlg->close();
        auto terug = test::NieuwePoule(m_map->pad());
        QVERIFY(LeesDeelnemers(*terug));
        QCOMPARE(terug->Deelnemers[1].Renners[3], 7);
        QCOMPARE(terug->Deelnemers[1].Renners[50], 9);
    }

    void wissen() {
        test::ZetDeelnemer(p(), 1, "Anna", {1}, {2});
        test::ZetDeelnemer(p(), 2, "Bert", {2});
        p().Deelnemers[1].Antwoorden[5] = "vier";
        Maak();
        QVERIFY(Open(m_dlg.get()));
        m_dialogen->AntwoordJa();
        c<QToolButton>("spb_delete")->click();
        QCOMPARE(m_dialogen->Vragen(), QStringList{"Deze deelnemer wissen?"});
        const TDeelnemer& d = p().Deelnemers[1];
        QVERIFY(!Bezet(d));
        QCOMPARE(d.Renners[1], 0);
        QCOMPARE(d.Renners[50], 0);
        QCOMPARE(d.Antwoorden[5].str(), std::string());
        QCOMPARE(c("edt_naam")->text(), QStringLiteral("Bert"));
    }

    // "Inleg betaald": ticked for the participant shown, written at once beside the pool
    // files under his slot and name; another name in the slot has not paid; a deleted
    // participant takes his tick along; the main window's line counts it.
    void inlegBetaald() {
        test::ZetDeelnemer(p(), 1, "Anna", {1});
        test::ZetDeelnemer(p(), 2, "Bert", {2});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        auto* betaald = c<QCheckBox>("chk_betaald");
        QCOMPARE(betaald->text(), QStringLiteral("Inleg &betaald"));
        QVERIFY(!betaald->isChecked());
        QTest::keyClick(c("edt_naam"), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), betaald);
        QTest::keyClick(betaald, Qt::Key_Space);
        QVERIFY(betaald->isChecked());
        QVERIFY(LeesBetalingen(p()).betalingen.Betaald(p(), 1));
        QCOMPARE(BetaaldRegel(p(), LeesBetalingen(p()).betalingen),
                 std::string("Betaald: 1 van 2 (\x80 5,00 van \x80 10,00)"));
        c<QToolButton>("spb_next")->click();
        QVERIFY(!betaald->isChecked()); // Bert
        c<QToolButton>("spb_previous")->click();
        QVERIFY(betaald->isChecked());

        // Typing another name over Anna's: that participant has not paid.
        c("edt_naam")->selectAll();
        QTest::keyClicks(c("edt_naam"), QStringLiteral("Karel"));
        QVERIFY(!betaald->isChecked());
        c("edt_naam")->selectAll();
        QTest::keyClicks(c("edt_naam"), QStringLiteral("Anna"));
        QVERIFY(betaald->isChecked());

        // Opened again: read from the file.
        m_dlg->accept();
        QVERIFY(Open(m_dlg.get()));
        QVERIFY(betaald->isChecked());
        // Deleted: the tick goes too, so a new "Anna" in slot 1 has not paid.
        m_dialogen->AntwoordJa();
        c<QToolButton>("spb_delete")->click();
        QVERIFY(!LeesBetalingen(p()).betalingen.Betaald(p(), 1));
        test::ZetDeelnemer(p(), 1, "Anna", {1});
        QVERIFY(!LeesBetalingen(p()).betalingen.Betaald(p(), 1));
        // An empty slot cannot pay.
        c<QToolButton>("spb_insert")->click();
        betaald->click();
        QVERIFY(!betaald->isChecked());
    }

    // The checks follow the typing; a name that another participant has is named too.
    void controles() {
        p().Systeem.RennersPerDeelnemer = 2;
        test::ZetDeelnemer(p(), 1, "Anna", {});
        test::ZetDeelnemer(p(), 2, "Bert", {});
        p().Wielrenners[4].Uitgevallen = 1;
        Maak();
        QVERIFY(Open(m_dlg.get()));
        auto* controle = c<QLabel>("lbl_controle");
        QCOMPARE(controle->text(), QStringLiteral("Nog 2 van de 2 renners te kiezen."));
        KiesRenner(QStringLiteral("R04 (Blauw)"));
        QCOMPARE(controle->text(),
                 QStringLiteral("Nog 1 van de 2 renners te kiezen.\nUitgevallen: R04."));
        auto* naam = c("edt_naam");
        naam->selectAll();
        QTest::keyClicks(naam, QStringLiteral("bert"));
        QVERIFY(
            controle->text().startsWith(QStringLiteral("Er is al een deelnemer met deze naam.")));
        // Pool texts in labels are shown as typed, never read as markup.
        for (const char* label : {"lbl_controle", "lbl_adres1", "lbl_adres2"})
            QCOMPARE(c<QLabel>(label)->textFormat(), Qt::PlainText);
        // Only informs: nothing was refused or changed.
        QCOMPARE(m_dlg->Keuzes().gekozen, std::vector<std::string>{"R04 (Blauw)"});
        QCOMPARE(p().Deelnemers[1].Naam.str(), std::string("bert"));
    }

    // Ten participants typed in with the keyboard alone (25 picks and 3 reserves by bib
    // number, answers to a rider, a team and a text question), written, read back into a fresh
    // pool and shown unchanged. The keys of one participant are counted.
    void tienDeelnemersMetHetToetsenbord() {
        p().Systeem.AantalReserves = 3;
        QVERIFY(!SchrijfSysteem(p()));
        QVERIFY(!SchrijfPloegen(p()));
        QVERIFY(!SchrijfWielrenners(p()));
        Maak();
        QVERIFY(Open(m_dlg.get()));
        Toetsenbord t;
        int perDeelnemer = 0;
        for (int n = 1; n <= 10; ++n) {
            const int voor = t.aantal;
            if (n > 1)
                t.Druk(Qt::CTRL | Qt::Key_Insert);
            QVERIFY(c("edt_naam")->hasFocus());
            t.Typ(QStringLiteral("Deelnemer %1").arg(n));
            t.Druk(Qt::Key_Tab);
            t.Typ(QStringLiteral("Straat %1").arg(n));
            t.Druk(Qt::Key_Tab);
            t.Typ(QStringLiteral("Dorp"));
            t.Druk(Qt::Key_Tab);
            t.Typ(QStringLiteral("d%1@example.org").arg(n));
            t.Druk(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), c<QWidget>("chk_betaald"));
            if (n % 2 == 0)
                t.Druk(Qt::Key_Space); // the even ones paid
            t.Druk(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), c<QWidget>("edt_zoekrenner"));
            for (int k = 0; k < 25; ++k) {
                t.Typ(QString::number((n + k) % 40 + 1));
                t.Druk(Qt::Key_Return);
            }
            t.Druk(Qt::ALT | Qt::Key_R);
            QCOMPARE(c<QTabWidget>("pgc_invoer")->currentIndex(), 1);
            for (int k = 25; k < 28; ++k) {
                t.Typ(QString::number((n + k) % 40 + 1));
                t.Druk(Qt::Key_Return);
            }
            t.Druk(Qt::ALT | Qt::Key_E);
            QCOMPARE(QApplication::focusWidget(), c<QWidget>("stg_extra"));
            t.Druk(Qt::Key_Down); // the rider question, the keys still in the grid
            QCOMPARE(QApplication::focusWidget(), c<QWidget>("stg_extra"));
            t.Druk(Qt::Key_Return);                       // into its chooser: the riders
            t.TypLos(QStringLiteral("R3%1").arg(n % 10)); // "3" on starts the bib number
            t.Druk(Qt::Key_Return);                       // on to the team question
            t.Typ(n % 2 ? QStringLiteral("B") : QStringLiteral("O"));
            t.Druk(Qt::Key_Return); // the team chosen, on to the text question
            QCOMPARE(QApplication::focusWidget(), c<QWidget>("edt_antwoord"));
            t.Typ(QString::number(n));
            t.Druk(Qt::ALT | Qt::Key_W);
            if (n == 1)
                perDeelnemer = t.aantal - voor;
            QVERIFY2(m_dialogen->Meldingen().isEmpty(),
                     qPrintable(m_dialogen->Meldingen().join(QLatin1Char('|'))));
        }
        t.Druk(Qt::Key_Escape); // closes, stores and writes
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(BetaaldRegel(p(), LeesBetalingen(p()).betalingen),
                 std::string("Betaald: 5 van 10 (\x80 25,00 van \x80 50,00)"));
        qInfo("Een deelnemer met 25 renners, 3 reserves en 3 antwoorden: %d toetsaanslagen",
              perDeelnemer);

        // The program restarted: a fresh pool from the files, the dialog shows them all.
        const std::filesystem::path map = m_map->pad();
        m_dlg.reset();
        m_renners.reset();
        m_ploegen.reset();
        m_poule = test::NieuwePoule(map);
        QVERIFY(!LaadPoule(p()));
        Maak();
        QVERIFY(Open(m_dlg.get()));
        for (int n = 1; n <= 10; ++n) {
            if (n > 1)
                c<QToolButton>("spb_next")->click();
            const TDeelnemer& d = p().Deelnemers[n];
            QCOMPARE(c("edt_naam")->text(), QStringLiteral("Deelnemer %1").arg(n));
            QCOMPARE(NaarQt(d.Adres1.sv()), QStringLiteral("Straat %1").arg(n));
            QCOMPARE(NaarQt(d.Email.sv()), QStringLiteral("d%1@example.org").arg(n));
            QCOMPARE(c<QListWidget>("lib_gekozen")->count(), 25);
            std::vector<int> picks;
            for (int k = 1; k <= 25; ++k)
                picks.push_back(d.Renners[k]);
            std::vector<int> verwacht;
            for (int k = 0; k < 25; ++k)
                verwacht.push_back((n + k) % 40 + 1);
            std::sort(verwacht.begin(), verwacht.end()); // R01..R40 sort as their numbers
            QCOMPARE(picks, verwacht);
            for (int k = 0; k < 3; ++k)
                QCOMPARE(d.Renners[50 - k], (n + 25 + k) % 40 + 1);
            QCOMPARE(NaarQt(d.Antwoorden[1].sv()), QString::number(30 + n % 10));
            QCOMPARE(d.Antwoorden[3].str(), std::string(n % 2 ? "2" : "1"));
            QCOMPARE(d.Antwoorden[5].str(), std::to_string(n));
            QCOMPARE(Cellen(Grid(), 1)[2], QString::number(n));
        }
    }

    // Every rider question answered by bib number alone, from Alt+E on: each bib goes to the
    // picker's search field (never to a list's type-ahead) and Enter stores that rider.
    void rennerVragenOpRugnummer() {
        for (int s = 1; s <= 40; ++s) // bibs unlike the slots, so a slot typed is no bib
            p().Wielrenners[s].Rugnummer = std::to_string(100 + s);
        p().Systeem.ExtraVragen[2].Omschrijving = "Beste klimmer";
        p().Systeem.ExtraVragen[2].Soort = soort::Renner;
        p().Systeem.ExtraVragen[4].Omschrijving = "Rode lantaarn";
        p().Systeem.ExtraVragen[4].Soort = soort::Renner;
        test::ZetDeelnemer(p(), 1, "Anna", {});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        Toetsenbord t;
        t.Druk(Qt::ALT | Qt::Key_E);
        QCOMPARE(QApplication::focusWidget(), Grid());
        t.TypLos(QStringLiteral("123")); // right after Alt+E: the first question
        QCOMPARE(QApplication::focusWidget(), c<QWidget>("edt_zoekrenner"));
        t.Druk(Qt::Key_Return);
        QCOMPARE(Rij(), 1);
        t.TypLos(QStringLiteral("107")); // the next rider question, the focus in the rider list
        t.Druk(Qt::Key_Return);
        QCOMPARE(Rij(), 2); // the team question: passed over with the arrows
        Grid()->setFocus();
        t.Druk(Qt::Key_Down);
        t.TypLos(QStringLiteral("131")); // the focus still in the grid
        t.Druk(Qt::Key_Return);
        QVERIFY2(m_dialogen->Meldingen().isEmpty(),
                 qPrintable(m_dialogen->Meldingen().join(QLatin1Char('|'))));
        m_dlg->accept();
        const TDeelnemer& d = p().Deelnemers[1];
        QCOMPARE(d.Antwoorden[1].str(), std::string("23"));
        QCOMPARE(d.Antwoorden[2].str(), std::string("7"));
        QCOMPARE(d.Antwoorden[4].str(), std::string("31"));
    }

    // Tab walks the form once round, in reading order: the participant, the picker, the page
    // tabs and the list of the page shown, the overview, the search, OK and back to the name; a
    // question's own chooser stands in the picker's place, and Tab leaves the questions grid.
    void tabVolgorde() {
        p().Systeem.EmailInvullen = 1;
        Maak();
        QVERIFY(Open(m_dlg.get()));
        auto rondje = [&] {
            QStringList namen;
            QWidget* w = c("edt_naam");
            w->setFocus();
            for (int i = 0; i < 30 && (namen.isEmpty() || w != c("edt_naam")); ++i) {
                QTest::keyClick(w, Qt::Key_Tab);
                w = QApplication::focusWidget();
                namen << w->objectName();
            }
            return namen;
        };
        QCOMPARE(rondje(), (QStringList{"edt_adres1", "edt_adres2", "edt_email", "chk_betaald",
                                        "edt_zoekrenner", "lib_beschikbaar", "rgp_weergeven_0",
                                        "btn_wielrenners", "qt_tabwidget_tabbar", "lib_gekozen",
                                        "rg_sorteren_0", "lb_overzicht", "edt_zoeken", "btn_ok",
                                        "edt_naam"}));
        Pagina(2);
        KiesRij(1); // the team question
        QCOMPARE(rondje(),
                 (QStringList{"edt_adres1", "edt_adres2", "edt_email", "chk_betaald", "lib_ploegen",
                              "qt_tabwidget_tabbar", "stg_extra", "rg_sorteren_0", "lb_overzicht",
                              "edt_zoeken", "btn_ok", "edt_naam"}));
        QCOMPARE(Rij(), 1);
    }

    // The answer field never shows another participant's answer: after a move the question is
    // chosen afresh and its field shows this participant's answer, and what is typed there is
    // his.
    void antwoordveldVolgtDeDeelnemer() {
        test::ZetDeelnemer(p(), 1, "Anna", {});
        test::ZetDeelnemer(p(), 2, "Bert", {});
        p().Deelnemers[1].Antwoorden[5] = "vier";
        p().Deelnemers[2].Antwoorden[5] = "zes";
        Maak();
        QVERIFY(Open(m_dlg.get()));
        Pagina(2);
        KiesRij(2);
        auto* antwoord = c("edt_antwoord");
        QCOMPARE(antwoord->text(), QStringLiteral("vier"));
        c<QToolButton>("spb_next")->click();
        QCOMPARE(c("edt_naam")->text(), QStringLiteral("Bert"));
        // No question is chosen for the new participant, so no field to type a lost answer in.
        QVERIFY(!antwoord->isVisible());
        QVERIFY(Beschikbaar()->isVisible());
        KiesRij(2);
        QCOMPARE(antwoord->text(), QStringLiteral("zes"));
        QTest::keyClicks(antwoord, QStringLiteral(" en een half"));
        c<QToolButton>("spb_previous")->click();
        KiesRij(2);
        QCOMPARE(antwoord->text(), QStringLiteral("vier"));
        // Delete in the grid empties the field with the answer.
        QTest::keyClick(Grid(), Qt::Key_Delete);
        QCOMPARE(antwoord->text(), QString());
        m_dlg->accept();
        QCOMPARE(p().Deelnemers[1].Antwoorden[5].str(), std::string());
        QCOMPARE(p().Deelnemers[2].Antwoorden[5].str(), std::string("zes en een half"));
    }

    // The answers grid by keyboard: Tab reaches it, the arrows walk the questions and show
    // their choosers with the keys staying in the grid, Enter goes into the chooser; Enter in
    // the text field goes on to the next question.
    void rasterMetHetToetsenbord() {
        p().Systeem.ExtraVragen[6].Omschrijving = "Rode lantaarn";
        p().Systeem.ExtraVragen[6].Soort = soort::Renner;
        test::ZetDeelnemer(p(), 1, "Anna", {});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        Pagina(2);
        // The dialog keeps its size whichever chooser a question shows.
        QCoreApplication::processEvents();
        const QSize maat = m_dlg->size();
        const auto zelfdeMaat = [&] {
            QCoreApplication::processEvents();
            return m_dlg->size() == maat;
        };
        auto* tabs = c<QTabWidget>("pgc_invoer")->tabBar();
        tabs->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tabs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Grid());
        QTest::keyClick(Grid(), Qt::Key_Down);
        QCOMPARE(Rij(), 0);
        QTest::keyClick(Grid(), Qt::Key_Down);
        QTest::keyClick(Grid(), Qt::Key_Down);
        QCOMPARE(Rij(), 2);
        QCOMPARE(QApplication::focusWidget(), Grid());
        auto* antwoord = c("edt_antwoord");
        QVERIFY(antwoord->isVisible());
        QVERIFY(!c<QListWidget>("lib_ploegen")->isVisible());
        QVERIFY(zelfdeMaat());
        QTest::keyClick(Grid(), Qt::Key_Up);
        QCOMPARE(Rij(), 1);
        QVERIFY(c<QListWidget>("lib_ploegen")->isVisible());
        QVERIFY(!antwoord->isVisible());
        QVERIFY(zelfdeMaat());
        QTest::keyClick(Grid(), Qt::Key_Down);
        QTest::keyClick(Grid(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), antwoord);
        QTest::keyClicks(antwoord, QStringLiteral("drie"));
        QTest::keyClick(antwoord, Qt::Key_Return);
        QCOMPARE(Rij(), 3);
        QCOMPARE(QApplication::focusWidget(), Beschikbaar());
        QCOMPARE(Cellen(Grid(), 1), (QStringList{"", "", "drie", ""}));
    }

    // The overview: by name or as entered, the count of the participant shown, a click shows
    // the participant; a new name appears in the list once the name is left.
    void overzicht() {
        test::ZetDeelnemer(p(), 1, "Cor", {});
        test::ZetDeelnemer(p(), 2, "Anna", {});
        test::ZetDeelnemer(p(), 4, "Bert", {});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        auto* lijst = c<QListWidget>("lb_overzicht");
        auto* teller = c<QLabel>("lbl_teller");
        QCOMPARE(Regels(lijst), (QStringList{"Anna", "Bert", "Cor"}));
        QCOMPARE(c("edt_naam")->text(), QStringLiteral("Cor"));
        QCOMPARE(teller->text(), QStringLiteral("Deelnemer 3 van 3"));
        QCOMPARE(lijst->currentItem()->text(), QStringLiteral("Cor"));

        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {},
                          lijst->visualItemRect(lijst->item(1)).center());
        QCOMPARE(c("edt_naam")->text(), QStringLiteral("Bert"));
        QCOMPARE(teller->text(), QStringLiteral("Deelnemer 2 van 3"));

        c<QRadioButton>("rg_sorteren_0")->click();
        QCOMPARE(m_dlg->Volgorde(), DeelnemerVolgorde::Invoer);
        QCOMPARE(Regels(lijst), (QStringList{"  1: Cor", "  2: Anna", "  4: Bert"}));
        QCOMPARE(teller->text(), QStringLiteral("Deelnemer 3 van 3"));

        // A new participant: counted once he has a name, listed once the name is left.
        QTest::keyClick(c("edt_naam"), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(teller->text(), QStringLiteral("Nieuwe deelnemer (3 deelnemers)"));
        QTest::keyClicks(c("edt_naam"), QStringLiteral("Dirk"));
        QCOMPARE(teller->text(), QStringLiteral("Deelnemer 3 van 4"));
        QCOMPARE(lijst->count(), 3);
        QTest::keyClick(c("edt_naam"), Qt::Key_Tab);
        QTRY_COMPARE(lijst->count(), 4);
        QCOMPARE(Regels(lijst).at(2), QStringLiteral("  3: Dirk"));

        // The search still finds by name.
        c("edt_zoeken")->setText(QStringLiteral("ann"));
        c<QPushButton>("btn_zoeken")->click();
        QCOMPARE(c("edt_naam")->text(), QStringLiteral("Anna"));
        QCOMPARE(teller->text(), QStringLiteral("Deelnemer 2 van 4"));
    }

    // With every one of the first 999 slots taken, a new participant gets slot 1000: listed,
    // counted, and written into Koersgok.GokX beside an unchanged Koersgok.Gok.
    void deelnemerNaSlot999() {
        for (int s = 1; s <= BasisDeelnemers; ++s)
            test::ZetDeelnemer(p(), s, "D" + std::to_string(s), {1});
        QVERIFY(!SchrijfDeelnemers(p()));
        const std::string gok = test::Inhoud(m_map->pad() / "Koersgok.Gok");
        Maak();
        QVERIFY(Open(m_dlg.get()));
        c<QRadioButton>("rg_sorteren_0")->click();
        QTest::keyClick(c("edt_naam"), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(m_dlg->navigator()->Huidig(), 1000);
        QCOMPARE(c<QLabel>("lbl_teller")->text(),
                 QStringLiteral("Nieuwe deelnemer (999 deelnemers)"));
        QTest::keyClicks(c("edt_naam"), QStringLiteral("Duizend"));
        QTest::keyClick(c("edt_naam"), Qt::Key_Tab);
        auto* lijst = c<QListWidget>("lb_overzicht");
        QTRY_COMPARE(lijst->count(), 1000);
        QCOMPARE(Regels(lijst).last(), QStringLiteral("1000: Duizend"));
        m_dlg->close();

        QCOMPARE(test::Inhoud(m_map->pad() / "Koersgok.Gok"), gok);
        QCOMPARE(test::Inhoud(m_map->pad() / "Koersgok.GokX").size(), sizeof(TDeelnemer));
        auto terug = test::NieuwePoule(m_map->pad());
        QVERIFY(LeesDeelnemers(*terug));
        QCOMPARE(terug->Deelnemers.Grootte(), 1000);
        QCOMPARE(terug->Deelnemers[1000].Naam.str(), std::string("Duizend"));
    }

    // Renders the three pages to PNG when KOERSGOK_SCHERMEN names a folder; to look at, not
    // tested.
    void schermafdrukken() {
        const QByteArray map = qgetenv("KOERSGOK_SCHERMEN");
        if (map.isEmpty())
            QSKIP("KOERSGOK_SCHERMEN niet gezet");
        test::ZetDeelnemer(p(), 1, "Anna", {1, 4, 7}, {2});
        Maak();
        QVERIFY(Open(m_dlg.get()));
        auto* pgc = c<QTabWidget>("pgc_invoer");
        for (int i = 0; i < pgc->count(); ++i) {
            pgc->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QVERIFY(m_dlg->grab().save(QString::fromLocal8Bit(map) + QStringLiteral("/") +
                                       pgc->widget(i)->objectName() + QStringLiteral(".png")));
        }
    }
};

QTEST_MAIN(MuterenTest)
#include "un_muteren_test.moc"
