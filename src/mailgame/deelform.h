#pragma once
// The three pages of the e-mail game: the participation form, the rules and the rider list.
// Each is a list of lines in Windows-1252 (the encoding the pages declare); every text
// taken from the pool is HTML-escaped.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pool/bestand.h"
#include "pool/poule.h"

namespace koersgok {

// The names the form page links to and the dialog proposes.
inline constexpr std::string_view DeelnamePaginaNaam = "deelnemen.htm";
inline constexpr std::string_view SpelregelsPaginaNaam = "spelregels.htm";
inline constexpr std::string_view WielrennersPaginaNaam = "wielrenners.htm";

std::vector<std::string> DeelnamePagina(const Poule& p);
std::vector<std::string> SpelregelsPagina(const Poule& p);
std::vector<std::string> WielrennersPagina(const Poule& p);

// The entry fee in whole currency units as the rules page writes it: at most six
// significant digits, a decimal comma, no trailing zeros (750 cents is "7,5").
std::string InlegTekst(std::int32_t centen);

// Writes the lines as a page, each ended by a line break, replacing an existing file.
MogelijkeFout SchrijfPagina(const std::filesystem::path& pad,
                            const std::vector<std::string>& regels);

} // namespace koersgok
