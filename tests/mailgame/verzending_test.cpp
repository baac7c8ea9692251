// "Email verzenden" without its window: the addresses it offers and the message it sends.

#include <gtest/gtest.h>

#include "mailgame/bevestiging.h"
#include "mailgame/verzending.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

using Teksten = std::vector<std::string>;

// The table sets slot 7 before slot 2, yet the expected list has slot 2 first, so the order comes
// from the slot and not from the order of assignment. Slots 3, 4 and 5 each lack a usable name or
// address and are left out.
TEST(VerzendAdressen, DeelnemersMetNaamEnEmailInSlotvolgorde) {
    auto p = test::NieuwePoule();
    const struct {
        int slot;
        const char* naam;
        const char* email;
    } deelnemers[] = {
        {7, "Zeven", "zeven@example.org  "}, // blanks at the end left out
        {2, "Twee", "twee@example.org"},     {3, "Geen adres", "   "},
        {4, "", "zonder.naam@example.org"}, // an empty slot keeps no address
        {5, "   ", "blank@example.org"},    // a name of blanks is no name
        {9, "Geen geldig", "geen adres"},   // offered: the window shows what was typed
    };
    for (const auto& d : deelnemers) {
        p->Deelnemers[d.slot].Naam = d.naam;
        p->Deelnemers[d.slot].Email = d.email;
    }
    EXPECT_EQ(VerzendAdressen(*p),
              (Teksten{"twee@example.org", "zeven@example.org", "geen adres"}));
    // A pool with no participants gives an empty list.
    EXPECT_EQ(VerzendAdressen(*test::NieuwePoule()), Teksten{});
}

// Only the organiser is a recipient, and the reply address is the organiser's. Each participant
// address lands in `deelnemers`, and anything that is not one plain address lands in
// `overgeslagen`, both in the order given. A text without "@" and a pair joined by a comma are
// both skipped. The sender address loses its trailing blank, and the sender name is "Tourspel "
// followed by the organisation.
TEST(MaakVerzending, AanDeOrganisatorMetDeDeelnemersAlleenOpDeEnvelop) {
    TSysteem s{};
    s.Emailadres = "org@example.org ";
    s.Organisatie = "De Club";
    s.Titel = "Giro 2026";
    const Verzending v = MaakVerzending(
        s, {"a@example.org", "geen adres", "b@example.org", "c@example.org, d@example.org"},
        "Regel een\nRegel \xE9\xE9n\n");
    EXPECT_EQ(v.deelnemers, (Teksten{"a@example.org", "b@example.org"}));
    EXPECT_EQ(v.overgeslagen, (Teksten{"geen adres", "c@example.org, d@example.org"}));
    EXPECT_EQ(v.opmaak.afzenderAdres, "org@example.org");
    EXPECT_EQ(v.opmaak.afzenderNaam, "Tourspel De Club");
    EXPECT_EQ(v.opmaak.ontvangers, Teksten{"org@example.org"});
    EXPECT_EQ(v.opmaak.antwoordAdres, "org@example.org");
    EXPECT_EQ(v.opmaak.onderwerp, "Giro 2026");
    EXPECT_EQ(v.opmaak.regels, (Teksten{"Regel een", "Regel \xE9\xE9n", "",
                                        "Dit tourspel wordt geadministreerd middels Koersgok"}));
    EXPECT_EQ(v.opmaak.mailer, Mailer);
    EXPECT_TRUE(v.opmaak.bijlagen.empty());
}

// With no text there is no blank separator line, and the closing line stands alone.
TEST(MaakVerzending, ZonderTekstAlleenDeSlotregel) {
    const Verzending v = MaakVerzending(TSysteem{}, {}, "");
    EXPECT_EQ(v.opmaak.regels, Teksten{"Dit tourspel wordt geadministreerd middels Koersgok"});
    EXPECT_TRUE(v.deelnemers.empty());
    EXPECT_TRUE(v.overgeslagen.empty());
}

} // namespace
} // namespace koersgok
