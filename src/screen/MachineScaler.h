#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "screen/TransformChanger.h"

namespace Casino::Utilities {

// Fits the machine's portrait scale to the canvas's shorter side.
class MachineScaler : public engine::Component {
public:
    static constexpr float DEFAULT_SCALE = 1.0f;

    engine::Ref<TransformChanger> transformChanger;
    float SlotSpacer = 50;

    void ScaleMachineInPortraitMode(bool bIsLandscapeMode);

    void onEnable() override;
};

} // namespace Casino::Utilities
