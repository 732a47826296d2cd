#pragma once
#include "slots/SlotGameUI.h"

namespace Casino::Slots::YakRage {

// The YakRage title: free spins with sticky wilds, and the base screen's celebration.
class YakRageGameUI : public SlotGameUI {
public:
    void AddPrePayBonusRoundsToQueue(float totalAmount) override;
    void InitBonusRound(int iBonusId) override;

    void InitCelebration();
    void InitFreeSpinTrigger();
    void InitFreeSpinReTrigger();
};

} // namespace Casino::Slots::YakRage
