#pragma once
#include <string>
#include <string_view>

namespace bridge {

// Java strings are UTF-16; the module speaks UTF-8. JNI's own "UTF" calls use modified UTF-8
// (characters outside the BMP as two 3-byte halves), so text is converted here instead.
// Malformed input becomes U+FFFD: ill-formed UTF-8 per maximal subpart, lone surrogates one each.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace bridge
