#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "screen/TransformChanger.h"

namespace Casino::Utilities {

// Portrait scale from the canvas's shorter side over the landscape width.
class WidthScaler : public engine::Component {
public:
    engine::Ref<TransformChanger> transformChanger;
    float portraitSizeReduction = 0;

    void ScaleInPortraitMode(bool isFromUpdate);

    void start() override;
};

} // namespace Casino::Utilities
