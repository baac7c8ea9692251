/*
 * Asks the user through the dialogs whether to go on when the backup before an operation fails;
 * MaakReservekopieVoor hands that question to BeveiligMetReservekopie as its callback.
 */
#include "platform/reservekopie_vraag.h"

#include "platform/dialogen.h"

namespace koersgok {

bool DoorgaanZonderReservekopie(QWidget* ouder, const BestandsFout& fout) {
    return dialogen().Vraag(ouder,
                            QStringLiteral("Er kon geen reservekopie worden gemaakt.\n") +
                                QString::fromStdString(fout.Tekst()) +
                                QStringLiteral("\n\nDoorgaan zonder reservekopie?"),
                            QStringLiteral("Geen reservekopie"));
}

bool MaakReservekopieVoor(QWidget* ouder, const Poule& p, Aanleiding a) {
    // Only the window pointer is captured; the answer to the question is what the callback
    // returns.
    return BeveiligMetReservekopie(p, a, [ouder](const BestandsFout& fout) {
        return DoorgaanZonderReservekopie(ouder, fout);
    });
}

} // namespace koersgok
