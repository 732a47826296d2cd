/*
 * Shows the rules version after a configured name at start, leaving the version empty when there
 * is no BlackJackManager, and switches a list of rule objects on or off together.
 */
#include "blackjack/BJGameRules.h"

#include "blackjack/BlackJackManager.h"
#include "engine/Registry.h"
#include "engine/ui/Text.h"

void BJGameRules::start() {
    auto *bm = BlackJackManager::Instance();
    if (auto *t = versionId.get()) t->setText(defaultVersionName + " " + (bm ? bm->loadData.args.gameRulesVersion : ""));
}

void BJGameRules::SetGameRulesTo(bool enable) {
    for (auto &r : Rules)
        if (auto *o = r.get()) o->setActive(enable);
}

ENGINE_REGISTER_COMPONENT(BJGameRules, "BJGameRules") {
    t.field("Rules", &BJGameRules::Rules);
    t.field("defaultVersionName", &BJGameRules::defaultVersionName);
    t.field("versionId", &BJGameRules::versionId);
}
