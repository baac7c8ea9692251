/*
 * Runs a rider and team import inside the shared import dialog. Open copies the rider and team
 * tables into a snapshot and drops any earlier report. Analyseer imports the chosen file into the
 * pool using the separator typed, and keeps the outcome for Verslag. Bewaar makes a backup when
 * the tables differ from the snapshot, then writes both files. Herstel copies the snapshot back.
 * Without a snapshot from Open, Bewaar makes no backup and Herstel puts nothing back.
 */
#include "preparation/un_importrenners.h"

#include <QLineEdit>

#include "platform/dialogen.h"
#include "platform/reservekopie_vraag.h"
#include "platform/tekst_qt.h"
#include "pool/datamap.h"

namespace koersgok {

// Full copies of both tables, taken when the dialog opens; they are compared on save and restored
// on cancel.
struct Tfrm_importrenners::Momentopname {
    Tabel<TWielrenner, MaxWielrenners> wielrenners;
    Tabel<TPloeg, MaxPloegen> ploegen;
};

Tfrm_importrenners::Tfrm_importrenners(Poule& pool, QWidget* parent)
    : ImportDialoog("Tfrm_importrenners", QStringLiteral("Importeren ploegen / renners"), 31,
                    QStringLiteral(
                        "Geef de naam van het ASCII-bestand op, waaruit de renners en ploegen "
                        "gelezen moeten worden. De indeling moet zijn: <renner>:rugnummer:<ploeg>. "
                        "Voer in het vak het gebruikte scheidingsteken in. Bestaande ploegen "
                        "worden gebruikt als de namen overeenkomen. Veld <rugnummer> mag leeg "
                        "zijn, maar wel scheidingsteken opnemen."),
                    QStringLiteral("Tekstbestanden (*.txt *.csv);;Alle bestanden (*)"), 460, 240,
                    parent),
      m_pool(pool) {
    // One character, ':' by default; its text is converted with NaarPool when Analyseer runs, so a
    // new separator counts from the next analysis on.
    m_scheiding = new QLineEdit(QStringLiteral(":"), this);
    m_scheiding->setObjectName(QStringLiteral("edt_scheidingsteken"));
    m_scheiding->setMaxLength(1);
    // Room for three wide characters, enough for the single separator.
    m_scheiding->setFixedWidth(m_scheiding->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
    Afronden({{QStringLiteral("Scheidingsteken"), m_scheiding}});
}

Tfrm_importrenners::~Tfrm_importrenners() = default;

void Tfrm_importrenners::Open() {
    // Each opening takes a fresh snapshot and drops the last outcome, so Verslag stays empty until
    // a file is analysed.
    m_momentopname =
        std::make_unique<Momentopname>(Momentopname{m_pool.Wielrenners, m_pool.Ploegen});
    m_uitkomst.reset();
}

MogelijkeFout Tfrm_importrenners::Analyseer(const std::filesystem::path& bestand) {
    // The outcome is kept for Verslag; only its error goes back to the dialog.
    m_uitkomst = std::make_unique<ImportUitkomst>(
        ImporteerBestand(m_pool, bestand, NaarPool(m_scheiding->text())));
    return m_uitkomst->fout;
}

// Empty before any analysis; otherwise the report lines, only the problem lines when
// alleenProblemen is set.
std::vector<std::string> Tfrm_importrenners::Verslag(bool alleenProblemen) const {
    if (!m_uitkomst)
        return {};
    return VerslagTekst(*m_uitkomst, alleenProblemen);
}

bool Tfrm_importrenners::Bewaar() {
    // A backup of the files as they were before the import, when it changed anything.
    const bool veranderd =
        m_momentopname &&
        (BeeldTabel(m_momentopname->wielrenners) != BeeldTabel(m_pool.Wielrenners) ||
         BeeldTabel(m_momentopname->ploegen) != BeeldTabel(m_pool.Ploegen));
    // A refused or failed backup stops the save, and the dialog stays open.
    if (veranderd && !MaakReservekopieVoor(this, m_pool, Aanleiding::Import))
        return false;
    // Both files or neither: a failed save keeps the dialog open with what was read.
    const MogelijkeFout fout =
        SchrijfInDataMap(m_pool, {{PloegenBestand(m_pool), BeeldTabel(m_pool.Ploegen)},
                                  {WielrennersBestand(m_pool), BeeldTabel(m_pool.Wielrenners)}});
    if (!GeenFout(this, fout))
        return false;
    // Dropping the snapshot after a good save means a later Herstel leaves the saved tables alone.
    m_momentopname.reset();
    return true;
}

void Tfrm_importrenners::Herstel() {
    // With no snapshot (never opened, or already saved) there is nothing to put back.
    if (m_momentopname) {
        m_pool.Wielrenners = m_momentopname->wielrenners;
        m_pool.Ploegen = m_momentopname->ploegen;
        m_momentopname.reset();
    }
}

} // namespace koersgok
