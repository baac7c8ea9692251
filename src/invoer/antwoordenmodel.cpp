/*
 * Shows the window's question rows and answer cells as a two-column table, with the question text
 * on the left and the answer from the matching cell on the right. Writes go straight into the
 * window's cell vector.
 */
#include "invoer/antwoordenmodel.h"

#include "platform/tekst_qt.h"

namespace koersgok {

// The questions look like captions, the answers like fields.
AntwoordenModel::AntwoordenModel(const std::vector<VraagRij>& rijen,
                                 std::vector<std::string>& cellen, QObject* parent)
    : TweeKolommenModel(QStringLiteral("Vraag"), QStringLiteral("Antwoord"), true, parent),
      m_rijen(rijen), m_cellen(cellen) {}

void AntwoordenModel::ZetAntwoord(int rij, std::string tekst) {
    if (rij < 0 || rij >= rowCount())
        return;
    // The cell vector may be shorter than the rows, and Antwoord reads a missing cell as empty.
    // Growing it here lets any valid row be written: with 5 rows and 3 cells, the vector becomes 5
    // cells before row 4 is set.
    if (m_cellen.size() < m_rijen.size())
        m_cellen.resize(m_rijen.size());
    m_cellen[static_cast<std::size_t>(rij)] = std::move(tekst);
    Gewijzigd(rij);
}

std::string AntwoordenModel::Antwoord(int rij) const {
    if (rij < 0 || rij >= rowCount() || static_cast<std::size_t>(rij) >= m_cellen.size())
        return {};
    return m_cellen[static_cast<std::size_t>(rij)];
}

int AntwoordenModel::Soort(int rij) const {
    if (rij < 0 || rij >= rowCount())
        return -1;
    return m_rijen[static_cast<std::size_t>(rij)].soort;
}

int AntwoordenModel::rowCount(const QModelIndex& ouder) const {
    // The table is flat: only the invisible root has rows, so a nested index reports zero.
    return ouder.isValid() ? 0 : static_cast<int>(m_rijen.size());
}

QString AntwoordenModel::Tekst(int rij, int kolom) const {
    // The answer column goes through Antwoord, so a row past the end of the cell vector shows
    // empty.
    return kolom == KolomVraag ? NaarQt(m_rijen[static_cast<std::size_t>(rij)].tekst)
                               : NaarQt(Antwoord(rij));
}

} // namespace koersgok
