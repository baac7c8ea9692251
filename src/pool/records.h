#pragma once
// The pool records. Each struct is the exact image of one record in its pool file: every
// size and field offset below is checked at compile time, so a file is read and written by
// copying records whole. Integers are little-endian int32, truth values one byte, texts a
// length byte followed by a fixed buffer of Windows-1252 characters.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace koersgok {

static_assert(sizeof(int) == 4, "records need 32-bit int");

// Length-prefixed text of capacity N. Bytes after the length are kept as they are: assigning
// writes only the new characters, clearing only sets the length to 0.
template <std::size_t N> struct KorteTekst {
    std::uint8_t Lengte;
    char Tekens[N];

    static constexpr std::size_t Capaciteit = N;

    std::size_t lengte() const { return std::min<std::size_t>(Lengte, N); }
    std::string str() const { return std::string(Tekens, lengte()); }
    std::string_view sv() const { return std::string_view(Tekens, lengte()); }
    operator std::string() const { return str(); }
    bool operator==(std::string_view s) const { return std::string_view(Tekens, lengte()) == s; }

    void zet(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        std::memcpy(Tekens, s.data(), n);
        Lengte = static_cast<std::uint8_t>(n);
    }
    KorteTekst& operator=(std::string_view s) {
        zet(s);
        return *this;
    }
    void wis() { Lengte = 0; }
};

// A fixed array indexed from Lo to Hi, as the records declare them.
template <class T, int Lo, int Hi> struct Reeks {
    T Waarden[Hi - Lo + 1];

    static constexpr int Laag = Lo;
    static constexpr int Hoog = Hi;

    T& operator[](int i) { return Waarden[i - Lo]; }
    const T& operator[](int i) const { return Waarden[i - Lo]; }
    T* begin() { return Waarden; }
    T* end() { return Waarden + (Hi - Lo + 1); }
    const T* begin() const { return Waarden; }
    const T* end() const { return Waarden + (Hi - Lo + 1); }
};

// The capacity of a text field of a record, for a window's field length or a form's
// maxlength: Lengte(&TWielrenner::Naam) is 25.
template <class R, std::size_t N> constexpr int Lengte(KorteTekst<N> R::*) {
    return static_cast<int>(N);
}

using Bool8 = std::uint8_t; // 0 false, anything else true

struct TExtraVraag {
    KorteTekst<30> Omschrijving;
    std::uint8_t pad1[1];
    std::int32_t Soort; // 0 rider, 1 team, 2 free text
    std::int32_t Punten;
    std::int32_t PuntenFoutePlaats;
    Bool8 ReserveToegestaan;
    KorteTekst<50> Antwoord;
};

struct TSysteem {
    KorteTekst<50> Titel;
    KorteTekst<50> Organisatie;
    KorteTekst<100> Gereserveerd1;
    KorteTekst<100> Gereserveerd2;
    std::int32_t Inleg; // cents
    KorteTekst<1> Valuta;
    Bool8 Afronden;
    std::uint8_t pad1[1];
    std::int32_t MeetellendeEtappes;
    std::int32_t Etappewinnaars;
    KorteTekst<100> InfoMap;
    KorteTekst<100> DataMap;
    KorteTekst<100> DeelnemerMap;
    Bool8 LanActief;
    KorteTekst<100> FormsMap;
    KorteTekst<100> VerwerktMap;
    Bool8 EmailActief;
    KorteTekst<50> PopHost;
    KorteTekst<50> SmtpHost;
    KorteTekst<50> Gebruikersnaam;
    KorteTekst<50> Wachtwoord; // clear text in memory, protected form in the file
    KorteTekst<50> Emailadres;
    KorteTekst<100> EmailVerwerktMap;
    std::uint8_t pad2[1];
    std::int32_t RennersPerDeelnemer;
    std::int32_t AantalReserves;
    KorteTekst<20> Adresregel1;
    KorteTekst<20> Adresregel2;
    Bool8 EmailInvullen;
    KorteTekst<10> DeelnameVanDatum;
    KorteTekst<8> DeelnameVanTijd;
    KorteTekst<10> DeelnameTotDatum;
    KorteTekst<8> DeelnameTotTijd;
    KorteTekst<10> RaadplegenVan;
    KorteTekst<10> RaadplegenTot;
    std::uint8_t pad3[3];
    Reeks<std::int32_t, 1, 25> Punten;
    Reeks<std::int32_t, 1, 27> GeldEtappes; // 26 second-to-last, 27 last
    Reeks<std::int32_t, 1, 27> GeldEind;
    Reeks<TExtraVraag, 1, 10> ExtraVragen;
    std::int32_t Gereserveerd3;
    std::int32_t AantalDeelnemers;
    std::int32_t AantalPloegen;
    std::int32_t AantalEtappes;
    std::int32_t AantalWielrenners;
};

struct TWielrenner {
    KorteTekst<25> Naam;
    KorteTekst<4> Rugnummer;
    std::uint8_t pad1[1];
    std::int32_t Ploeg; // team slot 1..50, 0 none
    Bool8 Nederlander;
    Bool8 Uitgevallen;
    KorteTekst<10> DatumUitval;
    std::uint8_t pad2[3];
    Reeks<std::int32_t, 0, 25> Punten; // 0 total, 1..25 per stage slot
    Reeks<std::int32_t, 0, 10> ExtraGekozen;
    std::int32_t Gekozen;
    std::int32_t Plaats;
};

struct TPloeg {
    KorteTekst<30> Naam;
    KorteTekst<30> Land;
    KorteTekst<30> Ploegleider;
    std::uint8_t pad1[7];
    std::int32_t Punten;
    std::int32_t Plaats;
};

struct TEtappe {
    KorteTekst<5> Afkorting;
    KorteTekst<50> Omschrijving;
    KorteTekst<10> Datum;
    std::int32_t Puntentelling; // 0 none, 1 normal, 2 double, 3 triple
    Reeks<std::int32_t, 1, 25> Uitslag;
};

struct TGereserveerdPaar {
    std::int32_t A;
    std::int32_t B;
};

struct TDeelnemer {
    KorteTekst<30> Naam;
    KorteTekst<5> Gereserveerd;
    KorteTekst<30> Adres1;
    KorteTekst<30> Adres2;
    KorteTekst<50> Email;
    std::uint8_t pad1[2];
    Reeks<std::int32_t, 1, 50> Renners; // picks from 1 up, reserve k in entry 51-k
    Reeks<KorteTekst<50>, 1, 10> Antwoorden;
    std::uint8_t pad2[2];
    Reeks<TGereserveerdPaar, 1, 25> Gereserveerd2;
};

struct TUitslag {
    std::int32_t Deelnemer; // participant slot; below 1 marks an unused row
    Reeks<std::int32_t, 1, 25> Punten;
    Reeks<std::int32_t, 1, 25> Geld; // cents
    Reeks<std::int32_t, 1, 10> Extra;
    std::int32_t TotaalExtra;
    std::int32_t TotaalPunten;
    std::int32_t TotaalGeld;
    std::int32_t Totaal;
    std::int32_t GeldEind;
};

// The capacities the records fix, named once for the code that loops over them.
// The places of a stage result, and of the points per place.
inline constexpr int UitslagPlaatsen = decltype(TEtappe::Uitslag)::Hoog;
static_assert(decltype(TSysteem::Punten)::Hoog == UitslagPlaatsen);
// The prize money per place: the places of a result, then the second-to-last and the last.
inline constexpr int VoorlaatstePlaats = UitslagPlaatsen + 1;
inline constexpr int LaatstePlaats = UitslagPlaatsen + 2;
static_assert(decltype(TSysteem::GeldEtappes)::Hoog == LaatstePlaats);
static_assert(decltype(TSysteem::GeldEind)::Hoog == LaatstePlaats);
// A participant's riders: his picks from entry 1 up and his reserves from the last down.
inline constexpr int RennerVakken = decltype(TDeelnemer::Renners)::Hoog;

// The layouts are the file format: check every size and offset.
#define KG_OFFSET(T, f, o) static_assert(offsetof(T, f) == (o), #T "." #f)

static_assert(sizeof(TExtraVraag) == 96);
KG_OFFSET(TExtraVraag, Omschrijving, 0x00);
KG_OFFSET(TExtraVraag, Soort, 0x20);
KG_OFFSET(TExtraVraag, Punten, 0x24);
KG_OFFSET(TExtraVraag, PuntenFoutePlaats, 0x28);
KG_OFFSET(TExtraVraag, ReserveToegestaan, 0x2C);
KG_OFFSET(TExtraVraag, Antwoord, 0x2D);

static_assert(sizeof(TSysteem) == 2596);
KG_OFFSET(TSysteem, Titel, 0x000);
KG_OFFSET(TSysteem, Organisatie, 0x033);
KG_OFFSET(TSysteem, Gereserveerd1, 0x066);
KG_OFFSET(TSysteem, Gereserveerd2, 0x0CB);
KG_OFFSET(TSysteem, Inleg, 0x130);
KG_OFFSET(TSysteem, Valuta, 0x134);
KG_OFFSET(TSysteem, Afronden, 0x136);
KG_OFFSET(TSysteem, MeetellendeEtappes, 0x138);
KG_OFFSET(TSysteem, Etappewinnaars, 0x13C);
KG_OFFSET(TSysteem, InfoMap, 0x140);
KG_OFFSET(TSysteem, DataMap, 0x1A5);
KG_OFFSET(TSysteem, DeelnemerMap, 0x20A);
KG_OFFSET(TSysteem, LanActief, 0x26F);
KG_OFFSET(TSysteem, FormsMap, 0x270);
KG_OFFSET(TSysteem, VerwerktMap, 0x2D5);
KG_OFFSET(TSysteem, EmailActief, 0x33A);
KG_OFFSET(TSysteem, PopHost, 0x33B);
KG_OFFSET(TSysteem, SmtpHost, 0x36E);
KG_OFFSET(TSysteem, Gebruikersnaam, 0x3A1);
KG_OFFSET(TSysteem, Wachtwoord, 0x3D4);
KG_OFFSET(TSysteem, Emailadres, 0x407);
KG_OFFSET(TSysteem, EmailVerwerktMap, 0x43A);
KG_OFFSET(TSysteem, RennersPerDeelnemer, 0x4A0);
KG_OFFSET(TSysteem, AantalReserves, 0x4A4);
KG_OFFSET(TSysteem, Adresregel1, 0x4A8);
KG_OFFSET(TSysteem, Adresregel2, 0x4BD);
KG_OFFSET(TSysteem, EmailInvullen, 0x4D2);
KG_OFFSET(TSysteem, DeelnameVanDatum, 0x4D3);
KG_OFFSET(TSysteem, DeelnameVanTijd, 0x4DE);
KG_OFFSET(TSysteem, DeelnameTotDatum, 0x4E7);
KG_OFFSET(TSysteem, DeelnameTotTijd, 0x4F2);
KG_OFFSET(TSysteem, RaadplegenVan, 0x4FB);
KG_OFFSET(TSysteem, RaadplegenTot, 0x506);
KG_OFFSET(TSysteem, Punten, 0x514);
KG_OFFSET(TSysteem, GeldEtappes, 0x578);
KG_OFFSET(TSysteem, GeldEind, 0x5E4);
KG_OFFSET(TSysteem, ExtraVragen, 0x650);
KG_OFFSET(TSysteem, Gereserveerd3, 0xA10);
KG_OFFSET(TSysteem, AantalDeelnemers, 0xA14);
KG_OFFSET(TSysteem, AantalPloegen, 0xA18);
KG_OFFSET(TSysteem, AantalEtappes, 0xA1C);
KG_OFFSET(TSysteem, AantalWielrenners, 0xA20);

static_assert(sizeof(TWielrenner) == 208);
KG_OFFSET(TWielrenner, Naam, 0x00);
KG_OFFSET(TWielrenner, Rugnummer, 0x1A);
KG_OFFSET(TWielrenner, Ploeg, 0x20);
KG_OFFSET(TWielrenner, Nederlander, 0x24);
KG_OFFSET(TWielrenner, Uitgevallen, 0x25);
KG_OFFSET(TWielrenner, DatumUitval, 0x26);
KG_OFFSET(TWielrenner, Punten, 0x34);
KG_OFFSET(TWielrenner, ExtraGekozen, 0x9C);
KG_OFFSET(TWielrenner, Gekozen, 0xC8);
KG_OFFSET(TWielrenner, Plaats, 0xCC);

static_assert(sizeof(TPloeg) == 108);
KG_OFFSET(TPloeg, Naam, 0x00);
KG_OFFSET(TPloeg, Land, 0x1F);
KG_OFFSET(TPloeg, Ploegleider, 0x3E);
KG_OFFSET(TPloeg, Punten, 0x64);
KG_OFFSET(TPloeg, Plaats, 0x68);

static_assert(sizeof(TEtappe) == 172);
KG_OFFSET(TEtappe, Afkorting, 0x00);
KG_OFFSET(TEtappe, Omschrijving, 0x06);
KG_OFFSET(TEtappe, Datum, 0x39);
KG_OFFSET(TEtappe, Puntentelling, 0x44);
KG_OFFSET(TEtappe, Uitslag, 0x48);

static_assert(sizeof(TDeelnemer) == 1064);
KG_OFFSET(TDeelnemer, Naam, 0x000);
KG_OFFSET(TDeelnemer, Gereserveerd, 0x01F);
KG_OFFSET(TDeelnemer, Adres1, 0x025);
KG_OFFSET(TDeelnemer, Adres2, 0x044);
KG_OFFSET(TDeelnemer, Email, 0x063);
KG_OFFSET(TDeelnemer, Renners, 0x098);
KG_OFFSET(TDeelnemer, Antwoorden, 0x160);
KG_OFFSET(TDeelnemer, Gereserveerd2, 0x360);

static_assert(sizeof(TUitslag) == 264);
KG_OFFSET(TUitslag, Deelnemer, 0x000);
KG_OFFSET(TUitslag, Punten, 0x004);
KG_OFFSET(TUitslag, Geld, 0x068);
KG_OFFSET(TUitslag, Extra, 0x0CC);
KG_OFFSET(TUitslag, TotaalExtra, 0x0F4);
KG_OFFSET(TUitslag, TotaalPunten, 0x0F8);
KG_OFFSET(TUitslag, TotaalGeld, 0x0FC);
KG_OFFSET(TUitslag, Totaal, 0x100);
KG_OFFSET(TUitslag, GeldEind, 0x104);

#undef KG_OFFSET

} // namespace koersgok
