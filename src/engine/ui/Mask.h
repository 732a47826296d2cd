#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine::ui {

// Clips its children to the shape of its own graphic (taken as its rect).
class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

} // namespace engine::ui
