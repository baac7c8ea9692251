#pragma once
// Acting on a modal window that a test's next step opens with exec(): a repeating timer polls
// for the active modal widget of the expected type and acts on it once.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace koersgok::test {

template <class T> void BijModaal(std::function<void(T*)> actie) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, actie] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            actie(w);
        }
    });
    timer->start();
}

} // namespace koersgok::test
