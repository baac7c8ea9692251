#include "stages/un_lijsttussenstand.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/afdrukknop.h"
#include "platform/help.h"

namespace koersgok {

Tfrm_lijsttussenstand::Tfrm_lijsttussenstand(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_lijsttussenstand"));
    setWindowTitle(QStringLiteral("Uitvoer tussenstand"));
    ZetHelpContext(this, 53);

    m_totaalPunten = new QCheckBox(QStringLiteral("Totaal aantal punten afdrukken"), this);
    m_totaalPunten->setObjectName(QStringLiteral("chk_totaalpt"));
    m_totaalPunten->setChecked(true);
    m_totaalGeld = new QCheckBox(QStringLiteral("Totaal geld afdrukken"), this);
    m_totaalGeld->setObjectName(QStringLiteral("chk_totaalgeld"));
    m_totaalGeld->setChecked(true);

    m_print = new AfdrukKnop(
        QStringLiteral("Rechtermuisknop om te exporteren"),
        [this] { return BouwTussenstand(m_pool, Opties()); }, this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(m_print);
    knoppen->addWidget(ok);
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(m_totaalPunten);
    kolom->addWidget(m_totaalGeld);
    kolom->addSpacing(12);
    kolom->addLayout(knoppen);
    setFixedSize(sizeHint());
}

TussenstandOpties Tfrm_lijsttussenstand::Opties() const {
    return {m_totaalPunten->isChecked(), m_totaalGeld->isChecked()};
}

} // namespace koersgok
