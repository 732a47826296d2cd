/*
 * Works out a graphic's shown alpha, canvas and hit area from its game object, and registers its
 * editable fields.
 */
#include "engine/ui/Graphic.h"
#include "engine/Registry.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

float Graphic::visibleAlpha() const { return color.a * crossFade_ * CanvasGroup::alphaAt(gameObject()); }

Canvas *Graphic::canvas() const { return gameObject() ? gameObject()->getComponentInParent<Canvas>() : nullptr; }

// The screen point is taken as a world point at z 0 and brought into local space, so a rotated or
// scaled rect is tested correctly.
bool Graphic::containsScreenPoint(Vector2 p) const {
    if (!gameObject()) return false;
    const Transform &t = gameObject()->transform();
    Vector3 local = t.inverseTransformPoint({p.x, p.y, 0});
    return t.rect().contains(local.xy());
}

ENGINE_REGISTER_COMPONENT(Graphic, "Graphic") {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace engine::ui
