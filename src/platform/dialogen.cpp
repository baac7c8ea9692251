#include "platform/dialogen.h"

#include <QCoreApplication>
#include <algorithm>
#include <iterator>
#include <vector>

namespace koersgok {

namespace {
Dialogen* basis = nullptr;            // the program's, from ZetDialogen
std::vector<Dialogen*> geinstalleerd; // by guards, the latest last
} // namespace

Dialogen& dialogen() {
    if (!geinstalleerd.empty())
        return *geinstalleerd.back();
    if (!basis)
        qFatal("dialogen(): no user dialogs installed. The program installs QtDialogen with "
               "ZetDialogen in main(); a test creates a test::ScriptedDialogen before it opens "
               "a window that may show a message, question or file dialog.");
    return *basis;
}

void ZetDialogen(Dialogen* d) {
    basis = d;
}

GebruikDialogen::GebruikDialogen(Dialogen& d) : m_dialogen(&d) {
    geinstalleerd.push_back(m_dialogen);
}

GebruikDialogen::~GebruikDialogen() {
    const auto plek = std::find(geinstalleerd.rbegin(), geinstalleerd.rend(), m_dialogen);
    if (plek != geinstalleerd.rend())
        geinstalleerd.erase(std::next(plek).base());
}

void ToonFout(QWidget* ouder, const BestandsFout& fout) {
    dialogen().Melding(ouder, QString::fromStdString(fout.Tekst()), MeldingSoort::Fout,
                       QStringLiteral("Fout"));
}

bool GeenFout(QWidget* ouder, const MogelijkeFout& fout) {
    if (!fout)
        return true;
    ToonFout(ouder, *fout);
    return false;
}

} // namespace koersgok
