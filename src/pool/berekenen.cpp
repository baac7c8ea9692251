#include "pool/berekenen.h"

#include "pool/datamap.h"
#include "pool/sorteren.h"
#include "pool/tekst.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

static_assert(LDBL_MANT_DIG == 64, "the money amounts need x87 extended precision");

namespace koersgok {

namespace {

// Integer fields wrap around like the 32-bit arithmetic of the stored format.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Maal(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t NaarInt32(long double x) {
    if (std::isnan(x))
        return 0;
    constexpr long double grens = 9.2e18L;
    const std::int64_t v = x >= grens    ? INT64_MAX
                           : x <= -grens ? INT64_MIN
                                         : static_cast<std::int64_t>(x);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

bool RiderSlot(std::int32_t r) {
    return r >= 1 && r <= MaxWielrenners;
}

std::string_view ZonderSpatiesRechts(std::string_view t) {
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

char Hoofdletter(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// TrimRechts(a) in capitals equals b (already trimmed and in capitals), without copying.
bool GelijkOpHoofdletters(std::string_view a, std::string_view b) {
    a = ZonderSpatiesRechts(a);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Hoofdletter(a[i]) != b[i])
            return false;
    return true;
}

// Hands out one table of shares over the rows in the order of volgorde: the paid places
// at the top (ties share the shares of the places they occupy), then the last and the
// second-to-last place.
template <class Waarde, class Geef>
void Verdeel(const std::vector<int>& volgorde, const decltype(TSysteem::GeldEind)& aandelen,
             long double pot, std::int32_t deler, Waarde waarde, Geef geef) {
    const int n = static_cast<int>(volgorde.size());
    auto w = [&](int pos) { return waarde(volgorde[static_cast<std::size_t>(pos - 1)]); };
    auto geefGroep = [&](int van, int tot, std::int64_t aandeel) {
        const std::int32_t centen = Bedrag(pot, aandeel, deler, tot - van + 1);
        for (int pos = van; pos <= tot; ++pos)
            geef(volgorde[static_cast<std::size_t>(pos - 1)], centen);
    };

    int W = 0;
    while (W < UitslagPlaatsen && aandelen[W + 1] > 0)
        ++W;

    int pos = 0, i = 1;
    while (i <= W && pos < n) {
        ++pos;
        int g = 1;
        std::int64_t aandeel = aandelen[i];
        const std::int64_t waardeGroep = w(pos);
        while (pos < n && w(pos + 1) == waardeGroep) {
            ++pos;
            ++g;
            if (i < W) {
                ++i;
                aandeel += aandelen[i];
            }
        }
        geefGroep(pos - g + 1, pos, aandeel);
        ++i;
    }

    if (n == 0)
        return;
    int onder = n; // first row of the bottom group
    while (onder > 1 && w(onder - 1) == w(n))
        --onder;
    if (aandelen[LaatstePlaats] > 0)
        geefGroep(onder, n, aandelen[LaatstePlaats]);
    if (aandelen[VoorlaatstePlaats] > 0 && onder > 1) {
        const int laatste = onder - 1;
        int van = laatste;
        while (van > 1 && w(van - 1) == w(laatste))
            --van;
        geefGroep(van, laatste, aandelen[VoorlaatstePlaats]);
    }
}

} // namespace

long double Pot(int deelnemers, std::int32_t inleg) {
    long double perDeelnemer = static_cast<long double>(inleg);
    perDeelnemer = perDeelnemer / 100.0L;
    const long double pot = static_cast<long double>(deelnemers) * perDeelnemer;
    return std::rint(pot); // round to nearest, halves to even
}

std::int32_t Bedrag(long double pot, std::int64_t aandeel, std::int32_t deler, int groep) {
    long double x = pot / 100.0L;
    x = x * static_cast<long double>(aandeel);
    x = x / static_cast<long double>(deler);
    x = x / static_cast<long double>(groep);
    x = x * 100.0L;
    return NaarInt32(std::rint(x));
}

namespace {

// The points one rider scored in one stage.
struct Score {
    int etappe;
    std::int32_t punten;
};

// Every rider's scores, grouped by rider: those of rider r are perRenner[begin[r]] up to
// perRenner[begin[r + 1]].
struct ScoresPerRenner {
    std::vector<int> begin;
    std::vector<Score> perRenner;
};

// Empties the score table and every computed rider field; counts teams and riders.
void WisEnTel(Poule& p) {
    TSysteem& sys = p.Systeem;
    WisUitslagen(p);
    sys.AantalPloegen = 0;
    for (const TPloeg& t : p.Ploegen)
        sys.AantalPloegen += Bezet(t);
    sys.AantalWielrenners = 0;
    for (TWielrenner& r : p.Wielrenners) {
        sys.AantalWielrenners += Bezet(r);
        std::memset(&r.Punten, 0, sizeof r.Punten);
    }
}

// Each rider's points per stage from the places 1..plaatsen of every present stage, times
// the stage's weighting, and his total over the stages (the 32-bit sum wraps around, so the
// order of adding does not matter); counts the stages. Returns the same scores grouped by rider,
// for the participants' points.
ScoresPerRenner RennerPuntenPerEtappe(Poule& p, int plaatsen) {
    TSysteem& sys = p.Systeem;
    std::vector<int> aantalPerRenner(MaxWielrenners + 2, 0);
    std::vector<std::pair<int, Score>> scores; // (rider, score)
    scores.reserve(MaxEtappes * UitslagPlaatsen);
    sys.AantalEtappes = 0;
    for (int s = 1; s <= MaxEtappes; ++s) {
        const TEtappe& e = p.Etappes[s];
        if (!Bezet(e))
            continue;
        ++sys.AantalEtappes;
        for (int pl = 1; pl <= plaatsen; ++pl) {
            const std::int32_t r = e.Uitslag[pl];
            if (!RiderSlot(r))
                continue;
            const std::int32_t punten = Maal(sys.Punten[pl], e.Puntentelling);
            TWielrenner& renner = p.Wielrenners[r];
            renner.Punten[s] = Plus(renner.Punten[s], punten);
            renner.Punten[0] = Plus(renner.Punten[0], punten);
            scores.push_back({r, {s, punten}});
            ++aantalPerRenner[static_cast<std::size_t>(r)];
        }
    }
    // Group the scores by rider (counting sort).
    ScoresPerRenner uit;
    uit.begin.assign(MaxWielrenners + 2, 0);
    for (int r = 1; r <= MaxWielrenners + 1; ++r)
        uit.begin[static_cast<std::size_t>(r)] = uit.begin[static_cast<std::size_t>(r - 1)] +
                                                 aantalPerRenner[static_cast<std::size_t>(r - 1)];
    uit.perRenner.resize(scores.size());
    std::vector<int> vul(uit.begin);
    for (const auto& [r, sc] : scores)
        uit.perRenner[static_cast<std::size_t>(vul[static_cast<std::size_t>(r)]++)] = sc;
    return uit;
}

// How many participants picked each rider, and gave him as answer to each rider question.
void Populariteit(Poule& p, int keuzes) {
    const TSysteem& sys = p.Systeem;
    for (TWielrenner& r : p.Wielrenners) {
        r.Gekozen = 0;
        std::memset(&r.ExtraGekozen[1], 0, sizeof(std::int32_t) * MaxVragen);
    }
    for (const TDeelnemer& d : p.Deelnemers) {
        if (!Bezet(d))
            continue;
        for (int i = 1; i <= keuzes; ++i)
            if (RiderSlot(d.Renners[i]))
                ++p.Wielrenners[d.Renners[i]].Gekozen;
        for (int k = 1; k <= MaxVragen; ++k) {
            if (sys.ExtraVragen[k].Soort != 0)
                continue;
            const std::int32_t r = LeesGetal(d.Antwoorden[k].sv(), 0);
            if (RiderSlot(r))
                ++p.Wielrenners[r].ExtraGekozen[k];
        }
    }
}

// Rider ranks: total descending, equal totals in slot order. Most riders have no points:
// only those with a total above or below 0 are sorted, those with 0 rank between them in
// slot order.
void RennerPlaatsen(Poule& p) {
    std::vector<int> boven, onder;
    for (int r = 1; r <= MaxWielrenners; ++r) {
        const std::int32_t totaal = p.Wielrenners[r].Punten[0];
        if (totaal > 0)
            boven.push_back(r);
        else if (totaal < 0)
            onder.push_back(r);
    }
    // Equal totals in slot order: the slot decides, so no stable sort is needed.
    auto eerder = [&](int a, int b) {
        const std::int32_t ta = p.Wielrenners[a].Punten[0], tb = p.Wielrenners[b].Punten[0];
        return ta != tb ? ta > tb : a < b;
    };
    std::sort(boven.begin(), boven.end(), eerder);
    std::sort(onder.begin(), onder.end(), eerder);
    int plaats = 0;
    for (int r : boven)
        p.Wielrenners[r].Plaats = ++plaats;
    for (int r = 1; r <= MaxWielrenners; ++r)
        if (p.Wielrenners[r].Punten[0] == 0)
            p.Wielrenners[r].Plaats = ++plaats;
    for (int r : onder)
        p.Wielrenners[r].Plaats = ++plaats;
}

// Team points (the sum of their riders') and ranks, equal points in slot order.
void PloegPuntenEnPlaatsen(Poule& p) {
    for (TPloeg& t : p.Ploegen)
        t.Punten = 0;
    for (const TWielrenner& r : p.Wielrenners)
        if (r.Ploeg >= 1 && r.Ploeg <= MaxPloegen)
            p.Ploegen[r.Ploeg].Punten = Plus(p.Ploegen[r.Ploeg].Punten, r.Punten[0]);
    std::vector<int> volgordeSlots(MaxPloegen);
    std::iota(volgordeSlots.begin(), volgordeSlots.end(), 1);
    std::stable_sort(volgordeSlots.begin(), volgordeSlots.end(),
                     [&](int a, int b) { return p.Ploegen[a].Punten > p.Ploegen[b].Punten; });
    for (int i = 0; i < MaxPloegen; ++i)
        p.Ploegen[volgordeSlots[static_cast<std::size_t>(i)]].Plaats = i + 1;
}

// A participant's stage points: the scores of each picked rider, each rider once however
// often he was picked. gemerkt remembers per rider the last participant that counted him.
void DeelnemerEtappePunten(const TDeelnemer& dn, int d, int keuzes, const ScoresPerRenner& sc,
                           std::vector<int>& gemerkt, TUitslag& u) {
    for (int i = 1; i <= keuzes; ++i) {
        const std::int32_t r = dn.Renners[i];
        if (!RiderSlot(r) || gemerkt[static_cast<std::size_t>(r)] == d)
            continue;
        gemerkt[static_cast<std::size_t>(r)] = d;
        for (int j = sc.begin[static_cast<std::size_t>(r)];
             j < sc.begin[static_cast<std::size_t>(r + 1)]; ++j) {
            const Score& s = sc.perRenner[static_cast<std::size_t>(j)];
            u.Punten[s.etappe] = Plus(u.Punten[s.etappe], s.punten);
        }
    }
}

// The right answers as the comparison needs them.
struct Vraag {
    bool actief;
    bool heeftAntwoord;
    std::string antwoord; // right answer, trimmed and in capitals
};

struct RechteAntwoorden {
    std::vector<Vraag> vragen; // 1-based
    // The wrong-place points count only when the first questions all have a right answer.
    bool foutePlaatsActief;
};

RechteAntwoorden LeesRechteAntwoorden(const TSysteem& sys) {
    RechteAntwoorden uit{std::vector<Vraag>(MaxVragen + 1), true};
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = sys.ExtraVragen[k];
        uit.vragen[static_cast<std::size_t>(k)] = {!TrimRechts(v.Omschrijving.str()).empty(),
                                                   v.Antwoord.lengte() != 0,
                                                   HoofdlettersAZ(TrimRechts(v.Antwoord.str()))};
    }
    for (int k = 1; k <= FoutePlaatsVragen; ++k)
        uit.foutePlaatsActief =
            uit.foutePlaatsActief && !TrimRechts(sys.ExtraVragen[k].Antwoord.str()).empty();
    return uit;
}

// A participant's points per extra question: the question's points for the right answer;
// for the first questions also the wrong-place points when the answer is the right answer of
// one of the others.
void DeelnemerExtraPunten(const TSysteem& sys, const RechteAntwoorden& rechts, const TDeelnemer& dn,
                          TUitslag& u) {
    for (int k = 1; k <= MaxVragen; ++k) {
        const Vraag& v = rechts.vragen[static_cast<std::size_t>(k)];
        if (v.actief && v.heeftAntwoord && GelijkOpHoofdletters(dn.Antwoorden[k].sv(), v.antwoord))
            u.Extra[k] = sys.ExtraVragen[k].Punten;
    }
    if (rechts.foutePlaatsActief) {
        for (int k = 1; k <= FoutePlaatsVragen; ++k) {
            const std::string_view a = dn.Antwoorden[k].sv();
            bool elders = false;
            for (int andere = 1; andere <= FoutePlaatsVragen; ++andere)
                elders = elders || (andere != k && sys.ExtraVragen[andere].Antwoord == a);
            if (elders)
                u.Extra[k] = Plus(u.Extra[k], sys.ExtraVragen[k].PuntenFoutePlaats);
        }
    }
    std::int32_t totaalExtra = 0;
    for (int k = 1; k <= MaxVragen; ++k)
        totaalExtra = Plus(totaalExtra, u.Extra[k]);
    u.TotaalExtra = totaalExtra;
}

// One score row per occupied participant, in slot order, with stage and extra points; the
// score table grows to hold them. Returns the number of rows. AantalDeelnemers counts those in
// the first BasisDeelnemers slots, the ones Koersgok.Gok holds.
int DeelnemerRijen(Poule& p, int keuzes, const ScoresPerRenner& scores) {
    TSysteem& sys = p.Systeem;
    const RechteAntwoorden rechts = LeesRechteAntwoorden(sys);
    std::vector<int> gemerkt(MaxWielrenners + 1, 0);
    int n = 0;
    sys.AantalDeelnemers = 0;
    p.Uitslagen.ZetGrootte(AantalDeelnemers(p));
    for (int d = 1; d <= p.Deelnemers.Grootte(); ++d) {
        const TDeelnemer& dn = p.Deelnemers[d];
        if (!Bezet(dn))
            continue;
        ++n;
        sys.AantalDeelnemers += d <= BasisDeelnemers;
        TUitslag& u = p.Uitslagen[n];
        u.Deelnemer = d;
        DeelnemerEtappePunten(dn, d, keuzes, scores, gemerkt, u);
        DeelnemerExtraPunten(sys, rechts, dn, u);
    }
    return n;
}

// Stage prize money, up to the first empty stage slot. The rows stay where they are; only
// their order (volgorde) is sorted.
void EtappeGeld(Poule& p, TUitslag* rows, std::vector<int>& volgorde, long double pot) {
    const TSysteem& sys = p.Systeem;
    // A number of counting stages below 1 divides as 1.
    const std::int32_t meetellend = std::max(sys.MeetellendeEtappes, 1);
    for (int j = 1; j <= MaxEtappes && Bezet(p.Etappes[j]); ++j) {
        SorteerVolgorde(volgorde, rows, SorteerSleutel::EtappePunten(j));
        Verdeel(
            volgorde, sys.GeldEtappes, pot, meetellend,
            [&](int rij) { return std::int64_t{rows[rij].Punten[j]}; },
            [&](int rij, std::int32_t centen) {
                rows[rij].Geld[j] = Plus(rows[rij].Geld[j], centen);
            });
    }
}

void DeelnemerTotalen(TUitslag* rows, int n) {
    for (int i = 0; i < n; ++i) {
        TUitslag& u = rows[i];
        std::int32_t punten = 0, geld = 0, extra = 0;
        for (int s = 1; s <= MaxEtappes; ++s) {
            punten = Plus(punten, u.Punten[s]);
            geld = Plus(geld, u.Geld[s]);
        }
        for (int k = 1; k <= MaxVragen; ++k)
            extra = Plus(extra, u.Extra[k]);
        u.TotaalPunten = punten;
        u.TotaalGeld = geld;
        u.Totaal = Plus(punten, extra);
    }
}

// Final prize money by Totaal; leaves volgorde in the order of Totaal.
void EindGeld(const TSysteem& sys, TUitslag* rows, std::vector<int>& volgorde, long double pot) {
    SorteerVolgorde(volgorde, rows, SorteerSleutel::Totaal);
    Verdeel(
        volgorde, sys.GeldEind, pot, 1, [&](int rij) { return std::int64_t{rows[rij].Totaal}; },
        [&](int rij, std::int32_t centen) {
            rows[rij].GeldEind = Plus(rows[rij].GeldEind, centen);
        });
}

// Puts the first n rows in the order of volgorde.
void ZetInVolgorde(TUitslag* rows, const std::vector<int>& volgorde, int n) {
    bool veranderd = false;
    for (int i = 0; i < n && !veranderd; ++i)
        veranderd = volgorde[static_cast<std::size_t>(i)] != i;
    if (!veranderd)
        return;
    std::vector<TUitslag> kopie(rows, rows + n);
    for (int i = 0; i < n; ++i)
        std::memcpy(&rows[i],
                    &kopie[static_cast<std::size_t>(volgorde[static_cast<std::size_t>(i)])],
                    sizeof(TUitslag));
}

} // namespace

void BerekenStandInGeheugen(Poule& p) {
    TSysteem& sys = p.Systeem;
    const int plaatsen = std::clamp(sys.Etappewinnaars, 0, decltype(TEtappe::Uitslag)::Hoog);
    const int keuzes = std::clamp(sys.RennersPerDeelnemer, 0, decltype(TDeelnemer::Renners)::Hoog);

    WisEnTel(p);
    const ScoresPerRenner scores = RennerPuntenPerEtappe(p, plaatsen);
    Populariteit(p, keuzes);
    RennerPlaatsen(p);
    PloegPuntenEnPlaatsen(p);
    const int n = DeelnemerRijen(p, keuzes, scores);

    const long double pot = Pot(n, sys.Inleg);
    TUitslag* rows = p.Uitslagen.records.data();
    std::vector<int> volgorde(static_cast<std::size_t>(n));
    std::iota(volgorde.begin(), volgorde.end(), 0);
    EtappeGeld(p, rows, volgorde, pot);
    DeelnemerTotalen(rows, n);
    EindGeld(sys, rows, volgorde, pot);
    ZetInVolgorde(rows, volgorde, n);
}

MogelijkeFout BerekenStand(Poule& p) {
    BerekenStandInGeheugen(p);
    // The four files together (with the score rows' extension when it is used).
    SysteemBeeld sys = BeeldSysteem(p);
    if (sys.fout)
        return sys.fout;
    std::vector<TeSchrijven> bestanden;
    for (auto& doel : SysteemDoelen(p))
        bestanden.push_back({doel, sys.inhoud});
    bestanden.push_back({PloegenBestand(p), BeeldTabel(p.Ploegen)});
    bestanden.push_back({WielrennersBestand(p), BeeldTabel(p.Wielrenners)});
    for (auto& b : UitslagenBeelden(p))
        bestanden.push_back(std::move(b));
    return SchrijfInDataMap(p, bestanden);
}

} // namespace koersgok
