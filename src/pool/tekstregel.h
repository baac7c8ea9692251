#pragma once
// Lines of the program's own text files (lists, markers, backup info), which may have been
// edited or written on Windows with CRLF line ends.

#include <string_view>

namespace koersgok {

// The line without the CR of a CRLF line end.
inline std::string_view ZonderCr(std::string_view regel) {
    if (!regel.empty() && regel.back() == '\r')
        regel.remove_suffix(1);
    return regel;
}

} // namespace koersgok
