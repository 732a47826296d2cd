#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/assets/Sprite.h"
#include "host/GameInfo.h"
#include "host/TableGameRecords.h"
#include "roulette/RouletteBetState.h"
#include "roulette/RouletteButtonOption.h"

namespace engine::ui {
class Text;
class Image;
class Button;
class CanvasScaler;
class Toggle;
} // namespace engine::ui

class RouletteChip;
class RouletteSelectedNumbers;
class NeighboursSelectedNumbers;
class SortedBetIds;
class ButtonListener;
class Wheel2D;

// The table, wheel and racetrack screens of classic roulette: the chip rack, chips on the spots,
// the table alert, the coverage bar, the spin flow, the result display and the screen switches.
class RouletteUIManager : public engine::Component {
public:
    // Scene data: texts.
    engine::Ref<engine::ui::Text> balanceText, winText, totalBet, overAllMinBetText, overAllMaxBetText, localTimeText;
    engine::Ref<engine::ui::Text> progressText, betLimitDescriptionText;
    engine::Ref<engine::ui::Text> landClearText, portClearText, landUndoText, portUndoText;
    engine::Ref<engine::ui::Text> numberText, middleNumberText, resultedText, leftNumberText, rightNumberText;
    engine::Ref<engine::ui::Text> winAmountText, wheelButtonText, neighboursButtonText;
    // Scene data: objects, images, buttons, sprites.
    engine::Ref<engine::GameObject> featureePopUpObject, profeaturesDescriptionText, descriptionTextWithoutTurboMode;
    std::shared_ptr<engine::Prefab> errorMessageObject;
    std::vector<engine::Ref<engine::GameObject>> AdjacentBetObject;
    std::shared_ptr<engine::Sprite> TableBG, neighborsBGSprite;
    engine::Ref<engine::ui::Image> rouletteTableBG, betImage;
    engine::Ref<engine::GameObject> wheelPanel, neighboursPanel, rouletteTablePanel, betPanel, minMax, menuPanel;
    engine::Ref<engine::ui::Button> wheelButton, neighboursButton, menuButton;
    engine::Ref<engine::GameObject> resultDisplayObject, resultHudParent;
    engine::Ref<Wheel2D> wheel2DManager;
    engine::Ref<engine::GameObject> betSelectionChip, tableChip, content;
    std::vector<std::shared_ptr<engine::Sprite>> currencyImages;
    engine::Ref<engine::GameObject> betPlacer, betPlacerForZero;
    engine::Ref<engine::GameObject> betLimitPanel, fundsOutTitleBG;
    engine::Ref<engine::ui::Button> noButton, okButton, depositeButton;
    engine::Ref<engine::GameObject> betProgressBar;
    engine::Ref<engine::GameObject> numberGridTable;
    engine::Ref<engine::ui::Image> numberBG;
    std::shared_ptr<engine::Sprite> zeroNumberBG, redNumberBG, blackNumberBG;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::ui::Image> winPanelImage, sideViewImage;
    RouletteWheelResult wheelResultInfo;
    engine::Ref<NeighboursSelectedNumbers> allNumbersIndexWise;
    engine::Ref<engine::ui::CanvasScaler> mainCanvas;
    engine::Ref<engine::ui::Image> landNumbersImage, neighborsImage;
    std::shared_ptr<engine::Sprite> landNumbersSprite, portNumberSpritr, landNeighborsSprite, portNeighborsSprite;
    engine::Ref<engine::GameObject> rouletteTable;
    engine::Ref<engine::ui::Toggle> featureToggle;
    std::vector<engine::Ref<engine::GameObject>> gameRules;
    bool IsEuropeanRoulette = true;
    bool IsAmericanRoulette = false;
    bool IsLandscape = true;

    // Load message and money (minor units).
    GameInfoArgs gameData;
    bool hasGameData = false;
    std::string currencySymbol = "$";
    std::int64_t totalTableBalance = 0;
    std::string dateFormat = "HH:mm";

    // The rack and the chosen chip.
    std::vector<std::int64_t> currencyList;
    std::vector<engine::Ref<engine::GameObject>> _betSelectionChipList;
    std::vector<std::pair<std::string, std::shared_ptr<engine::Sprite>>> chipDetailsDict;
    engine::Ref<engine::GameObject> selectedBetChip;
    engine::Ref<RouletteChip> _rouletteChipOfSelectedBetChip, _prevChip;
    std::int32_t chipIndex = -1;
    std::shared_ptr<engine::Sprite> chipSprite;
    std::int64_t _currentSelectedBetPrice = 20;
    std::string selectedButtonText;

    // Chips on the table.
    std::vector<engine::Ref<engine::GameObject>> betOnNumObjects;
    std::vector<engine::Ref<engine::GameObject>> chipObjectsList;
    bool CanIncreamentBet = true;
    bool IsSpinWheelWithBets = false;

    // Racetrack: the chosen text bet, the amount under test, the amounts shown on its spots (not
    // sent), its chips, and one entry per racetrack bet (its racetrack spots, or its table spots).
    engine::Ref<SortedBetIds> allBetIds;
    engine::Ref<engine::GameObject> zeroChipParent, zeroZeroChipParent, numbersGridPanel;
    std::int32_t neighborsBetType = 0;
    std::int64_t updateBetValueOfNeighbors = 0;
    RouletteBetState::BetMap betNeighborsData;
    RouletteBetState::ChipLists betRefernceDictForNeighbors;
    std::vector<engine::Ref<engine::GameObject>> betOnNeighborsObjects, chipObjectsOfNeighbors, stackOfNeighborsChips;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> neighborChipObjects;

    // Chip animations after a round: the spots paid half on 0, where lost chips go, where payouts
    // come from and where won chips go, and the won stacks collected.
    bool IsSpecialNonZeroBetIdsExist = false;
    std::vector<std::string> specialNonZeroBetIds;
    std::vector<engine::Ref<engine::GameObject>> specialNonZeroBetIdObjects;
    engine::Ref<engine::GameObject> looseAnimTargetPosition, winAnimObject, winAnimTargetPosition;
    std::vector<engine::Ref<engine::GameObject>> _objects;

    // Round flags.
    std::optional<WinArgs> _winResponse;
    bool _isSpinning = false, _isSpinCompletedWithoutBets = false, _isInWheelScreen = false;
    bool _isBetPlacedAfterSpin = false, _winLooseAnimFlag = false, IsSpinCompleted = false;
    bool IsNeighborsScreen = false, _isLaunchOrientationSet = false;
    std::int32_t winningNumber = -1;
    std::vector<engine::Ref<engine::GameObject>> _resultNumberObjects;
    engine::Vector2 _resultNumberPosition;
    float _offSetValue = 130;
    float _screenWidth = 1920;
    int _iCurrentScreenWidth = -1;
    static const std::vector<std::int32_t> _redNumbers;

    // Start-up and display.
    void OnStart(const std::string &gameName);
    void SetGameData(const GameInfoArgs &args);
    void OnWalletUpdator(std::int64_t balance);
    void UpdateOverAllBetLimitView();
    void UpdateLocalisedTexts();
    void UpdateTime();
    void SetWinResponse(const WinArgs &winResponse) { _winResponse = winResponse; }
    void ShowBalance();
    void OnOkayButtonAction(bool dontShowAgain);
    void OnFeatureOkButton();

    // Rack and placement.
    void UpdateBetSelectionServerData();
    void OnChipBetButtonAction(RouletteChip &chip);
    bool OnBetPlaced(RouletteSelectedNumbers &spot, bool bCornerBet);
    void CheckMaximumBetLimit(std::int64_t add);
    void CreatBetLimitAlert(bool isOutOfFunds, const std::string &message, bool isReloadGame);
    void CloseBetLimitAlert();
    bool IsAlertOpen() const;
    void TotalBetDisplay(std::int64_t value, bool fromUndo);
    void OnNumberButtonAction(std::int64_t amount, engine::GameObject &chip);
    // A chip's amount bubble: the text, faded in, held, faded out and hidden.
    void ShowAmountBubble(engine::GameObject &chip, const std::string &text, float hold);
    void HideBetPlacer();
    std::string MaximumMessage() const;
    void ShowTotalBet();
    void SetProgressBar(float share);
    void SetProgressText(const std::string &text);
    void CountProgress(std::int32_t from, std::int32_t n, bool up);
    void SetClearAndUndoEnabled(bool on);
    // The table's spot of that name (not the racetrack's), and its object.
    RouletteSelectedNumbers *FindSpot(const std::string &name);
    engine::GameObject *FindSpotObject(const std::string &name);
    bool IsBetLimitsBucketEmpty() const;

    // Racetrack bets: the whole bet tested, then laid on the table and shown on the racetrack.
    bool PlaceRacetrackBet(ButtonListener &listener, RouletteSelectedNumbers &spot);
    bool SetNeighborsTextSelectionData();
    void UpdateNeighborsTextBet(bool bCornerBet);
    bool CheckCanIncrementBet(RouletteSelectedNumbers &spot, bool bCornerBet);
    void UpdateRouletteTableView(RouletteSelectedNumbers &spot, std::vector<engine::Ref<engine::GameObject>> &chipParents,
                                 bool isTextBet);
    void SetNeighborsNumbersSelectedView(const std::vector<std::int32_t> &numbers, NeighboursSelectedNumbers &order);
    void SetNeighborsChipView(RouletteSelectedNumbers &spot, bool isTextSpot);
    engine::GameObject *UpdateNeighborsReferenceDict(RouletteSelectedNumbers &spot, std::int64_t amount);
    void OnNeighborsNumberButtonAction(std::int64_t amount, engine::GameObject &chip);
    void ClearRacetrack();
    // The chip object a spot carries ("ChipPlaced"), the table's spot for a number.
    static engine::GameObject *ChipOn(engine::GameObject &spot);
    // A table chip laid on a spot: named "ChipPlaced", centred on a number cell, the spot's size elsewhere.
    engine::GameObject *NewChipOn(engine::GameObject &spot);
    RouletteSelectedNumbers *GridSpotFor(std::int32_t number);

    // Chip animations.
    void DividingWinAndLooseObjectsForAnimation();
    void PlayLooseAnimation(engine::GameObject &looseObject, std::size_t index, std::size_t length,
                            std::function<void(bool)> callback);
    void SetWinObjectsForAnimation(std::vector<engine::Ref<engine::GameObject>> winObjects, std::size_t idx);
    void UpdateChipText(RouletteChip &winChip, RouletteChip &betChip);
    void IteratesWinObjectsForwinAnimationDown(std::vector<engine::Ref<engine::GameObject>> winObjects, std::size_t idx);
    void EnableRebetControlButtonsAfterAnimation();

    // Spin flow.
    void OnSpinButtonAction();
    void SpinAction(const RouletteBetState::BetMap *betDict);
    void ShowForceRandomResult();
    void SetSpinNumberSideView(std::int32_t number);
    void UpdateSpinResultTextInWheelScreen(std::int32_t number);
    std::int32_t GetEuropeanRouletteProWheelSprite(std::int32_t number) const;
    std::int32_t GetAmericanRouletteWheelSprite(std::int32_t number) const;
    std::int32_t GetWheelSprite(std::int32_t number) const;
    void EnableSideView(float duration);
    void DisableSideWheelView(float duration);
    void UpdateWinView();
    void ShowWinAnimationOnSpinCompletion();
    void SendGameOverState();
    void DisableWinAmountPanel();
    void InteractWithSpinButton(bool on);
    void InteractWithButtons(bool canEnable);
    void ForceSpinningStop() { _isSpinning = false; }
    static bool IsZeroNumber(std::int32_t n) { return n == 0 || n == 555; }
    static std::string NumberText(std::int32_t n) { return n == 555 ? "00" : std::to_string(n); }

    // Screens and layouts.
    void OnClickWheelButton();
    void OnClickNeighboursButton();
    void OnClickBackButton();
    void OnDeviceOrietation(bool bLandscape);
    void SetLaunchPortraitView();
    void ControlButtonsUpdateAfterSpin();
    void SetCanvasScalerMatch();
    void OnClickMenuButton();
    void DisableMenu();
    void OnHelpButtonAction();
    // The bet-limit placeholders of the HTML rules page, and one of their texts.
    void SetBetValueToGameRule();
    std::string GetMaxBetLimitValue(std::int32_t id) const;
    void OnRulesBackButtonAction();

    // Stops the round's routines, calls and tweens (the game was left).
    void StopEverything();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    engine::Routine StartSpinafterDelay();
    engine::Routine OnSpinCompletion(std::int32_t number);
    engine::Routine DisableBetChips();
    engine::Routine ProgressCount(std::int32_t from, std::int32_t n, bool up);
    void setButtonLabel(const engine::Ref<engine::ui::Text> &t, const std::string &key);
    void rebind(engine::ui::Button *button, void (RouletteUIManager::*fn)());
    void sendSlider(int state);
    engine::RoutineHandle disableBetChips_{};
    bool hasDisableBetChips_ = false;
    engine::RoutineHandle progress_{};
    bool hasProgress_ = false;
    std::uint64_t actionToken_ = 0, walletToken_ = 0, languageToken_ = 0;
    bool subscribed_ = false, languageSubscribed_ = false;
};
