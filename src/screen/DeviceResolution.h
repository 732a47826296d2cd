#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Casino::Utilities {

// The user-interface canvas size (in canvas units), plain and per orientation.
class DeviceResolution : public engine::Component {
public:
    // The cached component, else the first one in the loaded scenes; null when there is none.
    static DeviceResolution *Instance();

    float ScreenWidth() const;
    float ScreenHeight() const;
    float ScreenWidthInLandscape() const;
    float ScreenWidthInPortrait() const;
    float ScreenHeightInLandscape() const;
    float ScreenHeightInPortrait() const;
    float SmallestLength() const;

    void awake() override;

private:
    engine::Vector2 canvasSize() const;
    // The orientation watcher's last result; portrait when the scenes have no watcher.
    static bool landscape();

    engine::Transform *canvasRectTransform = nullptr;
    static engine::Ref<DeviceResolution> instance;
};

} // namespace Casino::Utilities
