/*
 * Shows one stage's result on screen in two grids, one for riders and one for participants, with
 * an HTML export. Vul fills the header labels and both grids from the pool according to the
 * options, and hides any part that was not chosen. Toon fills the dialog and runs it modally. The
 * export reads the stage that Vul stored and writes each visible grid as its own page.
 */
#include "stages/un_scrn_etappe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/help.h"
#include "platform/rastertabel.h"
#include "platform/tekst_qt.h"
#include "stages/etappe_scherm.h"

namespace koersgok {

namespace {

// Plain-text format makes stage texts show literally, never as rich text.
QLabel* Vet(QWidget* ouder, const char* naam) {
    auto* l = new QLabel(ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

Tfrm_scrn_etappe::Tfrm_scrn_etappe(Poule& pool, QWidget* parent) : QDialog(parent), m_pool(pool) {
    ZetKop(this, "Tfrm_scrn_etappe", QStringLiteral("Etappe-uitslag"), 52);
    setSizeGripEnabled(true);

    m_afko = Vet(this, "lbl_afko");
    m_naam = Vet(this, "lbl_naam");
    m_datum = Vet(this, "lbl_datum");
    m_zwaarte = Vet(this, "lbl_zwaarte");
    m_renners = new RasterTabel(QStringLiteral("asg_renners"), QString(), this);
    m_gokkers = new RasterTabel(QStringLiteral("asg_gokkers"), QString(), this);
    m_export = KnopZonderEnter(this, "btn_export", QStringLiteral("Opslaan als HTML..."));
    connect(m_export, &QPushButton::clicked, this, &Tfrm_scrn_etappe::btn_exportClick);
    auto* ok = Knop(this, "btn_ok", QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* kop = new QHBoxLayout;
    kop->addWidget(m_afko);
    kop->addSpacing(16);
    kop->addWidget(m_naam, 1);
    kop->addWidget(m_datum);
    kop->addSpacing(16);
    kop->addWidget(m_zwaarte);
    auto* knoppen = KnoppenRij({m_export, ok});
    auto* kolom = new QVBoxLayout(this);
    kolom->addLayout(kop);
    kolom->addWidget(m_renners, 2);
    kolom->addWidget(m_gokkers, 3);
    kolom->addLayout(knoppen);
    resize(620, 560);
    GeefAltLetters(this);
}

void Tfrm_scrn_etappe::Vul(int etappe, const EtappeOpties& o) {
    m_etappe = etappe;
    const TEtappe& e = m_pool.Etappes[etappe];
    m_afko->setText(NaarQt(e.Afkorting.sv()));
    m_naam->setText(NaarQt(e.Omschrijving.sv()));
    m_datum->setText(NaarQt(e.Datum.sv()));
    m_zwaarte->setText(NaarQt(ZwaarteTekst(e)));
    // A normal stage has an empty weight text, so its label is hidden.
    m_zwaarte->setVisible(!m_zwaarte->text().isEmpty());
    m_renners->setVisible(o.wielrenners);
    // A hidden grid is filled with an empty Raster, so no content from an earlier stage stays in
    // it.
    m_renners->Vul(o.wielrenners ? EtappeRennersRaster(m_pool, etappe, o) : Raster{});
    m_gokkers->setVisible(o.deelnemers);
    m_gokkers->Vul(o.deelnemers ? EtappeDeelnemersRaster(m_pool, etappe, o) : Raster{});
    m_export->setEnabled(true);
}

void Tfrm_scrn_etappe::Toon(int etappe, const EtappeOpties& o) {
    Vul(etappe, o);
    exec();
}

void Tfrm_scrn_etappe::btn_exportClick() {
    // Before Vul has stored a stage slot, the button does nothing.
    if (m_etappe < 1 || m_etappe > MaxEtappes)
        return;
    // The button stays disabled while the export runs, so a second click cannot start another.
    m_export->setEnabled(false);
    // The folder starts as the pool's working folder, and only while m_exportMap is still empty.
    if (m_exportMap.isEmpty())
        m_exportMap = QString::fromStdString(m_pool.WerkMap.string());
    const TEtappe& e = m_pool.Etappes[m_etappe];
    const std::string titel = EtappePaginaTitel(e);
    const std::pair<RasterTabel*, const char*> delen[] = {{m_renners, "renners"},
                                                          {m_gokkers, "deelnemers"}};
    for (const auto& [grid, deel] : delen) {
        // Only the parts that are shown are exported.
        if (grid->isHidden())
            continue;
        // A failed page stops the export; other results go on to the next part.
        if (ExporteerPagina(this, NaarQt(EtappePaginaNaam(e, deel)), m_exportMap, m_pool.Systeem,
                            titel, grid->Inhoud()) == Export::Mislukt)
            break;
    }
    m_export->setEnabled(true);
}

} // namespace koersgok
