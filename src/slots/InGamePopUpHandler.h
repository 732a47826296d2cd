#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace Casino::Slots {

enum class InGamePopUpType : std::int32_t {
    FreeSpinTrigger = 0,
    Tally = 1,
    FreeSpinReTrigger = 2,
    BonusFreeSpins = 3,
    PickaFeatureTrigger = 4,
    PickaFeatureFreeSpins = 5
};

// The one-button popup every slot feature uses to tell the player what happened; filled by type,
// and its OK leads on to the feature's next step.
class InGamePopUpHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> trigger, tally, winText, winAmountText, PickaFeatureFreeSpinsText,
        PickaFeatureMultiplierText, ButtonText;
    engine::Ref<engine::GameObject> pickaFeatureTrigger, pickaFeatureFreeSpins;
    bool bDoingFreeGame = false;
    InGamePopUpType popupType = InGamePopUpType::FreeSpinTrigger;

    void UpdateTextInGamePopUp(const std::string &text, InGamePopUpType type, bool doingFreeGame);
    // The button: the popup goes first, so that its action may open the next one.
    void OkButtonAction();

protected:
    void onEnable() override;
};

} // namespace Casino::Slots
