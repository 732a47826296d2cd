#include "services/StartupManager.h"

#include "engine/Registry.h"
#include "services/LocalisationManager.h"

void StartupManager::start() { startRoutine(waitForTable()); }

// With no table manager in the scene yet, keep waiting: one may come with a later load.
engine::Routine StartupManager::waitForTable() {
    while (!(LocalisationManager::instance && LocalisationManager::instance->GetIsReady())) co_await engine::nextFrame();
    if (auto *c = languageCanvas.get()) c->setActive(false);
    if (auto *c = mainCanvas.get()) c->setActive(true);
}

ENGINE_REGISTER_COMPONENT(StartupManager, "StartupManager") {
    t.field("mainCanvas", &StartupManager::mainCanvas);
    t.field("languageCanvas", &StartupManager::languageCanvas);
}
