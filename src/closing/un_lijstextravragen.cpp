/*
 * Options dialog for the extra-questions report: two check boxes, whose states Opties returns in
 * member order of LijstExtraOpties. The builder passed to Afronden reads them each time it runs.
 */
#include "closing/un_lijstextravragen.h"

#include <QCheckBox>

namespace koersgok {

Tfrm_lijstextravragen::Tfrm_lijstextravragen(Poule& pool, QWidget* parent)
    : OptieDialoog("Tfrm_lijstextravragen", QStringLiteral("Uitvoer extra vragen"), 62, parent),
      m_pool(pool) {
    const auto v =
        MaakVinkjes({{"chk_antwoorden", QStringLiteral("Vragen en antwoorden afdrukken")},
                     {"chk_deelnemers", QStringLiteral("Deelnemers afdrukken")}});
    m_antwoorden = v[0];
    m_deelnemers = v[1];
    Afronden(
        Kolom({m_antwoorden, m_deelnemers}), QStringLiteral("Rechtermuisknop om te exporteren"),
        [this] { return BouwLijstExtra(m_pool, Opties()); }, {}, true);
}

LijstExtraOpties Tfrm_lijstextravragen::Opties() const {
    // Aggregate initialisation: the answers box fills the first member and the participants box
    // fills the second.
    return {m_antwoorden->isChecked(), m_deelnemers->isChecked()};
}

} // namespace koersgok
