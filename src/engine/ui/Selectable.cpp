/*
 * Derives a widget's visual state from the hover and press flags that its pointer handlers set.
 */
#include "engine/ui/Selectable.h"
#include "engine/Registry.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

Selectable::State Selectable::state() const {
    // The order is the priority: a widget both hovered and pressed reads Pressed, and one that
    // cannot be used reads Disabled.
    if (!isInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

// Otherwise a widget disabled in mid-press could still read Pressed when enabled again.
void Selectable::onDisable() {
    hovered_ = false;
    pressed_ = false;
}

ENGINE_REGISTER_COMPONENT(Selectable, "Selectable") {
    t.field("interactable", &Selectable::interactable);
    t.field("targetGraphic", &Selectable::targetGraphic);
}

} // namespace engine::ui
