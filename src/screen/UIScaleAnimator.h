#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace Casino::Utilities {

// A looping scale pulse while enabled; disabling puts the scale back.
class UIScaleAnimator : public engine::Component {
public:
    engine::Ease easeType = engine::Ease::Unset;
    float delay = 0;
    float duration = 1;
    float scaleFactor = 0;
    engine::LoopType Loop_Type = engine::LoopType::Yoyo;
    int TotalLoops = -1;
    engine::Vector3 startScale;

    void onEnable() override;
    void onDisable() override;
};

} // namespace Casino::Utilities
