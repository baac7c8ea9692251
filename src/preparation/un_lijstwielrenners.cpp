/*
 * Options dialog for the rider list: a sort-order choice and three check boxes, which Opties reads
 * into the options that the list builder takes. Each show that the window system did not cause
 * resets the order to team and reapplies which boxes that order allows.
 */
#include "preparation/un_lijstwielrenners.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QShowEvent>

#include "platform/keuzegroep.h"

namespace koersgok {

Tfrm_lijstwielrenners::Tfrm_lijstwielrenners(Poule& pool, QWidget* parent)
    : OptieDialoog("Tfrm_lijstwielrenners", QStringLiteral("Uitvoer wielrenners"), 32, parent),
      m_pool(pool) {
    // The items are in the order of the RennerlijstVolgorde values, because Index() is cast
    // straight to that enum in rgp_volgordeClick and Opties.
    m_volgorde = new KeuzeGroep(
        QStringLiteral("rgp_volgorde"), QStringLiteral("Sorteren op"),
        {QStringLiteral("Ploeg"), QStringLiteral("Naam"), QStringLiteral("Nummer")}, this);
    const auto v = MaakVinkjes({{"chk_nummer", QStringLiteral("Rugnummer")},
                                {"chk_puntenrenner", QStringLiteral("Punten wielrenner")},
                                {"chk_puntenploeg", QStringLiteral("Punten ploeg")}});
    m_nummer = v[0];
    m_puntenRenner = v[1];
    m_puntenPloeg = v[2];
    connect(m_volgorde, &KeuzeGroep::gekozen, this, &Tfrm_lijstwielrenners::rgp_volgordeClick);

    auto* boven = new QHBoxLayout;
    boven->addWidget(m_volgorde);
    boven->addLayout(Kolom({v.begin(), v.end()}));
    // The lambda builds the list anew from the options as they are at the moment it runs.
    Afronden(boven, QStringLiteral("Rechtermuisknop om te exporteren"),
             [this] { return BouwRennerlijst(m_pool, Opties()); });
}

void Tfrm_lijstwielrenners::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A show caused by the window system, such as restoring a minimized window, keeps the chosen
    // order.
    if (e->spontaneous())
        return;
    // Every opening starts with the order by team; the check boxes stay as they were left.
    m_volgorde->ZetIndex(static_cast<int>(RennerlijstVolgorde::Ploeg));
    rgp_volgordeClick();
}

void Tfrm_lijstwielrenners::rgp_volgordeClick() {
    const auto v = static_cast<RennerlijstVolgorde>(m_volgorde->Index());
    // Team points can be chosen only in the team order, and the back number only in the orders
    // other than by number. A disabled box keeps its check.
    m_puntenPloeg->setEnabled(v == RennerlijstVolgorde::Ploeg);
    m_nummer->setEnabled(v != RennerlijstVolgorde::Nummer);
}

RennerlijstOpties Tfrm_lijstwielrenners::Opties() const {
    RennerlijstOpties o;
    o.volgorde = static_cast<RennerlijstVolgorde>(m_volgorde->Index());
    // isChecked does not look at the enabled state, so a disabled box still passes on its last
    // check.
    o.nummer = m_nummer->isChecked();
    o.puntenRenner = m_puntenRenner->isChecked();
    o.puntenPloeg = m_puntenPloeg->isChecked();
    return o;
}

} // namespace koersgok
