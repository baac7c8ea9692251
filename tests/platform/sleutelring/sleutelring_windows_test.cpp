// The mailbox password in the Windows Credential Manager, through the pool: the file holds no
// password, a new run gets it back, pools do not mix, emptying it removes it. (Under Wine the
// credentials live in the build folder's Wine prefix.)

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sleutelring/sleutelring.h"
#include "pool/poule.h"
#include "support/tijdelijkemap.h"
#include "support/voorbeeldpoule.h"

using namespace koersgok;
namespace fs = std::filesystem;

namespace {

WachtwoordVeld VeldInBestand(const fs::path& sys) {
    std::ifstream in(sys, std::ios::binary);
    in.seekg(offsetof(TSysteem, Wachtwoord));
    WachtwoordVeld veld{};
    in.read(reinterpret_cast<char*>(veld.data()), veld.size());
    return veld;
}

struct KluisNaad {
    explicit KluisNaad(WachtwoordKluis* kluis) { ZetKluis(kluis); }
    ~KluisNaad() { ZetKluis(nullptr); }
};

} // namespace

TEST(CredentialManager, ThePoolsPasswordIsKeptThereAndNotInTheFile) {
    test::TijdelijkeMap poolA, poolB, thuis;
    {
        Sleutelring ring;
        KluisNaad naad(&ring);
        ASSERT_TRUE(ring.Beschikbaar());
        for (const auto* map : {&poolA, &poolB}) {
            auto p = test::NieuwePoule(map->pad());
            p->SleutelBestand = thuis / "sleutel";
            p->Systeem.Wachtwoord = map == &poolA ? "geheim-\xE9\xE9n" : "ander";
            ASSERT_FALSE(SchrijfSysteem(*p));
            EXPECT_EQ(VeldInBestand(map->pad() / "Koersgok.Sys"), WachtwoordVeld{});
        }
        EXPECT_FALSE(fs::exists(thuis / "sleutel")) << "no key file needed";
    }
    Sleutelring ring; // a new run knows nothing of the earlier one
    KluisNaad naad(&ring);
    auto a = std::make_unique<Poule>();
    a->WerkMap = poolA.pad();
    a->SleutelBestand = thuis / "sleutel";
    ASSERT_FALSE(LaadPoule(*a));
    EXPECT_EQ(a->Systeem.Wachtwoord.str(), "geheim-\xE9\xE9n");
    EXPECT_EQ(ring.Haal(KluisNaam(poolB.pad())), "ander");

    a->Systeem.Wachtwoord = "";
    ASSERT_FALSE(SchrijfSysteem(*a));
    Sleutelring nieuw;
    EXPECT_EQ(nieuw.Haal(KluisNaam(poolA.pad())), std::nullopt);
    EXPECT_TRUE(nieuw.Wis(KluisNaam(poolB.pad())));
    EXPECT_TRUE(nieuw.Wis(KluisNaam(poolB.pad()))) << "removing what is gone is no error";
    EXPECT_EQ(Sleutelring().Haal(KluisNaam(poolB.pad())), std::nullopt);
}
