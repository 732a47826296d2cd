#include "slots/SlotHUDController.h"

#include <algorithm>
#include <limits>

#include "engine/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "slots/Information.h"
#include "slots/MathExtensions.h"
#include "slots/SlotConstants.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"

namespace Casino::Slots {

using Casino::Utilities::MathExtensions;

namespace {

void write(const engine::Ref<engine::ui::Text> &t, const std::string &s) {
    if (auto *text = t.get()) text->setText(s);
}

void interactable(const engine::Ref<engine::ui::Button> &b, bool on) {
    if (auto *button = b.get()) button->interactable = on;
}

// Free spins add up their wins in the shared total; the base game shows each win on its own.
bool inFreeSpins(const SlotGlobals &g) { return g.IsDoingFreeSpin; }

// Server amounts: a sum past the range holds at its end instead of wrapping.
std::int64_t addSaturating(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

void SlotHUDController::showWin(std::int64_t amount, bool visible) {
    auto *text = winAmount.get();
    if (!text) return;
    text->setText(MathExtensions::ToCurrency(amount));
    text->setEnabled(visible);
}

void SlotHUDController::SetWalletBalanceData(std::int64_t amount) {
    auto *g = SlotGlobals::Instance();
    if (g && g->IsDoingBonusWinSpin) write(walletAmountText, bfsWinSpins);
    else if (g && g->IsDoingBonusFreeSpin) write(walletAmountText, bfsFreeSpins);
    else write(walletAmountText, MathExtensions::ToCurrency(amount));
}

void SlotHUDController::SetBetAmountData(std::int64_t amount) { write(betAmount, MathExtensions::ToCurrency(amount)); }

void SlotHUDController::SetWinAmountData(std::int64_t amount) {
    auto *g = SlotGlobals::Instance();
    if (g && inFreeSpins(*g)) {
        g->TotalFreeSpinWinAmount = addSaturating(g->TotalFreeSpinWinAmount, amount);
        showWin(g->TotalFreeSpinWinAmount, g->TotalFreeSpinWinAmount > 0);
    } else {
        showWin(amount, amount > 0);
    }
}

void SlotHUDController::ForceUpdateWinAmount(std::int64_t) {
    auto *g = SlotGlobals::Instance();
    if (g && inFreeSpins(*g)) showWin(g->TotalFreeSpinWinAmount, true);
}

void SlotHUDController::UnfinisedUpdateWinAmount(std::int64_t unFinisedWinAmount) {
    auto *g = SlotGlobals::Instance();
    if (!g) return;
    g->TotalFreeSpinWinAmount = addSaturating(g->TotalFreeSpinWinAmount, unFinisedWinAmount);
    showWin(g->TotalFreeSpinWinAmount, true);
}

void SlotHUDController::SetFreeSpinsText(std::int32_t spins) {
    if (!IsNewBetUIPanel) return;
    if (auto *panel = SlotBetUIPanel.get()) write(panel->freeSpinsText, spins == 0 ? "" : std::to_string(spins));
}

void SlotHUDController::OnButtonInteraction(bool brequire) {
    interactable(betButton, brequire);
    if (!IsNewBetUIPanel) return;
    if (auto *panel = SlotBetUIPanel.get()) panel->Buttoninteraction(brequire);
}

void SlotHUDBetUI::Buttoninteraction(bool on) {
    for (auto &b : allButtons) interactable(b, on);
}

void SlotHUDBetUI::IncreaseOrDecreaseBet(const std::string &betType) {
    auto *ui = SlotGameUI::Instance();
    auto *g = SlotGlobals::Instance();
    auto *info = Information::Instance();
    if (ui) ui->OnButtonClick();
    if (!g || !info) return;
    const auto &steps = info->GameInfo().args.positionalParamters;
    auto at = std::find(steps.begin(), steps.end(), g->betPerLineAmount);
    // A bet that is none of the steps has no position to move from.
    if (at != steps.end()) {
        auto index = static_cast<std::size_t>(at - steps.begin());
        if (betType == SlotConstants::INCREASE && index + 1 < steps.size()) ++index;
        else if (betType == SlotConstants::DECREASE && index > 0) --index;
        selectedBetId = static_cast<std::int32_t>(index);
        g->betPerLineAmount = steps[index];
    }
    if (auto *hud = ui ? ui->HudController.get() : nullptr)
        write(hud->betAmount, MathExtensions::ToFloat(g->GetTotalBetAmount()));
}

} // namespace Casino::Slots

using Casino::Slots::SlotHUDBetUI;
using Casino::Slots::SlotHUDController;
ENGINE_REGISTER_COMPONENT(SlotHUDController, "Casino.Slots.SlotHUDController") {
    t.field("infoTextParent", &SlotHUDController::infoTextParent);
    t.field("walletAmountText", &SlotHUDController::walletAmountText);
    t.field("betAmount", &SlotHUDController::betAmount);
    t.field("winAmount", &SlotHUDController::winAmount);
    t.field("betButton", &SlotHUDController::betButton);
    t.field("bfsWinSpins", &SlotHUDController::bfsWinSpins);
    t.field("bfsFreeSpins", &SlotHUDController::bfsFreeSpins);
    t.field("IsNewBetUIPanel", &SlotHUDController::IsNewBetUIPanel);
    t.field("SlotBetUIPanel", &SlotHUDController::SlotBetUIPanel);
}
ENGINE_REGISTER_COMPONENT(SlotHUDBetUI, "Casino.Slots.SlotHUDBetUI") {
    t.field("freeSpinsText", &SlotHUDBetUI::freeSpinsText);
    t.field("allButtons", &SlotHUDBetUI::allButtons);
    t.field("selectedBetId", &SlotHUDBetUI::selectedBetId);
    t.method("IncreaseOrDecreaseBet", &SlotHUDBetUI::IncreaseOrDecreaseBet);
}
