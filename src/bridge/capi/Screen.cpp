/*
 * Takes the host's screen size and device orientation into the engine's Screen. Both are checked
 * before either is stored, so a dropped call leaves the previous size and orientation in place.
 */
#include "bridge/capi/ModuleCall.h"
#include "casino/module.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"

extern "C" void cm_screen(cm_module *m, int width, int height, int deviceOrientation) {
    capi::Call call(m, "cm_screen");
    if (!call) return;
    if (width < 1 || height < 1 || width > 32768 || height > 32768) {
        engine::Log::warning("cm_screen: a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels; dropped");
        return;
    }
    // The cast further down relies on this range check, which holds while these two constants stay
    // the lowest and highest values.
    if (deviceOrientation < CM_DEVICE_UNKNOWN || deviceOrientation > CM_DEVICE_FACE_DOWN) {
        engine::Log::warning("cm_screen: unknown device orientation " + std::to_string(deviceOrientation) +
                             "; dropped");
        return;
    }
    engine::Screen::setSize(width, height);
    // The enumerations share their order.
    engine::Screen::setDeviceOrientation(static_cast<engine::DeviceOrientation>(deviceOrientation));
}
