/*
 * Each maker creates its control with the given parent, so the parent's object tree owns and
 * deletes it, and sets the object name from a Latin-1 C string. KnopZonderEnter builds on Knop.
 * KnoppenRij returns a layout without a parent, which the caller must add to a layout or widget.
 */
#include "platform/bediening.h"

#include "platform/help.h"

namespace koersgok {

void ZetKop(QWidget* venster, const char* naam, const QString& titel, int helpContext) {
    venster->setObjectName(QString::fromLatin1(naam));
    venster->setWindowTitle(titel);
    ZetHelpContext(venster, helpContext);
}

QPushButton* Knop(QWidget* ouder, const char* naam, const QString& tekst) {
    auto* knop = new QPushButton(tekst, ouder);
    knop->setObjectName(QString::fromLatin1(naam));
    return knop;
}

QPushButton* KnopZonderEnter(QWidget* ouder, const char* naam, const QString& tekst,
                             const QString& hint) {
    QPushButton* knop = Knop(ouder, naam, tekst);
    knop->setToolTip(hint);
    // A push button in a dialog is auto-default by default, so it would take Enter whenever it has
    // the focus.
    knop->setAutoDefault(false);
    return knop;
}

QPlainTextEdit* Uitvoervak(QWidget* ouder, const char* naam, int breedte, int hoogte) {
    auto* vak = new QPlainTextEdit(ouder);
    vak->setObjectName(QString::fromLatin1(naam));
    vak->setReadOnly(true);
    vak->setLineWrapMode(QPlainTextEdit::NoWrap);
    vak->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vak->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vak->setMinimumSize(breedte, hoogte);
    return vak;
}

QCheckBox* Vinkje(QWidget* ouder, const char* naam, const QString& tekst, bool aan) {
    auto* vinkje = new QCheckBox(tekst, ouder);
    vinkje->setObjectName(QString::fromLatin1(naam));
    vinkje->setChecked(aan);
    return vinkje;
}

QHBoxLayout* KnoppenRij(std::initializer_list<QWidget*> knoppen) {
    auto* rij = new QHBoxLayout;
    // The stretch goes first so it takes the spare width on the left and the buttons sit right; an
    // empty list gives a row of stretch alone.
    rij->addStretch(1);
    for (QWidget* k : knoppen)
        rij->addWidget(k);
    return rij;
}

} // namespace koersgok
