/*
 * Drives one slot title's screen, its win celebration and its start-up animations. A feature
 * trigger goes from InitBonusRound to InitFreeSpinTrigger, which waits for the running animations
 * and then opens the pick feature's welcome pop-up, leaves an open podium alone, or ends the
 * round. OkClick switches between free spins and the base game. Both CalibrateFreeGame and
 * ResetPanelCollectAction go through DoUIChangesOnSpinFinished, whose last step queues what comes
 * before the next spin. The screen code shares the current FeatureType and the slot globals, and
 * reads them afresh at each step.
 */
#include "slots/qrvcrown/QRVCrownMintGameUI.h"

#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "screen/DeviceOrientation.h"
#include "screen/ResolutionHandler.h"
#include "screen/TransformChanger.h"
#include "screen/UIMotivoAnimator.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/ExpandingReel.h"
#include "slots/Information.h"
#include "slots/ScreenHelpers.h"
#include "slots/PickaTileFeature.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameStates.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"
#include "slots/SlotSoundHandler.h"
#include "slots/TitleRounds.h"

namespace Casino::Slots::QRVCrown {

using screen::globals;

namespace {
// Returns null when there is no Information or it holds no FeatureType, so callers test the
// result. The pointer leads into Information's own data; callers fetch it again in each step
// instead of keeping it across a delay.
const Casino::Slots::FeatureType *feature() {
    auto *info = Information::Instance();
    return info && info->FeatureType ? &*info->FeatureType : nullptr;
}
// Without an orientation service the layout counts as portrait.
bool portrait() {
    auto *o = Casino::Utilities::DeviceOrientation::Instance();
    return !o || o->IsPortraitMode();
}
} // namespace

engine::Routine QRVCrownMintGameUI::QueueHideIntroPage() {
    auto *machine = slotMachineManagerUI.get();
    auto *animator = machine ? machine->getComponent<Casino::Utilities::UIMotivoAnimator>() : nullptr;
    if (animator) {
        auto *res = Resolution.get();
        // Only the height is taken from the layout for the current orientation; x stays as it was.
        // It must be set before Animate starts. The base routine below runs whether or not an
        // animator was found.
        if (auto *changer = res ? res->transformChanger.get() : nullptr)
            animator->Position.y = portrait() ? changer->potraitPosition.y : changer->landscapePosition.y;
        animator->Animate();
    }
    co_await SlotGameUI::QueueHideIntroPage();
}

void QRVCrownMintGameUI::AddPrePayBonusRoundsToQueue(float totalAmount) {
    TitleRounds::QueueFeatureRounds(*this, totalAmount, false, false);
}

void QRVCrownMintGameUI::InitBonusRound(int iBonusId) {
    SlotGameUI::InitBonusRound(iBonusId);
    // The cast in the callback holds because Dispatch is handed this very object.
    TitleRounds::Dispatch(*this, iBonusId,
                          [](SlotGameUI &ui) { static_cast<QRVCrownMintGameUI &>(ui).InitFreeSpinTrigger(); });
}

void QRVCrownMintGameUI::InitCelebration() { TitleRounds::InitCelebration(*this); }
void QRVCrownMintGameUI::InitFreeSpinReTrigger() { TitleRounds::InitFreeSpinReTrigger(*this); }

void QRVCrownMintGameUI::InitFreeSpinTrigger() {
    TitleRounds::StartFreeSpinTrigger(*this);
    engine::Ref<QRVCrownMintGameUI> self(this);
    // The decision waits until the longest animation has had its time. By then the screen may be
    // gone or the player may have left the game, so the callback checks both and reads the feature
    // only then.
    startRoutine(QueueAction(fLongestAnimationDuration, [self] {
        auto *ui = self.get();
        if (!ui || Information::GameLeft()) return;
        const auto *f = feature();
        // A pick feature in round 1 opens the welcome pop-up. In round 2 with a podium already
        // open neither branch runs, and the podium carries on. In round 2 without a podium, or
        // with another feature type and no podium, the round ends.
        if (f && f->featureType == SlotConstants::PICKORWHEELFEATURE && f->currentRound == 1) {
            ui->ShowPickaFeatureWelcomePopUp();
        } else if (!PickaTileFeature::Instance()) {
            // Nothing takes this trigger further: the round ends rather than leave the machine dark.
            Debug::LogWarningOnProd("Slots: a feature trigger that opens nothing; the round ends");
            ui->ResetPanelCollectAction();
        }
    }));
}

void QRVCrownMintGameUI::showFreeSpinMessage() {
    const auto *f = feature();
    ChangeDisplayMessage("Free Spins " + std::to_string(globals().GetCurrentFreeSpinRound()) + " / " +
                         std::to_string(f ? f->totalRounds : 0));
}

void QRVCrownMintGameUI::CalibrateFreeGame() {
    InitSlotTileSetup();
    DoUIChangesOnSpinFinished();
    SetSlotBackground(SlotConstants::BKG_FG_INDEX);
    auto *sounds = SlotSoundHandler::Instance();
    if (auto *mapper = AssetMapper::Instance(); mapper && sounds)
        if (auto clip = mapper->GetAudioClip(sounds->Free_BGM_Loop)) SoundManager::PlayReplaceMusic(clip);
    // Written after DoUIChangesOnSpinFinished, so the free spin count replaces any text that the
    // earlier calls left on the display.
    showFreeSpinMessage();
    screen::sendState(SlotGameStatesName(SlotGameStates::FreeSpinMode));
}

void QRVCrownMintGameUI::OkClick(bool isFreeSpinMode) {
    OnButtonClick();
    // Set before either branch, because CalibrateFreeGame reaches DoUIChangesOnSpinFinished, which
    // reads this flag to decide whether the betting prompt may appear.
    globals().IsDoingFreeSpin = isFreeSpinMode;
    if (isFreeSpinMode) {
        CalibrateFreeGame();
        return;
    }
    // The reels return to base mode before the tiles are set up again.
    if (auto *reels = ExpandingReel::Instance()) reels->BaseGameMode();
    SlotGameUI::InitSlotTileSetup();
    CalibrateBaseGame();
}

void QRVCrownMintGameUI::DoUIChangesOnSpinFinished() {
    if (auto *t = displayTMPText.get()) {
        t->setEnabled(true);
        // The prompt fills only an empty display and never appears during free spins, when no bet
        // is being asked for.
        if (t->text.empty() && !globals().IsDoingFreeSpin) t->text = "Please place your bet";
    }
    SetStaticSymbolTo(true);
    // Cleared before the queue call below, so that whatever the queue starts finds the machine
    // marked as stopped.
    if (auto *machine = slotMachineManagerUI.get()) machine->IsSlotSpinning = false;
    AddPreSpinBonusRoundsToQueue();
}

void QRVCrownMintGameUI::SetUI() {
    OnButtonInteraction(true, true, true);
    ChangeDisplayMessage("Good Luck!");
    auto &g = globals();
    UpdateAmount(g.balanceAmount);
    if (auto *hud = HudController.get()) hud->SetBetAmountData(g.GetTotalBetAmount());
}

void QRVCrownMintGameUI::ResetPanelCollectAction() {
    ResetSpinBaseVariable();
    RemoveAllPayLinesAndGlow();
    DisableCardGambelPanel();
    auto &g = globals();
    // The free spin count is shown only while rounds remain. Once IsFreeSpinRoundFinished is set,
    // the display goes back to the greeting even though IsDoingFreeSpin may still be true.
    if (g.IsDoingFreeSpin && !g.IsFreeSpinRoundFinished) showFreeSpinMessage();
    else ChangeDisplayMessage("Good Luck!");
    DoUIChangesOnSpinFinished();
}

void QRVCrownMintGameUI::InstantiateJackPot() {
    if (auto *panel = InfoPanel.get()) panel->transform().setAnchoredPosition(InfoPanelAnchoredPosition);
    SlotGameUI::InstantiateJackPot();
}

void QRVCrownMintGameUI::DestroyJackpotPanel() {
    if (auto *panel = InfoPanel.get())
        if (auto *changer = panel->getComponent<Casino::Utilities::TransformChanger>())
            panel->transform().setAnchoredPosition(changer->potraitPosition);
    SlotGameUI::DestroyJackpotPanel();
}

void QRVCrownMintGameUI::SetupUnfinishedGame() {
    const auto *f = feature();
    // Only a game resumed in free spins needs the extended reels; one resumed in the pick feature
    // keeps the reels as they are.
    if (f && f->featureType == SlotConstants::FREESPINS)
        if (auto *reels = ExpandingReel::Instance()) reels->ExtendedReelMode();
}

void QRVCrownMintGameUI::UnFinishedSpin() {
    SetupUnfinishedGame();
    DoUIChangesOnSpinPressed();
    const auto *f = feature();
    // A pending pick feature has no spin left to wait for, so the screen goes straight from the
    // pressed state to the stopped one.
    if (f && f->featureType == SlotConstants::PICKORWHEELFEATURE) OnSlotMachineStopped();
}

void QRVCrownMintGameUI::OnFeatureResponseReceieved(const OrderedJson &messageData) {
    auto *podium = PickaTileFeature::Instance();
    if (!podium) {
        Debug::LogWarningOnProd("Slots: a FeatureType reply with no podium open is dropped");
        return;
    }
    podium->SetPickResultResponseData(messageData);
}

void QRVCrownMintGameUI::OnFeatureUnfinishedResponseReceieved(const OrderedJson &messageData) {
    const auto *f = feature();
    // Round 1 is left out because InitFreeSpinTrigger opens the welcome pop-up for it. From round
    // 2 on, the podium is created first and then given the saved picks.
    if (!f || f->featureType != SlotConstants::PICKORWHEELFEATURE || f->currentRound == 1) return;
    InstantiatePickaFeature();
    if (auto *podium = PickaTileFeature::Instance()) podium->SetUnfinishedPickResultData(messageData);
}

void QRVCrownMintGameUI::EnablingButtons(bool bEnable) {
    auto &g = globals();
    auto *info = Information::Instance();
    // The order of these tests sets the priority: a jackpot comes before a resumed free spin game,
    // and bEnable counts only when neither applies. With a jackpot running, even a call with true
    // gives false, true, false.
    if (g.IsDoingJackpot) OnButtonInteraction(false, true, false);
    else if (info && info->hasUnfinishedGame && g.IsDoingFreeSpin) OnButtonInteraction(false, true, true);
    else OnButtonInteraction(bEnable, bEnable, bEnable);
}

// ---- Celebration ------------------------------------------------------------------------------------

void QRVCrownMintCelebrationhandler::OnInitialise() {
    CelebrationHandler::OnInitialise();
    // The random pause is drawn once here, so all the gaps between fireworks in this run have the
    // same length.
    startRoutine(SetAnimations(BigWinAnimationSpeed, GetRandomValue()));
}

float QRVCrownMintCelebrationhandler::GetRandomValue() const {
    return engine::Random::get().range(MinimumValue, MaxValue);
}

engine::Routine QRVCrownMintCelebrationhandler::SetAnimations(float AnimationSpeed, float RandomValue) {
    for (std::size_t i = 0; i < FireWorkEffects.size(); ++i) {
        if (auto *effect = FireWorkEffects[i].get()) {
            effect->gameObject()->setActive(true);
            effect->speed = AnimationSpeed;
        }
        // The wait also follows an empty slot and the last effect. With three effects and a pause
        // of 1.5 seconds, they start at about 0, 1.5 and 3 seconds and the routine ends at about
        // 4.5.
        co_await engine::waitSeconds(RandomValue);
    }
}

void QRVCrownMintCelebrationhandler::PlayCelebrationAnimation(bool bLoop, bool bShowSuperWin) {
    auto *g = SlotGlobals::Instance();
    // With a super win involved, the caller's bLoop is replaced. A first call with bShowSuperWin
    // false then does not loop, so its second tween can finish and lead to ShowSuperBigWin; a call
    // with bShowSuperWin true loops.
    if ((g && g->IsSuperBigWinAvailable) || bShowSuperWin) bLoop = bShowSuperWin;
    if (auto *win = WinPanel.get()) {
        engine::Ref<QRVCrownMintCelebrationhandler> self(this);
        auto first = engine::tween::scale(win->transform(), FirstScaleVector, FirstScaleDuration);
        first->setEase(engine::Ease::Linear);
        // Two Yoyo loops take the panel to FirstScaleVector and back, so the second tween starts
        // from the original size.
        first->setLoops(2, engine::LoopType::Yoyo);
        first->onComplete([self, bLoop] {
            auto *h = self.get();
            auto *panel = h ? h->WinPanel.get() : nullptr;
            if (!panel) return;
            auto second = engine::tween::scale(panel->transform(), h->SecondScaleVector, bLoop ? h->SecondScaleDuration : 2.f);
            // The looping tween has no end of its own. Its update callback watches the counted
            // amount and calls CheckTweenFinished once tempCoinsVal has reached totalWinAmount.
            if (bLoop) {
                second->setLoops(-1, engine::LoopType::Yoyo);
                second->onUpdate([self] {
                    auto *c = self.get();
                    if (c && c->tempCoinsVal >= c->totalWinAmount) c->CheckTweenFinished();
                });
                second->onStepComplete([self] {
                    if (auto *c = self.get()) c->CheckStepCompleted();
                });
            } else {
                second->setLoops(2, engine::LoopType::Yoyo);
                second->onComplete([self] {
                    // The handler is looked up again in each callback, since it may be destroyed
                    // while a tween is still running.
                    auto *c = self.get();
                    if (!c) return;
                    c->ShowSuperBigWin();
                    c->startRoutine(c->SetAnimations(c->SuperBigWinAnimationSpeed, c->GetRandomValue()));
                });
            }
        });
    }
    // The amount is counted up only in the ordinary pass; the super win pass leaves the counter
    // alone. The call sits outside the panel test, so counting starts even without a win panel.
    if (!bShowSuperWin) IncrementValue();
}

// ---- Start-up animations -------------------------------------------------------------------------------

void QRVCrownMintUIAnimationHandler::OnGameStart() {
    auto *ui = SlotGameUI::Instance();
    auto *hud = ui ? ui->HudController.get() : nullptr;
    // A HUD with the new bet panel skips these animations altogether. If no screen or HUD is
    // found, they still run.
    if (hud && hud->IsNewBetUIPanel) return;
    for (auto &a : AnimationObjects) {
        auto *animator = a.get();
        if (!animator) continue;
        if (auto *changer = animator->getComponent<Casino::Utilities::TransformChanger>()) {
            // The target must be in place before Animate. An animator without a TransformChanger
            // keeps the Position it already has.
            engine::Vector2 p = portrait() ? changer->potraitPosition : changer->landscapePosition;
            animator->Position = {p.x, p.y, 0};
        }
        animator->Animate();
    }
}

} // namespace Casino::Slots::QRVCrown

using namespace Casino::Slots::QRVCrown;
ENGINE_REGISTER_COMPONENT(QRVCrownMintGameUI, "Casino.Slots.QRVCrown.QRVCrownMintGameUI") {
    t.base<Casino::Slots::SlotGameUI>();
}
ENGINE_REGISTER_COMPONENT(QRVCrownMintCelebrationhandler, "Casino.Slots.QRVCrown.QRVCrownMintCelebrationhandler") {
    t.base<Casino::Slots::CelebrationHandler>();
    t.field("FireWorkEffects", &QRVCrownMintCelebrationhandler::FireWorkEffects);
    t.field("FirstScaleDuration", &QRVCrownMintCelebrationhandler::FirstScaleDuration);
    t.field("SecondScaleDuration", &QRVCrownMintCelebrationhandler::SecondScaleDuration);
    t.field("MinimumValue", &QRVCrownMintCelebrationhandler::MinimumValue);
    t.field("MaxValue", &QRVCrownMintCelebrationhandler::MaxValue);
    t.field("BigWinAnimationSpeed", &QRVCrownMintCelebrationhandler::BigWinAnimationSpeed);
    t.field("SuperBigWinAnimationSpeed", &QRVCrownMintCelebrationhandler::SuperBigWinAnimationSpeed);
    t.field("FirstScaleVector", &QRVCrownMintCelebrationhandler::FirstScaleVector);
    t.field("SecondScaleVector", &QRVCrownMintCelebrationhandler::SecondScaleVector);
}
ENGINE_REGISTER_COMPONENT(QRVCrownMintUIAnimationHandler, "Casino.Slots.QRVCrown.QRVCrownMintUIAnimationHandler") {
    t.field("AnimationObjects", &QRVCrownMintUIAnimationHandler::AnimationObjects);
    t.method("OnGameStart", &QRVCrownMintUIAnimationHandler::OnGameStart);
}
