#include "platform/tekst_qt.h"

#include "pool/tekst.h"

namespace koersgok {

QString NaarQt(std::string_view cp1252) { return QString::fromStdString(Cp1252NaarUtf8(cp1252)); }

std::string NaarPool(const QString& tekst) { return Utf8NaarCp1252(tekst.toStdString()); }

} // namespace koersgok
