/*
 * Supplies the fixed two columns, their headings, the display text from the derived Tekst and the
 * caption colour. The window calls Herlaad after it replaces the rows and Gewijzigd after it
 * changes values.
 */
#include "invoer/tweekolommenmodel.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

namespace koersgok {

TweeKolommenModel::TweeKolommenModel(QString kopLabel, QString kopTekst, bool knopKleur,
                                     QObject* parent)
    : QAbstractTableModel(parent), m_kopLabel(std::move(kopLabel)), m_kopTekst(std::move(kopTekst)),
      m_knopKleur(knopKleur) {}

void TweeKolommenModel::Herlaad() {
    // An empty reset makes views ask again for rowCount and every cell, which a change in the
    // number of rows needs.
    beginResetModel();
    endResetModel();
}

void TweeKolommenModel::Gewijzigd(int rij) {
    // Example: rij -1 over 5 rows gives rows 0..4, and rij 2 gives 2..2. An empty model, or a rij
    // at or beyond rowCount, emits nothing. Only the text column is reported.
    const int van = rij < 0 ? 0 : rij;
    const int tot = rij < 0 ? rowCount() - 1 : rij;
    if (van <= tot && tot < rowCount())
        Q_EMIT dataChanged(index(van, KolomTekst), index(tot, KolomTekst), {Qt::DisplayRole});
}

int TweeKolommenModel::columnCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : 2;
}

QVariant TweeKolommenModel::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (rol == Qt::DisplayRole)
        return Tekst(index.row(), index.column());
    // The brush comes from the application palette at the moment of asking.
    if (rol == Qt::BackgroundRole && m_knopKleur && index.column() == KolomLabel)
        return QGuiApplication::palette().brush(QPalette::Button);
    return {};
}

QVariant TweeKolommenModel::headerData(int sectie, Qt::Orientation richting, int rol) const {
    if (richting != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    if (sectie == KolomLabel)
        return m_kopLabel;
    // Any other section has no heading.
    return sectie == KolomTekst ? QVariant(m_kopTekst) : QVariant();
}

Qt::ItemFlags TweeKolommenModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace koersgok
