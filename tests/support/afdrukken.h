#pragma once
// Driving the "Afdrukken" button of a report dialog in a test: a click that opens the print
// preview, which is read and closed, and the right mouse button that exports.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace koersgok::test {

struct Voorbeeld {
    bool geopend = false;
    QString titel;
    int paginas = 0;
    QStringList acties; // object names of the tool bars' actions
};

// Clicks the button. A print preview that opens within a few seconds is read and closed; a
// click that opens nothing returns at once.
inline Voorbeeld KlikAfdrukken(QAbstractButton* knop) {
    Voorbeeld v;
    QTimer timer;
    timer.setInterval(10);
    QElapsedTimer klok;
    klok.start();
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!d) {
            if (klok.elapsed() > 5000) // never came: let the test fail, not hang
                timer.stop();
            return;
        }
        timer.stop();
        v.geopend = true;
        v.titel = d->windowTitle();
        if (auto* w = d->findChild<QPrintPreviewWidget*>())
            v.paginas = w->pageCount();
        for (auto* balk : d->findChildren<QToolBar*>())
            for (QAction* a : balk->actions())
                if (!a->objectName().isEmpty())
                    v.acties << a->objectName();
        d->reject();
    });
    timer.start();
    knop->click();
    timer.stop();
    return v;
}

inline void RechtsKlik(QWidget* knop) {
    QTest::mousePress(knop, Qt::RightButton);
    QTest::mouseRelease(knop, Qt::RightButton);
}

} // namespace koersgok::test
