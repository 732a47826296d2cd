#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// A rules panel built into the scene: its turbo-mode section shows only where turbo mode is
// offered, its double-and-spin sections not on the brand and jurisdiction that drop that rule.
class GameRulesUIHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> turboModeRules;
    std::vector<engine::Ref<engine::GameObject>> Rules;
    bool showDoubleAndSpin = false;

    void DisableRules();

protected:
    void onEnable() override;
};
