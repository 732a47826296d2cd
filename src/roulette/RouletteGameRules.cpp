/*
 * On enabling, writes the panel's version line from its own name and the rules version in
 * RouletteManager's load data, and leaves the text as it was when that data has not been read.
 */
#include "roulette/RouletteGameRules.h"

#include "engine/Registry.h"
#include "engine/ui/Text.h"
#include "roulette/RouletteManager.h"
#include "services/Debug.h"

void RouletteGameRules::onEnable() {
    auto *rm = RouletteManager::Instance();
    if (!versionId) return;
    if (!rm || !rm->hasLoadData) {
        Debug::LogOnProd("Exception: no load message for the rules version");
        return;
    }
    versionId->text = defaultVersionName + " " + rm->loadData.args.gameRulesVersion;
}

ENGINE_REGISTER_COMPONENT(RouletteGameRules, "RouletteGameRules") {
    t.field("defaultVersionName", &RouletteGameRules::defaultVersionName);
    t.field("versionId", &RouletteGameRules::versionId);
}
