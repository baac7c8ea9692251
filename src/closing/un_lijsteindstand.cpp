#include "closing/un_lijsteindstand.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/afdrukknop.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

QCheckBox* Vinkje(QWidget* ouder, const char* naam, const char* tekst) {
    auto* c = new QCheckBox(QString::fromUtf8(tekst), ouder);
    c->setObjectName(QString::fromLatin1(naam));
    c->setChecked(true);
    return c;
}

} // namespace

Tfrm_lijsteindstand::Tfrm_lijsteindstand(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_lijsteindstand"));
    setWindowTitle(QStringLiteral("Uitvoer eindstand"));
    ZetHelpContext(this, 64);

    m_etappePunten = Vinkje(this, "chk_etappept", "Punten etappes");
    m_etappeGeld = Vinkje(this, "chk_etappegeld", "Geld etappes");
    m_vragenPunten = Vinkje(this, "chk_vragenpt", "Punten vragen");
    m_eindPunten = Vinkje(this, "chk_eindept", "Punten eindstand");
    m_eindGeld = Vinkje(this, "chk_eindgeld", "Geld eindstand");
    m_totaalGeld = Vinkje(this, "chk_totaalgeld", "Geld totaal");
    m_sommeren = Vinkje(this, "chk_sommeren", "Samenvatting totalen");
    m_adres = new KeuzeGroep(QStringLiteral("rgp_adres"), QStringLiteral("Adresgegevens"),
                             {QStringLiteral("Alleen naam"), QStringLiteral("+ Adres 1"),
                              QStringLiteral("+ Adres 2"), QStringLiteral("+ E-mail")},
                             this);
    m_sortering = new KeuzeGroep(QStringLiteral("rgp_sortering"), QStringLiteral("Sorteren op"),
                                 {QStringLiteral("Punten eindstand"),
                                  QStringLiteral("Geld eindstand"), QStringLiteral("Geld totaal")},
                                 this);

    m_print = new AfdrukKnop(
        QStringLiteral("Rechtermuisknop is exporteren"),
        [this] { return BouwEindstand(m_pool, Opties()); }, this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* vinkjes = new QVBoxLayout;
    for (QCheckBox* c : {m_etappePunten, m_etappeGeld, m_vragenPunten, m_eindPunten, m_eindGeld,
                         m_totaalGeld, m_sommeren})
        vinkjes->addWidget(c);
    vinkjes->addStretch(1);
    auto* groepen = new QVBoxLayout;
    groepen->addWidget(m_adres);
    groepen->addWidget(m_sortering);
    auto* boven = new QHBoxLayout;
    boven->addLayout(vinkjes);
    boven->addLayout(groepen);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(m_print);
    knoppen->addWidget(ok);
    auto* kolom = new QVBoxLayout(this);
    kolom->addLayout(boven);
    kolom->addSpacing(12);
    kolom->addLayout(knoppen);
}

void Tfrm_lijsteindstand::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_lijsteindstand::FormActivate() {
    m_adres->ZetTekst(1, QStringLiteral("+ ") + NaarQt(m_pool.Systeem.Adresregel1.sv()));
    m_adres->ZetTekst(2, QStringLiteral("+ ") + NaarQt(m_pool.Systeem.Adresregel2.sv()));
}

EindstandOpties Tfrm_lijsteindstand::Opties() const {
    EindstandOpties o;
    o.etappePunten = m_etappePunten->isChecked();
    o.etappeGeld = m_etappeGeld->isChecked();
    o.vragenPunten = m_vragenPunten->isChecked();
    o.eindPunten = m_eindPunten->isChecked();
    o.eindGeld = m_eindGeld->isChecked();
    o.totaalGeld = m_totaalGeld->isChecked();
    o.sommeren = m_sommeren->isChecked();
    o.adres = static_cast<AdresKeuze>(m_adres->Index());
    o.volgorde = static_cast<EindstandVolgorde>(m_sortering->Index());
    return o;
}

} // namespace koersgok
