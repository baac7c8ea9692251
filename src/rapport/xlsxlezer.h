#pragma once
// Reading an Excel workbook (.xlsx) into a table (libzip and libxml2, no Qt): the first sheet
// of the workbook, its cells as texts: shared and inline strings as written, numbers as
// typed (a whole number without decimals, another number as stored), the result of a
// formula as its cached value. Hostile files are refused, not followed: the file and each
// part are read only up to a limit, a part with a document type declaration (entities) is
// refused, nothing outside the file is ever loaded, and the table stays within the limits
// of rekenblad.h.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pool/bestand.h"
#include "rapport/rekenblad.h"

namespace koersgok {

// The most bytes one part of the workbook may have once unpacked.
inline constexpr std::size_t MaxXlsxDeel = 64 * 1024 * 1024;

// Whether the bytes are a zip file, which an .xlsx is.
bool IsZip(std::string_view bytes);

struct XlsxBlad {
    Rekenblad blad;
    std::optional<std::string> fout; // why the workbook cannot be read (Windows-1252, Dutch)
};
XlsxBlad LeesXlsx(std::string_view bytes);

// A spreadsheet file: a workbook when it is a zip file, CSV otherwise (see LeesCsv).
// gelezen is false when nothing could be read; meldingen then says why (a missing, too large
// or damaged file), or fout holds the system's error.
struct GelezenBlad {
    Rekenblad blad;
    std::vector<std::string> meldingen; // Windows-1252
    MogelijkeFout fout;
    bool gelezen = false;
};
GelezenBlad LeesRekenbladBestand(const std::filesystem::path& pad);

} // namespace koersgok
