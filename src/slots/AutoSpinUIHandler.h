#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Toggle.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class Button;
class GridLayoutGroup;
class Slider;
class Text;
class Toggle;
} // namespace engine::ui

namespace Casino::Slots {

// The menu's auto-spin screen: the number of spins, a loss and a win limit typed on a keypad, and
// stop-on-feature. Limits are whole minor units, typed as digits and shown as amounts; each change
// reaches the slot globals at once. OK checks the limits against the bet and leaves the menu, which
// then starts the auto-spin.
class AutoSpinUIHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> spinsSlider;
    engine::Ref<engine::ui::Text> spinSliderValdisplyText, spinSliderLeftTextRef, spinSliderRightTextRef;
    engine::Ref<engine::ui::Toggle> lossLimitToggle, WinLimitToggle, featureTriggerToggle;
    engine::Ref<engine::ui::Text> lossLimitTextRef, WinLimitTextRef, featureTriggerTextRef;
    engine::Ref<engine::GameObject> lossLimitTrans, winLimitTrans;
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::GameObject> spinLossDummyObject, spinWinDummyObject, spinLossObject, spinWinObject;
    engine::Ref<engine::ui::Toggle> LossNotExceedsToggle, WinEqualsOrExceedsToggle;
    engine::Ref<engine::ui::Text> LossLimitRectangleText, WinLimitRectangleText;
    engine::Ref<engine::GameObject> numPanel;
    engine::Ref<engine::ui::GridLayoutGroup> numLayout;
    engine::Ref<engine::ui::Button> numCloseButton;
    engine::Ref<engine::GameObject> referenceTrans, contentRect, viewPortTrans;

    std::int32_t maxSpinCount = 5;
    Money lossLimit = 0;
    Money winLimit = 0;
    bool isFeatureTriggerOn = false;
    std::int32_t maxTextLimit = 8;
    std::int32_t stopSliderMovmntTillStartComplete = 0;
    engine::Vector2 middleAnchor{0.5f, 0.5f};
    engine::Vector2 bottomAnchor{0.5f, 0.f};
    bool isKeypadEnabled = false;
    engine::Ref<engine::GameObject> clickedObject;
    engine::Ref<engine::ui::Toggle> clickedToggle;
    engine::Ref<engine::ui::Text> clickedObjectText;
    // The digits typed so far: the amount in minor units.
    std::string enteredValue;
    Money enteredLimitAmount = 0;
    engine::Vector3 position{};
    engine::Vector2 contentPosOnClick{};
    bool isOrientationChanged = false;

    void OnAutoSpinSliderValueChanged();
    void LossLimitToggleAction(engine::ui::Toggle *toggle);
    void WinLimitToggleAction(engine::ui::Toggle *toggle);
    void FeatureTriggerToggleAction(engine::ui::Toggle *toggle);
    // The same, bound to the screen's own toggles.
    void OnLossToggleChanged() { LossLimitToggleAction(lossLimitToggle.get()); }
    void OnWinToggleChanged() { WinLimitToggleAction(WinLimitToggle.get()); }
    void OnFeatureToggleChanged() { FeatureTriggerToggleAction(featureTriggerToggle.get()); }
    void OnLossLimitClick();
    void OnWinLimitClick();
    void OnNumbersButtonAction(int digit);
    void OnCancelNumberButtonAction();
    void OnClearButtonAction();
    void OnNumOkayClick();
    void OnOkayClick();

    void SetUIForLandScape();
    void SetUIForPotrait();
    void SetSliderDataonUI();
    void SetLastSelectedDataOnUI();
    void OnSpinLossLimit(Money amount);
    void OnSpinWinLimit(Money amount);
    void UpdateLimitValue();
    void OnSpinLimit(engine::GameObject *row);
    void OkayCallBack();
    bool CanStartAutoSpin(bool isLossLimit) const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void openKeypad(bool loss);
    void refuse(engine::GameObject *row, engine::ui::Text *amount);
    void orient(bool landscape);
    std::uint64_t portraitToken_ = 0, landscapeToken_ = 0;
    bool subscribed_ = false;
    bool shaking_ = false;
};

} // namespace Casino::Slots
