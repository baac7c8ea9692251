// A new organiser's large pool through the main window's menu: 3,000 entries from a
// spreadsheet ("Deelnemers → Importeren..."), the last stage typed ("Etappe-uitslag"), every
// participant in "Raadplegen" and on the web site ("Infosite genereren").

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "consult/un_raadplegen.h"
#include "invoer/navigatorbalk.h"
#include "invoer/rennerkiezer.h"
#include "participants/un_importdeelnemers.h"
#include "platform/rastertabel.h"
#include "platform/tekst_qt.h"
#include "shell/opstart.h"
#include "shell/un_hoofd.h"
#include "stages/un_etappeuitslag.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"
#include "support/tijdelijkemap.h"
#include "support/vensters.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

using koersgok::test::Control;

constexpr int Aantal = 3000;

// The entries as an online form's spreadsheet has them (UTF-8 with BOM, semicolons, a column
// of its own): 25 picks and 15 reserves, every other one by bib and the others by name, and
// the answers of the ten questions (riders by bib, question 7 a team, 9 and 10 numbers).
void SchrijfAanmeldingen(const fs::path& pad) {
    std::ofstream uit(pad, std::ios::binary);
    uit << "\xEF\xBB\xBFTijdstempel;Naam;E-mail;Inleg betaald";
    for (int i = 1; i <= 25; ++i)
        uit << ";Renner " << i;
    for (int i = 1; i <= 15; ++i)
        uit << ";Reserve " << i;
    for (int k = 1; k <= MaxVragen; ++k)
        uit << ";Vraag " << k;
    uit << "\r\n";
    for (int n = 1; n <= Aantal; ++n) {
        uit << "1-7-2026 10:00;Speler " << n << ";speler" << n << "@voorbeeld.nl;"
            << (n % 2 ? "ja" : "nee");
        // 41 is prime to 999: forty different riders.
        for (int i = 0; i < 40; ++i) {
            const int renner = (n * 7 + i * 41) % MaxWielrenners + 1;
            uit << ';' << (i % 2 ? "Renner " : "") << renner;
        }
        for (int k = 1; k <= MaxVragen; ++k) {
            if (k == 7)
                uit << ";Ploeg " << (n % MaxPloegen + 1);
            else
                uit << ';' << (n + k) % 40 + 1;
        }
        uit << "\r\n";
    }
}

int Bezette(const Poule& p) {
    int n = 0;
    for (int s = 1; s <= p.Deelnemers.Grootte(); ++s)
        n += Bezet(p.Deelnemers[s]) ? 1 : 0;
    return n;
}

} // namespace

class GrotePouleVenstersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TijdelijkeMap> m_instellingen;

private Q_SLOTS:
    void initTestCase() {
        m_instellingen = std::make_unique<test::TijdelijkeMap>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           NaarQt(m_instellingen->pad().string()));
    }
    void cleanupTestCase() { m_instellingen.reset(); }

    void importAStageAndEveryParticipantInTheConsultWindowAndTheSite() {
        test::TijdelijkeMap map;
        // Teams, riders, points and 24 stages entered; the last stage is still to come.
        auto pool = test::NieuwePoule(map.pad());
        test::VulGroot(*pool, 0);
        pool->Etappes[MaxEtappes] = TEtappe{};
        QVERIFY(!SchrijfPloegen(*pool));
        QVERIFY(!SchrijfWielrenners(*pool));
        QVERIFY(!SchrijfEtappes(*pool));
        QVERIFY(!SchrijfSysteem(*pool));
        SchrijfAanmeldingen(map / "aanmeldingen.csv");
        test::ScriptedDialogen dialogen;
        auto hoofd = StartOp(*pool, Vensters());

        // The spreadsheet: every entry added, stored beyond the first file's 999 slots.
        QStringList verslag;
        test::BijModaal<Tfrm_importdeelnemers>([&](Tfrm_importdeelnemers* d) {
            Control<QLineEdit>(d, "edt_bestand")
                ->setText(NaarQt((map / "aanmeldingen.csv").string()));
            Control<QPushButton>(d, "btn_analyseren")->click();
            verslag = Control<QPlainTextEdit>(d, "mem_resultaat")->toPlainText().split('\n');
            Control<QPushButton>(d, "btn_ok")->click();
        });
        hoofd->MenuActie(QStringLiteral("mnu_d_import"))->trigger();
        QVERIFY2(verslag.contains(QStringLiteral(
                     "Toegevoegd: 3000; al aanwezig: 0; geweigerd: 0; waarschuwingen: 0.")),
                 qPrintable(verslag.mid(0, 5).join('\n')));
        QCOMPARE(Bezette(*pool), Aantal);
        QCOMPARE(pool->Deelnemers[Aantal].Naam.str(), std::string("Speler 3000"));
        QCOMPARE(pool->Deelnemers[Aantal].Renners[2], (Aantal * 7 + 41) % MaxWielrenners + 1);
        QCOMPARE(fs::file_size(map / "Koersgok.GokX"),
                 static_cast<std::uintmax_t>(Aantal - BasisDeelnemers) * sizeof(TDeelnemer));

        // The last stage, its places by bib number.
        test::BijModaal<Tfrm_etappeuitslag>([&](Tfrm_etappeuitslag* d) {
            Control<QToolButton>(d, "spb_last")->click();
            Control<QToolButton>(d, "spb_insert")->click();
            QCOMPARE(d->navigator()->Huidig(), MaxEtappes);
            QTest::keyClicks(Control<QLineEdit>(d, "edt_afko"), QStringLiteral("E25"));
            QLineEdit* rug = d->kiezer()->ZoekVeld();
            rug->setFocus();
            for (const char* nummer : {"12", "345", "678"}) {
                QTest::keyClicks(rug, QString::fromLatin1(nummer));
                QTest::keyClick(rug, Qt::Key_Return);
            }
            Control<QPushButton>(d, "btn_ok")->click();
        });
        hoofd->MenuActie(QStringLiteral("mnu_w_etappeuitslag"))->trigger();
        QCOMPARE(pool->Etappes[MaxEtappes].Afkorting.str(), std::string("E25"));
        QCOMPARE(pool->Etappes[MaxEtappes].Uitslag[3], 678);

        // "Raadplegen" recalculates first: every participant in the standings, each once, and
        // the scores of all of them written.
        std::set<QString> namen;
        int etappes = 0;
        test::BijModaal<Tfrm_raadplegen>([&](Tfrm_raadplegen* d) {
            const QAbstractItemModel* m = Control<RasterTabel>(d, "asg_totaal")->model();
            for (int r = 0; r < m->rowCount(); ++r)
                namen.insert(m->index(r, 1).data().toString());
            etappes = Control<RasterTabel>(d, "asg_etappes")->model()->rowCount();
            d->accept();
        });
        hoofd->MenuActie(QStringLiteral("mnu_w_raadplegen"))->trigger();
        QCOMPARE(static_cast<int>(namen.size()), Aantal);
        QVERIFY(namen.contains(QStringLiteral("Speler 1")));
        QVERIFY(namen.contains(QStringLiteral("Speler 3000")));
        QCOMPARE(etappes, MaxEtappes);
        QCOMPARE(fs::file_size(map / "Koersgok.UitX"),
                 static_cast<std::uintmax_t>(Aantal - BasisDeelnemers) * sizeof(TUitslag));

        // The site: a page for every participant.
        const fs::path site = map / "site";
        fs::create_directory(site);
        dialogen.AntwoordOpen({NaarQt(site.string())});
        hoofd->MenuActie(QStringLiteral("mnu_e_infosite"))->trigger();
        QCOMPARE(dialogen.Meldingen().size(), 1);
        QVERIFY2(dialogen.Meldingen().at(0).startsWith(QStringLiteral("De infosite is geschreven")),
                 qPrintable(dialogen.Meldingen().at(0)));
        int paginas = 0;
        for (const auto& f : fs::directory_iterator(site))
            paginas += f.path().filename().string().starts_with("deelnemer-") ? 1 : 0;
        QCOMPARE(paginas, Aantal);
        QVERIFY(!dialogen.onverwacht());
        QVERIFY(!dialogen.ongebruikt());
    }
};

QTEST_MAIN(GrotePouleVenstersTest)
#include "grote_poule_vensters_test.moc"
