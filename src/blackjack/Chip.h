#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
class Image;
} // namespace engine::ui
class AnimationManager;
class Hand;

// A chip: one of the rack's chips (selectable) or a chip of a stack (inert). Amounts are cents.
class Chip : public engine::Component {
public:
    std::int64_t chipAmount = 0;
    engine::Ref<engine::ui::Text> ChipAmt;
    engine::Ref<engine::ui::Image> CoinImage;
    engine::Ref<AnimationManager> chipAnimationReff;
    bool IsClicked = false;
    std::int64_t sideBetAmount = 0;
    std::int64_t perfectPairAmount = 0;
    engine::Ref<Hand> parentHandInstance;
    engine::Ref<engine::GameObject> glowObject;

    // A chip of a stack or in flight: it takes no taps, so the spot under it still does.
    static void MakeInert(engine::GameObject *chip);

    void ChipButtonAction();
    void OnResetClick();
    void UpdateText(const std::string &text);
    void OnReduceHandAmount();

    void awake() override;
    void start() override;
};
