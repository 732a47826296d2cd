#include <gtest/gtest.h>

#include <string>

#include "bridge/jni/Utf16.h"

using bridge::utf16ToUtf8;
using bridge::utf8ToUtf16;

TEST(Utf16, WellFormedTextRoundTrips) {
    for (std::string text : {std::string(""), std::string("plain"), std::string("Bună ziua 🎰"),
                             std::string("\xF4\x8F\xBF\xBF"), std::string("\xEF\xBF\xBF \xE0\xA0\x80 \xC2\x80")}) {
        EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text) << text;
    }
    EXPECT_EQ(utf8ToUtf16("🎰"), u"\U0001F3B0");
    EXPECT_EQ(utf8ToUtf16("🎰").size(), 2u); // a surrogate pair, not modified UTF-8's two 3-byte halves
}

TEST(Utf16, IllFormedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char *in;
        std::u16string out;
    };
    const Case cases[] = {
        {"a\x80z", u"a\uFFFDz"},                  // stray continuation byte
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong '/'
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},  // overlong NUL
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate (what modified UTF-8 writes)
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xF0\x9F\x8E", u"\uFFFD"},              // cut short: one replacement for the whole start
        {"\xF0\x9F\x8Ex", u"\uFFFDx"},
        {"\xE2\x82", u"\uFFFD"},
        {"\xFF", u"\uFFFD"},
    };
    for (const auto &c : cases) EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(u"a\xD83Cz"), "a\xEF\xBF\xBDz");
    EXPECT_EQ(utf16ToUtf8(u"\xDF30\xD83C"), "\xEF\xBF\xBD\xEF\xBF\xBD"); // wrong order
    EXPECT_EQ(utf16ToUtf8(u"\xD83C"), "\xEF\xBF\xBD");
}
