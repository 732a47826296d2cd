#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "slots/CelebrationHandler.h"
#include "slots/SlotGameUI.h"

namespace engine {
class Animator;
}
namespace Casino::Utilities {
class UIMotivoAnimator;
}

namespace Casino::Slots::QRVCrown {

// The QRV CrownMint title: its trigger opens the pick-a-tile podium, whose won popup leads to free
// spins on the expanded grid; the tally brings the base grid back.
class QRVCrownMintGameUI : public SlotGameUI {
public:
    engine::Routine QueueHideIntroPage() override;
    void AddPrePayBonusRoundsToQueue(float totalAmount) override;
    void InitBonusRound(int iBonusId) override;
    void CalibrateFreeGame() override;
    void OnResetAllStickyWildOverlay() override {}
    void OkClick(bool isFreeSpinMode) override;
    void DoUIChangesOnSpinFinished() override;
    void SetUI() override;
    void ResetPanelCollectAction() override;
    void InstantiateJackPot() override;
    void DestroyJackpotPanel() override;
    void SetupUnfinishedGame() override;
    void UnFinishedSpin() override;
    void OnFeatureResponseReceieved(const OrderedJson &messageData) override;
    void OnFeatureUnfinishedResponseReceieved(const OrderedJson &messageData) override;
    void EnablingButtons(bool bEnable) override;

    void InitCelebration();
    void InitFreeSpinTrigger();
    void InitFreeSpinReTrigger();

private:
    void showFreeSpinMessage();
};

// The title's celebration: the win panel breathes instead of bouncing, with fireworks.
class QRVCrownMintCelebrationhandler : public CelebrationHandler {
public:
    std::vector<engine::Ref<engine::Animator>> FireWorkEffects;
    float FirstScaleDuration = 1.25f;
    float SecondScaleDuration = 1.25f;
    float MinimumValue = 1;
    float MaxValue = 2;
    float BigWinAnimationSpeed = 1;
    float SuperBigWinAnimationSpeed = 1.5f;
    engine::Vector3 FirstScaleVector{0.4f, 0.4f, 0.4f};
    engine::Vector3 SecondScaleVector{0.5f, 0.5f, 0.5f};

    void OnInitialise() override;
    void PlayCelebrationAnimation(bool bLoop, bool bShowSuperWin) override;
    engine::Routine SetAnimations(float AnimationSpeed, float RandomValue);
    float GetRandomValue() const;
};

// The title's start-up animations.
class QRVCrownMintUIAnimationHandler : public engine::Component {
public:
    std::vector<engine::Ref<Casino::Utilities::UIMotivoAnimator>> AnimationObjects;
    void OnGameStart();
};

} // namespace Casino::Slots::QRVCrown
