/*
 * Calculates the standings of a pool again, written out step by step. It recounts the occupied
 * teams, riders, stages and participants. It gives riders points for the first Etappewinnaars
 * places of each present stage, counts picks and extra-question choices, ranks riders and teams,
 * and scores each occupied participant into a compact row of Uitslagen. Before the pot is shared
 * for each stage and then for the final standings, Exchange sorts the rows in place; the money
 * therefore follows the rows, which carry their Deelnemer slot. Sums are taken in 64 bits and cut
 * to 32 bits by Wrap.
 */
#include "referentie.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "pool/tekst.h"

namespace koersgok::test {

namespace {

// Keeps the low 32 bits as a two's-complement value, so 2147483648 becomes -2147483648 and
// 4294967297 becomes 1.
std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// A whole number as the rules read it, written out literally: blanks, then an optional
// sign, then only digits up to the end of the text; out of 32 bits is no number (0).
int AlsGetal(const std::string& t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        i = i + 1;
    int teken = 1;
    if (i < t.size() && t[i] == '-') {
        teken = -1;
        i = i + 1;
    } else if (i < t.size() && t[i] == '+') {
        i = i + 1;
    }
    const std::string cijfers = t.substr(i);
    if (cijfers.empty())
        return 0;
    for (char c : cijfers)
        if (c < '0' || c > '9')
            return 0;
    // Leading zeros are dropped before the length check, so "-0042" gives -42 and a long run of
    // zeros is still a number. A trailing blank, as in "12 ", is not a digit and gives 0.
    const std::string zonderNullen =
        cijfers.substr(std::min(cijfers.find_first_not_of('0'), cijfers.size()));
    if (zonderNullen.size() > 10)
        return 0;
    const long long waarde = teken * std::stoll(zonderNullen.empty() ? "0" : zonderNullen);
    if (waarde < -2147483648LL || waarde > 2147483647LL)
        return 0;
    return static_cast<int>(waarde);
}

// A stage counts as present when its abbreviation is not empty after trimming on the right.
bool Aanwezig(const Poule& p, int s) {
    return !TrimRechts(p.Etappes[s].Afkorting.str()).empty();
}

// The sort key: stage points for k up to 25, the total for 140, and 0 for any other k.
std::int64_t Waarde(const TUitslag& u, int k) {
    if (k <= 25)
        return u.Punten[k];
    if (k == 140)
        return u.Totaal;
    return 0;
}

// A bubble sort, highest first, over every row up to Grootte, including empty ones. Rows swap only
// when the earlier one is strictly smaller, so equal keys keep their present order.
void Exchange(Poule& p, int k) {
    bool gewisseld = true;
    while (gewisseld) {
        gewisseld = false;
        for (int i = 2; i <= p.Uitslagen.Grootte(); ++i)
            if (Waarde(p.Uitslagen[i - 1], k) < Waarde(p.Uitslagen[i], k)) {
                std::swap(p.Uitslagen[i - 1], p.Uitslagen[i]);
                gewisseld = true;
            }
    }
}

// Takes the share as a percentage of the pot, spread over deler stages and g tied rows, in
// hundredths. For example, pot 50, share 20, deler 20 and g 1 give 50 / 100 * 20 / 20 / 1 * 100 =
// 50.
std::int32_t Amount(long double pot, long double share, long double deler, long double g) {
    long double x = pot / 100.0L;
    x = x * share;
    x = x / deler;
    x = x / g;
    x = x * 100.0L;
    return Wrap(static_cast<std::int64_t>(std::rint(x)));
}

// W counts the leading positive shares of places 1..25. A run of rows with equal values pools the
// shares of the places it covers, up to W, and splits them evenly. With shares 20, 15, 10 and
// values 30, 30, 10, rows 1 and 2 each get 35 / 2 and row 3 gets 10; rows past W get nothing.
// Share 27 goes to the rows tied with the last row. Share 26 goes to the tied run just above them,
// and to nobody when all rows tie.
template <class Get, class Add>
void Distribute(int n, const Reeks<std::int32_t, 1, 27>& A, long double pot, long double deler,
                Get val, Add add) {
    int W = 0;
    for (int i = 1; i <= 25; ++i) {
        if (A[i] <= 0)
            break;
        ++W;
    }
    int pos = 0, i = 1;
    while (i <= W && pos < n) {
        pos += 1;
        int g = 1;
        std::int64_t share = A[i];
        const std::int64_t value = val(pos);
        while (pos < n && val(pos + 1) == value) {
            pos += 1;
            g += 1;
            if (i < W) {
                i += 1;
                share += A[i];
            }
        }
        for (int r = pos - g + 1; r <= pos; ++r)
            add(r, Amount(pot, share, deler, g));
        i += 1;
    }
    if (A[27] > 0 && n > 0) {
        int g = 0;
        for (int r = n; r >= 1 && val(r) == val(n); --r)
            ++g;
        for (int r = n - g + 1; r <= n; ++r)
            add(r, Amount(pot, A[27], deler, g));
    }
    if (A[26] > 0 && n > 0) {
        int bottom = 0;
        for (int r = n; r >= 1 && val(r) == val(n); --r)
            ++bottom;
        const int last = n - bottom;
        if (last >= 1) {
            int g = 0;
            for (int r = last; r >= 1 && val(r) == val(last); --r)
                ++g;
            for (int r = last - g + 1; r <= last; ++r)
                add(r, Amount(pot, A[26], deler, g));
        }
    }
}

} // namespace

// Clamped so the loops stay within the 25 stage places and the 50 pick slots.
void ReferentieBerekening(Poule& p) {
    TSysteem& S = p.Systeem;
    const int EW = std::min(S.Etappewinnaars, 25);
    const int RPD = std::min(S.RennersPerDeelnemer, 50);

    WisUitslagen(p);
    // One score row per participant, and never fewer rows than Koersgok.Uit holds.
    int bezet = 0;
    for (int d = 1; d <= p.Deelnemers.Grootte(); ++d)
        if (!TrimRechts(p.Deelnemers[d].Naam.str()).empty())
            ++bezet;
    // Every occupied participant needs a row, and there are never fewer than 999 rows.
    p.Uitslagen.ZetGrootte(std::max(bezet, 999));
    S.AantalPloegen = 0;
    for (int t = 1; t <= 50; ++t)
        if (!TrimRechts(p.Ploegen[t].Naam.str()).empty())
            ++S.AantalPloegen;
    S.AantalWielrenners = 0;
    for (int r = 1; r <= 999; ++r) {
        if (!TrimRechts(p.Wielrenners[r].Naam.str()).empty())
            ++S.AantalWielrenners;
        for (int s = 0; s <= 25; ++s)
            p.Wielrenners[r].Punten[s] = 0;
    }

    S.AantalEtappes = 0;
    for (int s = 1; s <= 25; ++s) {
        if (!Aanwezig(p, s))
            continue;
        S.AantalEtappes += 1;
        // Each place adds S.Punten[pl] times the stage's Puntentelling. Rider numbers outside
        // 1..999 are skipped.
        for (int pl = 1; pl <= EW; ++pl) {
            const int r = p.Etappes[s].Uitslag[pl];
            if (r >= 1 && r <= 999)
                p.Wielrenners[r].Punten[s] =
                    Wrap(std::int64_t{p.Wielrenners[r].Punten[s]} +
                         std::int64_t{S.Punten[pl]} * p.Etappes[s].Puntentelling);
        }
    }

    for (int r = 1; r <= 999; ++r) {
        std::int64_t t = 0;
        for (int s = 1; s <= 25; ++s)
            t += p.Wielrenners[r].Punten[s];
        p.Wielrenners[r].Punten[0] = Wrap(t);
    }

    for (int r = 1; r <= 999; ++r) {
        p.Wielrenners[r].Gekozen = 0;
        for (int k = 1; k <= 10; ++k)
            p.Wielrenners[r].ExtraGekozen[k] = 0;
    }
    for (int d = 1; d <= p.Deelnemers.Grootte(); ++d) {
        const TDeelnemer& D = p.Deelnemers[d];
        if (TrimRechts(D.Naam.str()).empty())
            continue;
        for (int i = 1; i <= RPD; ++i)
            if (D.Renners[i] >= 1 && D.Renners[i] <= 999)
                p.Wielrenners[D.Renners[i]].Gekozen += 1;
        for (int k = 1; k <= 10; ++k)
            if (S.ExtraVragen[k].Soort == 0) {
                const int r = AlsGetal(D.Antwoorden[k].str());
                if (r >= 1 && r <= 999)
                    p.Wielrenners[r].ExtraGekozen[k] += 1;
            }
    }

    // Ranks: highest total first, equal totals in slot order.
    for (int r = 1; r <= 999; ++r) {
        int plaats = 1;
        for (int q = 1; q <= 999; ++q) {
            const int a = p.Wielrenners[q].Punten[0], b = p.Wielrenners[r].Punten[0];
            if (a > b || (a == b && q < r))
                ++plaats;
        }
        p.Wielrenners[r].Plaats = plaats;
    }
    for (int t = 1; t <= 50; ++t)
        p.Ploegen[t].Punten = 0;
    for (int r = 1; r <= 999; ++r) {
        const int t = p.Wielrenners[r].Ploeg;
        if (t >= 1 && t <= 50) {
            std::int64_t som = 0;
            for (int s = 1; s <= 25; ++s)
                som += p.Wielrenners[r].Punten[s];
            p.Ploegen[t].Punten = Wrap(p.Ploegen[t].Punten + som);
        }
    }
    for (int t = 1; t <= 50; ++t) {
        int plaats = 1;
        for (int q = 1; q <= 50; ++q) {
            const int a = p.Ploegen[q].Punten, b = p.Ploegen[t].Punten;
            if (a > b || (a == b && q < t))
                ++plaats;
        }
        p.Ploegen[t].Plaats = plaats;
    }

    int n = 0;
    S.AantalDeelnemers = 0;
    for (int d = 1; d <= p.Deelnemers.Grootte(); ++d) {
        const TDeelnemer& D = p.Deelnemers[d];
        if (TrimRechts(D.Naam.str()).empty())
            continue;
        n += 1;
        if (d <= 999) // the count stored in Koersgok.Sys is that of Koersgok.Gok
            S.AantalDeelnemers += 1;
        // n counts occupied participants in slot order, so rows 1..n are filled without gaps
        // whatever slots stand empty.
        TUitslag& U = p.Uitslagen[n];
        U.Deelnemer = d;
        for (int s = 1; s <= 25; ++s) {
            if (!Aanwezig(p, s))
                continue;
            for (int pl = 1; pl <= EW; ++pl) {
                const int r = p.Etappes[s].Uitslag[pl];
                if (r < 1 || r > 999)
                    continue;
                // Only the first RPD picks earn stage points; slots after them, where reserves
                // sit, do not.
                bool gekozen = false;
                for (int i = 1; i <= RPD; ++i)
                    gekozen = gekozen || D.Renners[i] == r;
                if (gekozen)
                    U.Punten[s] = Wrap(std::int64_t{U.Punten[s]} +
                                       std::int64_t{S.Punten[pl]} * p.Etappes[s].Puntentelling);
            }
        }
        for (int k = 1; k <= 10; ++k) {
            const TExtraVraag& V = S.ExtraVragen[k];
            if (TrimRechts(V.Omschrijving.str()).empty())
                continue;
            // An answer is right when both texts, trimmed on the right and passed through
            // HoofdlettersAZ, are equal. The key answer is only tested for emptiness before
            // trimming.
            if (V.Antwoord.str().size() != 0 && HoofdlettersAZ(TrimRechts(D.Antwoorden[k].str())) ==
                                                    HoofdlettersAZ(TrimRechts(V.Antwoord.str())))
                U.Extra[k] = V.Punten;
        }
        // Wrong-place points apply only when all three podium answers are set. They compare the
        // raw texts exactly and are added to any points already earned for the question.
        const std::string R1 = S.ExtraVragen[1].Antwoord.str(),
                          R2 = S.ExtraVragen[2].Antwoord.str(),
                          R3 = S.ExtraVragen[3].Antwoord.str();
        if (!TrimRechts(R1).empty() && !TrimRechts(R2).empty() && !TrimRechts(R3).empty()) {
            const std::string a1 = D.Antwoorden[1].str(), a2 = D.Antwoorden[2].str(),
                              a3 = D.Antwoorden[3].str();
            if (a1 == R2 || a1 == R3)
                U.Extra[1] += S.ExtraVragen[1].PuntenFoutePlaats;
            if (a2 == R1 || a2 == R3)
                U.Extra[2] += S.ExtraVragen[2].PuntenFoutePlaats;
            if (a3 == R1 || a3 == R2)
                U.Extra[3] += S.ExtraVragen[3].PuntenFoutePlaats;
        }
        std::int64_t te = 0;
        for (int k = 1; k <= 10; ++k)
            te += U.Extra[k];
        U.TotaalExtra = Wrap(te);
    }

    // For example, 7 participants at Inleg 500 give rint(7 * 5) = 35.
    long double pot =
        std::rint(static_cast<long double>(n) * (static_cast<long double>(S.Inleg) / 100.0L));
    // A count below 1 is treated as 1, so Amount never divides by zero.
    const long double deler = S.MeetellendeEtappes < 1 ? 1.0L : S.MeetellendeEtappes;
    // Unlike the earlier loops, this one stops at the first absent stage instead of skipping it.
    // Each stage's rows are sorted by that stage's points before its money is shared.
    for (int J = 1; J <= 25 && Aanwezig(p, J); ++J) {
        Exchange(p, J);
        Distribute(
            n, S.GeldEtappes, pot, deler,
            [&](int r) { return std::int64_t{p.Uitslagen[r].Punten[J]}; },
            [&](int r, std::int32_t c) {
                p.Uitslagen[r].Geld[J] = Wrap(std::int64_t{p.Uitslagen[r].Geld[J]} + c);
            });
    }
    // Totals are taken over every row, so empty rows end with zeros.
    for (int i = 1; i <= p.Uitslagen.Grootte(); ++i) {
        TUitslag& U = p.Uitslagen[i];
        std::int64_t tp = 0, tg = 0, te = 0;
        for (int s = 1; s <= 25; ++s) {
            tp += U.Punten[s];
            tg += U.Geld[s];
        }
        for (int k = 1; k <= 10; ++k)
            te += U.Extra[k];
        U.TotaalPunten = Wrap(tp);
        U.TotaalGeld = Wrap(tg);
        U.Totaal = Wrap(tp + te);
    }
    Exchange(p, 140);
    pot = std::rint(static_cast<long double>(n) * (static_cast<long double>(S.Inleg) / 100.0L));
    // The final money is shared over the rows sorted by Totaal, with divisor 1, so the whole share
    // goes to the final standings.
    Distribute(
        n, S.GeldEind, pot, 1.0L, [&](int r) { return std::int64_t{p.Uitslagen[r].Totaal}; },
        [&](int r, std::int32_t c) {
            p.Uitslagen[r].GeldEind = Wrap(std::int64_t{p.Uitslagen[r].GeldEind} + c);
        });
}

} // namespace koersgok::test
