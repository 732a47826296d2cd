#pragma once
#include "engine/Event.h"
#include "engine/RegistryFwd.h"
#include "engine/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

// A viewport over a larger content rect, moved by dragging on either enabled axis. Normalised
// positions run 0..1: x from the left edge, y from the bottom edge.
class ScrollRect : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    Ref<GameObject> viewport;   // the object's own rect when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    bool isDragging() const { return dragging_; }
    // Stops any motion (there is no inertia; kept for callers that expect it).
    void stopMovement() {}

    void onInitializePotentialDrag(PointerEventData &) override {}
    void onBeginDrag(PointerEventData &e) override;
    void onDrag(PointerEventData &e) override;
    void onEndDrag(PointerEventData &e) override;

private:
    GameObject *view() const;
    // Content and view bounds in the view's local space.
    bool bounds(Rect &contentBounds, Rect &viewBounds) const;
    void moveContentBy(Vector2 viewDelta);
    bool dragging_ = false;
    Vector2 dragStartPointer, dragStartContent;
};

} // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::ScrollRect::MovementType,
                  {"Unrestricted", engine::ui::ScrollRect::MovementType::Unrestricted},
                  {"Elastic", engine::ui::ScrollRect::MovementType::Elastic},
                  {"Clamped", engine::ui::ScrollRect::MovementType::Clamped});
