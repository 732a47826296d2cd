#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Casino::SliderGames::Roulette {

class RouletteTableController;

// The wheel view's end of a round: the result panel, the feature panel with New game, Double & spin
// and Rebet & spin, the balance at the stop and the round's end states.
class SliderWheelPanelView : public engine::Component {
public:
    static constexpr float kGameStateDelay = 0.5f;

    static engine::Event<> OnDisableBall;
    static engine::Event<std::int32_t> OnShowWinNumberOnWheel;

    engine::Ref<engine::GameObject> spinResultPanel, featuresPanelObject, buttonaPanelTrans, doubleSpinTrans,
        rebetSpinTrans, winAmountDisplayObject;
    engine::Ref<RouletteTableController> tableController;
    float tweenDuration = 0.2f;
    float targetScaleValue = 0;

    void SetSpinResultPanelView(float scaleValue, std::int32_t winningNumber);
    void OnSpinStop(std::int32_t number);
    void SetFeatureButtonsView(float scaleValue);
    void SendGameStateEvents();
    // Sends the last round's end states now when they are still due.
    void FlushGameStateEvents();
    void SetFeaturesPanelDefaultParent();
    void EnableChipObjects();
    void DiableCoinGlowAnimation();

    void OnNewGameButtonAction();
    void OnDoubleSpinButtonAction();
    void OnRebetAndSpinButtonAction();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void Respin(bool single);
    std::uint64_t stopToken_ = 0;
    bool subscribed_ = false;
};

} // namespace Casino::SliderGames::Roulette
