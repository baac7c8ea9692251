#include "participants/un_lijstdeelnemers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/afdrukknop.h"
#include "platform/help.h"
#include "platform/keuzegroep.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

QCheckBox* Vinkje(QWidget* ouder, const char* naam, const QString& tekst) {
    auto* c = new QCheckBox(tekst, ouder);
    c->setObjectName(QString::fromLatin1(naam));
    c->setChecked(true);
    return c;
}

} // namespace

Tfrm_lijstdeelnemers::Tfrm_lijstdeelnemers(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    setObjectName(QStringLiteral("Tfrm_lijstdeelnemers"));
    setWindowTitle(QStringLiteral("Uitvoer deelnemers"));
    ZetHelpContext(this, 40);

    const QString adres1 = NaarQt(pool.Systeem.Adresregel1.sv());
    const QString adres2 = NaarQt(pool.Systeem.Adresregel2.sv());
    m_volgorde = new KeuzeGroep(
        QStringLiteral("rgp_volgorde"), QStringLiteral("Sorteren op"),
        {QStringLiteral("Naam"), adres1 + QStringLiteral(" + ") + adres2, QStringLiteral("E-mail")},
        this);
    m_wielrenners = Vinkje(this, "chk_wielrenners", QStringLiteral("Wielrenners"));
    m_rugnummers = Vinkje(this, "chk_rugnummers", QStringLiteral("incl. rugnummers"));
    m_extra = Vinkje(this, "chk_extra", QStringLiteral("Extra vragen"));
    m_adres1 = Vinkje(this, "chk_adres1", adres1);
    m_adres2 = Vinkje(this, "chk_adres2", adres2);
    m_email = Vinkje(this, "chk_email", QStringLiteral("E-mailadres"));
    m_print = new AfdrukKnop(
        QStringLiteral("Rechtermuisknop is exporteren"),
        [this] { return BouwDeelnemerlijst(m_pool, Opties()); }, this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btn_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_wielrenners, &QCheckBox::toggled, m_rugnummers, &QWidget::setEnabled);

    auto* vinkjes = new QVBoxLayout;
    vinkjes->addWidget(m_wielrenners);
    auto* ingesprongen = new QHBoxLayout;
    ingesprongen->addSpacing(20);
    ingesprongen->addWidget(m_rugnummers);
    vinkjes->addLayout(ingesprongen);
    for (QCheckBox* c : {m_extra, m_adres1, m_adres2, m_email})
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

DeelnemerlijstOpties Tfrm_lijstdeelnemers::Opties() const {
    DeelnemerlijstOpties o;
    o.volgorde = static_cast<DeelnemerlijstVolgorde>(m_volgorde->Index());
    o.wielrenners = m_wielrenners->isChecked();
    o.rugnummers = m_rugnummers->isChecked();
    o.extra = m_extra->isChecked();
    o.adres1 = m_adres1->isChecked();
    o.adres2 = m_adres2->isChecked();
    o.email = m_email->isChecked();
    return o;
}

} // namespace koersgok
