#include "engine/ui/Camera.h"
#include "engine/Registry.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine::ui {

// Searches anew at each call, and the first match wins when several cameras carry the tag.
Camera *Camera::main() {
    for (Camera *c : findObjectsOfType<Camera>())
        if (c->gameObject()->compareTag("MainCamera")) return c;
    return nullptr;
}

// Depends only on the screen size, not on this camera's fields: (0.5, 0.5) on a 1080x1920 screen
// gives (540, 960), with z passed through.
Vector3 Camera::viewportToWorldPoint(Vector3 v) const {
    return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

ENGINE_REGISTER_COMPONENT(Camera, "Camera") {
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("depth", &Camera::depth);
}

} // namespace engine::ui
