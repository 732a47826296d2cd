#pragma once
#include "engine/Math.h"
#include "engine/RegistryFwd.h"

namespace engine::ui {

// Where content sits inside a rect: text alignment, a layout group's child alignment.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The anchor as fractions from the left (x) and from the top (y).
inline Vector2 anchorFractions(TextAnchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::TextAnchor, {"UpperLeft", engine::ui::TextAnchor::UpperLeft},
                  {"UpperCenter", engine::ui::TextAnchor::UpperCenter}, {"UpperRight", engine::ui::TextAnchor::UpperRight},
                  {"MiddleLeft", engine::ui::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::ui::TextAnchor::MiddleCenter},
                  {"MiddleRight", engine::ui::TextAnchor::MiddleRight}, {"LowerLeft", engine::ui::TextAnchor::LowerLeft},
                  {"LowerCenter", engine::ui::TextAnchor::LowerCenter}, {"LowerRight", engine::ui::TextAnchor::LowerRight});
