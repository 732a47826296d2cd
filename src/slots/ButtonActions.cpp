/*
 * Runs the player's gamble and collect buttons as request and reply pairs. A click refuses to act
 * while an earlier reply is due, writes the request's values to the slot globals, installs the
 * handler for the reply and then sends. The handler must be in place before sending, or the reply
 * could find none. When it runs, it opens the gamble screen, updates the UI after a partial
 * collect, or ends the round with a jackpot or a balance update.
 */
#include "slots/ButtonActions.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "services/Debug.h"
#include "services/SoundManager.h"
#include "slots/Information.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

namespace {
engine::Ref<ButtonActions> g_instance;

Money spinWin() {
    auto *info = Information::Instance();
    return info ? info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount : 0;
}
// Points into the stored response, so use it at once rather than keep it across replies. Null
// means there is no game information or the response carries no gamble part.
const GambleResponse *lastReply() {
    auto *info = Information::Instance();
    return info && info->GambleResponseInfo().GambleResponse ? &*info->GambleResponseInfo().GambleResponse : nullptr;
}
// A winner record with an empty list counts as no jackpot.
bool jackpotWon() {
    auto *info = Information::Instance();
    return info && info->JackpotWinnerInfo && !info->JackpotWinnerInfo->JPWinnerInfo.empty();
}
// The reply's amounts become the gamble state.
void takeAmounts() {
    auto *g = SlotGlobals::Instance();
    // Without a reply the globals keep the values written for the request.
    if (const GambleResponse *r = lastReply(); r && g) {
        g->gambleAmount = r->gambleAmount;
        g->winAmount = r->winAmount;
    }
}
// The one handler of the next gamble reply; it clears itself before it runs.
void expectReply(void (ButtonActions::*handler)(), ButtonActions *self) {
    // There is one handler slot, so a new handler replaces the old one. GambleRequestWaits keeps
    // the click actions from replacing a handler whose reply is still due.
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    engine::Ref<ButtonActions> ref(self);
    g->OnGambleResponseAction = [ref, handler] {
        if (auto *g = SlotGlobals::Instance()) g->OnGambleResponseAction = nullptr;
        if (auto *b = ref.get()) (b->*handler)();
    };
}
// Writes the request's fields together, so no card, type or round is left over from an earlier
// gamble.
void setGamble(int selectedCard, Money winAmount, int gambleType, int collectType, int gambleRound) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    g->selectedCard = selectedCard;
    g->winAmount = winAmount;
    g->gambleType = gambleType;
    g->collectType = collectType;
    g->gambleRound = gambleRound;
}
} // namespace

std::function<void()> ButtonActions::OnCardGambleCollectClick;
std::function<void(std::function<void()>)> ButtonActions::OnSetUIAfterPartialResponse;
engine::Event<bool> ButtonActions::OnButtonClicked;
engine::Event<> ButtonActions::OnStartTimer;

ButtonActions *ButtonActions::Instance() {
    // Searches again whenever the cached reference is empty, so the instance can be replaced
    // during play.
    if (!g_instance) g_instance = engine::findObjectOfType<ButtonActions>();
    return g_instance.get();
}

// The listener captures this directly, so it must be removed with the stored token in onDisable.
void ButtonActions::onEnable() { collectToken_ = SlotGameUI::OnCollectAction.subscribe([this] { OnCollectClick(); }); }
void ButtonActions::onDisable() { SlotGameUI::OnCollectAction.unsubscribe(collectToken_); }

void ButtonActions::StartSpin() {
    if (auto *m = SlotMachineManagerUI::Instance()) m->StartSlotMachine();
}

void ButtonActions::OnQuickSpinClick() {
    auto *ui = SlotGameUI::Instance();
    if (ui) ui->OnButtonClick();
    // The setting flips before the HUD is refreshed, and it flips even when there is no UI.
    if (auto *g = SlotGlobals::Instance()) g->setIsQuickSpinEnabled(!g->IsQuickSpinEnabled());
    if (ui)
        if (auto *hud = ui->HudController.get()) hud->SetQuickSpinOnOffUI(false);
}

// Stops a second press from overwriting the globals and handler of a request in progress. It
// returns false without game information, so the callers check for that themselves.
bool ButtonActions::GambleRequestWaits() {
    auto *info = Information::Instance();
    if (!info || !info->IsGambleResponseExpected()) return false;
    Debug::LogWarningOnProd("Slots: a gamble request waits for its reply; the action is ignored");
    return true;
}

// ---- Actions ------------------------------------------------------------------------------------

void ButtonActions::OnCardGambleClick() {
    auto *ui = SlotGameUI::Instance();
    auto *info = Information::Instance();
    if (!ui || !info || GambleRequestWaits()) return;
    ui->OnButtonClick();
    // The buttons stay off until OnCardGambleResponseData turns them on again.
    ui->GamblePanelButtonInteraction(false);
    ui->IsCardGambleClicked = true;
    setGamble(0, spinWin(), 1, 0, 0);
    expectReply(&ButtonActions::OnCardGambleResponseData, this);
    info->SendCardGambleRequest();
}

void ButtonActions::OnLadderClick() {
    auto *ui = SlotGameUI::Instance();
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!ui || !info || !g || GambleRequestWaits()) return;
    ui->OnButtonClick();
    ui->IsCardGambleClicked = true;
    // The ladder hides the panel and switches the UI at the click, while the card gamble leaves
    // both to its reply handler.
    if (auto *panel = ui->GamblePanel.get()) panel->setActive(false);
    ui->GamblePanelButtonInteraction(false);
    ui->OnCardGambleClicked(true);
    g->isInstantiated = true;
    setGamble(0, spinWin(), 3, 0, 0);
    expectReply(&ButtonActions::OnLadderResponseData, this);
    info->SendLadderGambleRequest();
}

// Reached from the button and from the OnCollectAction event, so both go through the same check
// for a pending request.
void ButtonActions::OnCollectClick() {
    auto *ui = SlotGameUI::Instance();
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!ui || !info || !g || GambleRequestWaits()) return;
    SoundManager::PlaySound("collectSound");
    OnButtonClicked.raise(false);
    ui->IsCardGambleClicked = true;
    ui->GamblePanelButtonInteraction(false);
    // In round 0 nothing has been gambled yet, so the spin's win is collected; later it is the
    // amount in the globals. With a spin win of 500 and a current winAmount of 1000, round 0 sends
    // 500 and round 1 sends 1000.
    setGamble(0, g->gambleRound == 0 ? spinWin() : g->winAmount, 1, 1, g->gambleRound);
    expectReply(&ButtonActions::OnCollectClickResponseData, this);
    info->SendCardGambleRequest();
}

void ButtonActions::OnPartialCollectClick() {
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!info || !g || GambleRequestWaits()) return;
    SoundManager::PlaySound("collectSound");
    OnButtonClicked.raise(false);
    // The amount is chosen by the old round before the new one is stored: a first partial collect
    // sends the spin's win with round 1. The collect type is 2 here and 1 for a full collect.
    setGamble(0, g->gambleRound == 0 ? spinWin() : g->winAmount, 1, 2, g->gambleRound + 1);
    expectReply(&ButtonActions::OnPartialResponseData, this);
    info->SendCardGambleRequest();
}

// ---- Reply handlers -------------------------------------------------------------------------------

void ButtonActions::CloseAsCollect() {
    auto *ui = SlotGameUI::Instance();
    auto *info = Information::Instance();
    if (!ui || !info) return;
    if (jackpotWon()) {
        ui->DisableCardGambelPanel();
        ui->InstantiateJackPot();
        return;
    }
    // Without GameOver the shown balance stays as it is and the win falls back to the spin's win,
    // but the panel is still reset.
    if (info->GameOver) ui->UpdateAmount(info->GameOver->tableBalance);
    if (auto *hud = ui->HudController.get()) hud->SetWinAmountData(info->GameOver ? info->GameOver->totalWin : spinWin());
    ui->ResetPanelCollectAction();
}

void ButtonActions::OnCardGambleResponseData() {
    auto *ui = SlotGameUI::Instance();
    if (!ui) return;
    if (!lastReply()) {
        Debug::LogWarningOnProd("Slots: the card gamble reply has no GambleResponse; the win is collected");
        CloseAsCollect();
        return;
    }
    cardGamblePrefab = ui->CreateGambleScreen(false);
    OnButtonClicked.raise(false);
    ui->OnCardGambleClicked(true);
    if (auto *panel = ui->GamblePanel.get()) panel->setActive(false);
    ui->GamblePanelButtonInteraction(true);
    // The amounts are taken last, so winAmount still holds the spin's win from the request while
    // the gamble screen is created.
    takeAmounts();
}

void ButtonActions::OnLadderResponseData() {
    auto *ui = SlotGameUI::Instance();
    if (!ui) return;
    if (!lastReply()) {
        Debug::LogWarningOnProd("Slots: the ladder gamble reply has no GambleResponse; the win is collected");
        CloseAsCollect();
        return;
    }
    ui->CreateGambleScreen(true);
    takeAmounts();
}

void ButtonActions::OnCollectClickResponseData() {
    if (OnCardGambleCollectClick) {
        // The hook is emptied before it is called, so it runs once and may install a successor.
        // When one is set, the jackpot and balance steps below are skipped and ending the round is
        // left to it.
        auto slideOut = std::move(OnCardGambleCollectClick);
        OnCardGambleCollectClick = nullptr;
        slideOut();
        return;
    }
    auto *ui = SlotGameUI::Instance();
    auto *info = Information::Instance();
    if (!ui || !info) return;
    if (jackpotWon()) {
        ui->DisableCardGambelPanel();
        ui->InstantiateJackPot();
    } else if (info->GameOver) {
        ui->UpdateAmount(info->GameOver->tableBalance);
        if (auto *hud = ui->HudController.get()) hud->SetWinAmountData(info->GameOver->totalWin);
        ui->ResetPanelCollectAction();
    } else {
        // Neither a balance nor a jackpot: the round must still end rather than wait on a panel.
        Debug::LogWarningOnProd("Slots: the collect reply has neither GameOver nor winners");
        // GameOver is null and there is no jackpot at this point, so this shows the spin's win and
        // resets the panel.
        CloseAsCollect();
    }
}

void ButtonActions::OnPartialResponseData() {
    // Reverses the false raised by OnPartialCollectClick.
    OnButtonClicked.raise(true);
    OnStartTimer.raise();
    if (OnSetUIAfterPartialResponse) {
        // Called through a copy and kept, unlike the collect hook, so it serves later partial
        // collects too.
        auto update = OnSetUIAfterPartialResponse;
        update(nullptr);
    }
}

} // namespace Casino::Slots

using Casino::Slots::ButtonActions;
// Only the click actions are registered by name; the reply handlers are reached through
// expectReply.
ENGINE_REGISTER_COMPONENT(ButtonActions, "Casino.Slots.ButtonActions") {
    t.method("StartSpin", &ButtonActions::StartSpin);
    t.method("OnQuickSpinClick", &ButtonActions::OnQuickSpinClick);
    t.method("OnCardGambleClick", &ButtonActions::OnCardGambleClick);
    t.method("OnLadderClick", &ButtonActions::OnLadderClick);
    t.method("OnCollectClick", &ButtonActions::OnCollectClick);
    t.method("OnPartialCollectClick", &ButtonActions::OnPartialCollectClick);
}
