#include "mailgame/deelname.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "mailgame/codering.h"
#include "mailgame/ontrafelen.h"
#include "pool/bestand.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

void VervangAlle(std::string& tekst, std::string_view oud, std::string_view nieuw) {
    std::string uit;
    uit.reserve(tekst.size());
    std::size_t begin = 0;
    while (true) {
        const auto pos = tekst.find(oud, begin);
        if (pos == std::string::npos)
            break;
        uit.append(tekst, begin, pos - begin);
        uit += nieuw;
        begin = pos + oud.size();
    }
    uit.append(tekst, begin);
    tekst = std::move(uit);
}

// Every "%XX" becomes the byte it stands for (a '%' without two hex digits stays), and every
// control character, decoded or sent as it was, becomes a blank: a value is one line of text.
std::string ZonderProcentCodes(std::string_view waarde) {
    std::string uit;
    uit.reserve(waarde.size());
    for (std::size_t i = 0; i < waarde.size(); ++i) {
        char c = waarde[i];
        if (c == '%' && i + 2 < waarde.size() && HexWaarde(waarde[i + 1]) >= 0 &&
            HexWaarde(waarde[i + 2]) >= 0) {
            c = static_cast<char>(HexWaarde(waarde[i + 1]) * 16 + HexWaarde(waarde[i + 2]));
            i += 2;
        }
        const auto b = static_cast<unsigned char>(c);
        uit += b < 32 || b == 127 ? ' ' : c;
    }
    return uit;
}

// Resets the record as reading a message does: every text empty, every rider, answer and
// reserved pair 0. Bytes after the text lengths are cleared too, so that a participant
// entered from a message carries nothing of an earlier one into the file.
void WisNieuweDeelnemer(TDeelnemer& d) {
    d = TDeelnemer{};
}

std::string Getal(int n) {
    return std::to_string(n);
}

bool IsRennerSlot(const Poule& p, int slot) {
    return slot >= 1 && slot <= MaxWielrenners &&
           !TrimRechts(p.Wielrenners[slot].Naam.sv()).empty();
}

bool IsPloegSlot(int slot) {
    return slot >= 1 && slot <= MaxPloegen;
}

// Soort 0 rider, 1 team; anything else is a free text, as the form page offers it.
enum class VraagSoort { Renner, Ploeg, Tekst };
VraagSoort SoortVan(const TExtraVraag& v) {
    return v.Soort == 0 ? VraagSoort::Renner : v.Soort == 1 ? VraagSoort::Ploeg : VraagSoort::Tekst;
}

constexpr std::size_t MaxTekstAntwoord = 25;

void LeesRenners(const Poule& p, const FormulierTekst& velden, TDeelnemer& d) {
    const int keuzes = AantalKeuzes(p.Systeem);
    int n = 0;
    for (const std::string& stuk : SplitsRennerLijst(velden.Veld("wielrenners"))) {
        ++n;
        const int slot = OntrafelRenner(p, stuk);
        if (n <= keuzes)
            d.Renners[n] = slot;
    }
    const int reserves = AantalReservesBinnen(p.Systeem);
    if (reserves <= 0)
        return;
    int k = 0;
    for (const std::string& stuk : SplitsRennerLijst(velden.Veld("reserverenners"))) {
        ++k;
        const int slot = OntrafelRenner(p, stuk);
        if (k <= reserves)
            d.Renners[ReservePlaats(k)] = slot;
    }
}

void LeesAntwoorden(const Poule& p, const FormulierTekst& velden, TDeelnemer& d) {
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = p.Systeem.ExtraVragen[k];
        if (!VraagBestaat(v))
            continue;
        const std::string waarde = velden.Veld("vraag" + Getal(k));
        switch (SoortVan(v)) {
        case VraagSoort::Renner:
            d.Antwoorden[k] = Getal(OntrafelRenner(p, waarde));
            break;
        case VraagSoort::Ploeg:
            d.Antwoorden[k] = Getal(OntrafelPloeg(p, waarde));
            break;
        case VraagSoort::Tekst:
            d.Antwoorden[k] = std::string_view(waarde).substr(0, MaxTekstAntwoord);
            break;
        }
    }
}

// "<bib>: <name>" for an entry that holds a rider, nothing otherwise.
bool RennerRegel(const Poule& p, int slot, std::vector<std::string>& regels) {
    if (!IsRennerSlot(p, slot))
        return false;
    const TWielrenner& r = p.Wielrenners[slot];
    regels.push_back(r.Rugnummer.str() + ": " + r.Naam.str());
    return true;
}

std::vector<std::string> Analyse(const Poule& p, const TDeelnemer& d) {
    const TSysteem& s = p.Systeem;
    std::vector<std::string> a;
    a.push_back("Naam van deelnemer : " + d.Naam.str());
    a.push_back("Adres van deelnemer : " + d.Adres1.str());
    a.push_back("Woonplaats deelnemer : " + d.Adres2.str());
    a.push_back("Email-adres : " + d.Email.str());
    a.push_back("---------------- wielrenners ------------------");
    int ingevuld = 0;
    for (int i = 1; i <= AantalKeuzes(s); ++i)
        ingevuld += RennerRegel(p, d.Renners[i], a);
    a.push_back("Wielrenners gevraagd: " + Getal(s.RennersPerDeelnemer));
    a.push_back("Wielrenners ingevuld: " + Getal(ingevuld));
    a.push_back("---------------- reserves ------------------");
    int reserves = 0;
    for (int k = 1; k <= AantalReservesBinnen(s); ++k)
        reserves += RennerRegel(p, d.Renners[ReservePlaats(k)], a);
    a.push_back("Reserverenners gevraagd: " + Getal(s.AantalReserves));
    a.push_back("Reserverenners ingevuld: " + Getal(reserves));
    a.push_back("--------------- extra vragen -----------------");
    for (int k = 1; k <= MaxVragen; ++k) {
        const TExtraVraag& v = s.ExtraVragen[k];
        if (!VraagBestaat(v))
            continue;
        const std::string kop = "Vraag " + Getal(k) + ": ";
        const int slot = AntwoordSlot(d.Antwoorden[k]);
        switch (SoortVan(v)) {
        case VraagSoort::Renner:
            if (slot >= 1 && slot <= MaxWielrenners)
                a.push_back(kop + p.Wielrenners[slot].Naam.str());
            break;
        case VraagSoort::Ploeg:
            if (IsPloegSlot(slot))
                a.push_back(kop + p.Ploegen[slot].Naam.str());
            break;
        case VraagSoort::Tekst:
            a.push_back(kop + d.Antwoorden[k].str());
            break;
        }
    }
    return a;
}

int ZelfdeNaam(const Poule& p, std::string_view naam) {
    const std::string gezocht = TrimRechts(naam);
    for (int slot = 1; slot <= MaxDeelnemers; ++slot)
        if (TrimRechts(p.Deelnemers[slot].Naam.sv()) == gezocht)
            return slot;
    return 0;
}

int EersteLege(const Poule& p) {
    for (int slot = 1; slot <= MaxDeelnemers; ++slot)
        if (!Bezet(p.Deelnemers[slot]))
            return slot;
    return 0;
}

} // namespace

FormulierTekst::FormulierTekst(const std::vector<std::string>& regels) {
    std::size_t lengte = 0;
    for (const std::string& r : regels)
        lengte += r.size();
    m_tekst.reserve(lengte);
    for (const std::string& r : regels) {
        if (!r.empty() && r.back() == '=')
            m_tekst.append(r, 0, r.size() - 1);
        else
            m_tekst += r;
    }
    m_hoofd = HoofdlettersAZ(m_tekst);
}

std::string FormulierTekst::Veld(std::string_view sleutel) const {
    const std::string gezocht = HoofdlettersAZ(sleutel) + "=3D";
    const auto pos = m_hoofd.find(gezocht);
    if (pos == std::string::npos)
        return {};
    std::string waarde = m_tekst.substr(pos + gezocht.size(), MaxVeldLengte);
    if (const auto en = waarde.find('&'); en != std::string::npos)
        waarde.resize(en);
    std::replace(waarde.begin(), waarde.end(), '+', ' ');
    VervangAlle(waarde, "%0D%0A", "-");
    return ZonderProcentCodes(waarde);
}

std::string LeesVeld(const std::vector<std::string>& regels, std::string_view sleutel) {
    return FormulierTekst(regels).Veld(sleutel);
}

std::vector<std::string> SplitsRennerLijst(std::string_view waarde) {
    std::vector<std::string> stukken;
    while (!waarde.empty()) {
        const auto streep = waarde.find('-');
        stukken.emplace_back(waarde.substr(0, streep));
        waarde = streep == std::string_view::npos ? std::string_view{} : waarde.substr(streep + 1);
    }
    return stukken;
}

int AantalKeuzes(const TSysteem& s) {
    return std::clamp<int>(s.RennersPerDeelnemer, 0, RennerPlaatsen);
}

int AantalReservesBinnen(const TSysteem& s) {
    return std::clamp<int>(s.AantalReserves, 0, RennerPlaatsen - AantalKeuzes(s));
}

std::vector<std::string> VerwerkBericht(const Poule& p, const Bericht& bericht,
                                        TDeelnemer& nieuweDeelnemer) {
    TDeelnemer& d = nieuweDeelnemer;
    WisNieuweDeelnemer(d);
    const FormulierTekst velden(bericht.regels);
    d.Naam = velden.Veld("naam");
    d.Adres1 = velden.Veld("adres");
    d.Adres2 = velden.Veld("plaats");
    d.Email = velden.Veld("email");
    LeesRenners(p, velden, d);
    LeesAntwoorden(p, velden, d);
    return Analyse(p, d);
}

bool HeeftNaam(const TDeelnemer& d) {
    return Bezet(d);
}

bool VraagBestaat(const TExtraVraag& v) {
    return !TrimRechts(v.Omschrijving.sv()).empty();
}

int AntwoordSlot(const KorteTekst<50>& antwoord) {
    return LeesGetal(antwoord.sv(), 0);
}

int DeelnemerMetNaam(const Poule& p, std::string_view naam) {
    return ZelfdeNaam(p, naam);
}

bool KanWordenOpgenomen(const Poule& p, const TDeelnemer& nieuweDeelnemer) {
    return ZelfdeNaam(p, nieuweDeelnemer.Naam.sv()) > 0 || EersteLege(p) > 0;
}

InvoerUitkomst KiesPlaats(const Poule& p, TDeelnemer& nieuweDeelnemer, InvoerVragen& vragen) {
    TDeelnemer& d = nieuweDeelnemer;
    if (!HeeftNaam(d))
        return {InvoerUitkomst::Soort::GeenNaam, 0, {}};
    int doel = ZelfdeNaam(p, d.Naam.sv());
    // A name that is taken: replace that participant, or another name that is not taken.
    while (doel > 0 && !vragen.Vervangen()) {
        const std::optional<std::string> naam = vragen.NieuweNaam(d.Naam.str());
        if (!naam)
            return {InvoerUitkomst::Soort::Geannuleerd, 0, {}};
        d.Naam = *naam;
        if (!HeeftNaam(d))
            return {InvoerUitkomst::Soort::GeenNaam, 0, {}};
        doel = ZelfdeNaam(p, d.Naam.sv());
        if (doel == 0)
            doel = -1; // a free name: the first empty slot
    }
    if (doel <= 0)
        doel = EersteLege(p);
    if (doel == 0)
        return {InvoerUitkomst::Soort::Vol, 0, {}};
    return {InvoerUitkomst::Soort::Ingevoerd, doel, {}};
}

InvoerUitkomst ZetOpPlaats(Poule& p, const TDeelnemer& nieuweDeelnemer, int slot) {
    const TDeelnemer oud = p.Deelnemers[slot];
    p.Deelnemers[slot] = nieuweDeelnemer;
    if (auto fout = SchrijfDeelnemers(p)) {
        p.Deelnemers[slot] = oud;
        return {InvoerUitkomst::Soort::Fout, 0, fout};
    }
    return {InvoerUitkomst::Soort::Ingevoerd, slot, {}};
}

InvoerUitkomst NeemDeelnemerOp(Poule& p, TDeelnemer& nieuweDeelnemer, InvoerVragen& vragen) {
    const InvoerUitkomst plaats = KiesPlaats(p, nieuweDeelnemer, vragen);
    if (plaats.soort != InvoerUitkomst::Soort::Ingevoerd)
        return plaats;
    return ZetOpPlaats(p, nieuweDeelnemer, plaats.slot);
}

std::string VeiligeBestandsnaam(std::string_view naam) {
    std::string uit(naam);
    for (char& c : uit) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            c = '_';
    }
    if (uit.empty() || uit == "." || uit == "..")
        uit = "_";
    return uit;
}

std::filesystem::path AnalyseBestand(const Poule& p, std::string_view naam) {
    return PadVanMap(p.Systeem.EmailVerwerktMap.sv(), p.WerkMap) /
           Cp1252NaarUtf8(VeiligeBestandsnaam(naam) + ".txt");
}

std::filesystem::path NieuwAnalyseBestand(const Poule& p, std::string_view naam) {
    std::filesystem::path pad = AnalyseBestand(p, naam);
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(pad, ec)); ++n)
        pad = AnalyseBestand(p, std::string(naam) + " (" + std::to_string(n) + ")");
    return pad;
}

MogelijkeFout SchrijfAnalyse(const Poule& p, std::string_view naam,
                             const std::vector<std::string>& regels,
                             std::filesystem::path* gekozen) {
    const std::filesystem::path pad = NieuwAnalyseBestand(p, naam);
    if (gekozen)
        *gekozen = pad;
    std::error_code ec;
    std::filesystem::create_directories(pad.parent_path(), ec); // a failure shows on writing
    std::string inhoud;
    for (const std::string& r : regels)
        inhoud += Cp1252NaarUtf8(r) + "\n";
    return SchrijfVeilig(pad, std::move(inhoud));
}

std::filesystem::path VerwerktLijst(const Poule& p) {
    return PadVanMap(p.Systeem.EmailVerwerktMap.sv(), p.WerkMap) / "verwerkte-berichten.lst";
}

namespace {

// A message's line in the list: a fixed-size hash of its identification, so that a list
// stays small whatever a message puts in its headers. Lists written before held the
// identification itself; such a line counts through its hash.
constexpr std::string_view HashVoorvoegsel = "h:";

std::string LijstRegel(std::string_view kenmerk) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a, 64 bits
    for (const char c : kenmerk) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char tekst[24];
    std::snprintf(tekst, sizeof tekst, "h:%016llx", static_cast<unsigned long long>(h));
    return tekst;
}

// An older line held the identification with control characters as blanks.
std::string OudeRegel(std::string_view kenmerk) {
    std::string regel(kenmerk);
    for (char& c : regel)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    return regel;
}

struct VerwerktInhoud {
    std::string inhoud;
    MogelijkeFout fout;
};

VerwerktInhoud LeesVerwerkt(const std::filesystem::path& pad) {
    Gelezen g = LeesBestand(pad, MaxVerwerktLijst + 1);
    if (!g.fout && g.inhoud.size() > MaxVerwerktLijst)
        g.fout = BestandsFout{pad, "lezen", "het bestand is groter dan 16 MB"};
    return {std::move(g.inhoud), std::move(g.fout)};
}

} // namespace

VerwerktStand ZoekVerwerkt(const Poule& p, std::string_view kenmerk) {
    const VerwerktInhoud lijst = LeesVerwerkt(VerwerktLijst(p));
    if (lijst.fout)
        return {false, lijst.fout};
    const std::string regel = LijstRegel(kenmerk);
    std::size_t begin = 0;
    while (begin < lijst.inhoud.size()) {
        auto eind = lijst.inhoud.find('\n', begin);
        if (eind == std::string::npos)
            eind = lijst.inhoud.size();
        const std::string_view r = std::string_view(lijst.inhoud).substr(begin, eind - begin);
        if (r == regel || (!r.starts_with(HashVoorvoegsel) && r == OudeRegel(kenmerk)))
            return {true, {}};
        begin = eind + 1;
    }
    return {false, {}};
}

bool IsVerwerkt(const Poule& p, std::string_view kenmerk) {
    return ZoekVerwerkt(p, kenmerk).verwerkt;
}

MogelijkeFout MerkVerwerkt(const Poule& p, std::string_view kenmerk) {
    const std::filesystem::path pad = VerwerktLijst(p);
    VerwerktInhoud lijst = LeesVerwerkt(pad);
    if (lijst.fout)
        return lijst.fout;
    std::error_code ec;
    std::filesystem::create_directories(pad.parent_path(), ec); // a failure shows on writing
    if (!lijst.inhoud.empty() && lijst.inhoud.back() != '\n')
        lijst.inhoud += '\n';
    return SchrijfVeilig(pad, lijst.inhoud + LijstRegel(kenmerk) + "\n");
}

} // namespace koersgok
