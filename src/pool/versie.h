#pragma once
// The version record of a program file: product name, maker, version, copyright. Koersgok
// carries its own record (built from the project's name and version) inside its program
// file, where LeesVersieInfo finds it again.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace koersgok {

// The twelve standard texts of a version record, each empty when absent. Texts are
// Windows-1252, like every pool text.
struct TFileInfo {
    std::string CompanyName;
    std::string FileDescription;
    std::string FileVersion;
    std::string InternalName;
    std::string LegalCopyright;
    std::string LegalTrademarks;
    std::string OriginalFilename;
    std::string ProductName;
    std::string ProductVersion;
    std::string Comments;
    std::string PrivateBuild;
    std::string SpecialBuild;
};

// Reads the version record of the program file fileName into info. A file without a
// record (or one that cannot be read) leaves info as it was.
void LeesVersieInfo(const std::filesystem::path& fileName, TFileInfo& info);

// The record as it lies in a program file: a marker, then "key\0value\0" pairs ending in an
// empty key. The first pair is "\VarFileInfo\Translation" with the language and code page as
// eight hexadecimal digits ("041304E4"); the texts are under
// "\StringFileInfo\<language><code page>\<name>".
std::string MaakVersieRecord(const std::vector<std::pair<std::string, std::string>>& paren);
// The record built into this program.
std::string_view EigenVersieRecord();

// Where users find the program on the web, and its support mail address.
std::string_view ProgrammaWebsite();
std::string_view ProgrammaSupportAdres();

} // namespace koersgok
