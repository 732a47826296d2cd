/*
 * Sizes an image from its sprite and registers its fields on top of those of Graphic.
 */
#include "engine/ui/Image.h"
#include "engine/Registry.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine::ui {

void Image::setFillAmount(float v) { fillAmount = std::clamp(v, 0.f, 1.f); }

void Image::setNativeSize() {
    // Without a sprite the rect keeps its size.
    if (sprite && gameObject()) gameObject()->transform().setSize(sprite->size());
}

Vector2 Image::preferredSize() const { return sprite ? sprite->size() : Vector2{}; }

ENGINE_REGISTER_COMPONENT(Image, "Image") {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    t.field("type", &Image::type);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    // Registered as a property so that values set through it are clamped to 0..1 by
    // setFillAmount(); assigning the public field directly skips that.
    t.property<float>("fillAmount", [](const Image &i) { return i.fillAmount; },
                      [](Image &i, const float &v) { i.setFillAmount(v); });
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
}

} // namespace engine::ui
