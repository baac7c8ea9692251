// The record navigator's rules, without a window: moves, insert, delete, undo, search.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "invoer/navigator.h"
#include "support/voorbeeldpoule.h"

namespace koersgok {
namespace {

// A small table of names with one field besides the name, so that a test can see what an
// empty slot still holds.
struct Proefrecord {
    // The name alone decides whether a slot is occupied: see Bezet, which ignores trailing blanks.
    std::string naam;
    // The field besides the name. It lets a test type something into a slot without occupying it,
    // and see what an empty slot still holds after delete, undo or insert.
    std::string overig;
};

// A NavigatorTabel over a plain vector. It lets the navigator's rules run without a poule or a
// dialog. Slot numbers index the vector directly.
class ProefTabel : public NavigatorTabel {
public:
    // One entry more than the capacity, so slots 1 to capacity index directly and entry 0 lies
    // outside the table. For example, ProefTabel(5) holds 6 entries and reports Capaciteit 5.
    explicit ProefTabel(int capaciteit) : slots(static_cast<std::size_t>(capaciteit) + 1) {}
    int Capaciteit() const override { return static_cast<int>(slots.size()) - 1; }
    // A name of only blanks counts as empty, so slot 8 ("   ") in the search test is skipped like
    // slot 2 (""). A filled overig alone does not occupy a slot.
    bool Bezet(int slot) const override {
        return !TrimRechts(slots[static_cast<std::size_t>(slot)].naam).empty();
    }
    // The undo snapshot is both fields joined by a newline. Herstel takes it apart again, so undo
    // restores overig too, not only the name.
    std::string Kopie(int slot) const override {
        const auto& r = slots[static_cast<std::size_t>(slot)];
        return r.naam + '\n' + r.overig;
    }
    // Splits at the first newline: the text before it becomes naam, the rest overig. For example,
    // "R1\ngetypt" gives {"R1", "getypt"}.
    void Herstel(int slot, const std::string& kopie) override {
        const auto nl = kopie.find('\n');
        slots[static_cast<std::size_t>(slot)] = {kopie.substr(0, nl), kopie.substr(nl + 1)};
    }
    // Only the name is searched, so text in overig never produces a hit.
    std::vector<std::string> ZoekTeksten(int slot) const override {
        return {slots[static_cast<std::size_t>(slot)].naam};
    }
    // Direct access for the tests. Writing through it stands in for typing in a dialog, which the
    // navigator does not see until it next looks at the slot.
    Proefrecord& operator[](int slot) { return slots[static_cast<std::size_t>(slot)]; }

    std::vector<Proefrecord> slots;
};

// Fills each given slot with "R" plus its number and leaves the rest empty. For example, capacity
// 5 with {2, 4} gives "R2" in slot 2 and "R4" in slot 4.
ProefTabel TabelMet(int capaciteit, std::set<int> bezet) {
    ProefTabel t(capaciteit);
    for (int s : bezet)
        t[s].naam = "R" + std::to_string(s);
    return t;
}

// --- Verplaats ---

struct VerplaatsGeval {
    const char* wat;
    std::set<int> bezet;
    int richting;
    int van;
    int verwacht;
};

class VerplaatsTest : public ::testing::TestWithParam<VerplaatsGeval> {};

// Every case uses capacity 5, so slot 5 is the highest slot and exists even when nothing occupies
// it.
TEST_P(VerplaatsTest, VindtHetSlot) {
    const VerplaatsGeval& g = GetParam();
    const ProefTabel t = TabelMet(5, g.bezet);
    EXPECT_EQ(Verplaats(t, g.richting, g.van), g.verwacht) << g.wat;
}

using namespace richting;
// A start of 0 stands for activation: Volgende from 0 lands on the lowest occupied slot. In an
// empty table every direction lands on 1. Volgende from an empty slot above everything (5) stays
// there, while Vorige from below everything (1) climbs to the lowest occupied slot.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, VerplaatsTest,
    ::testing::Values(
        VerplaatsGeval{"lege tabel: eerste", {}, Eerste, 0, 1},
        VerplaatsGeval{"lege tabel: laatste", {}, Laatste, 1, 1},
        VerplaatsGeval{"lege tabel: vorige", {}, Vorige, 1, 1},
        VerplaatsGeval{"lege tabel: volgende", {}, Volgende, 1, 1},
        VerplaatsGeval{"lege tabel: activering", {}, Volgende, 0, 1},
        VerplaatsGeval{"activering: laagste bezette", {2, 4}, Volgende, 0, 2},
        VerplaatsGeval{"eerste", {2, 4}, Eerste, 4, 2},
        VerplaatsGeval{"laatste", {2, 4}, Laatste, 2, 4},
        VerplaatsGeval{"volgende slaat lege over", {2, 4}, Volgende, 2, 4},
        VerplaatsGeval{"volgende op de laatste blijft", {2, 4}, Volgende, 4, 4},
        VerplaatsGeval{"volgende op nieuw slot boven alles blijft", {2, 4}, Volgende, 5, 5},
        VerplaatsGeval{"volgende vanaf leeg slot ertussen", {2, 4}, Volgende, 3, 4},
        VerplaatsGeval{"vorige", {2, 4}, Vorige, 4, 2},
        VerplaatsGeval{"vorige op de eerste: laagste bezette", {2, 4}, Vorige, 2, 2},
        VerplaatsGeval{"vorige vanaf slot 1 zonder iets eronder", {2, 4}, Vorige, 1, 2},
        VerplaatsGeval{"vorige vanaf nieuw slot", {2, 4}, Vorige, 5, 4},
        VerplaatsGeval{"ga naar een leeg slot", {2, 4}, Naar, 3, 3},
        VerplaatsGeval{"ga naar buiten de tabel: laagste bezette", {2, 4}, Naar, 0, 2},
        VerplaatsGeval{"volle tabel: laatste", {1, 2, 3, 4, 5}, Laatste, 1, 5}));

// The lowest unoccupied slot, or 0 when every slot is taken. For example, with {1, 2, 4} the
// answer is 3.
TEST(EersteLegeSlot, LaagsteLegeOfNul) {
    EXPECT_EQ(EersteLegeSlot(TabelMet(5, {})), 1);
    EXPECT_EQ(EersteLegeSlot(TabelMet(5, {1, 2, 4})), 3);
    EXPECT_EQ(EersteLegeSlot(TabelMet(5, {1, 2, 3, 4, 5})), 0);
}

// --- Navigeren ---

// Hooks that do nothing, for tests of the table and the search alone.
struct StilleHaken : NavigatorHaken, NavigatorScherm {
    // No refusal and no missing key, so every move and delete proceeds as far as the answers
    // allow.
    std::optional<std::string> Weigering(int) override { return std::nullopt; }
    void WisRecord(int) override {}
    std::optional<std::string> OntbrekendeSleutel(int) override { return std::nullopt; }
    void BewaarWachtend() override {}
    void ToonRecord() override {}
    MogelijkeFout SchrijfTabel() override { return std::nullopt; }
    void OnderhoudLijst() override {}
    void Meld(const std::string&) override {}
    // Every question is answered no, so these hooks never confirm a deletion.
    bool Vraag(const std::string&) override { return false; }
    bool VraagStandaardNee(const std::string&) override { return false; }
};

// A navigator over a ProefTabel whose hooks record what they were asked to do.
struct Opstelling : NavigatorHaken, NavigatorScherm {
    // Builds the table before the navigator and keeps a raw pointer to it, since the unique_ptr
    // moves into the Navigator. The fixture passes itself as both the hooks and the screen.
    explicit Opstelling(std::set<int> bezet, NavigatorInstelling instelling = Standaard(),
                        int capaciteit = 5) {
        auto t = std::make_unique<ProefTabel>(TabelMet(capaciteit, std::move(bezet)));
        tabel = t.get();
        nav = std::make_unique<Navigator>(std::move(t), std::move(instelling), *this, *this);
    }
    // Refuses only the slots listed in geweigerd. The refusal text reaches the log through Meld as
    // "meld Mag niet.".
    std::optional<std::string> Weigering(int slot) override {
        if (geweigerd.contains(slot))
            return "Mag niet.";
        return std::nullopt;
    }
    // Logs the slot and clears both fields, so a deleted slot no longer counts as occupied.
    void WisRecord(int slot) override {
        log.push_back("wis " + std::to_string(slot));
        (*tabel)[slot] = {};
    }
    // Something typed but no name.
    std::optional<std::string> OntbrekendeSleutel(int slot) override {
        // A key counts as missing only for a slot that has no name but does have text in overig.
        // An occupied or wholly empty slot is never held back.
        if (tabel->Bezet(slot) || (*tabel)[slot].overig.empty())
            return std::nullopt;
        return "Geen naam.";
    }
    void BewaarWachtend() override { log.push_back("bewaar"); }
    // Logs the slot current at the moment it is shown. The tests use this to see where a move
    // landed.
    void ToonRecord() override { log.push_back("toon " + std::to_string(nav->Huidig())); }
    // Always reports success, so a close is never held up by a write error.
    MogelijkeFout SchrijfTabel() override {
        log.push_back("schrijf");
        return std::nullopt;
    }
    void OnderhoudLijst() override { log.push_back("lijst"); }
    void Meld(const std::string& t) override { log.push_back("meld " + t); }
    bool Vraag(const std::string& t) override {
        log.push_back("vraag " + t);
        return antwoord;
    }
    // Logs only the first line of the question. The expected log entries therefore match
    // "weggooien? Geen naam." whatever further lines the question carries.
    bool VraagStandaardNee(const std::string& t) override {
        log.push_back("weggooien? " + t.substr(0, t.find('\n')));
        return weggooien;
    }
    // Gives the delete question a fixed text, so a confirmation shows up in the log as "vraag
    // Wissen?".
    static NavigatorInstelling Standaard() {
        NavigatorInstelling i;
        i.wisVraag = "Wissen?";
        return i;
    }
    // Presses the buttons in order and returns the slot current after the last one.
    int Na(std::initializer_list<NavKnop> knoppen) {
        for (NavKnop k : knoppen)
            nav->Navigeren(k);
        return nav->Huidig();
    }

    // Points into the table the navigator owns, so it stays valid only as long as nav does.
    ProefTabel* tabel;
    std::unique_ptr<Navigator> nav;
    std::vector<std::string> log;
    std::set<int> geweigerd;
    // Yes by default: a delete question is confirmed unless a test says otherwise.
    bool antwoord = true;
    // No by default, matching the discard question whose default answer is "Nee".
    bool weggooien = false;
};

// Activation of an empty table shows slot 1 and refreshes the list once. Every move then stays on
// slot 1.
TEST(Navigeren, LegeTabelToontSlot1EnAlleBewegingenBlijvenDaar) {
    Opstelling o({});
    o.nav->Activeer();
    EXPECT_EQ(o.nav->Huidig(), 1);
    EXPECT_EQ(o.log, (std::vector<std::string>{"toon 1", "lijst"}));
    for (NavKnop k : {NavKnop::Eerste, NavKnop::Laatste, NavKnop::Vorige, NavKnop::Volgende})
        EXPECT_EQ(o.Na({k}), 1);
    // Typing a name occupies it.
    (*o.tabel)[1].naam = "Nieuw";
    EXPECT_EQ(o.Na({NavKnop::Volgende}), 1);
    // Once slot 1 has a name it is occupied, so the first empty slot, and the target of Invoegen,
    // becomes 2.
    EXPECT_EQ(o.Na({NavKnop::Invoegen}), 2);
}

// A new slot left without a name is not treated as a record. Laatste passes over it, and the next
// Invoegen lands on it again. Nothing was typed, so no discard question is asked.
TEST(Navigeren, LeegNieuwSlotWordtOvergeslagenEnLaterHergebruikt) {
    Opstelling o({1, 2});
    o.nav->Activeer();
    EXPECT_EQ(o.Na({NavKnop::Invoegen}), 3);
    EXPECT_EQ(o.Na({NavKnop::Volgende}), 3); // nothing above: stays on the new slot
    EXPECT_EQ(o.Na({NavKnop::Eerste}), 1);
    EXPECT_EQ(o.Na({NavKnop::Laatste}), 2);  // slot 3 is skipped
    EXPECT_EQ(o.Na({NavKnop::Invoegen}), 3); // found again
    EXPECT_EQ(std::count(o.log.begin(), o.log.end(), "weggooien? Geen naam."), 0);
}

// A record with something typed but no name is never left silently, however it is left:
// "Nee" (the default) goes back to it as it is, "Ja" drops all of it, so that the next new
// record in the slot starts empty.
struct VerlaatGeval {
    const char* wat;
    std::function<bool(Navigator&)> verlaat; // false: the way out said "stay"
};

class VerlaatTest : public ::testing::TestWithParam<VerlaatGeval> {};

TEST_P(VerlaatTest, ZonderNaamVraagtTerugOfWeggooien) {
    const VerlaatGeval& g = GetParam();
    Opstelling o({1, 2});
    o.nav->Activeer();
    // From slot 1 in the table {1, 2}, Invoegen lands on the first empty slot, 3.
    o.Na({NavKnop::Invoegen});
    (*o.tabel)[3].overig = "getypt";
    // Clears the log so that only the way out is recorded.
    o.log.clear();

    o.weggooien = false;
    g.verlaat(*o.nav);
    EXPECT_EQ(o.nav->Huidig(), 3) << g.wat;
    EXPECT_EQ((*o.tabel)[3].overig, "getypt") << g.wat;
    // The pending lists are saved first, then the question is asked. The answer "Nee" shows the
    // same slot again and refreshes the list.
    EXPECT_EQ(o.log,
              (std::vector<std::string>{"bewaar", "weggooien? Geen naam.", "toon 3", "lijst"}))
        << g.wat;
    // Undo still knows the record as it came: empty.
    o.nav->Navigeren(NavKnop::Ongedaan);
    EXPECT_EQ((*o.tabel)[3].overig, "") << g.wat;

    (*o.tabel)[3].overig = "getypt";
    o.weggooien = true;
    o.log.clear();
    g.verlaat(*o.nav);
    EXPECT_EQ((*o.tabel)[3].overig, "") << g.wat;
    EXPECT_EQ(std::count(o.log.begin(), o.log.end(), "wis 3"), 1) << g.wat;
    o.log.clear();
    // After the discard, slot 3 is empty again and is once more the first empty slot.
    EXPECT_EQ(o.Na({NavKnop::Invoegen}), 3) << g.wat;
    EXPECT_EQ((*o.tabel)[3].overig, "") << g.wat;
    EXPECT_EQ(std::count(o.log.begin(), o.log.end(), "weggooien? Geen naam."), 0) << g.wat;
}

// Every way out of a record passes the same check: each button that moves, a pick from the list, a
// search for "R1", and the closing check MagVerlaten.
INSTANTIATE_TEST_SUITE_P(Gevallen, VerlaatTest,
                         ::testing::Values(VerlaatGeval{"eerste",
                                                        [](Navigator& n) {
                                                            n.Navigeren(NavKnop::Eerste);
                                                            return true;
                                                        }},
                                           VerlaatGeval{"vorige",
                                                        [](Navigator& n) {
                                                            n.Navigeren(NavKnop::Vorige);
                                                            return true;
                                                        }},
                                           VerlaatGeval{"volgende",
                                                        [](Navigator& n) {
                                                            n.Navigeren(NavKnop::Volgende);
                                                            return true;
                                                        }},
                                           VerlaatGeval{"laatste",
                                                        [](Navigator& n) {
                                                            n.Navigeren(NavKnop::Laatste);
                                                            return true;
                                                        }},
                                           VerlaatGeval{"invoegen",
                                                        [](Navigator& n) {
                                                            n.Navigeren(NavKnop::Invoegen);
                                                            return true;
                                                        }},
                                           VerlaatGeval{"lijst",
                                                        [](Navigator& n) {
                                                            n.Kies(1);
                                                            return true;
                                                        }},
                                           VerlaatGeval{"zoeken",
                                                        [](Navigator& n) {
                                                            n.ResetZoeken();
                                                            return n.Zoek("R1");
                                                        }},
                                           VerlaatGeval{"sluiten", [](Navigator& n) {
                                                            return n.MagVerlaten();
                                                        }}));

// A new record starts empty, also in a slot where an older file left something without a name.
TEST(Navigeren, InvoegenBegintLeegOokNaEenAchtergelatenRecord) {
    // The stray text sits in slot 3 before activation, as if it came from the file.
    Opstelling o({1, 2});
    (*o.tabel)[3].overig = "van vroeger";
    o.nav->Activeer();
    EXPECT_EQ(o.Na({NavKnop::Invoegen}), 3);
    EXPECT_EQ((*o.tabel)[3].overig, "");
}

// In a full table there is no empty slot to go to. Invoegen keeps the current record, slot 3, and
// the log holds no "meld" line.
TEST(Navigeren, InvoegenInVolleTabelHoudtHetRecordZonderMelding) {
    Opstelling o({1, 2, 3, 4, 5});
    o.nav->Activeer();
    o.Na({NavKnop::Volgende, NavKnop::Volgende});
    o.log.clear();
    EXPECT_EQ(o.Na({NavKnop::Invoegen}), 3);
    EXPECT_EQ(o.log, (std::vector<std::string>{"bewaar", "toon 3", "lijst"}));
}

// One delete scenario on a table with slots 1, 2 and 3 occupied.
struct WisGeval {
    const char* wat;
    int wissen;         // slot deleted, of occupied 1, 2, 3
    bool terugNaWissen; // false: the stage dialog
    bool geweigerd;     // MagWissen false
    bool ja;            // answer to the question
    int verwacht;       // current slot afterwards
    bool gewist;
};

class WisTest : public ::testing::TestWithParam<WisGeval> {};

// Builds the expected log step by step from the case: save first; then either the refusal message
// or the question; then, on yes, the delete and a list refresh.
TEST_P(WisTest, LandtOpHetJuisteRecord) {
    const WisGeval& g = GetParam();
    NavigatorInstelling inst = Opstelling::Standaard();
    inst.terugNaWissen = g.terugNaWissen;
    Opstelling o({1, 2, 3}, inst);
    o.antwoord = g.ja;
    if (g.geweigerd)
        o.geweigerd.insert(g.wissen);
    o.nav->Activeer();
    o.nav->Kies(g.wissen);
    o.log.clear();
    EXPECT_EQ(o.Na({NavKnop::Verwijderen}), g.verwacht) << g.wat;
    EXPECT_EQ(o.tabel->Bezet(g.wissen), !g.gewist) << g.wat;

    std::vector<std::string> verwacht{"bewaar"};
    if (g.geweigerd) {
        verwacht.push_back("meld Mag niet.");
    } else {
        verwacht.push_back("vraag Wissen?");
        if (g.ja) {
            verwacht.push_back("wis " + std::to_string(g.wissen));
            verwacht.push_back("lijst");
        }
    }
    // A record that stays is not shown again, so its undo snapshot survives.
    if (g.gewist) {
        verwacht.push_back("toon " + std::to_string(g.verwacht));
        verwacht.push_back("lijst");
    }
    EXPECT_EQ(o.log, verwacht) << g.wat;
}

// With terugNaWissen true, deleting the lowest slot shows the next one up, and deleting any other
// slot shows the occupied slot below it. In the stage dialog (false), the highest slot stays on
// its now empty slot and the middle one moves on to 3.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, WisTest,
    ::testing::Values(
        WisGeval{"laagste: toont de tweede", 1, true, false, true, 2, true},
        WisGeval{"middelste: toont de laagste", 2, true, false, true, 1, true},
        WisGeval{"hoogste: toont die eronder", 3, true, false, true, 2, true},
        WisGeval{"nee op de middelste: blijft", 2, true, false, false, 2, false},
        WisGeval{"nee op de hoogste: blijft", 3, true, false, false, 3, false},
        WisGeval{"geweigerd, laagste: blijft", 1, true, true, false, 1, false},
        WisGeval{"geweigerd, hoogste: blijft", 3, true, true, false, 3, false},
        WisGeval{"etappes: hoogste blijft op het lege slot", 3, false, false, true, 3, true},
        WisGeval{"etappes: middelste gaat naar de volgende", 2, false, false, true, 3, true},
        WisGeval{"etappes: nee blijft", 1, false, false, false, 1, false}));

// The refused delete does not show the record again. Undo therefore still holds the snapshot from
// before the typing, and clears overig.
TEST(Navigeren, OngedaanNaGeweigerdWissenHerstelDeWijzigingenVanDaarvoor) {
    Opstelling o({1, 2});
    o.geweigerd.insert(2);
    o.nav->Activeer();
    o.nav->Navigeren(NavKnop::Laatste);
    (*o.tabel)[2].overig = "getypt";
    o.nav->Navigeren(NavKnop::Verwijderen);
    EXPECT_EQ(o.nav->Huidig(), 2);
    o.nav->Navigeren(NavKnop::Ongedaan);
    EXPECT_EQ((*o.tabel)[2].overig, "");
}

// Deleting the only record leaves an empty table, which always shows slot 1.
TEST(Navigeren, WissenVanHetEnigeRecordToontSlot1) {
    Opstelling o({4});
    o.nav->Activeer();
    EXPECT_EQ(o.Na({NavKnop::Verwijderen}), 1);
    EXPECT_FALSE(o.tabel->Bezet(4));
}

// Runs over a real rider table. The snapshot covers the whole record, so undo also restores
// Gekozen, a field that no dialog shows, and the check compares all bytes of the record.
TEST(Navigeren, OngedaanHerstelAlleVeldenOokDieNietGetoondWorden) {
    auto pool = test::NieuwePoule();
    test::ZetRenner(*pool, 1, "Een", 3, "11");
    test::ZetRenner(*pool, 2, "Twee", 4, "12");
    pool->Wielrenners[2].Gekozen = 7; // a field no dialog shows
    StilleHaken stil;
    Navigator nav(std::make_unique<PouleTabel<TWielrenner, MaxWielrenners>>(pool->Wielrenners), {},
                  stil, stil);
    nav.Activeer();
    nav.Navigeren(NavKnop::Volgende);
    const TWielrenner voor = pool->Wielrenners[2];

    TWielrenner& r = pool->Wielrenners[2];
    r.Naam = "Anders";
    r.Rugnummer = "99";
    r.Ploeg = 9;
    r.Gekozen = 0;
    nav.Navigeren(NavKnop::Ongedaan);
    EXPECT_EQ(std::memcmp(&pool->Wielrenners[2], &voor, sizeof voor), 0);
    EXPECT_EQ(nav.Huidig(), 2);

    // Undo right after a move changes nothing: the snapshot is the record as shown.
    nav.Navigeren(NavKnop::Vorige);
    pool->Wielrenners[2].Naam = "Elders"; // not the current record
    nav.Navigeren(NavKnop::Ongedaan);
    EXPECT_EQ(pool->Wielrenners[1].Naam.str(), "Een");
    EXPECT_EQ(pool->Wielrenners[2].Naam.str(), "Elders");
}

// Every button that can leave the record saves the pending lists first. Ongedaan and Toon never
// do. Closing saves and then writes the table, in that order.
TEST(Navigeren, WachtendeLijstenBewaardVoorElkeKnopBehalveOngedaan) {
    Opstelling o({1, 2});
    o.nav->Activeer();
    for (NavKnop k : {NavKnop::Eerste, NavKnop::Vorige, NavKnop::Volgende, NavKnop::Laatste,
                      NavKnop::Invoegen, NavKnop::Verwijderen}) {
        o.log.clear();
        o.nav->Navigeren(k);
        ASSERT_FALSE(o.log.empty());
        EXPECT_EQ(o.log.front(), "bewaar") << static_cast<int>(k);
    }
    for (NavKnop k : {NavKnop::Ongedaan, NavKnop::Toon}) {
        o.log.clear();
        o.nav->Navigeren(k);
        EXPECT_EQ(std::count(o.log.begin(), o.log.end(), "bewaar"), 0) << static_cast<int>(k);
    }
    o.log.clear();
    EXPECT_FALSE(o.nav->Sluit());
    EXPECT_EQ(o.log, (std::vector<std::string>{"bewaar", "schrijf"}));
}

// With startRichting Eerste, activation starts on the lowest occupied slot. With {3, 5} that is 3.
TEST(Navigeren, EtappesBeginnenBijDeEersteBezette) {
    NavigatorInstelling inst = Opstelling::Standaard();
    inst.startRichting = richting::Eerste;
    Opstelling o({3, 5}, inst);
    o.nav->Activeer();
    EXPECT_EQ(o.nav->Huidig(), 3);
}

// --- Search ---

struct ZoekStap {
    std::string tekst;
    int verwacht; // current slot afterwards
    bool gevonden;
};

struct ZoekGeval {
    const char* wat;
    std::vector<ZoekStap> stappen;
};

class ZoekTest : public ::testing::TestWithParam<ZoekGeval> {};

// Capacity 8 with one name per slot. Slot 2 ("") and slot 8 (blanks only) are empty, so a search
// never lands there.
TEST_P(ZoekTest, Zoekt) {
    const ZoekGeval& g = GetParam();
    Opstelling o({}, Opstelling::Standaard(), 8);
    const char* namen[] = {"Jan Janssen", "",         "PIET JANSEN", "de Vries",
                           "\xC9mile",    "\xE9mile", "Janus",       "   "};
    for (int s = 1; s <= 8; ++s)
        (*o.tabel)[s].naam = namen[s - 1];
    o.nav->Activeer();
    for (const ZoekStap& stap : g.stappen) {
        o.log.clear();
        EXPECT_EQ(o.nav->Zoek(stap.tekst), stap.gevonden) << g.wat << ": " << stap.tekst;
        EXPECT_EQ(o.nav->Huidig(), stap.verwacht) << g.wat << ": " << stap.tekst;
        // A failed search reports "Invoer niet gevonden." exactly once, and a hit reports nothing.
        const bool gemeld =
            std::count(o.log.begin(), o.log.end(), "meld Invoer niet gevonden.") == 1;
        EXPECT_EQ(gemeld, !stap.gevonden) << g.wat;
    }
}

// "jan" hits slots 1, 3 and 7 regardless of case, then fails and stays on 7 with no wrap to the
// start. A blank search hits the names that contain a space, so 1, 3 and 4, but never the blank
// slot 8. Each accented spelling finds only its own slot, 6 or 5.
INSTANTIATE_TEST_SUITE_P(
    Gevallen, ZoekTest,
    ::testing::Values(ZoekGeval{"kleine letters vinden hoofdletters", {{"jansen", 3, true}}},
                      ZoekGeval{"hoofdletters vinden kleine letters", {{"VRIES", 4, true}}},
                      ZoekGeval{"volgende gaat verder na het huidige slot",
                                {{"jan", 1, true}, {"jan", 3, true}, {"jan", 7, true}}},
                      ZoekGeval{"na de laatste treffer: niet gevonden, blijft staan, geen rondgang",
                                {{"jan", 1, true},
                                 {"jan", 3, true},
                                 {"jan", 7, true},
                                 {"jan", 7, false},
                                 {"jan", 7, false}}},
                      ZoekGeval{"een nieuwe tekst begint weer bij slot 1",
                                {{"jan", 1, true}, {"jan", 3, true}, {"JAN", 1, true}}},
                      ZoekGeval{"geaccentueerde letters alleen in dezelfde vorm",
                                {{"\xE9mile", 6, true}, {"\xC9MILE", 5, true}}},
                      ZoekGeval{"lege slots tellen niet mee, ook niet met blanco's",
                                {{" ", 1, true}, {" ", 3, true}, {" ", 4, true}, {" ", 4, false}}},
                      ZoekGeval{"niets gevonden: huidig slot blijft", {{"xyz", 1, false}}},
                      ZoekGeval{"ook de eerste zoekactie met 'onzin' begint bij slot 1",
                                {{"onzin", 1, false}}}));

// The button is off for an empty text. It reads "Start" until a search with exactly that text has
// run, then "Volgende". Any other text, or a new activation, brings back "Start".
TEST(Zoeken, KnopVolgtHetVeld) {
    Opstelling o({1, 2});
    o.nav->Activeer();
    EXPECT_FALSE(o.nav->ZoekKnop("").aan);
    EXPECT_EQ(o.nav->ZoekKnop("").tekst, "Start");
    EXPECT_TRUE(o.nav->ZoekKnop("r").aan);
    EXPECT_EQ(o.nav->ZoekKnop("r").tekst, "Start");
    o.nav->Zoek("r");
    EXPECT_EQ(o.nav->ZoekKnop("r").tekst, "Volgende");
    EXPECT_EQ(o.nav->ZoekKnop("r2").tekst, "Start");
    // A new activation forgets the last search.
    o.nav->Activeer();
    EXPECT_EQ(o.nav->ZoekKnop("r").tekst, "Start");
}

// The pending lists are saved only when the search moves to a hit. A miss leaves everything as it
// was.
TEST(Zoeken, BewaartWachtendeLijstenAlleenBijEenTreffer) {
    Opstelling o({1, 2});
    o.nav->Activeer();
    o.log.clear();
    o.nav->Zoek("R2");
    EXPECT_EQ(o.log.front(), "bewaar");
    o.log.clear();
    o.nav->Zoek("bestaat niet");
    EXPECT_EQ(std::count(o.log.begin(), o.log.end(), "bewaar"), 0);
}

// A stage is searched on its abbreviation and its description. "ttt" finds slot 4; "luxemburg"
// restarts at slot 1, and repeating the same text continues to slot 2.
TEST(Zoeken, EtappesInOmschrijvingOfAfkorting) {
    auto pool = test::NieuwePoule();
    test::ZetEtappe(*pool, 1, "PRO", {});
    pool->Etappes[1].Omschrijving = "Proloog Luxemburg";
    test::ZetEtappe(*pool, 2, "E1", {});
    pool->Etappes[2].Omschrijving = "Luxemburg - Sarrebourg";
    test::ZetEtappe(*pool, 4, "TTT", {});
    pool->Etappes[4].Omschrijving = "Ploegentijdrit";
    StilleHaken stil;
    Navigator nav(std::make_unique<PouleTabel<TEtappe, MaxEtappes>>(pool->Etappes), {}, stil, stil);
    nav.Activeer();
    EXPECT_TRUE(nav.Zoek("ttt"));
    EXPECT_EQ(nav.Huidig(), 4);
    EXPECT_TRUE(nav.Zoek("luxemburg"));
    EXPECT_EQ(nav.Huidig(), 1);
    EXPECT_TRUE(nav.Zoek("luxemburg"));
    EXPECT_EQ(nav.Huidig(), 2);
}

// --- Order of the overview lists ---

TEST(Alfabetisch, ZonderOnderscheidInHoofdletters) {
    // The two identical "Aarts" entries (2 and 8) keep slot order, and "aarts" (5) follows them.
    // The accented capital comes after "evert" and before "Ezra", that is, among the plain
    // e-words.
    std::vector<LijstRegel> regels{{"bakker", 1}, {"Aarts", 2}, {"\xC9vrard", 3}, {"Ezra", 4},
                                   {"aarts", 5},  {"Zoet", 6},  {"evert", 7},     {"Aarts", 8}};
    SorteerAlfabetisch(regels);
    std::vector<int> volgorde;
    for (const auto& r : regels)
        volgorde.push_back(r.slot);
    // Equal texts keep slot order; an accented capital sorts with its plain letter.
    EXPECT_EQ(volgorde, (std::vector<int>{2, 8, 5, 1, 7, 3, 4, 6}));
}

// The sort keeps the order of AlfabetischVoor exactly, also for bytes above 127 (accents, a
// letter that stands for two, the highest byte) and texts that differ in case or accent only.
TEST(Alfabetisch, SorteerGelijkAanVergelijkingPerPaar) {
    // Pieces include the empty string, multi-letter pieces and bytes above 127. Texts of four
    // pieces therefore produce many ties and near-ties.
    const std::vector<std::string> stukken{"a",    "A",    "\xE1", "\xC1", "ss", "\xDF", "ae",
                                           "\xC6", "e",    "\xEB", " ",    "1",  "\xFF", "z",
                                           "\x80", "\xA0", "-",    "'",    "",   "B"};
    std::vector<LijstRegel> regels;
    unsigned toestand = 12345;
    // 3000 texts drawn by a fixed linear congruential step from the same seed, so every run checks
    // the same list. The slot numbers 1 to 3000 record the original position.
    for (int i = 0; i < 3000; ++i) {
        std::string t;
        for (int n = 0; n < 4; ++n) {
            toestand = toestand * 1103515245u + 12345u;
            t += stukken[(toestand >> 16) % stukken.size()];
        }
        regels.push_back({t, i + 1});
    }
    std::vector<LijstRegel> verwacht = regels;
    // The reference order is a stable sort with AlfabetischVoor as the comparison.
    // SorteerAlfabetisch must match it entry for entry, including which of two equal texts comes
    // first.
    std::stable_sort(
        verwacht.begin(), verwacht.end(),
        [](const LijstRegel& a, const LijstRegel& b) { return AlfabetischVoor(a.tekst, b.tekst); });
    SorteerAlfabetisch(regels);
    EXPECT_EQ(regels, verwacht);
}

// Right-aligned numbers padded to the same width sort by value: 7, then 12, then 101, then 1000.
TEST(Alfabetisch, RugnummersMetVoorloopspatiesOpWaarde) {
    EXPECT_TRUE(AlfabetischVoor("    7: X", "   12: Y"));
    EXPECT_TRUE(AlfabetischVoor("   12: Y", "  101: Z"));
    EXPECT_TRUE(AlfabetischVoor("  101: Z", " 1000: A"));
    // Two texts that differ only in case are never both ordered before each other, which a strict
    // ordering requires for the sorts above.
    EXPECT_FALSE(AlfabetischVoor("abc", "ABC") && AlfabetischVoor("ABC", "abc"));
}

} // namespace
} // namespace koersgok
