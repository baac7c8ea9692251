#pragma once
// A whole file read or written in a test, bytes as they are.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace koersgok::test {

// The file's bytes; empty when it cannot be read.
inline std::string Inhoud(const std::filesystem::path& pad) {
    std::ifstream in(pad, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes the bytes as the whole file, replacing what was there.
inline void Schrijf(const std::filesystem::path& pad, const std::string& inhoud) {
    std::ofstream(pad, std::ios::binary) << inhoud;
}

} // namespace koersgok::test
