#pragma once
// Finding a window's controls in a test by their object names (the names the windows give
// them). A missing control stops the test program with the name: every later step of the
// test would only crash on it.

#include <QObject>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace koersgok::test {

template <class T = QWidget> T* Control(const QObject* ouder, const char* naam) {
    T* c = ouder->findChild<T*>(QString::fromLatin1(naam));
    if (!c)
        qFatal("control %s ontbreekt", naam);
    return c;
}

} // namespace koersgok::test
