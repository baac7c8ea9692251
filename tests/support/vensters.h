#pragma once
// Window tests: finding a window's controls by their object names (the names the windows give
// them), opening a dialog as the active window, reading a list's entries.

#include <QDialog>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QtGlobal>

namespace koersgok::test {

// A missing control stops the test program with its name: every later step of the test would
// only crash on it.
template <class T = QWidget> T* Control(const QObject* ouder, const char* naam) {
    T* c = ouder->findChild<T*>(QString::fromLatin1(naam));
    if (!c)
        qFatal("control %s ontbreekt", naam);
    return c;
}

// Shows the dialog without exec() and waits until it is the active window (false when it
// never became one).
inline bool Open(QDialog* dlg) {
    dlg->show();
    dlg->activateWindow();
    return QTest::qWaitForWindowActive(dlg);
}

// A button's, caption's or tab's text as the user reads it: without the '&' that marks its Alt
// letter ("&&" is a shown '&').
inline QString Zichtbaar(const QString& tekst) {
    QString uit;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == QLatin1Char('&') && i + 1 < tekst.size())
            ++i;
        uit += tekst[i];
    }
    return uit;
}

// The texts of a list's entries, in order.
inline QStringList Regels(const QListWidget* lijst) {
    QStringList uit;
    for (int i = 0; i < lijst->count(); ++i)
        uit << lijst->item(i)->text();
    return uit;
}

} // namespace koersgok::test
