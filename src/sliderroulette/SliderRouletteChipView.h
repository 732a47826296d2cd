#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Casino::SliderGames::Roulette {

// One chip of the chip bar; its value is the chip value at its place among its siblings at start.
class SliderRouletteChipView : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectionObject;
    engine::Ref<engine::ui::Image> chipImage;
    engine::Ref<engine::ui::Text> chipAmountText;
    bool _isClicked = false;
    int defaultIndex = 0;

    void OnBetChipButtonAction();
    void SetSelected(bool shown);
};

} // namespace Casino::SliderGames::Roulette
