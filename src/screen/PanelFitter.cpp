/*
 * Sets the panel's x and y scale at start, 0.875 on 4:3 and 1 otherwise; a later shape change
 * needs another SetPanelScaler call.
 */
#include "screen/PanelFitter.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "screen/DeviceAspect.h"

namespace Casino::Utilities {

void PanelFitter::SetPanelScaler() {
    float s = DeviceAspect::Ratio() == AspectRatio::FourThreeAspect ? MIN_SCALE : DEFAULT_SCALE;
    transform().setLocalScale({s, s, 1});
}

} // namespace Casino::Utilities

ENGINE_REGISTER_COMPONENT(Casino::Utilities::PanelFitter, "Casino.Utilities.PanelFitter") {}
