/*
 * Reads a raw message into a Bericht without decoding its body. Regels cuts the text at LF, and
 * LeesKoppen gathers the header fields up to the first empty line and reports where the body
 * starts. KopWaarde finds a field by name. Kenmerk builds the identifying text from Message-ID and
 * From, or from an FNV-1a hash of all bytes when there is no Message-ID. LeesBericht and
 * BerichtKenmerk run the same chain on the same bytes, so they produce the same kenmerk.
 */
#include "mailgame/bericht.h"

#include <cstdint>
#include <cstdio>

#include "mailgame/codering.h"
#include "pool/bestand.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

// Splits at LF; a CR before the LF belongs to the line end.
std::vector<std::string_view> Regels(std::string_view ruw) {
    std::vector<std::string_view> regels;
    std::size_t begin = 0;
    while (begin < ruw.size()) {
        auto eind = ruw.find('\n', begin);
        if (eind == std::string_view::npos)
            eind = ruw.size();
        std::string_view regel = ruw.substr(begin, eind - begin);
        if (!regel.empty() && regel.back() == '\r')
            regel.remove_suffix(1);
        regels.push_back(regel);
        begin = eind + 1;
    }
    return regels;
}

bool IsWit(char c) {
    return c == ' ' || c == '\t';
}

bool ZelfdeNaam(std::string_view a, std::string_view b) {
    return HoofdlettersAZ(a) == HoofdlettersAZ(b);
}

struct Kop {
    std::string naam;
    std::string waarde;
};

// The header fields, folded lines joined; *lichaam gets the index of the first body line.
std::vector<Kop> LeesKoppen(const std::vector<std::string_view>& regels, std::size_t* lichaam) {
    std::vector<Kop> koppen;
    std::size_t i = 0;
    // The loop stops at the first empty line, with i pointing at it. The body then starts one line
    // later, or at the end when there is no empty line and every line was header.
    for (; i < regels.size() && !regels[i].empty(); ++i) {
        const std::string_view r = regels[i];
        // A line that starts with a blank or tab continues the previous field; the blank is kept
        // and only the line end is dropped. A fold before any field is dropped.
        if (IsWit(r.front())) {
            if (!koppen.empty())
                koppen.back().waarde += std::string(r); // unfold: the line end goes
            continue;
        }
        const auto dubbelepunt = r.find(':');
        if (dubbelepunt == std::string_view::npos) {
            koppen.push_back({}); // no field (an mbox "From " line): later folds land here
            continue;
        }
        std::string_view waarde = r.substr(dubbelepunt + 1);
        // Blanks after the colon are dropped; trailing blanks stay until KopWaarde trims them.
        while (!waarde.empty() && IsWit(waarde.front()))
            waarde.remove_prefix(1);
        koppen.push_back({std::string(r.substr(0, dubbelepunt)), std::string(waarde)});
    }
    *lichaam = i < regels.size() ? i + 1 : regels.size();
    return koppen;
}

std::string KopWaarde(const std::vector<Kop>& koppen, std::string_view naam) {
    // The first field whose name matches in capitals wins, so a second Subject is ignored; a
    // missing field gives an empty text.
    for (const Kop& k : koppen)
        if (ZelfdeNaam(k.naam, naam))
            return TrimRechts(k.waarde);
    return {};
}

// FNV-1a, 64 bits: enough to tell messages apart in one mailbox.
std::uint64_t Fnv1a(std::string_view data) {
    // These are the FNV-1a offset basis and prime. Each byte is XORed in before the multiply, and
    // the 64-bit product wraps.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : data) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string Kenmerk(const std::vector<Kop>& koppen, std::string_view ruw) {
    const std::string id = KopWaarde(koppen, "Message-ID");
    // The raw From value is used, not the decoded one, so the same sender written with other
    // encoded words gives another kenmerk.
    if (!id.empty())
        return id + " " + KopWaarde(koppen, "From");
    char tekst[32];
    // "fnv:" plus 16 hex digits makes 20 characters, which fit within the 32-byte buffer.
    std::snprintf(tekst, sizeof tekst, "fnv:%016llx", static_cast<unsigned long long>(Fnv1a(ruw)));
    return tekst;
}

} // namespace

Bericht LeesBericht(std::string_view ruw) {
    const std::vector<std::string_view> regels = Regels(ruw);
    std::size_t lichaam = 0;
    const std::vector<Kop> koppen = LeesKoppen(regels, &lichaam);
    Bericht b;
    b.afzender = OntHeaderTekst(KopWaarde(koppen, "From"));
    b.onderwerp = OntHeaderTekst(KopWaarde(koppen, "Subject"));
    b.kenmerk = Kenmerk(koppen, ruw);
    // lichaam never exceeds regels.size(), so this subtraction cannot wrap; a message without an
    // empty line gets no body lines.
    b.regels.reserve(regels.size() - lichaam);
    for (std::size_t i = lichaam; i < regels.size(); ++i)
        b.regels.emplace_back(regels[i]);
    return b;
}

BerichtBestand LeesBerichtBestand(const std::filesystem::path& pad) {
    BerichtBestand uit;
    std::error_code ec;
    const auto grootte = std::filesystem::file_size(pad, ec);
    // When the size cannot be read, this check is skipped and the read is still capped at
    // MaxBerichtBestand.
    if (!ec && grootte > MaxBerichtBestand) {
        uit.fout = "Het bericht " + pad.string() + " is groter dan 64 MB en wordt niet gelezen.";
        return uit;
    }
    const Gelezen gelezen = LeesBestand(pad, ec ? MaxBerichtBestand : grootte);
    // A read error takes precedence over a missing file; only a file that exists and was read is
    // parsed.
    if (gelezen.fout)
        uit.fout = gelezen.fout->Tekst();
    else if (!gelezen.bestaat)
        uit.fout = "Het bericht " + pad.string() + " bestaat niet.";
    else
        uit.bericht = LeesBericht(gelezen.inhoud);
    return uit;
}

std::string BerichtKenmerk(std::string_view ruw) {
    const std::vector<std::string_view> regels = Regels(ruw);
    std::size_t lichaam = 0;
    return Kenmerk(LeesKoppen(regels, &lichaam), ruw);
}

bool IsDeelnameBericht(std::string_view onderwerp) {
    // Example: "Re: kg:Deelname week 2" becomes "RE: KG:DEELNAME WEEK 2" and so matches.
    return HoofdlettersAZ(onderwerp).find("KG:DEELNAME") != std::string::npos;
}

} // namespace koersgok
