#include "invoer/antwoordenmodel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

#include "platform/tekst_qt.h"

namespace koersgok {

AntwoordenModel::AntwoordenModel(const std::vector<VraagRij>& rijen,
                                 std::vector<std::string>& cellen, QObject* parent)
    : QAbstractTableModel(parent), m_rijen(rijen), m_cellen(cellen) {}

void AntwoordenModel::Herlaad() {
    beginResetModel();
    endResetModel();
}

void AntwoordenModel::CellenGewijzigd() {
    if (rowCount() > 0)
        emit dataChanged(index(0, KolomAntwoord), index(rowCount() - 1, KolomAntwoord),
                         {Qt::DisplayRole});
}

void AntwoordenModel::ZetAntwoord(int rij, std::string tekst) {
    if (rij < 0 || rij >= rowCount())
        return;
    if (m_cellen.size() < m_rijen.size())
        m_cellen.resize(m_rijen.size());
    m_cellen[static_cast<std::size_t>(rij)] = std::move(tekst);
    const QModelIndex cel = index(rij, KolomAntwoord);
    emit dataChanged(cel, cel, {Qt::DisplayRole});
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
    return ouder.isValid() ? 0 : static_cast<int>(m_rijen.size());
}

int AntwoordenModel::columnCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : 2;
}

QVariant AntwoordenModel::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (rol == Qt::DisplayRole)
        return index.column() == KolomVraag
                   ? NaarQt(m_rijen[static_cast<std::size_t>(index.row())].tekst)
                   : NaarQt(Antwoord(index.row()));
    // The questions look like captions, the answers like fields.
    if (rol == Qt::BackgroundRole && index.column() == KolomVraag)
        return QGuiApplication::palette().brush(QPalette::Button);
    return {};
}

QVariant AntwoordenModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (richting != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    return sectie == KolomVraag ? QStringLiteral("Vraag") : QStringLiteral("Antwoord");
}

Qt::ItemFlags AntwoordenModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace koersgok
