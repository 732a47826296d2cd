#pragma once
#include "engine/Component.h"

namespace Casino::Utilities {

// Shrinks its panel on 4:3 screens.
class PanelFitter : public engine::Component {
public:
    static constexpr float DEFAULT_SCALE = 1.0f;
    static constexpr float MIN_SCALE = 0.875f;

    void SetPanelScaler();

    void start() override { SetPanelScaler(); }
};

} // namespace Casino::Utilities
