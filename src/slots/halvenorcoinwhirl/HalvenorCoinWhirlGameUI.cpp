/*
 * Runs the screen of one slot title on top of SlotGameUI: the steps around a spin, the wheel
 * feature and a running total of line wins. A feature trigger goes from InitBonusRound through
 * TitleRounds::Dispatch to TriggerFeature, which starts the wheel; the reply then comes in through
 * OnFeatureResponseReceieved and is handed to that wheel. Line wins pass through
 * ShowPayLineIteration, which adds them to totalPaylineAmountVal until RemoveAllPayLinesAndGlow
 * sets the total and PaylineIndex back to zero.
 */
#include "slots/halvenorcoinwhirl/HalvenorCoinWhirlGameUI.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/Debug.h"
#include "slots/CurrencyCounter.h"
#include "slots/Information.h"
#include "slots/ScreenHelpers.h"
#include "slots/MathExtensions.h"
#include "slots/SlotAnimation.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"
#include "slots/SlotSoundHandler.h"
#include "slots/TitleRounds.h"
#include "slots/WheelFeature.h"

namespace Casino::Slots::HalvenorCoinWhirl {

using Casino::Utilities::MathExtensions;

using screen::globals;

void HalvenorCoinWhirlGameUI::InitDeclareVariable() {
    SlotGameUI::InitDeclareVariable();
    bPaylineShowLimitedCount = true;
    NormalSpinPaylineLoopCount = 1;
    SpinPressDefaultDisplayMessage = "Good luck Pays Left/Pays Right/Pays Middle";
}

void HalvenorCoinWhirlGameUI::AddPrePayBonusRoundsToQueue(float totalAmount) {
    TitleRounds::QueueFeatureRounds(*this, totalAmount, true, true);
}

void HalvenorCoinWhirlGameUI::AddPreSpinBonusRoundsToQueue() {
    auto *info = Information::Instance();
    auto &g = globals();
    // A pending jackpot takes the whole call: the return holds back auto-spin, the next free spin
    // and the dashboard message.
    if (info && info->JackpotWinnerInfo && !info->JackpotWinnerInfo->JPWinnerInfo.empty()) {
        InstantiateJackPot();
        return;
    }
    auto *machine = slotMachineManagerUI.get();
    if (machine) machine->StartAutoSpin();
    if (g.IsDoingFreeSpin) {
        // During free spins either the tally appears or the next free spin starts, never both. The
        // line cycle is ended and the buttons are switched off before the pop-up opens.
        if (g.IsFreeSpinRoundFinished) {
            EndPaylineCycle();
            OnButtonInteraction(false, false, false);
            ShowTallyPopUp(MathExtensions::ToCurrency(g.TotalFreeSpinWinAmount));
        } else if (machine) {
            machine->FreeSpinSlotMachine();
        }
    }
    if (g.IsAutoSpinning) SetAutoSpinDashboardMessage();
    else ChangeDisplayMessage(SpinPressDefaultDisplayMessage);
    if (auto *wheel = wheelFeature.get()) wheel->HideAnimationSymbol();
}

void HalvenorCoinWhirlGameUI::InitBonusRound(int iBonusId) {
    SlotGameUI::InitBonusRound(iBonusId);
    TitleRounds::Dispatch(*this, iBonusId,
                          [](SlotGameUI &ui) { static_cast<HalvenorCoinWhirlGameUI &>(ui).TriggerFeature(); });
}

void HalvenorCoinWhirlGameUI::InitCelebration() { TitleRounds::InitCelebration(*this); }
void HalvenorCoinWhirlGameUI::InitFreeSpinReTrigger() { TitleRounds::InitFreeSpinReTrigger(*this); }

void HalvenorCoinWhirlGameUI::InitFreeSpinTrigger() { TitleRounds::InitFreeSpinTrigger(*this); }

void HalvenorCoinWhirlGameUI::TriggerFeature() {
    if (auto *overlay = blackOverlay.get()) overlay->setActive(true);
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->Line);
    auto &g = globals();
    g.TotalFreeSpinWinAmount = 0;
    g.IsFreeSpinRoundFinished = false;
    EnableSpinButtons(true);
    // This comes after EnableSpinButtons(true), so quick spin ends up disabled even if that call
    // switched it on.
    if (auto *b = quickSpinButton.get()) b->interactable = false;
    ChangeDisplayMessage("Press to start Coin Whirl");
    auto *wheel = wheelFeature.get();
    ScatterCount = 0;
    if (wheel) wheel->DoResetAnimation = false;
    auto *info = Information::Instance();
    if (info && info->FeatureTrigger)
        for (int p : info->FeatureTrigger->triggeringSymbols) {
            // Raised before the symbol's animation starts, because PlayCustomSymbolAnimation
            // passes ScatterCount - 1 to the wheel: three triggering symbols give 0, 1 and 2.
            ++ScatterCount;
            if (auto *a = CellAtGridPosition(p)) a->OnStartPaylineAnimation();
        }
    if (wheel) wheel->DoResetAnimation = true;
    if (!wheel) {
        Debug::LogErrorOnProd("Slots: the title has no multiplier wheel; the feature cannot start");
        return;
    }
    // currentRound counts from 1 and the wheel's index from 0, so round 3 gives 2. Without a
    // FeatureType the index is 0.
    int index = info && info->FeatureType ? info->FeatureType->currentRound - 1 : 0;
    Money total = info && info->PickFeatureResult ? info->PickFeatureResult->totalFeatureWin : 0;
    wheel->TriggerFeature(index, total);
}

void HalvenorCoinWhirlGameUI::InitPaylineCycle() {
    if (auto *overlay = blackOverlay.get()) overlay->setActive(true);
    SlotGameUI::InitPaylineCycle();
}

void HalvenorCoinWhirlGameUI::ShowPayLineIteration(const WinningLine &line) {
    // The amount label goes back to the first anchor for each line, since the previous flight left
    // it at the total.
    auto *prompt = PaylineAmount.get();
    if (prompt && !PaylineTransform.empty())
        if (auto *anchor = PaylineTransform.front().get()) prompt->transform().setPosition(anchor->transform().position());
    SlotGameUI::ShowPayLineIteration(line);
    // Counts the calls since the last reset. With 3 winning lines, calls 1 to 3 go on and call 4
    // returns early, which also keeps a repeated line from being added to the total twice.
    ++PaylineIndex;
    auto *info = Information::Instance();
    std::size_t lines = info ? info->SpinResponseInfo().SlotGameResult.winningLines.size() : 0;
    // Later passes of the line cycle show no flying amount.
    if (static_cast<std::size_t>(PaylineIndex) > lines) return;
    auto *total = payLineTotalText.get();
    if (prompt && total) {
        engine::tween::move(prompt->transform(), total->transform().position(), 0.2f);
        // The completion callback runs later, when the label may be gone, so it holds a Ref and
        // looks the label up again. The scale returns to 1 so that the next flight starts from
        // normal size.
        engine::Ref<engine::GameObject> label(prompt);
        engine::tween::scale(prompt->transform(), 1.5f, 0.2f)->onComplete([label] {
            if (auto *l = label.get()) {
                l->setActive(false);
                l->transform().setLocalScale({1, 1, 1});
            }
        });
    }
    if (!total) return;
    total->gameObject()->setActive(true);
    // The text counts from the old sum to the new one: wins of 2 and then 3 count from 0 to 2,
    // then from 2 to 5. The sum itself changes at once, so the next line starts from the right
    // value even while the text is still counting.
    Money from = totalPaylineAmountVal;
    totalPaylineAmountVal += line.lineWinAmount;
    CountCurrency(*total, from, totalPaylineAmountVal, 0.4f)->setDelay(0.1f);
}

void HalvenorCoinWhirlGameUI::RemoveAllPayLinesAndGlow() {
    SlotGameUI::RemoveAllPayLinesAndGlow();
    totalPaylineAmountVal = 0;
    PaylineIndex = 0;
    if (auto *t = payLineTotalText.get()) {
        // The text's tweens are killed before it is set, so that a count still running cannot
        // write over the zero.
        engine::tweens().kill(t);
        t->text = MathExtensions::ToCurrency(0);
        t->gameObject()->setActive(false);
    }
}

void HalvenorCoinWhirlGameUI::InitGroupPayline() {
    EnableToGroupWinAmount();
    OnShowAllWinningLinesCombination(false);
    ChangeDisplayMessage("You have won " + (winValuePromptTMPText ? winValuePromptTMPText->text : std::string()));
    auto *info = Information::Instance();
    if (auto *hud = HudController.get())
        hud->SetWinAmountData(info ? info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount : 0);
    UpdateAmount(globals().balanceAmount);
    QueueShowGroupPayline();
}

void HalvenorCoinWhirlGameUI::DoUIChangesOnSpinPressed() {
    SlotGameUI::DoUIChangesOnSpinPressed();
    if (auto *wheel = wheelFeature.get()) wheel->HideAnimationSymbol();
}

void HalvenorCoinWhirlGameUI::OnFeatureResponseReceieved(const OrderedJson &messageData) {
    auto *wheel = wheelFeature.get();
    // A reply is taken only while the wheel waits for one. Any other is dropped with a warning and
    // leaves the wheel's state alone.
    if (!wheel || !wheel->IsAwaitingReply()) {
        Debug::LogWarningOnProd("Slots: a FeatureType reply with no wheel turning is dropped");
        return;
    }
    wheel->isPickResponseAvailable = true;
    wheel->SetPickResultResponseData(messageData);
}

void HalvenorCoinWhirlGameUI::PlayCustomSymbolAnimation(int, engine::Vector3 position) {
    if (auto *wheel = wheelFeature.get()) wheel->PlayWheelSymbolAnimation(ScatterCount - 1, position);
}

} // namespace Casino::Slots::HalvenorCoinWhirl

using Casino::Slots::HalvenorCoinWhirl::HalvenorCoinWhirlGameUI;
ENGINE_REGISTER_COMPONENT(HalvenorCoinWhirlGameUI, "Casino.Slots.HalvenorCoinWhirl.HalvenorCoinWhirlGameUI") {
    t.base<Casino::Slots::SlotGameUI>();
    t.field("wheelFeature", &HalvenorCoinWhirlGameUI::wheelFeature);
    t.field("payLineTotalText", &HalvenorCoinWhirlGameUI::payLineTotalText);
}
