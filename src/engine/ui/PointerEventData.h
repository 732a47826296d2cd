#pragma once
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A weak reference that reads as a plain pointer: null once its object has been destroyed.
template <class T>
struct WeakPointer : Ref<T> {
    using Ref<T>::Ref;
    operator T *() const { return this->get(); }
};

// One hit of a pointer ray cast, front-most first in a list. Handlers may destroy what was hit:
// the references read null then.
struct RaycastResult {
    WeakPointer<GameObject> gameObject;
    WeakPointer<Graphic> graphic;
    int sortingOrder = 0;
    int depth = 0;   // draw order inside its canvas
    Vector2 screenPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
};

// The state of one pointer, handed to the handlers.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position, pressPosition, delta;
    Ref<GameObject> pointerEnter;     // the object under the pointer (with an enter handler)
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // what was hit at the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
};

} // namespace engine::ui
