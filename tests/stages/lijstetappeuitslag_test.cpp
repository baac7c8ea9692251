// Tfrm_lijstetappeuitslag through its controls: the stage list, the enabling rules, the sort
// choices that follow the totals, "Overzicht", preview and export.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/afdrukknop.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"
#include "stages/un_lijstetappeuitslag.h"
#include "support/afdrukken.h"
#include "support/afdrukken_dialogen.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;

// Collects the button captions of a choice group in button order, so a whole group can be compared
// in one QCOMPARE.
QStringList Items(KeuzeGroep* g) {
    QStringList uit;
    for (int i = 0; i < g->Aantal(); ++i)
        uit << g->Knop(i)->text();
    return uit;
}

// Same for a combo box: the item texts in list order, which is the order the dialog filled them
// in.
QStringList Items(QComboBox* c) {
    QStringList uit;
    for (int i = 0; i < c->count(); ++i)
        uit << c->itemText(i);
    return uit;
}

} // namespace

class LijstEtappeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Poule> m_pool;

private Q_SLOTS:
    // Runs before every test slot, so each test starts from a fresh pool. The stage numbers 2 and
    // 4 leave a gap on purpose: combo index 1 must map to stage 4, not stage 2, which later checks
    // of GekozenEtappe rely on.
    void init() {
        m_pool = test::NieuwePoule();
        test::ZetRenner(*m_pool, 1, "Ren");
        test::ZetEtappe(*m_pool, 2, "E2", {1});
        m_pool->Etappes[2].Omschrijving = "Lille - Gent";
        test::ZetEtappe(*m_pool, 4, "E4", {1});
        m_pool->Etappes[4].Omschrijving = "Caf\xE9 - Cr\xEApe";
        test::ZetDeelnemer(*m_pool, 1, "Jos", {1});
        BerekenStandInGeheugen(*m_pool);
        m_pool->Systeem.Adresregel1 = "Straat";
    }

    // The dialog is built with an empty callback, so only listing, enabling and printing are
    // exercised here.
    void activationFillsTheStagesAndTheAddressCaptions() {
        Tfrm_lijstetappeuitslag d(*m_pool, {});
        QCOMPARE(d.windowTitle(), QStringLiteral("Uitvoer etappe-uitslag"));
        QCOMPARE(HelpContextVan(&d), 52);
        // The list is filled on showing, not on construction, so every hide/show pair below
        // re-runs that filling.
        d.show();
        auto* stage = Control<QComboBox>(&d, "lcbb_etappe");
        // Each item is the stage abbreviation followed by its description in parentheses, in
        // stage-number order. The first item is selected by default.
        QCOMPARE(Items(stage), (QStringList{QStringLiteral("E2 (Lille - Gent)"),
                                            QStringLiteral("E4 (Caf\u00E9 - Cr\u00EApe)")}));
        QCOMPARE(stage->currentText(), QStringLiteral("E2 (Lille - Gent)"));
        QVERIFY(Control<AfdrukKnop>(&d, "btn_print")->isEnabled());
        QCOMPARE(Items(Control<KeuzeGroep>(&d, "rgp_adres")),
                 (QStringList{"Alleen naam", "+ Straat", "+ Plaats", "+ E-mail"}));

        // The earlier choice stays on the next activation, also when it names no stage.
        stage->setCurrentIndex(1);
        d.hide();
        d.show();
        QCOMPARE(stage->currentText(), QStringLiteral("E4 (Caf\u00E9 - Cr\u00EApe)"));
        // Free text that matches no stage survives re-activation. Afdrukken then opens no preview.
        stage->setCurrentText(QStringLiteral("E9 (bestaat niet)"));
        d.hide();
        d.show();
        QCOMPARE(stage->currentText(), QStringLiteral("E9 (bestaat niet)"));
        QVERIFY(!test::KlikAfdrukken(Control<AfdrukKnop>(&d, "btn_print")).geopend);

        // Without stages "Afdrukken" is off.
        m_pool->Etappes[2].Afkorting.wis();
        m_pool->Etappes[4].Afkorting.wis();
        d.hide();
        d.show();
        QCOMPARE(stage->count(), 0);
        QVERIFY(!Control<AfdrukKnop>(&d, "btn_print")->isEnabled());
    }

    void theCheckBoxesEnableTheirOptions() {
        Tfrm_lijstetappeuitslag d(*m_pool, {});
        d.show();
        auto* renners = Control<QCheckBox>(&d, "chk_wielrenners");
        auto* deelnemers = Control<QCheckBox>(&d, "chk_deelnemers");
        auto* aantal = Control<QCheckBox>(&d, "chk_aantalrenners");
        const char* deelnemerOpties[] = {"chk_etappept",      "chk_etappegeld", "chk_totaalpt",
                                         "chk_totaalgeld",    "rgp_adres",      "rgp_totalen",
                                         "chk_aantalrenners", "rgp_sorteren"};
        QVERIFY(Control<QWidget>(&d, "chk_rennernummer")->isEnabled());
        // The rider box starts checked, so this click unchecks it. That disables only the rider
        // sub-options. The participant options such as chk_etappept stay enabled.
        renners->click();
        QVERIFY(!Control<QWidget>(&d, "chk_rennernummer")->isEnabled());
        QVERIFY(!Control<QWidget>(&d, "chk_ploegnaam")->isEnabled());
        QVERIFY(Control<QWidget>(&d, "chk_etappept")->isEnabled());

        // Unchecking participants disables every participant option and also rgp_uitval. Checking
        // it again restores all of them.
        deelnemers->click();
        for (const char* naam : deelnemerOpties)
            QVERIFY2(!Control<QWidget>(&d, naam)->isEnabled(), naam);
        QVERIFY(!Control<QWidget>(&d, "rgp_uitval")->isEnabled());
        deelnemers->click();
        for (const char* naam : deelnemerOpties)
            QVERIFY2(Control<QWidget>(&d, naam)->isEnabled(), naam);
        QVERIFY(Control<QWidget>(&d, "rgp_uitval")->isEnabled());
        // rgp_uitval also depends on chk_aantalrenners. Unchecking that box disables it even
        // though participants stay on.
        aantal->click();
        QVERIFY(!Control<QWidget>(&d, "rgp_uitval")->isEnabled());
        // Opties reads the current check states, so both unchecked boxes show up as false.
        QCOMPARE(d.Opties().wielrenners, false);
        QCOMPARE(d.Opties().aantalRenners, false);
    }

    void theSortChoicesFollowTheTotals() {
        Tfrm_lijstetappeuitslag d(*m_pool, {});
        d.show();
        auto* totalen = Control<KeuzeGroep>(&d, "rgp_totalen");
        auto* sorteren = Control<KeuzeGroep>(&d, "rgp_sorteren");
        QCOMPARE(Items(sorteren).size(), 4);
        // Index 3 is chosen first so the switch to two items must reset the selection to 0 instead
        // of leaving an out-of-range index.
        sorteren->ZetIndex(3);
        // The second totals button means "up to this stage". That drops the two all-stages sort
        // choices.
        totalen->Knop(1)->click();
        QCOMPARE(Items(sorteren), (QStringList{"punten deze etappe", "geld deze etappe"}));
        QCOMPARE(sorteren->Index(), 0);
        QCOMPARE(d.Opties().totalen, EtappeTotalen::TotDezeEtappe);
        totalen->Knop(0)->click();
        QCOMPARE(Items(sorteren), (QStringList{"punten deze etappe", "geld deze etappe",
                                               "punten alle etappes", "geld alle etappes"}));
        // The fourth sort button maps to sorting on total money.
        sorteren->Knop(3)->click();
        QCOMPARE(d.Opties().sorteren, EtappeSortering::GeldTotaal);
    }

    void overzichtShowsTheChosenStage() {
        {
            // Without a callback, the Overzicht button is disabled.
            Tfrm_lijstetappeuitslag zonder(*m_pool, {});
            QVERIFY(!Control<QPushButton>(&zonder, "btn_scherm")->isEnabled());
        }
        QList<int> getoond;
        QList<bool> deelnemers;
        // The callback records each stage number and participant flag it receives, so the order
        // and count of calls can be checked.
        Tfrm_lijstetappeuitslag d(*m_pool, [&](int s, const EtappeOpties& o) {
            getoond << s;
            deelnemers << o.deelnemers;
        });
        d.show();
        auto* scherm = Control<QPushButton>(&d, "btn_scherm");
        QCOMPARE(test::Zichtbaar(scherm->text()), QStringLiteral("Overzicht"));
        Control<QComboBox>(&d, "lcbb_etappe")->setCurrentIndex(1);
        scherm->click();
        // Unmatched text makes the second click do nothing. Only stage 4 is reported, and
        // GekozenEtappe keeps 4.
        Control<QComboBox>(&d, "lcbb_etappe")->setCurrentText(QStringLiteral("E3"));
        scherm->click();
        QCOMPARE(getoond, (QList<int>{4}));
        QCOMPARE(d.GekozenEtappe(), 4);
        // The screen gets the options as they stand.
        Control<QComboBox>(&d, "lcbb_etappe")->setCurrentIndex(1);
        Control<QCheckBox>(&d, "chk_deelnemers")->click();
        scherm->click();
        // The options are read at each click: true before the participants box was unchecked,
        // false after.
        QCOMPARE(deelnemers, (QList<bool>{true, false}));
    }

    void afdrukkenAndExportOfTheChosenStage() {
        Tfrm_lijstetappeuitslag d(*m_pool, {});
        d.show();
        Control<QComboBox>(&d, "lcbb_etappe")->setCurrentIndex(1);
        auto* print = Control<AfdrukKnop>(&d, "btn_print");
        const test::Voorbeeld v = test::KlikAfdrukken(print);
        QVERIFY(v.geopend);
        QCOMPARE(v.titel, QStringLiteral("Uitslag etappe"));
        QCOMPARE(d.GekozenEtappe(), 4);

        QTemporaryDir map;
        test::ExportDialogen dialogen;
        dialogen.knop = print;
        // The prepared answer makes the save dialog return this path without user input.
        dialogen.AntwoordBewaar(map.filePath(QStringLiteral("e.csv")));
        test::RechtsKlik(print);
        QVERIFY(!dialogen.knopAanTijdensBewaren);
        QVERIFY(print->isEnabled());
        QFile f(map.filePath(QStringLiteral("e.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QVERIFY2(csv.contains("Uitslag etappe : E4"), csv.constData());
        // In the export, the single-byte description appears as multi-byte UTF-8.
        QVERIFY(csv.contains("Caf\xC3\xA9 - Cr\xC3\xAApe"));
        // The participant row starts with the rank and the name, separated by semicolons.
        QVERIFY(csv.contains("1;Jos;"));
    }
};

QTEST_MAIN(LijstEtappeTest)
#include "lijstetappeuitslag_test.moc"
