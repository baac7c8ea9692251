#include "preparation/parameters_regels.h"

#include <algorithm>
#include <system_error>

#include "pool/bestand.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

std::string Getal(std::int64_t n) {
    return std::to_string(n);
}

// Applies the limit to two numbers; true when one of them changed. Sixty riders means
// the organiser typed far too many: riders fall back to 25. Otherwise the reserves make
// room for the riders. When 25 riders still leave too many reserves, the reserves are cut
// as well, so that picks and reserves never share an entry of a participant.
bool Begrens(std::int64_t& renners, std::int64_t& reserves) {
    if (renners + reserves <= MaxRennersEnReserves)
        return false;
    if (renners >= MaxRennersEnReserves)
        renners = 25;
    if (renners + reserves > MaxRennersEnReserves)
        reserves = MaxRennersEnReserves - renners;
    return true;
}

// A typed share cell without the blanks around it: "10% " is a percentage like "10%".
std::optional<std::string_view> Procent(std::string_view cel) {
    cel = ZonderBlanken(cel);
    if (cel.empty() || cel.back() != '%')
        return std::nullopt;
    return cel.substr(0, cel.size() - 1);
}

} // namespace

ParameterInvoer InvoerVan(const TSysteem& s) {
    ParameterInvoer in;
    in.titel = s.Titel.str();
    in.organisatie = s.Organisatie.str();
    in.inleg = Getal(s.Inleg);
    in.afronden = s.Afronden != 0;
    in.valuta = s.Valuta.str();
    in.etappes = Getal(s.MeetellendeEtappes);
    in.etappewinnaars = Getal(s.Etappewinnaars);
    in.infomap = s.InfoMap.str();
    in.datamap = s.DataMap.str();

    in.lanactief = s.LanActief != 0;
    in.formsmap = s.FormsMap.str();
    in.verwerktmap = s.VerwerktMap.str();
    in.deelnrmap = s.DeelnemerMap.str();

    in.wanactief = s.EmailActief != 0;
    in.pophost = s.PopHost.str();
    in.smtphost = s.SmtpHost.str();
    in.username = s.Gebruikersnaam.str();
    in.password = s.Wachtwoord.str();
    in.emailadres = s.Emailadres.str();
    in.wverwerkt = s.EmailVerwerktMap.str();

    in.wielrenners = Getal(s.RennersPerDeelnemer);
    in.reserves = Getal(s.AantalReserves);
    in.adres1 = s.Adresregel1.str();
    in.adres2 = s.Adresregel2.str();
    in.email = s.EmailInvullen != 0;
    in.deelvandatum = DatumVoorKiezer(s.DeelnameVanDatum.str());
    in.deelvantijd = TijdVoorKiezer(s.DeelnameVanTijd.str());
    in.deeltotdatum = DatumVoorKiezer(s.DeelnameTotDatum.str());
    in.deeltottijd = TijdVoorKiezer(s.DeelnameTotTijd.str());
    in.raadpvan = DatumVoorKiezer(s.RaadplegenVan.str());
    in.raadptot = DatumVoorKiezer(s.RaadplegenTot.str());

    for (int p = 1; p <= 25; ++p)
        in.punten[p - 1] = Getal(s.Punten[p]);
    for (int r = 1; r <= 27; ++r) {
        in.geldetappes[r - 1] = AandeelTekst(s.GeldEtappes[r]);
        in.geldeind[r - 1] = AandeelTekst(s.GeldEind[r]);
    }
    return in;
}

void NeemOver(const ParameterInvoer& in, Poule& p) {
    TSysteem& s = p.Systeem;
    // Folder fields end in a separator, and their last level is made when it is missing.
    const auto map = [&p](auto& veld, const std::string& tekst) {
        veld = MapTekst(tekst);
        if (veld.lengte() > 0)
            MaakMap(veld.str(), p.WerkMap);
    };

    s.Titel = in.titel;
    s.Organisatie = in.organisatie;
    s.Inleg = LeesGetypteGetal(in.inleg, 1000);
    s.Afronden = in.afronden;
    s.Valuta = in.valuta;
    s.MeetellendeEtappes = LeesGetypteGetal(in.etappes, 20);
    // The stage record holds 25 places; more winners could never be entered.
    s.Etappewinnaars = std::min(LeesGetypteGetal(in.etappewinnaars, 10), MaxEtappewinnaars);
    map(s.InfoMap, in.infomap);
    map(s.DataMap, in.datamap);

    s.LanActief = in.lanactief;
    map(s.FormsMap, in.formsmap);
    map(s.VerwerktMap, in.verwerktmap);
    map(s.DeelnemerMap, in.deelnrmap);

    s.EmailActief = in.wanactief;
    s.PopHost = in.pophost;
    s.SmtpHost = in.smtphost;
    s.Gebruikersnaam = in.username;
    s.Wachtwoord = in.password;
    s.Emailadres = in.emailadres;
    map(s.EmailVerwerktMap, in.wverwerkt);

    // The limit also holds when OK is pressed without leaving the field first.
    std::int64_t renners = LeesGetypteGetal(in.wielrenners, 25);
    std::int64_t reserves = LeesGetypteGetal(in.reserves, 15);
    Begrens(renners, reserves);
    s.RennersPerDeelnemer = static_cast<std::int32_t>(renners);
    s.AantalReserves = static_cast<std::int32_t>(reserves);
    s.Adresregel1 = in.adres1;
    s.Adresregel2 = in.adres2;
    s.EmailInvullen = in.email;
    s.DeelnameVanDatum = DatumTekst(in.deelvandatum);
    s.DeelnameVanTijd = TijdTekst(in.deelvantijd);
    s.DeelnameTotDatum = DatumTekst(in.deeltotdatum);
    s.DeelnameTotTijd = TijdTekst(in.deeltottijd);
    s.RaadplegenVan = DatumTekst(in.raadpvan);
    s.RaadplegenTot = DatumTekst(in.raadptot);

    for (int r = 1; r <= 25; ++r)
        s.Punten[r] = LeesGetypteGetal(in.punten[r - 1], 0);
    for (int r = 1; r <= 27; ++r) {
        s.GeldEtappes[r] = LeesAandeel(in.geldetappes[r - 1]);
        s.GeldEind[r] = LeesAandeel(in.geldeind[r - 1]);
    }
}

Datum DatumVoorKiezer(std::string_view tekst) {
    const auto d = LeesDatum(tekst);
    if (!d || static_cast<int>(d->year()) < 100)
        return Vandaag();
    return *d;
}

int TijdVoorKiezer(std::string_view tekst) {
    return LeesTijd(tekst).value_or(0);
}

std::string AandeelTekst(std::int32_t aandeel) {
    if (aandeel > 0)
        return Getal(aandeel) + "%";
    return Getal(-static_cast<std::int64_t>(aandeel));
}

std::int32_t LeesAandeel(std::string_view cel) {
    if (const auto procent = Procent(cel))
        return LeesGetypteGetal(*procent, 0);
    // A fixed amount is stored as its negative. A negative number typed without "%" stays
    // negative: turning it into a positive share would pay it out as a percentage.
    const std::int32_t n = LeesGetypteGetal(cel, 0);
    return n > 0 ? -n : n;
}

std::int64_t ProcentTotaal(const std::vector<std::string>& cellen) {
    std::int64_t totaal = 0;
    for (const std::string& cel : cellen)
        if (const auto procent = Procent(cel))
            totaal += LeesGetypteGetal(*procent, 0);
    return totaal;
}

std::string TotaalTekst(std::int64_t totaal) {
    return Getal(totaal) + " %";
}

std::optional<KeuzeGrens> BegrensKeuzes(std::string_view wielrenners, std::string_view reserves) {
    std::int64_t renners = LeesGetypteGetal(wielrenners, 0);
    std::int64_t res = LeesGetypteGetal(reserves, 0);
    const std::int64_t oudRenners = renners, oudRes = res;
    if (!Begrens(renners, res))
        return std::nullopt;
    // A field the limit did not change keeps its text as typed.
    return KeuzeGrens{renners == oudRenners ? std::string(wielrenners) : Getal(renners),
                      res == oudRes ? std::string(reserves) : Getal(res)};
}

std::string MapTekst(std::string_view tekst) {
    std::string uit(tekst);
    if (uit.empty() || uit.back() == '\\' || uit.back() == '/')
        return uit;
    // The separator the text already uses, the last one when it has both: ".\Info" becomes
    // ".\Info\" as older pool files have it, "/home/x/pool" becomes "/home/x/pool/". A text
    // without a separator ("Info") gets '/', the separator of this system; it reads back the
    // same way on a system that uses '\'.
    const auto pos = uit.find_last_of("\\/");
    uit += pos == std::string::npos ? '/' : uit[pos];
    return uit;
}

void MaakMap(std::string_view map, const std::filesystem::path& werkMap) {
    std::error_code ec;
    std::filesystem::create_directory(PadVanMap(map, werkMap), ec);
}

} // namespace koersgok
