#pragma once
#include <string>

#include "engine/Registry.h"

// The font (and best-fit size range) a localised text takes while a pack is current.
struct CustomFont {
    std::string Language;   // a pack code
    std::string TargetFont;
    int FontSizeMin = 0;
    int FontSizeMax = 0;

    static void describe(engine::RecordBuilder<CustomFont> &b) {
        b.field("Language", &CustomFont::Language)
            .field("TargetFont", &CustomFont::TargetFont)
            .field("FontSizeMin", &CustomFont::FontSizeMin)
            .field("FontSizeMax", &CustomFont::FontSizeMax);
    }
};
