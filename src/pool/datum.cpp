/*
 * Reads and writes dates as dd-mm-yyyy and times as hh:mm:ss. The chrono calendar types check that
 * a date is valid and do the day arithmetic, and the local clock supplies today's date.
 */
#include "pool/datum.h"

#include "pool/systeem.h"

#include <cstdio>
#include <ctime>

namespace koersgok {

namespace {

// Digits only, with no sign or blanks; callers pass fixed-width pieces of two or four characters.
std::optional<int> Cijfers(std::string_view t) {
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

} // namespace

std::optional<Datum> LeesDatum(std::string_view t) {
    // The separators are checked at fixed positions, so "1-7-2024" is refused.
    if (t.size() != 10 || t[2] != '-' || t[5] != '-')
        return std::nullopt;
    const auto d = Cijfers(t.substr(0, 2)), m = Cijfers(t.substr(3, 2)),
               j = Cijfers(t.substr(6, 4));
    if (!d || !m || !j)
        return std::nullopt;
    const Datum datum{std::chrono::year(*j), std::chrono::month(static_cast<unsigned>(*m)),
                      std::chrono::day(static_cast<unsigned>(*d))};
    // ok() refuses dates such as "31-04-2024", or "29-02-2023" in a non-leap year.
    if (!datum.ok())
        return std::nullopt;
    return datum;
}

std::string DatumTekst(const Datum& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u-%02u-%04d", static_cast<unsigned>(d.day()),
                  static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
    return buf;
}

Datum Vandaag() {
    const std::time_t nu = std::time(nullptr);
    const std::tm lokaal = LokaleTijd(nu);
    // tm_year counts from 1900 and tm_mon from 0.
    return Datum{std::chrono::year(lokaal.tm_year + 1900),
                 std::chrono::month(static_cast<unsigned>(lokaal.tm_mon + 1)),
                 std::chrono::day(static_cast<unsigned>(lokaal.tm_mday))};
}

Datum PlusDagen(const Datum& d, int dagen) {
    // Going through sys_days carries the sum over month and year ends, so 30-06 plus 2 gives
    // 02-07; a negative count goes back.
    return Datum{std::chrono::sys_days(d) + std::chrono::days(dagen)};
}

std::optional<int> LeesTijd(std::string_view t) {
    if (t.size() != 8 || t[2] != ':' || t[5] != ':')
        return std::nullopt;
    const auto u = Cijfers(t.substr(0, 2)), m = Cijfers(t.substr(3, 2)),
               s = Cijfers(t.substr(6, 2));
    // "24:00:00" and "12:60:00" are refused.
    if (!u || !m || !s || *u > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return *u * 3600 + *m * 60 + *s;
}

std::string TijdTekst(int seconden) {
    char buf[16];
    // % 24 wraps a count past one day, so 90000 seconds gives "01:00:00".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconden / 3600 % 24, seconden / 60 % 60,
                  seconden % 60);
    return buf;
}

} // namespace koersgok
