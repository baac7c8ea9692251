#pragma once
// Writing one character as UTF-8 and telling UTF-8 from other bytes, shared by the text
// conversions, the rider import and the mail readers.

#include <string>
#include <string_view>

namespace koersgok {

// Appends c as UTF-8; a value that is no character (a surrogate, above U+10FFFF) becomes
// U+FFFD.
void VoegUtf8Toe(std::string& uit, char32_t c);

// Whether the bytes are well-formed UTF-8 (RFC 3629): no overlong form, no surrogate, nothing
// above U+10FFFF, no sequence cut off. Plain ASCII is UTF-8 too.
bool IsUtf8(std::string_view bytes);

} // namespace koersgok
