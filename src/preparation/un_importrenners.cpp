#include "preparation/un_importrenners.h"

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
#include "platform/help.h"
#include "platform/reservekopie_vraag.h"
#include "platform/tekst_qt.h"
#include "pool/datamap.h"
#include "preparation/import_regels.h"

namespace koersgok {

struct Tfrm_importrenners::Momentopname {
    Tabel<TWielrenner, MaxWielrenners> wielrenners;
    Tabel<TPloeg, MaxPloegen> ploegen;
};

Tfrm_importrenners::Tfrm_importrenners(Poule& pool, QWidget* parent)
    : QDialog(parent), m_pool(pool) {
    ZetKop(this, "Tfrm_importrenners", QStringLiteral("Importeren ploegen / renners"), 31);

    auto* uitleg = new QLabel(
        QStringLiteral("Geef de naam van het ASCII-bestand op, waaruit de renners en ploegen "
                       "gelezen moeten worden. De indeling moet zijn: <renner>:rugnummer:<ploeg>. "
                       "Voer in het vak het gebruikte scheidingsteken in. Bestaande ploegen "
                       "worden gebruikt als de namen overeenkomen. Veld <rugnummer> mag leeg "
                       "zijn, maar wel scheidingsteken opnemen."),
        this);
    uitleg->setObjectName(QStringLiteral("lbl_uitleg"));
    uitleg->setTextFormat(Qt::PlainText);
    uitleg->setWordWrap(true);

    m_scheiding = new QLineEdit(QStringLiteral(":"), this);
    m_scheiding->setObjectName(QStringLiteral("edt_scheidingsteken"));
    m_scheiding->setMaxLength(1);
    m_scheiding->setFixedWidth(m_scheiding->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
    m_bestand = new QLineEdit(this);
    m_bestand->setObjectName(QStringLiteral("edt_bestand"));
    m_bestand->setMinimumWidth(320);
    m_kies = new QToolButton(this);
    m_kies->setObjectName(QStringLiteral("ldb_bestand"));
    m_kies->setText(QStringLiteral("..."));
    m_kies->setToolTip(QStringLiteral("Bestand kiezen"));
    m_analyseren = KnopZonderEnter(this, "btn_analyseren", QStringLiteral("Analyseren"));
    m_resultaat = Uitvoervak(this, "mem_resultaat", 460, 240);
    auto* ok = KnopZonderEnter(this, "btn_ok", QStringLiteral("OK"));
    m_problemen = Vinkje(this, "chk_problemen", QStringLiteral("Alleen regels met &problemen"));
    auto* annuleren = KnopZonderEnter(this, "btn_annuleren", QStringLiteral("Annuleren"));

    connect(m_kies, &QToolButton::clicked, this, &Tfrm_importrenners::ldb_bestandClick);
    connect(m_analyseren, &QPushButton::clicked, this, &Tfrm_importrenners::btn_analyserenClick);
    // Enter in the file field starts the import, as the button does.
    connect(m_bestand, &QLineEdit::returnPressed, this, &Tfrm_importrenners::btn_analyserenClick);
    connect(m_problemen, &QCheckBox::toggled, this, &Tfrm_importrenners::ToonVerslag);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);

    auto label = [this](const QString& tekst, QWidget* buddy) {
        auto* l = new QLabel(tekst, this);
        l->setBuddy(buddy);
        return l;
    };
    auto* velden = new QGridLayout;
    velden->addWidget(label(QStringLiteral("Scheidingsteken"), m_scheiding), 0, 0);
    velden->addWidget(m_scheiding, 0, 1, Qt::AlignLeft);
    velden->addWidget(label(QStringLiteral("Importbestand"), m_bestand), 1, 0);
    auto* bestandRij = new QHBoxLayout;
    bestandRij->setSpacing(0);
    bestandRij->addWidget(m_bestand, 1);
    bestandRij->addWidget(m_kies);
    velden->addLayout(bestandRij, 1, 1);
    velden->addWidget(m_analyseren, 1, 2);
    velden->setColumnStretch(1, 1);
    auto* knoppen = KnoppenRij({ok, annuleren});
    auto* kolom = new QVBoxLayout(this);
    kolom->addWidget(uitleg);
    kolom->addLayout(velden);
    auto* kopRij = new QHBoxLayout;
    kopRij->addWidget(label(QStringLiteral("Gegevens over dit bestand:"), m_resultaat));
    kopRij->addStretch(1);
    kopRij->addWidget(m_problemen);
    kolom->addLayout(kopRij);
    kolom->addWidget(m_resultaat, 1);
    kolom->addLayout(knoppen);
}

Tfrm_importrenners::~Tfrm_importrenners() = default;

void Tfrm_importrenners::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void Tfrm_importrenners::FormActivate() {
    m_momentopname =
        std::make_unique<Momentopname>(Momentopname{m_pool.Wielrenners, m_pool.Ploegen});
    m_resultaat->clear();
    m_uitkomst.reset();
    m_bestand->clear();
    m_bestand->setFocus();
}

void Tfrm_importrenners::ldb_bestandClick() {
    BestandKeuze k;
    k.titel = QStringLiteral("Importbestand");
    k.filter = QStringLiteral("Tekstbestanden (*.txt *.csv);;Alle bestanden (*)");
    k.voorgesteldeNaam = m_bestand->text();
    const QStringList gekozen = dialogen().OpenBestanden(this, k);
    if (!gekozen.isEmpty())
        m_bestand->setText(gekozen.first());
}

void Tfrm_importrenners::btn_analyserenClick() {
    m_resultaat->clear();
    m_uitkomst = std::make_unique<ImportUitkomst>(
        ImporteerBestand(m_pool, NaarPad(m_bestand->text()), NaarPool(m_scheiding->text())));
    ToonVerslag();
    if (m_uitkomst->fout)
        ToonFout(this, *m_uitkomst->fout);
}

void Tfrm_importrenners::ToonVerslag() {
    if (!m_uitkomst)
        return;
    QStringList regels;
    for (const std::string& r : VerslagTekst(*m_uitkomst, m_problemen->isChecked()))
        regels << NaarQt(r);
    m_resultaat->setPlainText(regels.join(QLatin1Char('\n')));
}

void Tfrm_importrenners::accept() {
    // A backup of the files as they were before the import, when it changed anything.
    const bool veranderd =
        m_momentopname &&
        (BeeldTabel(m_momentopname->wielrenners) != BeeldTabel(m_pool.Wielrenners) ||
         BeeldTabel(m_momentopname->ploegen) != BeeldTabel(m_pool.Ploegen));
    if (veranderd && !MaakReservekopieVoor(this, m_pool, Aanleiding::Import))
        return;
    // Both files or neither: a failed save keeps the dialog open with what was read.
    const MogelijkeFout fout =
        SchrijfInDataMap(m_pool, {{PloegenBestand(m_pool), BeeldTabel(m_pool.Ploegen)},
                                  {WielrennersBestand(m_pool), BeeldTabel(m_pool.Wielrenners)}});
    if (!GeenFout(this, fout))
        return;
    m_momentopname.reset();
    QDialog::accept();
}

void Tfrm_importrenners::reject() {
    if (m_momentopname) {
        m_pool.Wielrenners = m_momentopname->wielrenners;
        m_pool.Ploegen = m_momentopname->ploegen;
        m_momentopname.reset();
    }
    QDialog::reject();
}

} // namespace koersgok
