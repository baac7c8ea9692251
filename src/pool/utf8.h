#pragma once
// Writing one character as UTF-8, shared by the text conversions and the mail readers.

#include <string>

namespace koersgok {

// Appends c as UTF-8; a value that is no character (a surrogate, above U+10FFFF) becomes
// U+FFFD.
void VoegUtf8Toe(std::string& uit, char32_t c);

} // namespace koersgok
