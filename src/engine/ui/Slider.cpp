/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle rects.
 * Setters go through set, which clamps, stores, redraws and then notifies if asked. Pointer input
 * becomes a fraction of the track's length and joins that same path through setNormalizedValue.
 * onPointerDown fixes grabOffset_, which later drags subtract.
 */
#include "engine/ui/Slider.h"
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

float Slider::clampValue(float v) const {
    // The minimum may be above the maximum, but std::clamp needs its bounds in order.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // An unchanged value is still redrawn because the range may have moved: value 5 in 0 to 10
    // fills half, but a quarter once the maximum is 20.
    if (v == value_) {
        updateVisuals();
        return;
    }
    // Stored and drawn before the event, so listeners see the new state, and one that sets the
    // same value again stops at the check above.
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }
void Slider::setMinValue(float v) {
    // Setting the value again pulls it into the new range: value 2 with a new minimum of 5 becomes
    // 5 and notifies.
    min_ = v;
    set(value_, true);
}
void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}
void Slider::setWholeNumbers(bool w) {
    whole_ = w;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (min_ == max_) return 0;
    // Works for a reversed range too: from 10 to 0, value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) { setValue(mathf::lerp(min_, max_, std::clamp(n, 0.f, 1.f))); }

void Slider::updateVisuals() {
    float n = normalizedValue();
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (GameObject *f = fillRect.get()) {
        // Only the anchors along the sliding axis are replaced. At n 0.3 the fill spans 0 to 0.3,
        // or 0.7 to 1 when reversed.
        Vector2 mn = f->transform().anchorMin(), mx = f->transform().anchorMax();
        (&mn.x)[axis] = reverse ? 1 - n : 0;
        (&mx.x)[axis] = reverse ? 1 : n;
        f->transform().setAnchors(mn, mx);
    }
    if (GameObject *h = handleRect.get()) {
        Vector2 mn = h->transform().anchorMin(), mx = h->transform().anchorMax();
        // Both anchors go to one point, so the handle moves without being stretched along the
        // axis.
        float at = reverse ? 1 - n : n;
        (&mn.x)[axis] = at;
        (&mx.x)[axis] = at;
        h->transform().setAnchors(mn, mx);
    }
}

GameObject *Slider::track() const {
    // The handle's parent is the track it slides along; without a handle, the slider itself.
    return handleRect && handleRect->parent() ? handleRect->parent() : gameObject();
}

void Slider::setFromPointer(Vector2 p) {
    if (!isInteractable()) return;
    const Transform &t = track()->transform();
    Rect r = t.rect();
    Vector2 local = t.inverseTransformPoint({p.x, p.y, 0}).xy() - grabOffset_;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    float len = vertical ? r.height : r.width;
    // A track without length has no fraction to compute, so the value stays.
    if (len <= 0) return;
    float n = vertical ? (local.y - r.y) / len : (local.x - r.x) / len;
    // On a reversed track a pointer a quarter of the way from the low edge means 0.75.
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEventData &e) {
    Selectable::onPointerDown(e);
    // Clears the offset of an earlier press, so a press on the bare track sets the value at the
    // pointer itself.
    grabOffset_ = {};
    // A press on the handle keeps the value and drags from where it was grabbed.
    if (GameObject *h = handleRect.get(); h && h->activeInHierarchy()) {
        const Transform &ht = h->transform();
        if (ht.rect().contains(ht.inverseTransformPoint({e.position.x, e.position.y, 0}).xy())) {
            const Transform &t = track()->transform();
            Vector2 pointer = t.inverseTransformPoint({e.position.x, e.position.y, 0}).xy();
            Vector2 center = t.inverseTransformPoint(ht.transformPoint({ht.rect().center().x, ht.rect().center().y, 0})).xy();
            // Measured in the track's space, where setFromPointer subtracts it: a handle grabbed 5
            // units right of its centre does not jump by 5 on the first drag.
            grabOffset_ = pointer - center;
            return;
        }
    }
    setFromPointer(e.position);
}

void Slider::onDrag(PointerEventData &e) { setFromPointer(e.position); }

void Slider::describe(TypeBuilder<Slider> &t) {
    // Brings in the fields registered for Selectable, so they are not repeated here.
    t.base<Selectable>();
    t.field("fillRect", &Slider::fillRect);
    t.field("handleRect", &Slider::handleRect);
    t.field("direction", &Slider::direction);
    t.field("minValue", &Slider::min_);
    t.field("maxValue", &Slider::max_);
    t.field("wholeNumbers", &Slider::whole_);
    t.field("value", &Slider::value_);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.method("SetValue", &Slider::setValue);
}

ENGINE_REGISTER_DESCRIBED_COMPONENT(Slider, "Slider");

} // namespace engine::ui
