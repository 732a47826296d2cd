/*
 * Shrinks the object's rect by the padding and tests screen points against the result in local
 * space.
 */
#include "engine/ui/RectMask2D.h"
#include "engine/Registry.h"

#include "engine/GameObject.h"

namespace engine::ui {

Rect RectMask2D::clipRect() const {
    Rect r = gameObject()->transform().rect();
    return {r.x + padding.left, r.y + padding.bottom, r.width - padding.left - padding.right,
            r.height - padding.bottom - padding.top};
}

bool RectMask2D::containsScreenPoint(Vector2 p) const {
    Rect r = clipRect();
    // Insets larger than the rect leave a negative size, such as 100 - 60 - 60 = -20, and then no
    // point is inside.
    if (r.width < 0 || r.height < 0) return false;
    return r.contains(gameObject()->transform().inverseTransformPoint({p.x, p.y, 0}).xy());
}

void RectMask2D::Padding::describe(RecordBuilder<Padding> &b) {
    b.field("left", &Padding::left).field("bottom", &Padding::bottom).field("right", &Padding::right).field("top", &Padding::top);
}

ENGINE_REGISTER_COMPONENT(RectMask2D, "RectMask2D") { t.field("padding", &RectMask2D::padding); }

} // namespace engine::ui
