#pragma once
// The stage dialog's grid of places: one row per place, its number in the first column and
// its rider "Naam (Ploeg)" in the second, over the rider slots the window keeps per place.
// Nothing is edited in the view: the window changes the slots and says which rows changed
// (Herlaad for another number of places, Gewijzigd for riders).

#include "pool/poule.h"

#include "invoer/tweekolommenmodel.h"
#include <vector>

namespace koersgok {

class UitslagModel final : public TweeKolommenModel {
public:
    enum Kolom { KolomPlaats = KolomLabel, KolomRenner = KolomTekst };

    // renners belongs to the window and outlives the model: the slot per place, 0 for empty.
    UitslagModel(const Poule& pool, const std::vector<int>& renners, QObject* parent = nullptr);

    int rowCount(const QModelIndex& ouder = {}) const override;

private:
    QString Tekst(int rij, int kolom) const override;

    const Poule& m_pool;
    const std::vector<int>& m_renners;
};

} // namespace koersgok
