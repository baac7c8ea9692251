// The real print preview at its own size: its export actions are in view (not in a tool
// bar's overflow menu) and write the files, CSV in both forms and Excel.

#include <QFile>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/afdrukvoorbeeld.h"
#include "rapport/lijsttekst.h"
#include "support/modaal.h"
#include "support/scripted_dialogen.h"

using namespace koersgok;
using namespace koersgok::rapport;

namespace {

// Builds a one-row landscape report whose CSV forms the test below compares byte for byte, so
// every text here shows up in the expected files.
Rapport Stand() {
    Rapport r;
    r.titel = "Tussenstand";
    r.liggend = true;
    // The three header texts become the first CSV line, "Tour;Tussenstand;Club" in the semicolon
    // form.
    r.paginaKop = Paginakop("Tour", "Tussenstand", "Club", r.Breedte(), true);
    const Kolommen k = NaastElkaar({10, 50, 20});
    // The column header leaves the third cell empty, yet the expected CSV header reads
    // "Plaats;Naam;Geld", so the export takes its header row from kolomnamen and not from this
    // band.
    r.kolomKop = Rij(BandSoort::KolomKop, k, {"Plaats", "Naam", ""});
    r.kolomnamen = {"Plaats", "Naam", "Geld"};
    // The amount 137 comes out as "1,37" in the semicolon file and as "1.37" in the comma file,
    // and the name's comma forces quotes only where the comma is the separator.
    r.detail.push_back(
        Rij(BandSoort::Detail, k, {PlaatsCel("1"), "Jansen, Piet", BedragCel(137, "\x80")}));
    r.paginaVoet = Paginavoet(r.Breedte(), false);
    return r;
}

// An unreadable or missing file yields an empty array, so a file that was never written fails the
// comparison instead of stopping the test.
QByteArray Lees(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The action's button is shown inside its tool bar: not hidden in the overflow menu.
bool InBeeld(QPrintPreviewDialog* d, const char* naam) {
    // Stops at the first action with the name: the button must be visible, lie wholly inside its
    // tool bar, and the tool bar wholly inside the dialog, so a button pushed off the bar at this
    // size counts as not in view.
    for (auto* balk : d->findChildren<QToolBar*>()) {
        for (QAction* a : balk->actions()) {
            if (a->objectName() != QLatin1String(naam))
                continue;
            QWidget* knop = balk->widgetForAction(a);
            return balk->isVisible() && knop && knop->isVisible() &&
                   balk->rect().contains(knop->geometry()) &&
                   d->rect().contains(QRect(balk->mapTo(d, QPoint()), balk->size()));
        }
    }
    return false;
}

// Returns null when no tool bar holds the name; nothing is then triggered and the count of three
// dialog events below fails.
QAction* Actie(QPrintPreviewDialog* d, const char* naam) {
    for (auto* balk : d->findChildren<QToolBar*>())
        for (QAction* a : balk->actions())
            if (a->objectName() == QLatin1String(naam))
                return a;
    return nullptr;
}

} // namespace

class AfdrukvoorbeeldTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theExportsAreInViewAtTheDefaultSizeAndWriteTheirFiles() {
        const Rapport r = Stand();
        QTemporaryDir map;
        // The scripted answers are used in order: the first CSV action gets stand.csv, the second
        // gets komma.csv in comma form, the Excel action gets stand.xlsx, which is why the trigger
        // list at 85 names act_csv twice.
        test::ScriptedDialogen dialogen;
        dialogen.AntwoordBewaar(map.filePath(QStringLiteral("stand.csv")));
        dialogen.AntwoordBewaar(map.filePath(QStringLiteral("komma.csv")), CsvKomma);
        dialogen.AntwoordBewaar(map.filePath(QStringLiteral("stand.xlsx")));
        QSize grootte;
        QStringList inBeeld;
        test::BijModaal<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
            // Lets pending layout and show events run first, so size and geometry are read as the
            // user would see them.
            QApplication::processEvents();
            grootte = d->size();
            for (const char* naam : {"act_pdf", "act_csv", "act_xlsx"})
                if (InBeeld(d, naam))
                    inBeeld << QLatin1String(naam);
            for (const char* naam : {"act_csv", "act_csv", "act_xlsx"})
                if (QAction* a = Actie(d, naam))
                    a->trigger();
            // Closing the preview lets ToonAfdrukvoorbeeld return, after which the results
            // gathered inside the callback are checked.
            d->reject();
        });
        ToonAfdrukvoorbeeld(nullptr, r);

        QCOMPARE(grootte, QSize(900, 700));
        QCOMPARE(inBeeld, (QStringList{"act_pdf", "act_csv", "act_xlsx"}));
        QCOMPARE(dialogen.gebeurtenissen().size(), std::size_t{3});
        QCOMPARE(dialogen.gebeurtenissen()[0].titel, QStringLiteral("Exporteren"));
        QCOMPARE(dialogen.gebeurtenissen()[0].keuze.voorgesteldeNaam,
                 QStringLiteral("Tussenstand.csv"));
        QCOMPARE(dialogen.gebeurtenissen()[2].titel, QStringLiteral("Exporteren naar Excel"));
        QCOMPARE(dialogen.gebeurtenissen()[2].keuze.standaardExtensie, QStringLiteral("xlsx"));
        QVERIFY(dialogen.gebeurtenissen()[2].keuze.filter.contains(QStringLiteral("*.xlsx")));

        const QByteArray csv = Lees(map.filePath(QStringLiteral("stand.csv")));
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBFTour;Tussenstand;Club\r\n"
                                 "Plaats;Naam;Geld\r\n"
                                 "1;Jansen, Piet;1,37\r\n"));
        const QByteArray komma = Lees(map.filePath(QStringLiteral("komma.csv")));
        QCOMPARE(komma, QByteArray("\xEF\xBB\xBFTour,Tussenstand,Club\r\n"
                                   "Plaats,Naam,Geld\r\n"
                                   "1,\"Jansen, Piet\",1.37\r\n"));
        // Only the first bytes of the Excel file are checked, not its cells.
        QVERIFY(Lees(map.filePath(QStringLiteral("stand.xlsx"))).startsWith("PK\x03\x04"));
    }
};

QTEST_MAIN(AfdrukvoorbeeldTest)
#include "afdrukvoorbeeld_test.moc"
