#pragma once
// Who has paid the entry fee. The participant record has no field for it, so the ticks are
// kept in a small text file beside the pool files, Koersgok.Bet: one line per paid
// participant with his slot and his name as they were when the tick was set. A tick counts
// only while the slot still holds a participant of that name, so a participant who was
// renamed, deleted or replaced in his slot is never marked as paid by mistake. Nothing in
// the standings calculation reads it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "pool/bestand.h"

namespace koersgok {

struct Poule;

class Betalingen {
public:
    // Whether participant `slot` has paid: ticked, and the slot holds the name ticked.
    bool Betaald(const Poule& p, int slot) const;
    // Sets or clears the tick of participant `slot` under his present name.
    void Zet(const Poule& p, int slot, bool betaald);
    void Wis() { m_namen.clear(); }

    // The file's text (UTF-8) and back. Lines that cannot be read are left out.
    std::string Beeld() const;
    static Betalingen Lees(std::string_view tekst);

    bool operator==(const Betalingen&) const = default;

private:
    std::map<int, std::string> m_namen; // slot -> the name (pool text) when ticked
};

// The file beside the pool's data files.
std::filesystem::path BetaaldBestand(const Poule& p);
// Reads the ticks; a missing file means nobody has paid.
struct GelezenBetalingen {
    Betalingen betalingen;
    MogelijkeFout fout;
};
GelezenBetalingen LeesBetalingen(const Poule& p);
// Writes the ticks: atomically, for this user only, never through a link.
MogelijkeFout SchrijfBetalingen(const Poule& p, const Betalingen& b);

// How many occupied participants have paid, and what that is in money.
struct BetaaldTelling {
    int betaald = 0;
    int deelnemers = 0;
    std::int64_t bedragBetaald = 0; // cents
    std::int64_t bedragTotaal = 0;  // cents
};
BetaaldTelling TelBetaald(const Poule& p, const Betalingen& b);
// "Betaald: 32 van 40 (€ 160,00 van € 200,00)", in Windows-1252.
std::string BetaaldRegel(const Poule& p, const Betalingen& b);

} // namespace koersgok
