// The game screen's side of the jackpot wheel: opening the panel at the round's end and the
// round's follow-up once it closes.
#include "engine/SceneLoader.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/Information.h"
#include "slots/JackpotWheel.h"
#include "slots/MathExtensions.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

void SlotGameUI::InstantiateJackPot() {
    auto *g = SlotGlobals::Instance();
    // No readable winner, no wheel: the round goes on as without a jackpot.
    if (!g || JackpotUIHandler::Winners().empty() || jackpotObject) return;
    if (!JackPotPanel) {
        Debug::LogErrorOnProd("Slots: no jackpot panel template; the jackpot wheel is not shown");
        return;
    }
    jackpotObject = engine::instantiate(*JackPotPanel, mainCanvas.get());
    if (!jackpotObject) return;
    SoundManager::SetMusicMuted(true, false);
    OnButtonInteraction(false, true, false);
    if (auto *hud = HudController.get()) hud->OnButtonInteraction(false);
    ResetSpinBaseVariable();
    RemoveAllPayLinesAndGlow();
    bFeatureEnabled = true;
    g->IsDoingJackpot = true;
}

void SlotGameUI::DestroyJackpotPanel() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    // Back to the player's own music setting, which the panel never changed.
    SoundManager::SetMusicMuted(!g->IsAmbientEffectEnabled(), false);
    auto *info = Information::Instance();
    if (info && info->GameOver && info->GameOver->totalWin > 0)
        ChangeDisplayMessage("You have won " + MathExtensions::ToCurrency(info->GameOver->totalWin));
    UpdateAmount(g->balanceAmount);
    bFeatureEnabled = false;
    g->IsDoingJackpot = false;
    if (!g->IsDoingFreeSpin && !g->IsAutoSpinning) OnButtonInteraction(true, true, true);
    UnFinishedBFSDuringJackpot();
    CheckAutoSpinRunning();
    if (auto *panel = jackpotObject.get()) engine::destroy(panel);
    jackpotObject.reset();
}

void SlotGameUI::UnFinishedBFSDuringJackpot() {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    if (!g->IsDoingFreeSpin) {
        ShowUnfinishedBFSTicker();
        return;
    }
    if (g->IsFreeSpinRoundFinished) {
        UnFinishedForcedUpdateWinAmount();
        EndPaylineCycle();
        OnButtonInteraction(false, false, false);
        ShowTallyPopUp(MathExtensions::ToCurrency(g->TotalFreeSpinWinAmount));
        return;
    }
    // The wheel took the place of the next free spin at the round's end; the sequence goes on.
    if (auto *machine = slotMachineManagerUI.get()) machine->FreeSpinSlotMachine();
}

} // namespace Casino::Slots
