/*
 * Declares one single-method interface per pointer event, each handing over the pointer's
 * PointerEventData by reference, so a handler sees and can change the live record. The event
 * system finds implementers with dynamic_cast from Component, so a handler class must derive from
 * Component as well.
 */
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Components take pointer events by deriving from these.
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData &e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData &e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData &e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData &e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData &e) = 0;
};
// Goes out at press time, before any movement, to the object chosen for its IDragHandler; without
// that handler on the object it is never sent.
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(PointerEventData &e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData &e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void onDrag(PointerEventData &e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(PointerEventData &e) = 0;
};
// Runs on the object under the release point, before the dragged object gets onEndDrag.
struct IDropHandler {
    virtual ~IDropHandler() = default;
    virtual void onDrop(PointerEventData &e) = 0;
};

} // namespace engine::ui
