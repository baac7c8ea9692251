/*
 * Builds the consult tests' pool directly in the state the standings calculation leaves, without
 * running that calculation: system settings, three teams, four riders, three stages, three
 * questions and four participants with hand-filled score rows. NieuwePoule gives the empty pool,
 * and the Zet helpers fill named slots. Fields those helpers do not set are assigned afterwards,
 * so each helper call has to come before the lines that touch its slot.
 */
#include "consult/raadpleegpoule.h"

#include "support/voorbeeldpoule.h"

namespace koersgok::test {

std::unique_ptr<Poule> Raadpleegpoule() {
    auto p = NieuwePoule();
    TSysteem& s = p->Systeem;
    s.Valuta = "\x80";
    // Two picks per participant, matching the two riders {1, 2} each participant gets below; the
    // reserve comes on top of these.
    s.RennersPerDeelnemer = 2;
    // Three paid places per stage at 10, 6 and 4 points; the stage tab multiplies these by the
    // stage's weight, so E2 with weight 2 shows 20, 12 and 8.
    s.Etappewinnaars = 3;
    s.Punten[1] = 10;
    s.Punten[2] = 6;
    s.Punten[3] = 4;
    s.Adresregel1 = "Straat";
    s.Adresregel2 = "Woonplaats";

    ZetPloeg(*p, 1, "Rabo");
    ZetPloeg(*p, 2, "Jumbo");
    // Slot 3 stays empty, so the teams in use have a gap, and Quick in slot 4 takes rank 3.
    ZetPloeg(*p, 4, "Quick");
    p->Ploegen[1].Land = "NL";
    p->Ploegen[1].Ploegleider = "Theo";
    // Each triple is {slot, rank, points}; Rabo and Jumbo both have 40, which makes a tie.
    const int ploegRang[][3] = {{1, 1, 40}, {2, 2, 40}, {4, 3, 5}};
    for (const auto& [slot, rang, punten] : ploegRang) {
        p->Ploegen[slot].Plaats = rang;
        p->Ploegen[slot].Punten = punten;
    }

    ZetRenner(*p, 1, "Jan", 1, "11");
    ZetRenner(*p, 2, "Piet", 2, "21");
    ZetRenner(*p, 3, "Kees", 1, "12");
    // Rider slot 4 stays empty and Joop goes into slot 5.
    ZetRenner(*p, 5, "Joop", 4, "41");
    p->Wielrenners[1].Nederlander = 1;
    p->Wielrenners[3].Uitgevallen = 1;
    p->Wielrenners[3].DatumUitval = "14-07-2002";
    // Each triple is {slot, rank, points}, with the points in Punten[0], the value the riders'
    // list shows.
    const int rennerRang[][3] = {{1, 2, 20}, {2, 1, 40}, {3, 3, 20}, {5, 4, 5}};
    for (const auto& [slot, rang, punten] : rennerRang) {
        p->Wielrenners[slot].Plaats = rang;
        p->Wielrenners[slot].Punten[0] = punten;
    }
    p->Wielrenners[4].Plaats = 5; // an empty slot with a rank gives no row
    // Jan's points in stage slot 2, which the rider tab shows as 20 for E2.
    p->Wielrenners[1].Punten[2] = 20;
    // Pick counts: Jan is picked by three participants and Piet by all four, since Bert swaps Jan
    // for Joop.
    p->Wielrenners[1].Gekozen = 3;
    p->Wielrenners[2].Gekozen = 4;
    // Jan is named once as an answer to question 1, which is Anna's answer.
    p->Wielrenners[1].ExtraGekozen[1] = 1;

    // The list holds the rider slots for places 1 to 3; in E2 a 0 leaves place 2 empty, and the
    // trailing 2 is its weight.
    ZetEtappe(*p, 1, "E1", {2, 1, 3});
    ZetEtappe(*p, 2, "E2", {1, 0, 2}, 2);
    ZetEtappe(*p, 4, "E4", {});
    p->Etappes[1].Omschrijving = "Proloog";
    p->Etappes[2].Omschrijving = "Parijs - Roubaix";
    p->Etappes[2].Datum = "10-07-2002";
    p->Etappes[4].Omschrijving = "Alpe d'Huez";

    // Clears every question text first, so only questions 1, 3 and 4 have a text and question 2
    // gets no column.
    for (int k = 1; k <= MaxVragen; ++k)
        s.ExtraVragen[k].Omschrijving.wis();
    // Kind 0 is answered with a rider slot, kind 1 with a team slot and kind 2 with free text, as
    // the answer tests show.
    auto vraag = [&](int k, const char* tekst, int soort, const char* antwoord) {
        s.ExtraVragen[k].Omschrijving = tekst;
        s.ExtraVragen[k].Soort = soort;
        s.ExtraVragen[k].Antwoord = antwoord;
    };
    vraag(1, "Gele trui", 0, "1");
    vraag(3, "Beste ploeg", 1, "2");
    vraag(4, "Aantal uitvallers", 2, "42");

    // Per row: name, prize money won in stage 2, final money, and points and extra points for
    // stage slots 1 to 4.
    const struct {
        const char* naam;
        int geld, eind, punten[4], extra[4];
    } rijen[] = {{"Anna", 300, 200, {10, 20, 0, 0}, {5, 0, 0, 0}},
                 {"Bert", 500, 0, {0, 20, 0, 0}, {0, 0, 5, 0}},
                 {"Cor", 100, 0, {15, 15, 0, 0}, {5, 0, 0, 3}},
                 {"Dirk", 900, 0, {20, 0, 0, 0}, {0, 0, 0, 5}}};
    // Score row i+1 points at participant i+1, so the table starts in the calculation's order
    // Anna, Bert, Cor, Dirk.
    for (int i = 0; i < 4; ++i) {
        ZetDeelnemer(*p, i + 1, rijen[i].naam, {1, 2}, {3});
        TUitslag& u = p->Uitslagen[i + 1];
        u.Deelnemer = i + 1;
        for (int e = 1; e <= 4; ++e) {
            u.Punten[e] = rijen[i].punten[e - 1];
            // Only stage 2 carries money, so TotaalGeld equals the row's stage money alone.
            u.Geld[e] = e == 2 ? rijen[i].geld : 0;
            u.TotaalPunten += u.Punten[e];
            u.Extra[e] = rijen[i].extra[e - 1];
            u.TotaalExtra += u.Extra[e];
        }
        u.TotaalGeld = rijen[i].geld;
        // Final money is kept apart; the Totaalstand adds it, e.g. Anna 300 + 200 shown as 5,00.
        u.GeldEind = rijen[i].eind;
        // Points plus extra points, e.g. Anna 30 + 5 = 35.
        u.Totaal = u.TotaalPunten + u.TotaalExtra;
    }
    p->Deelnemers[1].Email = "anna@voorbeeld.nl";
    p->Deelnemers[1].Adres1 = "Dorpsstraat 1";
    p->Deelnemers[1].Adres2 = "Utrecht";
    p->Deelnemers[1].Antwoorden[1] = "1";
    p->Deelnemers[1].Antwoorden[3] = "2";
    p->Deelnemers[1].Antwoorden[4] = "40";
    p->Deelnemers[2].Renners[1] = 5; // Bert picked Joop and Piet
    return p;
}

} // namespace koersgok::test
