#pragma once
// Acting on a modal window that a test's next step opens with exec(): a repeating timer polls
// for the active modal widget of the expected type and acts on it once.
//
// The wait is bounded: when no such window has come within the time limit (5 s unless
// given), the test fails with a message naming the type, and every modal window still open
// is closed, so that an exec() that waits for some other window returns. A wait left over
// from an earlier test function gives up (and fails) instead of acting in a later one.

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace koersgok::test {

constexpr int ModaalWachttijdMs = 5000;

// What became of one wait; BijModaal returns it for tests that want to look.
struct ModaalWacht {
    bool gezien = false;    // the window came and the action ran
    bool opgegeven = false; // it did not come: the test has failed
};

namespace detail {

// Closes the open modal windows, the innermost first, also one whose reject() asks a
// question that keeps it open.
inline void SluitModaleVensters() {
    for (int i = 0; i < 20; ++i) {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
            if (d->isVisible())
                d->done(QDialog::Rejected);
        }
        if (w->isVisible())
            w->hide();
    }
}

inline void ModaalFout(const QByteArray& tekst) {
    if (QTest::currentTestFunction())
        QTest::qFail(tekst.constData(), __FILE__, __LINE__);
    else
        qFatal("%s", tekst.constData());
}

} // namespace detail

template <class T>
std::shared_ptr<const ModaalWacht> BijModaal(std::function<void(T*)> actie,
                                             int wachttijdMs = ModaalWachttijdMs) {
    auto wacht = std::make_shared<ModaalWacht>();
    const char* functie = QTest::currentTestFunction();
    const QByteArray gewapend = functie ? QByteArray(functie) : QByteArray();
    const QByteArray soort = T::staticMetaObject.className();
    QElapsedTimer klok;
    klok.start();
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [=] {
        const auto stop = [timer] {
            timer->stop();
            timer->deleteLater();
        };
        const char* nu = QTest::currentTestFunction();
        if (!gewapend.isEmpty() && gewapend != QByteArray(nu ? nu : "")) {
            stop();
            wacht->opgegeven = true;
            detail::ModaalFout("BijModaal<" + soort + ">, armed in " + gewapend +
                               "(), never saw its window before that test function ended");
            return;
        }
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            stop();
            wacht->gezien = true;
            actie(w);
            return;
        }
        if (klok.elapsed() >= wachttijdMs) {
            stop();
            wacht->opgegeven = true;
            QByteArray tekst = "BijModaal<" + soort + ">: no such modal window within " +
                               QByteArray::number(wachttijdMs) + " ms";
            if (const QWidget* ander = QApplication::activeModalWidget())
                tekst += QByteArray(" (closed the one open instead: ") +
                         ander->metaObject()->className() + ")";
            detail::SluitModaleVensters();
            detail::ModaalFout(tekst);
        }
    });
    timer->start();
    return wacht;
}

} // namespace koersgok::test
