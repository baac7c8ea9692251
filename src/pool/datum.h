#pragma once
// Dates as the pool stores them: text dd-mm-yyyy; times hh:mm:ss.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace koersgok {

using Datum = std::chrono::year_month_day;

// A valid calendar date in the form dd-mm-yyyy (exactly 10 characters), else nullopt.
std::optional<Datum> LeesDatum(std::string_view tekst);
std::string DatumTekst(const Datum& d); // "dd-mm-yyyy"
Datum Vandaag();                        // local date
Datum PlusDagen(const Datum& d, int dagen);

// A time hh:mm:ss, as seconds since midnight.
std::optional<int> LeesTijd(std::string_view tekst);
std::string TijdTekst(int seconden); // "hh:mm:ss"

} // namespace koersgok
