#include "preparation/un_lijstwielrenners.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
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

Tfrm_lijstwielrenners::Tfrm_lijstwielrenners(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_lijstwielrenners"));
    setWindowTitle(QStringLiteral("Uitvoer wielrenners"));
    ZetHelpContext(this, 32);

    m_volgorde = new KeuzeGroep(
        QStringLiteral("rgp_volgorde"), QStringLiteral("Sorteren op"),
        {QStringLiteral("Ploeg"), QStringLiteral("Naam"), QStringLiteral("Nummer")}, this);
    m_nummer = Vinkje(this, "chk_nummer", "Rugnummer");
    m_puntenRenner = Vinkje(this, "chk_puntenrenner", "Punten wielrenner");
    m_puntenPloeg = Vinkje(this, "chk_puntenploeg", "Punten ploeg");
    m_print = new AfdrukKnop(
        QStringLiteral("Rechtermuisknop om te exporteren"),
        [this] { return BouwRennerlijst(m_pool, Opties()); }, this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_volgorde, &KeuzeGroep::gekozen, this, &Tfrm_lijstwielrenners::rgp_volgordeClick);

    auto* vinkjes = new QVBoxLayout;
    vinkjes->addWidget(m_nummer);
    vinkjes->addWidget(m_puntenRenner);
    vinkjes->addWidget(m_puntenPloeg);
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

void Tfrm_lijstwielrenners::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    // Every opening starts with the order by team; the check boxes stay as they were left.
    m_volgorde->ZetIndex(static_cast<int>(RennerlijstVolgorde::Ploeg));
    rgp_volgordeClick();
}

void Tfrm_lijstwielrenners::rgp_volgordeClick() {
    const auto v = static_cast<RennerlijstVolgorde>(m_volgorde->Index());
    m_puntenPloeg->setEnabled(v == RennerlijstVolgorde::Ploeg);
    m_nummer->setEnabled(v != RennerlijstVolgorde::Nummer);
}

RennerlijstOpties Tfrm_lijstwielrenners::Opties() const {
    RennerlijstOpties o;
    o.volgorde = static_cast<RennerlijstVolgorde>(m_volgorde->Index());
    o.nummer = m_nummer->isChecked();
    o.puntenRenner = m_puntenRenner->isChecked();
    o.puntenPloeg = m_puntenPloeg->isChecked();
    return o;
}

} // namespace koersgok
