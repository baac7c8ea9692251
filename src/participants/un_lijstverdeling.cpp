#include "participants/un_lijstverdeling.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/afdrukknop.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"

namespace koersgok {

namespace {

QCheckBox* Vinkje(QWidget* ouder, const char* naam, const char* tekst) {
    auto* c = new QCheckBox(QString::fromUtf8(tekst), ouder);
    c->setObjectName(QString::fromLatin1(naam));
    c->setChecked(true);
    return c;
}

} // namespace

Tfrm_lijstverdeling::Tfrm_lijstverdeling(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_lijstverdeling"));
    setWindowTitle(QStringLiteral("Uitvoer verdeling"));
    ZetHelpContext(this, 42);

    m_volgorde = new KeuzeGroep(
        QStringLiteral("rgp_volgorde"), QStringLiteral("Sorteren op"),
        {QStringLiteral("ploeg"), QStringLiteral("naam"), QStringLiteral("rugnummer")}, this);
    m_volgorde->ZetIndex(static_cast<int>(VerdelingVolgorde::Naam));
    m_ploeg = Vinkje(this, "chk_ploeg", "Ploegnaam");
    m_nummer = Vinkje(this, "chk_nummer", "Rugnummer");
    m_verklaring = Vinkje(this, "chk_verklaring", "Verklaring vragen");
    m_vragen = Vinkje(this, "chk_vragen", "Populariteit vragen");
    m_print = new AfdrukKnop(
        QStringLiteral("Rechtermuisknop om te exporteren"),
        [this] { return BouwVerdeling(m_pool, Opties()); }, this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* vinkjes = new QVBoxLayout;
    for (QCheckBox* c : {m_ploeg, m_nummer, m_verklaring, m_vragen})
        vinkjes->addWidget(c);
    vinkjes->addStretch(1);
    auto* boven = new QHBoxLayout;
    boven->addWidget(m_volgorde);
    boven->addLayout(vinkjes);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(m_print);
    knoppen->addWidget(ok);
    auto* kolom = new QVBoxLayout(this);
    kolom->addLayout(boven);
    kolom->addSpacing(12);
    kolom->addLayout(knoppen);
}

VerdelingOpties Tfrm_lijstverdeling::Opties() const {
    VerdelingOpties o;
    o.volgorde = static_cast<VerdelingVolgorde>(m_volgorde->Index());
    o.ploeg = m_ploeg->isChecked();
    o.nummer = m_nummer->isChecked();
    o.verklaring = m_verklaring->isChecked();
    o.vragen = m_vragen->isChecked();
    return o;
}

} // namespace koersgok
