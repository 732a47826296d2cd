/*
 * Defines the screen shape classes and pairs each value with its text name, so a new value needs
 * an entry in both lists.
 */
#pragma once
#include "engine/Registry.h"

namespace Casino::Utilities {

// The screen shapes the layouts are tuned for.
enum class AspectRatio : int {
    // DeviceAspect::Ratio() returns this for ratios from 1.1 to below 1.25, such as 1200x1000.
    None = 0,
    ThreeTwoAspect = 1,
    // Covers both orientations: 3:4 is 0.75 and 4:3 is about 1.33.
    FourThreeAspect = 2,
    SixteenNineAspect = 3,
    IPhoneXAspect = 4,
    SamsungzFoldWideAspect = 5,
    SamsungzFoldAspect = 6,
};

} // namespace Casino::Utilities

ENGINE_ENUM_NAMES(Casino::Utilities::AspectRatio, {"None", Casino::Utilities::AspectRatio::None},
                  {"ThreeTwoAspect", Casino::Utilities::AspectRatio::ThreeTwoAspect},
                  {"FourThreeAspect", Casino::Utilities::AspectRatio::FourThreeAspect},
                  {"SixteenNineAspect", Casino::Utilities::AspectRatio::SixteenNineAspect},
                  {"IPhoneXAspect", Casino::Utilities::AspectRatio::IPhoneXAspect},
                  {"SamsungzFoldWideAspect", Casino::Utilities::AspectRatio::SamsungzFoldWideAspect},
                  {"SamsungzFoldAspect", Casino::Utilities::AspectRatio::SamsungzFoldAspect});
