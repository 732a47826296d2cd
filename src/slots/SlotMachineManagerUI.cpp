/*
 * Runs a whole spin across all reels, from the balance check to the delayed stop. StartSlotMachine
 * resets the shared flags, sends the request and starts one SpinMachine routine per reel; the
 * reels then turn until StopSlotMachine reports the response. The last reel takes that report and
 * sets bStopSlotMachine, after which every reel counts down its own steps, so they stop from left
 * to right. Enough scatter or anticipation symbols lengthen the countdown of the reels that
 * follow. OnSlotMachineStopped ends the spin and allows the next one.
 */
#include "slots/SlotMachineManagerUI.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Registry.h"
#include "engine/tween/TweenManager.h"
#include "host/GameManager.h"
#include "host/SliderStates.h"
#include "screen/Execution.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/Information.h"
#include "slots/SlotGameStates.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotLineUI.h"
#include "slots/SlotSoundHandler.h"

namespace Casino::Slots {

namespace {
engine::Ref<SlotMachineManagerUI> g_instance;
// Once the game has been left, no further state reaches the host.
void sendState(std::string_view state) {
    if (Information::GameLeft()) return;
    if (auto *gm = GameManager::instance()) gm->SendGameState(state);
}
} // namespace

SlotMachineManagerUI *SlotMachineManagerUI::Instance() {
    if (!g_instance) g_instance = engine::findObjectOfType<SlotMachineManagerUI>();
    return g_instance.get();
}

// The pointer leads into symbolInfo itself, so it must not be kept across a change to that vector.
// An id out of range gives null.
const SymbolInfo *SlotMachineManagerUI::Symbol(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= symbolInfo.size()) return nullptr;
    return &symbolInfo[static_cast<std::size_t>(id)];
}

void SlotMachineManagerUI::start() {
    auto &tweens = engine::tweens();
    tweens.killAll();
    tweens.setCapacity(1000, 500);
}

void SlotMachineManagerUI::StartSlotMachine() {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (!g || !info) return;
    // Nothing to stop on before the reel sets and a bet, and one spin at a time.
    if (turning_ || !info->HasReelSets() || !g->HasBetSteps) return;
    // A balance equal to the bet still spins: 100 - 100 is 0, which is not below zero. Free spins
    // skip the test.
    if (!g->IsDoingFreeSpin && g->balanceAmount - g->GetTotalBetAmount() < 0) {
        if (auto *ui = SlotGameUI::Instance()) ui->ShowDepositPopUp();
        return;
    }
    // Must come before StartSpinning, whose reels read the flags reset here.
    OnSlotMachineStarted();
    startRoutine(StartSpinning());
    sendState(toString(SliderStates::GameStart));
}

// Uses g and info without a null test, relying on StartSlotMachine having made it.
void SlotMachineManagerUI::OnSlotMachineStarted() {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    auto *sounds = SlotSoundHandler::Instance();
    if (sounds && !g->IsAutoSpinning && !g->IsDoingFreeSpin) SlotSoundHandler::Play(sounds->SpinClick);
    if (info->IsUnfinishedGameSetup) info->IsUnfinishedGameSetup = false;
    IsSlotSpinning = true;
    turning_ = true;
    stopScheduled_ = false;
    // Cleared before the request goes out. If this came afterwards, it could wipe out a response
    // that had already been reported, and the reels would keep turning.
    bSpinResponseAvailable = bStopSlotMachine = false;
    // The anticipation count starts again with every spin.
    scatterCount = 0;
    stopAniticipation = false;
    float v = SoundManager::GetMusicVolume();
    // OnSlotMachineStopped queues the same pair the other way round: a volume of 0.8 goes to 0.4
    // here and back to 0.8 there.
    SoundManager::QueueMusicVolume(v, v * 0.5f, 0.5f);
    if (auto *ui = SlotGameUI::Instance()) ui->OnSlotMachineStarted();
    if (g->IsDoingFreeSpin) info->SendFreeSpinOrFeatureRequest(0, FeatureRequest::Freespin);
    else info->SendSpinRequest();
}

engine::Routine SlotMachineManagerUI::StartSpinning() {
    auto *g = SlotGlobals::Instance();
    if (!g) co_return;
    // The request is already on its way during this pause. An early response is not lost, because
    // bSpinResponseAvailable stays set until the last reel reads it.
    if (!g->IsDoingFreeSpin && g->IsAutoSpinning && g->autoSpinCount > 1) co_await engine::waitSeconds(1.f);
    if (auto *sounds = SlotSoundHandler::Instance()) SlotSoundHandler::Play(sounds->ReelSpinning);
    auto &random = engine::Engine::get().random();
    int n, gap;
    if (g->IsQuickSpinEnabled() || g->IsDoingFreeSpin) {
        speed = 0.04f;
        n = random.range(11, 15);
        gap = 4;
    } else {
        speed = 0.05f;
        n = random.range(12, 15);
        gap = 6;
    }
    for (int i = 0; i < g->NumberOfReels && static_cast<std::size_t>(i) < slotReels.size(); ++i) {
        if (auto *reel = slotReels[static_cast<std::size_t>(i)].get()) reel->Reset();
        // These steps count only from the moment the stop is allowed. With n = 12 and gap = 6,
        // reel 2 gets 24 here and SpinReels adds its index, making 26. Neighbouring reels thus
        // stop 7 steps apart, about 0.35 seconds at this speed.
        WaitAndSpinReels(i, n + gap * i);
    }
    sendState(SlotGameStatesName(SlotGameStates::SpinStart));
}

// Staggers the starts by one step per reel, so reel 3 begins 0.15 seconds late at a speed of 0.05.
// The callback runs later, so it checks again whether the game was left.
void SlotMachineManagerUI::WaitAndSpinReels(int iReelId, int noOfSpins) {
    if (iReelId == 0) return SpinReels(iReelId, noOfSpins);
    Casino::Utilities::Execution::Instance()->Wait(
        speed * static_cast<float>(iReelId),
        [this, iReelId, noOfSpins] {
            if (!Information::GameLeft()) SpinReels(iReelId, noOfSpins);
        },
        false, this);
}

void SlotMachineManagerUI::SpinReels(int iReelId, int noOfSpins) {
    auto *g = SlotGlobals::Instance();
    // Only the reel flagged here takes the response, so the final entry of slotReels must be set
    // and must be among the reels spun.
    bool last = static_cast<std::size_t>(iReelId) + 1 == slotReels.size();
    startRoutine(SpinMachine(speed, noOfSpins + iReelId, last, g && g->IsAnticipationAvailable, iReelId));
}

// One reel's loop: it turns without limit until bStopSlotMachine is set, then uses up spinCount
// one step at a time.
engine::Routine SlotMachineManagerUI::SpinMachine(float stepTime, int spinCount, bool bLastReel, bool doCheckAnticipation,
                                                  int reelId) {
    int finalSwitch = 0;
    while (true) {
        // Fetched again on every step because the reel may have gone during the wait.
        SlotLineUI *reel = static_cast<std::size_t>(reelId) < slotReels.size() ? slotReels[static_cast<std::size_t>(reelId)].get()
                                                                                 : nullptr;
        if (!reel) co_return;
        reel->SpinReel(finalSwitch, stepTime);
        if (bLastReel && bSpinResponseAvailable) {
            bSpinResponseAvailable = false;
            bStopSlotMachine = true;
            // Runs in the same step that sets bStopSlotMachine, so anticipationStartIndex is ready
            // before any reel asks for its extra steps.
            CheckAnticipation();
        }
        if (bStopSlotMachine) {
            --spinCount;
            if (doCheckAnticipation) {
                // The extra steps are added once, on the first step of the countdown.
                doCheckAnticipation = false;
                spinCount += GetAnticipationSpinCount(reelId);
            }
        }
        if (spinCount <= 0) {
            ShowAnticipation(reelId);
            co_return;
        }
        // Leaves exactly five more SpinReel calls, ending at counts 4, 3, 2, 1 and 0, to lay out
        // the final symbols. The test for equality works because the countdown passes through 5
        // one step at a time.
        if (spinCount == 5) finalSwitch = 1;
        co_await engine::waitSeconds(stepTime);
    }
}

// Only raises a flag; the last reel acts on it at its next step, and the reels then still run
// through their countdowns.
void SlotMachineManagerUI::StopSlotMachine() { bSpinResponseAvailable = true; }

void SlotMachineManagerUI::OnSlotMachineStopped() {
    // Only the first call in a spin counts. The flag is cleared when the next spin starts.
    if (stopScheduled_) return;
    stopScheduled_ = true;
    bSpinResponseAvailable = bStopSlotMachine = false;
    Casino::Utilities::Execution::Instance()->Wait(
        0.25f,
        [this] {
            if (Information::GameLeft()) return;
            // Cleared before the UI is told, so that a spin started from that call is not turned
            // away by StartSlotMachine.
            turning_ = false;
            if (auto *sounds = SlotSoundHandler::Instance()) SoundManager::StopSound(sounds->ReelSpinning);
            float v = SoundManager::GetMusicVolume();
            SoundManager::QueueMusicVolume(v * 0.5f, v, 0.5f);
            if (auto *ui = SlotGameUI::Instance()) ui->OnSlotMachineStopped();
        },
        false, this);
}

// Finds the reel on which the symbol count reaches the minimum; the reels after it get extra
// steps. With a minimum of 2 and scatters on reels 0 and 2, the index is 2. Both symbol kinds
// share one counter, so a reel holding both adds two.
void SlotMachineManagerUI::CheckAnticipation() {
    auto *g = SlotGlobals::Instance();
    // The default is the last reel, which leaves no reel after it to lengthen.
    anticipationStartIndex = static_cast<int>(slotReels.size()) - 1;
    if (!g) return;
    int counter = 0;
    for (int j = 0; j < g->NumberOfReels && static_cast<std::size_t>(j) < slotReels.size(); ++j) {
        auto *reel = slotReels[static_cast<std::size_t>(j)].get();
        if (!reel) continue;
        if (reel->IsSymbolIdInReel(g->Sym_Anticipation, false)) {
            if (++counter >= g->MinimumAnticipationSymbolCount) {
                anticipationStartIndex = j;
                return;
            }
        }
        if (reel->IsSymbolIdInReel(g->Scatter, g->IsScatterMultipleSymbols)) {
            if (++counter >= g->MinimumAnticipationSymbolCount) {
                anticipationStartIndex = j;
                return;
            }
        }
    }
}

// The extra grows with the distance from the start index so that the reels still stop one after
// another. With a start index of 2 and 10 extra steps, reel 3 gets 10 and reel 4 gets 20.
int SlotMachineManagerUI::GetAnticipationSpinCount(int reelId) const {
    if (anticipationStartIndex >= reelId) return 0;
    auto *g = SlotGlobals::Instance();
    bool quick = g && (g->IsQuickSpinEnabled() || g->IsDoingFreeSpin);
    return (reelId - anticipationStartIndex) * (quick ? extraQuickSpinCountAnticipation : extraSpinCountAnticipation);
}

// Called as each reel finishes, to move the effect on to the reel still turning. With five reels
// and a start index of 2, it goes to reel 3, then reel 4, and is hidden when reel 4 stops.
void SlotMachineManagerUI::ShowAnticipation(int reelId) {
    auto *g = SlotGlobals::Instance();
    if (!g || !g->IsAnticipationAvailable) return;
    auto *reel = static_cast<std::size_t>(reelId) < slotReels.size() ? slotReels[static_cast<std::size_t>(reelId)].get() : nullptr;
    // Counts reels that show a scatter, not single symbols. From the third such reel on, the
    // effect stays hidden if DisableAnticipationOnSymbol is set.
    if (reel && reel->IsSymbolIdInReel(g->Scatter, g->IsScatterMultipleSymbols))
        if (++scatterCount > 2) stopAniticipation = true;
    auto *effect = anticipateAnimation.get();
    if (!effect) return;
    if (static_cast<std::size_t>(reelId) + 1 >= slotReels.size()) {
        effect->setActive(false);
        return;
    }
    if (reelId >= anticipationStartIndex) {
        if (auto *next = slotReels[static_cast<std::size_t>(reelId) + 1].get()) {
            auto p = effect->transform().position();
            // Only x changes, so the effect keeps its own height and depth.
            p.x = next->transform().position().x;
            effect->transform().setPosition(p);
        }
        effect->setActive(!(g->DisableAnticipationOnSymbol && stopAniticipation));
    }
}

void SlotMachineManagerUI::StartAutoSpin() {
    auto *g = SlotGlobals::Instance();
    auto *ui = SlotGameUI::Instance();
    if (!g || g->IsDoingFreeSpin) return;
    // Tested here as well as in StartSlotMachine, which would only show the popup and leave
    // auto-spin switched on.
    if (g->balanceAmount - g->GetTotalBetAmount() < 0) {
        if (ui) ui->ShowDepositPopUp();
        g->IsAutoSpinning = false;
        g->autoSpinCount = g->maxAutoSpinCount;
        if (ui) {
            ui->OnButtonInteraction(true, true, true);
            ui->EnableSpinButtons(true);
        }
        return;
    }
    if (!g->IsAutoSpinning) return;
    StartSlotMachine();
    if (g->autoSpinCount == 1 && ui) ui->EnableSpinButtons(false);
}

void SlotMachineManagerUI::StartAutoSpinAfterFreeSpin() {
    auto *g = SlotGlobals::Instance();
    if (!g || !g->IsAutoSpinning) return;
    if (auto *ui = SlotGameUI::Instance()) {
        ui->EnableSpinButtons(false);
        ui->SetAutoSpinDashboardMessage();
    }
    StartSlotMachine();
}

// A spin under way is left to finish: the other buttons are released here only when nothing is
// spinning.
void SlotMachineManagerUI::StopAutoSpin() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    g->IsAutoSpinning = false;
    g->autoSpinCount = g->maxAutoSpinCount;
    auto *ui = SlotGameUI::Instance();
    if (!ui) return;
    if (!IsSlotSpinning) ui->OnButtonInteraction(true, true, true);
    ui->EnableSpinButtons(true);
}

// IsDoingFreeSpin must already be set, since StartSlotMachine and the request it sends choose the
// free-spin path by that flag.
void SlotMachineManagerUI::FreeSpinSlotMachine() {
    StartSlotMachine();
    if (auto *ui = SlotGameUI::Instance()) ui->EnableSpinButtons(true);
}

// Gives each reel its column number, by which it finds its strip and its stop.
void SlotMachineManagerUI::OnReelSetInfoAvailable() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    for (int i = 0; i < g->NumberOfReels && static_cast<std::size_t>(i) < slotReels.size(); ++i)
        if (auto *reel = slotReels[static_cast<std::size_t>(i)].get()) reel->SetReelSets(i);
}

// Shows the stored result without turning the reels. A reel with no stop position uses 0.
void SlotMachineManagerUI::SetUnfinishedSlotMachine() {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (!g || !info) return;
    const auto &stops = info->SpinResponseInfo().ReelStopPositions.reelStopPos;
    for (int i = 0; i < g->NumberOfReels && static_cast<std::size_t>(i) < slotReels.size(); ++i)
        if (auto *reel = slotReels[static_cast<std::size_t>(i)].get())
            reel->SetUnfinishedSlots(static_cast<std::size_t>(i) < stops.size() ? stops[static_cast<std::size_t>(i)] : 0);
}

} // namespace Casino::Slots

using Casino::Slots::SlotMachineManagerUI;
// The speed, the flags and the counters are not registered; they belong to the spin in progress
// and are set in code.
ENGINE_REGISTER_COMPONENT(SlotMachineManagerUI, "Casino.Slots.SlotMachineManagerUI") {
    t.field("anticipateAnimation", &SlotMachineManagerUI::anticipateAnimation);
    t.field("slotReels", &SlotMachineManagerUI::slotReels);
    t.field("symbolInfo", &SlotMachineManagerUI::symbolInfo);
    t.field("extraQuickSpinCountAnticipation", &SlotMachineManagerUI::extraQuickSpinCountAnticipation);
    t.field("extraSpinCountAnticipation", &SlotMachineManagerUI::extraSpinCountAnticipation);
}
