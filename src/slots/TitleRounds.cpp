/*
 * Queues and runs the rounds that follow a title's spin. QueueFeatureRounds turns the spin's flags
 * in SlotGlobals into entries of the screen's queue, and Dispatch starts the round that belongs to
 * an entry. The two free-spin rounds show the triggering symbols, wait for their animations in a
 * routine and then open a popup. These functions keep no state of their own: it lives in the
 * screen, SlotGlobals and Information.
 */
#include "slots/TitleRounds.h"

#include "engine/SceneLoader.h"
#include "services/Debug.h"
#include "slots/Information.h"
#include "slots/SlotAnimation.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots::TitleRounds {

void QueueFeatureRounds(SlotGameUI &ui, float totalAmount, bool updateStickyWilds, bool celebrateInAutoSpin) {
    auto *g = SlotGlobals::Instance();
    // Cleared before the check for the globals, so the flag of an earlier spin is not left set on
    // the early return.
    ui.bAnyFeatureTrigger = false;
    if (!g) return;
    if (updateStickyWilds && g->IsDoingFreeSpin) ui.UpdateStickyWildValueToWildPaylineCycle();
    if (g->IsFreeSpinTriggered) {
        ui.bAnyFeatureTrigger = true;
        ui.AddBonusRoundToQueue(g->IsDoingFreeSpin ? SlotConstants::BONUS_SCATTER_RETRIGGER
                                                   : SlotConstants::BONUS_SCATTER_TRIGGER);
    }
    // A celebration needs a win, one of the two big-win flags, and a caller that allows it if auto
    // spin is on. A win of 500 with IsBigWinAvailable during auto spin adds nothing when
    // celebrateInAutoSpin is false.
    if (totalAmount > 0 && (g->IsBigWinAvailable || g->IsSuperBigWinAvailable) &&
        (celebrateInAutoSpin || !g->IsAutoSpinning)) {
        ui.bAnyFeatureTrigger = true;
        ui.AddBonusRoundToQueue(SlotConstants::BONUS_CELEBRATION);
    }
}

void InitCelebration(SlotGameUI &ui) {
    if (!ui.Celebration) {
        // Without a template the queue still has to move on.
        Debug::LogErrorOnProd("Slots: no celebration template; the celebration is left out");
        ui.CheckoutBonus();
        return;
    }
    auto *canvas = ui.mainCanvas.get();
    engine::GameObject *panel = engine::instantiate(*ui.Celebration, canvas);
    if (!panel) {
        ui.CheckoutBonus();
        return;
    }
    panel->setName("CelebrationPanel");
    ui.celebrationPanel = panel;
    ui.ChangeDisplayMessage("Congratulation");
}

void ShowTriggeringSymbols(SlotGameUI &ui) {
    if (auto *overlay = ui.blackOverlay.get()) overlay->setActive(true);
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->Line);
    auto *info = Information::Instance();
    if (!info || !info->FeatureTrigger) return;
    for (int p : info->FeatureTrigger->triggeringSymbols)
        if (auto *a = ui.CellAtGridPosition(p)) {
            ui.GetLongestAnimationDuration(a->GetDuration());
            a->OnStartPaylineAnimation();
        }
}

void StartFreeSpinTrigger(SlotGameUI &ui) {
    if (auto *g = SlotGlobals::Instance()) {
        g->TotalFreeSpinWinAmount = 0;
        g->IsFreeSpinRoundFinished = false;
    }
    if (auto *info = Information::Instance()) info->ClearFreeSpinCounter();
    ShowTriggeringSymbols(ui);
    ui.ChangeDisplayMessage("You have triggered feature");
}

void InitFreeSpinTrigger(SlotGameUI &ui) {
    StartFreeSpinTrigger(ui);
    engine::Ref<SlotGameUI> self(&ui);
    // ShowTriggeringSymbols has to run before this, since it passes the symbols' durations to the
    // screen whose longest duration is the wait. The screen and GameLeft are checked again in the
    // callback, because either may change meanwhile.
    ui.startRoutine(ui.QueueAction(ui.fLongestAnimationDuration, [self] {
        auto *screen = self.get();
        auto *info = Information::Instance();
        if (screen && !Information::GameLeft())
            screen->ShowFreeSpinTriggerPopUp(info && info->FeatureType ? info->FeatureType->totalRounds : 0);
    }));
}

void InitFreeSpinReTrigger(SlotGameUI &ui) {
    ShowTriggeringSymbols(ui);
    ui.ChangeDisplayMessage("You have retriggered feature");
    auto *info = Information::Instance();
    // Counted before the wait, so a later change of FeatureTrigger does not alter the popup.
    // Without a trigger the count is 0.
    int count = info && info->FeatureTrigger ? static_cast<int>(info->FeatureTrigger->triggeringSymbols.size()) : 0;
    engine::Ref<SlotGameUI> self(&ui);
    ui.startRoutine(ui.QueueAction(ui.fLongestAnimationDuration, [self, count] {
        if (auto *screen = self.get(); screen && !Information::GameLeft())
            screen->ShowFreeSpinReTriggerPopUp(screen->GetMoreFreeSpinCount(count));
    }));
}

// The starter of the trigger entry is passed in, so a title can lead it to a feature of its own;
// the other two entries are fixed. An id that matches none of the three does nothing.
void Dispatch(SlotGameUI &ui, int iBonusId, void (*trigger)(SlotGameUI &)) {
    if (iBonusId == SlotConstants::BONUS_CELEBRATION) InitCelebration(ui);
    else if (iBonusId == SlotConstants::BONUS_SCATTER_TRIGGER) trigger(ui);
    else if (iBonusId == SlotConstants::BONUS_SCATTER_RETRIGGER) InitFreeSpinReTrigger(ui);
}

} // namespace Casino::Slots::TitleRounds
