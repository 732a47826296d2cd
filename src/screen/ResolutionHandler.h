#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Registry.h"
#include "screen/AspectRatio.h"
#include "screen/TransformChangeHelper.h"
#include "screen/TransformChanger.h"

namespace Casino::Utilities {

struct ResolutionInfo {
    AspectRatio ratio = AspectRatio::None;
    float YPosition = 0;
    static void describe(engine::RecordBuilder<ResolutionInfo> &b) {
        b.field("ratio", &ResolutionInfo::ratio).field("YPosition", &ResolutionInfo::YPosition);
    }
};

struct DeviceResolutionInfo {
    engine::Ref<TransformChangeHelper> transformChangeHelper;
    ResolutionInfo resolutionInfo;
    float scaleValue = 0;
    static void describe(engine::RecordBuilder<DeviceResolutionInfo> &b) {
        b.field("transformChangeHelper", &DeviceResolutionInfo::transformChangeHelper)
            .field("resolutionInfo", &DeviceResolutionInfo::resolutionInfo)
            .field("scaleValue", &DeviceResolutionInfo::scaleValue);
    }
};

struct DeviceResolutionInformation {
    AspectRatio ratio = AspectRatio::None;
    engine::Ref<engine::GameObject> transform;
    float positionY = 0;
    static void describe(engine::RecordBuilder<DeviceResolutionInformation> &b) {
        b.field("ratio", &DeviceResolutionInformation::ratio)
            .field("transform", &DeviceResolutionInformation::transform)
            .field("positionY", &DeviceResolutionInformation::positionY);
    }
};

struct DeviceSpecificResolutionInfo {
    std::vector<DeviceResolutionInformation> deviceResolutionInformation;
    static void describe(engine::RecordBuilder<DeviceSpecificResolutionInfo> &b) {
        b.field("deviceResolutionInformation", &DeviceSpecificResolutionInfo::deviceResolutionInformation);
    }
};

// Per-screen-shape overrides that a game applies when its screen is created.
class ResolutionHandler : public engine::Component {
public:
    engine::Ref<TransformChanger> transformChanger;
    std::vector<ResolutionInfo> resolutionInfo;
    std::vector<DeviceResolutionInfo> deviceResolutionInfo;
    std::vector<DeviceResolutionInformation> deviceResolutionInformation;

    // The first entry for the current shape sets the portrait y position.
    void SetTrasform();
    // Every entry for the current shape sets its helper's portrait scale preset.
    void AdjustTransform();
    // Every entry for the current shape sets its object's local y position.
    void AdjustUITransform();
};

} // namespace Casino::Utilities
