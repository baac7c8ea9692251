#pragma once
// The stage dialog's grid of places: one row per place, its number in the first column and
// its rider "Naam (Ploeg)" in the second. The model holds the rider slot per place; the
// window changes the places through it, and the view follows each change.

#include "invoer/tweekolommenmodel.h"
#include "pool/poule.h"

#include <vector>

namespace koersgok {

class UitslagModel final : public TweeKolommenModel {
public:
    enum Kolom { KolomPlaats = KolomLabel, KolomRenner = KolomTekst };

    explicit UitslagModel(const Poule& pool, QObject* parent = nullptr);

    int rowCount(const QModelIndex& ouder = {}) const override;

    // The rider slot per place, 0 for an empty place.
    const std::vector<int>& Renners() const { return m_renners; }
    // n places, all empty.
    void ZetAantal(int n);
    // The places take these riders in order; places beyond them are empty, and riders beyond
    // the places are left out (the number of places stays).
    void Zet(const std::vector<int>& renners);
    // Puts rider slot renner on the place of row rij: false (nothing changes) when there is
    // no such row or another place holds him already (see PlaatsRenner).
    bool Plaats(int rij, int renner);
    // Empties the place of row rij (a row outside the grid is ignored).
    void Leeg(int rij);

private:
    // The window never signals changes itself: every change goes through the model.
    using TweeKolommenModel::Gewijzigd;
    using TweeKolommenModel::Herlaad;

    QString Tekst(int rij, int kolom) const override;

    const Poule& m_pool;
    std::vector<int> m_renners;
};

} // namespace koersgok
