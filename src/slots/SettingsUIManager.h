#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/Sprite.h"

namespace engine::ui {
class Button;
} // namespace engine::ui

namespace Casino::Slots {

// The slot settings menu: one screen at a time slides in from the right over the machine while the
// one it replaces slides out to the left. It also owns the deposit popup.
class SettingsUIManager : public engine::Component {
public:
    enum class SETTINGS_SCREEN { NONE = 0, BACK = 1, PAYTABLE = 2, BET_SETTINGS = 3, AUTO_SPIN = 4, SETTINGS = 5, HELP = 6,
                                 DEPOSIT = 7 };

    static SettingsUIManager *Instance();

    SETTINGS_SCREEN previousScreen = SETTINGS_SCREEN::NONE;
    SETTINGS_SCREEN selectedScreen = SETTINGS_SCREEN::NONE;
    engine::Ref<engine::GameObject> canvasRect;
    engine::Ref<engine::GameObject> prefabObj;
    std::shared_ptr<engine::Prefab> gameRule;
    std::shared_ptr<engine::Prefab> payTablePrefab, betSettingsPrefab, autoSpinPrefab, settingsPrefab, DepositPopUpPrefab;
    std::vector<std::shared_ptr<engine::Prefab>> gameRules;
    bool isTweening = false;
    std::shared_ptr<engine::Sprite> autospin_select, betmax_select, paytable_select, settings_select, Back_select,
        btn_select, info_select;
    engine::Ref<engine::GameObject> rect;
    engine::Ref<engine::GameObject> previousObj;
    float tweenTime = 0.3f;
    engine::Ref<engine::GameObject> depositPopUp;
    float fDefaulthWidthOrHeight = 0.5f, fModifiedWidthOrHeight = 0.15f;

    void GoToScreen();
    void playPrefabInAnim();
    void playPrefabOutAnim();
    void SetPrefabRectAndPlayInAnimation(engine::GameObject *_prefabObj);
    void IsTweeningInProgress() { isTweening = false; }
    void DestroySettingsGameObj();
    void OnAutoSpinFeatureChecked();
    void GetPotraitGameRulesPrefab();
    void InstantiateGameRulesPrefab();

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Routine startTransition();
    // The rules page of the current title variant, or null (logged).
    std::shared_ptr<engine::Prefab> rulesOfCurrentGame() const;
    engine::GameObject *placeUnderCanvas(const engine::Prefab &prefab);
    void applyRules(engine::GameObject *page) const;
    std::uint64_t portraitToken_ = 0;
    bool subscribed_ = false;
};

// The tab bar inside each menu screen.
class SettingsUIHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Button> paytableButton, backButton, betSettingsButton, autospinButton, settingsButton,
        helpButton, depositButton;
    engine::Ref<SettingsUIManager> settingsManagerRef;

    void PayTableAction();
    void BetSettingsAction();
    void AutoSpinAction();
    void SettingsAction();
    void HelpAction();
    void BackButtonAction();
    void DepositAction();

protected:
    void start() override;

private:
    void open(SettingsUIManager::SETTINGS_SCREEN screen, const char *state);
};

// The deposit popup's Yes and No.
class DepositUIHandler : public engine::Component {
public:
    void OnDepositPopUpBtnClick(bool doDeposit);
};

} // namespace Casino::Slots
