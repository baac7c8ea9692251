// The four navigator dialogs never drop a new record's typed data without a word: something
// typed into a record without its key text (a name, a stage's abbreviation) asks when the
// record is left or the dialog closes; "Nee" (the default) goes back to it, "Ja" drops all of
// it, and the next new record starts empty.

#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "invoer/navigatorbalk.h"
#include "invoer/navigatordialoog.h"
#include "participants/un_muteren.h"
#include "pool/tekst.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "stages/un_etappeuitslag.h"
#include "support/vensterproef.h"
#include "support/vensters.h"

using namespace koersgok;
using koersgok::test::Control;

namespace {

// A bib number typed into the rider picker's search field, and Enter.
void TypRugnummer(QWidget* d, const QString& nummer) {
    auto* veld = Control<QLineEdit>(d, "edt_zoekrenner");
    veld->setFocus();
    QTest::keyClicks(veld, nummer);
    QTest::keyClick(veld, Qt::Key_Return);
}

struct Dialoog {
    const char* naam;
    const char* melding; // the first sentence of the question
    // Types something into the current (new) record, but not its key text.
    std::function<void(QDialog*)> vul;
    // What the dialog shows of that something: empty for nothing.
    std::function<QString(QDialog*)> inhoud;
    // Whether the pool's record in the slot still holds something.
    std::function<bool(const Poule&, int)> bewaard;
};

const Dialoog Gevallen[] = {
    {"Tfrm_ploegen", "Deze ploeg heeft nog geen naam; zonder naam wordt ze niet bewaard.",
     [](QDialog* d) { QTest::keyClicks(Control<QLineEdit>(d, "edt_land"), "NED"); },
     [](QDialog* d) { return Control<QLineEdit>(d, "edt_land")->text(); },
     [](const Poule& p, int s) { return !TrimRechts(p.Ploegen[s].Land.sv()).empty(); }},
    {"Tfrm_wielrenners", "Deze wielrenner heeft nog geen naam; zonder naam wordt hij niet bewaard.",
     [](QDialog* d) { QTest::keyClicks(Control<QLineEdit>(d, "edt_rugnummer"), "77"); },
     [](QDialog* d) { return Control<QLineEdit>(d, "edt_rugnummer")->text(); },
     [](const Poule& p, int s) { return !TrimRechts(p.Wielrenners[s].Rugnummer.sv()).empty(); }},
    {"Tfrm_muteren", "Deze deelnemer heeft nog geen naam; zonder naam wordt hij niet bewaard.",
     [](QDialog* d) { TypRugnummer(d, QStringLiteral("12")); },
     [](QDialog* d) {
         auto* l = Control<QListWidget>(d, "lib_gekozen");
         return l->count() ? l->item(0)->text() : QString();
     },
     [](const Poule& p, int s) { return p.Deelnemers[s].Renners[1] != 0; }},
    {"Tfrm_etappeuitslag",
     "Deze etappe heeft nog geen afkorting; zonder afkorting wordt ze niet bewaard.",
     [](QDialog* d) {
         auto* grid = Control<QTableView>(d, "stg_uitslag");
         grid->setCurrentIndex(grid->model()->index(0, 1));
         TypRugnummer(d, QStringLiteral("12"));
     },
     [](QDialog* d) {
         auto* grid = Control<QTableView>(d, "stg_uitslag");
         return grid->model()->index(0, 1).data().toString();
     },
     [](const Poule& p, int s) { return p.Etappes[s].Uitslag[1] != 0; }},
};

} // namespace

class NavigatorDialogenTest : public test::VensterProef {
    Q_OBJECT

    std::unique_ptr<Tfrm_ploegen> m_ploegen;
    std::unique_ptr<Tfrm_wielrenners> m_renners;
    std::unique_ptr<QDialog> m_dlg;

    NavigatorBalk* Balk() { return static_cast<NavigatorDialoog*>(m_dlg.get())->navigator(); }
    void Druk(QKeyCombination toets) {
        QTest::keyClick(m_dlg.get(), toets.key(), toets.keyboardModifiers());
    }

private Q_SLOTS:
    void init() {
        Begin();
        test::ZetPloeg(p(), 1, "Oranje");
        test::ZetRenner(p(), 1, "JANSEN Jan", 1, "11");
        test::ZetRenner(p(), 2, "PIETERS Piet", 1, "12");
        test::ZetDeelnemer(p(), 1, "Anna", {1});
        test::ZetEtappe(p(), 1, "E1", {1});
    }
    void cleanup() {
        m_dlg.reset();
        m_renners.reset();
        m_ploegen.reset();
        Eind();
    }

    void typedDataWithoutKeyTextIsNeverDroppedSilently_data() {
        QTest::addColumn<int>("i");
        for (int i = 0; i < static_cast<int>(std::size(Gevallen)); ++i)
            QTest::newRow(Gevallen[i].naam) << i;
    }
    void typedDataWithoutKeyTextIsNeverDroppedSilently() {
        QFETCH(int, i);
        const Dialoog& g = Gevallen[i];
        m_ploegen = std::make_unique<Tfrm_ploegen>(p());
        m_renners = std::make_unique<Tfrm_wielrenners>(p(), *m_ploegen);
        const QString naam = QString::fromLatin1(g.naam);
        if (naam == "Tfrm_ploegen")
            m_dlg.reset(m_ploegen.release());
        else if (naam == "Tfrm_wielrenners")
            m_dlg.reset(m_renners.release());
        else if (naam == "Tfrm_muteren")
            m_dlg = std::make_unique<Tfrm_muteren>(p(), *m_renners);
        else
            m_dlg = std::make_unique<Tfrm_etappeuitslag>(p(), *m_renners);
        QVERIFY(test::Open(m_dlg.get()));

        Druk(Qt::CTRL | Qt::Key_Insert);
        const int slot = Balk()->Huidig();
        QVERIFY(slot > 1); // the first empty slot
        g.vul(m_dlg.get());
        const QString getypt = g.inhoud(m_dlg.get());
        QVERIFY(!getypt.isEmpty());
        const QString vraag = QString::fromLatin1(g.melding) + QStringLiteral("\n\n") +
                              QString::fromLatin1(WeggooienVraag.data(), WeggooienVraag.size());

        // "Nee" to leaving and to closing: back on the record, everything still there.
        m_dialogen->AntwoordNee();
        Druk(Qt::CTRL | Qt::Key_Home);
        m_dialogen->AntwoordNee();
        m_dlg->accept();
        QVERIFY(m_dlg->isVisible());
        QCOMPARE(Balk()->Huidig(), slot);
        QCOMPARE(g.inhoud(m_dlg.get()), getypt);
        QCOMPARE(m_dialogen->Vragen(), (QStringList{vraag, vraag}));
        QVERIFY(m_dialogen->gebeurtenissen().back().standaardNee);

        // "Ja": dropped; the next new record starts empty, and nothing of it is written.
        m_dialogen->Wis();
        m_dialogen->AntwoordJa();
        Druk(Qt::CTRL | Qt::Key_Home);
        QCOMPARE(Balk()->Huidig(), 1);
        QVERIFY(!g.bewaard(p(), slot));
        Druk(Qt::CTRL | Qt::Key_Insert);
        QCOMPARE(Balk()->Huidig(), slot);
        QCOMPARE(g.inhoud(m_dlg.get()), QString());
        m_dlg->accept();
        QVERIFY(!m_dlg->isVisible());
        QCOMPARE(m_dialogen->Vragen().size(), 1);
        auto gelezen = test::NieuwePoule(m_map->pad());
        QVERIFY(!LaadPoule(*gelezen));
        QVERIFY(!g.bewaard(*gelezen, slot));
    }
};

QTEST_MAIN(NavigatorDialogenTest)
#include "navigatordialogen_test.moc"
