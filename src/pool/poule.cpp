#include "pool/poule.h"

#include "pool/datamap.h"
#include "pool/datum.h"
#include "pool/systeem.h"
#include "pool/tekst.h"

#include <cstring>
#include <system_error>

namespace koersgok {

namespace {

template <std::size_t N> bool NietLeeg(const KorteTekst<N>& t) {
    for (std::size_t i = 0; i < t.lengte(); ++i)
        if (t.Tekens[i] != ' ')
            return true;
    return false;
}

} // namespace

bool Bezet(const TWielrenner& r) {
    return NietLeeg(r.Naam);
}
bool Bezet(const TPloeg& p) {
    return NietLeeg(p.Naam);
}
bool Bezet(const TEtappe& e) {
    return NietLeeg(e.Afkorting);
}
bool Bezet(const TDeelnemer& d) {
    return NietLeeg(d.Naam);
}

const TUitslag* ScoreRij(const Poule& p, int deelnemer) {
    for (const TUitslag& u : p.Uitslagen)
        if (u.Deelnemer == deelnemer)
            return &u;
    return nullptr;
}

int AantalDeelnemers(const Poule& p) {
    int n = 0;
    for (const TDeelnemer& d : p.Deelnemers)
        n += Bezet(d);
    return n;
}

int VrijeDeelnemerSlot(const Poule& p) {
    for (int s = 1; s <= p.Deelnemers.Grootte(); ++s)
        if (!Bezet(p.Deelnemers[s]))
            return s;
    return p.Deelnemers.Grootte() < MaxDeelnemers ? p.Deelnemers.Grootte() + 1 : 0;
}

void ZetStandaard(Poule& p) {
    TSysteem& s = p.Systeem;
    // A new pool is this year's race, its organiser still to be typed.
    const std::string jaar = std::to_string(static_cast<int>(Vandaag().year()));
    s.Titel = "Tour de France " + jaar;
    s.Organisatie.wis();
    s.Gereserveerd1.wis();
    s.Gereserveerd2.wis();
    s.Inleg = 500;
    s.Valuta = "\x80"; // the euro sign in Windows-1252
    s.Afronden = 1;
    s.MeetellendeEtappes = 20;
    s.Etappewinnaars = 10;
    s.InfoMap = "Info/";
    s.DataMap = "./";
    s.DeelnemerMap = "./";
    s.LanActief = 1;
    s.FormsMap = "Forms/";
    s.VerwerktMap = "Verwerkt/";
    s.EmailActief = 1;
    s.PopHost = "pop.voorbeeld.nl";
    s.SmtpHost = "smtp.voorbeeld.nl";
    s.Gebruikersnaam = "gebruiker";
    // No built-in password: the organiser types the mailbox's own.
    s.Wachtwoord.wis();
    p.VreemdWachtwoord.reset();
    p.GelezenWachtwoord.reset();
    s.Emailadres = "poule@voorbeeld.nl";
    s.EmailVerwerktMap = "Verwerkt/";
    s.RennersPerDeelnemer = 25;
    s.AantalReserves = 15;
    s.Adresregel1 = "Adres";
    s.Adresregel2 = "Plaats";
    s.EmailInvullen = 1;
    s.DeelnameVanDatum = "25-06-" + jaar;
    s.DeelnameVanTijd = "00:00:00";
    s.DeelnameTotDatum = "01-07-" + jaar;
    s.DeelnameTotTijd = "18:00:00";
    s.RaadplegenVan = "07-07-" + jaar;
    s.RaadplegenTot = "01-09-" + jaar;

    static constexpr int punten[10] = {20, 17, 14, 11, 9, 7, 5, 3, 2, 1};
    static constexpr int eind[15] = {10, 8, 6, 5, 3, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
    for (int i = 1; i <= UitslagPlaatsen; ++i) {
        s.Punten[i] = i <= 10 ? punten[i - 1] : 0;
        s.GeldEtappes[i] = i == 1 ? 20 : i == 2 ? 15 : i == 3 ? 10 : 0;
        s.GeldEind[i] = i <= 15 ? eind[i - 1] : 0;
    }
    s.GeldEtappes[VoorlaatstePlaats] = 5;
    s.GeldEtappes[LaatstePlaats] = 0;
    s.GeldEind[VoorlaatstePlaats] = 2;
    s.GeldEind[LaatstePlaats] = 1;

    for (int k = 1; k <= MaxVragen; ++k) {
        TExtraVraag& v = s.ExtraVragen[k];
        v.Omschrijving.wis();
        v.Antwoord.wis();
        v.Soort = 0;
        v.Punten = 0;
        v.PuntenFoutePlaats = 0;
        v.ReserveToegestaan = 0;
    }
    struct Vraag {
        const char* tekst;
        int soort, punten, foutePlaats;
    };
    static constexpr Vraag vragen[7] = {{"1e in eindstand", 0, 25, 5},
                                        {"2e in eindstand", 0, 10, 5},
                                        {"3e in eindstand", 0, 10, 5},
                                        {"Winnaar groene trui", 0, 10, 0},
                                        {"Winnaar bolletjes trui", 0, 10, 0},
                                        {"Beste Nederlander", 0, 10, 0},
                                        {"Ploeg met minste uitvallers", 1, 10, 0}};
    for (int k = 1; k <= 7; ++k) {
        TExtraVraag& v = s.ExtraVragen[k];
        v.Omschrijving = vragen[k - 1].tekst;
        v.Soort = vragen[k - 1].soort;
        v.Punten = vragen[k - 1].punten;
        v.PuntenFoutePlaats = vragen[k - 1].foutePlaats;
    }
    s.Gereserveerd3 = 0;
    s.AantalDeelnemers = 0;
    s.AantalPloegen = 0;
    s.AantalEtappes = 0;
    s.AantalWielrenners = 0;
}

void WisWielrenners(Poule& p) {
    for (TWielrenner& r : p.Wielrenners) {
        r.Naam.wis();
        r.Rugnummer.wis();
        r.Ploeg = 0;
        r.Nederlander = 0;
        r.Uitgevallen = 0;
        r.DatumUitval.wis();
        std::memset(&r.Punten, 0, sizeof r.Punten);
        std::memset(&r.ExtraGekozen, 0, sizeof r.ExtraGekozen);
        r.Gekozen = 0;
        r.Plaats = 0;
    }
}

void WisPloegen(Poule& p) {
    for (TPloeg& t : p.Ploegen) {
        t.Naam.wis();
        t.Land.wis();
        t.Ploegleider.wis();
        t.Punten = 0;
        t.Plaats = 0;
    }
}

void WisEtappes(Poule& p) {
    for (TEtappe& e : p.Etappes) {
        e.Afkorting.wis();
        e.Omschrijving.wis();
        e.Datum.wis();
        e.Puntentelling = 1;
        std::memset(&e.Uitslag, 0, sizeof e.Uitslag);
    }
}

void WisDeelnemers(Poule& p) {
    p.Deelnemers.ZetGrootte(BasisDeelnemers);
    for (TDeelnemer& d : p.Deelnemers) {
        d.Naam.wis();
        d.Gereserveerd.wis();
        d.Adres1.wis();
        d.Adres2.wis();
        d.Email.wis();
        std::memset(&d.Renners, 0, sizeof d.Renners);
        for (auto& antwoord : d.Antwoorden.Waarden)
            antwoord.wis();
        std::memset(&d.Gereserveerd2, 0, sizeof d.Gereserveerd2);
    }
}

void WisUitslagen(Poule& p) {
    p.Uitslagen.ZetGrootte(BasisUitslagen);
    std::memset(static_cast<void*>(p.Uitslagen.records.data()), 0,
                p.Uitslagen.records.size() * sizeof(TUitslag));
}

std::filesystem::path DataPad(const Poule& p) {
    return PadVanMap(p.Systeem.DataMap.str(), p.WerkMap);
}
std::filesystem::path SysteemBestand(const Poule& p) {
    return p.WerkMap / "Koersgok.Sys";
}
std::filesystem::path DeelnemersBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Gok";
}
std::filesystem::path PloegenBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Plg";
}
std::filesystem::path WielrennersBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Ren";
}
std::filesystem::path EtappesBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Eta";
}
std::filesystem::path UitslagenBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Uit";
}

std::filesystem::path DeelnemersExtraBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.GokX";
}
std::filesystem::path UitslagenExtraBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.UitX";
}

const std::vector<PouleBestand>& PouleBestanden() {
    static const std::vector<PouleBestand> lijst{
        {"Koersgok.Sys", SysteemBestand, sizeof(TSysteem), 0},
        {"Koersgok.Gok", DeelnemersBestand, sizeof(TDeelnemer) * BasisDeelnemers, 0},
        {"Koersgok.Plg", PloegenBestand, sizeof(Poule::Ploegen.records), 0},
        {"Koersgok.Ren", WielrennersBestand, sizeof(Poule::Wielrenners.records), 0},
        {"Koersgok.Eta", EtappesBestand, sizeof(Poule::Etappes.records), 0},
        {"Koersgok.Uit", UitslagenBestand, sizeof(TUitslag) * BasisUitslagen, 0},
        {"Koersgok.GokX", DeelnemersExtraBestand,
         sizeof(TDeelnemer) * static_cast<std::size_t>(MaxDeelnemers - BasisDeelnemers),
         sizeof(TDeelnemer)},
        {"Koersgok.UitX", UitslagenExtraBestand,
         sizeof(TUitslag) * static_cast<std::size_t>(MaxUitslagen - BasisUitslagen),
         sizeof(TUitslag)}};
    return lijst;
}

bool HeleGrootte(const PouleBestand& b, std::uintmax_t grootte) {
    if (b.record == 0)
        return grootte == b.grootte;
    return grootte <= b.grootte && grootte % b.record == 0;
}

std::vector<std::filesystem::path> SysteemDoelen(const Poule& p) {
    std::vector<std::filesystem::path> doelen{DataPad(p) / "Koersgok.Sys"};
    std::error_code ec1, ec2;
    const auto data = std::filesystem::weakly_canonical(DataPad(p), ec1);
    const auto werk = std::filesystem::weakly_canonical(p.WerkMap, ec2);
    if (ec1 || ec2 || data != werk)
        doelen.push_back(SysteemBestand(p));
    return doelen;
}

namespace {

// One file image as loading takes it: read from disk or held in memory.
struct Beeld {
    bool bestaat = false;
    std::string_view inhoud;
    MogelijkeFout fout; // the file could not be read (completely)
};

Beeld AlsBeeld(const Gelezen& g) {
    return {g.bestaat, g.inhoud, g.fout};
}

// Copies the complete records of a file image into slots 1, 2, ...; a short image keeps
// what it had and is reported. An image longer than the table is read up to its capacity.
template <class T, int C>
MogelijkeFout VulTabel(Tabel<T, C>& tabel, std::string_view beeld,
                       const std::filesystem::path& pad) {
    beeld = beeld.substr(0, sizeof(T) * C);
    const std::size_t records = beeld.size() / sizeof(T);
    std::memcpy(tabel.records.data(), beeld.data(), records * sizeof(T));
    if (records < static_cast<std::size_t>(C))
        return BestandsFout{pad, "lezen", "Het bestand is korter dan verwacht."};
    return std::nullopt;
}

// Takes a table from its file image; a missing file leaves the table untouched.
template <class T, int C>
LeesUitkomst NeemTabel(Tabel<T, C>& tabel, const Beeld& b, const std::filesystem::path& pad) {
    LeesUitkomst uit{b.bestaat, b.fout};
    if (!b.bestaat)
        return uit;
    auto kort = VulTabel(tabel, b.inhoud, pad);
    if (!uit.fout)
        uit.fout = kort;
    return uit;
}

template <class T, int C>
LeesUitkomst LeesTabel(Tabel<T, C>& tabel, const std::filesystem::path& pad) {
    const Gelezen g = LeesBestand(pad, sizeof(T) * C);
    return NeemTabel(tabel, AlsBeeld(g), pad);
}

// A growing table's base file: its first Basis slots, as a fixed table takes its file.
template <class T, int B, int M>
LeesUitkomst NeemTabel(GroeiTabel<T, B, M>& tabel, const Beeld& b,
                       const std::filesystem::path& pad) {
    LeesUitkomst uit{b.bestaat, b.fout};
    if (!b.bestaat)
        return uit;
    const std::string_view beeld = b.inhoud.substr(0, sizeof(T) * B);
    const std::size_t records = beeld.size() / sizeof(T);
    std::memcpy(static_cast<void*>(tabel.records.data()), beeld.data(), records * sizeof(T));
    if (!uit.fout && records < static_cast<std::size_t>(B))
        uit.fout = BestandsFout{pad, "lezen", "Het bestand is korter dan verwacht."};
    return uit;
}

// The size of a table's (base) file.
template <class T, int C> constexpr std::size_t BestandsGrootte(const Tabel<T, C>&) {
    return sizeof(T) * C;
}
template <class T, int B, int M> constexpr std::size_t BestandsGrootte(const GroeiTabel<T, B, M>&) {
    return sizeof(T) * B;
}

// The largest extension file of a growing table.
template <class T, int B, int M> constexpr std::size_t ExtraGrootte(const GroeiTabel<T, B, M>&) {
    return sizeof(T) * static_cast<std::size_t>(M - B);
}

// Takes the slots beyond Basis from an extension file: as many as it holds whole records
// (up to Maximum); the table keeps only its base slots when the file is missing. A file that
// ends in part of a record loads its whole records and is reported.
template <class T, int B, int M>
LeesUitkomst NeemExtra(GroeiTabel<T, B, M>& tabel, const Beeld& b,
                       const std::filesystem::path& pad) {
    LeesUitkomst uit{b.bestaat, b.fout};
    tabel.ZetGrootte(B);
    if (!b.bestaat)
        return uit;
    const std::string_view beeld = b.inhoud.substr(0, ExtraGrootte(tabel));
    const std::size_t records = beeld.size() / sizeof(T);
    if (records > 0) {
        tabel.ZetGrootte(B + static_cast<int>(records));
        std::memcpy(static_cast<void*>(&tabel[B + 1]), beeld.data(), records * sizeof(T));
    }
    if (!uit.fout && beeld.size() % sizeof(T) != 0)
        uit.fout = BestandsFout{pad, "lezen", "Het bestand eindigt in een onvolledig record."};
    return uit;
}

template <class T, int B, int M>
LeesUitkomst LeesTabel(GroeiTabel<T, B, M>& tabel, const std::filesystem::path& pad) {
    const Gelezen g = LeesBestand(pad, sizeof(T) * B);
    return NeemTabel(tabel, AlsBeeld(g), pad);
}
template <class T, int B, int M>
LeesUitkomst LeesExtra(GroeiTabel<T, B, M>& tabel, const std::filesystem::path& pad) {
    const Gelezen g = LeesBestand(pad, ExtraGrootte(tabel));
    return NeemExtra(tabel, AlsBeeld(g), pad);
}

// The files of a growing table: the base file whole, and the extension from slot Basis + 1 up
// to the last slot in use, when there is one or when the extension file exists.
template <class T, int B, int M, class InGebruik>
std::vector<TeSchrijven> TabelBeelden(const GroeiTabel<T, B, M>& t,
                                      const std::filesystem::path& basis,
                                      const std::filesystem::path& extra, InGebruik inGebruik) {
    std::vector<TeSchrijven> uit{{basis, BeeldTabel(t)}};
    int laatste = B;
    for (int s = t.Grootte(); s > B && laatste == B; --s)
        if (inGebruik(t[s]))
            laatste = s;
    std::error_code ec;
    if (laatste == B && !std::filesystem::exists(std::filesystem::symlink_status(extra, ec)))
        return uit;
    std::string beeld;
    if (laatste > B)
        beeld.assign(reinterpret_cast<const char*>(&t[B + 1]),
                     sizeof(T) * static_cast<std::size_t>(laatste - B));
    uit.push_back({extra, std::move(beeld)});
    return uit;
}

// Takes the settings from the image of Koersgok.Sys and opens its protected password with
// the key that sleutel() gives (asked only when the field is protected).
template <class HaalSleutel>
LeesUitkomst NeemSysteem(Poule& p, const Beeld& g, const std::filesystem::path& pad,
                         HaalSleutel sleutel) {
    LeesUitkomst uit{g.bestaat, g.fout};
    if (!g.bestaat)
        return uit;
    Tabel<TSysteem, 1> t;
    std::memcpy(&t[1], &p.Systeem, sizeof(TSysteem));
    auto kort = VulTabel(t, g.inhoud, pad);
    if (!uit.fout)
        uit.fout = kort;
    std::memcpy(&p.Systeem, &t[1], sizeof(TSysteem));
    if (uit.fout)
        return uit;

    WachtwoordVeld veld;
    std::memcpy(veld.data(), &p.Systeem.Wachtwoord, veld.size());
    p.VreemdWachtwoord.reset();
    p.GelezenWachtwoord = veld;
    if (veld[0] > 50) { // protected; clear text (an earlier version) is read as it is
        const auto open = OpenWachtwoord(veld, sleutel());
        std::memset(&p.Systeem.Wachtwoord, 0, sizeof p.Systeem.Wachtwoord);
        if (open.soort == OntsleuteldWachtwoord::Soort::Leesbaar)
            p.Systeem.Wachtwoord = open.wachtwoord;
        else
            p.VreemdWachtwoord = veld;
    }
    // A password in the file was written where no keyring ran, later than any in the
    // keyring (a save with the keyring empties the field); otherwise the keyring's counts.
    if (p.Systeem.Wachtwoord.lengte() == 0)
        if (WachtwoordKluis* kluis = Kluis(); kluis && kluis->Beschikbaar())
            if (auto bewaard = kluis->Haal(KluisNaam(p.WerkMap))) {
                p.Systeem.Wachtwoord = *bewaard;
                p.VreemdWachtwoord.reset();
            }
    return uit;
}

} // namespace

LeesUitkomst LeesSysteem(Poule& p) {
    const std::filesystem::path pad = SysteemBestand(p);
    return NeemSysteem(p, AlsBeeld(LeesBestand(pad, sizeof(TSysteem))), pad,
                       [&p] { return LeesSleutel(p.SleutelBestand); });
}

LeesUitkomst LeesDeelnemers(Poule& p) {
    LeesUitkomst uit = LeesTabel(p.Deelnemers, DeelnemersBestand(p));
    const LeesUitkomst extra = LeesExtra(p.Deelnemers, DeelnemersExtraBestand(p));
    if (!uit.fout)
        uit.fout = extra.fout;
    return uit;
}

LeesUitkomst LeesPloegen(Poule& p) {
    return LeesTabel(p.Ploegen, PloegenBestand(p));
}
LeesUitkomst LeesWielrenners(Poule& p) {
    return LeesTabel(p.Wielrenners, WielrennersBestand(p));
}
LeesUitkomst LeesEtappes(Poule& p) {
    return LeesTabel(p.Etappes, EtappesBestand(p));
}
LeesUitkomst LeesUitslagen(Poule& p) {
    LeesUitkomst uit = LeesTabel(p.Uitslagen, UitslagenBestand(p));
    const LeesUitkomst extra = LeesExtra(p.Uitslagen, UitslagenExtraBestand(p));
    if (!uit.fout)
        uit.fout = extra.fout;
    return uit;
}

SysteemBeeld BeeldSysteem(Poule& p) {
    TSysteem kopie;
    std::memcpy(&kopie, &p.Systeem, sizeof kopie);
    WachtwoordVeld veld{}; // no password: an empty field, nothing to protect
    WachtwoordKluis* kluis = Kluis();
    if (kluis && !kluis->Beschikbaar())
        kluis = nullptr;
    const auto onleesbaar = [&p] {
        p.WachtwoordMelding = "De sleutel van het wachtwoord (" + PadUtf8(p.SleutelBestand) +
                              ") is onleesbaar: het wachtwoord in Koersgok.Sys is niet gewijzigd "
                              "en blijft zoals het was.";
    };
    if (p.Systeem.Wachtwoord.lengte() == 0) {
        if (p.VreemdWachtwoord) {
            veld = *p.VreemdWachtwoord;
            if (StaatVanSleutel(p.SleutelBestand) == SleutelStaat::Onleesbaar)
                onleesbaar();
        } else if (kluis) // the organiser emptied the password
            kluis->Wis(KluisNaam(p.WerkMap));
    } else if (kluis && kluis->Bewaar(KluisNaam(p.WerkMap), p.Systeem.Wachtwoord.str())) {
        // In the keyring: the file holds no password, not even a protected one.
    } else {
        const auto sleutel = HaalOfMaakSleutel(p.SleutelBestand);
        if (sleutel.sleutel)
            veld = BeschermWachtwoord(p.Systeem.Wachtwoord.str(), *sleutel.sleutel);
        else if (!sleutel.onleesbaar)
            return {{}, sleutel.fout};
        // An unreadable key does not stop the save: the field keeps what the file held (the
        // program asks to make a new key and to type the password again), and says so.
        else {
            veld = p.VreemdWachtwoord ? *p.VreemdWachtwoord
                                      : p.GelezenWachtwoord.value_or(WachtwoordVeld{});
            onleesbaar();
        }
    }
    std::memcpy(&kopie.Wachtwoord, veld.data(), veld.size());
    return {std::string(reinterpret_cast<const char*>(&kopie), sizeof kopie), std::nullopt};
}

MogelijkeFout SchrijfInDataMap(const Poule& p, std::vector<TeSchrijven> bestanden) {
    std::error_code ec;
    const std::filesystem::path map = DataPad(p);
    if (!std::filesystem::exists(map, ec))
        std::filesystem::create_directory(map, ec); // a failure shows when the files are written
    for (TeSchrijven& b : bestanden)
        b.toegang = Toegang::Poule;
    return SchrijfVeilig(bestanden, p.WerkMap);
}

MogelijkeFout SchrijfSysteem(Poule& p) {
    SysteemBeeld beeld = BeeldSysteem(p);
    if (beeld.fout)
        return beeld.fout;
    std::vector<TeSchrijven> bestanden;
    for (auto& doel : SysteemDoelen(p))
        bestanden.push_back({doel, beeld.inhoud});
    return SchrijfInDataMap(p, bestanden);
}

std::vector<TeSchrijven> DeelnemersBeelden(const Poule& p) {
    return TabelBeelden(p.Deelnemers, DeelnemersBestand(p), DeelnemersExtraBestand(p),
                        [](const TDeelnemer& d) { return Bezet(d); });
}
std::vector<TeSchrijven> UitslagenBeelden(const Poule& p) {
    return TabelBeelden(p.Uitslagen, UitslagenBestand(p), UitslagenExtraBestand(p),
                        [](const TUitslag& u) { return u.Deelnemer >= 1; });
}

MogelijkeFout SchrijfDeelnemers(const Poule& p) {
    return SchrijfInDataMap(p, DeelnemersBeelden(p));
}
MogelijkeFout SchrijfPloegen(const Poule& p) {
    return SchrijfInDataMap(p, {{PloegenBestand(p), BeeldTabel(p.Ploegen)}});
}
MogelijkeFout SchrijfWielrenners(const Poule& p) {
    return SchrijfInDataMap(p, {{WielrennersBestand(p), BeeldTabel(p.Wielrenners)}});
}
MogelijkeFout SchrijfEtappes(const Poule& p) {
    return SchrijfInDataMap(p, {{EtappesBestand(p), BeeldTabel(p.Etappes)}});
}
MogelijkeFout SchrijfUitslagen(const Poule& p) {
    return SchrijfInDataMap(p, UitslagenBeelden(p));
}

namespace {

// Removes what an interrupted save of the pool files left beside them (not while a journal
// still needs the old files kept there).
void RuimPoulebestandenOp(const Poule& p) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(JournaalNaam(p.WerkMap), ec)))
        return;
    RuimOnderbrokenOpslagOp(SysteemBestand(p));
    for (const auto& doel : SysteemDoelen(p))
        RuimOnderbrokenOpslagOp(doel);
    for (const auto& doel :
         {DeelnemersBestand(p), PloegenBestand(p), WielrennersBestand(p), EtappesBestand(p),
          UitslagenBestand(p), DeelnemersExtraBestand(p), UitslagenExtraBestand(p)})
        RuimOnderbrokenOpslagOp(doel);
}

} // namespace

namespace {

// The start-up sequence over the file images that haal(i, pad, max) gives, i in the order of
// PouleBeelden (Koersgok.Sys, .Gok, .Ren, .Eta, .Uit, .Plg, .GokX, .UitX), pad where the file
// is read and max its size. The files are taken in the order Sys, Gok, GokX, Ren, Eta, Uit,
// UitX, Plg. The settings start from their defaults and every table from cleared slots; a
// table whose image fills it completely is not cleared first, as the copy overwrites every
// byte (loading a whole pool then copies each table once). naSysteem() runs once Koersgok.Sys
// is taken. The first error ends the sequence: the tables after it stay cleared.
template <class Haal, class HaalSleutel, class NaSysteem>
MogelijkeFout LaadVolgorde(Poule& p, Haal haal, HaalSleutel sleutel, NaSysteem naSysteem) {
    ZetStandaard(p);
    const std::filesystem::path sysPad = SysteemBestand(p);
    MogelijkeFout fout = NeemSysteem(p, haal(0, sysPad, sizeof(TSysteem)), sysPad, sleutel).fout;
    if (!fout)
        fout = naSysteem();
    auto laad = [&](auto& tabel, void (*wis)(Poule&), std::size_t i,
                    std::filesystem::path (*bestand)(const Poule&)) {
        const std::size_t grootte = BestandsGrootte(tabel);
        if (fout) {
            wis(p);
            return;
        }
        const std::filesystem::path pad = bestand(p);
        const Beeld b = haal(i, pad, grootte);
        if (!b.bestaat || b.inhoud.size() < grootte)
            wis(p);
        fout = NeemTabel(tabel, b, pad).fout;
    };
    auto laadExtra = [&](auto& tabel, std::size_t i,
                         std::filesystem::path (*bestand)(const Poule&)) {
        if (fout)
            return; // the table was cleared, to its base size
        const std::filesystem::path pad = bestand(p);
        fout = NeemExtra(tabel, haal(i, pad, ExtraGrootte(tabel)), pad).fout;
    };
    laad(p.Deelnemers, WisDeelnemers, 1, DeelnemersBestand);
    laadExtra(p.Deelnemers, 6, DeelnemersExtraBestand);
    laad(p.Wielrenners, WisWielrenners, 2, WielrennersBestand);
    laad(p.Etappes, WisEtappes, 3, EtappesBestand);
    laad(p.Uitslagen, WisUitslagen, 4, UitslagenBestand);
    laadExtra(p.Uitslagen, 7, UitslagenExtraBestand);
    laad(p.Ploegen, WisPloegen, 5, PloegenBestand);
    return fout;
}

} // namespace

namespace {

// The folder settings from elsewhere, once Koersgok.Sys is read: asked, or (without a
// question) an error for the data folder.
MogelijkeFout ControleerMappen(Poule& p, const VreemdeMapVraag& vraag) {
    bool toegestaan = false;
    for (const MapInstelling* m : VreemdeMappen(p)) {
        const std::string waarde = m->waarde(p);
        const std::filesystem::path pad = PadVanMap(waarde, p.WerkMap);
        if (!vraag) {
            if (m != &DataMapInstelling())
                continue; // not used by a caller without questions
            return BestandsFout{pad, "gebruiken",
                                std::string("De instelling \"") + m->label + "\" (" +
                                    Cp1252NaarUtf8(waarde) +
                                    ") wijst naar een map buiten de poulemap die niet op deze "
                                    "computer is ingesteld; de poule wordt niet gebruikt. Sta de "
                                    "map eenmaal toe in Koersgok, of kies in Parameters een map "
                                    "in de poulemap."};
        }
        if (vraag(*m, pad))
            toegestaan = true;
        else
            m->zet(p, m->standaard);
    }
    if (toegestaan)
        OnthoudMappen(p);
    return std::nullopt;
}

} // namespace

MogelijkeFout LaadPoule(Poule& p, const VreemdeMapVraag& vraag) {
    // A save killed halfway is undone first: Koersgok.Sys in the working folder before it is
    // read, the files in the data folder once it is known, before they are read.
    HerstelOnderbrokenOpslag(p.WerkMap, {p.WerkMap}, false);
    Gelezen gelezen; // the file being taken
    auto haal = [&gelezen](std::size_t, const std::filesystem::path& pad, std::size_t max) {
        std::error_code ec;
        if (std::filesystem::symlink_status(pad, ec).type() !=
            std::filesystem::file_type::symlink) {
            gelezen = LeesBestand(pad, max);
            return AlsBeeld(gelezen);
        }
        // A pool file that is a link is taken only when it leads to a complete file of its
        // kind: a link to a text file or to a file of another size is no pool file.
        gelezen = LeesBestand(pad, max + 1);
        const auto soort =
            std::find_if(PouleBestanden().begin(), PouleBestanden().end(),
                         [&pad](const PouleBestand& b) { return pad.filename() == b.naam; });
        const bool heel = soort != PouleBestanden().end()
                              ? HeleGrootte(*soort, gelezen.inhoud.size())
                              : gelezen.inhoud.size() == max;
        if (!gelezen.fout && gelezen.bestaat && !heel) {
            gelezen.inhoud.clear();
            gelezen.fout = BestandsFout{pad, "lezen",
                                        "Dit is een koppeling naar een bestand dat geen "
                                        "poulebestand van deze soort is (de grootte klopt "
                                        "niet); het wordt niet geladen."};
        }
        return AlsBeeld(gelezen);
    };
    auto naSysteem = [&]() -> MogelijkeFout {
        if (auto fout = ControleerMappen(p, vraag))
            return fout;
        HerstelOnderbrokenOpslag(p.WerkMap, {p.WerkMap, DataPad(p)}, true);
        return std::nullopt;
    };
    const MogelijkeFout fout = LaadVolgorde(
        p, haal, [&p] { return LeesSleutel(p.SleutelBestand); }, naSysteem);
    RuimPoulebestandenOp(p);
    return fout;
}

MogelijkeFout LaadPouleUitGeheugen(Poule& p, const PouleBeelden& beelden,
                                   const std::optional<Sleutel>& sleutel) {
    auto haal = [&beelden](std::size_t i, const std::filesystem::path&, std::size_t) {
        return Beeld{beelden[i].has_value(), beelden[i].value_or(std::string_view()), {}};
    };
    return LaadVolgorde(
        p, haal, [&] { return sleutel; }, [] { return MogelijkeFout(); });
}

} // namespace koersgok
