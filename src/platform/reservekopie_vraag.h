#pragma once
// The backup before an operation, with the question when it cannot be made.

#include "pool/reservekopie.h"

class QWidget;

namespace koersgok {

// Makes the backup before an operation. When it cannot be made, the error is shown with the
// question whether to go on without one; true when the operation may go on.
bool MaakReservekopieVoor(QWidget* ouder, const Poule& p, Aanleiding a);

// The question asked then (its text names the error).
bool DoorgaanZonderReservekopie(QWidget* ouder, const BestandsFout& fout);

} // namespace koersgok
