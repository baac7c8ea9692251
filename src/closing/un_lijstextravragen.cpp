#include "closing/un_lijstextravragen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/afdrukknop.h"
#include "platform/help.h"

namespace koersgok {

Tfrm_lijstextravragen::Tfrm_lijstextravragen(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_lijstextravragen"));
    setWindowTitle(QStringLiteral("Uitvoer extra vragen"));
    ZetHelpContext(this, 62);

    m_antwoorden = new QCheckBox(QStringLiteral("Vragen en antwoorden afdrukken"), this);
    m_antwoorden->setObjectName(QStringLiteral("chk_antwoorden"));
    m_antwoorden->setChecked(true);
    m_deelnemers = new QCheckBox(QStringLiteral("Deelnemers afdrukken"), this);
    m_deelnemers->setObjectName(QStringLiteral("chk_deelnemers"));
    m_deelnemers->setChecked(true);
    m_print = new AfdrukKnop(
        QStringLiteral("Rechtermuisknop om te exporteren"),
        [this] { return BouwLijstExtra(m_pool, Opties()); }, this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(m_print);
    knoppen->addWidget(ok);
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(m_antwoorden);
    kolom->addWidget(m_deelnemers);
    kolom->addSpacing(12);
    kolom->addLayout(knoppen);
    setFixedSize(sizeHint());
}

LijstExtraOpties Tfrm_lijstextravragen::Opties() const {
    return {m_antwoorden->isChecked(), m_deelnemers->isChecked()};
}

} // namespace koersgok
