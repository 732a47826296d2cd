#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"

namespace engine::ui {

// How a screen-space canvas scales with the screen: a constant factor, or from a reference
// resolution matched by width, height or a blend of both (in log space).
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;   // 0 width, 1 height

    float computeScaleFactor(Vector2 screen) const;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::CanvasScaler::ScaleMode,
                  {"ConstantPixelSize", engine::ui::CanvasScaler::ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize});
ENGINE_ENUM_NAMES(engine::ui::CanvasScaler::ScreenMatchMode,
                  {"MatchWidthOrHeight", engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                  {"Expand", engine::ui::CanvasScaler::ScreenMatchMode::Expand},
                  {"Shrink", engine::ui::CanvasScaler::ScreenMatchMode::Shrink});
