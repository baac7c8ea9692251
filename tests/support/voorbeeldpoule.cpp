/*
 * Builds pools for tests: an empty pool with defaults, a small hand-made pool, a large pool filled
 * from a seeded generator, random pools with blank names, numbers outside the usual ranges or raw
 * random bytes, and cached large pools with their standings computed. Every builder starts from
 * NieuwePoule. The Zet functions each write one slot, so a test can begin small and set just what
 * it needs. Slots are numbered from 1 throughout.
 */
#include "support/voorbeeldpoule.h"

#include "pool/berekenen.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace koersgok::test {

std::unique_ptr<Poule> NieuwePoule(const std::filesystem::path& werkMap) {
    auto p = std::make_unique<Poule>();
    p->WerkMap = werkMap;
    ZetStandaard(*p);
    WisWielrenners(*p);
    WisPloegen(*p);
    WisEtappes(*p);
    WisDeelnemers(*p);
    WisUitslagen(*p);
    return p;
}

// Sets two riders per participant and three scoring places worth 10, 6 and 4, and puts riders 1 to
// renners all in team 1.
std::unique_ptr<Poule> KleinePoule(const std::filesystem::path& werkMap, int renners) {
    auto p = NieuwePoule(werkMap);
    TSysteem& s = p->Systeem;
    s.RennersPerDeelnemer = 2;
    s.Etappewinnaars = 3;
    s.Punten[1] = 10;
    s.Punten[2] = 6;
    s.Punten[3] = 4;
    ZetPloeg(*p, 1, "Ploeg");
    for (int r = 1; r <= renners; ++r)
        ZetRenner(*p, r, "Renner " + std::to_string(r), 1);
    return p;
}

void ZetPloeg(Poule& p, int slot, const std::string& naam) {
    p.Ploegen[slot].Naam = naam;
}

void ZetRenner(Poule& p, int slot, const std::string& naam, int ploeg,
               const std::string& rugnummer) {
    TWielrenner& r = p.Wielrenners[slot];
    r.Naam = naam;
    r.Ploeg = ploeg;
    r.Rugnummer = rugnummer;
}

void ZetEtappe(Poule& p, int slot, const std::string& afkorting, std::initializer_list<int> uitslag,
               int puntentelling) {
    TEtappe& e = p.Etappes[slot];
    e.Afkorting = afkorting;
    e.Puntentelling = puntentelling;
    // Finishing places start at 1: uitslag {5, 2} makes rider 5 first and rider 2 second.
    int plaats = 1;
    for (int r : uitslag)
        e.Uitslag[plaats++] = r;
}

void ZetDeelnemer(Poule& p, int slot, const std::string& naam, std::initializer_list<int> keuzes,
                  std::initializer_list<int> reserves) {
    TDeelnemer& d = p.Deelnemers[slot];
    d.Naam = naam;
    // Picks fill Renners from index 1 upward and reserves from index 50 downward: keuzes {4, 7}
    // with reserves {9} give Renners[1] = 4, Renners[2] = 7 and Renners[50] = 9.
    int i = 1;
    for (int r : keuzes)
        d.Renners[i++] = r;
    int k = 50;
    for (int r : reserves)
        d.Renners[k--] = r;
}

void VulVolledig(Poule& p, std::uint32_t zaad) {
    VulGroot(p, BasisDeelnemers, zaad);
}

void VulGroot(Poule& p, int deelnemers, std::uint32_t zaad) {
    // The same seed gives the same pool only with the same standard library, since the output of
    // the distributions is left to the library.
    std::mt19937 rng(zaad);
    auto kies = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int t = 1; t <= MaxPloegen; ++t)
        ZetPloeg(p, t, "Ploeg " + std::to_string(t));
    for (int r = 1; r <= MaxWielrenners; ++r)
        ZetRenner(p, r, "Renner " + std::to_string(r), (r - 1) % MaxPloegen + 1, std::to_string(r));
    for (int s = 1; s <= MaxEtappes; ++s) {
        TEtappe& e = p.Etappes[s];
        e.Afkorting = "E" + std::to_string(s);
        e.Omschrijving = "Etappe " + std::to_string(s);
        e.Datum = "01-07-2002";
        e.Puntentelling = 1 + s % 3;
        for (int pl = 1; pl <= 25; ++pl)
            e.Uitslag[pl] = kies(1, MaxWielrenners);
    }
    p.Systeem.Etappewinnaars = 25;
    // Place 1 scores 25 points and place 25 scores 1.
    for (int pl = 1; pl <= 25; ++pl)
        p.Systeem.Punten[pl] = 26 - pl;
    for (int k = 1; k <= MaxVragen; ++k) {
        TExtraVraag& v = p.Systeem.ExtraVragen[k];
        v.Omschrijving = "Vraag " + std::to_string(k);
        v.Soort = k == 7 ? 1 : k >= 9 ? 2 : 0;
        v.Punten = 10;
        v.PuntenFoutePlaats = k <= 3 ? 5 : 0;
        v.Antwoord = std::to_string(kies(1, 40));
    }
    // The participant table is sized to the full count, but only the first MaxDeelnemers slots are
    // filled.
    p.Deelnemers.ZetGrootte(deelnemers);
    for (int d = 1; d <= std::min(deelnemers, MaxDeelnemers); ++d) {
        TDeelnemer& dn = p.Deelnemers[d];
        dn.Naam = "Deelnemer " + std::to_string(d);
        dn.Email = "deelnemer" + std::to_string(d) + "@voorbeeld.nl";
        // Each participant gets 25 picks in slots 1 to 25 and 15 reserves in slots 50 down to 36.
        for (int i = 1; i <= 25; ++i)
            dn.Renners[i] = kies(1, MaxWielrenners);
        for (int i = 50; i >= 36; --i)
            dn.Renners[i] = kies(1, MaxWielrenners);
        for (int k = 1; k <= MaxVragen; ++k)
            dn.Antwoorden[k] = std::to_string(kies(1, 40));
    }
}

void VulWillekeurig(Poule& p, std::mt19937& rng) {
    auto kies = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto kans = [&](int procent) { return kies(1, 100) <= procent; };
    TSysteem& s = p.Systeem;

    // Each kans(n) is true about n times in a hundred, so most values come from the usual range
    // and a few fall outside it. Examples are a MeetellendeEtappes of -2 to 0, or an
    // Etappewinnaars above 25 while Punten is filled for only 25 places.
    s.Inleg = kans(20) ? kies(0, 1000) : 50 * kies(0, 20);
    s.MeetellendeEtappes = kans(10) ? kies(-2, 0) : kies(1, 25);
    s.Etappewinnaars = kans(10) ? kies(26, 40) : kies(0, 25);
    s.RennersPerDeelnemer = kies(0, 50);
    for (int pl = 1; pl <= 25; ++pl)
        s.Punten[pl] = kans(80) ? kies(0, 30) : 0;
    for (auto* geld : {&s.GeldEtappes, &s.GeldEind})
        for (int pl = 1; pl <= 27; ++pl)
            (*geld)[pl] = kans(60) ? kies(1, 25) : kans(50) ? 0 : -kies(1, 20);

    const int ploegen = kies(0, MaxPloegen);
    for (int t = 1; t <= ploegen; ++t)
        if (kans(90))
            ZetPloeg(p, t, kans(5) ? "   " : "Ploeg " + std::to_string(t));
    const int renners = kies(0, 300);
    for (int r = 1; r <= renners; ++r)
        if (kans(90))
            ZetRenner(p, r, kans(3) ? " " : "Renner " + std::to_string(r),
                      kans(10) ? kies(-5, 60) : kies(0, ploegen));

    const int etappes = kies(0, MaxEtappes);
    for (int e = 1; e <= etappes; ++e) {
        TEtappe& et = p.Etappes[e];
        if (kans(85))
            et.Afkorting = "E" + std::to_string(e);
        et.Puntentelling = kies(0, 3);
        const int gevuld = kies(0, 25);
        for (int pl = 1; pl <= gevuld; ++pl)
            et.Uitslag[pl] = kans(5) ? kies(-3, 1200) : kies(0, renners + 1);
    }

    // Answers that differ only in case or trailing spaces, plus blank ones.
    const char* teksten[] = {"Ploeg A", "ploeg a", "Ploeg A  ", "PLOEG A", "", " ", "x"};
    for (int k = 1; k <= MaxVragen; ++k) {
        TExtraVraag& v = s.ExtraVragen[k];
        v.Omschrijving = kans(80) ? "Vraag " + std::to_string(k) : kans(50) ? "  " : "";
        v.Soort = kies(0, 2);
        v.Punten = kies(0, 25);
        v.PuntenFoutePlaats = kies(0, 10);
        v.Antwoord = kans(20)   ? std::string(teksten[kies(0, 6)])
                     : kans(30) ? std::string()
                                : std::to_string(kies(1, 8));
    }

    const int deelnemers = kies(0, 120);
    // At least 1, so kies(1, min(bereik, 6)) has a valid range when no riders were made.
    const int bereik = std::max(renners, 1);
    for (int d = 1; d <= deelnemers; ++d) {
        // Skipped slots leave gaps between participants.
        if (kans(8))
            continue;
        TDeelnemer& dn = p.Deelnemers[d];
        dn.Naam = kans(3) ? "  " : "Deelnemer " + std::to_string(d);
        // Few different picks make ties at the top and at the bottom likely.
        for (int i = 1; i <= 50; ++i)
            dn.Renners[i] = kans(3)    ? kies(-2, 1100)
                            : kans(40) ? kies(1, std::min(bereik, 6))
                                       : kies(0, bereik);
        for (int k = 1; k <= MaxVragen; ++k) {
            if (kans(25))
                dn.Antwoorden[k] = teksten[kies(0, 6)];
            else if (kans(10))
                dn.Antwoorden[k] = std::to_string(kies(1, 8)) + " ";
            else
                dn.Antwoorden[k] = std::to_string(kies(1, 8));
        }
    }
}

namespace {

void VulBytes(void* doel, std::size_t n, std::mt19937& rng) {
    auto* b = static_cast<unsigned char*>(doel);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(rng());
}

} // namespace

void VulWillekeurigeBytes(Poule& p, std::mt19937& rng) {
    // The password field is saved and put back, so it alone keeps its value when the system record
    // is filled with random bytes.
    WachtwoordVeld wachtwoord;
    std::memcpy(wachtwoord.data(), &p.Systeem.Wachtwoord, wachtwoord.size());
    VulBytes(&p.Systeem, sizeof p.Systeem, rng);
    std::memcpy(&p.Systeem.Wachtwoord, wachtwoord.data(), wachtwoord.size());
    VulBytes(p.Wielrenners.records.data(), sizeof p.Wielrenners.records, rng);
    VulBytes(p.Ploegen.records.data(), sizeof p.Ploegen.records, rng);
    VulBytes(p.Etappes.records.data(), sizeof p.Etappes.records, rng);
    // Deelnemers and Uitslagen are filled over their current count of records, the other tables
    // over their whole fixed size.
    VulBytes(p.Deelnemers.records.data(), p.Deelnemers.records.size() * sizeof(TDeelnemer), rng);
    VulBytes(p.Uitslagen.records.data(), p.Uitslagen.records.size() * sizeof(TUitslag), rng);
}

Poule& BerekendeVollePoule() {
    return BerekendeGrotePoule(BasisDeelnemers);
}

Poule& BerekendeGrotePoule(int deelnemers) {
    // Keeps one pool per participant count, built and computed on the first call and kept until
    // the program ends. Later callers share that same object, so a change made by one test is seen
    // by the next.
    static std::map<int, std::unique_ptr<Poule>> gemaakt;
    std::unique_ptr<Poule>& p = gemaakt[deelnemers];
    if (!p) {
        p = NieuwePoule();
        VulGroot(*p, deelnemers);
        BerekenStandInGeheugen(*p);
    }
    return *p;
}

} // namespace koersgok::test
