/*
 * Builds zip files in memory for tests: MaakZip writes the given parts with libzip to a file in a
 * temporary folder and returns that file's bytes. MaakXlsx assembles the minimal parts of a
 * one-sheet workbook, optionally adds or replaces parts, and hands them to MaakZip.
 */
#pragma once
// A zip file made in a test (an .xlsx is one): named parts with their bytes, written with
// libzip and read back as bytes.

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/tijdelijkemap.h"

namespace koersgok::test {

using ZipDelen = std::vector<std::pair<std::string, std::string>>; // name, bytes

inline std::string MaakZip(const ZipDelen& delen) {
    TijdelijkeMap map;
    const std::filesystem::path pad = map / "x.zip";
    int fout = 0;
    // ZIP_TRUNCATE starts from an empty archive; the file is new anyway, since the folder is fresh
    // for each call.
    zip_t* z = zip_open(pad.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &fout);
    if (!z)
        throw std::runtime_error("zip_open");
    for (const auto& [naam, inhoud] : delen) {
        // With freep 0 libzip neither copies nor frees the buffer, so each inhoud must stay valid
        // until zip_close. It does, because delen is held by reference for the whole call.
        zip_source_t* bron = zip_source_buffer(z, inhoud.data(), inhoud.size(), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier part instead of failing.
        if (!bron || zip_file_add(z, naam.c_str(), bron, ZIP_FL_OVERWRITE) < 0)
            throw std::runtime_error("zip_file_add");
    }
    if (zip_close(z) != 0)
        throw std::runtime_error("zip_close");
    // Read back before map goes out of scope at return, which would remove the file.
    std::ifstream in(pad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A workbook of one sheet: its sheetData rows as XML, the shared strings (none: no part).
inline std::string MaakXlsx(const std::string& rijen, const std::vector<std::string>& teksten = {},
                            ZipDelen extra = {}) {
    ZipDelen delen = {
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"xl/workbook.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Blad1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
             rijen + "</sheetData></worksheet>"},
    };
    // Each text is inserted as-is, as is rijen, so XML special characters must already be escaped
    // by the caller. The texts are shared strings 0, 1, ... in order.
    if (!teksten.empty()) {
        std::string sst =
            R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
        for (const std::string& t : teksten)
            sst += "<si><t xml:space=\"preserve\">" + t + "</t></si>";
        delen.push_back({"xl/sharedStrings.xml", sst + "</sst>"});
    }
    // A name already present replaces that part's bytes, e.g. "xl/workbook.xml"; any other name,
    // e.g. "docProps/app.xml", is appended. A name repeated within extra leaves the last value.
    for (auto& [naam, inhoud] : extra) {
        bool vervangen = false;
        for (auto& d : delen)
            if (d.first == naam) {
                d.second = inhoud;
                vervangen = true;
            }
        if (!vervangen)
            delen.emplace_back(naam, inhoud);
    }
    return MaakZip(delen);
}

} // namespace koersgok::test
