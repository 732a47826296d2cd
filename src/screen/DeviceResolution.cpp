/*
 * Reads the canvas size from this component's own transform and names its sides by orientation. If
 * the orientation asked for is the current one, x is the width and y the height; otherwise the two
 * are swapped. Sizes are not cached, so each call follows the canvas and the watcher's flag.
 */
#include "screen/DeviceResolution.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "screen/DeviceOrientation.h"

namespace Casino::Utilities {

engine::Ref<DeviceResolution> DeviceResolution::instance;

DeviceResolution *DeviceResolution::Instance() {
    if (!instance) instance = engine::findObjectOfType<DeviceResolution>();
    return instance.get();
}

void DeviceResolution::awake() { canvasRectTransform = &transform(); }

engine::Vector2 DeviceResolution::canvasSize() const {
    // Before awake has stored the pointer, the transform is looked up directly.
    return (canvasRectTransform ? *canvasRectTransform : transform()).size();
}

bool DeviceResolution::landscape() {
    DeviceOrientation *o = DeviceOrientation::Instance();
    return o && o->isLandscapeMode;
}

float DeviceResolution::ScreenWidth() const { return canvasSize().x; }
float DeviceResolution::ScreenHeight() const { return canvasSize().y; }
// A 1920 by 1080 canvas in landscape gives x, 1920; a 1080 by 1920 canvas in portrait gives y,
// again 1920.
float DeviceResolution::ScreenWidthInLandscape() const { return landscape() ? canvasSize().x : canvasSize().y; }
float DeviceResolution::ScreenWidthInPortrait() const { return landscape() ? canvasSize().y : canvasSize().x; }
float DeviceResolution::ScreenHeightInLandscape() const { return landscape() ? canvasSize().y : canvasSize().x; }
float DeviceResolution::ScreenHeightInPortrait() const { return landscape() ? canvasSize().x : canvasSize().y; }
float DeviceResolution::SmallestLength() const {
    engine::Vector2 s = canvasSize();
    return s.x < s.y ? s.x : s.y;
}

} // namespace Casino::Utilities

ENGINE_REGISTER_COMPONENT(Casino::Utilities::DeviceResolution, "Casino.Utilities.DeviceResolution") {}
