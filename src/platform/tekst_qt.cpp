#include "platform/tekst_qt.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <clocale>

#include "pool/datum.h"
#include "pool/tekst.h"

namespace koersgok {

void ZetNederlandseLocale() {
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
}

void ZetGetallenZonderLocale() {
    std::setlocale(LC_NUMERIC, "C");
}

namespace {
// Runs inside the application object's constructor, after Qt took the C library's locale
// from the desktop: the numbers of C libraries (printf in the Excel writer) get their
// decimal point back, the rest of the desktop's locale stays.
void NederlandsBijDeStart() {
    ZetNederlandseLocale();
    ZetGetallenZonderLocale();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(NederlandsBijDeStart)

QString NaarQt(std::string_view cp1252) {
    return QString::fromStdString(Cp1252NaarUtf8(cp1252));
}

std::string NaarPool(const QString& tekst) {
    return Utf8NaarCp1252(tekst.toStdString());
}

std::filesystem::path NaarPad(const QString& bestand) {
    return std::filesystem::path(QFile::encodeName(bestand).toStdString());
}

QString GeldQt(std::int64_t centen, std::string_view valuta) {
    return NaarQt(GeldTekst(centen, valuta));
}

QDate NaarQDate(const Datum& d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

Datum VanQDate(const QDate& d) {
    return Datum{std::chrono::year(d.year()), std::chrono::month(static_cast<unsigned>(d.month())),
                 std::chrono::day(static_cast<unsigned>(d.day()))};
}

std::optional<QDate> DatumQt(std::string_view tekst) {
    const auto d = LeesDatum(tekst);
    if (!d)
        return std::nullopt;
    return NaarQDate(*d);
}

std::string DatumPool(const QDate& datum) {
    if (!datum.isValid())
        return {};
    return DatumTekst(VanQDate(datum));
}

std::optional<QTime> TijdQt(std::string_view tekst) {
    const auto s = LeesTijd(tekst);
    if (!s)
        return std::nullopt;
    return QTime(*s / 3600, *s / 60 % 60, *s % 60);
}

std::string TijdPool(const QTime& tijd) {
    return tijd.isValid() ? TijdTekst(tijd.msecsSinceStartOfDay() / 1000) : std::string();
}

} // namespace koersgok
