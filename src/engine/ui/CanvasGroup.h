#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// Alpha, interaction and ray-cast blocking for a whole subtree; groups multiply down the
// hierarchy unless one ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups above (and on) an object allow.
    static float alphaAt(const GameObject *go);
    static bool interactableAt(const GameObject *go);
    static bool blocksRaycastsAt(const GameObject *go);
};

} // namespace engine::ui
