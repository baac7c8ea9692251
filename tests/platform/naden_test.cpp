// The user-dialog seam: which dialogs are in use as guards come and go, and a clear stop
// when none are installed.

#include <gtest/gtest.h>

#include <memory>

#include "platform/dialogen.h"
#include "support/scripted_dialogen.h"

using namespace koersgok;

namespace {

// Stands in for the program's dialogs, installed with ZetDialogen as main() does.
class ProgrammaDialogen : public Dialogen {
public:
    void Melding(QWidget*, const QString&, MeldingSoort, const QString&) override {}
    bool Vraag(QWidget*, const QString&, const QString&) override { return false; }
    std::optional<QString> Invoer(QWidget*, const QString&, const QString&,
                                  const QString&) override {
        return std::nullopt;
    }
    QStringList OpenBestanden(QWidget*, const BestandKeuze&) override { return {}; }
    std::optional<QString> BewaarBestand(QWidget*, const BestandKeuze&) override {
        return std::nullopt;
    }
};

} // namespace

TEST(Dialogen, WithoutInstalledDialogsTheProgramStopsWithAClearMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(dialogen(), "no user dialogs installed");
}

TEST(Dialogen, TheLatestLiveGuardIsInUseWhateverOrderTheyEnd) {
    ProgrammaDialogen programma;
    ZetDialogen(&programma);
    {
        auto eerste = std::make_unique<test::ScriptedDialogen>();
        EXPECT_EQ(&dialogen(), eerste.get());
        // A test that replaces its scripted dialogs makes the new ones before the old end.
        auto tweede = std::make_unique<test::ScriptedDialogen>();
        EXPECT_EQ(&dialogen(), tweede.get());
        eerste.reset();
        EXPECT_EQ(&dialogen(), tweede.get());
    }
    EXPECT_EQ(&dialogen(), &programma);
    ZetDialogen(nullptr);
}

// ZetDialogen changes the dialogs in use at once, also under a guard (a test that shows the
// program's own message boxes for a while); the guard's end puts back what was before it.
TEST(Dialogen, ZetDialogenReplacesTheDialogsInUseUntilTheGuardEnds) {
    ProgrammaDialogen programma, echt;
    ZetDialogen(&programma);
    {
        test::ScriptedDialogen gescript;
        ZetDialogen(&echt);
        EXPECT_EQ(&dialogen(), &echt);
        ZetDialogen(&gescript);
        EXPECT_EQ(&dialogen(), &gescript);
        ZetDialogen(&echt); // not put back by the test: the guard's end does
    }
    EXPECT_EQ(&dialogen(), &programma);
    ZetDialogen(nullptr);
}
