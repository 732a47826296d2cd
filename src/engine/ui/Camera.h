#pragma once
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"

namespace engine::ui {

// What draws the scene: cleared to a colour, orthographic, ordered by depth.
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    bool orthographic = true;
    float orthographicSize = 5;
    float depth = 0;

    // The enabled camera tagged "MainCamera", or null.
    static Camera *main();
    // A point of the view (0..1 from the bottom-left) in world units. The camera shows the screen,
    // whose world units are its pixels, as root screen-space canvases lay them out.
    Vector3 viewportToWorldPoint(Vector3 viewport) const;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Camera::ClearFlags, {"Skybox", engine::ui::Camera::ClearFlags::Skybox},
                  {"SolidColor", engine::ui::Camera::ClearFlags::SolidColor},
                  {"Depth", engine::ui::Camera::ClearFlags::Depth}, {"Nothing", engine::ui::Camera::ClearFlags::Nothing});
