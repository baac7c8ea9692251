// Every field and button of a dialog has an Alt letter of its own among what is in view with
// it (the dialog's own controls and the tab page shown): checked per dialog, every tab.

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/altletters.h"
#include "preparation/un_parameters.h"
#include "shell/un_nieuw.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;

namespace {

QByteArray Verslag(const char* dialoog, const AltLetterFouten& f) {
    return QByteArray(dialoog) +
           ": zonder letter: " + f.zonder.join(QStringLiteral(" | ")).toUtf8() +
           "; dubbel: " + f.dubbel.join(QStringLiteral(" | ")).toUtf8();
}

} // namespace

class AltLettersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void elkeDialoogHeeftEigenLetters() {
        auto pool = test::NieuwePoule();
        Tfrm_parameters parameters(*pool);
        Tfrm_nieuw nieuw(*pool);
        const struct {
            const char* naam;
            QWidget* dialoog;
        } dialogen[] = {{"Parameters", &parameters}, {"Nieuw", &nieuw}};
        for (const auto& d : dialogen) {
            const AltLetterFouten f = ControleerAltLetters(d.dialoog);
            QVERIFY2(f.Goed(), Verslag(d.naam, f).constData());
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

QTEST_MAIN(AltLettersTest)
#include "altletters_test.moc"
