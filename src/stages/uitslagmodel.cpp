#include "stages/uitslagmodel.h"

#include "platform/tekst_qt.h"
#include "stages/etappeuitslag_regels.h"

namespace koersgok {

UitslagModel::UitslagModel(const Poule& pool, const std::vector<int>& renners, QObject* parent)
    : TweeKolommenModel(QStringLiteral("Plaats"), QStringLiteral("Renner"), false, parent),
      m_pool(pool), m_renners(renners) {}

int UitslagModel::rowCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : static_cast<int>(m_renners.size());
}

QString UitslagModel::Tekst(int rij, int kolom) const {
    if (kolom == KolomPlaats)
        return QString::number(rij + 1);
    return NaarQt(PlaatsTekst(m_pool, m_renners[static_cast<std::size_t>(rij)]));
}

} // namespace koersgok
