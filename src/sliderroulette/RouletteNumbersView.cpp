/*
 * Implements a single bet cell: which number it has, whether a further chip fits its limits, and
 * how it lights up. A press raises the static onBetPlaced event once for each number the cell
 * covers, and the cells whose buttonNumber matches fade their highlight in or out. The limit check
 * is called by the table controller before it records a bet, and the two share the controller's
 * canIncreamentBet flag.
 */
#include "sliderroulette/RouletteNumbersView.h"

#include <charconv>

#include "engine/Registry.h"
#include "engine/tween/UiTweens.h"
#include "roulette/RouletteManager.h"
#include "services/Debug.h"
#include "services/ExtensionMethods.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/MathExtensions.h"
#include "sliderroulette/RouletteTableController.h"

namespace Casino::SliderGames::Roulette {

std::int32_t RouletteNumbersView::CellNumber() const {
    const std::string &name = gameObject()->name();
    std::int32_t v = -1;
    // The whole name has to be used up: "12" gives 12, while "12a" and an empty name give -1.
    auto r = std::from_chars(name.data(), name.data() + name.size(), v);
    return r.ec == std::errc() && r.ptr == name.data() + name.size() ? v : -1;
}

std::int32_t RouletteNumbersView::MessageBetId() const {
    return selectedNumbers.size() == 1 && selectedNumbers[0] == 0 ? ZERO_BET_ID : betId;
}

// The id is the index into the table, and ZERO_BET_ID picks the last entry. Ids outside 0 to 11
// give an empty text.
std::string RouletteNumbersView::GetBetTypeText(std::int32_t id) {
    static const char *const names[] = {"STRAIGHT", "SPLIT",   "STREET",   "CORNER", "SIX LINES", "COLUMN",
                                        "DOZEN",    "RED/BLACK", "ODD/EVEN", "HI/LO",  "BASKET",    "ZERO"};
    return id >= 0 && id < 12 ? names[id] : "";
}

std::string RouletteNumbersView::BetTypeName(std::int32_t type) const {
    // The classic table's localised names, when its controller is in the scenes.
    if (RouletteManager *classic = RouletteManager::Instance()) {
        std::string name = ExtensionMethods::GetLocalizedValue(classic->GetBetTypeLocalizedText(type));
        // An empty translation falls through to our own names.
        if (!name.empty()) return name;
    }
    return GetBetTypeText(type);
}

bool RouletteNumbersView::CanIncreamentBet(std::int64_t betValue, std::int64_t dictSavedValue) {
    GameUI *ui = GameUI::Instance();
    RouletteTableController *table = tableController ? tableController.get() : (ui ? ui->tableController.get() : nullptr);
    if (!ui || !table) return false;
    auto limits = ui->GetMinAndMaxBetLimits(betId);
    // Index 1 is the maximum, so a shorter list means that the bet cannot be judged and is
    // refused.
    if (limits.size() < 2) {
        Debug::LogOnProd("PlexaDebug RVQ :RouletteNumbersView: no limit for bet type " + std::to_string(betId) +
                         ", no bet placed");
        return false;
    }
    std::int64_t maxBet = limits[1];
    std::string message = ExtensionMethods::GetLocalizedValue("you_have_reached_max_bet_text") + "\n" +
                          MathExtensions::ToCurrency(maxBet) + " " + ExtensionMethods::GetLocalizedValue("for_text") +
                          " " + BetTypeName(MessageBetId());
    // The table-wide check reports a refusal through canIncreamentBet, which is read next; its
    // return value is not used.
    table->CheckMaximumBetLimit(betValue);
    if (!table->canIncreamentBet) return false;
    // Reaching the maximum exactly is allowed: with 900 on the cell and a maximum of 1000, 100
    // more passes and 200 does not.
    if (maxBet < betValue + dictSavedValue) {
        ui->CreatBetLimitAlert(false, message, betId);
        table->canIncreamentBet = false;
        return false;
    }
    table->canIncreamentBet = true;
    return true;
}

void RouletteNumbersView::start() {
    if (GameUI *ui = GameUI::Instance()) tableController = ui->tableController;
    if (!subscribed_) {
        highlightToken_ = RouletteTableController::onBetPlaced.subscribe(
            [this](std::int32_t n, bool set) { OnBetReceived(n, set); });
        subscribed_ = true;
    }
}

void RouletteNumbersView::onDestroy() {
    // The event is static and its handler captures this, so the handler must be gone before the
    // cell is.
    if (subscribed_) RouletteTableController::onBetPlaced.unsubscribe(highlightToken_);
    subscribed_ = false;
}

void RouletteNumbersView::SetHighlightView(bool set) {
    // A cell covering 5 and 8 lights the cells with buttonNumber 5 and 8, not itself.
    for (auto n : selectedNumbers) RouletteTableController::onBetPlaced.raise(n, set);
}

void RouletteNumbersView::OnBetReceived(std::int32_t number, bool set) {
    if (number != buttonNumber || !highlightImage) return;
    engine::tween::fade(*highlightImage, set ? 1.f : 0.f, 0.5f);
}

void RouletteNumbersView::onPointerClick(engine::ui::PointerEventData &) {
    GameUI *ui = GameUI::Instance();
    // The same test as for placing a bet, so no highlight appears for a tap that places nothing.
    if (ui && !ui->IsBetPanelOpen()) SetHighlightView(true);
}

void RouletteNumbersView::onPointerUp(engine::ui::PointerEventData &) { SetHighlightView(false); }

void RouletteNumbersView::onPointerExit(engine::ui::PointerEventData &) { SetHighlightView(false); }

ENGINE_REGISTER_COMPONENT(RouletteNumbersView, "Casino.SliderGames.Roulette.RouletteNumbersView") {
    t.field("betId", &RouletteNumbersView::betId);
    t.field("selectedNumbers", &RouletteNumbersView::selectedNumbers);
    t.field("buttonNumber", &RouletteNumbersView::buttonNumber);
    t.field("highlightImage", &RouletteNumbersView::highlightImage);
}

} // namespace Casino::SliderGames::Roulette
