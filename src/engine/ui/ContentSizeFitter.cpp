/*
 * Sizes an object along each constrained axis from its content or its LayoutElement. fit() is
 * called by the canvas pass, which awake() requests, and runs twice in each pass, before and after
 * the layout groups.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/Registry.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void ContentSizeFitter::awake() { Canvas::useFrameUpdates(); }

void ContentSizeFitter::fit() {
    if (!isActiveAndEnabled()) return;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode m = axis == 0 ? horizontalFit : verticalFit;
        if (m == FitMode::Unconstrained) continue;
        float size = 0;
        if (m == FitMode::PreferredSize) {
            size = LayoutGroup::contentPreferred(gameObject(), axis);
            if (auto *le = getComponent<LayoutElement>(); le && le->enabled()) {
                float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
                // A negative preferred size means unset and leaves the content's size in place;
                // zero is a real value and collapses the axis.
                if (p >= 0) size = p;
            }
        } else if (auto *le = getComponent<LayoutElement>(); le && le->enabled()) {
            // Negative minimums count as zero, and without an enabled LayoutElement the size stays
            // 0.
            size = std::max(0.f, axis == 0 ? le->minWidth : le->minHeight);
        }
        transform().setSizeWithCurrentAnchors(axis, size);
    }
}

ENGINE_REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter") {
    t.field("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace engine::ui
