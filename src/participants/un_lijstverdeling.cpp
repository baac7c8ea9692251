/*
 * Builds the options dialog for the pick distribution: the sort order and five check boxes.
 * Afronden receives a builder that passes the current Opties to BouwVerdeling each time it runs.
 */
#include "participants/un_lijstverdeling.h"

#include <QCheckBox>
#include <QHBoxLayout>

#include "platform/keuzegroep.h"

namespace koersgok {

Tfrm_lijstverdeling::Tfrm_lijstverdeling(Poule& pool, QWidget* parent)
    : OptieDialoog("Tfrm_lijstverdeling", QStringLiteral("Uitvoer verdeling"), 42, parent),
      m_pool(pool) {
    m_volgorde = new KeuzeGroep(
        QStringLiteral("rgp_volgorde"), QStringLiteral("Sorteren op"),
        {QStringLiteral("ploeg"), QStringLiteral("naam"), QStringLiteral("rugnummer")}, this);
    // Sorting starts on the name, the second choice, not the team.
    m_volgorde->ZetIndex(static_cast<int>(VerdelingVolgorde::Naam));
    const auto v = MaakVinkjes({{"chk_ploeg", QStringLiteral("Ploegnaam")},
                                {"chk_nummer", QStringLiteral("Rugnummer")},
                                {"chk_verklaring", QStringLiteral("Verklaring vragen")},
                                {"chk_vragen", QStringLiteral("Populariteit vragen")},
                                {"chk_gekozen", QStringLiteral("Alleen gekozen wielrenners")}});
    // These indices follow the order of the list above.
    m_ploeg = v[0];
    m_nummer = v[1];
    m_verklaring = v[2];
    m_vragen = v[3];
    m_gekozen = v[4];

    auto* boven = new QHBoxLayout;
    boven->addWidget(m_volgorde);
    // All five boxes go into one column in the order they were made.
    boven->addLayout(Kolom({v.begin(), v.end()}));
    Afronden(boven, QStringLiteral("Rechtermuisknop om te exporteren"),
             [this] { return BouwVerdeling(m_pool, Opties()); });
}

VerdelingOpties Tfrm_lijstverdeling::Opties() const {
    VerdelingOpties o;
    // This relies on the enum values matching the captions: 0 team, 1 name, 2 bib number.
    o.volgorde = static_cast<VerdelingVolgorde>(m_volgorde->Index());
    o.ploeg = m_ploeg->isChecked();
    o.nummer = m_nummer->isChecked();
    o.verklaring = m_verklaring->isChecked();
    o.vragen = m_vragen->isChecked();
    o.alleenGekozen = m_gekozen->isChecked();
    return o;
}

} // namespace koersgok
