/*
 * Works out how many screen pixels one canvas unit covers; unusable sizes or a constant factor
 * that isn't positive fall back to 1.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::computeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    // The smaller ratio keeps the canvas at least as large as the reference on both axes; Shrink's
    // larger ratio keeps it no larger.
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // Blending logarithms balances doubling against halving: ratios 2 and 0.5 at m = 0.5 give 1,
    // where a plain average would give 1.25.
    return std::pow(2.f, mathf::lerp(std::log2(sx), std::log2(sy), m));
}

ENGINE_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler") {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.field("scaleFactor", &CanvasScaler::scaleFactor);
    t.field("referenceResolution", &CanvasScaler::referenceResolution);
    t.field("screenMatchMode", &CanvasScaler::screenMatchMode);
    t.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

} // namespace engine::ui
