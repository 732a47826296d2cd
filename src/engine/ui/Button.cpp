/*
 * Funnels pointer clicks and press() calls through one interactable check into onClick; a button
 * that isn't interactable ignores both silently.
 */
#include "engine/ui/Button.h"
#include "engine/Registry.h"

namespace engine::ui {

void Button::onPointerClick(PointerEventData &) { press(); }

void Button::press() {
    if (!isInteractable()) return;
    onClick.invoke();
}

ENGINE_REGISTER_COMPONENT(Button, "Button") {
    t.base<Selectable>();
    t.field("onClick", &Button::onClick);
    t.method("Press", &Button::press);
}

} // namespace engine::ui
