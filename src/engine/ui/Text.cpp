/*
 * Turns a Text component's string into styled runs and works out its size. shownFontSize picks the
 * size to draw, runs applies it to the parsed tags, and measure supplies the estimates for both
 * best fit and preferredSize. Nothing is cached, so each call works from the current fields.
 */
#include "engine/ui/Text.h"
#include "engine/Registry.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine::ui {

std::vector<TextRun> Text::runs() const {
    bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    auto size = static_cast<float>(shownFontSize());
    if (!supportRichText) return {TextRun{text, bold, italic, color, size}};
    return RichTextParser::parse(text, color, size, bold, italic);
}

std::string Text::plainText() const { return supportRichText ? RichTextParser::strip(text) : text; }

Vector2 Text::measure(std::string_view plain, float size, float spacing) {
    std::size_t longest = 0, line = 0, lines = 1;
    for (unsigned char c : plain) {
        if (c == '\n') {
            ++lines;
            line = 0;
            continue;
        }
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter counts once.
        if ((c & 0xC0) != 0x80) longest = std::max(longest, ++line);   // count code points
    }
    // "ab\ncde" at size 10 and spacing 1 gives 3 * 10 * 0.5 = 15 wide and 2 * 10 = 20 high. Empty
    // text is still one line high.
    return {static_cast<float>(longest) * size * 0.5f, static_cast<float>(lines) * size * std::max(0.f, spacing)};
}

int Text::shownFontSize() const {
    if (!resizeTextForBestFit || !gameObject()) return fontSize;
    Vector2 box = gameObject()->transform().size();
    std::string plain = plainText();
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    // Stops above lo, which is returned unmeasured even when the text overflows there.
    for (int s = hi; s > lo; --s) {
        Vector2 m = measure(plain, static_cast<float>(s), lineSpacing);
        if (m.x <= box.x && m.y <= box.y) return s;
    }
    return lo;
}

// Goes by fontSize, as the best-fit size itself depends on the rect.
Vector2 Text::preferredSize() const { return measure(plainText(), static_cast<float>(fontSize), lineSpacing); }

ENGINE_REGISTER_COMPONENT(Text, "Text") {
    t.base<Graphic>();
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    t.field("fontSize", &Text::fontSize);
    t.field("fontStyle", &Text::fontStyle);
    t.field("alignment", &Text::alignment);
    t.field("supportRichText", &Text::supportRichText);
    t.field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    t.field("lineSpacing", &Text::lineSpacing);
}

} // namespace engine::ui
