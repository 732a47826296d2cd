/*
 * Registers the outline settings on top of those of Text, and limits the width to 0 to 1.
 */
#include "engine/ui/RichText.h"
#include "engine/Registry.h"

#include <algorithm>

namespace engine::ui {

void RichText::setOutline(float width, Color c) {
    outlineWidth = std::clamp(width, 0.f, 1.f);
    outlineColor = c;
}

ENGINE_REGISTER_COMPONENT(RichText, "RichText") {
    t.base<Text>();
    // A property instead of a plain field, so a registered write of 3 stores 1, as setOutline
    // does.
    t.property<float>("outlineWidth", [](const RichText &r) { return r.outlineWidth; },
                      [](RichText &r, const float &v) { r.outlineWidth = std::clamp(v, 0.f, 1.f); });
    t.field("outlineColor", &RichText::outlineColor);
}

} // namespace engine::ui
