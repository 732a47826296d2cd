/*
 * Upper-cases UTF-8 text in one pass: toUpperText decodes a character, upper maps its code point
 * by range arithmetic, and append encodes the result. Only one- and two-byte characters and
 * three-byte ones starting with E1 are decoded; the rest is copied byte by byte.
 */
#include "services/UpperCase.h"

namespace {

char32_t upper(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    if (c == 0xB5) return 0x39C;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // These exceptions must precede the pair rule: 0x131 would become 0x130, and 0x149, having
        // no single capital, would become 0x148.
        if (c == 0x131) return 'I';
        if (c == 0x17F) return 'S';
        if (c == 0x138 || c == 0x149) return c;
        // Pairs start on even code points, except in 0139..0148 and 0179..017E.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        bool lower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
    // Final sigma shares its capital with ordinary sigma; subtracting 0x20 would give the
    // unassigned 0x3A2.
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    // Accented vowels have offsets of their own: 0x3AD becomes 0x388 here, and 0x3CD becomes 0x38E
    // below.
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return c % 2 == 1 ? c - 1 : c;
    // Capitals are odd in this block, the reverse of its neighbours: 0x4C2 becomes 0x4C1.
    if (c >= 0x4C1 && c <= 0x4CE) return c % 2 == 0 ? c - 1 : c;
    if (c == 0x4CF) return 0x4C0;
    if ((c >= 0x1E00 && c <= 0x1E95) || (c >= 0x1EA0 && c <= 0x1EFF)) return c % 2 == 1 ? c - 1 : c;
    return c;
}

// Three bytes are the longest form written, enough for the code points toUpperText decodes.
void append(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string toUpperText(std::string_view s) {
    std::string out;
    // No mapping lengthens a character's encoding, so the input size is enough.
    out.reserve(s.size());
    std::size_t i = 0;
    auto cont = [&](std::size_t k) { return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<char>(upper(b));
            ++i;
        } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
            append(out, upper(char32_t(b & 0x1F) << 6 | (static_cast<unsigned char>(s[i + 1]) & 0x3F)));
            i += 2;
        } else if (b == 0xE1 && cont(i + 1) && cont(i + 2)) {
            // Only U+1xxx (Latin Extended Additional) has mappings among the three-byte forms.
            char32_t c = char32_t(b & 0x0F) << 12 | char32_t(static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6 |
                         (static_cast<unsigned char>(s[i + 2]) & 0x3F);
            append(out, upper(c));
            i += 3;
        } else {
            // Advancing a single byte lets decoding pick up again at the next character after a
            // malformed one.
            out += s[i++];
        }
    }
    return out;
}
