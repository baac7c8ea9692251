// Tfrm_lijsttussenstand through its controls: defaults, preview, export, and its menu item.

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/afdrukknop.h"
#include "platform/afdrukvoorbeeld.h"
#include "platform/help.h"
#include "shell/opstart.h"
#include "stages/un_lijsttussenstand.h"
#include "support/afdrukken.h"
#include "support/afdrukken_dialogen.h"
#include "support/modaal.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;

// Returns an empty array if the file cannot be opened, so later contains checks fail instead of
// erroring.
QByteArray Lees(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class LijstTussenstandTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Poule> m_pool;

private Q_SLOTS:
    void init() {
        m_pool = test::NieuwePoule();
        test::ZetRenner(*m_pool, 1, "Ren");
        test::ZetEtappe(*m_pool, 1, "E1", {1});
        test::ZetDeelnemer(*m_pool, 1, "Jos\xE9", {1});
        // The comma and the double quotes in this name exercise CSV quoting. This participant has
        // no riders.
        test::ZetDeelnemer(*m_pool, 2, "Piet, de \"Pet\"", {});
        BerekenStandInGeheugen(*m_pool);
    }

    void controlsAsTheProgramStarts() {
        Tfrm_lijsttussenstand d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Uitvoer tussenstand"));
        QCOMPARE(HelpContextVan(&d), 53);
        auto* pt = Control<QCheckBox>(&d, "chk_totaalpt");
        auto* geld = Control<QCheckBox>(&d, "chk_totaalgeld");
        QCOMPARE(test::Zichtbaar(pt->text()), QStringLiteral("Totaal aantal punten afdrukken"));
        QCOMPARE(test::Zichtbaar(geld->text()), QStringLiteral("Totaal geld afdrukken"));
        QVERIFY(pt->isChecked() && geld->isChecked());
        auto* print = Control<AfdrukKnop>(&d, "btn_print");
        QCOMPARE(test::Zichtbaar(print->text()), QStringLiteral("Afdrukken"));
        QCOMPARE(print->toolTip(), QStringLiteral("Rechtermuisknop om te exporteren"));
        QCOMPARE(test::Zichtbaar(Control<QPushButton>(&d, "btn_ok")->text()), QStringLiteral("OK"));
        // setChecked without a click is enough: Opties reads the box state directly.
        geld->setChecked(false);
        QCOMPARE(d.Opties().totaalGeld, false);
        QCOMPARE(d.Opties().totaalPunten, true);
    }

    void afdrukkenShowsThePreviewWithItsExports() {
        Tfrm_lijsttussenstand d(*m_pool);
        d.show();
        const test::Voorbeeld v = test::KlikAfdrukken(Control<AfdrukKnop>(&d, "btn_print"));
        QVERIFY(v.geopend);
        QCOMPARE(v.titel, QStringLiteral("Tussenstand"));
        // Two participants fit on one preview page. The preview offers PDF, CSV and XLSX export
        // actions.
        QCOMPARE(v.paginas, 1);
        QVERIFY(v.acties.contains(QStringLiteral("act_pdf")));
        QVERIFY(v.acties.contains(QStringLiteral("act_csv")));
        QVERIFY(v.acties.contains(QStringLiteral("act_xlsx")));
    }

    void nothingHappensWithoutParticipants() {
        // Replaces the pool from init with an empty one, so there are no participants.
        m_pool = test::NieuwePoule();
        Tfrm_lijsttussenstand d(*m_pool);
        d.show();
        test::ExportDialogen dialogen;
        auto* print = Control<AfdrukKnop>(&d, "btn_print");
        QVERIFY(!test::KlikAfdrukken(print).geopend);
        test::RechtsKlik(print);
        // Neither a left nor a right click reaches a file dialog, and the button stays enabled.
        QVERIFY(dialogen.gebeurtenissen().empty());
        QVERIFY(print->isEnabled());
    }

    void theRightButtonExportsWithTheButtonDisabledMeanwhile() {
        Tfrm_lijsttussenstand d(*m_pool);
        d.show();
        QTemporaryDir map;
        const QString pad = map.filePath(QStringLiteral("stand.csv"));
        test::ExportDialogen dialogen;
        auto* print = Control<AfdrukKnop>(&d, "btn_print");
        dialogen.knop = print;
        dialogen.AntwoordBewaar(pad);
        Control<QCheckBox>(&d, "chk_totaalpt")->setChecked(false);
        test::RechtsKlik(print);

        // Exactly one save dialog was shown for one right click.
        QCOMPARE(dialogen.gebeurtenissen().size(), std::size_t{1});
        const BestandKeuze k = dialogen.gebeurtenissen()[0].keuze;
        QCOMPARE(k.titel, QStringLiteral("Exporteren"));
        QVERIFY(k.filter.contains(QStringLiteral("Comma-gescheiden")));
        QVERIFY(k.filter.contains(QStringLiteral("*.csv")));
        QCOMPARE(k.standaardExtensie, QStringLiteral("csv"));
        QVERIFY(!dialogen.knopAanTijdensBewaren);
        QVERIFY(print->isEnabled());

        const QByteArray csv = Lees(pad);
        // The export starts with the UTF-8 byte-order mark.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        // Semicolons and a decimal comma unless the comma file type is chosen.
        QCOMPARE(k.filter.split(QStringLiteral(";;")), (QStringList{CsvPuntkomma, CsvKomma}));
        QVERIFY2(csv.contains("Plaats;Naam;E1;Totaal punten;Totaal geld\r\n"), csv.constData());
        QVERIFY(csv.contains(";Jos\xC3\xA9;"));
        // A field containing the separator or quotes is wrapped in quotes, with each inner quote
        // doubled.
        QVERIFY(csv.contains(";\"Piet, de \"\"Pet\"\"\";"));
        // "Totaal aantal punten" cleared: no total points, the money column stays, a number.
        QVERIFY2(csv.contains("1;Jos\xC3\xA9;20;;"), csv.constData());
        QVERIFY2(!csv.contains("\xE2\x82\xAC"), csv.constData());

        // Choosing the comma file type switches every separator to a comma. Quoting stays the
        // same.
        dialogen.AntwoordBewaar(pad, CsvKomma);
        test::RechtsKlik(print);
        const QByteArray komma = Lees(pad);
        QVERIFY2(komma.contains("Plaats,Naam,E1,Totaal punten,Totaal geld\r\n"), komma.constData());
        QVERIFY(komma.contains(",\"Piet, de \"\"Pet\"\"\","));

        // Cancelled: nothing written, the button enabled again.
        QFile::remove(pad);
        // An empty answer stands for a cancelled dialog.
        dialogen.AntwoordBewaar(std::nullopt);
        test::RechtsKlik(print);
        QVERIFY(!QFile::exists(pad));
        QVERIFY(print->isEnabled());
        QVERIFY(!dialogen.ongebruikt());
    }

    void theMenuItemRecalculatesAndOpensTheDialog() {
        test::TijdelijkeMap map;
        // An empty pool is given a temporary working folder, so the output written by the
        // recalculation lands there.
        auto pool = std::make_unique<Poule>();
        pool->WerkMap = map.pad();
        auto hoofd = StartOp(*pool, Vensters());
        QAction* item = hoofd->MenuActie(QStringLiteral("mnu_w_tussenstand"));
        QVERIFY(item->isEnabled());
        bool geopend = false;
        // The handler must be registered before the trigger because the dialog runs modally.
        // Accepting it lets trigger return.
        test::BijModaal<Tfrm_lijsttussenstand>([&](Tfrm_lijsttussenstand* d) {
            geopend = true;
            d->accept();
        });
        item->trigger();
        QVERIFY(geopend);
        // The output file appearing in the working folder shows the menu item recalculated before
        // opening the dialog.
        QVERIFY(std::filesystem::exists(map / "Koersgok.Uit"));
    }
};

QTEST_MAIN(LijstTussenstandTest)
#include "lijsttussenstand_test.moc"
