/*
 * Holds what the table screen shows and the calls that change it. BlackJackManager passes the load
 * data to SetGameData first and calls OnStart after that, so start-up code can rely on the data
 * when there was some. During play the same manager pushes new balances, bets, limits and popups
 * in as server replies arrive, while the stored amounts stay here for it to read back. The scene
 * objects are engine::Ref handles, which can be empty, so they need a test before use.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "blackjack/PopUpType.h"
#include "blackjack/TableBetLimitInfo.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"
#include "host/GameInfo.h"

namespace engine::ui {
class CanvasScaler;
class ScrollRect;
class Text;
class Image;
} // namespace engine::ui
class VBJAssetMapper;
class BJGameRules;

// The table screen: chip bar, limits, balance and total bet, result popups, win banner, menu,
// help, sound, clock and layout. Amounts are cents.
class BJUIManager : public engine::Component {
public:
    enum class ThemeType : std::int32_t { Green = 0, Black = 1, Red = 2 };
    // ResolutionFor derives one of these from a width and a height alone and needs no instance;
    // deviceResolution starts as IPAD.
    enum class AspectResolution : std::int32_t { IPAD = 0, IPHONE = 1, IPHONELARGE = 2, ZFOLD = 3 };

    // The result can be null, and BlackJackManager tests it at each use, including after each wait
    // inside a coroutine.
    static BJUIManager *Instance();

    // Scene references.
    engine::Ref<VBJAssetMapper> assetMapper;
    engine::Ref<engine::ui::CanvasScaler> mainCanvas;
    engine::Ref<engine::ui::ScrollRect> tableScrollView;
    engine::Ref<engine::GameObject> backgroundLogo, paysTextObject, pairPaysObject, buttonHolder, chipHolder, minMaxRect;
    engine::Ref<engine::GameObject> bgLandscape, landscapeBottomPannel, portraitBottomPanel;
    // This is a template that BlackJackManager instantiates under the Canvas object for a server
    // error. With none set, the error reply is dropped without a dialog.
    std::shared_ptr<engine::Prefab> errorMessagePopup;
    engine::Ref<engine::GameObject> gamePopUpRef;
    std::vector<engine::Ref<engine::GameObject>> gameLogo;
    std::vector<engine::Ref<BJGameRules>> gameRules;
    std::vector<engine::Ref<engine::GameObject>> tableInfoMaxMin;
    engine::Ref<engine::GameObject> soundButtonObject;
    std::vector<std::shared_ptr<engine::Sprite>> soundToggleImages;
    engine::Ref<engine::GameObject> settingsPanel;   // the settings panel's template
    engine::Ref<engine::GameObject> PlacebetsObj, coinsCollectObj, morePanel, moreButton;
    std::vector<TableBetLimitInfo> tableBetLimitInfo;
    engine::Ref<engine::GameObject> BetLimitPopUps, closeButton;
    engine::Ref<engine::ui::Text> tableInfoTitle, tableInfoMin, tableInfoMax, tableInfoMaxSide, tableInfoValueMaxMin,
        maxMinScrollText, winAmtText, betText, balanceText, timeText;
    engine::Ref<engine::GameObject> maxMinScrollTextParent;
    engine::Ref<engine::ui::Image> gameBgStrip;
    engine::Ref<engine::GameObject> redBlackPairAnimator, coloredPairAnimator, perfectPairAnimator,
        dealerPairAnimator, flushAnimator, straightAnimator, threeOfAKindAnimator, straightFlushAnimator,
        suitedThreeOfAKindAnimator;

    // State.
    GameInfoArgs gameData;
    // A separate flag is needed because gameData is a plain value and cannot itself say whether it
    // was ever filled.
    bool hasGameData = false;
    std::string currencySymbol = "$";
    std::string currencyCode;
    std::int32_t defaultChipIndex = 0;
    std::vector<std::int64_t> PositionalParamters;   // cents, one per shown rack chip
    std::int64_t currentBalance = 0;
    std::int64_t totalBetValue = 0;
    std::int64_t minBetAmount = 0, maxBetAmount = 0, minSideBetAmount = 0, maxSideBetAmount = 0;
    AspectResolution deviceResolution = AspectResolution::IPAD;
    bool IsLandscape = false;
    bool showMinMaxLimitScroll = false;
    std::string dateFormat;
    ThemeType selectedTheme = ThemeType::Green;
    bool isSoundEnableVelvetBJ = false;
    std::string maxMinScrollTextPerHand = "Tap on the spot to place a bet. Min: Max: per hand.";
    // The names come in equal pairs to suit two items per level: level 1 covers items 2 and 3, and
    // both read "Expert Stake".
    std::vector<std::string> StakeName{"Low Stake", "Low Stake", "Expert Stake", "Expert Stake", "VIP Stake", "VIP Stake"};
    std::string _somethingWentWrong = "Oops! Something went wrong.\nPlease press OK button to reload the game.";

    void SetGameData(const GameInfoArgs &args);
    void OnStart();
    void SetTableBetLimits(std::int64_t min, std::int64_t max, std::int64_t sideMin, std::int64_t sideMax);
    void SetTableBetLimits(std::int64_t min, std::int64_t max);
    void StartPlayBets();
    // The stake chooser: row k offers level k (items 2k and 2k + 1 of the stored "ChooseYourLimits").
    void ShowBetLimitPopUp();
    // Applies item n and tells the server; false when the stored levels have no item n.
    bool ApplyStake(std::int32_t itemNo);
    bool SetTableBetLimitsByNumber(std::int32_t itemNo);
    void ShowBetChips();
    // BlackJackManager calls this for a NumberType reply, and only when the load data reported an
    // unfinished game.
    void SetUnfinishedBetLimitInfo(std::int32_t number);
    void ShowMinMaxScrollText(bool showText);
    bool CanPlaceBet(std::int32_t index, std::int64_t betAmount);
    // A restored round passes the sum of its stakes in one call, with setValue false and
    // textValueSet true, rather than one call per bet.
    void UpdateBet(std::int64_t betValue, bool setValue, bool textValueSet);
    std::string GetBetText(std::int64_t cents) const;
    // Takes the new total, not a change. A caller that gives money back must add it to
    // currentBalance first and pass the result.
    void UpdateLatestBalance(std::int64_t balance);
    void OnWalletUpdator(std::int64_t balance);
    // The popup hangs under the given parent; a dealer bust passes the dealer's own object with
    // isDealerHand true and the last two flags false.
    void ShowPopUp(PopUpType popUpType, const std::string &text, engine::GameObject *parent, bool isDealerHand,
                   bool bDoAutoClose, bool bInsuranceLost);
    void ShowWinAmount(std::int64_t amount);
    void HideWinAmount();
    void EnableChipHolder(bool isEnable);
    void EnableSideBetEffect(std::int32_t index);
    void Enable21PlusThreeEffect(std::int32_t index);
    void DisableSideBetResult();
    void OnClickMore();
    void OnClickHelp();
    void OnCloseHelpPage();
    void OnClickSettings();
    // Colours of the logo, the dealer-pair button and the pair labels for a theme.
    void ApplyTheme(ThemeType theme);
    void OnDisableMoreButton();
    void OnclickSound();
    void UpdateTime();
    static AspectResolution ResolutionFor(float width, float height);
    void GetDeviceResolution();
    void CheckScreenResolution();
    void UpdateUIPosition();
    void UpdatePerfectUIPosition();
    // The returned routine has to be handed to startRoutine. As a member coroutine it keeps using
    // this object across its waits, so the object must outlive it.
    engine::Routine ShowCheckingForBJPopUp(float delay);

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    // The token is what an unsubscribe call needs, and subscribed_ records whether it stands for a
    // live subscription.
    engine::Event<std::int64_t>::Token walletToken_{};
    bool subscribed_ = false;
    bool started_ = false;
    engine::Ref<engine::GameObject> openSettings_;
    ThemeType pickedTheme_ = ThemeType::Green;
};
