#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace Casino::Utilities {

// Watches the screen's orientation each frame (while asked to) and raises an event when it changes.
class DeviceOrientation : public engine::Component {
public:
    // The cached watcher, else the first one in the loaded scenes; null when there is none.
    static DeviceOrientation *Instance();

    static engine::Event<> OnLandscapeMode;
    static engine::Event<> OnPortraitMode;

    // 0 nothing reported yet, 1 landscape reported last, 2 portrait reported last.
    int orientationID = 0;
    bool isLandscapeMode = false;
    bool IsOrientationSwitchingRequired = false;

    bool IsLandscapeMode() const { return isLandscapeMode; }
    bool IsPortraitMode() const { return !isLandscapeMode; }

    void CheckScreenOrientation();

    void update() override;

private:
    static engine::Ref<DeviceOrientation> instance;
};

} // namespace Casino::Utilities
