/*
 * Builds the options dialog for the participant list: the sort order, whether riders, bib numbers,
 * extra questions, both address lines and e-mail are included. The constructor lays out the
 * widgets and gives Afronden a builder that calls BouwDeelnemerlijst. That builder reads the
 * widgets through Opties each time it runs, so the list follows the boxes as they are at that
 * moment.
 */
#include "participants/un_lijstdeelnemers.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "platform/keuzegroep.h"
#include "platform/tekst_qt.h"

namespace koersgok {

Tfrm_lijstdeelnemers::Tfrm_lijstdeelnemers(Poule& pool, QWidget* parent)
    : OptieDialoog("Tfrm_lijstdeelnemers", QStringLiteral("Uitvoer deelnemers"), 40, parent),
      m_pool(pool) {
    // The organiser's captions for the address lines name both the second sort choice and two of
    // the check boxes.
    const QString adres1 = NaarQt(pool.Systeem.Adresregel1.sv());
    const QString adres2 = NaarQt(pool.Systeem.Adresregel2.sv());
    m_volgorde = new KeuzeGroep(
        QStringLiteral("rgp_volgorde"), QStringLiteral("Sorteren op"),
        {QStringLiteral("Naam"), adres1 + QStringLiteral(" + ") + adres2, QStringLiteral("E-mail")},
        this);
    // The indices used below follow the order of this list.
    const auto v = MaakVinkjes({{"chk_wielrenners", QStringLiteral("Wielrenners")},
                                {"chk_rugnummers", QStringLiteral("incl. rugnummers")},
                                {"chk_extra", QStringLiteral("Extra vragen")},
                                {"chk_adres1", adres1},
                                {"chk_adres2", adres2},
                                {"chk_email", QStringLiteral("E-mailadres")}});
    m_wielrenners = v[0];
    m_rugnummers = v[1];
    m_extra = v[2];
    m_adres1 = v[3];
    m_adres2 = v[4];
    m_email = v[5];
    // The bib number box can be used only while riders are ticked.
    connect(m_wielrenners, &QCheckBox::toggled, m_rugnummers, &QWidget::setEnabled);

    // The bib numbers belong to the riders: indented below them.
    auto* vinkjes = Kolom({m_wielrenners});
    auto* ingesprongen = new QHBoxLayout;
    ingesprongen->addSpacing(20);
    ingesprongen->addWidget(m_rugnummers);
    // Inserting at position 1 places the indented bib number row straight below the riders box.
    vinkjes->insertLayout(1, ingesprongen);
    for (QCheckBox* c : {m_extra, m_adres1, m_adres2, m_email})
        vinkjes->insertWidget(vinkjes->count() - 1, c);
    auto* boven = new QHBoxLayout;
    boven->addWidget(m_volgorde);
    boven->addLayout(vinkjes);
    Afronden(boven, QStringLiteral("Rechtermuisknop is exporteren"),
             [this] { return BouwDeelnemerlijst(m_pool, Opties()); });
}

DeelnemerlijstOpties Tfrm_lijstdeelnemers::Opties() const {
    DeelnemerlijstOpties o;
    // This relies on the enum values matching the order of the captions: 0 name, 1 address lines,
    // 2 e-mail.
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
