#pragma once
// The date field of every dialog: dd-mm-yyyy with a calendar, limited to the years 1900 to
// 2100. A date typed outside them (the year 0520) is refused: on leaving the field a message
// names the field, and the field returns to its last good date.

#include <QString>

class QDateEdit;
class QWidget;

namespace koersgok {

inline constexpr int EersteDatumJaar = 1900;
inline constexpr int LaatsteDatumJaar = 2100;

// naam: the object name; veld: the field's caption for the message ("Datum uitval").
QDateEdit* MaakDatumVeld(QWidget* ouder, const char* naam, const QString& veld);

} // namespace koersgok
