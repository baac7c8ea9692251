/*
 * Adds editing to the two-column base. The number of rows is the smaller of the label and text
 * counts; the label column reads m_labels, and the text column reads and writes the window's
 * strings through the span, converting between Qt text and pool text.
 */
#include "invoer/roostermodel.h"

#include <algorithm>

#include "platform/tekst_qt.h"

namespace koersgok {

RoosterModel::RoosterModel(QString kopLabel, QString kopTekst, QStringList labels,
                           std::span<std::string> teksten, QObject* parent)
    : TweeKolommenModel(std::move(kopLabel), std::move(kopTekst), true, parent),
      m_labels(std::move(labels)), m_teksten(teksten) {}

int RoosterModel::rowCount(const QModelIndex& ouder) const {
    if (ouder.isValid())
        return 0;
    // Taking the smaller count keeps both Tekst and setData within m_labels and the span.
    return static_cast<int>(std::min<std::size_t>(m_labels.size(), m_teksten.size()));
}

QString RoosterModel::Tekst(int rij, int kolom) const {
    return kolom == KolomLabel ? m_labels[rij] : NaarQt(m_teksten[static_cast<std::size_t>(rij)]);
}

QVariant RoosterModel::data(const QModelIndex& index, int rol) const {
    // Labels and rows out of range fall to the base, which gives the display text and the button
    // colour.
    if (!index.isValid() || index.row() >= rowCount() || index.column() != KolomTekst)
        return TweeKolommenModel::data(index, rol);
    // The edit role hands the editor the current text.
    if (rol == Qt::EditRole)
        return Tekst(index.row(), index.column());
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return TweeKolommenModel::data(index, rol);
}

bool RoosterModel::setData(const QModelIndex& index, const QVariant& waarde, int rol) {
    if (rol != Qt::EditRole || !index.isValid() || index.column() != KolomTekst ||
        index.row() >= rowCount())
        return false;
    std::string tekst = NaarPool(waarde.toString());
    std::string& cel = m_teksten[static_cast<std::size_t>(index.row())];
    // Only a real change is signalled, through Gewijzigd for that row. An unchanged value still
    // returns true, because the edit was accepted.
    if (tekst != cel) {
        cel = std::move(tekst);
        Gewijzigd(index.row());
    }
    return true;
}

Qt::ItemFlags RoosterModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The label column is enabled only, so it can be neither selected nor edited.
    if (index.column() == KolomLabel)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace koersgok
