/*
 * Turns injected pointer positions into handler calls, made before the injection returns. Each
 * injection updates the pointer's record in pointers_, casts a ray at the new point and compares
 * the hit with the stored hover, press and drag targets to decide which events to send. A press
 * must come first: moves and releases start drags or clicks only while the record says pressed.
 * Handlers may destroy objects, so targets are held as Ref and read again after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"

namespace engine::ui {
namespace {

// Disabled or inactive components do not count as handlers, so a search upward passes over them to
// the next ancestor.
template <class H>
bool hasHandler(Component *c) {
    return c->isActiveAndEnabled() && dynamic_cast<H *>(c) != nullptr;
}

// Calls fn on every enabled component of go implementing H; false when there was none.
template <class H>
bool execute(GameObject *go, PointerEventData &e, void (H::*fn)(PointerEventData &)) {
    if (!go || !go->activeInHierarchy()) return false;
    // The targets are gathered before the first call because a handler may add or remove
    // components, which would upset a loop over components(). Each one is checked again at its
    // turn, since an earlier handler may have destroyed or disabled it.
    std::vector<Ref<Component>> targets;
    for (auto &c : go->components())
        if (!c->isDestroying() && hasHandler<H>(c.get())) targets.emplace_back(c.get());
    for (auto &r : targets)
        if (Component *c = r.get())
            if (c->isActiveAndEnabled()) (dynamic_cast<H *>(c)->*fn)(e);
    return !targets.empty();
}

template <class H>
GameObject *handlerFor(GameObject *go) {
    return findEventHandler(go, &hasHandler<H>);
}

// Walks up from a hit to the first object that takes the event, and runs it there; that object,
// null if the handler destroyed it.
template <class H>
Ref<GameObject> executeHierarchy(GameObject *go, PointerEventData &e, void (H::*fn)(PointerEventData &)) {
    Ref<GameObject> h = handlerFor<H>(go);
    if (h) execute<H>(h.get(), e, fn);
    return h;
}

// A graphic with its draw position: depth counts from 0 within one canvas, so it ranks graphics
// only together with sortingOrder.
struct Collected {
    Graphic *graphic;
    int sortingOrder;
    int depth;
};

// The walk starts at go itself, so a mask on the graphic's own object clips it too. One enabled
// mask that misses the point is enough to reject the hit.
bool maskedOut(const GameObject *go, Vector2 p) {
    for (const GameObject *g = go; g; g = g->parent()) {
        for (auto &c : g->components()) {
            if (c->isDestroying() || !c->enabled()) continue;
            if (auto *m = dynamic_cast<RectMask2D *>(c.get())) {
                if (!m->containsScreenPoint(p)) return true;
            } else if (dynamic_cast<Mask *>(c.get())) {
                const Transform &t = g->transform();
                if (!t.rect().contains(t.inverseTransformPoint({p.x, p.y, 0}).xy())) return true;
            }
        }
    }
    return false;
}

// Parents are numbered before their children and earlier siblings before later ones, so a higher
// depth is drawn later and lies in front. Checking activeSelf is enough below an active canvas,
// because the recursion stops at the first inactive object.
void collect(GameObject *go, Canvas *canvas, int &depth, std::vector<Collected> &out, std::vector<Canvas *> &nested) {
    if (!go->activeSelf()) return;
    // A nested canvas that sorts by itself is put aside with its whole subtree, to be numbered
    // from 0 under its own sortingOrder. Other nested canvases stay in the numbering of the
    // current one.
    if (auto *c = go->getComponent<Canvas>(); c && c != canvas && c->enabled() && c->sortingCanvas() == c) {
        nested.push_back(c);
        return;
    }
    for (auto *g : go->getComponents<Graphic>())
        if (g->enabled()) out.push_back({g, canvas->sortingOrder, depth++});
    for (auto &ch : go->children()) collect(ch.get(), canvas, depth, out, nested);
}

} // namespace

GameObject *findEventHandler(GameObject *go, bool (*has)(Component *)) {
    for (GameObject *g = go; g; g = g->parent())
        for (auto &c : g->components())
            if (!c->isDestroying() && has(c.get())) return g;
    return nullptr;
}

EventSystem &EventSystem::get() { return Engine::get().service<EventSystem>(); }

std::vector<RaycastResult> EventSystem::raycastAll(Vector2 p) const {
    std::vector<Canvas *> canvases;
    for (Canvas *c : findObjectsOfType<Canvas>())
        if (c->isRootCanvas()) {
            // Every root canvas is refreshed before the first rect is tested below.
            c->refresh();
            canvases.push_back(c);
        }
    std::vector<Collected> graphics;
    // Nested canvases are appended to this list while it is being walked. The loop uses an index
    // because growth may reallocate the vector and invalidate iterators.
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        Canvas *c = canvases[i];
        if (!c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        int depth = 0;
        std::vector<Canvas *> nested;
        std::vector<Collected> mine;
        // The canvas object's own graphics, then its subtree.
        for (auto *g : c->gameObject()->getComponents<Graphic>())
            if (g->enabled()) mine.push_back({g, c->sortingOrder, depth++});
        for (auto &ch : c->gameObject()->children()) collect(ch.get(), c, depth, mine, nested);
        graphics.insert(graphics.end(), mine.begin(), mine.end());
        canvases.insert(canvases.end(), nested.begin(), nested.end());
    }
    std::vector<RaycastResult> hits;
    for (auto &g : graphics) {
        Graphic *gr = g.graphic;
        GameObject *go = gr->gameObject();
        if (!gr->raycastTarget || !go->activeInHierarchy()) continue;
        if (!gr->containsScreenPoint(p)) continue;
        if (!CanvasGroup::blocksRaycastsAt(go)) continue;
        if (maskedOut(go, p)) continue;
        hits.push_back({go, gr, g.sortingOrder, g.depth, p});
    }
    // Two canvases can hold graphics with equal order and depth; the stable sort leaves those in
    // the order they were collected.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult &a, const RaycastResult &b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

RaycastResult EventSystem::raycast(Vector2 p) const {
    auto hits = raycastAll(p);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// References into a std::map survive later insertions, so callers can keep this one while handlers
// bring in other pointer ids.
PointerEventData &EventSystem::pointerFor(int id) {
    auto [it, fresh] = pointers_.try_emplace(id);
    if (fresh) it->second.pointerId = id;
    return it->second;
}

const PointerEventData *EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Answers from the ray cast of the last injection and casts no new one.
bool EventSystem::isPointerOverGameObject(int id) const {
    auto *p = pointer(id);
    return p && p->pointerCurrentRaycast.isValid();
}

// Only the branches that differ get events. With Root holding A and C, and A holding B, a move
// from B to C exits B then A, and enters C; Root hears nothing. Exits run from the inside out,
// enters from the outside in, and pointerEnter changes between the two.
void EventSystem::updateHover(PointerEventData &e, Ref<GameObject> hit) {
    GameObject *old = e.pointerEnter.get();
    if (old == hit.get()) return;
    // Exit from the old object up to (not including) the common ancestor, enter down to the new.
    Ref<GameObject> common;
    if (old && hit)
        for (GameObject *a = old; a && !common; a = a->parent())
            if (hit == a || hit->isChildOf(a)) common = a;
    std::vector<Ref<GameObject>> exits;
    for (GameObject *a = old; a && a != common.get(); a = a->parent()) exits.emplace_back(a);
    for (auto &r : exits)
        if (GameObject *a = r.get()) execute<IPointerExitHandler>(a, e, &IPointerExitHandler::onPointerExit);
    // An exit handler may have destroyed the new object or the common ancestor.
    if (common.expired()) common.reset();
    e.pointerEnter = hit;
    std::vector<Ref<GameObject>> enters;
    for (GameObject *a = hit.get(); a && a != common.get(); a = a->parent()) enters.emplace_back(a);
    for (auto it = enters.rbegin(); it != enters.rend(); ++it)
        if (GameObject *a = it->get()) execute<IPointerEnterHandler>(a, e, &IPointerEnterHandler::onPointerEnter);
}

void EventSystem::injectPointerDown(Vector2 p, int id) {
    PointerEventData &e = pointerFor(id);
    // A second press without a release first ends the old one at its last position, so its targets
    // still get their up or end-drag events.
    if (e.pressed) injectPointerUp(e.position, id);
    e.delta = p - e.position;
    e.position = p;
    e.pressPosition = p;
    e.pointerCurrentRaycast = raycast(p);
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    // Handlers may destroy what was hit: it is re-read from its weak reference after each call.
    Ref<GameObject> hit = e.pointerCurrentRaycast.gameObject;
    updateHover(e, hit);
    e.pressed = true;
    e.eligibleForClick = true;
    e.dragging = false;
    // Noted before the handler runs, because a handler that destroys its own object also leaves
    // press null. Without this flag that case would fall through to the click handler, which is
    // meant for hits with no down handler.
    bool handled = static_cast<bool>(handlerFor<IPointerDownHandler>(hit.get()));
    Ref<GameObject> press = executeHierarchy<IPointerDownHandler>(hit.get(), e, &IPointerDownHandler::onPointerDown);
    if (!handled) press = handlerFor<IPointerClickHandler>(hit.get());
    e.pointerPress = press;
    e.rawPointerPress = hit;
    // The drag target is searched for separately and may differ from the press target, as with a
    // button inside a draggable list.
    e.pointerDrag = handlerFor<IDragHandler>(hit.get());
    if (GameObject *d = e.pointerDrag.get())
        execute<IInitializePotentialDragHandler>(d, e, &IInitializePotentialDragHandler::onInitializePotentialDrag);
}

void EventSystem::processMove(PointerEventData &e) {
    if (!e.pressed) return;
    Ref<GameObject> drag = e.pointerDrag;
    if (!drag) return;
    // Distance is measured from the press point, so small moves add up: with a threshold of 10,
    // moves of 4 pixels in one direction start the drag at the third, at 12.
    if (!e.dragging && (e.position - e.pressPosition).magnitude() >= dragThreshold) {
        // The dragging flag is still false and pointerPress still set while onBeginDrag runs. An
        // object that holds both press and drag keeps its press, so a release over it can still
        // click.
        execute<IBeginDragHandler>(drag.get(), e, &IBeginDragHandler::onBeginDrag);
        e.dragging = true;
        // A drag that another object takes ends the press: no click.
        if (!drag || e.pointerPress.get() != drag.get()) {
            if (GameObject *press = e.pointerPress.get()) execute<IPointerUpHandler>(press, e, &IPointerUpHandler::onPointerUp);
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
    }
    if (e.dragging) {
        if (GameObject *d = e.pointerDrag.get()) execute<IDragHandler>(d, e, &IDragHandler::onDrag);
    }
}

void EventSystem::injectPointerMove(Vector2 p, int id) {
    PointerEventData &e = pointerFor(id);
    e.delta = p - e.position;
    e.position = p;
    e.pointerCurrentRaycast = raycast(p);
    updateHover(e, e.pointerCurrentRaycast.gameObject);
    processMove(e);
}

void EventSystem::injectPointerUp(Vector2 p, int id) {
    PointerEventData &e = pointerFor(id);
    e.delta = p - e.position;
    e.position = p;
    e.pointerCurrentRaycast = raycast(p);
    Ref<GameObject> hit = e.pointerCurrentRaycast.gameObject;
    // A release far from the press with no move between them still begins the drag and sends one
    // onDrag here.
    if (e.pressed && !e.dragging) processMove(e);
    if (GameObject *press = e.pointerPress.get()) execute<IPointerUpHandler>(press, e, &IPointerUpHandler::onPointerUp);
    GameObject *clickHandler = handlerFor<IPointerClickHandler>(hit.get());
    // A click needs the handler found under the release to be the object that took the press. The
    // null test matters because two null pointers would compare equal.
    if (e.pressed && e.eligibleForClick && clickHandler && e.pointerPress.get() == clickHandler) {
        ++e.clickCount;
        execute<IPointerClickHandler>(clickHandler, e, &IPointerClickHandler::onPointerClick);
    } else if (e.dragging && hit) {
        executeHierarchy<IDropHandler>(hit.get(), e, &IDropHandler::onDrop);
    }
    if (e.dragging)
        if (GameObject *d = e.pointerDrag.get()) execute<IEndDragHandler>(d, e, &IEndDragHandler::onEndDrag);
    // The press state is cleared before the last hover update, so exit handlers see a pointer that
    // is already up.
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    // A touch leaves the screen: the pointer is over nothing any more.
    updateHover(e, nullptr);
}

void EventSystem::injectClick(Vector2 p, int id) {
    injectPointerDown(p, id);
    injectPointerUp(p, id);
}

void EventSystem::injectDrag(Vector2 from, Vector2 to, int steps, int id) {
    injectPointerDown(from, id);
    // At least one step keeps the division valid. Five steps from x 0 to 100 move to 20, 40, 60,
    // 80 and 100, so the last move lands on the target before the release.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        injectPointerMove(mathf::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), id);
    injectPointerUp(to, id);
}

void EventSystem::reset() {
    // Pressed ids are copied first, because the releases run handlers that may add to pointers_.
    // Pointers that only hover are dropped without exit events.
    std::vector<int> ids;
    for (auto &[id, e] : pointers_)
        if (e.pressed) ids.push_back(id);
    for (int id : ids) injectPointerUp(pointers_[id].position, id);
    pointers_.clear();
}

} // namespace engine::ui
