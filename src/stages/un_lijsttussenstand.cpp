/*
 * Holds the two check boxes for the intermediate standings report and hands their current state to
 * BouwTussenstand each time Afronden's callback builds the report.
 */
#include "stages/un_lijsttussenstand.h"

#include <QCheckBox>

namespace koersgok {

Tfrm_lijsttussenstand::Tfrm_lijsttussenstand(Poule& pool, QWidget* parent)
    : OptieDialoog("Tfrm_lijsttussenstand", QStringLiteral("Uitvoer tussenstand"), 53, parent),
      m_pool(pool) {
    const auto v = MaakVinkjes({{"chk_totaalpt", QStringLiteral("Totaal aantal punten afdrukken")},
                                {"chk_totaalgeld", QStringLiteral("Totaal geld afdrukken")}});
    m_totaalPunten = v[0];
    m_totaalGeld = v[1];
    // The lambda reads Opties() when it is called, not here, so the report always follows the
    // boxes as they stand at that moment.
    Afronden(
        Kolom({m_totaalPunten, m_totaalGeld}), QStringLiteral("Rechtermuisknop om te exporteren"),
        [this] { return BouwTussenstand(m_pool, Opties()); }, {}, true);
}

TussenstandOpties Tfrm_lijsttussenstand::Opties() const {
    return {m_totaalPunten->isChecked(), m_totaalGeld->isChecked()};
}

} // namespace koersgok
