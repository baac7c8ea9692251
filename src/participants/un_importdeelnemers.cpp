/*
 * Reads participants from a CSV or Excel file into the pool and can undo that read until it is
 * saved. Open reads who paid and takes a snapshot of the participants and the payments. Each
 * Analyseer first puts that snapshot back and then imports the file into the live pool, keeping
 * the outcome for Verslag. Bewaar writes the result, while Herstel restores the snapshot. Open
 * must come first; otherwise nothing is restored.
 */
#include "participants/un_importdeelnemers.h"

#include "platform/dialogen.h"
#include "platform/reservekopie_vraag.h"
#include "rapport/xlsxlezer.h"

namespace koersgok {

// Copies of the participants and the payments as they were when the dialog opened.
struct Tfrm_importdeelnemers::Momentopname {
    decltype(Poule::Deelnemers) deelnemers;
    Betalingen betaald;
};

Tfrm_importdeelnemers::Tfrm_importdeelnemers(Poule& pool, QWidget* parent)
    : ImportDialoog(
          "Tfrm_importdeelnemers", QStringLiteral("Importeren deelnemers"), 38,
          QStringLiteral("Geef het bestand op (CSV of Excel) waaruit de deelnemers gelezen moeten "
                         "worden. De eerste regel met een kolom \"Naam\" noemt de kolommen, zoals "
                         "de uitvoer van de deelnemerslijst ze noemt: Naam, Adres 1, Adres 2, "
                         "E-mail, Inleg betaald, Renner 1.., Reserve 1.., Vraag 1..; andere "
                         "kolommen worden overgeslagen. Een deelnemer met een naam die al bestaat "
                         "wordt niet nog eens toegevoegd."),
          QStringLiteral("Rekenbladen (*.csv *.xlsx *.txt);;Alle bestanden (*)"), 520, 260, parent),
      m_pool(pool) {
    Afronden();
}

Tfrm_importdeelnemers::~Tfrm_importdeelnemers() = default;

void Tfrm_importdeelnemers::Open() {
    const GelezenBetalingen gelezen = LeesBetalingen(m_pool);
    // A payment read error is kept rather than shown here; Analyseer returns it on every run.
    m_betaaldFout = gelezen.fout;
    m_betaald = gelezen.betalingen;
    // The snapshot is taken even when the payments could not be read, so Herstel still has
    // something to restore.
    m_momentopname = std::make_unique<Momentopname>(Momentopname{m_pool.Deelnemers, m_betaald});
    m_uitkomst.reset();
}

void Tfrm_importdeelnemers::ZetTerug() {
    // Before Open, and after Bewaar or Herstel, there is no snapshot and the pool is left as it
    // is.
    if (!m_momentopname)
        return;
    m_pool.Deelnemers = m_momentopname->deelnemers;
    m_betaald = m_momentopname->betaald;
}

MogelijkeFout Tfrm_importdeelnemers::Analyseer(const std::filesystem::path& bestand) {
    // Each run starts from the pool as it was, so that a second file replaces the first.
    ZetTerug();
    m_uitkomst.reset();
    // Without readable payments no file is read and no outcome is kept, so Verslag returns nothing
    // and Bewaar writes nothing.
    if (m_betaaldFout)
        return m_betaaldFout;
    const GelezenBlad blad = LeesRekenbladBestand(bestand);
    m_uitkomst = std::make_unique<DeelnemerImport>();
    if (blad.gelezen)
        *m_uitkomst = ImporteerDeelnemers(m_pool, m_betaald, blad.blad);
    else
        m_uitkomst->meldingen = blad.meldingen;
    return blad.fout;
}

std::vector<std::string> Tfrm_importdeelnemers::Verslag(bool alleenProblemen) const {
    if (!m_uitkomst)
        return {};
    return DeelnemerImportVerslag(*m_uitkomst, alleenProblemen);
}

bool Tfrm_importdeelnemers::Bewaar() {
    // The import is written only when at least one participant was added; otherwise OK just closes
    // and nothing is written.
    const bool veranderd = m_uitkomst && m_uitkomst->Aantal(DeelnemerUitkomst::Toegevoegd) > 0;
    if (veranderd) {
        // A backup of the files as they were before the import.
        if (!MaakReservekopieVoor(this, m_pool, Aanleiding::Import))
            return false;
        // A failed save keeps the dialog open with what was read.
        if (!GeenFout(this, SlaDeelnemerImportOp(m_pool, m_betaald, *m_uitkomst)))
            return false;
    }
    // Dropping the snapshot makes any later ZetTerug a no-op, so the saved import is not rolled
    // back.
    m_momentopname.reset();
    return true;
}

void Tfrm_importdeelnemers::Herstel() {
    ZetTerug();
    m_momentopname.reset();
}

} // namespace koersgok
