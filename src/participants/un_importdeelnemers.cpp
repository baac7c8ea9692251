#include "participants/un_importdeelnemers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/reservekopie_vraag.h"
#include "platform/tekst_qt.h"
#include "rapport/xlsxlezer.h"

namespace koersgok {

struct Tfrm_importdeelnemers::Momentopname {
    decltype(Poule::Deelnemers) deelnemers;
    Betalingen betaald;
};

Tfrm_importdeelnemers::Tfrm_importdeelnemers(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    ZetKop(this, "Tfrm_importdeelnemers", QStringLiteral("Importeren deelnemers"), 38);

    auto* uitleg = new QLabel(
        QStringLiteral("Geef het bestand op (CSV of Excel) waaruit de deelnemers gelezen moeten "
                       "worden. De eerste regel met een kolom \"Naam\" noemt de kolommen, zoals "
                       "de uitvoer van de deelnemerslijst ze noemt: Naam, Adres 1, Adres 2, "
                       "E-mail, Inleg betaald, Renner 1.., Reserve 1.., Vraag 1..; andere "
                       "kolommen worden overgeslagen. Een deelnemer met een naam die al bestaat "
                       "wordt niet nog eens toegevoegd."),
        this);
    uitleg->setObjectName(QStringLiteral("lbl_uitleg"));
    uitleg->setTextFormat(Qt::PlainText);
    uitleg->setWordWrap(true);

    m_bestand = new QLineEdit(this);
    m_bestand->setObjectName(QStringLiteral("edt_bestand"));
    m_bestand->setMinimumWidth(320);
    m_kies = new QToolButton(this);
    m_kies->setObjectName(QStringLiteral("ldb_bestand"));
    m_kies->setText(QStringLiteral("..."));
    m_kies->setToolTip(QStringLiteral("Bestand kiezen"));
    m_analyseren = KnopZonderEnter(this, "btn_analyseren", QStringLiteral("Analyseren"));
    m_resultaat = Uitvoervak(this, "mem_resultaat", 520, 260);
    auto* ok = KnopZonderEnter(this, "btn_ok", QStringLiteral("OK"));
    m_problemen = Vinkje(this, "chk_problemen", QStringLiteral("Alleen regels met &problemen"));
    auto* annuleren = KnopZonderEnter(this, "btn_annuleren", QStringLiteral("Annuleren"));

    connect(m_kies, &QToolButton::clicked, this, &Tfrm_importdeelnemers::ldb_bestandClick);
    connect(m_analyseren, &QPushButton::clicked, this, &Tfrm_importdeelnemers::btn_analyserenClick);
    // Enter in the file field reads the file, as the button does.
    connect(m_bestand, &QLineEdit::returnPressed, this,
            &Tfrm_importdeelnemers::btn_analyserenClick);
    connect(m_problemen, &QCheckBox::toggled, this, &Tfrm_importdeelnemers::ToonVerslag);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);

    auto* bestandLabel = new QLabel(QStringLiteral("Importbestand"), this);
    bestandLabel->setBuddy(m_bestand);
    auto* velden = new QHBoxLayout;
    velden->addWidget(bestandLabel);
    auto* bestandRij = new QHBoxLayout;
    bestandRij->setSpacing(0);
    bestandRij->addWidget(m_bestand, 1);
    bestandRij->addWidget(m_kies);
    velden->addLayout(bestandRij, 1);
    velden->addWidget(m_analyseren);
    auto* kopRij = new QHBoxLayout;
    auto* resultaatLabel = new QLabel(QStringLiteral("Gegevens over dit bestand:"), this);
    resultaatLabel->setBuddy(m_resultaat);
    kopRij->addWidget(resultaatLabel);
    kopRij->addStretch(1);
    kopRij->addWidget(m_problemen);
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(uitleg);
    kolom->addLayout(velden);
    kolom->addLayout(kopRij);
    kolom->addWidget(m_resultaat, 1);
    kolom->addLayout(KnoppenRij({ok, annuleren}));
}

Tfrm_importdeelnemers::~Tfrm_importdeelnemers() = default;

void Tfrm_importdeelnemers::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_importdeelnemers::FormActivate() {
    const GelezenBetalingen gelezen = LeesBetalingen(m_pool);
    m_betaaldFout = gelezen.fout;
    m_betaald = gelezen.betalingen;
    m_momentopname = std::make_unique<Momentopname>(Momentopname{m_pool.Deelnemers, m_betaald});
    m_resultaat->clear();
    m_uitkomst.reset();
    m_bestand->clear();
    m_bestand->setFocus();
}

void Tfrm_importdeelnemers::ldb_bestandClick() {
    BestandKeuze k;
    k.titel = QStringLiteral("Importbestand");
    k.filter = QStringLiteral("Rekenbladen (*.csv *.xlsx *.txt);;Alle bestanden (*)");
    k.voorgesteldeNaam = m_bestand->text();
    const QStringList gekozen = dialogen().OpenBestanden(this, k);
    if (!gekozen.isEmpty())
        m_bestand->setText(gekozen.first());
}

void Tfrm_importdeelnemers::ZetTerug() {
    if (!m_momentopname)
        return;
    m_pool.Deelnemers = m_momentopname->deelnemers;
    m_betaald = m_momentopname->betaald;
}

void Tfrm_importdeelnemers::btn_analyserenClick() {
    // Each run starts from the pool as it was, so that a second file replaces the first.
    ZetTerug();
    if (m_betaaldFout) {
        ToonFout(this, *m_betaaldFout);
        return;
    }
    m_resultaat->clear();
    const GelezenBlad blad = LeesRekenbladBestand(NaarPad(m_bestand->text()));
    m_uitkomst = std::make_unique<DeelnemerImport>();
    if (blad.gelezen)
        *m_uitkomst = ImporteerDeelnemers(m_pool, m_betaald, blad.blad);
    else
        m_uitkomst->meldingen = blad.meldingen;
    ToonVerslag();
    if (blad.fout)
        ToonFout(this, *blad.fout);
}

void Tfrm_importdeelnemers::ToonVerslag() {
    if (!m_uitkomst)
        return;
    QStringList regels;
    for (const std::string& r : DeelnemerImportVerslag(*m_uitkomst, m_problemen->isChecked()))
        regels << NaarQt(r);
    m_resultaat->setPlainText(regels.join(QLatin1Char('\n')));
}

void Tfrm_importdeelnemers::accept() {
    const bool veranderd = m_uitkomst && m_uitkomst->Aantal(DeelnemerUitkomst::Toegevoegd) > 0;
    if (veranderd) {
        // A backup of the files as they were before the import.
        if (!MaakReservekopieVoor(this, m_pool, Aanleiding::Import))
            return;
        // A failed save keeps the dialog open with what was read.
        if (!GeenFout(this, SlaDeelnemerImportOp(m_pool, m_betaald, *m_uitkomst)))
            return;
    }
    m_momentopname.reset();
    QDialog::accept();
}

void Tfrm_importdeelnemers::reject() {
    ZetTerug();
    m_momentopname.reset();
    QDialog::reject();
}

} // namespace koersgok
