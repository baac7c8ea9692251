/*
 * Keeps a file of remembered messages for each mailbox, named by a 64-bit FNV-1a hash of POP host
 * and user name. The file is a header line, then one tab-separated line per message: uid, state
 * digit, sender, subject, name, address and reason. Laad reads it and skips damaged lines; Schrijf
 * writes it back with control characters blanked so that no field can split a line. NeemKopOp,
 * Houd and TeWissen keep the map in step with the listing. It also gives the status texts and the
 * reasons why a participation message waits for the organiser.
 */
#include "mailgame/postbus.h"

#include "mailbericht/mailopmaak.h"
#include "mailgame/deelname.h"
#include "pool/tekst.h"
#include "pool/tekstregel.h"

#include <cstdio>
#include <set>
#include <system_error>

namespace koersgok {

namespace {

constexpr std::string_view Kop = "koersgok-postbus 1";

// The standard 64-bit FNV-1a offset basis and prime.
std::uint64_t Fnv1a(std::string_view t) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : t) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// A field of a line: control characters (tabs and line ends among them) become blanks.
std::string Veld(std::string_view t) {
    // A tab or line end in a subject would otherwise shift the fields or start a new line in the
    // file.
    std::string uit(t);
    for (char& c : uit)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    return uit;
}

// Empty pieces are kept: "a\t\tb" gives three pieces and "" gives one empty piece, so the count of
// pieces is one more than the count of separators.
std::vector<std::string_view> Splits(std::string_view regel, char teken) {
    std::vector<std::string_view> uit;
    while (true) {
        const auto p = regel.find(teken);
        uit.push_back(regel.substr(0, p));
        if (p == std::string_view::npos)
            return uit;
        regel.remove_prefix(p + 1);
    }
}

MogelijkeFout Onleesbaar(const std::filesystem::path& pad, const std::string& reden) {
    return BestandsFout{pad, "lezen", reden};
}

} // namespace

std::filesystem::path PostbusGeheugen::Bestand(const Poule& p) {
    // Trailing blanks are trimmed, so "pop.x " and "pop.x" share a file. The '\n' between host and
    // user keeps "ab"+"c" apart from "a"+"bc".
    const std::string sleutel =
        TrimRechts(p.Systeem.PopHost.sv()) + "\n" + TrimRechts(p.Systeem.Gebruikersnaam.sv());
    char naam[48];
    std::snprintf(naam, sizeof naam, "Koersgok.Postbus-%016llx",
                  static_cast<unsigned long long>(Fnv1a(sleutel)));
    return p.WerkMap / naam;
}

MogelijkeFout PostbusGeheugen::Laad(const std::filesystem::path& pad) {
    regels.clear();
    beschadigd = 0;
    // The limit asked for is one above MaxBestand, so that the size check below can tell a file
    // that is too large.
    Gelezen g = LeesEigenBestand(pad, MaxBestand + 1);
    if (g.fout)
        return g.fout;
    if (!g.bestaat)
        return std::nullopt;
    if (g.inhoud.size() > MaxBestand)
        return Onleesbaar(pad, "het bestand is groter dan 16 MB");
    std::vector<std::string_view> lijnen = Splits(g.inhoud, '\n');
    // CR is removed, so a file with CR LF line ends reads the same.
    for (std::string_view& lijn : lijnen)
        lijn = ZonderCr(lijn);
    if (lijnen.empty() || lijnen.front() != Kop)
        return Onleesbaar(pad, "het is geen postbusbestand van Koersgok");
    for (std::size_t i = 1; i < lijnen.size(); ++i) {
        if (lijnen[i].empty())
            continue;
        const auto v = Splits(lijnen[i], '\t');
        // The state must be one digit in a line of exactly seven fields. For example "3" gives
        // AdresOngeldig, while "12" or a line of six fields gives -1 and counts as damaged.
        const int staat = v.size() == 7 && v[1].size() == 1 ? v[1][0] - '0' : -1;
        // A damaged line costs only its own message, which is fetched again as new.
        if (staat < 0 || staat > static_cast<int>(PostStaat::TeWissen) || v[0].empty()) {
            ++beschadigd;
            continue;
        }
        // A uid that occurs twice keeps the fields of its last line.
        PostRegel& r = regels[std::string(v[0])];
        r.staat = static_cast<PostStaat>(staat);
        r.afzender = v[2];
        r.onderwerp = v[3];
        r.naam = v[4];
        r.email = v[5];
        r.reden = v[6];
    }
    return std::nullopt;
}

MogelijkeFout PostbusGeheugen::Schrijf(const std::filesystem::path& pad) const {
    std::string t(Kop);
    t += '\n';
    for (const auto& [uid, r] : regels) {
        // The state is written as its digit, the form that Laad reads back.
        t += Veld(uid) + '\t' + static_cast<char>('0' + static_cast<int>(r.staat)) + '\t' +
             Veld(r.afzender) + '\t' + Veld(r.onderwerp) + '\t' + Veld(r.naam) + '\t' +
             Veld(r.email) + '\t' + Veld(r.reden) + '\n';
    }
    if (auto fout = SchrijfVeilig(pad, std::move(t)))
        return fout;
    std::error_code ec; // senders and subjects are personal: for the owner only
    // A failure to set the permissions stays in ec and is not reported; the file is written all
    // the same.
    std::filesystem::permissions(
        pad, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    return std::nullopt;
}

void PostbusGeheugen::NeemKopOp(const std::string& uid, std::string afzender,
                                std::string onderwerp) {
    // operator[] creates a new uid with state Nieuw; for a known uid only sender and subject
    // change and the state is kept.
    PostRegel& r = regels[uid];
    r.afzender = std::move(afzender);
    r.onderwerp = std::move(onderwerp);
}

void PostbusGeheugen::Houd(const std::vector<std::string>& aanwezig) {
    // The views point into aanwezig, which lives through the loop; erase returns the next
    // iterator, so no element is skipped.
    const std::set<std::string_view> houden(aanwezig.begin(), aanwezig.end());
    for (auto it = regels.begin(); it != regels.end();)
        it = houden.count(it->first) ? std::next(it) : regels.erase(it);
}

std::set<std::string> PostbusGeheugen::TeWissen() const {
    std::set<std::string> uit;
    for (const auto& [uid, r] : regels)
        if (r.staat == PostStaat::TeWissen)
            uit.insert(uid);
    return uit;
}

// A new message has an empty status.
std::string StaatTekst(const PostRegel& r) {
    switch (r.staat) {
    case PostStaat::Nieuw:
        return "";
    case PostStaat::Verwerkt:
        return "verwerkt";
    case PostStaat::TeBeoordelen:
        return "te beoordelen: " + r.reden;
    case PostStaat::AdresOngeldig:
        return "verwerkt, ongeldig e-mailadres (geen bevestiging)";
    case PostStaat::TeWissen:
        return "wordt gewist";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// The checks run in this order and the first failing one is the reason. Riders are looked up in
// places 1..RennerPlaatsen, and having none counts only when the pool asks for picks.
std::string TeBeoordelenReden(const Poule& p, const TDeelnemer& d) {
    if (!HeeftNaam(d))
        return "geen naam";
    if (DeelnemerMetNaam(p, d.Naam.sv()) > 0)
        return "er is al een deelnemer met die naam";
    const std::string adres = TrimRechts(d.Email.sv());
    if (adres.empty())
        return "geen e-mailadres";
    if (!IsMailadres(adres))
        return "ongeldig e-mailadres";
    bool renner = false;
    for (int k = 1; k <= RennerPlaatsen; ++k)
        renner = renner || d.Renners[k] != 0;
    if (!renner && AantalKeuzes(p.Systeem) > 0)
        return "geen renners gevonden";
    return "";
}

std::string TeBeoordelenReden(const Poule& p, const TDeelnemer& d, const BerichtAnalyse& a) {
    if (!a.formulier)
        return "geen deelnameformulier";
    // The checks of the participant come first and the doubts of the analysis follow. For example
    // "geen renners gevonden" and the doubt "geen wielrenners" give only the first.
    std::vector<std::string> redenen;
    if (std::string r = TeBeoordelenReden(p, d); !r.empty())
        redenen.push_back(std::move(r));
    for (const std::string& t : a.twijfels) {
        // "geen naam" and no rider at all are said already
        if (t == "geen naam" || (t.starts_with("minder wielrenners") && !redenen.empty() &&
                                 redenen.front() == "geen renners gevonden"))
            continue;
        if (t == "geen wielrenners" && !redenen.empty() &&
            redenen.front() == "geen renners gevonden")
            continue;
        redenen.push_back(t);
    }
    // For example {"ongeldig e-mailadres", "geen wielrenners"} becomes "ongeldig e-mailadres, geen
    // wielrenners"; with a form and no reasons the result is empty.
    std::string uit;
    for (const std::string& r : redenen)
        uit += (uit.empty() ? "" : ", ") + r;
    return uit;
}

} // namespace koersgok
