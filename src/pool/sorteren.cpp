/*
 * Orders the rows of a pool's score table by one sort key, largest value first. HeeftVolgorde says
 * which keys order the table. SleutelWaarde reads a row's value for a key. SorteerVolgorde sorts a
 * list of row numbers by that value with a stable radix sort. SorteerUitslagen sorts the row
 * numbers of Poule::Uitslagen and, only when the order changed, rewrites the records in the new
 * order from a snapshot.
 */
#include "pool/sorteren.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace koersgok {

bool HeeftVolgorde(int k) {
    using namespace SorteerSleutel;
    return (k >= EtappePunten(1) && k <= EtappePunten(MaxEtappes)) ||
           (k >= EtappeGeld(1) && k <= EtappeGeld(MaxEtappes)) ||
           (k >= ExtraPunten(1) && k <= ExtraPunten(MaxVragen)) || k == TotaalExtra ||
           k == TotaalPunten || k == TotaalGeld || k == Totaal || k == GeldEind || k == GeldAlles;
}

// The stage and question keys index the arrays by stage or question number, not from zero: for
// example, key EtappeGeld(3) reads Geld[3]. Keys that do not order the table give 0.
std::int64_t SleutelWaarde(const TUitslag& u, int k) {
    using namespace SorteerSleutel;
    if (k >= EtappePunten(1) && k <= EtappePunten(MaxEtappes))
        return u.Punten[k - EtappePunten(0)];
    if (k >= EtappeGeld(1) && k <= EtappeGeld(MaxEtappes))
        return u.Geld[k - EtappeGeld(0)];
    if (k >= ExtraPunten(1) && k <= ExtraPunten(MaxVragen))
        return u.Extra[k - ExtraPunten(0)];
    switch (k) {
    case TotaalExtra:
        return u.TotaalExtra;
    case TotaalPunten:
        return u.TotaalPunten;
    case TotaalGeld:
        return u.TotaalGeld;
    case Totaal:
        return u.Totaal;
    case GeldEind:
        return u.GeldEind;
    case GeldAlles:
        // Widened to 64 bits before the addition, so the sum is computed in 64 bits.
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
    // The bits in which the keys differ: a digit without such bits needs no pass.
    std::uint64_t ergens = 0, overal = ~std::uint64_t{0};
    for (std::size_t i = 0; i < n; ++i) {
        const TUitslag& u = rows[volgorde[i]];
        // In-use rows get 2^40 added and the value is shifted up by 2^39, so k is non-negative.
        // Example: an in-use row with value 5 gets k = 2^40+2^39+5.
        const std::uint64_t k =
            (u.Deelnemer >= 1 ? std::uint64_t{1} << 40 : 0) +
            static_cast<std::uint64_t>(SleutelWaarde(u, sleutel) + (std::int64_t{1} << 39));
        // Subtracting from 2^41-1 turns descending k into ascending keys. The row with value 5
        // gets key 2^39-6 and one with value 3 gets 2^39-4, so 5 comes first. An unused row with
        // value 0 gets 2^40+2^39-1, above every in-use key.
        sleutels[i] = Bereik - 1 - k;
        ergens |= sleutels[i];
        overal &= sleutels[i];
        if (i > 0 && sleutels[i] < sleutels[i - 1])
            gesorteerd = false;
    }
    // Keys that are already non-decreasing leave volgorde as it came, which is also what a stable
    // sort would give.
    if (gesorteerd)
        return;
    // Six 8-bit digits cover 48 bits, enough for the 41-bit keys. Each pass sorts by one digit,
    // from the lowest to the highest, keeping the order of the last pass among equal digits.
    for (int cijfer = 0; cijfer < 6; ++cijfer) {
        const int schuif = 8 * cijfer;
        // ergens ^ overal has a bit set only where some keys have it and others do not.
        if ((((ergens ^ overal) >> schuif) & 0xFF) == 0)
            continue; // every key has the same digit here
        // Counts are kept one slot higher, so after the prefix sum telling[d] is the first output
        // position for digit d.
        std::size_t telling[257] = {};
        for (std::size_t i = 0; i < n; ++i)
            ++telling[((sleutels[i] >> schuif) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b)
            telling[b + 1] += telling[b];
        // Walking the input in order and post-incrementing the slot places equal digits in their
        // old order, which keeps the sort stable.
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
    const int n = p.Uitslagen.Grootte();
    std::vector<int> volgorde(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        volgorde[static_cast<std::size_t>(i)] = i;
    // The positions in volgorde are record indices, so rows here is the records array itself.
    SorteerVolgorde(volgorde, p.Uitslagen.records.data(), sleutel);
    bool veranderd = false;
    for (int i = 0; i < n && !veranderd; ++i)
        veranderd = volgorde[static_cast<std::size_t>(i)] != i;
    if (!veranderd)
        return;
    // A snapshot is needed because the rows move among themselves; copying in place would
    // overwrite rows still to be read.
    const std::vector<TUitslag> kopie = p.Uitslagen.records;
    for (int i = 0; i < n; ++i)
        std::memcpy(static_cast<void*>(&p.Uitslagen.records[static_cast<std::size_t>(i)]),
                    &kopie[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(i)])],
                    sizeof(TUitslag));
}

} // namespace koersgok
