/*
 * Routes one title's bonus rounds to the shared TitleRounds code, so that the class itself keeps
 * no state. InitBonusRound lets the base class handle the id first, then Dispatch picks the round
 * and calls InitFreeSpinTrigger for a feature trigger.
 */
#include "slots/yakrage/YakRageGameUI.h"

#include "engine/Registry.h"
#include "slots/SlotGlobals.h"
#include "slots/TitleRounds.h"

namespace Casino::Slots::YakRage {

void YakRageGameUI::AddPrePayBonusRoundsToQueue(float totalAmount) {
    TitleRounds::QueueFeatureRounds(*this, totalAmount, true, false);
}

void YakRageGameUI::InitBonusRound(int iBonusId) {
    SlotGameUI::InitBonusRound(iBonusId);
    // The cast holds because Dispatch is handed this very object.
    TitleRounds::Dispatch(*this, iBonusId, [](SlotGameUI &ui) { static_cast<YakRageGameUI &>(ui).InitFreeSpinTrigger(); });
}

void YakRageGameUI::InitCelebration() { TitleRounds::InitCelebration(*this); }

void YakRageGameUI::InitFreeSpinTrigger() { TitleRounds::InitFreeSpinTrigger(*this); }

void YakRageGameUI::InitFreeSpinReTrigger() { TitleRounds::InitFreeSpinReTrigger(*this); }

} // namespace Casino::Slots::YakRage

using Casino::Slots::YakRage::YakRageGameUI;
ENGINE_REGISTER_COMPONENT(YakRageGameUI, "Casino.Slots.YakRage.YakRageGameUI") { t.base<Casino::Slots::SlotGameUI>(); }
