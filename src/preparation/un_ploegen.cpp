#include "preparation/un_ploegen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/tekst_qt.h"
#include "preparation/navigatorbalk.h"
#include "preparation/ploegen_regels.h"

namespace koersgok {

namespace {

QLineEdit* Veld(QWidget* ouder, const char* naam, int capaciteit) {
    auto* veld = new QLineEdit(ouder);
    veld->setObjectName(QString::fromLatin1(naam));
    veld->setMaxLength(capaciteit);
    ZetBreedteInTekens(veld, capaciteit);
    return veld;
}

} // namespace

Tfrm_ploegen::Tfrm_ploegen(Poule& pool, QWidget* parent) : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_ploegen"));
    setWindowTitle(QStringLiteral("Ploegen"));
    ZetHelpContext(this, 29);

    m_naam = Veld(this, "edt_naam", 30);
    m_land = Veld(this, "edt_land", 30);
    m_ploegleider = Veld(this, "edt_ploegleider", 30);

    m_overzicht = new QListWidget(this);
    m_overzicht->setObjectName(QStringLiteral("lb_overzicht"));
    m_overzicht->setToolTip(QStringLiteral("Klik om een ploeg te wijzigen"));
    m_overzicht->setMinimumSize(220, 200);

    NavigatorInstelling instelling;
    instelling.wisVraag = PloegWisVraag;
    instelling.ongedaanHint = PloegOngedaanHint;
    m_navigator = new NavigatorBalk(std::make_unique<PouleTabel<TPloeg, MaxPloegen>>(pool.Ploegen),
                                    instelling, *this, this);
    m_navigator->setObjectName(QStringLiteral("pan_navigator"));
    m_navigator->KoppelOverzicht(m_overzicht, [this] { return PloegenOverzicht(m_pool); });

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("btn_ok"));
    m_ok->setAutoDefault(false);

    // Every change goes straight into the current team.
    connect(m_naam, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Naam = NaarPool(t); });
    connect(m_land, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Land = NaarPool(t); });
    connect(m_ploegleider, &QLineEdit::textEdited, this,
            [this](const QString& t) { Huidige().Ploegleider = NaarPool(t); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* velden = new QGridLayout;
    auto label = [&](const char* naam, const QString& tekst, QWidget* buddy, int rij) {
        auto* l = new QLabel(tekst, this);
        l->setObjectName(QString::fromLatin1(naam));
        l->setBuddy(buddy);
        velden->addWidget(l, rij, 0);
        velden->addWidget(buddy, rij, 1);
    };
    label("lbl_naam", QStringLiteral("Naam"), m_naam, 0);
    label("lbl_land", QStringLiteral("Land"), m_land, 1);
    label("lbl_ploegleider", QStringLiteral("Ploegleider"), m_ploegleider, 2);
    velden->setRowStretch(3, 1);
    velden->setColumnStretch(2, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_overzicht);
    ZetNavigatorIndeling(this, velden, rechts, m_navigator, m_ok);

    setTabOrder(m_naam, m_land);
    setTabOrder(m_land, m_ploegleider);
    setTabOrder(m_ploegleider, m_overzicht);
    setTabOrder(m_overzicht, m_ok);
}

TPloeg& Tfrm_ploegen::Huidige() {
    return m_pool.Ploegen[m_navigator->Huidig()];
}

void Tfrm_ploegen::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_ploegen::FormActivate() {
    m_navigator->Activeer();
}

void Tfrm_ploegen::Toon() {
    const TPloeg& p = Huidige();
    m_naam->setText(NaarQt(p.Naam.str()));
    m_land->setText(NaarQt(p.Land.str()));
    m_ploegleider->setText(NaarQt(p.Ploegleider.str()));
    m_naam->setFocus();
}

void Tfrm_ploegen::done(int r) {
    // OK, Escape and the window's close button all end here: the teams file is written.
    GeenFout(this, m_navigator->regels().Sluit());
    QDialog::done(r);
}

std::optional<std::string> Tfrm_ploegen::Weigering(int slot) {
    if (MagPloegWissen(m_pool, slot))
        return std::nullopt;
    return std::string(PloegWeigering);
}

void Tfrm_ploegen::WisRecord(int slot) {
    WisPloeg(m_pool, slot);
}

// Every field edits the record directly: nothing waits outside it.
void Tfrm_ploegen::BewaarWachtend() {}

void Tfrm_ploegen::ToonRecord() {
    Toon();
}

MogelijkeFout Tfrm_ploegen::SchrijfTabel() {
    return SchrijfPloegen(m_pool);
}

} // namespace koersgok
