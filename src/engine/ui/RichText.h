#pragma once
#include "engine/ui/Text.h"

namespace engine::ui {

// A text with rich-text tags on and an outline around its glyphs.
class RichText : public Text {
public:
    RichText() { supportRichText = true; }
    float outlineWidth = 0;   // 0 (none) to 1
    Color outlineColor = Color::black();

    void setOutline(float width, Color c);
    bool hasOutline() const { return outlineWidth > 0; }
};

} // namespace engine::ui
