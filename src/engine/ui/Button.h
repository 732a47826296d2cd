#pragma once
#include "engine/BoundEvent.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A click target: a click while interactable raises onClick (its bound calls, then listeners).
class Button : public Selectable, public IPointerClickHandler {
public:
    BoundEvent<> onClick;

    void onPointerClick(PointerEventData &e) override;
    // Clicks it from code, as a tap would.
    void press();
};

} // namespace engine::ui
