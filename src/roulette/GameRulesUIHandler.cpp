/*
 * Sets which sections of a rules panel are visible each time the panel is enabled, so it follows
 * the current settings.
 */
#include "roulette/GameRulesUIHandler.h"

#include "engine/Registry.h"
#include "roulette/OrientationChangeHelper.h"
#include "roulette/RouletteManager.h"

void GameRulesUIHandler::onEnable() {
    if (turboModeRules) {
        auto *rm = RouletteManager::Instance();
        // Without a RouletteManager the section is hidden.
        turboModeRules->setActive(rm && rm->enableTurboMode);
    }
    if (showDoubleAndSpin) DisableRules();
}

void GameRulesUIHandler::DisableRules() {
    // Works both ways: the sections are shown again when doubling is offered.
    bool shown = OrientationChangeHelper::IsDoubleOffered();
    for (auto &r : Rules)
        if (r) r->setActive(shown);
}

ENGINE_REGISTER_COMPONENT(GameRulesUIHandler, "GameRulesUIHandler") {
    t.field("turboModeRules", &GameRulesUIHandler::turboModeRules);
    t.field("Rules", &GameRulesUIHandler::Rules);
    t.field("showDoubleAndSpin", &GameRulesUIHandler::showDoubleAndSpin);
}
