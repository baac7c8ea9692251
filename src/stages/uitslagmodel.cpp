#include "stages/uitslagmodel.h"

#include "platform/tekst_qt.h"
#include "stages/etappeuitslag_regels.h"

namespace koersgok {

UitslagModel::UitslagModel(const Poule& pool, const std::vector<int>& renners, QObject* parent)
    : QAbstractTableModel(parent), m_pool(pool), m_renners(renners) {}

void UitslagModel::Herlaad() {
    beginResetModel();
    endResetModel();
}

void UitslagModel::Gewijzigd(int rij) {
    const int van = rij < 0 ? 0 : rij;
    const int tot = rij < 0 ? rowCount() - 1 : rij;
    if (van <= tot && tot < rowCount())
        emit dataChanged(index(van, KolomRenner), index(tot, KolomRenner), {Qt::DisplayRole});
}

int UitslagModel::rowCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : static_cast<int>(m_renners.size());
}

int UitslagModel::columnCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : 2;
}

QVariant UitslagModel::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || index.row() >= rowCount() || rol != Qt::DisplayRole)
        return {};
    if (index.column() == KolomPlaats)
        return QString::number(index.row() + 1);
    return NaarQt(PlaatsTekst(m_pool, m_renners[static_cast<std::size_t>(index.row())]));
}

QVariant UitslagModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (richting != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    return sectie == KolomPlaats ? QStringLiteral("Plaats") : QStringLiteral("Renner");
}

Qt::ItemFlags UitslagModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace koersgok
