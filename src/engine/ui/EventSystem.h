#pragma once
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Pointer input for the UI: ray casts at screen points through the canvases in draw order, and
// pointer enter, exit, down, up, click and drag events delivered to handler components. The host
// and tests inject the pointer; events are delivered at once.
class EventSystem : public Service {
public:
    // The event system of the running engine.
    static EventSystem &get();

    // Every hit at a screen point, front-most first: graphics that are ray-cast targets, inside
    // every mask above them and under no canvas group that stops ray casts.
    std::vector<RaycastResult> raycastAll(Vector2 screenPoint) const;
    RaycastResult raycast(Vector2 screenPoint) const;

    void injectPointerDown(Vector2 screenPoint, int pointerId = 0);
    void injectPointerMove(Vector2 screenPoint, int pointerId = 0);
    void injectPointerUp(Vector2 screenPoint, int pointerId = 0);
    // A press and release at one point.
    void injectClick(Vector2 screenPoint, int pointerId = 0);
    // A press at from, `steps` moves to to, and a release there.
    void injectDrag(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);
    // Releases every pressed pointer where it is and forgets them (on scene changes).
    void reset();

    bool isPointerOverGameObject(int pointerId = 0) const;
    const PointerEventData *pointer(int pointerId) const;

    float dragThreshold = 10;   // pixels a press moves before it becomes a drag

private:
    PointerEventData &pointerFor(int id);
    void updateHover(PointerEventData &e, Ref<GameObject> hit);
    void processMove(PointerEventData &e);
    std::map<int, PointerEventData> pointers_;
};

// Finds the object at or above go that has a component implementing the handler, or null.
GameObject *findEventHandler(GameObject *go, bool (*has)(Component *));

} // namespace engine::ui
