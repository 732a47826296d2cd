/*
 * Fills one popup according to its type and turns its OK into the next step of the game.
 * UpdateTextInGamePopUp stores the type and the free-game flag that OkButtonAction reads later, so
 * it has to run before the button can be pressed; otherwise the defaults decide.
 */
#include "slots/InGamePopUpHandler.h"

#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "slots/Information.h"
#include "slots/PickaTileFeature.h"
#include "slots/SlotGameStates.h"
#include "slots/SlotGameUI.h"

namespace Casino::Slots {

namespace {
// A null value keeps the wording the text already has and just makes it visible.
void show(const engine::Ref<engine::ui::Text> &t, const std::string *value) {
    auto *text = t.get();
    if (!text) return;
    if (value) text->text = *value;
    text->gameObject()->setActive(true);
}
} // namespace

void InGamePopUpHandler::onEnable() {
    if (Information::GameLeft()) return;
    // The same state is sent for each popup, without a look at popupType, which may not be set
    // yet.
    if (auto *gm = GameManager::instance()) gm->SendGameState(SlotGameStatesName(SlotGameStates::FreeSpinsPopup));
}

void InGamePopUpHandler::UpdateTextInGamePopUp(const std::string &text, InGamePopUpType type, bool doingFreeGame) {
    bDoingFreeGame = doingFreeGame;
    popupType = type;
    switch (type) {
    case InGamePopUpType::FreeSpinTrigger:
    // Trigger and retrigger share this text; they part in OkButtonAction, where each calls its own
    // UI method.
    case InGamePopUpType::FreeSpinReTrigger: show(trigger, &text); break;
    case InGamePopUpType::Tally: show(tally, &text); break;
    case InGamePopUpType::BonusFreeSpins:
        show(winText, nullptr);
        show(winAmountText, &text);
        break;
    case InGamePopUpType::PickaFeatureTrigger:
        // The two picka types take no wording from the text argument.
        if (auto *t = ButtonText.get()) t->text = "Continue";
        if (auto *p = pickaFeatureTrigger.get()) p->setActive(true);
        break;
    case InGamePopUpType::PickaFeatureFreeSpins: {
        if (auto *t = ButtonText.get()) t->text = "Continue";
        if (auto *p = pickaFeatureFreeSpins.get()) p->setActive(true);
        auto *pick = PickaTileFeature::Instance();
        // Without the feature both numbers are 0. With 10 and 3 the texts read "10 FREESPINS" and
        // "X3 MULTIPLIER".
        int spins = pick ? pick->TotalSpins : 0, multiplier = pick ? pick->TotalMultiplier : 0;
        if (auto *t = PickaFeatureFreeSpinsText.get()) t->text = std::to_string(spins) + " FREESPINS";
        if (auto *t = PickaFeatureMultiplierText.get()) t->text = "X" + std::to_string(multiplier) + " MULTIPLIER";
        break;
    }
    }
}

void InGamePopUpHandler::OkButtonAction() {
    // The popup closes even when the game was left. The type and flag are read after this call, so
    // the code relies on destroy keeping the component alive until the method returns.
    engine::destroy(gameObject());
    auto *ui = SlotGameUI::Instance();
    if (!ui || Information::GameLeft()) return;
    switch (popupType) {
    case InGamePopUpType::FreeSpinTrigger:
    case InGamePopUpType::Tally: ui->OkClick(bDoingFreeGame); break;
    case InGamePopUpType::FreeSpinReTrigger: ui->OkClickOnReTrigger(); break;
    case InGamePopUpType::BonusFreeSpins: ui->ContinueToClick(); break;
    case InGamePopUpType::PickaFeatureTrigger: ui->InstantiatePickaFeature(); break;
    case InGamePopUpType::PickaFeatureFreeSpins: ui->DestroyPickaFeature(); break;
    }
}

} // namespace Casino::Slots

using Casino::Slots::InGamePopUpHandler;
ENGINE_REGISTER_COMPONENT(InGamePopUpHandler, "Casino.Slots.InGamePopUpHandler") {
    t.field("trigger", &InGamePopUpHandler::trigger);
    t.field("tally", &InGamePopUpHandler::tally);
    t.field("winText", &InGamePopUpHandler::winText);
    t.field("winAmountText", &InGamePopUpHandler::winAmountText);
    t.field("PickaFeatureFreeSpinsText", &InGamePopUpHandler::PickaFeatureFreeSpinsText);
    t.field("PickaFeatureMultiplierText", &InGamePopUpHandler::PickaFeatureMultiplierText);
    t.field("ButtonText", &InGamePopUpHandler::ButtonText);
    t.field("pickaFeatureTrigger", &InGamePopUpHandler::pickaFeatureTrigger);
    t.field("pickaFeatureFreeSpins", &InGamePopUpHandler::pickaFeatureFreeSpins);
    t.method("OkButtonAction", &InGamePopUpHandler::OkButtonAction);
}
