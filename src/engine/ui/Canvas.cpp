/*
 * Fits root canvases to the screen and drives the layout of the whole UI. awake() asks for a
 * per-frame pass, which the engine runs through a hook after lateUpdate; forceUpdateCanvases()
 * runs the same pass on demand. The pass refreshes canvases first, because fitters and layout
 * groups work inside the rects that refresh() sets.
 */
#include "engine/ui/Canvas.h"
#include "engine/Registry.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/Screen.h"

namespace engine::ui {
namespace {
// Fits canvases and lays out the UI once a frame, after lateUpdate.
struct CanvasUpdater : Service {
    CanvasUpdater() {
        if (Engine *e = Engine::current()) e->addFrameHook(FramePhase::PostLateUpdate, [] { Canvas::updateChangedCanvases(); });
    }
};
} // namespace

bool Canvas::isRootCanvas() const {
    // The search starts at the parent so that the canvas doesn't find itself. With no game object
    // or no parent it counts as root.
    GameObject *p = gameObject() ? gameObject()->parent() : nullptr;
    return !p || !p->getComponentInParent<Canvas>();
}

// Climbs canvas by canvas and stops at the first that is root or overrides the sorting, so a
// nested override shields everything below it from the canvases above.
Canvas *Canvas::sortingCanvas() {
    if (isRootCanvas() || overrideSorting) return this;
    Canvas *c = gameObject()->parent()->getComponentInParent<Canvas>();
    return c ? c->sortingCanvas() : this;
}

Canvas *Canvas::rootCanvas() {
    Canvas *c = this;
    while (!c->isRootCanvas()) c = c->gameObject()->parent()->getComponentInParent<Canvas>();
    return c;
}

void Canvas::refresh() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace || !gameObject()) return;
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    auto *scaler = getComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->enabled() ? scaler->computeScaleFactor(screen) : 1.f;
    // The factor divides the screen size below, so it has to stay positive.
    if (scaleFactor_ <= 0) scaleFactor_ = 1;
    Transform &t = transform();
    t.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.setPivot({0.5f, 0.5f});
    // Both anchors sit on one point, so the size delta is the full size. A 1080x1920 screen at
    // factor 2 gives a 540x960 rect, which the scale of 2 brings back to screen pixels.
    t.setSizeDelta(screen / scaleFactor_);
    t.setLocalScale({scaleFactor_, scaleFactor_, 1});
    t.setLocalEulerAngles({0, 0, 0});
    // With a centred pivot, half the screen size puts the bottom-left corner at the world origin.
    t.setPosition({screen.x / 2, screen.y / 2, 0});
}

void Canvas::useFrameUpdates() {
    if (Engine *e = Engine::current()) e->service<CanvasUpdater>();
}

void Canvas::awake() {
    useFrameUpdates();
    refresh();
}

void Canvas::onEnable() { refresh(); }

namespace {
// Collects everything first and then works list by list, since each stage needs the previous one
// finished across the whole scene. Walking the fitters backwards goes from the leaves up only
// because the visit lists parents before their children.
void updateCanvases(bool force) {
    std::vector<Canvas *> canvases;
    std::vector<ContentSizeFitter *> fitters;
    std::vector<LayoutGroup *> groups;
    engine::detail::forEachObject(
        [&](GameObject *go) {
            for (auto &c : go->components()) {
                if (c->isDestroying() || !c->enabled()) continue;
                Component *p = c.get();
                if (auto *x = dynamic_cast<Canvas *>(p)) canvases.push_back(x);
                else if (auto *f = dynamic_cast<ContentSizeFitter *>(p)) fitters.push_back(f);
                else if (auto *g = dynamic_cast<LayoutGroup *>(p)) groups.push_back(g);
            }
            return true;
        },
        false);
    for (Canvas *c : canvases) c->refresh();
    // Sizes from the leaves up, then placement from the top down, then sizes again.
    for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) (*it)->fit();
    // force matters only here; canvases and fitters are processed in full either way.
    for (LayoutGroup *g : groups) force ? g->rebuild() : g->rebuildIfChanged();
    for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) (*it)->fit();
}
} // namespace

void Canvas::forceUpdateCanvases() { updateCanvases(true); }
void Canvas::updateChangedCanvases() { updateCanvases(false); }

ENGINE_REGISTER_COMPONENT(Canvas, "Canvas") {
    t.field("renderMode", &Canvas::renderMode);
    t.field("sortingOrder", &Canvas::sortingOrder);
    t.field("overrideSorting", &Canvas::overrideSorting);
}

} // namespace engine::ui
