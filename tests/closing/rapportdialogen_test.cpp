// The report dialogs of the closing through their controls: Tfrm_lijsteindstand's defaults,
// the address captions on activation, the options it hands to the report, preview and export;
// Tfrm_lijstextravragen's two parts.

#include <QCheckBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "closing/un_lijsteindstand.h"
#include "closing/un_lijstextravragen.h"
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

class LijstEindstandTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Poule> m_pool;

private Q_SLOTS:
    // Runs before each test slot and gives a fresh pool: one participant, Jos, living in "Gouda",
    // with the standings already calculated.
    void init() {
        m_pool = test::NieuwePoule();
        test::ZetDeelnemer(*m_pool, 1, "Jos", {});
        m_pool->Deelnemers[1].Adres2 = "Gouda";
        BerekenStandInGeheugen(*m_pool);
    }

    void controlsAndTheOptionsTheyGive() {
        Tfrm_lijsteindstand d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Uitvoer eindstand"));
        QCOMPARE(HelpContextVan(&d), 64);
        const struct {
            const char* naam;
            const char* tekst;
        } vinkjes[] = {{"chk_etappept", "Punten etappes"},      {"chk_etappegeld", "Geld etappes"},
                       {"chk_vragenpt", "Punten vragen"},       {"chk_eindept", "Punten eindstand"},
                       {"chk_eindgeld", "Geld eindstand"},      {"chk_totaalgeld", "Geld totaal"},
                       {"chk_sommeren", "Samenvatting totalen"}};
        // All seven check boxes start checked, each with its own caption.
        for (const auto& v : vinkjes) {
            auto* c = Control<QCheckBox>(&d, v.naam);
            QCOMPARE(test::Zichtbaar(c->text()), QString::fromLatin1(v.tekst));
            QVERIFY(c->isChecked());
        }
        QCOMPARE(Control<AfdrukKnop>(&d, "btn_print")->toolTip(),
                 QStringLiteral("Rechtermuisknop is exporteren"));
        auto* sortering = Control<KeuzeGroep>(&d, "rgp_sortering");
        QCOMPARE(sortering->title(), QStringLiteral("Sorteren op"));
        QCOMPARE(test::Zichtbaar(sortering->Knop(2)->text()), QStringLiteral("Geld totaal"));

        m_pool->Systeem.Adresregel2 = "Woonplaats";
        d.show();
        auto* adres = Control<KeuzeGroep>(&d, "rgp_adres");
        QCOMPARE(test::Zichtbaar(adres->Knop(2)->text()), QStringLiteral("+ Woonplaats"));
        // The third address button maps to AdresKeuze::Adres2 and the second sort button to
        // EindstandVolgorde::GeldEindstand. Unchecking "Punten vragen" clears only vragenPunten.
        adres->Knop(2)->click();
        sortering->Knop(1)->click();
        Control<QCheckBox>(&d, "chk_vragenpt")->setChecked(false);
        const EindstandOpties o = d.Opties();
        QCOMPARE(o.adres, AdresKeuze::Adres2);
        QCOMPARE(o.volgorde, EindstandVolgorde::GeldEindstand);
        QVERIFY(!o.vragenPunten && o.eindPunten && o.sommeren);

        QTemporaryDir map;
        test::ExportDialogen dialogen;
        auto* print = Control<AfdrukKnop>(&d, "btn_print");
        dialogen.knop = print;
        // Answers the export's save dialog ahead of time with a file in the temporary folder. A
        // right click on the print button then exports instead of previewing.
        dialogen.AntwoordBewaar(map.filePath(QStringLiteral("eind.csv")));
        test::RechtsKlik(print);
        // The print button is disabled while the save dialog is open.
        QVERIFY(!dialogen.knopAanTijdensBewaren);
        QFile f(map.filePath(QStringLiteral("eind.csv")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QVERIFY2(csv.contains("Plaats;Naam, Woonplaats;Etappes punten;Etappes geld;Vragen punten;"
                              "Eindstand punten;Eindstand geld;Totaal geld\r\n"),
                 csv.constData());
        QVERIFY2(csv.contains("1;Jos, Gouda;0;;;0;"), csv.constData());
        // Summing is on, so a totals row follows the participants.
        QVERIFY(csv.contains(";Totaal:;;"));

        // A left click opens the preview, titled "Eindstand".
        const test::Voorbeeld v = test::KlikAfdrukken(print);
        QVERIFY(v.geopend);
        QCOMPARE(v.titel, QStringLiteral("Eindstand"));
    }

    void theExtraQuestionsDialog() {
        Tfrm_lijstextravragen d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Uitvoer extra vragen"));
        QCOMPARE(HelpContextVan(&d), 62);
        auto* antwoorden = Control<QCheckBox>(&d, "chk_antwoorden");
        auto* deelnemers = Control<QCheckBox>(&d, "chk_deelnemers");
        QCOMPARE(test::Zichtbaar(antwoorden->text()),
                 QStringLiteral("Vragen en antwoorden afdrukken"));
        QCOMPARE(test::Zichtbaar(deelnemers->text()), QStringLiteral("Deelnemers afdrukken"));
        // Both parts start switched on.
        QVERIFY(antwoorden->isChecked() && deelnemers->isChecked());
        d.show();
        auto* print = Control<AfdrukKnop>(&d, "btn_print");
        QCOMPARE(print->toolTip(), QStringLiteral("Rechtermuisknop om te exporteren"));
        // With Jos in the pool, the report has participants to list and the preview opens.
        const test::Voorbeeld v = test::KlikAfdrukken(print);
        QVERIFY(v.geopend);
        QCOMPARE(v.titel, QStringLiteral("Lijst extra vragen"));

        // Without participants nothing prints, unless the participants' part is off.
        m_pool = test::NieuwePoule();
        Tfrm_lijstextravragen leeg(*m_pool);
        leeg.show();
        // Without participants the report builder returns nothing, so no preview opens.
        QVERIFY(!test::KlikAfdrukken(Control<AfdrukKnop>(&leeg, "btn_print")).geopend);
        Control<QCheckBox>(&leeg, "chk_deelnemers")->setChecked(false);
        // Unchecking the participants box turns off the participants option. The question block is
        // then built alone and the preview opens.
        QCOMPARE(leeg.Opties().deelnemers, false);
        QVERIFY(test::KlikAfdrukken(Control<AfdrukKnop>(&leeg, "btn_print")).geopend);
    }
};

// Builds the Qt application and runs every private slot in turn, with init() before each.
QTEST_MAIN(LijstEindstandTest)
#include "rapportdialogen_test.moc"
