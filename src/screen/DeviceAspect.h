#pragma once
#include <string>

#include "engine/Component.h"
#include "screen/AspectRatio.h"

namespace Casino::Utilities {

// Classifies the screen's width/height ratio.
class DeviceAspect : public engine::Component {
public:
    // Measures the screen again on every read.
    static AspectRatio Ratio();
    // The ratio as text: two decimals, at most four characters.
    std::string GetAspectRatio() const;
};

} // namespace Casino::Utilities
