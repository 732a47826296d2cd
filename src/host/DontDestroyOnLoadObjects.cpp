/*
 * Lets one instance outlive scene loads: awake claims g_surviving or destroys its own object, and
 * start runs the reportFullyDrawn hook for the survivor alone.
 */
#include "host/DontDestroyOnLoadObjects.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "host/GameManager.h"

namespace {
engine::Ref<DontDestroyOnLoadObjects> g_surviving;
}

DontDestroyOnLoadObjects *DontDestroyOnLoadObjects::surviving() { return g_surviving.get(); }

void DontDestroyOnLoadObjects::awake() {
    // An empty reference, or one already naming this instance, counts as free.
    if (g_surviving && g_surviving.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    g_surviving = this;
    engine::dontDestroyOnLoad(gameObject());
}

void DontDestroyOnLoadObjects::start() {
    if (g_surviving.get() == this && GameManager::hooks().reportFullyDrawn) GameManager::hooks().reportFullyDrawn();
}

ENGINE_REGISTER_COMPONENT(DontDestroyOnLoadObjects, "DontDestroyOnLoadObjects") {}
