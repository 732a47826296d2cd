#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/GameInfo.h"
#include "sliderroulette/BetLimitResponseInfo.h"
#include "sliderroulette/Information.h"
#include "sliderroulette/SpinResponseInfo.h"

namespace Casino::SliderGames::Roulette {

class RouletteTableController;
class RouletteWheel;
class SliderRouletteChipView;
class SliderWheelPanelView;
class SpinResultPanelView;

// The screen controller: header, chip bar, control buttons, the slide between table and wheel, the
// spin, the alerts and the error dialog, and the balance and win at the stop.
class GameUI : public engine::Component {
public:
    static constexpr float kOpenBarFactor = 0.25f;
    static constexpr float kClosedBarY = -375;

    static GameUI *Instance();
    static void SetInstance(GameUI *ui);

    engine::Ref<RouletteTableController> tableController;
    engine::Ref<RouletteWheel> rouletteWheel36, rouletteWheel12;
    engine::Ref<SliderWheelPanelView> wheelPanelView;
    engine::Ref<SpinResultPanelView> spinResultPanelView;
    std::vector<engine::Ref<SliderRouletteChipView>> betChipsList;
    engine::Ref<SliderRouletteChipView> prevSelectedChipView;
    std::vector<std::shared_ptr<engine::Sprite>> chipSprites;
    std::vector<std::int32_t> currencyList;
    std::vector<BetLimit> _betLimits;
    SpinResponseInfoArgs spinResponseInfoArgs;
    GameInfoArgs gameInfo;
    bool isBetPanelSelected = false;
    bool showLocaltime = true;
    std::string jsonKeyinsufficient_balance_to_play_game_40381 = "minandmax_betlimit_content";
    std::string jsonKeypopup_button_deposit = "popup_button_deposit";

    engine::Ref<engine::ui::Text> headerBalanceText, headerBetText, currencyCodeText, userIDText, localTimeText,
        infoText;
    engine::Ref<engine::ui::Text> minBetLimit36Text, maxBetLimit36Text, minBetLimit12Text, maxBetLimit12Text;
    engine::Ref<engine::GameObject> betLimitPanel, fundsOutTitleObject;
    engine::Ref<engine::ui::Text> betLimitDescriptionText, okayButtonText;
    engine::Ref<engine::ui::Button> betLimitAlertOkayButton, depositeAlertOkayButton, cancelButton;
    engine::Ref<engine::GameObject> betPanelTransform, gameplayUITransform, table12Transform, wheel12Transform,
        bottomHUDTransform, hudsParentObjTransform;
    engine::Ref<engine::GameObject> logo36Object, logo12Object, roulette36Table, roulette12Table, rouletteWheel36Object,
        rouletteWheel12Object, euroRouletteGameRules, miniRouletteGameRules;
    engine::Ref<engine::GameObject> table36TouchBlocker, table12TouchBlocker, topHudBlockerObject;
    engine::Ref<engine::GameObject> bottomHUDObject, undoObject, clearObject;
    // Over the chosen chip of the closed bar: a tap there acts on the chosen chip.
    engine::Ref<engine::GameObject> selectedChipButton;
    engine::Ref<engine::ui::Button> spinButton;
    engine::Ref<engine::ui::Image> soundImage;
    std::shared_ptr<engine::Sprite> soundOnSprite, soundOffSprite;
    engine::Ref<engine::ui::Text> winAmountDisplayText;
    engine::Ref<engine::GameObject> mainCanvas;
    std::shared_ptr<engine::Prefab> errorMessageObject;

    // Arrivals, through Globals.
    void OnGameInfoAvailable();
    void OnBetLimitResponseInfoAvailable();
    void OnSpinResponseInfoAvailable();
    // endsSpin: the error answered the spin request, so the round ends once the dialog is dismissed.
    void OnErrorResponseInfoAvailable(bool endsSpin = false);

    // For the table and the panels.
    std::vector<std::int32_t> GetMinAndMaxBetLimits(std::int32_t betId) const;
    void CreatBetLimitAlert(bool isOutOfFunds, const std::string &message, std::int32_t betId);
    // The table alert that asks the host to reload the game: the round can't end.
    void ShowReloadAlert();
    void PlayBetLimitAnimation(bool maxBetLimitReached);
    void SetControlButtonsView(bool canEnable);
    void EnableBlocker(bool isEnabling);
    // Without a map, the table's bets.
    void StartSpin(const std::optional<BetMap> &map);
    void SetDefaultView();
    void SetBalanceAmount();
    void PlayWheelSpinSound();
    void OnClearButtonAction(bool animate);
    void OnClearAllButtonAction(bool animate);
    void OnClearAllButton() { OnClearAllButtonAction(true); }
    void OnUndoButtonAction();
    void RefreshHeader();
    void SetSpinButtonActive(bool on);
    RouletteWheel *ActiveWheel() const;
    engine::GameObject *ActiveTable() const;
    bool IsBetPanelOpen() const;
    // A round runs from the spin press to New game, Double & spin or Rebet & spin.
    bool IsRoundUnderWay() const { return roundUnderWay_; }
    void EndRound() { roundUnderWay_ = false; }

    // Buttons.
    void OnSpinButtonAction();
    void OnSoundButtonClicked();
    void OnHelpButtonClicked();
    void OnHelpCloseButtonClicked();
    void HomeButtonAction();
    void OnSelectedChipAction();
    void OnMenuButtonClick() {}
    void OnLeftArrowButtonClicked();
    void OnRightArrowButtonClicked();
    void OnBetChipTapped(SliderRouletteChipView *chip);

    // Alert buttons.
    void OnDepositButtonClicked();
    void OnBetLimitAlertButtonAction();
    void CloseButton();
    void OnReloadAlertButtonAction();

    void OnWalletUpdator(std::int64_t balance);
    void UpdateMinMaxText();
    void setSoundState(bool play);
    void SetBetChipsView();
    void OnGameLeft();

    // Plays a clip of the game's bundle by name.
    static void PlaySound(const std::string &name);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void OnBetPanelAction();
    void DisableBetPanel();
    void ChipButtonAction(SliderRouletteChipView *chip);
    void LayoutChipBar();
    void UpdateSelectedChipButton();
    void UpdateClock();
    void openAlert(bool outOfFunds, const std::string &description, const std::string &okText, bool showCancel);
    void clearAlertListeners();
    engine::ui::Text *activeMinText() const;
    engine::ui::Text *activeMaxText() const;
    bool chipValuesUsable() const;

    std::uint64_t languageToken_ = 0, walletToken_ = 0;
    engine::Ref<GameManager> walletSource_;
    bool subscribed_ = false;
    bool hasSpinReply_ = false;
    bool roundUnderWay_ = false;
    engine::TweenPtr barTween_, pulseTween_;
};

} // namespace Casino::SliderGames::Roulette
