#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine::ui {

// A stretch of text with one style.
struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    Color color;
    float size = 0;
    bool operator==(const TextRun &) const = default;
};

// Splits text with <b>, <i>, <color=...> and <size=...> tags into styled runs. Colours are names
// (red, white, ...) or #RGB, #RRGGBB, #RRGGBBAA; sizes are absolute, +n/-n or n%. <indent=...>
// is taken out and changes nothing (lines are not indented). A tag that does not parse or close
// properly stays as text.
class RichTextParser {
public:
    static std::vector<TextRun> parse(std::string_view text, Color color, float size, bool bold = false,
                                      bool italic = false);
    // The text without its tags.
    static std::string strip(std::string_view text);
    // A colour by name or hex code; false when it is neither.
    static bool parseColor(std::string_view s, Color &out);
};

} // namespace engine::ui
