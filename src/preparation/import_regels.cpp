#include "preparation/import_regels.h"

#include <unordered_map>

#include "pool/tekst.h"

namespace koersgok {

namespace {

// Blanks and control characters around a field.
bool IsBlanco(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string_view TrimLinks(std::string_view t) {
    while (!t.empty() && IsBlanco(t.front()))
        t.remove_prefix(1);
    return t;
}

std::string_view TrimRechtsBlanco(std::string_view t) {
    while (!t.empty() && IsBlanco(t.back()))
        t.remove_suffix(1);
    return t;
}

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool IsUtf8(std::string_view t) {
    bool hoog = false;
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        if (b >= 0xC2 && b <= 0xDF)
            extra = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            extra = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            extra = 3;
        else
            return false;
        if (i + static_cast<std::size_t>(extra) >= t.size())
            return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80)
                return false;
        hoog = true;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return hoog;
}

// A name as the table would hold it, and the form names are compared in.
template <std::size_t N> std::string Opgeslagen(std::string_view naam) {
    return std::string(naam.substr(0, std::min(naam.size(), N)));
}

template <class T> std::string NaamSleutel(const T& naam) {
    return HoofdlettersAZ(naam);
}

std::string Regel(int n, std::string_view tekst) {
    return "Regel " + std::to_string(n) + " " + std::string(tekst);
}

using NaamCapaciteitRenner = decltype(TWielrenner::Naam);
using NaamCapaciteitPloeg = decltype(TPloeg::Naam);

// The occupied riders and teams by their name in capitals; the lowest slot wins.
struct Namen {
    std::unordered_map<std::string, int> renners;
    std::unordered_map<std::string, int> ploegen;

    explicit Namen(const Poule& p) {
        for (int s = 1; s <= MaxWielrenners; ++s)
            if (Bezet(p.Wielrenners[s]))
                renners.emplace(NaamSleutel(p.Wielrenners[s].Naam.sv()), s);
        for (int s = 1; s <= MaxPloegen; ++s)
            if (Bezet(p.Ploegen[s]))
                ploegen.emplace(NaamSleutel(p.Ploegen[s].Naam.sv()), s);
    }
};

template <class Tabel> int EersteVrije(const Tabel& t, int vanaf = 1) {
    for (int s = vanaf; s <= Tabel::Capaciteit; ++s)
        if (!Bezet(t[s]))
            return s;
    return 0;
}

} // namespace

ImportTekst NaarImportTekst(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
        return {Utf8NaarCp1252(bytes), true};
    }
    if (IsUtf8(bytes))
        return {Utf8NaarCp1252(bytes), true};
    return {std::string(bytes), false};
}

std::vector<std::string_view> ImportRegels(std::string_view t) {
    std::vector<std::string_view> regels;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\n' && t[i] != '\r')
            continue;
        regels.push_back(t.substr(begin, i - begin));
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < t.size())
        regels.push_back(t.substr(begin));
    return regels;
}

std::vector<std::string> ImporteerTekst(Poule& p, std::string_view tekst,
                                        std::string_view scheiding) {
    std::vector<std::string> verslag;
    Namen namen(p);
    int n = 0;
    for (std::string_view regel : ImportRegels(tekst)) {
        ++n;
        const std::size_t eerste =
            scheiding.empty() ? std::string_view::npos : regel.find(scheiding);
        if (eerste == std::string_view::npos) {
            verslag.push_back(Regel(n, "bevat geen scheidingsteken."));
            continue;
        }
        const std::size_t tweede = regel.find(scheiding, eerste + scheiding.size());
        if (tweede == std::string_view::npos) {
            verslag.push_back(Regel(n, "bevat maar \xE9\xE9n scheidingsteken."));
            continue;
        }
        const std::string_view naam = TrimRechtsBlanco(TrimLinks(regel.substr(0, eerste)));
        const std::string_view rugnummer = TrimRechtsBlanco(
            regel.substr(eerste + scheiding.size(), tweede - eerste - scheiding.size()));
        const std::string_view ploegnaam = TrimLinks(regel.substr(tweede + scheiding.size()));
        if (naam.empty())
            verslag.push_back(Regel(n, "geen rennersnaam."));
        if (ploegnaam.empty())
            verslag.push_back(Regel(n, "geen ploegnaam."));
        if (naam.empty() || ploegnaam.empty())
            continue;

        const std::string ploegSleutel =
            NaamSleutel(Opgeslagen<NaamCapaciteitPloeg::Capaciteit>(ploegnaam));
        const auto bekend = namen.ploegen.find(ploegSleutel);
        const bool nieuwePloeg = bekend == namen.ploegen.end();
        const int ploeg = nieuwePloeg ? EersteVrije(p.Ploegen) : bekend->second;
        if (ploeg == 0) {
            verslag.push_back(Regel(n, "ploegenbestand vol."));
            continue;
        }
        const std::string rennerSleutel =
            NaamSleutel(Opgeslagen<NaamCapaciteitRenner::Capaciteit>(naam));
        if (namen.renners.contains(rennerSleutel)) {
            verslag.push_back(Regel(n, "renner bestaat al."));
            continue;
        }
        const int slot = EersteVrije(p.Wielrenners);
        if (slot == 0) {
            verslag.push_back(Regel(n, "wielrennersbestand vol."));
            continue;
        }

        verslag.push_back(Regel(n, "wordt verwerkt:"));
        TWielrenner& r = p.Wielrenners[slot];
        r.Naam = naam;
        r.Rugnummer = rugnummer;
        r.Ploeg = ploeg;
        r.Nederlander = 0;
        r.Uitgevallen = 0;
        // A name of blanks only after cutting would leave the slot empty; it is occupied now
        // only when its stored name is not blank.
        if (Bezet(r))
            namen.renners.emplace(rennerSleutel, slot);
        verslag.push_back(" * toegevoegd wordt " + r.Naam.str() + "(" + r.Rugnummer.str() + ").");
        if (nieuwePloeg) {
            TPloeg& t = p.Ploegen[ploeg];
            t.Naam = ploegnaam;
            t.Land.wis();
            t.Ploegleider.wis();
            if (Bezet(t))
                namen.ploegen.emplace(ploegSleutel, ploeg);
            verslag.push_back(" * en nieuwe ploeg " + std::string(ploegnaam) + " toegevoegd.");
        } else {
            verslag.push_back(" * en wordt toegevoegd aan " + p.Ploegen[ploeg].Naam.str() + ".");
        }
    }
    return verslag;
}

ImportUitkomst ImporteerBestand(Poule& p, const std::filesystem::path& bestand,
                                std::string_view scheiding) {
    ImportUitkomst uit;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(bestand, ec)) {
        uit.verslag.push_back("Bestand niet gevonden.");
        return uit;
    }
    const auto grootte = std::filesystem::file_size(bestand, ec);
    if (!ec && grootte > MaxImportBestand) {
        uit.verslag.push_back("Bestand is te groot voor een startlijst (meer dan 16 MB).");
        return uit;
    }
    // Read what is there (one byte more shows a file that grew meanwhile), not the maximum.
    Gelezen gelezen =
        LeesBestand(bestand, ec ? MaxImportBestand : static_cast<std::size_t>(grootte) + 1);
    if (!gelezen.bestaat) {
        uit.verslag.push_back("Bestand niet gevonden.");
        return uit;
    }
    if (gelezen.fout) {
        uit.fout = gelezen.fout;
        return uit;
    }
    uit.gelezen = true;
    const ImportTekst tekst = NaarImportTekst(gelezen.inhoud);
    if (tekst.utf8)
        uit.verslag.push_back("Het bestand is in UTF-8 opgeslagen en is omgezet.");
    if (ImportRegels(tekst.tekst).empty()) {
        uit.verslag.push_back("Het bestand is leeg.");
        return uit;
    }
    auto regels = ImporteerTekst(p, tekst.tekst, scheiding);
    uit.verslag.insert(uit.verslag.end(), regels.begin(), regels.end());
    return uit;
}

} // namespace koersgok
