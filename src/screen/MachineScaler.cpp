/*
 * Works out the scale at which a machine's width plus SlotSpacer fits the canvas's shorter side.
 * The portrait result goes into the TransformChanger's preset, so it shows when that preset is
 * next applied; the landscape call scales this object directly.
 */
#include "screen/MachineScaler.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "screen/DeviceOrientation.h"
#include "screen/DeviceResolution.h"

namespace Casino::Utilities {

void MachineScaler::onEnable() { ScaleMachineInPortraitMode(false); }

void MachineScaler::ScaleMachineInPortraitMode(bool bIsLandscapeMode) {
    TransformChanger *tc = transformChanger.get();
    DeviceResolution *resolution = DeviceResolution::Instance();
    if (!tc || !resolution) return;
    float width = bIsLandscapeMode ? tc->landscapeSizeDelta.x : tc->potraitSizeDelta.x;
    // A shorter side of 1080 with a width of 1300 and a spacer of 50 gives 1080 / 1350 = 0.8.
    float scale = resolution->SmallestLength() / (width + SlotSpacer);
    if (!bIsLandscapeMode) {
        // Capped so that a narrow machine is not enlarged: 1.2 becomes 1.
        float s = std::min(scale, DEFAULT_SCALE);
        tc->potraitScale = {s, s, 1};
        return;
    }
    DeviceOrientation *watcher = DeviceOrientation::Instance();
    if (watcher && watcher->isLandscapeMode) scale = tc->landscapeScale.x;
    transform().setLocalScale({scale, scale, 1});
}

} // namespace Casino::Utilities

using Casino::Utilities::MachineScaler;
ENGINE_REGISTER_COMPONENT(MachineScaler, "Casino.Utilities.MachineScaler") {
    t.field("transformChanger", &MachineScaler::transformChanger).field("SlotSpacer", &MachineScaler::SlotSpacer);
}
