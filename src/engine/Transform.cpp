/*
 * Computes an object's rect and placement on demand from its anchors, pivot, offsets, rotation and
 * scale. Nothing derived is stored: queries walk up the parents, so a change to a parent shows at
 * the next call. The size and position setters solve the same formulas backwards for the stored
 * offsets, so set anchors and pivot before them.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

Transform *Transform::parent() const {
    GameObject *p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Rect Transform::parentRect() const {
    if (Transform *p = parent()) return p->rect();
    return {};
}

Vector2 Transform::size() const {
    Rect pr = parentRect();
    // With a parent 200 wide, anchors at 0.25 and 0.75 and a delta of 100, the width is 0.5 * 200
    // + 100 = 200. When both anchors coincide, the delta is the size itself.
    return {(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
}

Rect Transform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void Transform::setSizeWithCurrentAnchors(int axis, float size) {
    Rect pr = parentRect();
    // The inverse of size(): a width of 150 stretched across a parent 200 wide stores -50.
    if (axis == 0) sizeDelta_.x = size - (anchorMax_.x - anchorMin_.x) * pr.width;
    else sizeDelta_.y = size - (anchorMax_.y - anchorMin_.y) * pr.height;
}

void Transform::setSize(Vector2 s) {
    setSizeWithCurrentAnchors(0, s.x);
    setSizeWithCurrentAnchors(1, s.y);
}

// Local position is the pivot's place in the parent's local space: the anchor reference point
// (anchors interpolated by the pivot inside the parent's rect) plus the anchored position.
Vector3 Transform::localPosition() const {
    Rect pr = parentRect();
    // A parent 200 wide with a centred pivot has pr.x = -100; anchors 0 and 1 with pivot 0.25 then
    // give -100 + 0.25 * 200 = -50.
    float rx = pr.x + mathf::lerp(anchorMin_.x, anchorMax_.x, pivot_.x) * pr.width;
    float ry = pr.y + mathf::lerp(anchorMin_.y, anchorMax_.y, pivot_.y) * pr.height;
    return {rx + anchoredPosition_.x, ry + anchoredPosition_.y, z_};
}

void Transform::setLocalPosition(Vector3 p) {
    Rect pr = parentRect();
    float rx = pr.x + mathf::lerp(anchorMin_.x, anchorMax_.x, pivot_.x) * pr.width;
    float ry = pr.y + mathf::lerp(anchorMin_.y, anchorMax_.y, pivot_.y) * pr.height;
    // Must subtract the same reference point that localPosition() adds, or a position set would
    // not read back.
    anchoredPosition_ = {p.x - rx, p.y - ry};
    z_ = p.z;
}

Affine Transform::localToWorld() const {
    Affine local = Affine::trs(localPosition(), localEuler_.z, localScale_);
    // The local transform applies first, then the parent's; the order matters once there is
    // rotation or scale.
    if (Transform *p = parent()) return p->localToWorld() * local;
    return local;
}

Vector3 Transform::position() const { return localToWorld().apply({0, 0, 0}); }

void Transform::setPosition(Vector3 p) {
    if (Transform *par = parent()) setLocalPosition(par->worldToLocal().apply(p));
    else setLocalPosition(p);
}

Vector3 Transform::eulerAngles() const {
    Vector3 e = localEuler_;
    // Sums the angles without wrapping: 200 degrees under a parent at 200 gives 400.
    for (Transform *p = parent(); p; p = p->parent()) e = e + p->localEuler_;
    return e;
}

void Transform::setEulerAngles(Vector3 e) {
    Vector3 parentE{};
    for (Transform *p = parent(); p; p = p->parent()) parentE = parentE + p->localEuler_;
    localEuler_ = e - parentE;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies the scales along the chain and leaves rotation out.
    for (Transform *p = parent(); p; p = p->parent()) s = s.scaled(p->localScale_);
    return s;
}

void Transform::worldCorners(Vector3 out[4]) const {
    Rect r = rect();
    // Built once for all four corners, since each call walks the whole parent chain.
    Affine m = localToWorld();
    out[0] = m.apply({r.xMin(), r.yMin(), 0});
    out[1] = m.apply({r.xMin(), r.yMax(), 0});
    out[2] = m.apply({r.xMax(), r.yMax(), 0});
    out[3] = m.apply({r.xMax(), r.yMin(), 0});
}

} // namespace engine
