#pragma once
#include "slots/SlotGameUI.h"

namespace Casino::Slots {
class WheelFeature;
}

namespace Casino::Slots::HalvenorCoinWhirl {

// The Halvenor CoinWhirl title: its trigger starts the multiplier wheel, its line wins fly into a
// running total, and it celebrates during auto-spin too.
class HalvenorCoinWhirlGameUI : public SlotGameUI {
public:
    engine::Ref<WheelFeature> wheelFeature;
    engine::Ref<engine::ui::Text> payLineTotalText;
    Money totalPaylineAmountVal = 0;
    int PaylineIndex = 0;

    void InitDeclareVariable() override;
    void AddPrePayBonusRoundsToQueue(float totalAmount) override;
    void AddPreSpinBonusRoundsToQueue() override;
    void InitBonusRound(int iBonusId) override;
    void InitPaylineCycle() override;
    void InitGroupPayline() override;
    void ShowPayLineIteration(const WinningLine &winningLineData) override;
    void RemoveAllPayLinesAndGlow() override;
    void DoUIChangesOnSpinPressed() override;
    void SetupUnfinishedGame() override {}
    void OnFeatureResponseReceieved(const OrderedJson &messageData) override;
    void PlayCustomSymbolAnimation(int symbolId, engine::Vector3 position) override;

    void InitCelebration();
    void InitFreeSpinTrigger();
    void InitFreeSpinReTrigger();
    void TriggerFeature();
};

} // namespace Casino::Slots::HalvenorCoinWhirl
