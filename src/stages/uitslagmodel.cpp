/*
 * Keeps one rider slot per place for a two-column table, with 0 for an empty place, and shows each
 * row as its place number and the rider text that the pool gives for the slot. ZetAantal is the
 * only way to change the number of rows, and it reloads the whole model; Zet, Plaats and Leeg
 * change slots in place and signal the change.
 */
#include "stages/uitslagmodel.h"

#include "platform/tekst_qt.h"
#include "stages/etappeuitslag_regels.h"

namespace koersgok {

UitslagModel::UitslagModel(const Poule& pool, QObject* parent)
    : TweeKolommenModel(QStringLiteral("Plaats"), QStringLiteral("Renner"), false, parent),
      m_pool(pool) {}

int UitslagModel::rowCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : static_cast<int>(m_renners.size());
}

void UitslagModel::ZetAantal(int n) {
    m_renners.assign(static_cast<std::size_t>(std::max(0, n)), 0);
    Herlaad();
}

void UitslagModel::Zet(const std::vector<int>& renners) {
    // Missing, zero or negative input slots become empty places, and the loop never runs past the
    // current number of places.
    for (std::size_t k = 0; k < m_renners.size(); ++k)
        m_renners[k] = k < renners.size() && renners[k] > 0 ? renners[k] : 0;
    Gewijzigd();
}

bool UitslagModel::Plaats(int rij, int renner) {
    if (!PlaatsRenner(m_renners, rij, renner))
        return false;
    Gewijzigd(rij);
    return true;
}

void UitslagModel::Leeg(int rij) {
    if (rij < 0 || rij >= rowCount())
        return;
    m_renners[static_cast<std::size_t>(rij)] = 0;
    Gewijzigd(rij);
}

QString UitslagModel::Tekst(int rij, int kolom) const {
    if (kolom == KolomPlaats)
        return QString::number(rij + 1);
    return NaarQt(PlaatsTekst(m_pool, m_renners[static_cast<std::size_t>(rij)]));
}

} // namespace koersgok
