#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

// A text in the rect. With rich text on, its tags become styled runs. Glyphs are measured as half
// an em wide and one line high, which is what layout and best fit go by.
class Text : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    std::string text;
    std::string font = "Default";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;

    const std::string &getText() const { return text; }
    void setText(std::string t) { text = std::move(t); }
    std::vector<TextRun> runs() const;
    // The text without rich-text tags (as is when rich text is off).
    std::string plainText() const;
    // The size drawn: with best fit, the largest size in [min, max] at which the text fits.
    int shownFontSize() const;
    Vector2 preferredSize() const override;
    static Vector2 measure(std::string_view plain, float size, float lineSpacing);
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Text::FontStyle, {"Normal", engine::ui::Text::FontStyle::Normal},
                  {"Bold", engine::ui::Text::FontStyle::Bold}, {"Italic", engine::ui::Text::FontStyle::Italic},
                  {"BoldAndItalic", engine::ui::Text::FontStyle::BoldAndItalic});
