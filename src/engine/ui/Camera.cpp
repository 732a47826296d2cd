#include "engine/ui/Camera.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine::ui {

Camera *Camera::main() {
    for (Camera *c : findObjectsOfType<Camera>())
        if (c->gameObject()->compareTag("MainCamera")) return c;
    return nullptr;
}

ENGINE_REGISTER_COMPONENT(Camera, "Camera") {
    t.field("clearFlags", &Camera::clearFlags);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("depth", &Camera::depth);
}

} // namespace engine::ui
