#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/SlotSymbols.h"

namespace Casino::Slots {

class SlotLineUI;

// The reel machine: spin start and timing, the stop latch, anticipation, auto spins.
class SlotMachineManagerUI : public engine::Component {
public:
    static SlotMachineManagerUI *Instance();

    engine::Ref<engine::GameObject> anticipateAnimation;
    std::vector<engine::Ref<SlotLineUI>> slotReels;
    std::vector<SymbolInfo> symbolInfo;
    bool IsSlotSpinning = false;
    bool bSpinResponseAvailable = false;
    bool bStopSlotMachine = false;
    bool stopAniticipation = false;
    float speed = 0.05f;
    int anticipationStartIndex = 0;
    int extraQuickSpinCountAnticipation = 4;
    int extraSpinCountAnticipation = 20;
    int scatterCount = 0;

    void StartSlotMachine();
    void OnSlotMachineStarted();
    engine::Routine StartSpinning();
    void WaitAndSpinReels(int iReelId, int noOfSpins);
    void SpinReels(int iReelId, int noOfSpins);
    engine::Routine SpinMachine(float speed, int spinCount, bool bLastReel, bool doCheckAnticipation, int reelId);
    void StopSlotMachine();
    void OnSlotMachineStopped();
    void CheckAnticipation();
    int GetAnticipationSpinCount(int reelId) const;
    void ShowAnticipation(int reelId);
    void StartAutoSpin();
    void StartAutoSpinAfterFreeSpin();
    void StopAutoSpin();
    void FreeSpinSlotMachine();
    void OnReelSetInfoAvailable();
    void SetUnfinishedSlotMachine();
    // The reels turn: from the spin start to the stop sequence.
    bool IsTurning() const { return turning_; }
    // Symbol of an id, or null for an id the title does not have.
    const SymbolInfo *Symbol(int id) const;

protected:
    void start() override;

private:
    bool turning_ = false;
    bool stopScheduled_ = false;
};

} // namespace Casino::Slots
