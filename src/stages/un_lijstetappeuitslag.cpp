/*
 * Builds the options dialog for the stage report: a stage field, two checkboxes that pick the
 * rider part and the participant part, and an option group for each part. Each time the program
 * shows the dialog, FormActivate refills the stage list from the stages in use, renames the
 * address choices and resets which controls are enabled. Opties reads every control into an
 * EtappeOpties. Printing and "Overzicht" both first look up the typed stage through KiesEtappe,
 * and nothing is built or shown when that lookup finds no stage.
 */
#include "stages/un_lijstetappeuitslag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/afdrukknop.h"
#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/keuzegroep.h"
#include "platform/tekst_qt.h"

namespace koersgok {

namespace {

// The order of the items is the order of EtappeSortering, because Opties casts the chosen index
// straight to it. With alleEtappes false only the two items for this stage are offered.
QStringList SorteerItems(bool alleEtappes) {
    QStringList items{QStringLiteral("punten deze etappe"), QStringLiteral("geld deze etappe")};
    if (alleEtappes)
        items << QStringLiteral("punten alle etappes") << QStringLiteral("geld alle etappes");
    return items;
}

} // namespace

Tfrm_lijstetappeuitslag::Tfrm_lijstetappeuitslag(Poule& pool, ToonScherm toonScherm,
                                                 QWidget* parent)
    : OptieDialoog("Tfrm_lijstetappeuitslag", QStringLiteral("Uitvoer etappe-uitslag"), 52, parent),
      m_pool(pool), m_toonScherm(std::move(toonScherm)) {

    // A field of its own besides the list: a stage may be typed by hand.
    m_stage = new QComboBox(this);
    m_stage->setObjectName(QStringLiteral("lcbb_etappe"));
    // Typed text is never added as an item; KiesEtappe looks the text up only when it is used.
    m_stage->setEditable(true);
    m_stage->setInsertPolicy(QComboBox::NoInsert);
    m_stage->setMinimumContentsLength(40);
    auto* stageLabel = new QLabel(QStringLiteral("Etappe"), this);
    stageLabel->setBuddy(m_stage);

    // The indices below follow the order of the list passed in, so both must change together.
    const auto delen = MaakVinkjes(
        {{"chk_wielrenners", QStringLiteral("Afdrukken etappe uitslag (wielrenners)")},
         {"chk_deelnemers", QStringLiteral("Afdrukken etappe uitslag (deelnemers aan poul)")}});
    m_wielrenners = delen[0];
    m_deelnemers = delen[1];

    m_gbWielrenners = new QGroupBox(QStringLiteral("Afdrukopties m.b.t. wielrenners"), this);
    m_gbWielrenners->setObjectName(QStringLiteral("gb_wielrenners"));
    const auto renners = MaakVinkjes({{"chk_rennernummer", QStringLiteral("Rugnummer")},
                                      {"chk_ploegnaam", QStringLiteral("Ploegnaam")}},
                                     m_gbWielrenners);
    m_rugnummer = renners[0];
    m_ploegnaam = renners[1];
    m_gbWielrenners->setLayout(Kolom({renners.begin(), renners.end()}));

    m_gbDeelnemers = new QGroupBox(QStringLiteral("Afdrukopties m.b.t. deelnemers"), this);
    m_gbDeelnemers->setObjectName(QStringLiteral("gb_deelnemers"));
    QWidget* gd = m_gbDeelnemers;
    const auto deelnemers =
        MaakVinkjes({{"chk_etappept", QStringLiteral("Punten etappe")},
                     {"chk_etappegeld", QStringLiteral("Geld etappe")},
                     {"chk_totaalpt", QStringLiteral("Punten totaal")},
                     {"chk_totaalgeld", QStringLiteral("Geld totaal")},
                     {"chk_aantalrenners", QStringLiteral("Aantal gekozen wielrenners")}},
                    gd);
    m_etappePunten = deelnemers[0];
    m_etappeGeld = deelnemers[1];
    m_totaalPunten = deelnemers[2];
    m_totaalGeld = deelnemers[3];
    m_aantalRenners = deelnemers[4];
    // Index 0 ("van alle etappes") is the case in which rgp_totalenClick offers the two whole-race
    // sort items.
    m_totalen =
        new KeuzeGroep(QStringLiteral("rgp_totalen"), QStringLiteral("Totalen"),
                       {QStringLiteral("van alle etappes"), QStringLiteral("t/m deze etappe")}, gd);
    // Starts with all four items; rgp_totalenClick cuts the list to two when totals run only up to
    // this stage.
    m_sorteren = new KeuzeGroep(QStringLiteral("rgp_sorteren"), QStringLiteral("Sorteren op"),
                                SorteerItems(true), gd);
    m_uitval = new KeuzeGroep(QStringLiteral("rgp_uitval"), QStringLiteral("Nog resterend"),
                              {QStringLiteral("niet afdrukken"), QStringLiteral("van alle etappes"),
                               QStringLiteral("t/m deze etappe")},
                              gd);
    m_adres = new KeuzeGroep(QStringLiteral("rgp_adres"), QStringLiteral("Adresgegevens"),
                             {QStringLiteral("Alleen naam"), QStringLiteral("+ Adres 1"),
                              QStringLiteral("+ Adres 2"), QStringLiteral("+ E-mail")},
                             gd);
    auto* dl = new QGridLayout(gd);
    dl->addWidget(m_etappePunten, 0, 0);
    dl->addWidget(m_etappeGeld, 1, 0);
    dl->addWidget(m_totaalPunten, 2, 0);
    dl->addWidget(m_totaalGeld, 3, 0);
    dl->addWidget(m_aantalRenners, 4, 0);
    // The totals choice takes rows 0-1 of column 1 and the remaining-riders choice takes rows 2-4.
    // Sorting takes rows 0-2 of column 2 and address rows 3-5.
    dl->addWidget(m_totalen, 0, 1, 2, 1);
    dl->addWidget(m_uitval, 2, 1, 3, 1);
    dl->addWidget(m_sorteren, 0, 2, 3, 1);
    dl->addWidget(m_adres, 3, 2, 3, 1);

    m_scherm = KnopZonderEnter(this, "btn_scherm", QStringLiteral("Overzicht"));
    // An empty std::function converts to false, so "Overzicht" works only when a screen callback
    // was given.
    m_scherm->setEnabled(static_cast<bool>(m_toonScherm));
    // All three checkboxes share one handler, because together they decide which controls are
    // enabled.
    connect(m_wielrenners, &QCheckBox::clicked, this,
            &Tfrm_lijstetappeuitslag::chk_wielrennersClick);
    connect(m_deelnemers, &QCheckBox::clicked, this,
            &Tfrm_lijstetappeuitslag::chk_wielrennersClick);
    connect(m_aantalRenners, &QCheckBox::clicked, this,
            &Tfrm_lijstetappeuitslag::chk_wielrennersClick);
    connect(m_totalen, &KeuzeGroep::gekozen, this, &Tfrm_lijstetappeuitslag::rgp_totalenClick);
    connect(m_scherm, &QPushButton::clicked, this, [this] {
        // When KiesEtappe returns 0 the text names no stage, so the screen is not shown and the
        // chosen stage stays as it was.
        if (const int s = KiesEtappe())
            m_toonScherm(s, Opties());
    });

    auto* etappeRij = new QHBoxLayout;
    etappeRij->addWidget(stageLabel);
    etappeRij->addWidget(m_stage, 1);
    auto* kolom = new QVBoxLayout;
    kolom->addLayout(etappeRij);
    kolom->addWidget(m_wielrenners);
    kolom->addWidget(m_gbWielrenners);
    kolom->addWidget(m_deelnemers);
    kolom->addWidget(m_gbDeelnemers);
    Afronden(kolom, QStringLiteral("Rechtermuisknop om te exporteren"),
             [this] {
                 const int s = KiesEtappe();
                 // With no stage found this returns nullopt, and the report is not built.
                 return s ? BouwEtappe(m_pool, s, Opties()) : std::nullopt;
             },
             {m_scherm});
}

void Tfrm_lijstetappeuitslag::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous show, such as the window system restoring the window, keeps the list and the
    // choices as they are. Only a show by the program refills them.
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_lijstetappeuitslag::FormActivate() {
    // The text is saved first, because clear() also empties the editable field.
    const QString tekst = m_stage->currentText();
    m_stage->clear();
    for (int s : EtappesInGebruik(m_pool))
        m_stage->addItem(NaarQt(EtappeItem(m_pool.Etappes[s])));
    // Printing is enabled only when at least one stage is in use.
    m_print->setEnabled(m_stage->count() > 0);
    // The earlier choice stays, also when it no longer names a stage.
    if (tekst.isEmpty())
        m_stage->setCurrentIndex(m_stage->count() > 0 ? 0 : -1);
    else
        m_stage->setCurrentText(tekst);
    m_adres->ZetTekstLetterlijk(1, QStringLiteral("+ ") + NaarQt(m_pool.Systeem.Adresregel1.sv()));
    m_adres->ZetTekstLetterlijk(2, QStringLiteral("+ ") + NaarQt(m_pool.Systeem.Adresregel2.sv()));
    GeefAltLetters(this); // the new captions get a letter of their own
    // Checkbox states carry over from the last use, so the enabled states are applied again to
    // match them.
    chk_wielrennersClick();
}

void Tfrm_lijstetappeuitslag::chk_wielrennersClick() {
    const bool renners = m_wielrenners->isChecked();
    m_rugnummer->setEnabled(renners);
    m_ploegnaam->setEnabled(renners);
    const bool deelnemers = m_deelnemers->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_etappePunten, m_etappeGeld, m_totaalPunten, m_totaalGeld,
                                         m_adres, m_totalen, m_aantalRenners, m_sorteren})
        w->setEnabled(deelnemers);
    // The remaining-riders choice needs both boxes. With participants checked but the rider count
    // unchecked, it stays disabled.
    m_uitval->setEnabled(deelnemers && m_aantalRenners->isChecked());
}

void Tfrm_lijstetappeuitslag::rgp_totalenClick() {
    // Example: choosing "t/m deze etappe" (index 1) leaves only "punten deze etappe" and "geld
    // deze etappe".
    m_sorteren->ZetItems(SorteerItems(m_totalen->Index() == 0));
}

int Tfrm_lijstetappeuitslag::KiesEtappe() {
    const int s = ZoekEtappe(m_pool, NaarPool(m_stage->currentText()));
    // A failed lookup returns 0 and leaves the previous choice, so GekozenEtappe keeps the last
    // stage that was found.
    if (s)
        m_etappe = s;
    return s;
}

EtappeOpties Tfrm_lijstetappeuitslag::Opties() const {
    EtappeOpties o;
    o.wielrenners = m_wielrenners->isChecked();
    o.deelnemers = m_deelnemers->isChecked();
    o.rugnummer = m_rugnummer->isChecked();
    o.ploegnaam = m_ploegnaam->isChecked();
    o.etappePunten = m_etappePunten->isChecked();
    o.etappeGeld = m_etappeGeld->isChecked();
    o.totaalPunten = m_totaalPunten->isChecked();
    o.totaalGeld = m_totaalGeld->isChecked();
    o.aantalRenners = m_aantalRenners->isChecked();
    // Each index is cast without a check, so the items of each group must stay in the order of
    // their enum.
    o.totalen = static_cast<EtappeTotalen>(m_totalen->Index());
    o.sorteren = static_cast<EtappeSortering>(m_sorteren->Index());
    o.resterend = static_cast<EtappeResterend>(m_uitval->Index());
    o.adres = static_cast<AdresKeuze>(m_adres->Index());
    return o;
}

} // namespace koersgok
