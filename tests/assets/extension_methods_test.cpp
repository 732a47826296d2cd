/*
 * Pins three string helpers with tables of input and expected output, above all where the
 * separator is missing, stands first or stands last.
 */
#include <gtest/gtest.h>

#include "services/ExtensionMethods.h"

TEST(ExtensionMethods, GetStringAfterChar) {
    struct Case {
        const char *value, *character, *want;
    } cases[] = {
        {"", "=", ""},
        {"  \t", "=", ""},
        {"game.abc=v1", "=", "v1"},
        {"a=b=c", "=", "c"},        // the last occurrence counts
        {"noequals", "=", "noequals"},
        {"=onlyfirst", "=", "=onlyfirst"},
        {"ends=", "=", ""},
    };
    for (auto &c : cases)
        EXPECT_EQ(ExtensionMethods::GetStringAfterChar(c.value, c.character), c.want) << c.value;
}

TEST(ExtensionMethods, GetUntilDot) {
    struct Case {
        const char *text, *stopAt, *want;
    } cases[] = {
        {"", ".", ""},
        {" ", ".", ""},
        {"yak.bundle.x=1", ".", "yak"},   // the first occurrence counts
        {"nodot", ".", ""},
        {".hidden", ".", ""},
        {"a--b", "--", "a"},
    };
    for (auto &c : cases) EXPECT_EQ(ExtensionMethods::GetUntilDot(c.text, c.stopAt), c.want) << c.text;
}

TEST(ExtensionMethods, StringCharUpdator) {
    EXPECT_EQ(ExtensionMethods::StringCharUpdator("ktza/yak/x", '/', '_'), "ktza_yak_x");
    EXPECT_EQ(ExtensionMethods::StringCharUpdator("none", '/', '_'), "none");
}
