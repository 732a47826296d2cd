#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine::ui {

// Sizes a layout group gives this object; negative means "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

} // namespace engine::ui
