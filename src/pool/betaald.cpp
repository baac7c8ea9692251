/*
 * Keeps the paid ticks as a map from participant slot to the name the slot held when it was
 * ticked. It turns that map into a text file with a header line and one tab-separated line per
 * tick, and reads it back. It also counts the paid and occupied participants and what that comes
 * to in money. Zet stores the slot's current name, and Betaald counts a tick only while that name
 * still matches, so a rename reads as unpaid until the slot is ticked again.
 */
#include "pool/betaald.h"

#include <utility>

#include "pool/datamap.h"
#include "pool/poule.h"
#include "pool/tekst.h"

namespace koersgok {

namespace {

constexpr std::string_view Kop = "Koersgok inleg betaald";
// A few bytes a participant (a slot, a tab, a name of up to 30 characters in UTF-8): far below
// this for MaxDeelnemers of them.
constexpr std::size_t MaxBetaaldBestand = 1024 * 1024;

// Zet and Betaald both trim the name on the right the same way, so a stored name and the slot's
// current name compare on equal terms.
std::string Naam(const Poule& p, int slot) {
    return TrimRechts(p.Deelnemers[slot].Naam.sv());
}

// A slot the file may name; one the pool has is also IsDeelnemerSlot.
bool GeldigSlot(int slot) {
    // This accepts slots beyond the pool's current size, so Lees keeps ticks for slots the pool
    // may not have yet.
    return slot >= 1 && slot <= MaxDeelnemers;
}

} // namespace

bool Betalingen::Betaald(const Poule& p, int slot) const {
    if (!IsDeelnemerSlot(p, slot) || !Bezet(p.Deelnemers[slot]))
        return false;
    const auto i = m_namen.find(slot);
    // A tick whose name no longer matches stays in the map and is written out again, but it counts
    // as unpaid.
    return i != m_namen.end() && i->second == Naam(p, slot);
}

void Betalingen::Zet(const Poule& p, int slot, bool betaald) {
    if (!GeldigSlot(slot))
        return;
    // Ticking an empty or unknown slot clears it instead, so every stored tick carries a real
    // name.
    if (betaald && IsDeelnemerSlot(p, slot) && Bezet(p.Deelnemers[slot]))
        m_namen[slot] = Naam(p, slot);
    else
        m_namen.erase(slot);
}

std::string Betalingen::Beeld() const {
    std::string uit(Kop);
    uit += '\n';
    // std::map iterates in ascending slot order, so the same ticks always give the same text, for
    // example "3\tJan\n".
    for (const auto& [slot, naam] : m_namen)
        uit += std::to_string(slot) + '\t' + Cp1252NaarUtf8(naam) + '\n';
    return uit;
}

Betalingen Betalingen::Lees(std::string_view tekst) {
    Betalingen b;
    bool eerste = true;
    while (!tekst.empty()) {
        const auto eind = tekst.find('\n');
        std::string_view regel = tekst.substr(0, eind);
        // A last line without '\n' is still read.
        tekst = eind == std::string_view::npos ? std::string_view() : tekst.substr(eind + 1);
        if (!regel.empty() && regel.back() == '\r')
            regel.remove_suffix(1);
        // The header is skipped only as the very first line; a later copy has no tab and is
        // dropped below.
        if (std::exchange(eerste, false) && regel == Kop)
            continue;
        const auto tab = regel.find('\t');
        if (tab == std::string_view::npos)
            continue;
        const auto slot = LeesGetal(regel.substr(0, tab));
        // Trimmed like Naam(), so a name read back compares equal to the slot's name.
        const std::string naam = TrimRechts(Utf8NaarCp1252(regel.substr(tab + 1)));
        // When a slot appears twice, the later line wins.
        if (slot && GeldigSlot(*slot) && !naam.empty())
            b.m_namen[*slot] = naam;
    }
    return b;
}

std::filesystem::path BetaaldBestand(const Poule& p) {
    return DataPad(p) / "Koersgok.Bet";
}

GelezenBetalingen LeesBetalingen(const Poule& p) {
    GelezenBetalingen uit;
    const Gelezen g = LeesEigenBestand(BetaaldBestand(p), MaxBetaaldBestand);
    if (!g.bestaat)
        return uit;
    uit.fout = g.fout;
    // On a read error the ticks stay empty and the error is returned.
    if (!g.fout)
        uit.betalingen = Betalingen::Lees(g.inhoud);
    return uit;
}

MogelijkeFout SchrijfBetalingen(const Poule& p, const Betalingen& b) {
    return SchrijfInDataMap(p, {{BetaaldBestand(p), b.Beeld(), Toegang::Eigenaar}});
}

BetaaldTelling TelBetaald(const Poule& p, const Betalingen& b) {
    BetaaldTelling t;
    for (int s = 1; s <= p.Deelnemers.Grootte(); ++s) {
        if (!Bezet(p.Deelnemers[s]))
            continue;
        ++t.deelnemers;
        if (b.Betaald(p, s))
            ++t.betaald;
    }
    // The cast to 64 bits comes before the multiplication; for example 32 paid at an Inleg of 500
    // cents gives 16000, shown as 160,00.
    t.bedragBetaald = static_cast<std::int64_t>(t.betaald) * p.Systeem.Inleg;
    t.bedragTotaal = static_cast<std::int64_t>(t.deelnemers) * p.Systeem.Inleg;
    return t;
}

std::string BetaaldRegel(const Poule& p, const Betalingen& b) {
    const BetaaldTelling t = TelBetaald(p, b);
    const std::string_view valuta = p.Systeem.Valuta.sv();
    return "Betaald: " + std::to_string(t.betaald) + " van " + std::to_string(t.deelnemers) + " (" +
           GeldTekst(t.bedragBetaald, valuta) + " van " + GeldTekst(t.bedragTotaal, valuta) + ")";
}

} // namespace koersgok
