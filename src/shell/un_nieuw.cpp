/*
 * A dialog that clears chosen parts of the pool, or only the bib numbers. Each showing starts with
 * every box cleared and the focus on Annuleren. Each toggle passes the choice through Koppel and
 * writes the result back to the boxes. OK asks for confirmation, makes a backup and then wipes the
 * ticked parts, while Rugnummers wipes only the bib numbers and leaves the dialog open.
 */
#include "shell/un_nieuw.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/altletters.h"
#include "platform/bediening.h"
#include "platform/dialogen.h"
#include "platform/help.h"
#include "platform/reservekopie_vraag.h"

namespace koersgok {

Tfrm_nieuw::Tfrm_nieuw(Poule& pool, QWidget* parent) : QDialog(parent), m_pool(pool) {
    ZetKop(this, "Tfrm_nieuw", QStringLiteral("Nieuw"), 12);

    auto* vraag = new QLabel(QStringLiteral("Welke onderdelen wil je wissen?"), this);
    vraag->setObjectName(QStringLiteral("lbl_vraag"));
    auto maakChk = [this](const char* naam, const char* tekst) {
        auto* c = new QCheckBox(QString::fromUtf8(tekst), this);
        c->setObjectName(QString::fromLatin1(naam));
        connect(c, &QCheckBox::toggled, this, &Tfrm_nieuw::chkClick);
        return c;
    };
    m_parameters = maakChk("chk_parameters", "Parameters");
    m_deelnemers = maakChk("chk_deelnemers", "Deelnemers");
    m_etappes = maakChk("chk_etappes", "Etappes");
    m_wielrenners = maakChk("chk_wielrenners", "Wielrenners");
    m_ploegen = maakChk("chk_ploegen", "Ploegen");

    m_ok = Knop(this, "btn_ok", QStringLiteral("OK"));
    m_annuleren = Knop(this, "btn_annuleren", QStringLiteral("Annuleren"));
    // Annuleren is the default button, so Enter on an untouched dialog closes it without deleting
    // anything.
    m_annuleren->setDefault(true);
    m_rugnummer = Knop(this, "btn_rugnummer", QStringLiteral("Rugnummers"));
    m_rugnummer->setToolTip(QStringLiteral("Alleen de rugnummers wissen."));
    connect(m_ok, &QPushButton::clicked, this, &Tfrm_nieuw::btn_okClick);
    connect(m_annuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_rugnummer, &QPushButton::clicked, this, &Tfrm_nieuw::btn_rugnummerClick);

    auto* keuzes = new QVBoxLayout;
    keuzes->setContentsMargins(12, 4, 0, 4);
    for (QCheckBox* c : {m_parameters, m_deelnemers, m_etappes, m_wielrenners, m_ploegen})
        keuzes->addWidget(c);
    auto* knoppen = new QVBoxLayout;
    knoppen->addWidget(m_ok);
    knoppen->addWidget(m_annuleren);
    knoppen->addStretch(1);
    knoppen->addWidget(m_rugnummer);
    auto* links = new QVBoxLayout;
    links->addWidget(vraag);
    links->addLayout(keuzes);
    links->addStretch(1);
    auto* rij = new QHBoxLayout(this);
    rij->addLayout(links, 1);
    rij->addSpacing(16);
    rij->addLayout(knoppen);
    // The dialog takes the layout's size hint and cannot be resized.
    rij->setSizeConstraint(QLayout::SetFixedSize);
    GeefAltLetters(this); // every part and button reachable with Alt
}

void Tfrm_nieuw::showEvent(QShowEvent* e) {
    // Each showing starts from an empty choice, so a choice from an earlier showing never carries
    // over. Each box that changes here fires chkClick with the boxes as they stand.
    ToonKeuze(NieuwKeuze{});
    m_annuleren->setFocus();
    QDialog::showEvent(e);
}

// The values go in the order parameters, deelnemers, etappes, wielrenners, ploegen, the same order
// in which ToonKeuze reads them.
NieuwKeuze Tfrm_nieuw::Keuze() const {
    return {m_parameters->isChecked(), m_deelnemers->isChecked(), m_etappes->isChecked(),
            m_wielrenners->isChecked(), m_ploegen->isChecked()};
}

void Tfrm_nieuw::ToonKeuze(const NieuwKeuze& k) {
    m_parameters->setChecked(k.parameters);
    m_deelnemers->setChecked(k.deelnemers);
    m_etappes->setChecked(k.etappes);
    m_wielrenners->setChecked(k.wielrenners);
    m_ploegen->setChecked(k.ploegen);
}

void Tfrm_nieuw::chkClick() {
    // Applying the coupling changes boxes, which calls back here with a settled choice.
    const NieuwKeuze gekoppeld = Koppel(Keuze());
    // Only the deelnemers and etappes boxes are compared. When both already match the coupled
    // choice, nothing is set, and the toggled-then-chkClick recursion stops.
    if (gekoppeld.deelnemers != m_deelnemers->isChecked() ||
        gekoppeld.etappes != m_etappes->isChecked())
        ToonKeuze(gekoppeld);
}

void Tfrm_nieuw::btn_okClick() {
    // Nothing is deleted by a hasty Enter: "Nee" is the default answer.
    if (dialogen().VraagStandaardNee(this, QStringLiteral("Wissen van deze bestanden?"))) {
        // The files go only after a backup of them, or when the organiser goes on without.
        if (!MaakReservekopieVoor(this, m_pool, Aanleiding::NieuwePoule))
            return;
        // The boxes are read again here, so the wipe uses exactly what is ticked now. Each error
        // is shown in turn and does not stop the rest.
        for (const BestandsFout& fout : WisOnderdelen(m_pool, Keuze()))
            ToonFout(this, fout);
    }
    // Answering No skips the wipe but still reaches accept(). Only declining the backup keeps the
    // dialog open.
    accept();
}

void Tfrm_nieuw::btn_rugnummerClick() {
    // After the wipe, the dialog stays open whether or not an error was shown.
    if (dialogen().Vraag(this, QStringLiteral("Wissen alle rugnummers?")))
        GeenFout(this, WisRugnummers(m_pool));
}

} // namespace koersgok
