/*
 * Picks the scene-set entries whose ratio equals the current screen shape and copies their values
 * out. Each method measures the shape once and walks its own list; without a match everything
 * stays as it was. SetTrasform and AdjustTransform change stored presets, which show only when
 * next applied, while AdjustUITransform moves its objects at once.
 */
#include "screen/ResolutionHandler.h"

#include "screen/DeviceAspect.h"

namespace Casino::Utilities {

void ResolutionHandler::SetTrasform() {
    AspectRatio shape = DeviceAspect::Ratio();
    for (const ResolutionInfo &info : resolutionInfo) {
        if (info.ratio != shape) continue;
        if (TransformChanger *tc = transformChanger.get()) tc->potraitPosition.y = info.YPosition;
        // The search ends at the first match, even if there was no transform changer to write to.
        return;
    }
}

void ResolutionHandler::AdjustTransform() {
    AspectRatio shape = DeviceAspect::Ratio();
    for (const DeviceResolutionInfo &info : deviceResolutionInfo) {
        if (info.resolutionInfo.ratio != shape) continue;
        // landLocalScale keeps its value, and the helper uses the new scale only if its
        // canChangeScale is set.
        if (TransformChangeHelper *helper = info.transformChangeHelper.get())
            helper->localScale = {info.scaleValue, info.scaleValue, info.scaleValue};
    }
}

void ResolutionHandler::AdjustUITransform() {
    AspectRatio shape = DeviceAspect::Ratio();
    for (const DeviceResolutionInformation &info : deviceResolutionInformation) {
        if (info.ratio != shape) continue;
        if (engine::GameObject *go = info.transform.get()) {
            // The position is read first so that x and z are kept.
            engine::Vector3 p = go->transform().localPosition();
            p.y = info.positionY;
            go->transform().setLocalPosition(p);
        }
    }
}

} // namespace Casino::Utilities

using Casino::Utilities::ResolutionHandler;
ENGINE_REGISTER_COMPONENT(ResolutionHandler, "Casino.Utilities.ResolutionHandler") {
    t.field("transformChanger", &ResolutionHandler::transformChanger)
        .field("resolutionInfo", &ResolutionHandler::resolutionInfo)
        .field("deviceResolutionInfo", &ResolutionHandler::deviceResolutionInfo)
        .field("deviceResolutionInformation", &ResolutionHandler::deviceResolutionInformation)
        .method("SetTrasform", &ResolutionHandler::SetTrasform)
        .method("AdjustTransform", &ResolutionHandler::AdjustTransform)
        .method("AdjustUITransform", &ResolutionHandler::AdjustUITransform);
}
