// The game screen's side of the gamble: the choice panel after the first line of a manual win, its
// automatic collect, and the card and ladder screens' creation, resumption and close.
#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screen/DeviceResolution.h"
#include "services/Debug.h"
#include "slots/ButtonActions.h"
#include "slots/Information.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/ScreenHelpers.h"
#include "slots/SlotHUDController.h"
#include "slots/SlotMachineManagerUI.h"

namespace Casino::Slots {

using screen::setActive;

namespace {
void setInteractable(const engine::Ref<engine::ui::Button> &b, bool on) {
    if (auto *button = b.get()) button->interactable = on;
}
} // namespace

// The gamble needs a plain manual round: one spinning automatically, running or triggering free
// spins, or still being set up from an unfinished game is refused. Even then the record must
// enable it and the total win must be above 0, since there is otherwise nothing to stake.
bool SlotGameUI::IsGambleOffered() const {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (!g || !info || !g->IsGambleFeatureAvaliable || info->IsUnfinishedGameSetup) return false;
    if (g->IsAutoSpinning || g->IsDoingFreeSpin || g->IsDoingBonusFreeSpin || g->IsFreeSpinTriggered) return false;
    return info->GambleDetails && info->GambleDetails->isGambleEnabled &&
           info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount > 0;
}

// Runs one of two endings: with the gamble enabled it opens the offer and drops the pending
// balance update, otherwise it closes the panel and writes balance and win to the screen. While
// bFeatureEnabled is set, another feature or offer holds the screen and nothing changes.
void SlotGameUI::CheckCardGambleFeature() {
    if (bFeatureEnabled) return;
    auto *info = Information::Instance();
    if (!info) return;
    if (info->GambleDetails && info->GambleDetails->isGambleEnabled) {
        bUpdatebalance = false;
        ShowCardGamble();
        return;
    }
    // With jackpot winners present the method leaves early, so bUpdatebalance keeps its value and
    // a later call can still do the update.
    if (info->JackpotWinnerInfo && !info->JackpotWinnerInfo->JPWinnerInfo.empty()) return;
    DisableCardGambelPanel();
    // The flag makes the update happen once. This matters during free spins, where
    // SetWinAmountData adds the win to a running total and a second call would count it twice.
    if (!bUpdatebalance) return;
    if (info->GameOver) UpdateAmount(info->GameOver->tableBalance);
    if (auto *hud = HudController.get()) hud->SetWinAmountData(info->SpinResponseInfo().SlotGameResult.totalSlotWinAmount);
    bUpdatebalance = false;
}

void SlotGameUI::ShowCardGamble() {
    EnableCardGambelPanel();
    // Read after EnableCardGambelPanel has raised the number, so it names this offer. If offer 1
    // is followed by offer 2 within five seconds, the first timer compares 1 with 2 and does
    // nothing.
    unsigned offer = gambleOffer_;
    startRoutine(QueueAction(5.f, [this, offer] {
        if (offer != gambleOffer_) return;
        // Collects for a player who chose nothing in five seconds. If a choice was made, or the
        // feature has already ended, the timer only clears the click flag.
        if (!IsCardGambleClicked && bFeatureEnabled) OnCollectAction.raise();
        else IsCardGambleClicked = false;
    }));
}

void SlotGameUI::EnableCardGambelPanel() {
    unsigned offer = ++gambleOffer_;
    bFeatureEnabled = true;
    // A choice made before this offer (a menu opened during the spin) must not stand for this one.
    IsCardGambleClicked = false;
    setActive(GamblePanel, true);
    GamblePanelButtonInteraction(true);
    setActive(ButtonsPanel, false);
    // The message text is swapped for the gamble info one second later, and only if this offer is
    // still the current one and still open.
    startRoutine(QueueAction(1.f, [this, offer] {
        if (offer != gambleOffer_ || !bFeatureEnabled) return;
        if (auto *t = displayTMPText.get()) {
            t->setEnabled(false);
            t->text.clear();
        }
        setActive(GambleInfoPanel, true);
    }));
}

void SlotGameUI::DisableCardGambelPanel() {
    setActive(GamblePanel, false);
    setActive(GambleInfoPanel, false);
    setActive(ButtonsPanel, true);
    // During auto-spin the spin buttons panel keeps its position; otherwise it is moved back here.
    if (auto *g = SlotGlobals::Instance(); g && !g->IsAutoSpinning) ChangeSpinButtonsPanelTransformPosition(850, true);
}

void SlotGameUI::GamblePanelButtonInteraction(bool interactable) {
    setInteractable(cardGambleButton, interactable);
    setInteractable(ladderGambleButton, interactable);
    setInteractable(gamblePanelCollectButton, interactable);
}

// Clears the win presentation only when asked to and only after a gamble choice was marked.
// LoadMenu passes false, so opening a menu leaves the pay lines in place.
void SlotGameUI::OnCardGambleClicked(bool doRemovePayline) {
    if (!doRemovePayline || !IsCardGambleClicked) return;
    ResetSpinBaseVariable();
    RemoveAllPayLinesAndGlow();
    SetStaticSymbolTo(true);
}

void SlotGameUI::OnCardGambleDestroyed() {
    ResetSpinBaseVariable();
    ResetPanelCollectAction();
}

// Returns null when the template is missing, after the win has already been collected, so callers
// must accept a null screen.
engine::GameObject *SlotGameUI::CreateGambleScreen(bool ladder) {
    const auto &prefab = ladder ? ladderGamblePrefab : cardGamblePrefab;
    if (!prefab) {
        Debug::LogErrorOnProd(std::string("Slots: no ") + (ladder ? "ladder" : "card") +
                              " gamble template; the gamble is collected");
        ButtonActions::CloseAsCollect();
        return nullptr;
    }
    return engine::instantiate(*prefab, mainCanvas.get());
}

void SlotGameUI::SetReelsVisible(bool visible) {
    if (auto *machine = slotMachineManagerUI.get()) machine->gameObject()->setActive(visible);
}

void SlotGameUI::UnFinishedGambleFeature() {
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    auto *actions = ButtonActions::Instance();
    if (!g || !info) return;
    const auto &reply = info->GambleResponseInfo().GambleResponse;
    // An absent reply reads as 0 and ends in the warning branch, so the branches for 1 and 3 can
    // dereference the reply.
    int identifier = reply ? reply->extendedAttributes.GambleIdentifier : 0;
    if (identifier == 1) {
        engine::GameObject *screen = CreateGambleScreen(false);
        if (actions) actions->cardGamblePrefab = screen;
        ButtonActions::OnButtonClicked.raise(false);
        g->gambleType = 1;
        g->gambleRound = reply->currGambleRound;
    } else if (identifier == 3) {
        CreateGambleScreen(true);
        g->gambleRound = reply->currGambleRound;
        g->gambleType = 3;
    } else {
        Debug::LogWarningOnProd("Slots: the unfinished gamble names no card or ladder gamble (" +
                                std::to_string(identifier) + ")");
    }
    // Stake and win come from the reply because a resumed gamble has no preceding choice in this
    // session to supply them.
    if ((identifier == 1 || identifier == 3) && reply) {
        g->gambleAmount = reply->gambleAmount;
        g->winAmount = reply->winAmount;
        // The resumed machine was made ready; no spin may start beside the gamble screen.
        setActive(ButtonsPanel, false);
        OnButtonInteraction(false, true, false);
    }
    auto *res = Casino::Utilities::DeviceResolution::Instance();
    // Half the landscape width plus 200 is the panel's new position: a width of 1920 gives 1160,
    // and without a resolution object the result is 200.
    float width = res ? res->ScreenWidthInLandscape() : 0.f;
    ChangeSpinButtonsPanelTransformPosition(width * 0.5f + 200, false);
    // Marks the choice as made, so a collect timer that is still running for the current offer
    // clears the flag instead of collecting.
    IsCardGambleClicked = true;
    g->collectType = 0;
    g->selectedCard = 0;
}

} // namespace Casino::Slots
