/*
 * Checks engine::parseJson against the JSON library's own parser on valid text, and checks that
 * malformed or too deeply nested text yields a discarded value with a reason. Both the ordered and
 * the plain JSON type are tried.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ParseJson.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Multiplying by 7919 modulo n scatters the keys without repeats for the sizes used: with n = 50
// they begin k0, k19, k38, k7. The repeat option then adds k3 and k40 again, and the closing brace
// replaces the last comma.
std::string manyKeys(int n, bool repeat) {
    std::string s = "{";
    for (int i = 0; i < n; ++i) s += "\"k" + std::to_string((i * 7919) % n) + "\":" + std::to_string(i) + ",";
    if (repeat) s += "\"k3\":\"last\",\"k40\":[1],";
    s.back() = '}';
    return s;
}

} // namespace

TEST(ParseJson, BuildsWhatTheLibraryBuilds) {
    // Key order, repeated keys (first place, last value) and every value kind, small objects and large.
    for (std::string text : {std::string(R"({"b":1,"a":{"z":[1,2.5,"x",null,true]},"b":2,"c":-7})"),
                             std::string(R"([{"é":"\u00e9\ud83d\ude00"},18446744073709551615,-9223372036854775808])"),
                             manyKeys(50, false), manyKeys(300, true), std::string("  \"plain\" ")}) {
        SCOPED_TRACE(text.substr(0, 60));
        // Starts non-empty to show that a successful parse clears the reason.
        std::string why = "stale";
        auto ordered = engine::parseJson<ordered_json>(text, &why);
        ASSERT_FALSE(ordered.is_discarded()) << why;
        EXPECT_TRUE(why.empty());
        EXPECT_EQ(ordered.dump(), ordered_json::parse(text).dump());
        EXPECT_EQ(engine::parseJson<json>(text).dump(), json::parse(text).dump());
    }
}

TEST(ParseJson, RefusesWhatIsNotJsonOrTooDeep) {
    struct Case {
        std::string text;
        std::string reason;
    };
    for (const Case &c : std::initializer_list<Case>{
             {nested(engine::kMaxJsonDepth + 1), "nesting deeper than 128"},
             {std::string(40000, '['), "nesting deeper"},   // a 40 KB table of nested arrays
             {R"({"a":)" + nested(engine::kMaxJsonDepth) + "}", "nesting deeper"},
             {"{\"a\":1} x", "parse error"},
             {"\"\xff\xfe\"", "UTF-8"},
             {"[1e999]", "overflow"},
             {"", "parse error"},
             {"{\"a\":1,}", "parse error"}}) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string why;
        EXPECT_TRUE(engine::parseJson<ordered_json>(c.text, &why).is_discarded());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_TRUE(engine::parseJson<json>(c.text).is_discarded());
    }
    // The limit itself is accepted; one level more is refused above, whether that level is an
    // array or an object.
    EXPECT_FALSE(engine::parseJson<json>(nested(engine::kMaxJsonDepth)).is_discarded());
    EXPECT_TRUE(engine::parseJson<json>(nested(5), nullptr, 4).is_discarded());
}
