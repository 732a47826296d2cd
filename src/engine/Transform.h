#pragma once
#include "engine/Math.h"

namespace engine {

class GameObject;

// The rect transform of every object: anchors and pivot inside the parent's rect, an anchored
// position, a size delta, a local rotation (Euler degrees) and scale. World placement composes
// translation, rotation about z and scale down the hierarchy.
class Transform {
public:
    explicit Transform(GameObject *owner) : owner_(owner) {}

    GameObject *gameObject() const { return owner_; }
    Transform *parent() const;

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v) { anchorMin_ = v; }
    void setAnchorMax(Vector2 v) { anchorMax_ = v; }
    void setAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; }
    void setPivot(Vector2 v) { pivot_ = v; }
    void setAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void setSizeDelta(Vector2 v) { sizeDelta_ = v; }

    // The object's rect in its own local space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const;
    // Sets the size along an axis (0 = x, 1 = y) keeping the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);
    void setSize(Vector2 size);

    Vector3 localPosition() const;
    void setLocalPosition(Vector3 p);
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) { localScale_ = s; }
    float anchoredZ() const { return z_; }
    void setAnchoredZ(float z) { z_ = z; }

    Vector3 position() const;
    void setPosition(Vector3 p);
    Vector3 eulerAngles() const;
    void setEulerAngles(Vector3 e);
    Vector3 lossyScale() const;

    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().inverse(); }
    Vector3 transformPoint(Vector3 p) const { return localToWorld().apply(p); }
    Vector3 inverseTransformPoint(Vector3 p) const { return worldToLocal().apply(p); }
    // Copies every value but the owner.
    void copyFrom(const Transform &o) {
        GameObject *owner = owner_;
        *this = o;
        owner_ = owner;
    }

    // The four corners of the rect in world space: bottom-left, top-left, top-right, bottom-right.
    void worldCorners(Vector3 out[4]) const;

private:
    Rect parentRect() const;
    GameObject *owner_;
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{}, sizeDelta_{100, 100};
    float z_ = 0;
    Vector3 localEuler_{}, localScale_{1, 1, 1};
};

} // namespace engine
