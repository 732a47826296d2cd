#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Base of the widgets a player works: interactable unless switched off or under a canvas group
// that forbids interaction; tracks hover and press for the renderer.
class Selectable : public Component, public IPointerEnterHandler, public IPointerExitHandler,
                   public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;

    bool isInteractable() const;
    void setInteractable(bool v) { interactable = v; }
    State state() const;

    void onPointerEnter(PointerEventData &) override { hovered_ = true; }
    void onPointerExit(PointerEventData &) override { hovered_ = false; }
    void onPointerDown(PointerEventData &) override { pressed_ = isInteractable(); }
    void onPointerUp(PointerEventData &) override { pressed_ = false; }
    void onDisable() override;

protected:
    bool hovered_ = false, pressed_ = false;
};

} // namespace engine::ui
