// The game screen's side of the bonus free-spin offers: the offer panel at the start, the mode
// while an offer is played, its ticker, its end and a resumed offer game.
#include <algorithm>

#include "engine/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/GameManager.h"
#include "services/Debug.h"
#include "slots/InGamePopUpHandler.h"
#include "slots/BonusFreeSpin.h"
#include "slots/Information.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotHUDController.h"

namespace Casino::Slots {

namespace {
// Takes the game screen through a bonus free-spin offer: opening the offer panel, playing an
// offer, and leaving or resuming it. SetBonusFreeSpins is the centre: its first mode starts the
// offer at the current index and sends the request, its second shows the figures of the latest
// reply and opens the result popup once the spins are used up. ContinueToClick then clears the
// mode and asks for a reload. A resumed game sets its flags in OnUnfinishedBonusFreeSpins and
// shows its figures through ShowUnfinishedBFSTicker. The flags and the offer index are kept in
// SlotGlobals, the offers and replies in Information.
void setText(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->text = s;
}
void setInteractable(const engine::Ref<engine::ui::Button> &b, bool on) {
    if (auto *button = b.get()) button->interactable = on;
}
} // namespace

void SlotGameUI::InstantiateBonusFreeSpin() {
    auto *info = Information::Instance();
    if (!info || info->BonusFreeSpinResponse().bonusSpins.empty()) {
        Debug::LogWarningOnProd("Slots: the stored bonus offers hold no offer; no offer panel");
        return;
    }
    if (!BonusFreeSpinPrefab) {
        Debug::LogErrorOnProd("Slots: no offer panel template; the bonus offers are not shown");
        return;
    }
    if (auto *panel = engine::instantiate(*BonusFreeSpinPrefab, mainCanvas.get())) panel->setName("BonusFreeSpin");
}

void SlotGameUI::SetBonusFreeSpins(bool bInitialize, bool bTickerEnable) {
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!info || !g) return;
    auto *ticker = BFSTickerPanel.get();
    // Without a ticker panel this does nothing, so the request and the result popup below still go
    // ahead on a screen that lacks one.
    auto show = [ticker](std::int32_t available, std::int32_t total, Money won) {
        if (!ticker) return;
        if (auto *gauge = ticker->CircleHole.get()) gauge->fillAmount = BonusFreeSpinHander::Gauge(available, total);
        setText(ticker->NumberOfFreeSpin, std::to_string(available));
        setText(ticker->BFSTotalWinAmount, BonusFreeSpinHander::AmountText(won));
    };
    if (bInitialize) {
        const bonusSpins *offer = info->GetCurrentBonusSpins();
        // An index that finds no offer ends the call here: no request is sent, and the buttons and
        // the ticker stay as they were.
        if (!offer) {
            Debug::LogWarningOnProd("Slots: no bonus offer at index " + std::to_string(g->BonusFreeSpinId));
            return;
        }
        UpdateAmount(g->balanceAmount);
        if (auto *hud = HudController.get()) hud->SetBetAmountData(g->GetTotalBetAmount());
        show(offer->availableSpins, offer->totalSpins, offer->totalWin);
        info->SendBonusFreeSpinsRequest();
    } else if (const auto &details = info->BonusSpinDetailsInfo) {
        show(details->availableSpins, details->totalSpins, details->totalWin);
        // Either sign ends the offer. A reply with 0 of 10 spins available opens the popup even if
        // its completed flag is still false.
        if (details->isBonusSpinsCompleted || details->availableSpins == 0) ShowBonusFreeSpinPopUp(details->totalWin);
    }
    if (ticker) setText(ticker->RemainingText, g->IsDoingBonusWinSpin ? "Win Spins Remaining" : "Free Spins Remaining");
    if (bTickerEnable) {
        OnButtonInteractionDuringBonusFreeSpins(false);
        if (ticker) ticker->gameObject()->setActive(true);
    }
}

void SlotGameUI::OnButtonInteractionDuringBonusFreeSpins(bool bEnable) {
    setInteractable(autoSpinButton, bEnable);
    setInteractable(quickSpinButton, bEnable);
    setInteractable(MenuButton, bEnable);
    if (auto *hud = HudController.get()) hud->OnButtonInteraction(bEnable);
}

void SlotGameUI::ShowBonusFreeSpinPopUp(Money iTotalBFSWin) {
    OpenInGamePopUp(BonusFreeSpinHander::AmountText(iTotalBFSWin), InGamePopUpType::BonusFreeSpins, false);
}

// The offer state is cleared before the reload is requested, and it is cleared even when the
// player has already left the game, in which case no reload is sent.
void SlotGameUI::ContinueToClick() {
    auto *gm = GameManager::instance();
    if (gm) gm->ResetBonusSpinFeature(false);
    if (auto *g = SlotGlobals::Instance()) {
        g->BonusFreeSpinId = -1;
        g->IsDoingBonusFreeSpin = g->IsDoingBonusWinSpin = false;
    }
    if (gm && !Information::GameLeft()) gm->SendReloadGame();
}

void SlotGameUI::OnUnfinishedBonusFreeSpins() {
    auto *info = Information::Instance();
    auto *g = SlotGlobals::Instance();
    if (!info || !g) return;
    // A resumed offer has no index into the offer list. Its figures come from the reply's spin
    // details, which SetBonusFreeSpins reads when called with bInitialize false.
    g->BonusFreeSpinId = -1;
    g->IsDoingBonusFreeSpin = true;
    // The flag arrives as text and may be absent: "True" and "TRUE" count as true, while a missing
    // value becomes empty text and so false.
    std::string winSpin = info->GameInfo().args.extendedAttributes.isWinSpin.value_or("");
    std::transform(winSpin.begin(), winSpin.end(), winSpin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    g->IsDoingBonusWinSpin = winSpin == "true";
    if (auto *hud = HudController.get()) hud->SetBetAmountData(g->GetTotalBetAmount());
    UpdateAmount(g->balanceAmount);
}

void SlotGameUI::ShowUnfinishedBFSTicker() {
    auto *info = Information::Instance();
    // The load message says whether the game was resumed; the model's own flag is spent by then.
    if (info && info->GameInfo().args.hasUnfinishedGame && info->GameInfo().args.isBonusSpinGame)
        SetBonusFreeSpins(false, true);
}

} // namespace Casino::Slots
