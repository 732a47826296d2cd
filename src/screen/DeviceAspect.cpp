#include "screen/DeviceAspect.h"

#include <cmath>
#include <cstdio>

#include "engine/Registry.h"
#include "engine/Screen.h"
#include "services/Debug.h"

namespace Casino::Utilities {

namespace {
// Screen width over height, classed by upper bounds in ascending order: the first bound the ratio
// stays under names its class. Compared in float, so a ratio exactly at a bound takes the next class.
struct Row {
    float below;
    AspectRatio result;
};
constexpr Row kRows[] = {
    {0.45f, AspectRatio::SamsungzFoldAspect},    {0.51f, AspectRatio::IPhoneXAspect},
    {0.6f, AspectRatio::SixteenNineAspect},      {0.7f, AspectRatio::ThreeTwoAspect},
    {0.78f, AspectRatio::FourThreeAspect},       {1.1f, AspectRatio::SamsungzFoldWideAspect},
    {1.25f, AspectRatio::None},                  {1.4f, AspectRatio::FourThreeAspect},
    {1.6f, AspectRatio::ThreeTwoAspect},         {20.0f, AspectRatio::SixteenNineAspect},
};

float screenRatio() {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}
} // namespace

AspectRatio DeviceAspect::Ratio() {
    float r = screenRatio();
    Debug::Log("Aspect ratio ", r, " screen ", engine::Screen::width(), "x", engine::Screen::height());
    for (const Row &row : kRows)
        if (r < row.below) return row.result;
    return AspectRatio::IPhoneXAspect;
}

std::string DeviceAspect::GetAspectRatio() const {
    double r = static_cast<double>(screenRatio());
    // Two decimals, cut rather than rounded (1.777 gives "1.77"). The cut works on the printed digits,
    // so 0.29f, stored as 0.28999..., still gives "0.29".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", r);
    std::string text = buf;
    if (auto dot = text.find('.'); dot != std::string::npos && text.size() > dot + 3) text.resize(dot + 3);
    return text.substr(0, 4);
}

} // namespace Casino::Utilities

ENGINE_REGISTER_COMPONENT(Casino::Utilities::DeviceAspect, "Casino.Utilities.DeviceAspect") {}
