#include "platform/datumveld.h"

#include <QDate>
#include <QDateEdit>
#include <QEvent>

#include "platform/dialogen.h"

namespace koersgok {

namespace {

// Says so when the field is left with a date it cannot take; the field's own correction
// then puts its last good date back.
class DatumWacht final : public QObject {
public:
    DatumWacht(QDateEdit* veld, QString naam) : QObject(veld), m_veld(veld), m_naam(naam) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == m_veld && event->type() == QEvent::FocusOut && !m_melden &&
            !m_veld->hasAcceptableInput()) {
            m_melden = true; // the message takes the focus: one message per leaving
            dialogen().Melding(m_veld->window(),
                               QStringLiteral("%1: \"%2\" is geen datum tussen %3 en %4.")
                                   .arg(m_naam, m_veld->text())
                                   .arg(EersteDatumJaar)
                                   .arg(LaatsteDatumJaar),
                               MeldingSoort::Waarschuwing);
            m_melden = false;
        }
        return QObject::eventFilter(object, event);
    }

private:
    QDateEdit* m_veld;
    QString m_naam;
    bool m_melden = false;
};

} // namespace

QDateEdit* MaakDatumVeld(QWidget* ouder, const char* naam, const QString& veld) {
    auto* d = new QDateEdit(ouder);
    d->setObjectName(QString::fromLatin1(naam));
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    d->setCalendarPopup(true);
    d->setDateRange(QDate(EersteDatumJaar, 1, 1), QDate(LaatsteDatumJaar, 12, 31));
    d->installEventFilter(new DatumWacht(d, veld));
    return d;
}

} // namespace koersgok
