/*
 * Declares the panel that turns a winning number into texts, colours and bet cells. The public
 * references are the scene objects and prefabs it draws with; the stored number, cell list and
 * combination map carry state between its methods. Event tokens are held from onEnable to
 * onDisable.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Casino::SliderGames::Roulette {

class RouletteNumbersView;
class RouletteTableController;
class SelectedNumberCell;

// The full wheel's result panel: the winning number's properties, the numbers covered, the outside
// bets held and a small wheel showing the winning pocket.
class SpinResultPanelView : public engine::Component {
public:
    struct Label {
        // Empty text makes the cell show a colour instead.
        const char *text;
        const char *key;   // null: shown as it is
    };

    engine::Ref<engine::ui::Text> evenOrOddText, dozenText, eighteenResultText;
    engine::Ref<engine::ui::Image> blackOrRedImage;
    engine::Color redColor{0.8f, 0.1f, 0.1f, 1};
    std::shared_ptr<engine::Prefab> individualObject, combinationObject;
    engine::Ref<engine::GameObject> leftScrollContent, middleScrollContent, rightScrollContent;
    // Cells built for the current result; ResetSpinResultText destroys their objects and empties
    // the list.
    std::vector<engine::Ref<SelectedNumberCell>> selectedNumberObjects;
    // Keyed by table cell, starting at 39.
    std::map<std::int32_t, engine::Ref<RouletteNumbersView>> combinationDict;
    engine::Ref<RouletteTableController> tableController;
    // Stays -1 until the first result; it survives ResetSpinResultText, and a language change
    // redraws the texts from it.
    std::int32_t resultedNumber = -1;
    // Scratch value for the cell being built, so after a pass it reflects the last one only.
    bool canEnableGlow = false;
    engine::Ref<engine::GameObject> ballObj, ballTransform, wheelTransform;

    static const std::vector<std::pair<std::int32_t, Label>> &leftCombinationMessageDict();
    static const std::vector<std::pair<std::int32_t, Label>> &rightCombinationMessageDict();
    static bool IsRed(std::int32_t number);

    void UpdateSpinResultText(std::int32_t number);
    void ResetSpinResultText();
    void SetSelectedNumbersViewOnResultPanel();
    void SetCombinationViewOnResultPanel();
    void UpdateResultText();
    void DisableBall();
    void ShowWinningNumberOnWheel(std::int32_t number);
    static std::string GetLocalizedValue(const Label &label);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void SetCombinationCellView(std::int32_t cell, const Label &label, engine::GameObject *parent);
    std::uint64_t tokens_[4] = {0, 0, 0, 0};
    bool subscribed_ = false;
};

} // namespace Casino::SliderGames::Roulette
