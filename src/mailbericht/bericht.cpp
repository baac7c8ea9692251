/*
 * Parses a mail header into named fields, joining folded lines and capping each value at
 * MaxKopWaarde, and records the offset where the body starts. It derives a key for each message:
 * its Message-ID together with its sender, or else a 64-bit hash of the raw text.
 */
#include "mailbericht/bericht.h"

#include <cstdint>
#include <cstdio>

#include "pool/tekst.h"

namespace koersgok {

namespace {

bool IsWit(char c) {
    return c == ' ' || c == '\t';
}

// FNV-1a, 64 bits: enough to tell messages apart in one mailbox.
std::uint64_t Fnv1a(std::string_view data) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : data) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

void VoegToe(std::string& waarde, std::string_view stuk) {
    // A value that is already full takes nothing more. Otherwise only the part that still fits is
    // appended.
    if (waarde.size() < MaxKopWaarde)
        waarde.append(stuk.substr(0, MaxKopWaarde - waarde.size()));
}

} // namespace

std::string BerichtKop::Waarde(std::string_view naam) const {
    // Names are compared by capitalising a..z. The first matching field wins, with its trailing
    // blanks trimmed. A missing field and an empty value both give the empty string.
    const std::string gezocht = HoofdlettersAZ(naam);
    for (const KopVeld& v : velden)
        if (v.naam.size() == gezocht.size() && HoofdlettersAZ(v.naam) == gezocht)
            return TrimRechts(v.waarde);
    return {};
}

BerichtKop LeesKop(std::string_view ruw) {
    BerichtKop kop;
    std::size_t begin = 0;
    while (begin < ruw.size()) {
        // A line ends at CR LF, LF or a CR alone (some programs write only CR).
        auto eind = ruw.find_first_of("\r\n", begin);
        // A CR LF pair is taken as one line end, so its LF is not read as an empty line ending the
        // header.
        std::size_t volgende = ruw.size();
        if (eind == std::string_view::npos)
            eind = ruw.size();
        else
            volgende = eind + (ruw.compare(eind, 2, "\r\n") == 0 ? 2 : 1);
        std::string_view regel = ruw.substr(begin, eind - begin);
        begin = volgende;
        // The first empty line ends the header, and lichaam becomes the offset just past it.
        if (regel.empty()) {
            kop.lichaam = begin;
            return kop;
        }
        // A continuation line is appended with its leading blank kept. A fold before the first
        // field is dropped.
        if (IsWit(regel.front())) {
            if (!kop.velden.empty())
                VoegToe(kop.velden.back().waarde, regel); // unfold: the line end goes
            continue;
        }
        const auto dubbelepunt = regel.find(':');
        if (dubbelepunt == std::string_view::npos) {
            kop.velden.push_back({}); // no field (an mbox "From " line): later folds land here
            continue;
        }
        std::string_view waarde = regel.substr(dubbelepunt + 1);
        while (!waarde.empty() && IsWit(waarde.front()))
            waarde.remove_prefix(1);
        // The name is capped at 256 characters, and its value at MaxKopWaarde.
        KopVeld veld{std::string(regel.substr(0, std::min<std::size_t>(dubbelepunt, 256))), {}};
        VoegToe(veld.waarde, waarde);
        kop.velden.push_back(std::move(veld));
    }
    // Without an empty line, the whole text is header and the body is empty.
    kop.lichaam = ruw.size();
    return kop;
}

std::string BerichtKenmerk(const BerichtKop& kop, std::string_view ruw) {
    const std::string id = kop.Waarde("Message-ID");
    // Both parts are trimmed values, so the same message gives the same key each time it is read.
    if (!id.empty())
        return id + " " + kop.Waarde("From");
    char tekst[32];
    // "fnv:" and 16 hex digits make 20 characters, which fit in the buffer with the terminating
    // null.
    std::snprintf(tekst, sizeof tekst, "fnv:%016llx", static_cast<unsigned long long>(Fnv1a(ruw)));
    return tekst;
}

std::string BerichtKenmerk(std::string_view ruw) {
    return BerichtKenmerk(LeesKop(ruw), ruw);
}

} // namespace koersgok
