#pragma once
// The one conversion pair between the pool's Windows-1252 text and QString, and the
// pool's money, date and time texts for the windows.

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pool/datum.h"

namespace koersgok {

// Dutch (Netherlands) as the default locale, whatever the desktop's language: month and
// day names in the date pickers and their calendars, number formats. The program's start-up
// calls it; every application that links the windows also gets it when its QApplication is
// made, so the tests see what the user sees.
void ZetNederlandseLocale();

// The C library's numbers in the "C" locale (a decimal point), whatever the desktop's
// language: the application object sets the C locale from the desktop, and C libraries that
// format numbers with printf (the Excel writer) would then write "0,42" into files. Qt's own
// formatting (QLocale) is not affected. Runs by itself when the application object is made.
void ZetGetallenZonderLocale();

QString NaarQt(std::string_view cp1252);
// A character Windows-1252 cannot hold becomes '?'.
std::string NaarPool(const QString& tekst);

// A file name from a dialog as a path (in the file system's encoding).
std::filesystem::path NaarPad(const QString& bestand);

// "€ 1.234,56": the currency symbol of the pool (Windows-1252), a blank and the amount.
QString GeldQt(std::int64_t centen, std::string_view valuta);

// Dates dd-mm-yyyy and times hh:mm:ss as the pool stores them, for the date and time
// pickers. A text that is no valid date or time gives nullopt; an invalid QDate or QTime
// gives the empty text.
std::optional<QDate> DatumQt(std::string_view tekst);
QDate NaarQDate(const Datum& d);
Datum VanQDate(const QDate& d);
std::string DatumPool(const QDate& datum);
std::optional<QTime> TijdQt(std::string_view tekst);
std::string TijdPool(const QTime& tijd);

} // namespace koersgok
