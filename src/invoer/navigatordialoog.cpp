/*
 * A dialog base for the maintenance dialogs: it owns a NavigatorBalk that uses the dialog itself
 * as its hooks, and offers builders for a search group, field labels and the standard layout.
 * Showing the dialog from the program activates the navigator and assigns the Alt letters. Every
 * close passes through done, where VoorSluiten or MagVerlaten can keep the dialog open. Otherwise
 * the navigator's Sluit stores pending data and writes the file, and its result goes to GeenFout.
 */
#include "invoer/navigatordialoog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "invoer/navigatorbalk.h"
#include "platform/altletters.h"
#include "platform/dialogen.h"
#include "platform/help.h"

namespace koersgok {

NavigatorDialoog::NavigatorDialoog(Opzet opzet, std::unique_ptr<NavigatorTabel> tabel,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::fromLatin1(opzet.naam));
    setWindowTitle(opzet.titel);
    ZetHelpContext(this, opzet.help);

    // The hooks are this dialog's; they are called only once it is complete.
    m_navigator = new NavigatorBalk(std::move(tabel), std::move(opzet.instelling), *this, this);
    m_navigator->setObjectName(QStringLiteral("pan_navigator"));
}

QGroupBox* NavigatorDialoog::MaakZoeken(const QString& titel, const char* groepNaam,
                                        const char* veldNaam, int capaciteit) {
    auto* groep = new QGroupBox(titel, this);
    groep->setObjectName(QString::fromLatin1(groepNaam));
    m_zoekVeld = new QLineEdit(groep);
    m_zoekVeld->setObjectName(QString::fromLatin1(veldNaam));
    // The search text can be no longer than the given capacity.
    m_zoekVeld->setMaxLength(capaciteit);
    m_zoekKnop = new QPushButton(QStringLiteral("Zoeken"), groep);
    m_zoekKnop->setObjectName(QStringLiteral("btn_zoeken"));
    // Without auto-default the button does not become the dialog's default; Enter in the search
    // field reaches it through KoppelZoeken instead.
    m_zoekKnop->setAutoDefault(false);
    auto* rij = new QHBoxLayout(groep);
    rij->addWidget(m_zoekVeld, 1);
    rij->addWidget(m_zoekKnop);
    m_navigator->KoppelZoeken(m_zoekVeld, m_zoekKnop);
    return groep;
}

void NavigatorDialoog::VeldLabel(QGridLayout* velden, int rij, const char* naam,
                                 const QString& tekst, QWidget* veld) {
    auto* l = new QLabel(tekst, this);
    l->setObjectName(QString::fromLatin1(naam));
    // The buddy lets the label's Alt letter move the focus to its field.
    l->setBuddy(veld);
    velden->addWidget(l, rij, 0);
}

void NavigatorDialoog::Indeling(QLayout* links, QLayout* rechts, QWidget* onder) {
    // OK is made last, so that Tab from it goes round to the dialog's first field.
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_ok->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* boven = new QHBoxLayout;
    // With a widget below, the left column takes the extra width; without one, the right column
    // does.
    boven->addLayout(links, onder ? 1 : 0);
    boven->addSpacing(12);
    boven->addLayout(rechts, onder ? 0 : 1);

    auto* balk = new QHBoxLayout;
    balk->addWidget(m_navigator);
    if (onder) {
        balk->addSpacing(12);
        balk->addWidget(onder, 1);
        balk->addSpacing(12);
    } else {
        balk->addStretch(1);
    }
    balk->addWidget(m_ok, 0, Qt::AlignBottom);

    auto* geheel = new QVBoxLayout(this);
    geheel->addLayout(boven, 1);
    geheel->addLayout(balk);
}

void NavigatorDialoog::FormActivate() {
    m_navigator->Activeer();
}

void NavigatorDialoog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as restoring a minimised window;
    // only the program's own showing activates the navigator.
    if (!e->spontaneous()) {
        FormActivate();
        GeefAltLetters(this); // after the texts of this opening are in
    }
}

void NavigatorDialoog::done(int r) {
    // OK, Escape and closing the window all end here; returning without QDialog::done keeps the
    // dialog open on the current record.
    if (!VoorSluiten() || !m_navigator->regels().MagVerlaten())
        return;
    GeenFout(this, m_navigator->regels().Sluit());
    QDialog::done(r);
}

} // namespace koersgok
