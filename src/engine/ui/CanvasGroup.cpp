/*
 * Combines the settings of the canvas groups from an object up through its ancestors. The three
 * queries share walk(), which ends when a callback returns false or a group ignores its parents;
 * with no groups, or a null object, they yield 1 or true.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/Registry.h"

#include "engine/GameObject.h"

namespace engine::ui {
namespace {
template <class Fn>
void walk(const GameObject *go, Fn fn) {
    for (const GameObject *g = go; g; g = g->parent())
        for (auto *cg : g->getComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups doesn't cut the walk
            // either.
            if (!cg->enabled()) continue;
            // The group is applied before its flag is tested, so it still counts itself: 0.5 under
            // a parent of 0.8 gives 0.4, or 0.5 when it ignores parents.
            if (!fn(*cg) || cg->ignoreParentGroups) return;
        }
}
} // namespace

float CanvasGroup::alphaAt(const GameObject *go) {
    float a = 1;
    walk(go, [&](const CanvasGroup &g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::interactableAt(const GameObject *go) {
    bool ok = true;
    walk(go, [&](const CanvasGroup &g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::blocksRaycastsAt(const GameObject *go) {
    bool ok = true;
    walk(go, [&](const CanvasGroup &g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

ENGINE_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup") {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace engine::ui
