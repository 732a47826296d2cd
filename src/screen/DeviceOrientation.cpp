/*
 * Turns the screen's shape and the device's physical orientation into one landscape flag, and
 * raises a static event when the reported side changes. While IsOrientationSwitchingRequired is
 * set, update repeats the check; it can also be called directly. The events belong to the class,
 * so listeners can subscribe before any watcher exists.
 */
#include "screen/DeviceOrientation.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Screen.h"

namespace Casino::Utilities {

engine::Event<> DeviceOrientation::OnLandscapeMode;
engine::Event<> DeviceOrientation::OnPortraitMode;
engine::Ref<DeviceOrientation> DeviceOrientation::instance;

DeviceOrientation *DeviceOrientation::Instance() {
    if (!instance) instance = engine::findObjectOfType<DeviceOrientation>();
    return instance.get();
}

void DeviceOrientation::update() {
    if (IsOrientationSwitchingRequired) CheckScreenOrientation();
}

void DeviceOrientation::CheckScreenOrientation() {
    using engine::Screen;
    // The comparison is strict, so a square screen counts as portrait.
    isLandscapeMode = Screen::width() > Screen::height();
    // The device's physical orientation wins; flat or unknown keeps the screen's shape.
    switch (Screen::deviceOrientation()) {
    case engine::DeviceOrientation::Portrait:
    case engine::DeviceOrientation::PortraitUpsideDown: isLandscapeMode = false; break;
    case engine::DeviceOrientation::LandscapeLeft:
    case engine::DeviceOrientation::LandscapeRight: isLandscapeMode = true; break;
    default: break;
    }
    if (isLandscapeMode) {
        // The ID is stored before the event goes out, so a listener that runs the check again does
        // not raise the same event twice.
        if (orientationID != 1) {
            orientationID = 1;
            OnLandscapeMode.raise();
        }
    } else if (orientationID != 2) {
        orientationID = 2;
        OnPortraitMode.raise();
    }
}

} // namespace Casino::Utilities

ENGINE_REGISTER_COMPONENT(Casino::Utilities::DeviceOrientation, "Casino.Utilities.DeviceOrientation") {
    t.field("IsOrientationSwitchingRequired", &Casino::Utilities::DeviceOrientation::IsOrientationSwitchingRequired);
}
