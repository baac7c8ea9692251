#include "pool/sorteren.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace koersgok {

bool HeeftVolgorde(int k) {
    return (k >= 1 && k <= 25) || (k >= 51 && k <= 75) || (k >= 101 && k <= 110) || k == 115 ||
           k == 120 || k == 130 || k == 140 || k == 150 || k == 160;
}

std::int64_t SleutelWaarde(const TUitslag& u, int k) {
    if (k >= 1 && k <= 25)
        return u.Punten[k];
    if (k >= 51 && k <= 75)
        return u.Geld[k - 50];
    if (k >= 101 && k <= 110)
        return u.Extra[k - 100];
    switch (k) {
    case 115:
        return u.TotaalExtra;
    case 120:
        return u.TotaalPunten;
    case 130:
        return u.TotaalGeld;
    case 140:
        return u.Totaal;
    case 150:
        return u.GeldEind;
    case 160:
        return std::int64_t{u.TotaalGeld} + u.GeldEind;
    default:
        return 0;
    }
}

void SorteerVolgorde(std::vector<int>& volgorde, const TUitslag* rows, int sleutel) {
    if (!HeeftVolgorde(sleutel))
        return;
    // Sort on (in use, value) with the current position as the tie-breaker: a plain sort
    // of 16-byte items, stable by construction.
    struct Item {
        std::int64_t waarde;
        int positie;
        int rij;
    };
    std::vector<Item> items(volgorde.size());
    bool gesorteerd = true;
    for (std::size_t i = 0; i < volgorde.size(); ++i) {
        const TUitslag& u = rows[volgorde[i]];
        // In-use rows get a large offset so that they stay above unused ones.
        const std::int64_t inGebruik = u.Deelnemer >= 1 ? (std::int64_t{1} << 40) : 0;
        items[i] = {inGebruik + SleutelWaarde(u, sleutel), static_cast<int>(i), volgorde[i]};
        if (i > 0 && items[i].waarde > items[i - 1].waarde)
            gesorteerd = false;
    }
    if (gesorteerd)
        return;
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.waarde != b.waarde ? a.waarde > b.waarde : a.positie < b.positie;
    });
    for (std::size_t i = 0; i < volgorde.size(); ++i)
        volgorde[i] = items[i].rij;
}

void SorteerUitslagen(Poule& p, int sleutel) {
    if (!HeeftVolgorde(sleutel))
        return;
    std::vector<int> volgorde(MaxUitslagen);
    for (int i = 0; i < MaxUitslagen; ++i)
        volgorde[static_cast<std::size_t>(i)] = i;
    SorteerVolgorde(volgorde, p.Uitslagen.slots.data(), sleutel);
    bool veranderd = false;
    for (int i = 0; i < MaxUitslagen && !veranderd; ++i)
        veranderd = volgorde[static_cast<std::size_t>(i)] != i;
    if (!veranderd)
        return;
    auto kopie = std::make_unique<Tabel<TUitslag, MaxUitslagen>>(p.Uitslagen);
    for (int i = 0; i < MaxUitslagen; ++i)
        std::memcpy(&p.Uitslagen.slots[static_cast<std::size_t>(i)],
                    &kopie->slots[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(i)])],
                    sizeof(TUitslag));
}

} // namespace koersgok
