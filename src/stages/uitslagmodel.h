#pragma once
// The stage dialog's grid of places: one row per place, its number in the first column and
// its rider "Naam (Ploeg)" in the second, over the rider slots the window keeps per place.
// Nothing is edited in the view: the window changes the slots and says which rows changed.

// The pool headers come before Qt's: Qt's `slots` macro would eat the tables' member.
#include "pool/poule.h"

#include <QAbstractTableModel>
#include <vector>

namespace koersgok {

class UitslagModel final : public QAbstractTableModel {
public:
    enum Kolom { KolomPlaats = 0, KolomRenner = 1 };

    // renners belongs to the window and outlives the model: the slot per place, 0 for empty.
    UitslagModel(const Poule& pool, const std::vector<int>& renners, QObject* parent = nullptr);

    // The window gave the places a new number of rows.
    void Herlaad();
    // The window changed the rider of row rij, or of every row (-1).
    void Gewijzigd(int rij = -1);

    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const Poule& m_pool;
    const std::vector<int>& m_renners;
};

} // namespace koersgok
