// The participant import dialog through its controls: the report, Annuleren, OK with its
// backup and files.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "participants/un_importdeelnemers.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "pool/reservekopie.h"
#include "support/bestanden.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

using koersgok::test::Control;
using koersgok::test::Inhoud;

// Reads the report pane by its object name and splits it on newlines, so a report compares one
// line per list element and mid() can drop leading lines.
QStringList Verslag(QDialog& d) {
    return Control<QPlainTextEdit>(&d, "mem_resultaat")->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

// Qt Test runs init before every private slot, so each test starts from a fresh temporary folder
// and a pool saved into it.
class ImportDeelnemersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TijdelijkeMap> m_map;
    // Declared after m_map, so it is destroyed first and the pool goes before its temporary folder
    // does.
    std::unique_ptr<Poule> m_pool;

    QString Bestand(const char* naam) const { return NaarQt((*m_map / naam).string()); }

private Q_SLOTS:
    void init() {
        m_map = std::make_unique<test::TijdelijkeMap>();
        m_pool = test::NieuwePoule(m_map->pad());
        // Two picks per participant, so the CSV's Renner 1 and Renner 2 columns both map onto pick
        // slots.
        m_pool->Systeem.RennersPerDeelnemer = 2;
        test::ZetRenner(*m_pool, 1, "Jan Bakker", 0, "1");
        test::ZetRenner(*m_pool, 2, "Piet Smit", 0, "2");
        test::ZetDeelnemer(*m_pool, 1, "Bestaand", {1});
        // Both tables are saved first so the Koersgok.Gok checked later starts equal to the table;
        // a true result from either writer fails here.
        QVERIFY(!SchrijfDeelnemers(*m_pool));
        QVERIFY(!SchrijfWielrenners(*m_pool));
        // UTF-8 byte order mark, semicolons and CRLF. Anna names rider 1 by number and rider 2 by
        // surname, Bestaand repeats slot 1's participant, Bram's second rider matches no one, and
        // Tijdstempel maps to no field.
        std::ofstream(*m_map / "aanmeldingen.csv", std::ios::binary)
            << "\xEF\xBB\xBFTijdstempel;Naam;E-mail;Inleg betaald;Renner 1;Renner 2\r\n"
               "1-7;Anna;anna@x.nl;ja;1;Smit\r\n"
               "1-7;Bestaand;;;;\r\n"
               "2-7;Bram;;nee;2;Onbekend\r\n";
        // Only a Naam column and LF line ends; used to show that analysing again replaces the
        // first file's additions.
        std::ofstream(*m_map / "ander.csv", std::ios::binary) << "Naam\nCor\n";
    }

    void analyserenReportsAndAnnulerenLeavesThePool() {
        Tfrm_importdeelnemers d(*m_pool);
        QCOMPARE(d.windowTitle(), QStringLiteral("Importeren deelnemers"));
        QCOMPARE(HelpContextVan(&d), 38);
        d.show();
        // Snapshot before any import; after Annuleren both memory and Koersgok.Gok must equal it
        // again.
        const std::string voor = BeeldTabel(m_pool->Deelnemers);

        test::ScriptedDialogen dialogen;
        dialogen.AntwoordOpen({Bestand("aanmeldingen.csv")});
        Control<QToolButton>(&d, "ldb_bestand")->click();
        QCOMPARE(dialogen.gebeurtenissen().at(0).titel, QStringLiteral("Importbestand"));
        // Analysing already writes into the pool in memory: Anna lands in slot 2, the first free
        // slot after Bestaand.
        Control<QPushButton>(&d, "btn_analyseren")->click();
        // Anna and Bram added, Bestaand found present, Bram's unknown second rider the one
        // warning; Anna's "Smit" matches Piet Smit, so it gives none.
        QCOMPARE(Verslag(d), (QStringList{
                                 "Kopregel: regel 1.",
                                 "Niet gebruikte kolommen: Tijdstempel.",
                                 "Toegevoegd: 2; al aanwezig: 1; geweigerd: 0; waarschuwingen: 1.",
                                 "Regel 2: Anna toegevoegd.",
                                 "Regel 3: deelnemer Bestaand bestaat al, niet toegevoegd.",
                                 "Regel 4: Bram toegevoegd.",
                                 "  - Renner 2 \"Onbekend\" is niet gevonden.",
                             }));
        QCOMPARE(m_pool->Deelnemers[2].Naam.str(), std::string("Anna"));
        // Only the rows with a problem.
        Control<QCheckBox>(&d, "chk_problemen")->setChecked(true);
        // The header, unused-columns and totals lines stay; Anna's clean row drops out while
        // Bestaand's and Bram's, with its warning, remain.
        QCOMPARE(Verslag(d).mid(3), (QStringList{
                                        "Regel 3: deelnemer Bestaand bestaat al, niet toegevoegd.",
                                        "Regel 4: Bram toegevoegd.",
                                        "  - Renner 2 \"Onbekend\" is niet gevonden.",
                                    }));
        // Another file replaces what the first one added.
        Control<QLineEdit>(&d, "edt_bestand")->setText(Bestand("ander.csv"));
        // Return analyses anew: the first file's rows are undone before Cor is added, so Cor takes
        // slot 2 and Bram's slot 3 is empty.
        QTest::keyClick(Control<QLineEdit>(&d, "edt_bestand"), Qt::Key_Return);
        QCOMPARE(m_pool->Deelnemers[2].Naam.str(), std::string("Cor"));
        QVERIFY(!Bezet(m_pool->Deelnemers[3]));

        Control<QPushButton>(&d, "btn_annuleren")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(BeeldTabel(m_pool->Deelnemers), voor);
        // The saved table is unchanged, no payment file exists and no backup was made.
        QCOMPARE(Inhoud(*m_map / "Koersgok.Gok"), voor);
        QVERIFY(!std::filesystem::exists(BetaaldBestand(*m_pool)));
        QVERIFY(Reservekopieen(*m_pool).empty());

        // Escape is Annuleren too; the dialog opens empty again.
        d.show();
        QVERIFY(Control<QLineEdit>(&d, "edt_bestand")->text().isEmpty());
        QVERIFY(Control<QPlainTextEdit>(&d, "mem_resultaat")->toPlainText().isEmpty());
        Control<QLineEdit>(&d, "edt_bestand")->setText(Bestand("aanmeldingen.csv"));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(BeeldTabel(m_pool->Deelnemers), voor);
    }

    void okMakesABackupAndStoresParticipantsAndWhoPaid() {
        Tfrm_importdeelnemers d(*m_pool);
        d.show();
        Control<QLineEdit>(&d, "edt_bestand")->setText(Bestand("aanmeldingen.csv"));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        Control<QPushButton>(&d, "btn_ok")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(Inhoud(*m_map / "Koersgok.Gok"), BeeldTabel(m_pool->Deelnemers));
        const std::vector<Reservekopie> kopieen = Reservekopieen(*m_pool);
        QCOMPARE(kopieen.size(), std::size_t{1});
        QCOMPARE(kopieen[0].deelnemers, 1); // the pool as it was before the import
        const Betalingen betaald = LeesBetalingen(*m_pool).betalingen;
        QVERIFY(betaald.Betaald(*m_pool, 2));  // Anna: "ja"
        QVERIFY(!betaald.Betaald(*m_pool, 3)); // Bram: "nee"
        // Bram's Renner 1 cell "2" is taken as rider number 2 and stored in his first pick slot.
        QCOMPARE(m_pool->Deelnemers[3].Renners[1], 2);

        // A file that is not there: said so, nothing changes, OK stores nothing.
        d.show();
        Control<QLineEdit>(&d, "edt_bestand")->setText(QStringLiteral("/bestaat/niet.csv"));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        QCOMPARE(Verslag(d), QStringList{"Bestand niet gevonden."});
        Control<QPushButton>(&d, "btn_ok")->click();
        // OK after a failed analysis makes no backup; the count is still the first import's.
        QCOMPARE(Reservekopieen(*m_pool).size(), std::size_t{1});
    }

    // Who paid cannot be read: nothing is imported, so OK cannot overwrite the ticks.
    void anUnreadablePaymentFileStopsTheImport() {
        // A directory where the payment file belongs makes reading it fail.
        std::filesystem::create_directories(BetaaldBestand(*m_pool));
        Tfrm_importdeelnemers d(*m_pool);
        d.show();
        test::ScriptedDialogen dialogen;
        Control<QLineEdit>(&d, "edt_bestand")->setText(Bestand("aanmeldingen.csv"));
        Control<QPushButton>(&d, "btn_analyseren")->click();
        QCOMPARE(dialogen.Meldingen().size(), 1);
        QVERIFY(dialogen.Meldingen().at(0).contains(QStringLiteral("Koersgok.Bet")));
        // Slot 2 stays empty: the analysis stopped before adding any row.
        QVERIFY(!Bezet(m_pool->Deelnemers[2]));
        Control<QPushButton>(&d, "btn_ok")->click();
        QVERIFY(Reservekopieen(*m_pool).empty());
        QVERIFY(std::filesystem::is_directory(BetaaldBestand(*m_pool)));
    }
};

QTEST_MAIN(ImportDeelnemersTest)
#include "importdeelnemers_dialoog_test.moc"
