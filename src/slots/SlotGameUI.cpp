/*
 * Runs a slot round on screen, from the press of spin through the showing of wins to the next bet.
 * OnSlotMachineStarted clears the last round and takes the bet; OnSlotMachineStopped fills a queue
 * of round ids that CheckoutBonus works off one at a time. Wins show as a group first, then line
 * by line in a normal spin, timed by routines, until ResetPanelCollectAction ends the round and
 * hands on to a jackpot, auto spin or free spins. SlotGlobals holds the modes and the balance, and
 * Information the server's reply, from which the winning lines are read.
 */
#include "slots/SlotGameUI.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetMapper.h"
#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "screen/DeviceAspect.h"
#include "screen/DeviceOrientation.h"
#include "screen/DeviceResolution.h"
#include "screen/ResolutionHandler.h"
#include "services/Debug.h"
#include "services/ErrorUIHandler.h"
#include "services/ExtensionMethods.h"
#include "services/SoundManager.h"
#include "slots/AlertUIHandler.h"
#include "slots/BonusFreeSpin.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotAnimation.h"
#include "slots/SettingsUIManager.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameStates.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotLineUI.h"
#include "slots/SlotMachineManagerUI.h"
#include "slots/SlotSoundHandler.h"
#include "slots/SlotUI.h"
#include "slots/StickyWildUIHandler.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

namespace {
engine::Ref<SlotGameUI> g_instance;
// Falls back to one shared SlotGlobals when there is no instance, so callers need no null check.
// What is written to the fallback stays there and does not reach an instance found later.
SlotGlobals &globals() {
    static SlotGlobals none;
    auto *g = SlotGlobals::Instance();
    return g ? *g : none;
}
void sendState(std::string_view state) {
    if (Information::GameLeft()) return;
    if (auto *gm = GameManager::instance()) gm->SendGameState(state);
}
void setActive(const engine::Ref<engine::GameObject> &o, bool on) {
    if (auto *g = o.get()) g->setActive(on);
}
void setInteractable(const engine::Ref<engine::ui::Button> &b, bool on) {
    if (auto *button = b.get()) button->interactable = on;
}
void setText(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->text = s;
}
} // namespace

engine::Event<> SlotGameUI::OnCollectAction;

SlotGameUI *SlotGameUI::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<SlotGameUI>();
    return g_instance.get();
}

// Returns a reference into the current spin reply, or a shared empty list. It must not be kept
// across a new reply, and an index such as iterateCount only has meaning for the reply it was
// counted on.
const std::vector<WinningLine> &SlotGameUI::winningLines() const {
    static const std::vector<WinningLine> none;
    auto *info = Information::Instance();
    return info ? info->SpinResponseInfo().SlotGameResult.winningLines : none;
}

const std::string &SlotGameUI::DisplayMessage() const {
    static const std::string none;
    auto *t = displayTMPText.get();
    return t ? t->text : none;
}

// ---- Creation -----------------------------------------------------------------------------------

void SlotGameUI::awake() {
    g_instance = this;
    OnAwake();
    if (auto *r = Resolution.get()) r->SetTrasform();
    // There is no physics to switch off.
    if (auto *gm = GameManager::instance()) {
        // The handler captures the raw this pointer, so the token is kept for onDestroy to
        // unsubscribe with.
        walletToken_ = gm->OnWalletUpdator.subscribe([this](std::int64_t b) { OnWalletUpdator(b); });
        walletSubscribed_ = true;
    }
    // All buttons stay off until the reel sets arrive.
    InitDeclareVariable();
    OnButtonInteraction(false, false, false);
    InitSlotTileSetup();
}

void SlotGameUI::onDestroy() {
    if (walletSubscribed_)
        if (auto *gm = GameManager::instance()) gm->OnWalletUpdator.unsubscribe(walletToken_);
    walletSubscribed_ = false;
}

void SlotGameUI::OnAwake() {
    if (auto *canvas = mainCanvas.get()) _CanvasScaler = canvas->getComponent<engine::ui::CanvasScaler>();
    _CurrentRatio = Casino::Utilities::DeviceAspect::Ratio();
    if (_CurrentRatio == Casino::Utilities::AspectRatio::SamsungzFoldWideAspect)
        if (auto *s = _CanvasScaler.get()) s->matchWidthOrHeight = zFoldWidthOrHeight;
}

void SlotGameUI::InitDeclareVariable() {
    mBonusRoundIds.clear();
    iCurrentBonusId = DEFAULT_BONUS_ID;
    globals().IsDoingJackpot = false;
    bPaylineSoundPlay = false;
    bCardGambleFeature = false;
}

// Maps grid positions, counted row by row from 0, to a reel and a cell. With 3 rows and 5 reels,
// position 7 is row 1, column 2 and becomes reel 2, cell 2; position 0 becomes reel 0, cell 3.
// Cell numbers therefore fall from the row count to 1 and never reach 0. A change of either count
// needs this map built again.
void SlotGameUI::InitSlotTileSetup() {
    mappingWinSlotsDict.clear();
    auto &g = globals();
    for (int r = 0; r < g.RowCountForTileMapping; ++r)
        for (int c = 0; c < g.NumberOfReels; ++c)
            mappingWinSlotsDict[r * g.NumberOfReels + c] = {c, g.RowCountForTileMapping - r};
}

// Turns a grid position into the animation of its cell. Null covers an unmapped position, a reel
// the machine does not have and a missing cell, so callers have to test the result.
SlotAnimation *SlotGameUI::CellAtGridPosition(int position) const {
    auto it = mappingWinSlotsDict.find(position);
    auto *machine = slotMachineManagerUI.get();
    if (it == mappingWinSlotsDict.end() || !machine) return nullptr;
    auto [reelIndex, cellIndex] = it->second;
    if (reelIndex < 0 || static_cast<std::size_t>(reelIndex) >= machine->slotReels.size()) return nullptr;
    auto *reel = machine->slotReels[static_cast<std::size_t>(reelIndex)].get();
    SlotUI *cell = reel ? reel->CellAt(cellIndex) : nullptr;
    return cell ? cell->slotAnimation.get() : nullptr;
}

// ---- Buttons, balance, messages ------------------------------------------------------------------

void SlotGameUI::OnButtonInteraction(bool brequire, bool bVolume, bool bOptional) {
    setInteractable(spinButton, brequire);
    setInteractable(volumeButton, bVolume);
    // In bonus free spins the remaining controls keep the state they had; only spin and volume
    // have been set by now.
    if (globals().IsDoingBonusFreeSpin) return;
    setInteractable(autoSpinButton, brequire);
    setInteractable(MenuButton, brequire);
    setInteractable(quickSpinButton, bOptional);
    if (auto *hud = HudController.get()) hud->OnButtonInteraction(brequire);
}

void SlotGameUI::EnablingButtons(bool bEnable) {
    // While a jackpot runs, bEnable is ignored and volume is the one control switched on.
    if (globals().IsDoingJackpot) OnButtonInteraction(false, true, false);
    else OnButtonInteraction(bEnable, bEnable, bEnable);
}

// The two objects swap, so one shows at a time. SpinButton is the game object; spinButton is the
// button whose clicks OnButtonInteraction allows.
void SlotGameUI::EnableSpinButtons(bool makeActive) {
    setActive(SpinButton, makeActive);
    setActive(AutoSpinStopButton, !makeActive);
}

void SlotGameUI::UpdateAmount(Money amount) {
    auto &g = globals();
    // Free spins leave both the stored balance and the display alone; the amount passed in is
    // dropped, not kept for later.
    if (g.IsDoingFreeSpin) return;
    g.balanceAmount = amount;
    if (auto *hud = HudController.get()) hud->SetWalletBalanceData(amount);
    if (Information::GameLeft()) return;
    if (auto *gm = GameManager::instance()) gm->UpdateAppBalance();
}

// The balance comes from the host here, so it is not reported back through UpdateAppBalance, and
// it is taken during free spins too.
void SlotGameUI::OnWalletUpdator(Money balance) {
    globals().balanceAmount = balance;
    if (auto *hud = HudController.get()) hud->SetWalletBalanceData(balance);
}

void SlotGameUI::ChangeDisplayMessage(const std::string &Message) { setText(displayTMPText, Message); }

void SlotGameUI::OnButtonClick() {
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->ButtonClick);
}

void SlotGameUI::SetAutoSpinDashboardMessage() {
    auto &g = globals();
    ChangeDisplayMessage("Auto spin " + std::to_string(g.autoSpinCount) + "/" + std::to_string(g.maxAutoSpinCount));
}

void SlotGameUI::ShowDepositPopUp() {
    if (auto *menu = SettingsUIManager::Instance(); menu && menu->depositPopUp) {
        menu->depositPopUp->setActive(true);
        return;
    }
    Debug::LogWarningOnProd("Slots: the balance does not cover the total bet, and there is no deposit popup");
}

// In landscape the panel slides for half a second and the buttons come on when it arrives;
// otherwise they come on at once. With bEnable false the buttons are not touched.
void SlotGameUI::ChangeSpinButtonsPanelTransformPosition(float position, bool bEnable) {
    auto *orientation = Casino::Utilities::DeviceOrientation::Instance();
    auto *panel = ButtonsPanel.get();
    if (orientation && orientation->isLandscapeMode) {
        if (!panel) return;
        auto tw = engine::tween::localMoveX(panel->transform(), position, 0.5f);
        if (bEnable) {
            engine::Ref<SlotGameUI> self(this);
            tw->onComplete([self] {
                if (Information::GameLeft()) return;
                if (auto *ui = self.get()) ui->EnablingButtons(true);
            });
        }
        return;
    }
    if (bEnable) EnablingButtons(true);
}

void SlotGameUI::SetStaticSymbolTo(bool bEnable) {
    auto *machine = slotMachineManagerUI.get();
    if (!machine) return;
    for (auto &r : machine->slotReels)
        if (auto *reel = r.get())
            for (auto &c : reel->slotCells)
                if (auto *cell = c.get())
                    if (auto *a = cell->slotAnimation.get()) a->SetSymbolEnable(bEnable);
}

engine::Routine SlotGameUI::QueueAction(float time, std::function<void()> callBack) {
    co_await engine::waitSeconds(time);
    if (callBack) callBack();
}

// Only ever raises the stored value, so waits follow the longest animation started since
// ResetSpinBaseVariable set it to 0.5: durations of 0.4, 2 and 1.2 leave 2.
float SlotGameUI::GetLongestAnimationDuration(float fDuration) {
    fLongestAnimationDuration = std::max(fLongestAnimationDuration, fDuration);
    return fLongestAnimationDuration;
}

// ---- Spin start and stop -------------------------------------------------------------------------

void SlotGameUI::OnSlotMachineStarted() {
    auto &g = globals();
    payLinesLoopingCount = g.IsAutoSpinning ? AutoSpinPaylineLoopCount : NormalSpinPaylineLoopCount;
    if (g.IsDoingFreeSpin && g.IsStickyWildFeatureAvaliable) OnStickyWildReset();
    BeforeSpinResetAllVariable();
    bCardGambleFeature = false;
    ClearBonusRound();
    OnDisableScatterAnimation();
    // Set once a line has been shown. The player may spin while lines are still cycling, and the
    // cycle's pending step must then be dropped.
    if (IsOffPayline) EndPaylineCycle();
    DoUIChangesOnSpinPressed();
    if (!g.IsDoingFreeSpin && !g.IsDoingBonusFreeSpin) {
        g.balanceAmount -= g.GetTotalBetAmount();
        UpdateAmount(g.balanceAmount);
    }
}

void SlotGameUI::DoUIChangesOnSpinPressed() {
    auto &g = globals();
    OnButtonInteraction(false, true, true);
    if (auto *hud = HudController.get()) hud->SetWinAmountData(0);
    if (g.IsDoingFreeSpin) {
        WriteFreeSpinCounter();
    } else if (g.IsAutoSpinning) {
        SetAutoSpinDashboardMessage();
    } else {
        ChangeDisplayMessage(SpinPressDefaultDisplayMessage);
        auto *res = Casino::Utilities::DeviceResolution::Instance();
        float width = res ? res->ScreenWidthInLandscape() : 0.f;
        // Half the landscape width plus 200: a width of 1920 sends the panel to x 1160.
        ChangeSpinButtonsPanelTransformPosition(width * 0.5f + 200, false);
    }
}

void SlotGameUI::OnSlotMachineStopped() {
    auto *info = Information::Instance();
    auto &g = globals();
    if (!g.IsDoingFreeSpin && g.IsDoingBonusFreeSpin && info && info->BonusSpinDetailsInfo) SetBonusFreeSpins(false, false);
    Money total = info ? info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount : 0;
    bCardGambleFeature = IsGambleOffered();
    // Queue order is play order: whatever AddPrePayBonusRoundsToQueue adds comes ahead of the win
    // or the loss.
    AddPrePayBonusRoundsToQueue(static_cast<float>(total));
    PayoutToQueue(static_cast<float>(total));
    // The host hears of the round's end before anything of the next round can start.
    if (!g.IsFreeSpinTriggered && !g.IsDoingFreeSpin) sendState(toString(SliderStates::GameOver));
    CheckoutBonus();
}

// ---- The round queue ------------------------------------------------------------------------------

void SlotGameUI::AddBonusRoundToQueue(int iBonusID) { mBonusRoundIds.push_back(iBonusID); }

// Chooses how the round is shown. A win in a normal spin queues 102 and then 101, the group
// followed by the single lines; in auto or free spins it queues 102 alone, whose end also closes
// the round. No win queues 100, or nothing here if a feature was triggered.
void SlotGameUI::PayoutToQueue(float totalAmount) {
    auto &g = globals();
    if (totalAmount > 0) {
        AddBonusRoundToQueue(SlotConstants::BONUS_GROUP_PAYLINE);
        if (!g.IsAutoSpinning && !g.IsDoingFreeSpin) AddBonusRoundToQueue(SlotConstants::BONUS_PAYOUT);
    } else if (!bAnyFeatureTrigger) {
        AddBonusRoundToQueue(SlotConstants::BONUS_NO_PAY);
    }
}

// Takes one id per call and starts it. The next id waits until this is called again, as the group
// showing does when its time is up; an empty queue does nothing.
void SlotGameUI::CheckoutBonus() {
    if (mBonusRoundIds.empty()) return;
    iCurrentBonusId = mBonusRoundIds.front();
    mBonusRoundIds.pop_front();
    InitBonusRound(iCurrentBonusId);
}

void SlotGameUI::ClearBonusRound() {
    setActive(blackOverlay, false);
    mBonusRoundIds.clear();
    iCurrentBonusId = DEFAULT_BONUS_ID;
}

void SlotGameUI::InitBonusRound(int iBonusId) {
    if (iBonusId == SlotConstants::BONUS_NO_PAY) OnBetLoss();
    else if (iBonusId == SlotConstants::BONUS_PAYOUT) InitPaylineCycle();
    else if (iBonusId == SlotConstants::BONUS_GROUP_PAYLINE) InitGroupPayline();
}

void SlotGameUI::OnBetLoss() { ResetPanelCollectAction(); }

// ---- Round end ------------------------------------------------------------------------------------

void SlotGameUI::ResetPanelCollectAction() {
    ResetSpinBaseVariable();
    RemoveAllPayLinesAndGlow();
    DisableCardGambelPanel();
    auto *info = Information::Instance();
    std::string message;
    if (info && info->GameOver && info->GameOver->totalWin > 0)
        message = "You have won " + MathExtensions::ToCurrency(info->GameOver->totalWin);
    if (auto *t = displayTMPText.get()) {
        t->setEnabled(false);
        t->text = message;
    }
    DoUIChangesOnSpinFinished();
}

void SlotGameUI::DoUIChangesOnSpinFinished() {
    if (auto *t = displayTMPText.get()) {
        t->setEnabled(true);
        if (t->text.empty()) t->text = "Please place your bet";
    }
    SetStaticSymbolTo(true);
    // Cleared before the call below, which may ask the machine for the next spin. While it is set,
    // OnReelSetInfoAvailable also declines to unlock the buttons.
    if (auto *machine = slotMachineManagerUI.get()) machine->IsSlotSpinning = false;
    AddPreSpinBonusRoundsToQueue();
}

// Decides what follows a finished round. A jackpot comes first and holds back the next spin; then
// the machine gets its chance to go on with auto spin; then free spins continue, or end with the
// tally of their total win.
void SlotGameUI::AddPreSpinBonusRoundsToQueue() {
    auto *info = Information::Instance();
    auto &g = globals();
    if (info && info->JackpotWinnerInfo && !info->JackpotWinnerInfo->JPWinnerInfo.empty()) {
        InstantiateJackPot();
        return;
    }
    auto *machine = slotMachineManagerUI.get();
    if (machine) machine->StartAutoSpin();
    if (!g.IsDoingFreeSpin) return;
    if (!g.IsFreeSpinRoundFinished) {
        if (machine) machine->FreeSpinSlotMachine();
        return;
    }
    // Corrects TotalFreeSpinWinAmount for a restored game, so it has to come before the tally
    // reads the total.
    UnFinishedForcedUpdateWinAmount();
    EndPaylineCycle();
    OnButtonInteraction(false, false, false);
    ShowTallyPopUp(MathExtensions::ToCurrency(g.TotalFreeSpinWinAmount));
}

// For a restored game the total is taken from GameOver, or is 0 without one, instead of the wins
// added up so far. Clearing hasUnfinishedGame makes this happen once and lets
// OnReelSetInfoAvailable take its normal path again.
void SlotGameUI::UnFinishedForcedUpdateWinAmount() {
    auto *info = Information::Instance();
    if (!info || !info->hasUnfinishedGame) return;
    auto &g = globals();
    g.TotalFreeSpinWinAmount = info->GameOver ? info->GameOver->totalWin : 0;
    if (auto *hud = HudController.get()) hud->ForceUpdateWinAmount(g.TotalFreeSpinWinAmount);
    info->hasUnfinishedGame = false;
}

void SlotGameUI::ResetSpinBaseVariable() {
    setActive(blackOverlay, false);
    ScatterCount = 0;
    IsCardGambleClicked = IsOffPayline = bPaylineSoundPlay = false;
    // Minus one means that no line cycle runs; PayLinesIteration and its pending callback both
    // stop on it.
    iterateCount = -1;
    loopCount = 0;
    // Floor for the waits: with the 0.5 that the queueing methods add, a showing after this lasts
    // at least one second.
    fLongestAnimationDuration = 0.5f;
    bFeatureEnabled = bUpdatebalance = false;
    globals().IsDoingJackpot = false;
}

void SlotGameUI::BeforeSpinResetAllVariable() {
    setActive(blackOverlay, false);
    ScatterCount = 0;
}

void SlotGameUI::CheckAutoSpinRunning() {
    auto &g = globals();
    auto *machine = slotMachineManagerUI.get();
    if (!g.IsAutoSpinning || !machine) return;
    // At 1 or below auto spin stops; at 2 it goes on. The message is written after StartAutoSpin,
    // so it shows the count as that call leaves it.
    if (g.autoSpinCount < 2) {
        machine->StopAutoSpin();
    } else {
        machine->StartAutoSpin();
        SetAutoSpinDashboardMessage();
    }
}

void SlotGameUI::OnAutoSpinStopButtonClick() {
    if (auto *machine = slotMachineManagerUI.get()) machine->StopAutoSpin();
}

void SlotGameUI::OnDisableScatterAnimation() {
    auto *info = Information::Instance();
    if (!info || !info->FeatureTrigger) return;
    for (int p : info->FeatureTrigger->triggeringSymbols)
        if (auto *a = CellAtGridPosition(p)) a->OnStopPaylineAnimation();
}

void SlotGameUI::SetUI() {
    OnButtonInteraction(true, true, true);
    ChangeDisplayMessage("Please place your bet");
    auto &g = globals();
    UpdateAmount(g.balanceAmount);
    if (auto *hud = HudController.get()) hud->SetBetAmountData(g.GetTotalBetAmount());
}

// ---- Intro page and fold screens --------------------------------------------------------------------

void SlotGameUI::HideIntroPage() { startRoutine(QueueHideIntroPage()); }

engine::Routine SlotGameUI::QueueHideIntroPage() {
    setActive(IntroPage, false);
    auto *sounds = SlotSoundHandler::Instance();
    if (!sounds) co_return;
    SlotSoundHandler::Play(sounds->GameIntro);
    co_await engine::waitSeconds(SlotSoundHandler::Length(sounds->GameIntro));
    if (auto *mapper = AssetMapper::Instance())
        if (auto clip = mapper->GetAudioClip(sounds->Main_BGM_Loop)) SoundManager::PlayMusic(clip);
}

void SlotGameUI::SetCanvasScalerMatchWidthOrHeight(float endValue, float duration) {
    if (_CurrentRatio != Casino::Utilities::AspectRatio::SamsungzFoldAspect) return;
    auto *scaler = _CanvasScaler.get();
    if (!scaler) return;
    float m = scaler->matchWidthOrHeight;
    // The tolerance is relative: at a match of 0.5 a gap of up to 0.00005 counts as arrived and no
    // tween starts, while at 0 only an exact match does.
    if (std::fabs(m - endValue) <= std::fabs(m) * 0.0001f) return;
    engine::Ref<engine::ui::CanvasScaler> ref(scaler);
    auto tw = engine::tween::to([ref] { return ref ? ref->matchWidthOrHeight : 0.f; },
                                [ref](float v) {
                                    if (auto *s = ref.get()) s->matchWidthOrHeight = v;
                                },
                                endValue, duration);
    tw->setTarget(scaler);
}

// ---- Win presentation -------------------------------------------------------------------------------

void SlotGameUI::InitGroupPayline() {
    setActive(blackOverlay, true);
    EnableToGroupWinAmount();
    OnShowAllWinningLinesCombination(true);
    ChangeDisplayMessage("You have won " + (winValuePromptTMPText ? winValuePromptTMPText->text : std::string()));
    auto *info = Information::Instance();
    Money total = info ? info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount : 0;
    if (info && !info->IsUnfinishedGameSetup)
        if (auto *hud = HudController.get()) hud->SetWinAmountData(total);
    if (!(info && info->JackpotWinnerInfo && !info->JackpotWinnerInfo->JPWinnerInfo.empty()))
        UpdateAmount(globals().balanceAmount);
    QueueShowGroupPayline();
}

void SlotGameUI::EnableToGroupWinAmount() {
    setActive(WinAmount, true);
    auto *info = Information::Instance();
    Money total = info ? info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount : 0;
    setText(winValuePromptTMPText, MathExtensions::ToCurrency(total));
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->TotalWin);
}

// Besides hiding the label this scales its text to zero, which QueueShowGroupPayline sets back to
// one for the next win.
void SlotGameUI::DisableToGroupWinAmount() {
    setActive(WinAmount, false);
    if (auto *t = winValuePromptTMPText.get()) t->transform().setLocalScale({0, 0, 0});
}

// Starts or stops the cells of all winning lines together. Starting also raises the longest
// duration, which sets how long the group stays up. A cell on two lines gets the call twice.
void SlotGameUI::OnShowAllWinningLinesCombination(bool bShowAnimation) {
    if (bShowAnimation) {
        if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->Line);
        // The sticky overlays make way for the reel symbols' own win animations.
        auto &g = globals();
        auto *info = Information::Instance();
        if (auto *sticky = StickyWild.get(); sticky && info && g.IsDoingFreeSpin && g.IsStickyWildFeatureAvaliable)
            if (const auto &arrays = info->SpinResponseInfo().NumericArray; !arrays.empty())
                for (int tile : arrays[0].data) sticky->EnableStickyWildSymbol(tile, false);
    }
    for (const auto &line : winningLines())
        for (int p : line.winningCombination)
            if (auto *a = CellAtGridPosition(p)) {
                if (bShowAnimation) {
                    GetLongestAnimationDuration(a->GetDuration());
                    a->OnStartPaylineAnimation();
                } else {
                    a->OnStopPaylineAnimation();
                }
            }
}

void SlotGameUI::QueueShowGroupPayline() {
    if (auto *t = winValuePromptTMPText.get()) t->transform().setLocalScale({1, 1, 1});
    // With a longest animation of 2 seconds the group stays for 2.5.
    float wait = 0.5f + fLongestAnimationDuration;
    startRoutine(QueueAction(wait, [this] {
        auto &g = globals();
        // Auto and free spins have no line cycle queued, so the round ends here. Otherwise the
        // buttons unlock now, and the player may spin again while CheckoutBonus below starts the
        // single lines.
        if (g.IsAutoSpinning || g.IsDoingFreeSpin) ResetPanelCollectAction();
        else EnablingButtons(true);
        OnShowAllWinningLinesCombination(false);
        DisableToGroupWinAmount();
        CheckoutBonus();
    }));
}

void SlotGameUI::InitPaylineCycle() {
    bUpdatebalance = true;
    auto *info = Information::Instance();
    if (!info || info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount <= 0) return;
    iterateCount = 0;
    PayLinesIteration();
}

// Shows one line, waits, removes it and calls itself for the next; past the last line a pass is
// complete. With 3 lines, bPaylineShowLimitedCount set and a payLinesLoopingCount of 2, it shows
// 0, 1, 2, 0, 1, 2 and then ends the round. Without bPaylineShowLimitedCount loopCount does not
// grow, so passes repeat until something else stops the cycle.
void SlotGameUI::PayLinesIteration() {
    if (iterateCount < 0) return;
    const auto &lines = winningLines();
    // A win without lines (scatters only) has nothing to cycle through: the round ends.
    if (lines.empty()) {
        ResetPanelCollectAction();
        return;
    }
    if (static_cast<std::size_t>(iterateCount) < lines.size()) {
        // Showing comes before queueing, since it raises the duration the wait is built from.
        ShowPayLineIteration(lines[static_cast<std::size_t>(iterateCount)]);
        QueueShowPayline(false, [this](bool) {
            if (iterateCount < 0) return;
            int removed = iterateCount;
            // The line is removed before the count moves on, because removal finds its cells by
            // the same index.
            RemovePayLineIteration(iterateCount);
            ++iterateCount;
            // The gamble offer is looked at after the first line of a pass, so the player has seen
            // a win by then.
            if (removed == 0 && bCardGambleFeature) CheckCardGambleFeature();
            PayLinesIteration();
        });
        return;
    }
    if (bPaylineShowLimitedCount) ++loopCount;
    if (loopCount >= payLinesLoopingCount) {
        loopCount = 0;
        if (!bFeatureEnabled) ResetPanelCollectAction();
        return;
    }
    // From the second pass on, ApplyBoxGlow leaves out the symbol sounds.
    bPaylineSoundPlay = true;
    iterateCount = 0;
    auto *info = Information::Instance();
    // A waiting jackpot breaks in after a full pass, in place of the next one.
    if (info && info->JackpotWinnerInfo && !info->JackpotWinnerInfo->JPWinnerInfo.empty() && !bFeatureEnabled) {
        InstantiateJackPot();
        return;
    }
    PayLinesIteration();
}

void SlotGameUI::ShowPayLineIteration(const WinningLine &line) {
    IsOffPayline = true;
    ApplyBoxGlow(iterateCount);
    std::string amount = MathExtensions::ToCurrency(line.lineWinAmount);
    ChangeDisplayMessage("Line " + std::to_string(line.lineNumber) + " wins " + amount);
    setActive(PaylineAmount, true);
    setText(payLinePromptTMPText, amount);
}

// Animates the cells of one line. The first cell's symbol chooses the sound, which plays in the
// first pass only and only if the line is long enough: with a minimum of 4, a line of 3 is silent.
void SlotGameUI::ApplyBoxGlow(int count) {
    const auto &lines = winningLines();
    if (count < 0 || static_cast<std::size_t>(count) >= lines.size()) return;
    const auto &combo = lines[static_cast<std::size_t>(count)].winningCombination;
    auto *machine = slotMachineManagerUI.get();
    for (std::size_t i = 0; i < combo.size(); ++i) {
        SlotAnimation *a = CellAtGridPosition(combo[i]);
        if (!a) continue;
        if (i == 0 && !bPaylineSoundPlay && machine) {
            const SymbolInfo *symbol = machine->Symbol(a->GetSymbolId());
            auto *sounds = SlotSoundHandler::Instance();
            if (symbol && sounds && static_cast<std::int64_t>(combo.size()) >= symbol->MinimumSymbolsRequiredToPlaySound)
                SlotSoundHandler::Play(sounds->Payline + symbol->Name);
        }
        GetLongestAnimationDuration(a->GetDuration());
        a->OnStartPaylineAnimation();
    }
    // The amount sits at the third symbol, or at the second of a pair; a single symbol leaves it
    // where it was.
    if (combo.size() == 2) ChangePayLineAmountPromptPosition(combo[1], true);
    else if (combo.size() >= 3) ChangePayLineAmountPromptPosition(combo[2], false);
}

// Runs the action after the line's time, unless RemoveAllPayLinesAndGlow has moved the generation
// on. Without that check, a step from a stopped cycle could act on the lines of a new one. With
// bLoopRequire true nothing is queued, so the action does not run.
void SlotGameUI::QueueShowPayline(bool bLoopRequire, std::function<void(bool)> action) {
    if (bLoopRequire) return;
    if (auto *t = payLinePromptTMPText.get()) t->transform().setLocalScale({1, 1, 1});
    unsigned generation = cycleGeneration_;
    startRoutine(QueueAction(0.5f + fLongestAnimationDuration, [this, generation, action] {
        if (generation == cycleGeneration_ && action) action(true);
    }));
}

// Picks one of four anchors by tile: 1 and 2 use the first, 11 and 12 the third, 16 and 17 the
// fourth, and the rest the second. In a grid of 5 reels, tile 12 is row 2, column 2.
void SlotGameUI::ChangePayLineAmountPromptPosition(int tileId, bool bDoubleSymbolCombination) {
    std::size_t index = 1;
    if (tileId == 1 || tileId == 2) index = 0;
    else if (tileId == 11 || tileId == 12) index = 2;
    else if (tileId == 16 || tileId == 17) index = 3;
    if (index >= PaylineTransform.size()) return;
    auto *anchor = PaylineTransform[index].get();
    auto *label = PaylineAmount.get();
    if (!anchor || !label) return;
    auto pos = anchor->transform().anchoredPosition();
    pos.x = bDoubleSymbolCombination ? -265.f : 0.f;
    // The anchor moves first because the label copies its world position. A pair puts x at -265
    // and longer lines put it back to 0, since the anchor keeps its last value.
    anchor->transform().setAnchoredPosition(pos);
    label->transform().setPosition(anchor->transform().position());
}

void SlotGameUI::RemovePayLineIteration(int index) {
    DisableBoxGlow(index);
    setActive(PaylineAmount, false);
}

void SlotGameUI::DisableBoxGlow(int winBoxnumber) {
    const auto &lines = winningLines();
    if (winBoxnumber < 0 || static_cast<std::size_t>(winBoxnumber) >= lines.size()) return;
    for (int p : lines[static_cast<std::size_t>(winBoxnumber)].winningCombination)
        if (auto *a = CellAtGridPosition(p)) a->OnStopPaylineAnimation();
}

// Cancels the cycle as well as clearing the screen: iterateCount stops direct calls, and the new
// generation drops the queued step. The loop visits all lines, since the group showing may have
// started them all.
void SlotGameUI::RemoveAllPayLinesAndGlow() {
    iterateCount = -1;
    ++cycleGeneration_;
    const auto &lines = winningLines();
    for (std::size_t i = 0; i < lines.size(); ++i) RemovePayLineIteration(static_cast<int>(i));
}

void SlotGameUI::EndPaylineCycle() {
    ResetSpinBaseVariable();
    RemoveAllPayLinesAndGlow();
    SetStaticSymbolTo(true);
}

// Shows a feature's win and picks up the flow. Auto and free spins end the round at once and bring
// up the stop button, while a normal spin waits for the player with the buttons on.
void SlotGameUI::HandleFeatureWin(Money totalWin) {
    if (auto *hud = HudController.get()) {
        setActive(hud->infoTextParent, true);
        hud->SetWinAmountData(totalWin);
    }
    UpdateAmount(globals().balanceAmount);
    setActive(blackOverlay, false);
    auto &g = globals();
    if (g.IsAutoSpinning || g.IsDoingFreeSpin) {
        ResetPanelCollectAction();
        EnableSpinButtons(false);
    } else {
        EnablingButtons(true);
    }
}

// ---- Alerts, errors, unfinished games --------------------------------------------------------------------

void SlotGameUI::SetAlert(const std::string &title, const std::string &description) {
    if (!AlertPanel) {
        Debug::LogErrorOnProd("Slots: no alert template; alert '" + description + "' not shown");
        return;
    }
    engine::GameObject *alert = engine::instantiate(*AlertPanel, mainCanvas.get());
    if (!alert) return;
    if (auto *handler = alert->getComponentInChildren<AlertUIHandler>(true)) handler->SetDataOnUI(title, description);
}

void SlotGameUI::OnResponseNotAvailable() {
    engine::Ref<SlotGameUI> self(this);
    AlertUIHandler::Once([self] {
        if (auto *ui = self.get()) ui->SendResponseNotAvailable();
    });
    SetAlert("Info", ExtensionMethods::GetLocalizedValue("something_went_wrong_1"));
}

void SlotGameUI::SendResponseNotAvailable() {
    if (Information::GameLeft()) return;
    if (auto *gm = GameManager::instance()) gm->SendReloadGame();
}

void SlotGameUI::OnErrorResponseAvailable() {
    if (!ErrorPanel) {
        Debug::LogErrorOnProd("Slots: no error template; the server error is not shown");
        if (errorAnswersSpin) OnResponseNotAvailable();
        return;
    }
    engine::GameObject *panel = engine::instantiate(*ErrorPanel, mainCanvas.get());
    if (!panel) return;
    panel->setName("ErrorMsgPanel");
    auto *handler = panel->getComponentInChildren<ErrorUIHandler>(true);
    auto *info = Information::Instance();
    if (!handler || !info) return;
    ErrorUIHandler::Callback callback;
    // A refused spin must not leave the reels turning: dismissing leads to the reload alert.
    if (errorAnswersSpin) {
        engine::Ref<SlotGameUI> self(this);
        callback = [self] {
            if (auto *ui = self.get()) ui->OnResponseNotAvailable();
        };
    }
    handler->SetData(info->ErrorResponseInfo(), info->GameInfo().args.gameCurrencyDetails.symbol.value_or(""),
                     std::move(callback));
}

// Opens the game once the reel sets are known. Without an unfinished game the buttons unlock,
// provided no round is running and the bet steps are there. With one, they are not unlocked here,
// and an alert leads to the request that resumes the game.
void SlotGameUI::OnReelSetInfoAvailable() {
    auto *info = Information::Instance();
    if (!info) return;
    if (!info->hasUnfinishedGame) {
        auto *machine = slotMachineManagerUI.get();
        // A later reel-set reply must not make a machine in mid-round ready.
        if (machine && machine->IsSlotSpinning) return;
        if (!globals().HasBetSteps) return;
        SetUI();
        return;
    }
    // Repeated replies must not stack alerts or register the request twice.
    if (unfinishedAlertShown_) return;
    unfinishedAlertShown_ = true;
    if (info->GameInfo().args.isBonusSpinGame) OnUnfinishedBonusFreeSpins();
    SetAlert("Info", "You have unfinished game to finish.");
    engine::Ref<SlotGameUI> self(this);
    AlertUIHandler::Once([self] {
        if (auto *ui = self.get()) ui->SendUnfinishedGameRequest();
    });
}

void SlotGameUI::SendUnfinishedGameRequest() {
    if (auto *info = Information::Instance()) info->SendUnfinishedGameStartRequest();
}

// Plays a restored game as if its reels had just stopped: the free spin screen is put back, the
// controls lock, and the normal end of a round shows the win. OnSlotMachineStarted is left out, so
// no bet is taken.
void SlotGameUI::UnFinishedSpin() {
    SetupUnfinishedGame();
    DoUIChangesOnSpinPressed();
    OnSlotMachineStopped();
}

void SlotGameUI::SetupUnfinishedGame() {
    auto &g = globals();
    auto *info = Information::Instance();
    if (!g.IsDoingFreeSpin || !info) return;
    SetSlotBackground(1);
    if (auto *sounds = SlotSoundHandler::Instance())
        if (auto *mapper = AssetMapper::Instance())
            if (auto clip = mapper->GetAudioClip(sounds->Free_BGM_Loop)) {
                auto *sm = SoundManager::Instance();
                if (sm && sm->IsBackgroundMusicObjectNull()) SoundManager::PlayMusic(clip);
                else SoundManager::PlayReplaceMusic(clip);
            }
    // Round 3 of 10 reads "Free Spins 3/10" and gives the display a remainder of 7 below.
    int current = g.GetCurrentFreeSpinRound();
    int total = info->FeatureType ? info->FeatureType->totalRounds : 0;
    setText(FreeSpinText, "Free Spins " + std::to_string(current) + "/" + std::to_string(total));
    setActive(FreeSpinsPanel, true);
    for (const auto &n : info->SpinResponseInfo().NumberType)
        if (n.numberType == SlotConstants::FEATURE_WIN_AMOUNT) {
            // The display adds the restored win to the total itself.
            if (auto *hud = HudController.get()) hud->UnfinisedUpdateWinAmount(n.number);
            else g.TotalFreeSpinWinAmount += n.number;
            // Stopping at the first match keeps the restored win from being added more than once.
            break;
        }
    if (auto *hud = HudController.get()) hud->SetFreeSpinsText(total - current);
    sendState(SlotGameStatesName(SlotGameStates::FreeSpinMode));
    if (g.IsStickyWildFeatureAvaliable) UpdateStickyWildValueToWildPaylineCycle();
}

} // namespace Casino::Slots

using Casino::Slots::SlotGameUI;
// The registered names are separate from the C++ members, so renaming a member leaves its string
// as it is. SpinButton and spinButton differ by case alone and are different fields. The three
// methods at the end are registered by name in the same way.
ENGINE_REGISTER_COMPONENT(SlotGameUI, "Casino.Slots.SlotGameUI") {
    t.field("slotMachineManagerUI", &SlotGameUI::slotMachineManagerUI);
    t.field("HudController", &SlotGameUI::HudController);
    t.field("Resolution", &SlotGameUI::Resolution);
    t.field("mainCanvas", &SlotGameUI::mainCanvas);
    t.field("IntroPage", &SlotGameUI::IntroPage);
    t.field("blackOverlay", &SlotGameUI::blackOverlay);
    t.field("WinAmount", &SlotGameUI::WinAmount);
    t.field("winValuePromptTMPText", &SlotGameUI::winValuePromptTMPText);
    t.field("PaylineAmount", &SlotGameUI::PaylineAmount);
    t.field("payLinePromptTMPText", &SlotGameUI::payLinePromptTMPText);
    t.field("PaylineTransform", &SlotGameUI::PaylineTransform);
    t.field("displayTMPText", &SlotGameUI::displayTMPText);
    t.field("MenuButton", &SlotGameUI::MenuButton);
    t.field("autoSpinButton", &SlotGameUI::autoSpinButton);
    t.field("spinButton", &SlotGameUI::spinButton);
    t.field("quickSpinButton", &SlotGameUI::quickSpinButton);
    t.field("volumeButton", &SlotGameUI::volumeButton);
    t.field("GamblePanel", &SlotGameUI::GamblePanel);
    t.field("GambleInfoPanel", &SlotGameUI::GambleInfoPanel);
    t.field("CardGambleButtons", &SlotGameUI::CardGambleButtons);
    t.field("cardGambleButton", &SlotGameUI::cardGambleButton);
    t.field("ladderGambleButton", &SlotGameUI::ladderGambleButton);
    t.field("gamblePanelCollectButton", &SlotGameUI::gamblePanelCollectButton);
    t.field("collectButton", &SlotGameUI::collectButton);
    t.field("partialCollectButton", &SlotGameUI::partialCollectButton);
    t.field("cardGamblePrefab", &SlotGameUI::cardGamblePrefab);
    t.field("ladderGamblePrefab", &SlotGameUI::ladderGamblePrefab);
    t.field("ButtonsPanel", &SlotGameUI::ButtonsPanel);
    t.field("SpinButton", &SlotGameUI::SpinButton);
    t.field("AutoSpinStopButton", &SlotGameUI::AutoSpinStopButton);
    t.field("AlertPanel", &SlotGameUI::AlertPanel);
    t.field("ErrorPanel", &SlotGameUI::ErrorPanel);
    t.field("FreeSpinsPanel", &SlotGameUI::FreeSpinsPanel);
    t.field("FreeSpinText", &SlotGameUI::FreeSpinText);
    t.field("JackPotPanel", &SlotGameUI::JackPotPanel);
    t.field("BonusFreeSpinPrefab", &SlotGameUI::BonusFreeSpinPrefab);
    t.field("BFSTickerPanel", &SlotGameUI::BFSTickerPanel);
    t.field("WinningWaysText", &SlotGameUI::WinningWaysText);
    t.field("JackpotInfoSprites", &SlotGameUI::JackpotInfoSprites);
    t.field("ReSpinText", &SlotGameUI::ReSpinText);
    t.field("StickyWild", &SlotGameUI::StickyWild);
    t.field("InGamePopUp", &SlotGameUI::InGamePopUp);
    t.field("Celebration", &SlotGameUI::Celebration);
    t.field("PickaFeauturePanel", &SlotGameUI::PickaFeauturePanel);
    t.field("InfoPanel", &SlotGameUI::InfoPanel);
    t.field("InfoPanelAnchoredPosition", &SlotGameUI::InfoPanelAnchoredPosition);
    t.field("AutoSpinPaylineLoopCount", &SlotGameUI::AutoSpinPaylineLoopCount);
    t.field("NormalSpinPaylineLoopCount", &SlotGameUI::NormalSpinPaylineLoopCount);
    t.method("HideIntroPage", &SlotGameUI::HideIntroPage);
    t.method("OnButtonClick", &SlotGameUI::OnButtonClick);
    t.method("OnAutoSpinStopButtonClick", &SlotGameUI::OnAutoSpinStopButtonClick);
}
