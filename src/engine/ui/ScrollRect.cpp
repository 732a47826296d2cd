/*
 * Moves a content rect behind a viewport, by dragging or by a normalised position. bounds measures
 * both rects in the view's local space, where the offsets are computed, and moveContentBy converts
 * an offset to the content's parent space. onBeginDrag stores the starting pointer and content
 * positions, and onDrag measures from them until onEndDrag. Listeners are told only when the
 * normalised position differs afterwards.
 */
#include "engine/ui/ScrollRect.h"
#include "engine/Registry.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine::ui {

GameObject *ScrollRect::view() const {
    GameObject *v = viewport.get();
    return v ? v : gameObject();
}

// On false neither result may be used. Content that is rotated or scaled against the view is
// measured by the upright box around its four corners.
bool ScrollRect::bounds(Rect &c, Rect &v) const {
    GameObject *ct = content.get();
    GameObject *vw = view();
    if (!ct || !vw) return false;
    v = vw->transform().rect();
    Vector3 corners[4];
    ct->transform().worldCorners(corners);
    Affine toView = vw->transform().worldToLocal();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto &p : corners) {
        Vector3 q = toView.apply(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    c = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!bounds(c, v)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits has no scroll range to divide by, so the result is 1 when it starts
        // before the view's low edge, else 0.
        if (cSize <= vSize) return vMin > cMin ? 1.f : 0.f;
        // Content starting at -50 and 300 wide, in a view from 0 to 100, gives 50 / 200 = 0.25.
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::moveContentBy(Vector2 viewDelta) {
    GameObject *ct = content.get();
    if (!ct || (viewDelta.x == 0 && viewDelta.y == 0)) return;
    // From the view's space to the content's parent space.
    Transform &t = ct->transform();
    Affine viewToWorld = view()->transform().localToWorld();
    // The delta is an offset and not a point, hence applyVector where bounds uses apply.
    Vector2 world = viewToWorld.applyVector(viewDelta);
    Vector2 local = t.parent() ? t.parent()->worldToLocal().applyVector(world) : world;
    t.setAnchoredPosition(t.anchoredPosition() + local);
}

void ScrollRect::setNormalizedPosition(Vector2 p) {
    Rect c, v;
    if (!bounds(c, v)) return;
    Vector2 before = normalizedPosition();
    Vector2 delta{};
    // The inverse of normalizedPosition. With content at -50, 300 wide, a view from 0 to 100 and
    // p.x 0.5, delta is 50 - 0.5 * 200 = -50, which puts the content at -100.
    if (c.width > v.width) delta.x = (v.x - c.x) - std::clamp(p.x, 0.f, 1.f) * (c.width - v.width);
    if (c.height > v.height) delta.y = (v.y - c.y) - std::clamp(p.y, 0.f, 1.f) * (c.height - v.height);
    moveContentBy(delta);
    Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.raise(after);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::onBeginDrag(PointerEventData &e) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    // From the press point, so the content keeps up with the pointer past the drag threshold.
    dragStartPointer = view()->transform().inverseTransformPoint({e.pressPosition.x, e.pressPosition.y, 0}).xy();
    dragStartContent = content->transform().anchoredPosition();
}

void ScrollRect::onDrag(PointerEventData &e) {
    if (!dragging_ || !content || !isActiveAndEnabled()) return;
    Vector2 before = normalizedPosition();
    Vector2 now = view()->transform().inverseTransformPoint({e.position.x, e.position.y, 0}).xy();
    Vector2 delta = now - dragStartPointer;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Transform &t = content->transform();
    // Goes back to the start before applying the whole distance since the press, so steps do not
    // add up and a correction made in one step is not carried into the next.
    t.setAnchoredPosition(dragStartContent);
    moveContentBy(delta);
    // Elastic is handled just like Clamped.
    if (movementType != MovementType::Unrestricted) {
        // Keep the content covering the view on each axis it can scroll.
        Rect c, v;
        if (bounds(c, v)) {
            Vector2 fix{};
            if (horizontal) {
                // The left edge may lie between -200 and 0 for 300 wide content in a view from 0
                // to 100; at 20 the fix is -20.
                if (c.width > v.width) fix.x = std::clamp(c.x, v.xMax() - c.width, v.x) - c.x;
                else fix.x = v.x - c.x;
            }
            if (vertical) {
                // Content shorter than the view is held at its top edge, as narrower content is
                // held at the left.
                if (c.height > v.height) fix.y = std::clamp(c.y, v.yMax() - c.height, v.y) - c.y;
                else fix.y = v.yMax() - c.yMax();
            }
            moveContentBy(fix);
        }
    }
    Vector2 after = normalizedPosition();
    if (after != before) onValueChanged.raise(after);
}

void ScrollRect::onEndDrag(PointerEventData &) { dragging_ = false; }

ENGINE_REGISTER_COMPONENT(ScrollRect, "ScrollRect") {
    t.field("content", &ScrollRect::content);
    t.field("viewport", &ScrollRect::viewport);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.field("movementType", &ScrollRect::movementType);
}

} // namespace engine::ui
