/*
 * Builds the final-standings options dialog: seven check boxes choose the columns and the summary,
 * and two choice groups choose the address detail and the sort order, laid out in two columns.
 * Opties reads the widgets into an EindstandOpties. The builder given to Afronden calls
 * BouwEindstand with those options each time it runs, so the report follows the current ticks. On
 * each show the application triggers, the two address captions are refreshed from the pool's
 * settings.
 */
#include "closing/un_lijsteindstand.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QShowEvent>

#include "platform/altletters.h"
#include "platform/keuzegroep.h"
#include "platform/tekst_qt.h"

namespace koersgok {

Tfrm_lijsteindstand::Tfrm_lijsteindstand(Poule& pool, QWidget* parent)
    : OptieDialoog("Tfrm_lijsteindstand", QStringLiteral("Uitvoer eindstand"), 64, parent),
      m_pool(pool) {
    const auto v = MaakVinkjes({{"chk_etappept", QStringLiteral("Punten etappes")},
                                {"chk_etappegeld", QStringLiteral("Geld etappes")},
                                {"chk_vragenpt", QStringLiteral("Punten vragen")},
                                {"chk_eindept", QStringLiteral("Punten eindstand")},
                                {"chk_eindgeld", QStringLiteral("Geld eindstand")},
                                {"chk_totaalgeld", QStringLiteral("Geld totaal")},
                                {"chk_sommeren", QStringLiteral("Samenvatting totalen")}});
    // The indices follow the order of the pairs passed to MaakVinkjes, so adding or moving a box
    // means changing both lists.
    m_etappePunten = v[0];
    m_etappeGeld = v[1];
    m_vragenPunten = v[2];
    m_eindPunten = v[3];
    m_eindGeld = v[4];
    m_totaalGeld = v[5];
    m_sommeren = v[6];
    // Opties casts the chosen index straight to AdresKeuze, so the order of these four captions
    // must match that enum.
    m_adres = new KeuzeGroep(QStringLiteral("rgp_adres"), QStringLiteral("Adresgegevens"),
                             {QStringLiteral("Alleen naam"), QStringLiteral("+ Adres 1"),
                              QStringLiteral("+ Adres 2"), QStringLiteral("+ E-mail")},
                             this);
    // Likewise cast to EindstandVolgorde: index 0 is points, 1 is final money, 2 is total money.
    m_sortering = new KeuzeGroep(QStringLiteral("rgp_sortering"), QStringLiteral("Sorteren op"),
                                 {QStringLiteral("Punten eindstand"),
                                  QStringLiteral("Geld eindstand"), QStringLiteral("Geld totaal")},
                                 this);

    auto* boven = new QHBoxLayout;
    // The seven boxes go in the left column in their creation order, and the two groups go in the
    // right column.
    boven->addLayout(Kolom({v.begin(), v.end()}));
    boven->addLayout(Kolom({m_adres, m_sortering}));
    // The lambda reads the boxes when it is called, not here, so later changes to the ticks reach
    // the report.
    Afronden(boven, QStringLiteral("Rechtermuisknop is exporteren"),
             [this] { return BouwEindstand(m_pool, Opties()); });
}

void Tfrm_lijsteindstand::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, such as un-minimising, and do not
    // refresh the captions.
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_lijsteindstand::FormActivate() {
    // Captions 1 and 2 carry the pool's current texts for its two address lines, which can change
    // between showings.
    m_adres->ZetTekstLetterlijk(1, QStringLiteral("+ ") + NaarQt(m_pool.Systeem.Adresregel1.sv()));
    m_adres->ZetTekstLetterlijk(2, QStringLiteral("+ ") + NaarQt(m_pool.Systeem.Adresregel2.sv()));
    GeefAltLetters(this); // the new captions get a letter of their own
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
