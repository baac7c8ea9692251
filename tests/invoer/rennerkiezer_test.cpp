// The rider picker through its controls, in a bare host that records what it is handed:
// activation, the three modes and the team box, the choices (double-click, Enter, a bib
// number, a drag), the search and the button "Wielrenners..." with the host's steps.

#include "invoer/navigatorbalk.h"
#include "invoer/rennerkiezer.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensterproef.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/tekst_qt.h"

using namespace koersgok;
using koersgok::test::BijModaal;

namespace {

using koersgok::test::Control;
using koersgok::test::Regels;

// A host dialog: the picker and a log of what it handed over.
struct Gastheer {
    QDialog venster;
    RennerKiezer* kiezer;
    QStringList log;

    Gastheer(const Poule& p, QDialog* renners) {
        std::optional<RennerKiezer::RennersKnop> knop;
        if (renners)
            knop = RennerKiezer::RennersKnop{renners, [this] { log << "bewaar"; },
                                             [this] { log << "toon"; }};
        kiezer = new RennerKiezer(
            p,
            [this](const std::string& tekst, KeuzeWijze wijze) {
                const char* hoe[] = {"dubbelklik", "enter", "rugnummer"};
                log << NaarQt(tekst) + " / " + hoe[static_cast<int>(wijze)];
            },
            knop, &venster);
        (new QVBoxLayout(&venster))->addWidget(kiezer);
    }
    bool Open() {
        venster.show();
        venster.activateWindow();
        kiezer->Activeer();
        return QTest::qWaitForWindowActive(&venster);
    }
    QListWidget* Lijst() { return kiezer->Lijst(); }
    QComboBox* Ploeg() { return Control<QComboBox>(&venster, "cbb_ploeg"); }
    void Modus(int i) {
        Control<QRadioButton>(&venster, qPrintable(QStringLiteral("rgp_weergeven_%1").arg(i)))
            ->click();
    }
    void Selecteer(const QString& tekst) {
        const auto items = Lijst()->findItems(tekst, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(tekst));
        Lijst()->setCurrentItem(items.first());
    }
};

} // namespace

class RennerKiezerTest : public test::VensterProef {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        Begin();
        test::ZetPloeg(p(), 2, "Visma");
        test::ZetPloeg(p(), 1, "Lotto");
        test::ZetRenner(p(), 1, "Vingegaard", 2, "1");
        test::ZetRenner(p(), 2, "Van Aert", 2, "12");
        test::ZetRenner(p(), 3, "De Lie", 1, "101");
        test::ZetRenner(p(), 4, "Zonder", 0, "7");
    }
    void cleanup() { Eind(); }

    void teksten() {
        Gastheer g(p(), nullptr);
        QCOMPARE(Control<QGroupBox>(&g.venster, "rgp_weergeven")->title(),
                 QStringLiteral("Weergeven renners"));
        QCOMPARE(Control<QRadioButton>(&g.venster, "rgp_weergeven_0")->text(),
                 QStringLiteral("per ploeg"));
        QCOMPARE(Control<QRadioButton>(&g.venster, "rgp_weergeven_2")->text(),
                 QStringLiteral("op rugnummer"));
        QCOMPARE(Control<QGroupBox>(&g.venster, "grb_zoekrenner")->title(),
                 QStringLiteral("Zoek wielrenner"));
        QCOMPARE(g.Lijst()->toolTip(),
                 QStringLiteral("Kies een renner d.m.v. <Enter>, \ndubbelklik of drag and drop."));
        // Without a riders dialog there is no button for it (the extra-answers dialog).
        QVERIFY(!g.venster.findChild<QPushButton*>(QStringLiteral("btn_wielrenners")));
    }

    void activatieEnWeergaven() {
        Gastheer g(p(), nullptr);
        QVERIFY(g.Open());
        QCOMPARE(g.kiezer->Modus(), Weergave::OpNaam);
        QVERIFY(!g.Ploeg()->isVisible());
        // The teams in slot order, the first chosen.
        QCOMPARE(g.Ploeg()->count(), 2);
        QCOMPARE(g.Ploeg()->itemText(0), QStringLiteral("Lotto"));
        QCOMPARE(g.Ploeg()->currentText(), QStringLiteral("Lotto"));
        QCOMPARE(Regels(g.Lijst()), (QStringList{"De Lie (Lotto)", "Van Aert (Visma)",
                                                 "Vingegaard (Visma)", "Zonder ()"}));
        auto* knop = Control<QPushButton>(&g.venster, "btn_zoekrenner");
        QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Start"));
        QVERIFY(!knop->isEnabled());

        g.Modus(2);
        QCOMPARE(Regels(g.Lijst()),
                 (QStringList{"   1: Vingegaard (Visma)", "   7: Zonder ()",
                              "  12: Van Aert (Visma)", " 101: De Lie (Lotto)"}));
        g.Modus(0);
        QVERIFY(g.Ploeg()->isVisible());
        QCOMPARE(Regels(g.Lijst()), QStringList{" 101: De Lie"});
        g.Ploeg()->setCurrentIndex(1);
        QCOMPARE(Regels(g.Lijst()), (QStringList{"   1: Vingegaard", "  12: Van Aert"}));

        // Every activation starts again: mode "op naam", the first team, the search reset.
        Control<QLineEdit>(&g.venster, "edt_zoekrenner")->setText(QStringLiteral("van"));
        g.kiezer->Activeer();
        QCOMPARE(g.kiezer->Modus(), Weergave::OpNaam);
        QCOMPARE(g.Ploeg()->currentText(), QStringLiteral("Lotto"));
        QCOMPARE(Control<QLineEdit>(&g.venster, "edt_zoekrenner")->text(), QString());
    }

    // The same rider gives the same text in every mode, however he is chosen.
    void keuzes() {
        Gastheer g(p(), nullptr);
        QVERIFY(g.Open());
        QTest::keyClick(g.Lijst(), Qt::Key_Return); // nothing selected: nothing happens
        QVERIFY(g.log.isEmpty());

        g.Selecteer(QStringLiteral("Van Aert (Visma)"));
        QTest::keyClick(g.Lijst(), Qt::Key_Return);
        g.Modus(2);
        g.Selecteer(QStringLiteral("  12: Van Aert (Visma)"));
        const QRect vak = g.Lijst()->visualItemRect(g.Lijst()->currentItem());
        QTest::mouseClick(g.Lijst()->viewport(), Qt::LeftButton, {}, vak.center());
        QTest::mouseDClick(g.Lijst()->viewport(), Qt::LeftButton, {}, vak.center());
        g.Modus(0);
        g.Ploeg()->setCurrentText(QStringLiteral("Visma"));
        g.Selecteer(QStringLiteral("  12: Van Aert"));
        QTest::keyClick(g.Lijst(), Qt::Key_Enter);
        QCOMPARE(g.log, (QStringList{"Van Aert (Visma) / enter", "Van Aert (Visma) / dubbelklik",
                                     "Van Aert (Visma) / enter"}));

        // A dragged entry carries the same text.
        std::unique_ptr<QMimeData> data(g.Lijst()->model()->mimeData({g.Lijst()->currentIndex()}));
        QVERIFY(RennerKiezer::DraagtRenner(data.get()));
        QCOMPARE(RennerKiezer::KeuzeUit(data.get()),
                 std::optional<std::string>("Van Aert (Visma)"));
        QMimeData vreemd;
        vreemd.setText(QStringLiteral("Van Aert (Visma)"));
        QVERIFY(!RennerKiezer::KeuzeUit(&vreemd));

        // A rider without a team: empty brackets.
        g.Modus(1);
        g.Selecteer(QStringLiteral("Zonder ()"));
        g.log.clear();
        QTest::keyClick(g.Lijst(), Qt::Key_Return);
        QCOMPARE(g.log, QStringList{"Zonder () / enter"});
    }

    // A bib number and Enter in the search field chooses the rider and empties the field for
    // the next one; any other text is searched for.
    void rugnummerKiest() {
        Gastheer g(p(), nullptr);
        QVERIFY(g.Open());
        g.Modus(0); // Lotto: Van Aert is not listed, he is chosen all the same
        auto* veld = Control<QLineEdit>(&g.venster, "edt_zoekrenner");
        veld->setFocus();
        QTest::keyClicks(veld, QStringLiteral("12"));
        QTest::keyClick(veld, Qt::Key_Return);
        QTest::keyClicks(veld, QStringLiteral("007"));
        QTest::keyClick(veld, Qt::Key_Return);
        QCOMPARE(g.log, (QStringList{"Van Aert (Visma) / rugnummer", "Zonder () / rugnummer"}));
        QCOMPARE(veld->text(), QString());
        QVERIFY(veld->hasFocus());
        QCOMPARE(g.kiezer->GeselecteerdeRenner(), 4);
        // A number that is no rider's, and a name, are searched for.
        QTest::keyClicks(veld, QStringLiteral("55"));
        QTest::keyClick(veld, Qt::Key_Return);
        QCOMPARE(m_dialogen->Meldingen(), QStringList{QStringLiteral("Invoer niet gevonden.")});
        veld->clear();
        QTest::keyClicks(veld, QStringLiteral("lie"));
        QTest::keyClick(veld, Qt::Key_Return);
        QCOMPARE(g.kiezer->GeselecteerdeRenner(), 3);
        QCOMPARE(g.log.size(), 2);
    }

    void zoeken() {
        Gastheer g(p(), nullptr);
        QVERIFY(g.Open());
        g.Modus(0);
        auto* veld = Control<QLineEdit>(&g.venster, "edt_zoekrenner");
        auto* knop = Control<QPushButton>(&g.venster, "btn_zoekrenner");
        veld->setText(QStringLiteral("VISMA"));
        QVERIFY(knop->isEnabled());
        QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Start"));
        knop->click();
        // A search in mode "per ploeg" runs over all riders, in mode "op naam".
        QCOMPARE(g.kiezer->Modus(), Weergave::OpNaam);
        QCOMPARE(g.Lijst()->currentItem()->text(), QStringLiteral("Van Aert (Visma)"));
        QVERIFY(g.Lijst()->hasFocus());
        QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Volgende"));
        knop->click();
        QCOMPARE(g.Lijst()->currentItem()->text(), QStringLiteral("Vingegaard (Visma)"));
        // After the last match: the message, and the last match stays selected.
        knop->click();
        QCOMPARE(m_dialogen->Meldingen(), QStringList{QStringLiteral("Invoer niet gevonden.")});
        QCOMPARE(g.Lijst()->currentItem()->text(), QStringLiteral("Vingegaard (Visma)"));
        // A changed text starts again at the first entry.
        veld->setText(QStringLiteral("e"));
        QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Start"));
        knop->click();
        QCOMPARE(g.Lijst()->currentItem()->text(), QStringLiteral("De Lie (Lotto)"));
        veld->clear();
        QVERIFY(!knop->isEnabled());
    }

    // "Wielrenners...": the host stores its choices, the riders dialog opens, the teams and the
    // list are filled again (the chosen team stays while it exists), the host shows again.
    void rennersDialoog() {
        Tfrm_ploegen ploegen(p());
        Tfrm_wielrenners renners(p(), ploegen);
        Gastheer g(p(), &renners);
        QVERIFY(g.Open());
        g.Modus(0);
        g.Ploeg()->setCurrentText(QStringLiteral("Visma"));
        auto* knop = Control<QPushButton>(&g.venster, "btn_wielrenners");
        QCOMPARE(test::Zichtbaar(knop->text()), QStringLiteral("Wielrenners..."));
        bool gezien = false;
        BijModaal<Tfrm_wielrenners>([&](Tfrm_wielrenners* d) {
            gezien = true;
            g.log << "renners";
            // Van Aert (slot 2) renamed, a new team in front of the others.
            d->navigator()->regels().Kies(2);
            p().Wielrenners[2].Naam = "Wout van Aert";
            test::ZetPloeg(p(), 3, "Alpecin");
            d->accept();
        });
        knop->click();
        QVERIFY(gezien);
        QCOMPARE(g.log, (QStringList{"bewaar", "renners", "toon"}));
        QCOMPARE(g.Ploeg()->count(), 3);
        QCOMPARE(g.Ploeg()->currentText(), QStringLiteral("Visma"));
        QCOMPARE(Regels(g.Lijst()), (QStringList{"   1: Vingegaard", "  12: Wout van Aert"}));

        // A chosen team that is gone: the first team.
        BijModaal<Tfrm_wielrenners>([&](Tfrm_wielrenners* d) {
            p().Ploegen[2].Naam.wis();
            d->accept();
        });
        knop->click();
        QCOMPARE(g.Ploeg()->currentText(), QStringLiteral("Lotto"));
    }
};

QTEST_MAIN(RennerKiezerTest)
#include "rennerkiezer_test.moc"
