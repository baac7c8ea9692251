#include "invoer/roostermodel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "platform/tekst_qt.h"

namespace koersgok {

RoosterModel::RoosterModel(QStringList koppen, QStringList labels, std::span<std::string> teksten,
                           QObject* parent)
    : QAbstractTableModel(parent), m_koppen(std::move(koppen)), m_labels(std::move(labels)),
      m_teksten(teksten) {}

void RoosterModel::Herlaad() {
    beginResetModel();
    endResetModel();
}

int RoosterModel::rowCount(const QModelIndex& ouder) const {
    if (ouder.isValid())
        return 0;
    return static_cast<int>(std::min<std::size_t>(m_labels.size(), m_teksten.size()));
}

int RoosterModel::columnCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : 2;
}

QVariant RoosterModel::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const bool label = index.column() == KolomLabel;
    switch (rol) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return label ? m_labels[index.row()]
                     : NaarQt(m_teksten[static_cast<std::size_t>(index.row())]);
    case Qt::BackgroundRole:
        if (label)
            return QGuiApplication::palette().brush(QPalette::Button);
        return {};
    case Qt::TextAlignmentRole:
        if (!label)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool RoosterModel::setData(const QModelIndex& index, const QVariant& waarde, int rol) {
    if (rol != Qt::EditRole || !index.isValid() || index.column() != KolomTekst ||
        index.row() >= rowCount())
        return false;
    std::string tekst = NaarPool(waarde.toString());
    std::string& cel = m_teksten[static_cast<std::size_t>(index.row())];
    if (tekst == cel)
        return true;
    cel = std::move(tekst);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

QVariant RoosterModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (richting != Qt::Horizontal || rol != Qt::DisplayRole || sectie < 0 ||
        sectie >= m_koppen.size())
        return {};
    return m_koppen[sectie];
}

Qt::ItemFlags RoosterModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == KolomLabel)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace koersgok
