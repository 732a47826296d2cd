/*
 * Converts text between UTF-8 and UTF-16 without ever refusing it: malformed input turns into
 * U+FFFD and the conversion goes on behind it. utf8ToUtf16 validates while it decodes; utf16ToUtf8
 * joins surrogates and leaves the byte layout to appendUtf8. NUL is an ordinary character in both
 * directions.
 */
#include "bridge/jni/Utf16.h"

namespace bridge {

namespace {
constexpr char16_t kReplacement = 0xFFFD;

// Expects a code point that is no surrogate and at most U+10FFFF; the caller sees to both. U+20AC
// takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}
} // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no sequence yields more units than it has bytes: four bytes give
    // two units, shorter ones give one.
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int more;
        char32_t cp;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the next byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            cp = c & 0x0F;
            if (c == 0xE0) lo = 0xA0;      // no overlong forms
            else if (c == 0xED) hi = 0x9F; // no encoded surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
            if (c == 0xF0) lo = 0x90;
            else if (c == 0xF4) hi = 0x8F; // nothing above U+10FFFF
        } else {
            // Stray continuation bytes, C0 and C1 (which could only begin overlong forms) and F5
            // to FF can't start a sequence, so each is replaced alone.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < more; ++k, ++j) {
            if (j >= n) {
                ok = false;
                break;
            }
            const auto d = static_cast<unsigned char>(text[j]);
            if (d < lo || d > hi) {
                ok = false;
                break;
            }
            // The narrowed range applies to the first continuation byte only.
            lo = 0x80;
            hi = 0xBF;
            cp = (cp << 6) | (d & 0x3F);
        }
        // On failure j stands at the byte that didn't fit, which is then read again as a possible
        // start: E2 82 41 gives one U+FFFD followed by "A".
        i = j;
        if (!ok) {
            out.push_back(kReplacement);
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Splits the 20 bits left into a surrogate pair: U+1F600 leaves F600, whose upper ten
            // bits 3D give D83D and lower ten bits 200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = text[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // falls through to the replacement.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace bridge
