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
    // A stable LSD radix sort on one unsigned key per row whose ascending order is the wanted
    // order: rows in use first, then the value descending. Values are at most 33 bits wide.
    constexpr std::uint64_t Bereik = std::uint64_t{1} << 41;
    const std::size_t n = volgorde.size();
    std::vector<std::uint64_t> sleutels(n), sleutels2(n);
    std::vector<int> volgorde2(n);
    bool gesorteerd = true;
    for (std::size_t i = 0; i < n; ++i) {
        const TUitslag& u = rows[volgorde[i]];
        const std::uint64_t k =
            (u.Deelnemer >= 1 ? std::uint64_t{1} << 40 : 0) +
            static_cast<std::uint64_t>(SleutelWaarde(u, sleutel) + (std::int64_t{1} << 39));
        sleutels[i] = Bereik - 1 - k;
        if (i > 0 && sleutels[i] < sleutels[i - 1])
            gesorteerd = false;
    }
    if (gesorteerd)
        return;
    for (int cijfer = 0; cijfer < 6; ++cijfer) {
        const int schuif = 8 * cijfer;
        std::size_t telling[257] = {};
        for (std::size_t i = 0; i < n; ++i)
            ++telling[((sleutels[i] >> schuif) & 0xFF) + 1];
        if (telling[((sleutels[0] >> schuif) & 0xFF) + 1] == n)
            continue; // every key has the same digit here
        for (int b = 0; b < 256; ++b)
            telling[b + 1] += telling[b];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t doel = telling[(sleutels[i] >> schuif) & 0xFF]++;
            sleutels2[doel] = sleutels[i];
            volgorde2[doel] = volgorde[i];
        }
        sleutels.swap(sleutels2);
        volgorde.swap(volgorde2);
    }
}

void SorteerUitslagen(Poule& p, int sleutel) {
    if (!HeeftVolgorde(sleutel))
        return;
    std::vector<int> volgorde(MaxUitslagen);
    for (int i = 0; i < MaxUitslagen; ++i)
        volgorde[static_cast<std::size_t>(i)] = i;
    SorteerVolgorde(volgorde, p.Uitslagen.records.data(), sleutel);
    bool veranderd = false;
    for (int i = 0; i < MaxUitslagen && !veranderd; ++i)
        veranderd = volgorde[static_cast<std::size_t>(i)] != i;
    if (!veranderd)
        return;
    auto kopie = std::make_unique<Tabel<TUitslag, MaxUitslagen>>(p.Uitslagen);
    for (int i = 0; i < MaxUitslagen; ++i)
        std::memcpy(&p.Uitslagen.records[static_cast<std::size_t>(i)],
                    &kopie->records[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(i)])],
                    sizeof(TUitslag));
}

} // namespace koersgok
