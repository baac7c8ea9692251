#pragma once
// The one conversion pair between the pool's Windows-1252 text and QString.

#include <QString>
#include <string>
#include <string_view>

namespace koersgok {

QString NaarQt(std::string_view cp1252);
// A character Windows-1252 cannot hold becomes '?'.
std::string NaarPool(const QString& tekst);

} // namespace koersgok
