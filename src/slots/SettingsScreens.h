#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RegistryFwd.h"
#include "engine/Routine.h"

namespace engine::ui {
class Image;
class ScrollRect;
class Slider;
class Text;
class VerticalLayoutGroup;
} // namespace engine::ui

namespace Casino::Slots {

// The menu's settings screen. Its switches are 0/1 sliders whose change handlers flip the stored
// settings; what the screen sets while it starts is not taken as the player's.
class SettingsPrefabHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> volumeSlider, soundEffectsSlider, ambientEffectsSlider, quickSpinSlider,
        gambleEffectsSlider;
    engine::Ref<engine::ui::Image> volumeImage;
    bool bInputEnabled = false;

    void OnVolumeSliderChanged();
    void VolumeButtonAction();
    void SoundEffectsToggleAction();
    void AmbientEffectsToggleAction();
    void QuickSpinToggleAction();
    void GambleFeatureToggleAction();
    void SetGambleFeatureOnOffOnUI();
    // A tap on a switch's handle flips the switch.
    static void OnSliderHandleClickAction(engine::ui::Slider *slider);
    // The same by the switch's name: "volume", "soundEffects", "ambientEffects", "quickSpin", "gamble".
    void OnSliderHandleClick(const std::string &which);

protected:
    void start() override;

private:
    void showVolumeIcon(bool on);
};

// The menu's bet screen: the bet-per-line slider over the load message's steps applies each step at
// once; its last step turns the max-bet switch on.
class BetSettingsUIHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> betSliderValdisplyText, numofLinesCountVal, betAmountVal, leftNumText, rightNumText;
    engine::Ref<engine::ui::Text> numOfLinesText, betPerLinesText, maxBetText, betAmountText;
    engine::Ref<engine::ui::Slider> betLineSlider, maxBetSlider;
    std::vector<std::int64_t> betSliderDivisionList;
    std::int32_t stopSliderMovementTillStartComplete = 0;

    void OnBetSliderValueChanged();
    void OnMaxBetSliderValueChanged();
    void OnSliderHandleClick() { SettingsPrefabHandler::OnSliderHandleClickAction(maxBetSlider.get()); }
    void SetBetDataOnUI(std::int64_t betData);

protected:
    void start() override;
};

struct PayTableTextData {
    engine::Ref<engine::ui::Text> PayTableValueTxt;
    // The row's pay as a multiple of the total bet.
    double BasePayValue = 0;
    static void describe(engine::RecordBuilder<PayTableTextData> &b);
};

// The paytable: each row's pay at the current total bet, and the bet limits.
class DynamicPayTable : public engine::Component {
public:
    std::vector<PayTableTextData> payTableTextData;
    engine::Ref<engine::ui::Text> minMaxRuleText;

    void SetUpPayTable();

protected:
    void onEnable() override;
};

class GameRuleCell : public engine::Component {
public:
    engine::Ref<engine::GameObject> textTrans, cellTrans;
    engine::Ref<engine::ui::Text> text;
    engine::Vector2 sizeDelta{};
};

// Lays out a rules page once it is shown: cells sized to their texts, the panel grown to hold them.
class GameRulesHandler : public engine::Component {
public:
    engine::Ref<engine::ui::ScrollRect> scrollCanvas;
    std::vector<engine::Ref<GameRuleCell>> ruleCells;
    engine::Ref<engine::ui::VerticalLayoutGroup> layoutGroup;
    engine::Ref<engine::GameObject> contentTrans, panelTrans;
    bool canUpdateWidth = false;
    engine::Vector2 panelSizeDelta{};

protected:
    void start() override;

private:
    engine::Routine layOut();
    void growPanel(float height);
};

// The root of a rules page: its version line and its jackpot section.
class GameRulesUIHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> jackPotRule;
    engine::Ref<engine::ui::Text> versionId;

    void SetJackpotGameRuleTo(bool bEnable);
    void CloseAction();
};

} // namespace Casino::Slots
