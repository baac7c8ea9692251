/*
 * Remembers the size of the program's resizable dialogs in the user's settings, keyed by object
 * name. An application-wide event filter saves the size when such a dialog is hidden and restores
 * it when it is shown, never below what its layout needs; the filter only watches and lets every
 * event through.
 */
#include "platform/venstermaat.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QSettings>

namespace koersgok {

namespace {

QSettings Instellingen() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Koersgok"),
                     QStringLiteral("Koersgok"));
}

QString Sleutel(const QWidget* w) {
    return QStringLiteral("Venstermaten/") + w->objectName();
}

// Our own dialogs that the user can resize: a dialog of fixed size has nothing to keep.
QDialog* EigenDialoog(QObject* object) {
    auto* d = qobject_cast<QDialog*>(object);
    // An unnamed dialog would share one key with all others, and a fixed-size dialog has nothing
    // to restore.
    if (!d || !d->isWindow() || d->objectName().isEmpty() || d->minimumSize() == d->maximumSize())
        return nullptr;
    return d;
}

} // namespace

VenstermaatGeheugen::VenstermaatGeheugen() {
    qApp->installEventFilter(this);
}

VenstermaatGeheugen::~VenstermaatGeheugen() {
    qApp->removeEventFilter(this);
}

bool VenstermaatGeheugen::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type soort = event->type();
    if (soort != QEvent::Show && soort != QEvent::Hide)
        return false;
    if (event->spontaneous()) // minimised and back: the size is still the user's
        return false;
    QDialog* d = EigenDialoog(object);
    if (!d)
        return false;
    if (soort == QEvent::Hide) {
        Instellingen().setValue(Sleutel(d), d->size());
        return false;
    }
    const QSize bewaard = Instellingen().value(Sleutel(d)).toSize();
    // Nothing stored yet gives an invalid size, and the dialog keeps its own.
    if (bewaard.isValid()) {
        const QSize nodig = d->layout() ? d->layout()->totalMinimumSize() : d->minimumSizeHint();
        // Stored 300×200 with a layout needing 400×150 gives 400×200.
        d->resize(bewaard.expandedTo(nodig).expandedTo(d->minimumSize()));
    }
    return false;
}

} // namespace koersgok
