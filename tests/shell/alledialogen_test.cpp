// Every dialog of the program, opened as the user opens it: every field and button has an Alt
// letter of its own among what is in view with it (the dialog's own controls and the tab page
// shown), the dialog keeps the size the user gave it and never opens smaller than its content,
// and a date field refuses a year outside 1900-2100 with a message that names the field.

#include "closing/un_extravragen.h"
#include "closing/un_lijsteindstand.h"
#include "closing/un_lijstextravragen.h"
#include "consult/un_publiceren.h"
#include "consult/un_raadplegen.h"
#include "mailgame/un_deelform.h"
#include "mailgame/un_em_deelname.h"
#include "mailgame/un_emailproces.h"
#include "mailgame/un_sendemail.h"
#include "mailgame/un_standmail.h"
#include "participants/un_importdeelnemers.h"
#include "participants/un_lijstdeelnemers.h"
#include "participants/un_lijstverdeling.h"
#include "participants/un_muteren.h"
#include "platform/altletters.h"
#include "platform/venstermaat.h"
#include "preparation/un_importrenners.h"
#include "preparation/un_lijstwielrenners.h"
#include "preparation/un_parameters.h"
#include "preparation/un_ploegen.h"
#include "preparation/un_wielrenners.h"
#include "shell/un_nieuw.h"
#include "shell/un_over.h"
#include "shell/un_reservekopie.h"
#include "stages/un_etappeuitslag.h"
#include "stages/un_lijstetappeuitslag.h"
#include "stages/un_lijsttussenstand.h"
#include "stages/un_plakken.h"
#include "stages/un_scrn_etappe.h"
#include "support/vensterproef.h"
#include "support/vensters.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using namespace koersgok;

namespace {

QByteArray Verslag(const char* dialoog, const AltLetterFouten& f) {
    return QByteArray(dialoog) +
           ": zonder letter: " + f.zonder.join(QStringLiteral(" | ")).toUtf8() +
           "; dubbel: " + f.dubbel.join(QStringLiteral(" | ")).toUtf8();
}

// Each dialog of the program, made for a pool (a dialog that opens another gets its own).
struct TeOpenen {
    const char* naam;
    std::function<std::unique_ptr<QDialog>(Poule&, QDialog& renners)> maak;
};

template <class T> auto Met() {
    return [](Poule& p, QDialog&) -> std::unique_ptr<QDialog> { return std::make_unique<T>(p); };
}
template <class T> auto MetRenners() {
    return [](Poule& p, QDialog& renners) -> std::unique_ptr<QDialog> {
        return std::make_unique<T>(p, renners);
    };
}

const TeOpenen AlleDialogen[] = {
    {"Parameters", Met<Tfrm_parameters>()},
    {"Nieuw", Met<Tfrm_nieuw>()},
    {"Over", Met<Tfrm_over>()},
    {"Reservekopie", Met<Tfrm_reservekopie>()},
    {"Ploegen", Met<Tfrm_ploegen>()},
    {"Wielrenners", MetRenners<Tfrm_wielrenners>()},
    {"Import wielrenners", Met<Tfrm_importrenners>()},
    {"Uitvoer wielrenners", Met<Tfrm_lijstwielrenners>()},
    {"Deelnemers", MetRenners<Tfrm_muteren>()},
    {"Import deelnemers", Met<Tfrm_importdeelnemers>()},
    {"Uitvoer deelnemers", Met<Tfrm_lijstdeelnemers>()},
    {"Uitvoer verdeling", Met<Tfrm_lijstverdeling>()},
    {"Etappe-uitslag", MetRenners<Tfrm_etappeuitslag>()},
    {"Plakken", Met<Tfrm_plakken>()},
    {"Etappescherm", Met<Tfrm_scrn_etappe>()},
    {"Uitvoer etappe-uitslag",
     [](Poule& p, QDialog&) -> std::unique_ptr<QDialog> {
         return std::make_unique<Tfrm_lijstetappeuitslag>(p, [](int, const EtappeOpties&) {});
     }},
    {"Uitvoer tussenstand", Met<Tfrm_lijsttussenstand>()},
    {"Raadplegen", Met<Tfrm_raadplegen>()},
    {"Publiceren", Met<Tfrm_publiceren>()},
    {"Extra vragen", Met<Tfrm_extravragen>()},
    {"Uitvoer extra vragen", Met<Tfrm_lijstextravragen>()},
    {"Uitvoer eindstand", Met<Tfrm_lijsteindstand>()},
    {"Deelnameformulier", Met<Tfrm_deelform>()},
    {"E-mailproces", Met<Tfrm_emailproces>()},
    {"Deelname", Met<Tfrm_em_deelname>()},
    {"Bericht",
     [](Poule&, QDialog&) -> std::unique_ptr<QDialog> {
         return std::make_unique<Tfrm_bericht>(
             Bericht{.afzender = "a@b.nl",
                     .onderwerp = "Deelname",
                     .kenmerk = "1",
                     .regels = {"Naam: Jansen"},
                     .bijgevoegd = {},
                     .bron = "Subject: Deelname\r\n\r\nNaam: Jansen\r\n"});
     }},
    {"Bestanden versturen", Met<Tfrm_sendemail>()},
    {"Stand mailen", Met<Tfrm_standmail>()},
};

QByteArray Maten(const char* dialoog, QSize is, QSize gegeven) {
    return QByteArray(dialoog) + ": " + QByteArray::number(is.width()) + "x" +
           QByteArray::number(is.height()) + " in plaats van " +
           QByteArray::number(gegeven.width()) + "x" + QByteArray::number(gegeven.height());
}

// Brings the tab page that holds the control to the front.
void ToonPagina(QWidget* w) {
    for (QWidget* a = w; a && a->parentWidget(); a = a->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(a->parentWidget()->parentWidget());
            tabs && tabs->indexOf(a) >= 0)
            tabs->setCurrentWidget(a);
}

} // namespace

class AlleDialogenTest : public test::VensterProef {
    Q_OBJECT

private Q_SLOTS:
    void init() { Begin(); }
    void cleanup() { Eind(); }

    // Each dialog opened as the user opens it: every control in view has a letter, none twice.
    void elkeDialoogHeeftEigenLetters() {
        test::ZetPloeg(p(), 1, "Oranje");
        test::ZetRenner(p(), 1, "R01", 1, "1");
        test::ZetEtappe(p(), 1, "E1", {1});
        test::ZetDeelnemer(p(), 1, "Jansen", {1});
        Tfrm_ploegen ploegen(p());
        Tfrm_wielrenners renners(p(), ploegen);
        for (const TeOpenen& d : AlleDialogen) {
            std::unique_ptr<QDialog> dlg = d.maak(p(), renners);
            QVERIFY2(test::Open(dlg.get()), d.naam);
            const AltLetterFouten f = ControleerAltLetters(dlg.get());
            QVERIFY2(f.Goed(), Verslag(d.naam, f).constData());
            dlg->reject();
        }
    }

    // Each resizable dialog keeps the size the user gave it, also when made anew (a restart),
    // and never opens smaller than its content needs.
    void elkeDialoogHoudtZijnMaat() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_map->pad().string()));
        VenstermaatGeheugen maten;
        Tfrm_ploegen ploegen(p());
        Tfrm_wielrenners renners(p(), ploegen);
        for (const TeOpenen& d : AlleDialogen) {
            std::unique_ptr<QDialog> dlg = d.maak(p(), renners);
            QVERIFY2(test::Open(dlg.get()), d.naam);
            if (dlg->minimumSize() == dlg->maximumSize()) { // a fixed size: nothing to keep
                dlg->reject();
                continue;
            }
            const QSize nodig = dlg->minimumSizeHint();
            QVERIFY2(dlg->width() >= nodig.width() && dlg->height() >= nodig.height(), d.naam);
            const QSize gegeven = dlg->size() + QSize(37, 29);
            dlg->resize(gegeven);
            dlg->reject();
            for (int i = 0; i < 3; ++i) {
                QVERIFY2(test::Open(dlg.get()), d.naam);
                QVERIFY2(dlg->size() == gegeven, Maten(d.naam, dlg->size(), gegeven).constData());
                dlg->reject();
            }
            dlg = d.maak(p(), renners);
            QVERIFY2(test::Open(dlg.get()), d.naam);
            QVERIFY2(dlg->size() == gegeven, Maten(d.naam, dlg->size(), gegeven).constData());
            dlg->reject();

            // A stored size too small for the content (an older layout): the content wins.
            QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Koersgok"),
                      QStringLiteral("Koersgok"))
                .setValue(QStringLiteral("Venstermaten/") + dlg->objectName(), QSize(10, 10));
            QVERIFY2(test::Open(dlg.get()), d.naam);
            QVERIFY2(dlg->width() >= nodig.width() && dlg->height() >= nodig.height(), d.naam);
            dlg->reject();
        }
    }

    // A year outside 1900-2100 typed into a date field: on leaving it a message names the
    // field and the field has its last good date again, in every dialog with a date.
    void datumBuitenBereikGeweigerd() {
        test::ZetPloeg(p(), 1, "Oranje");
        test::ZetRenner(p(), 1, "R01", 1, "1");
        p().Wielrenners[1].Uitgevallen = 1;
        test::ZetEtappe(p(), 1, "E1", {1});
        const struct {
            const char* dialoog;
            const char* veld;
            QString opschrift;
            QString jaar; // typed over the year
        } gevallen[] = {
            {"Parameters", "dtp_deelvandatum", QStringLiteral("Deelname mogelijk van"),
             QStringLiteral("0520")},
            {"Parameters", "dtp_raadptot", QStringLiteral("Raadplegen tot"),
             QStringLiteral("2150")},
            {"Wielrenners", "dtp_uitval", QStringLiteral("Datum uitval"), QStringLiteral("1850")},
            {"Etappe-uitslag", "dtp_datum", QStringLiteral("Datum"), QStringLiteral("0520")},
        };
        Tfrm_ploegen ploegen(p());
        Tfrm_wielrenners renners(p(), ploegen);
        for (const auto& g : gevallen) {
            const auto* d =
                std::find_if(std::begin(AlleDialogen), std::end(AlleDialogen),
                             [&](const TeOpenen& x) { return qstrcmp(x.naam, g.dialoog) == 0; });
            QVERIFY(d != std::end(AlleDialogen));
            std::unique_ptr<QDialog> dlg = d->maak(p(), renners);
            QVERIFY2(test::Open(dlg.get()), g.dialoog);
            auto* veld = test::Control<QDateEdit>(dlg.get(), g.veld);
            ToonPagina(veld);
            QVERIFY2(veld->isEnabled() && veld->isVisible(), g.veld);
            veld->setFocus();
            QVERIFY(veld->hasFocus());
            const QString goed = veld->text();
            // The field takes no year outside its range: what is typed stays unfinished
            // ("25-06-185"), and leaving the field is where the user hears of it.
            veld->setSelectedSection(QDateTimeEdit::YearSection);
            QTest::keyClicks(veld, g.jaar);
            QVERIFY2(!veld->hasAcceptableInput(), qPrintable(veld->text()));
            const QString getypt = veld->text();
            m_dialogen->Wis();
            QTest::keyClick(veld, Qt::Key_Tab);
            QCOMPARE(m_dialogen->Meldingen(),
                     QStringList{g.opschrift + QStringLiteral(": \"") + getypt +
                                 QStringLiteral("\" is geen datum tussen 1900 en 2100.")});
            QCOMPARE(veld->text(), goed);
            dlg->reject();
            QVERIFY(!dlg->isVisible());
        }
    }

    // The checker itself: a control without a letter and two controls sharing one are found,
    // also across the dialog's own part and a tab page; another page may reuse a letter.
    void deControleVindtWatOntbreekt() {
        QWidget w;
        auto* tabs = new QTabWidget(&w);
        auto* een = new QWidget;
        auto* twee = new QWidget;
        tabs->addTab(een, QStringLiteral("&Een"));
        tabs->addTab(twee, QStringLiteral("T&wee"));
        new QPushButton(QStringLiteral("&OK"), &w);
        new QCheckBox(QStringLiteral("&Oranje"), een); // shares O with OK
        new QCheckBox(QStringLiteral("&Blauw"), twee);
        new QCheckBox(QStringLiteral("&Bruin"), twee); // shares B on its page
        new QCheckBox(QStringLiteral("&Blauw"), een);  // B again, but another page
        new QCheckBox(QStringLiteral("Geel"), een);    // no letter
        const AltLetterFouten f = ControleerAltLetters(&w);
        QCOMPARE(f.zonder, QStringList{"Geel"});
        QStringList dubbel = f.dubbel;
        dubbel.sort();
        QCOMPARE(dubbel, (QStringList{"b: Blauw, Bruin", "o: OK, Oranje"}));

        GeefAltLetters(&w);
        const AltLetterFouten na = ControleerAltLetters(&w);
        QCOMPARE(na.zonder, QStringList());
    }
};

QTEST_MAIN(AlleDialogenTest)
#include "alledialogen_test.moc"
