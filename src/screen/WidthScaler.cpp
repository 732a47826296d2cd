/*
 * Derives a uniform portrait scale from the device's shorter side, then either hands it to the
 * TransformChanger or applies it to its own transform. The call from start takes the first path,
 * and calls with isFromUpdate set take the second.
 */
#include "screen/WidthScaler.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "screen/DeviceOrientation.h"
#include "screen/DeviceResolution.h"

namespace Casino::Utilities {

void WidthScaler::start() { ScaleInPortraitMode(false); }

void WidthScaler::ScaleInPortraitMode(bool isFromUpdate) {
    TransformChanger *tc = transformChanger.get();
    DeviceResolution *resolution = DeviceResolution::Instance();
    if (!tc || !resolution) return;
    // For a shorter side of 1080, a landscape width of 1920 and a reduction of 120, the scale is
    // 1080 / 1800 = 0.6.
    float scale = resolution->SmallestLength() / (tc->landscapeSizeDelta.x - portraitSizeReduction);
    if (!isFromUpdate) {
        // Only stored here; this object's own transform is untouched.
        tc->potraitScale = {scale, scale, 1};
        return;
    }
    DeviceOrientation *watcher = DeviceOrientation::Instance();
    // In landscape the computed value gives way to the changer's landscape scale; without a
    // watcher the portrait value applies.
    if (watcher && watcher->isLandscapeMode) scale = tc->landscapeScale.x;
    transform().setLocalScale({scale, scale, 1});
}

} // namespace Casino::Utilities

using Casino::Utilities::WidthScaler;
ENGINE_REGISTER_COMPONENT(WidthScaler, "Casino.Utilities.WidthScaler") {
    t.field("transformChanger", &WidthScaler::transformChanger)
        .field("portraitSizeReduction", &WidthScaler::portraitSizeReduction);
}
