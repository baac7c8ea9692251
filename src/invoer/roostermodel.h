#pragma once
// The model of a grid "fixed label | editable text": one row per label, the label in the
// first column (a caption: not editable, not selectable, the button colour), the text in the
// second (editable, aligned right, as numbers are). The texts belong to the window, in its
// form struct (pool text); edits go straight into them and nothing is kept in the view.

#include <QAbstractTableModel>
#include <QStringList>
#include <span>
#include <string>

namespace koersgok {

class RoosterModel final : public QAbstractTableModel {
public:
    enum Kolom { KolomLabel = 0, KolomTekst = 1 };

    // koppen: the two column headings. teksten: one text per label, owned by the window and
    // outliving the model; only as many as there are labels are shown.
    RoosterModel(QStringList koppen, QStringList labels, std::span<std::string> teksten,
                 QObject* parent = nullptr);

    // The window replaced the texts.
    void Herlaad();

    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    bool setData(const QModelIndex& index, const QVariant& waarde, int rol) override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_koppen;
    QStringList m_labels;
    std::span<std::string> m_teksten;
};

} // namespace koersgok
