/*
 * Fills the roulette result panel when the wheel stops and drives the small wheel that shows the
 * winning pocket. UpdateSpinResultText clears the last result, stores the number, then builds the
 * covered-number cells, the outside-bet cells and the text lines from it. A language change reruns
 * only the text step, which reads the stored number again. The table controller found in start
 * supplies the bets and the number lists, so no cells are built without it. The ball and small
 * wheel follow two events of SliderWheelPanelView.
 */
#include "sliderroulette/SpinResultPanelView.h"

#include <algorithm>

#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "engine/tween/Tweens.h"
#include "services/ExtensionMethods.h"
#include "services/LanguageSelectManager.h"
#include "services/LocalizationIdentifier.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/RouletteNumbersView.h"
#include "sliderroulette/RouletteTableController.h"
#include "sliderroulette/RouletteWheel.h"
#include "sliderroulette/SelectedNumberCell.h"
#include "sliderroulette/SliderWheelPanelView.h"

namespace Casino::SliderGames::Roulette {

namespace {
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
} // namespace

// Cells 49 and 50 have empty text, which SetCombinationCellView takes as a request for a colour
// instead of words. List order is the order in which cells are added.
const std::vector<std::pair<std::int32_t, SpinResultPanelView::Label>> &SpinResultPanelView::leftCombinationMessageDict() {
    static const std::vector<std::pair<std::int32_t, Label>> v = {
        {47, {"ODD", "left_bet_buttons_47"}}, {48, {"EVEN", "left_bet_buttons_48"}}, {49, {"", nullptr}}, {50, {"", nullptr}}};
    return v;
}

const std::vector<std::pair<std::int32_t, SpinResultPanelView::Label>> &SpinResultPanelView::rightCombinationMessageDict() {
    static const std::vector<std::pair<std::int32_t, Label>> v = {
        {39, {"1st\n2 to 1", "resultpannel_1st2_1"}}, {40, {"2nd\n2 to 1", "resultpannel_2st2_1"}},
        {41, {"3rd\n2 to 1", "resultpannel_3st2_1"}}, {42, {"1st 12", "left_bet_buttons_42"}},
        {43, {"2nd 12", "left_bet_buttons_43"}},      {44, {"3rd 12", "left_bet_buttons_44"}},
        {45, {"1-18", nullptr}},                      {46, {"19-36", nullptr}}};
    return v;
}

bool SpinResultPanelView::IsRed(std::int32_t n) {
    static const std::int32_t red[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    return std::find(std::begin(red), std::end(red), n) != std::end(red);
}

std::string SpinResultPanelView::GetLocalizedValue(const Label &label) {
    return label.key ? ExtensionMethods::GetLocalizedValue(label.key) : std::string(label.text);
}

// Table views are numbered from cell 39: index 0 becomes 39 and index 8 becomes 47. The map later
// tells whether an outside bet covers the winning number.
void SpinResultPanelView::start() {
    if (GameUI *ui = GameUI::Instance()) tableController = ui->tableController;
    combinationDict.clear();
    if (auto *table = tableController.get())
        for (std::size_t i = 0; i < table->combinationNumberView.size(); ++i)
            combinationDict[39 + static_cast<std::int32_t>(i)] = table->combinationNumberView[i];
}

void SpinResultPanelView::onEnable() {
    // Subscribing twice would overwrite the tokens and leave the first handlers with no way to be
    // removed, though they capture this.
    if (subscribed_) return;
    tokens_[0] = RouletteWheel::OnRouletteWheelStopped.subscribe([this](std::int32_t n) { UpdateSpinResultText(n); });
    tokens_[1] = SliderWheelPanelView::OnDisableBall.subscribe([this] { DisableBall(); });
    tokens_[2] = SliderWheelPanelView::OnShowWinNumberOnWheel.subscribe([this](std::int32_t n) { ShowWinningNumberOnWheel(n); });
    tokens_[3] = LanguageSelectManager::OnLanguageChange.subscribe([this] { UpdateResultText(); });
    subscribed_ = true;
}

void SpinResultPanelView::onDisable() {
    if (!subscribed_) return;
    RouletteWheel::OnRouletteWheelStopped.unsubscribe(tokens_[0]);
    SliderWheelPanelView::OnDisableBall.unsubscribe(tokens_[1]);
    SliderWheelPanelView::OnShowWinNumberOnWheel.unsubscribe(tokens_[2]);
    LanguageSelectManager::OnLanguageChange.unsubscribe(tokens_[3]);
    subscribed_ = false;
}

// Leaves resultedNumber alone; UpdateSpinResultText sets it next. Cells already gone are skipped,
// and the list is emptied so no stale references remain.
void SpinResultPanelView::ResetSpinResultText() {
    for (auto *t : {evenOrOddText.get(), dozenText.get(), eighteenResultText.get()})
        if (t) t->text.clear();
    if (blackOrRedImage) blackOrRedImage->color = engine::Color::white();
    for (auto &e : selectedNumberObjects)
        if (e) engine::destroy(e->gameObject());
    selectedNumberObjects.clear();
}

void SpinResultPanelView::UpdateSpinResultText(std::int32_t number) {
    ResetSpinResultText();
    // Stored before any cell is built, because both cell builders compare against it to choose the
    // glow.
    resultedNumber = number;
    SetSelectedNumbersViewOnResultPanel();
    SetCombinationViewOnResultPanel();
    UpdateResultText();
}

void SpinResultPanelView::SetSelectedNumbersViewOnResultPanel() {
    auto *table = tableController.get();
    if (!table || !individualObject || !middleScrollContent) return;
    // Sorts the table's own list in place, so the new order is visible to the table as well.
    std::sort(table->totalNumbersCovered.begin(), table->totalNumbersCovered.end());
    for (auto n : table->totalNumbersCovered) {
        engine::GameObject *go = engine::instantiate(*individualObject, middleScrollContent.get());
        auto *entry = go ? go->getComponent<SelectedNumberCell>() : nullptr;
        if (!entry) continue;
        // Zero is tested first: IsRed is false for it, so it would otherwise come out black.
        engine::Color c = n == 0 ? kGreen : IsRed(n) ? redColor : kBlack;
        canEnableGlow = n == resultedNumber;
        entry->SetIndividualView(std::to_string(n), c, canEnableGlow);
        selectedNumberObjects.emplace_back(entry);
    }
}

void SpinResultPanelView::SetCombinationViewOnResultPanel() {
    for (auto &[cell, label] : leftCombinationMessageDict()) SetCombinationCellView(cell, label, leftScrollContent.get());
    for (auto &[cell, label] : rightCombinationMessageDict()) SetCombinationCellView(cell, label, rightScrollContent.get());
}

void SpinResultPanelView::SetCombinationCellView(std::int32_t cell, const Label &label, engine::GameObject *parent) {
    auto *table = tableController.get();
    if (!table || !combinationObject || !parent) return;
    // Only a bet that holds chips gets a cell; a missing entry and an empty chip list count the
    // same.
    auto held = table->chipObjectsDict.find(cell);
    if (held == table->chipObjectsDict.end() || held->second.empty()) return;
    engine::GameObject *go = engine::instantiate(*combinationObject, parent);
    auto *entry = go ? go->getComponent<SelectedNumberCell>() : nullptr;
    if (!entry) return;
    auto view = combinationDict.find(cell);
    // Glows when the bet's own number list contains the result: with 17 drawn, cell 43 lights if
    // its view lists 17. A cell with no view is still shown, without glow.
    canEnableGlow = view != combinationDict.end() && view->second &&
                    std::find(view->second->selectedNumbers.begin(), view->second->selectedNumbers.end(),
                              resultedNumber) != view->second->selectedNumbers.end();
    std::optional<engine::Color> colour;
    // A colour is passed only for the empty labels, red for 49 and black for 50; the others leave
    // it unset.
    if (label.text[0] == '\0') colour = cell == 49 ? redColor : kBlack;
    entry->SetCombinationView(GetLocalizedValue(label), canEnableGlow, colour);
    if (label.key && entry->numberText) {
        auto *tag = entry->numberText->gameObject()->getComponent<LocalizationIdentifier>();
        // Added only when the text object has none, so that it does not carry two.
        if (!tag) tag = entry->numberText->gameObject()->addComponent<LocalizationIdentifier>();
        tag->keyId = label.key;
        tag->mText = entry->numberText.get();
    }
    selectedNumberObjects.emplace_back(entry);
}

void SpinResultPanelView::UpdateResultText() {
    std::int32_t n = resultedNumber;
    // Zero belongs to no dozen or half and is not shown as even, and -1 means no spin yet, so both
    // leave the texts as they are. For 17 the lines read odd, 13-24 and 1-18, with a black image.
    if (n <= 0) return;
    if (evenOrOddText) evenOrOddText->text = ExtensionMethods::GetLocalizedValue(n % 2 ? "left_bet_buttons_47" : "left_bet_buttons_48");
    if (dozenText) dozenText->text = n < 13 ? "1-12" : n < 25 ? "13-24" : "25-36";
    if (eighteenResultText) eighteenResultText->text = n < 19 ? "1-18" : "19-36";
    if (blackOrRedImage) blackOrRedImage->color = IsRed(n) ? redColor : kBlack;
}

void SpinResultPanelView::DisableBall() {
    if (ballObj) ballObj->setActive(false);
    for (auto *go : {ballTransform.get(), wheelTransform.get()})
        if (go) go->transform().setLocalEulerAngles({0, 0, 0});
}

void SpinResultPanelView::ShowWinningNumberOnWheel(std::int32_t number) {
    auto &order = RouletteWheel::NUMBERS_37;
    auto it = std::find(order.begin(), order.end(), number);
    int a = it == order.end() ? -1 : static_cast<int>(it - order.begin());
    // One pocket spans 360/37, about 9.73 degrees, so the pocket at index 10 sits at about 97.3.
    float x = 360.f / 37.f * static_cast<float>(a);
    for (auto *go : {ballTransform.get(), wheelTransform.get()})
        if (go) go->transform().setLocalEulerAngles({0, 0, x});
    if (ballObj) ballObj->setActive(true);
    if (auto *ring = wheelTransform.get()) {
        // Ball and ring start at the same angle; the ring then turns to 360 minus that angle over
        // 2.2 seconds, about 262.7 for index 10.
        float current = ring->transform().localEulerAngles().z;
        engine::tween::localRotate(ring->transform(), {0, 0, 360.f - current}, 2.2f,
                                   engine::tween::RotateMode::FastBeyond360);
    }
}

// The cell list, the combination map and the table controller are not registered; start and the
// cell builders fill them at run time.
ENGINE_REGISTER_COMPONENT(SpinResultPanelView, "Casino.SliderGames.Roulette.SpinResultPanelView") {
    t.field("evenOrOddText", &SpinResultPanelView::evenOrOddText);
    t.field("dozenText", &SpinResultPanelView::dozenText);
    t.field("eighteenResultText", &SpinResultPanelView::eighteenResultText);
    t.field("blackOrRedImage", &SpinResultPanelView::blackOrRedImage);
    t.field("redColor", &SpinResultPanelView::redColor);
    t.field("individualObject", &SpinResultPanelView::individualObject);
    t.field("combinationObject", &SpinResultPanelView::combinationObject);
    t.field("leftScrollContent", &SpinResultPanelView::leftScrollContent);
    t.field("middleScrollContent", &SpinResultPanelView::middleScrollContent);
    t.field("rightScrollContent", &SpinResultPanelView::rightScrollContent);
    t.field("ballObj", &SpinResultPanelView::ballObj);
    t.field("ballTransform", &SpinResultPanelView::ballTransform);
    t.field("wheelTransform", &SpinResultPanelView::wheelTransform);
}

} // namespace Casino::SliderGames::Roulette
