/*
 * Keeps the dialogs in use as a base pointer plus a stack of guard entries. dialogen() reads the
 * latest guard's entry, or the base when no guard lives, and ZetDialogen writes to that same slot.
 * The helpers at the end send file and password messages through dialogen().
 */
#include "platform/dialogen.h"

#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace koersgok {

namespace {
// What ZetDialogen installed outside any guard (the program's dialogs).
Dialogen* basis = nullptr;
// One entry per live guard, the latest last: the guard and the dialogs in use while it is
// the latest (ZetDialogen changes them).
struct Installatie {
    const GebruikDialogen* guard;
    Dialogen* dialogen;
};
std::vector<Installatie> installaties;
} // namespace

Dialogen& dialogen() {
    Dialogen* d = installaties.empty() ? basis : installaties.back().dialogen;
    if (!d)
        qFatal("dialogen(): no user dialogs installed. The program installs QtDialogen with "
               "ZetDialogen in main(); a test creates a test::ScriptedDialogen before it opens "
               "a window that may show a message, question or file dialog.");
    return *d;
}

// With guards alive this changes only the latest guard's entry, so it is lost when that guard
// ends: guard A over base P, then ZetDialogen(Q), then ~A gives P again.
void ZetDialogen(Dialogen* d) {
    (installaties.empty() ? basis : installaties.back().dialogen) = d;
}

GebruikDialogen::GebruikDialogen(Dialogen& d) {
    installaties.push_back({this, &d});
}

GebruikDialogen::~GebruikDialogen() {
    // The guard is found by identity rather than by popping the back, so guards may end in any
    // order: with A then B installed, ending A first leaves B in use.
    const auto plek = std::find_if(installaties.begin(), installaties.end(),
                                   [this](const Installatie& i) { return i.guard == this; });
    if (plek != installaties.end())
        installaties.erase(plek);
}

void ToonFout(QWidget* ouder, const BestandsFout& fout) {
    dialogen().Melding(ouder, QString::fromStdString(fout.Tekst()), MeldingSoort::Fout,
                       QStringLiteral("Fout"));
}

void ToonWachtwoordMelding(QWidget* ouder, std::string& melding) {
    if (melding.empty())
        return;
    dialogen().Melding(ouder, QString::fromStdString(melding), MeldingSoort::Waarschuwing,
                       QStringLiteral("Wachtwoord"));
    melding.clear();
}

bool GeenFout(QWidget* ouder, const MogelijkeFout& fout) {
    if (!fout)
        return true;
    ToonFout(ouder, *fout);
    return false;
}

} // namespace koersgok
