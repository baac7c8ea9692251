#include "platform/dialogen.h"

#include <QCoreApplication>

namespace koersgok {

namespace {
Dialogen* actief = nullptr;
}

Dialogen& dialogen() {
    Q_ASSERT_X(actief, "dialogen", "no dialogs installed");
    return *actief;
}

void ZetDialogen(Dialogen* d) { actief = d; }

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
