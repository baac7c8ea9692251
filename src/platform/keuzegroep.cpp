/*
 * Wraps a framed group of radio buttons whose QButtonGroup ids equal their positions. The index,
 * the id and the number in each button's object name therefore all coincide. The constructor and
 * ZetItems build the buttons the same way, and each idClicked of the group is passed on as
 * gekozen.
 */
#include "platform/keuzegroep.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace koersgok {

KeuzeGroep::KeuzeGroep(const QString& naam, const QString& titel, const QStringList& items,
                       QWidget* ouder)
    : QGroupBox(titel, ouder), m_groep(new QButtonGroup(this)), m_kolom(new QVBoxLayout(this)) {
    setObjectName(naam);
    connect(m_groep, &QButtonGroup::idClicked, this, &KeuzeGroep::gekozen);
    ZetItems(items);
}

int KeuzeGroep::Index() const {
    // checkedId gives -1 when no button is checked.
    return m_groep->checkedId();
}

void KeuzeGroep::ZetIndex(int index) {
    // A valid index checks its button, and the exclusive group unchecks the other one. A
    // non-negative index without a button, such as 5 in a group of three, changes nothing.
    if (QAbstractButton* k = m_groep->button(index)) {
        k->setChecked(true);
    } else if (index < 0) {
        // No item chosen: an exclusive group cannot uncheck its last button by itself.
        m_groep->setExclusive(false);
        for (QAbstractButton* b : m_groep->buttons())
            b->setChecked(false);
        m_groep->setExclusive(true);
    }
}

int KeuzeGroep::Aantal() const {
    return static_cast<int>(m_groep->buttons().size());
}

QRadioButton* KeuzeGroep::Knop(int index) const {
    return qobject_cast<QRadioButton*>(m_groep->button(index));
}

void KeuzeGroep::ZetTekst(int index, const QString& tekst) {
    if (QAbstractButton* k = m_groep->button(index))
        k->setText(tekst);
}

void KeuzeGroep::ZetTekstLetterlijk(int index, const QString& tekst) {
    // Doubling every '&' makes Qt show it as a plain character: "A & B" becomes "A && B", which
    // shows as "A & B" with no Alt letter.
    ZetTekst(index, QString(tekst).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void KeuzeGroep::ZetItems(const QStringList& items) {
    // Each button leaves the group before it is deleted. Ids and names restart at 0 on every call,
    // so Knop(i) and name_i always refer to the current list.
    for (QAbstractButton* k : m_groep->buttons()) {
        m_groep->removeButton(k);
        delete k;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* k = new QRadioButton(items[i], this);
        k->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_groep->addButton(k, i);
        m_kolom->addWidget(k);
    }
    // With an empty list there is no button 0, and 0 is not negative, so nothing is checked and
    // Index gives -1.
    ZetIndex(0);
}

} // namespace koersgok
