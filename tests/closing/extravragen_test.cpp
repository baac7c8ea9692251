// The right answers dialog through its controls: a row per existing question with the chooser
// of its kind; answers of each kind stored as the calculation reads them; Del, the lower slot
// of two riders with one name, a long text; OK, "Annuleren" with its question, the close box;
// and the settings file written however the dialog closes.

#include "closing/un_extravragen.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensterproef.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "platform/help.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;
using koersgok::test::Open;

QStringList Kolom(QTableView* tabel, int kolom) {
    QStringList uit;
    for (int r = 0; r < tabel->model()->rowCount(); ++r)
        uit << tabel->model()->index(r, kolom).data().toString();
    return uit;
}

void ZetVraag(Poule& p, int k, const std::string& tekst, int soort,
              const std::string& antwoord = {}) {
    TExtraVraag& v = p.Systeem.ExtraVragen[k];
    v.Omschrijving = tekst;
    v.Soort = soort;
    v.Punten = 10 * k;
    v.Antwoord = antwoord;
}

void Kies(QListWidget* lijst, const QString& tekst) {
    const QList<QListWidgetItem*> items = lijst->findItems(tekst, Qt::MatchExactly);
    if (items.isEmpty())
        qFatal("%s staat niet in de lijst", qPrintable(tekst));
    lijst->setCurrentItem(items.first());
}

} // namespace

class ExtravragenTest : public test::VensterProef {
    Q_OBJECT

    QTableView* Grid(QWidget* d) { return Control<QTableView>(d, "stg_extra"); }
    // A question chosen by the program, as a click chooses it.
    void KiesRij(QWidget* d, int rij) { Grid(d)->setCurrentIndex(Grid(d)->model()->index(rij, 0)); }
    QStringList Antwoorden(QWidget* d) { return Kolom(Grid(d), 1); }
    std::string Antwoord(int k) { return p().Systeem.ExtraVragen[k].Antwoord.str(); }
    // The answers as stored in the settings file.
    std::vector<std::string> OpSchijf() {
        auto terug = test::NieuwePoule(m_map->pad());
        if (!LeesSysteem(*terug))
            qFatal("Koersgok.Sys niet te lezen");
        std::vector<std::string> uit;
        for (int k = 1; k <= 4; ++k)
            uit.push_back(terug->Systeem.ExtraVragen[k].Antwoord.str());
        return uit;
    }

private Q_SLOTS:
    void init() {
        Begin();
        for (int k = 1; k <= MaxVragen; ++k)
            p().Systeem.ExtraVragen[k] = TExtraVraag{};
        test::ZetPloeg(p(), 1, "UAE");
        test::ZetPloeg(p(), 2, "Visma");
        test::ZetPloeg(p(), 3, "Alpecin");
        test::ZetRenner(p(), 1, "Pogacar", 1, "1");
        test::ZetRenner(p(), 2, "Vingegaard", 2, "11");
        test::ZetRenner(p(), 3, "Yates", 1, "7");
        test::ZetRenner(p(), 4, "Yates", 2, "15"); // same name as slot 3
        // Question 2 does not exist: the grid's second row is question 3.
        ZetVraag(p(), 1, "Geel", soort::Renner);
        ZetVraag(p(), 3, "Beste ploeg  ", soort::Ploeg);
        ZetVraag(p(), 4, "Opgave", soort::Tekst);
        p().Systeem.ExtraVragen[1].PuntenFoutePlaats = 5;
    }
    void cleanup() { Eind(); }

    void teksten() {
        Tfrm_extravragen d(p());
        QCOMPARE(d.windowTitle(), QStringLiteral("Extra vragen"));
        QCOMPARE(HelpContextVan(&d), 61);
        QCOMPARE(
            Grid(&d)->toolTip(),
            QStringLiteral("Selecteer eerst een vraag en dan\nde renner, ploeg of vrije tekst."));
        QCOMPARE(test::Zichtbaar(Control<QLabel>(&d, "lbl_antwoord")->text()),
                 QStringLiteral("Geef hier het antwoord  in:"));
        QCOMPARE(Control<QLineEdit>(&d, "edt_antwoord")->maxLength(), 50);
        QVERIFY(!d.findChild<QPushButton*>(QStringLiteral("btn_wielrenners")));
    }

    // Each kind answered with its chooser and stored by OK as the calculation reads it: a
    // rider or team as its slot number in digits, a text as itself.
    void elkeSoortOpgeslagen() {
        Tfrm_extravragen d(p());
        QVERIFY(Open(&d));
        QCOMPARE(Kolom(Grid(&d), 0),
                 (QStringList{"Geel (renner)", "Beste ploeg (ploeg)", "Opgave (tekst)"}));
        QCOMPARE(Grid(&d)->columnWidth(0), 140);
        QVERIFY(d.kiezer()->isVisible());
        QVERIFY(!Control(&d, "lib_ploegen")->isVisible());
        QVERIFY(!Control(&d, "edt_antwoord")->isVisible());
        // The dialog keeps its size whichever chooser a row shows.
        QCoreApplication::processEvents();
        const QSize maat = d.size();
        const auto zelfdeMaat = [&] {
            QCoreApplication::processEvents();
            return d.size() == maat;
        };

        // A choice has no effect while no rider question is chosen.
        Kies(d.kiezer()->Lijst(), QStringLiteral("Pogacar (UAE)"));
        QTest::keyClick(d.kiezer()->Lijst(), Qt::Key_Return);
        QCOMPARE(Antwoorden(&d), (QStringList{"", "", ""}));

        // Rider: the row shows the picker; a bib number and Enter chooses.
        KiesRij(&d, 0);
        QVERIFY(d.kiezer()->isVisible());
        QCOMPARE(QApplication::focusWidget(), d.kiezer()->Lijst());
        QCOMPARE(
            Control<QLabel>(&d, "lbl_punten")->text(),
            QStringLiteral("Punten voor het goede antwoord: 10; wel goed, op foute plaats: 5"));
        QTest::keyClicks(d.kiezer()->ZoekVeld(), QStringLiteral("11"));
        QTest::keyClick(d.kiezer()->ZoekVeld(), Qt::Key_Return);
        QCOMPARE(Antwoorden(&d)[0], QStringLiteral("Vingegaard (Visma)"));

        // Team: the sorted team list; Enter chooses, not while a rider question is chosen.
        auto* ploegen = Control<QListWidget>(&d, "lib_ploegen");
        KiesRij(&d, 1);
        QVERIFY(ploegen->isVisible());
        QVERIFY(!d.kiezer()->isVisible());
        QCOMPARE(ploegen->item(0)->text(), QStringLiteral("Alpecin"));
        QVERIFY(zelfdeMaat());
        Kies(ploegen, QStringLiteral("Visma"));
        QTest::keyClick(ploegen, Qt::Key_Return);
        QCOMPARE(Antwoorden(&d)[1], QStringLiteral("Visma"));

        // Text: every change goes into the cell; 60 characters are stored as 50 (the field
        // takes no more).
        KiesRij(&d, 2);
        auto* tekst = Control<QLineEdit>(&d, "edt_antwoord");
        QVERIFY(tekst->isVisible());
        QVERIFY(zelfdeMaat());
        QTest::keyClicks(tekst, QString(60, QLatin1Char('x')));
        QCOMPARE(Antwoorden(&d)[2], QString(50, QLatin1Char('x')));

        // Nothing is stored before OK.
        QCOMPARE(Antwoord(1), std::string());
        Control<QPushButton>(&d, "btn_ok")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(Antwoord(1), std::string("2"));
        QCOMPARE(Antwoord(3), std::string("2"));
        QCOMPARE(Antwoord(4), std::string(50, 'x'));
        QCOMPARE(OpSchijf(), (std::vector<std::string>{"2", "", "2", std::string(50, 'x')}));

        // Shown again from the stored answers.
        QVERIFY(Open(&d));
        QCOMPARE(Antwoorden(&d),
                 (QStringList{"Vingegaard (Visma)", "Visma", QString(50, QLatin1Char('x'))}));
        d.close();
    }

    // Dragging: a rider onto a rider question, a team onto a team question; the chosen row
    // gets it, and a drag of the wrong kind is refused.
    void slepen() {
        Tfrm_extravragen d(p());
        QVERIFY(Open(&d));
        QWidget* vlak = Grid(&d)->viewport();
        const QPoint ergens = Grid(&d)->visualRect(Grid(&d)->model()->index(2, 1)).center();
        QListWidget* renners = d.kiezer()->Lijst();
        Kies(renners, QStringLiteral("Pogacar (UAE)"));
        std::unique_ptr<QMimeData> renner(renners->model()->mimeData({renners->currentIndex()}));

        KiesRij(&d, 1); // a team question: no rider
        QDragEnterEvent nee(ergens, Qt::CopyAction, renner.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vlak, &nee);
        QVERIFY(!nee.isAccepted());

        KiesRij(&d, 0);
        QDragEnterEvent ja(ergens, Qt::CopyAction, renner.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vlak, &ja);
        QVERIFY(ja.isAccepted());
        QDropEvent los(ergens, Qt::CopyAction, renner.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vlak, &los);
        QCOMPARE(Antwoorden(&d), (QStringList{"Pogacar (UAE)", "", ""}));
        d.close(); // the close box stores nothing of the grid
        QCOMPARE(Antwoord(1), std::string());
        QCOMPARE(OpSchijf(), (std::vector<std::string>{"", "", "", ""}));
    }

    // Two riders with one name store the lower slot, whichever was chosen; Del and OK empty
    // an answer; a stored answer that names nothing shows empty and OK empties it; a team
    // renamed away keeps the old answer.
    void opzoekenEnLegen() {
        ZetVraag(p(), 1, "Geel", soort::Renner, "1");
        ZetVraag(p(), 3, "Beste ploeg", soort::Ploeg, "77"); // no team slot 77
        ZetVraag(p(), 4, "Opgave", soort::Tekst, "Kuss");
        Tfrm_extravragen d(p());
        QVERIFY(Open(&d));
        QCOMPARE(Antwoorden(&d), (QStringList{"Pogacar (UAE)", "", "Kuss"}));
        KiesRij(&d, 0);
        d.kiezer()->ZetModus(Weergave::OpRugnummer);
        Kies(d.kiezer()->Lijst(), QStringLiteral("  15: Yates (Visma)"));
        QTest::keyClick(d.kiezer()->Lijst(), Qt::Key_Return);
        QCOMPARE(Antwoorden(&d)[0], QStringLiteral("Yates (Visma)"));
        KiesRij(&d, 2);
        Grid(&d)->setFocus();
        QTest::keyClick(Grid(&d), Qt::Key_Delete);
        QCOMPARE(Control<QLineEdit>(&d, "edt_antwoord")->text(), QString());
        Control<QPushButton>(&d, "btn_ok")->click();
        QCOMPARE(Antwoord(1), std::string("3"));
        QCOMPARE(Antwoord(3), std::string());
        QCOMPARE(Antwoord(4), std::string());

        // A team renamed after it was chosen no longer matches: the answer stays.
        ZetVraag(p(), 3, "Beste ploeg", soort::Ploeg, "2");
        QVERIFY(Open(&d));
        p().Ploegen[2].Naam = "Visma Lease a Bike";
        Control<QPushButton>(&d, "btn_ok")->click();
        QCOMPARE(Antwoord(3), std::string("2"));
    }

    // "Annuleren" and Escape ask first: No keeps the dialog and the changes, Yes puts every
    // answer back as it was; the file is written either way.
    void annuleren() {
        ZetVraag(p(), 4, "Opgave", soort::Tekst, "oud");
        Tfrm_extravragen d(p());
        QVERIFY(Open(&d));
        KiesRij(&d, 2);
        QTest::keyClicks(Control<QLineEdit>(&d, "edt_antwoord"), QStringLiteral(" en nieuw"));
        Control<QPushButton>(&d, "btn_ok")->click(); // stored
        QCOMPARE(Antwoord(4), std::string("oud en nieuw"));

        QVERIFY(Open(&d));
        KiesRij(&d, 0);
        QTest::keyClicks(d.kiezer()->ZoekVeld(), QStringLiteral("1"));
        QTest::keyClick(d.kiezer()->ZoekVeld(), Qt::Key_Return);
        p().Systeem.ExtraVragen[4].Antwoord = "ergens anders veranderd";
        m_dialogen->AntwoordNee();
        Control<QPushButton>(&d, "btn_annuleren")->click();
        QVERIFY(d.isVisible());
        QCOMPARE(Antwoorden(&d)[0], QStringLiteral("Pogacar (UAE)"));
        m_dialogen->AntwoordJa();
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(m_dialogen->Vragen(), (QStringList{"ALLE wijzigingen ongedaan maken?",
                                                    "ALLE wijzigingen ongedaan maken?"}));
        QVERIFY(!d.isVisible());
        QCOMPARE(Antwoord(1), std::string());
        QCOMPARE(Antwoord(4), std::string("oud en nieuw"));
        QCOMPARE(OpSchijf()[3], std::string("oud en nieuw"));
    }

    // Without questions the grid has only its header; OK writes the file.
    void zonderVragen() {
        for (int k = 1; k <= MaxVragen; ++k)
            p().Systeem.ExtraVragen[k].Omschrijving = "   ";
        Tfrm_extravragen d(p());
        QVERIFY(Open(&d));
        QCOMPARE(Grid(&d)->model()->rowCount(), 0);
        Control<QPushButton>(&d, "btn_ok")->click();
        QVERIFY(std::filesystem::exists(m_map->pad() / "Koersgok.Sys"));
    }
};

QTEST_MAIN(ExtravragenTest)
#include "extravragen_test.moc"
