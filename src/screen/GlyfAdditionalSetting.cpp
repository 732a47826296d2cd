/*
 * Applies the outline set in the scene to the referenced text once, on awake; without IsOutline or
 * a text it does nothing.
 */
#include "screen/GlyfAdditionalSetting.h"

#include <algorithm>
#include <cmath>

#include "engine/Registry.h"
#include "engine/ui/RichText.h"

namespace {
// The outline colour is kept in 8-bit channels.
float to8Bit(float c) { return std::round(std::clamp(c, 0.f, 1.f) * 255.f) / 255.f; }
} // namespace

void GlyfAdditionalSetting::awake() {
    if (!IsOutline) return;
    // Each channel is clamped to 0..1 and rounded to a step of 1/255, so 0.5 becomes 128/255,
    // about 0.502.
    if (auto *t = text.get())
        t->setOutline(outlineWidth, {to8Bit(outlineColor.r), to8Bit(outlineColor.g), to8Bit(outlineColor.b),
                                     to8Bit(outlineColor.a)});
}

ENGINE_REGISTER_COMPONENT(GlyfAdditionalSetting, "GlyfAdditionalSetting") {
    using T = GlyfAdditionalSetting;
    t.field("text", &T::text).field("IsOutline", &T::IsOutline).field("outlineWidth", &T::outlineWidth);
    t.field("outlineColor", &T::outlineColor).field("IsShadow", &T::IsShadow);
}
