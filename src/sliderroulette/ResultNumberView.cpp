/*
 * Shows each number on which the wheel stops in a strip of text slots, with a colour and an
 * alignment by kind. While enabled, the component listens to the wheel's stop event. On a table
 * that is not Roulette36 the slots are first filled from the back to the front; after that, and on
 * Roulette36 from the start, the oldest slot is reused at the front.
 */
#include "sliderroulette/ResultNumberView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "sliderroulette/Globals.h"
#include "sliderroulette/RouletteWheel.h"
#include "sliderroulette/SpinResultPanelView.h"

namespace Casino::SliderGames::Roulette {

void ResultNumberView::onEnable() {
    if (subscribed_) return;
    stopToken_ = RouletteWheel::OnRouletteWheelStopped.subscribe([this](std::int32_t n) { UpdateSpinResultTableView(n); });
    subscribed_ = true;
}

void ResultNumberView::onDisable() {
    if (subscribed_) RouletteWheel::OnRouletteWheelStopped.unsubscribe(stopToken_);
    subscribed_ = false;
}

void ResultNumberView::UpdateSpinResultTableView(std::int32_t number) {
    // Destroyed slots go first, because rotate dereferences the last entry without a check.
    resultNumberTextList.erase(std::remove_if(resultNumberTextList.begin(), resultNumberTextList.end(),
                                              [](auto &t) { return !t; }),
                               resultNumberTextList.end());
    if (resultNumberTextList.empty()) return;
    auto *g = Globals::Instance();
    // With a start value of 13 the first result goes to index 12, the next to 11, and so on down
    // to 0; then rotate takes over.
    if (g && !g->isRoulette36 && maxIndexFor12 > 0) {
        --maxIndexFor12;
        auto index = static_cast<std::size_t>(maxIndexFor12);
        if (index < resultNumberTextList.size()) UpdateResultText(*resultNumberTextList[index], number);
        return;
    }
    rotate(number);
}

void ResultNumberView::rotate(std::int32_t number) {
    auto slot = resultNumberTextList.back();
    resultNumberTextList.pop_back();
    UpdateResultText(*slot, number);
    resultNumberTextList.insert(resultNumberTextList.begin(), slot);
    // Keeps the order on screen the same as the order in the list.
    slot->gameObject()->setAsFirstSibling();
}

void ResultNumberView::UpdateResultText(engine::ui::Text &slot, std::int32_t number) const {
    using engine::ui::TextAnchor;
    auto *g = Globals::Instance();
    bool mini = g && !g->isRoulette36;
    // On the smaller table the odd numbers from 1 to 11 are red, so 7 is red and 8 is white.
    bool red = mini ? (number >= 1 && number <= 11 && number % 2 == 1) : SpinResultPanelView::IsRed(number);
    slot.text = std::to_string(number);
    if (number == 0) {
        slot.color = {0, 1, 0, 1};
        slot.alignment = TextAnchor::MiddleCenter;
    } else if (red) {
        slot.color = {1, 0, 0, 1};
        slot.alignment = TextAnchor::MiddleLeft;
    } else {
        slot.color = {1, 1, 1, 1};
        slot.alignment = TextAnchor::MiddleRight;
    }
}

ENGINE_REGISTER_COMPONENT(ResultNumberView, "Casino.SliderGames.Roulette.ResultNumberView") {
    t.field("resultNumberTextList", &ResultNumberView::resultNumberTextList);
    t.field("maxIndexFor12", &ResultNumberView::maxIndexFor12);
}

} // namespace Casino::SliderGames::Roulette
