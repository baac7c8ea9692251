// Tfrm_lijstdeelnemers and Tfrm_lijstverdeling through their controls.

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "participants/un_lijstdeelnemers.h"
#include "participants/un_lijstverdeling.h"
#include "platform/afdrukknop.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"
#include "support/afdrukken.h"
#include "support/afdrukken_dialogen.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;

} // namespace

class DeelnemerRapportenTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Poule> m_pool;

private Q_SLOTS:
    // The two address lines become the labels of the address options and the CSV headings.
    void init() {
        m_pool = test::NieuwePoule();
        m_pool->Systeem.Adresregel1 = "Straat";
        m_pool->Systeem.Adresregel2 = "Woonplaats";
        test::ZetRenner(*m_pool, 1, "Boogerd", 0, "46");
        test::ZetDeelnemer(*m_pool, 1, "Jos", {1});
    }

    void theParticipantListDialog() {
        Tfrm_lijstdeelnemers d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Uitvoer deelnemers"));
        QCOMPARE(HelpContextVan(&d), 40);
        auto* volgorde = Control<KeuzeGroep>(&d, "rgp_volgorde");
        // Option 1 joins both address labels with " + ".
        QCOMPARE(test::Zichtbaar(volgorde->Knop(1)->text()), QStringLiteral("Straat + Woonplaats"));
        QCOMPARE(volgorde->Index(), 0);
        QCOMPARE(test::Zichtbaar(Control<QCheckBox>(&d, "chk_adres1")->text()),
                 QStringLiteral("Straat"));
        QCOMPARE(test::Zichtbaar(Control<QCheckBox>(&d, "chk_adres2")->text()),
                 QStringLiteral("Woonplaats"));
        QCOMPARE(test::Zichtbaar(Control<QCheckBox>(&d, "chk_email")->text()),
                 QStringLiteral("E-mailadres"));
        QCOMPARE(Control<AfdrukKnop>(&d, "btn_print")->toolTip(),
                 QStringLiteral("Rechtermuisknop is exporteren"));
        d.show();
        auto* renners = Control<QCheckBox>(&d, "chk_wielrenners");
        auto* rugnummers = Control<QCheckBox>(&d, "chk_rugnummers");
        // Back numbers are only available while riders are listed.
        QVERIFY(rugnummers->isEnabled());
        renners->click();
        QVERIFY(!rugnummers->isEnabled());
        renners->click();
        QVERIFY(rugnummers->isEnabled());
        // The third order option is read back through Opties as e-mail order.
        volgorde->Knop(2)->click();
        QCOMPARE(d.Opties().volgorde, DeelnemerlijstVolgorde::Email);

        QTemporaryDir map;
        // A right-click exports: the scripted save dialog answers d.csv in a temporary folder, and
        // the button must have been disabled while saving.
        test::ExportDialogen dialogen;
        auto* print = Control<AfdrukKnop>(&d, "btn_print");
        dialogen.knop = print;
        dialogen.AntwoordBewaar(map.filePath(QStringLiteral("d.csv")));
        test::RechtsKlik(print);
        QVERIFY(!dialogen.knopAanTijdensBewaren);
        QFile f(map.filePath(QStringLiteral("d.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // One row per participant under headings named as the dialog names the fields.
        const QByteArray csv = f.readAll();
        // Semicolon-separated with CRLF rows; the headings use the address labels and "E-mail".
        QVERIFY2(csv.contains("\r\nNaam;Straat;Woonplaats;E-mail;Inleg betaald;Renner 1;"),
                 csv.constData());
        // Jos has no address or e-mail, has not paid, and his pick is listed as name, space, dash
        // and back number.
        QVERIFY2(csv.contains("\r\nJos;;;;nee;Boogerd -46;"), csv.constData());
        // A left click opens the print preview.
        const test::Voorbeeld v = test::KlikAfdrukken(print);
        QVERIFY(v.geopend);
        QCOMPARE(v.titel, QStringLiteral("Overzicht deelnemers"));
    }

    void theDistributionDialog() {
        Tfrm_lijstverdeling d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Uitvoer verdeling"));
        QCOMPARE(HelpContextVan(&d), 42);
        auto* volgorde = Control<KeuzeGroep>(&d, "rgp_volgorde");
        // The distribution dialog starts on the second order option with all five checkboxes
        // ticked.
        QCOMPARE(volgorde->Index(), 1);
        QCOMPARE(test::Zichtbaar(volgorde->Knop(2)->text()), QStringLiteral("rugnummer"));
        for (const char* naam :
             {"chk_ploeg", "chk_nummer", "chk_verklaring", "chk_vragen", "chk_gekozen"})
            QVERIFY2(Control<QCheckBox>(&d, naam)->isChecked(), naam);
        QCOMPARE(test::Zichtbaar(Control<QCheckBox>(&d, "chk_gekozen")->text()),
                 QStringLiteral("Alleen gekozen wielrenners"));
        QVERIFY(d.Opties().alleenGekozen);
        // Opties reads chk_gekozen at the moment it is called, so toggling is seen at once.
        Control<QCheckBox>(&d, "chk_gekozen")->setChecked(false);
        QVERIFY(!d.Opties().alleenGekozen);
        Control<QCheckBox>(&d, "chk_gekozen")->setChecked(true);
        d.show();
        // The first order option is team order.
        volgorde->Knop(0)->click();
        Control<QCheckBox>(&d, "chk_vragen")->setChecked(false);
        const VerdelingOpties o = d.Opties();
        QCOMPARE(o.volgorde, VerdelingVolgorde::Ploeg);
        QVERIFY(!o.vragen && o.verklaring);
        // The choice stays for the next opening.
        d.hide();
        d.show();
        QCOMPARE(volgorde->Index(), 0);
        // Nobody picked anybody yet: with "Alleen gekozen wielrenners" there is nothing to print.
        QVERIFY(!test::KlikAfdrukken(Control<AfdrukKnop>(&d, "btn_print")).geopend);
        // A rider with a nonzero Gekozen count makes the list non-empty, so the preview opens.
        m_pool->Wielrenners[1].Gekozen = 1; // Jos's pick, as the calculation counts it
        const test::Voorbeeld v = test::KlikAfdrukken(Control<AfdrukKnop>(&d, "btn_print"));
        QVERIFY(v.geopend);
        QCOMPARE(v.titel, QStringLiteral("Verdeling"));
    }
};

// QTEST_MAIN builds the QApplication the dialogs need and runs every private slot, each after
// init.
QTEST_MAIN(DeelnemerRapportenTest)
#include "rapportdialogen_test.moc"
