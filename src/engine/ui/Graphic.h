#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/GameObject.h"

namespace engine::ui {

class Canvas;

// Something a canvas draws in its rect: a colour, and whether pointer ray casts may hit it.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color getColor() const { return color; }
    void setColor(Color c) { color = c; }
    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    // A fade laid over the colour (toggles fade their check mark with it).
    float crossFadeAlpha() const { return crossFade_; }
    void setCrossFadeAlpha(float a) { crossFade_ = a; }
    // The alpha a renderer shows: colour, cross-fade and the canvas groups above.
    float visibleAlpha() const;

    Canvas *canvas() const;
    // Whether a screen point falls inside the rect (masks and groups are the ray caster's job).
    bool containsScreenPoint(Vector2 screenPoint) const;
    // The size a layout would give it by its content (0 when it has none).
    virtual Vector2 preferredSize() const { return {}; }

private:
    float crossFade_ = 1;
};

} // namespace engine::ui
