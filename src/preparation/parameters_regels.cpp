#include "preparation/parameters_regels.h"

#include <algorithm>
#include <limits>
#include <system_error>
#include <tuple>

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

// What a limit on picks and reserves changed, in words.
std::string GrensOpmerking(std::int64_t renners, std::int64_t reserves, std::int64_t nieuwRenners,
                           std::int64_t nieuwReserves) {
    std::string uit = "Wielrenners per deelnemer en reserve-renners mogen samen maximaal " +
                      Getal(MaxRennersEnReserves) + " zijn:";
    if (nieuwRenners != renners)
        uit += " wielrenners " + Getal(renners) + " is " + Getal(nieuwRenners) + " geworden";
    if (nieuwReserves != reserves)
        uit += std::string(nieuwRenners != renners ? ";" : "") + " reserves " + Getal(reserves) +
               " is " + Getal(nieuwReserves) + " geworden";
    return uit + ".";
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

    for (int p = 1; p <= UitslagPlaatsen; ++p)
        in.punten[p - 1] = Getal(s.Punten[p]);
    for (int r = 1; r <= LaatstePlaats; ++r) {
        in.geldetappes[r - 1] = AandeelTekst(s.GeldEtappes[r]);
        in.geldeind[r - 1] = AandeelTekst(s.GeldEind[r]);
    }
    return in;
}

std::vector<std::string> NeemOver(const ParameterInvoer& in, Poule& p) {
    TSysteem& s = p.Systeem;
    std::vector<std::string> opmerkingen;
    // Folder fields end in a separator; the folder itself is made when a file goes there.
    const auto map = [](auto& veld, const std::string& tekst) { veld = MapTekst(tekst); };

    s.Titel = in.titel;
    s.Organisatie = in.organisatie;
    s.Inleg = LeesInleg(in.inleg, in.valuta).value_or(1000);
    s.Afronden = in.afronden;
    s.Valuta = in.valuta;
    s.MeetellendeEtappes = LeesGetypteGetal(in.etappes, 20);
    // The stage record holds 25 places; more winners could never be entered.
    const std::int32_t winnaars = LeesGetypteGetal(in.etappewinnaars, 10);
    s.Etappewinnaars = std::min(winnaars, MaxEtappewinnaars);
    if (winnaars > MaxEtappewinnaars)
        opmerkingen.push_back("Aantal etappewinnaars: " + Getal(winnaars) +
                              " is meer dan een etappe-uitslag bevat; bewaard als " +
                              Getal(MaxEtappewinnaars) + ".");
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
    const std::int64_t getyptRenners = renners, getyptReserves = reserves;
    if (Begrens(renners, reserves))
        opmerkingen.push_back(GrensOpmerking(getyptRenners, getyptReserves, renners, reserves));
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

    for (int r = 1; r <= UitslagPlaatsen; ++r)
        s.Punten[r] = LeesGetypteGetal(in.punten[r - 1], 0);
    for (int r = 1; r <= LaatstePlaats; ++r) {
        s.GeldEtappes[r] = LeesAandeel(in.geldetappes[r - 1]);
        s.GeldEind[r] = LeesAandeel(in.geldeind[r - 1]);
    }
    return opmerkingen;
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
                      res == oudRes ? std::string(reserves) : Getal(res),
                      GrensOpmerking(oudRenners, oudRes, renners, res)};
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

std::optional<std::int32_t> LeesInleg(std::string_view tekst, std::string_view valuta) {
    std::string_view t = ZonderBlanken(tekst);
    // The currency symbol in front means an amount in euros, also without decimals.
    bool euro = false;
    for (std::string_view symbool : {valuta, std::string_view("\x80"), std::string_view("EUR")})
        if (!symbool.empty() && t.starts_with(symbool)) {
            t = ZonderBlanken(t.substr(symbool.size()));
            euro = true;
            break;
        }
    if (t.empty())
        return std::nullopt;
    // Split at the last separator: followed by one or two digits it is the decimal one.
    std::string heel(t), centen;
    if (const auto pos = t.find_last_of(",."); pos != std::string_view::npos) {
        const std::string_view na = t.substr(pos + 1);
        if (na.size() == 1 || na.size() == 2) {
            heel = std::string(t.substr(0, pos));
            centen = std::string(na);
            if (centen.size() == 1)
                centen += '0';
            euro = true;
        }
    }
    // What remains of the whole part: digits, optionally grouped by three with '.' or ','.
    std::string cijfers;
    std::size_t groep = 0;
    bool gegroepeerd = false;
    for (std::size_t i = 0; i < heel.size(); ++i) {
        const char c = heel[i];
        if (c >= '0' && c <= '9') {
            cijfers += c;
            ++groep;
        } else if ((c == '.' || c == ',') && groep > 0 && (!gegroepeerd || groep == 3)) {
            gegroepeerd = true;
            groep = 0;
        } else {
            return std::nullopt;
        }
    }
    if (gegroepeerd && groep != 3)
        return std::nullopt;
    if (cijfers.empty())
        cijfers = centen.empty() ? "" : "0";
    for (const char c : centen)
        if (c < '0' || c > '9')
            return std::nullopt;
    if (cijfers.empty() || cijfers.size() > 12)
        return std::nullopt;
    std::int64_t bedrag = std::stoll(cijfers);
    if (euro)
        bedrag = bedrag * 100 + (centen.empty() ? 0 : std::stoll(centen));
    if (bedrag > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(bedrag);
}

std::string InlegUitleg(std::string_view tekst, std::string_view valuta) {
    const auto centen = LeesInleg(tekst, valuta);
    if (!centen)
        return "geen bedrag";
    return "= " + GeldTekst(*centen, valuta) + " (" + Getal(*centen) + " centen)";
}

namespace {

std::string GetalMelding(std::string_view veld, std::string_view tekst) {
    if (ZonderBlanken(tekst).empty())
        return std::string(veld) + " is leeg; vul een geheel getal in.";
    return std::string(veld) + ": \"" + std::string(tekst) + "\" is geen geheel getal.";
}

} // namespace

std::optional<OnleesbareInvoer> OnleesbaarVeld(const ParameterInvoer& in) {
    if (!LeesInleg(in.inleg, in.valuta)) {
        const std::string tekst = ZonderBlanken(in.inleg).empty()
                                      ? std::string("Inleg in centen is leeg")
                                      : "Inleg in centen: \"" + in.inleg + "\" is geen bedrag";
        return OnleesbareInvoer{"edt_inleg", 0,
                                tekst + ". Typ centen (750) of euro's (7,50 of \x80 7,50)."};
    }
    const struct {
        const char* control;
        const char* label;
        const std::string& tekst;
    } getallen[] = {
        {"edt_etappes", "Aantal meetellende etappes", in.etappes},
        {"edt_etappewinnaars", "Aantal etappewinnaars", in.etappewinnaars},
        {"edt_wielrenners", "Wielrenners per deelnemer", in.wielrenners},
        {"edt_reserves", "Aantal reserve-renners", in.reserves},
    };
    for (const auto& g : getallen)
        if (!LeesGetypteGetal(g.tekst))
            return OnleesbareInvoer{g.control, 0, GetalMelding(g.label, g.tekst)};
    // Grid cells: empty is 0.
    const auto cel = [](const std::string& tekst) {
        return ZonderBlanken(tekst).empty() || LeesGetypteGetal(tekst).has_value();
    };
    for (int r = 1; r <= 25; ++r)
        if (!cel(in.punten[static_cast<std::size_t>(r - 1)]))
            return OnleesbareInvoer{"stg_punten", r,
                                    GetalMelding("Punten voor plaats " + Getal(r),
                                                 in.punten[static_cast<std::size_t>(r - 1)])};
    const auto plaatsNaam = [](int r) {
        return r <= 25 ? "plaats " + Getal(r) : std::string(r == 26 ? "voorlaatste" : "laatste");
    };
    const auto aandeel = [&cel](const std::string& tekst) {
        const auto procent = Procent(tekst);
        return procent ? (ZonderBlanken(*procent).empty() || cel(std::string(*procent)))
                       : cel(tekst);
    };
    for (const auto& [control, kop, cellen] :
         {std::tuple{"stg_geldetappes", "Prijzengeld etappes", &in.geldetappes},
          std::tuple{"stg_geldeind", "Prijzengeld eindstand", &in.geldeind}})
        for (int r = 1; r <= 27; ++r) {
            const std::string& t = (*cellen)[static_cast<std::size_t>(r - 1)];
            if (!aandeel(t))
                return OnleesbareInvoer{control, r,
                                        std::string(kop) + ", " + plaatsNaam(r) + ": \"" + t +
                                            "\" is geen geheel getal of percentage."};
        }
    return std::nullopt;
}

std::optional<std::string> OnleesbaarPuntenVeld(std::string_view label, int vraag,
                                                std::string_view tekst) {
    if (LeesGetypteGetal(tekst))
        return std::nullopt;
    return GetalMelding(std::string(label) + " van vraag " + Getal(vraag), tekst);
}

} // namespace koersgok
