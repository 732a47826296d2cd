#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/assets/Sprite.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "host/PlainRecord.h"
#include "screen/AspectRatio.h"
#include "slots/SlotRecords.h"

namespace engine::ui {
class Button;
class CanvasScaler;
class Text;
} // namespace engine::ui
namespace Casino::Utilities {
class ResolutionHandler;
}

namespace Casino::Slots {

class BFSTickerHandler;
class SlotAnimation;
class SlotHUDController;
class SlotMachineManagerUI;
class StickyWildUIHandler;
enum class InGamePopUpType : std::int32_t;

// The base of every slot title's game screen: the hub of a round, from the spin start to the
// presented win and the round end. Titles derive from it and override its virtual operations.
class SlotGameUI : public engine::Component {
public:
    static SlotGameUI *Instance();
    static constexpr int DEFAULT_BONUS_ID = -1;
    static engine::Event<> OnCollectAction;

    // Scene references.
    engine::Ref<SlotMachineManagerUI> slotMachineManagerUI;
    engine::Ref<SlotHUDController> HudController;
    engine::Ref<Casino::Utilities::ResolutionHandler> Resolution;
    engine::Ref<engine::GameObject> mainCanvas;
    engine::Ref<engine::GameObject> IntroPage;
    engine::Ref<engine::GameObject> blackOverlay;
    engine::Ref<engine::GameObject> WinAmount;
    engine::Ref<engine::ui::Text> winValuePromptTMPText;
    engine::Ref<engine::GameObject> PaylineAmount;
    engine::Ref<engine::ui::Text> payLinePromptTMPText;
    std::vector<engine::Ref<engine::GameObject>> PaylineTransform;
    engine::Ref<engine::ui::Text> displayTMPText;
    engine::Ref<engine::ui::Button> MenuButton, autoSpinButton, spinButton, quickSpinButton, volumeButton;
    engine::Ref<engine::ui::Button> cardGambleButton, gamblePanelCollectButton, ladderGambleButton, partialCollectButton,
        collectButton;
    engine::Ref<engine::GameObject> GamblePanel, GambleInfoPanel, CardGambleButtons;
    std::shared_ptr<engine::Prefab> cardGamblePrefab, ladderGamblePrefab;
    engine::Ref<engine::GameObject> ButtonsPanel, SpinButton, AutoSpinStopButton;
    std::shared_ptr<engine::Prefab> AlertPanel, ErrorPanel;
    engine::Ref<engine::GameObject> FreeSpinsPanel;
    engine::Ref<engine::ui::Text> FreeSpinText, ReSpinText;
    // The jackpot wheel and the bonus free-spin offers.
    std::shared_ptr<engine::Prefab> JackPotPanel, BonusFreeSpinPrefab;
    engine::Ref<engine::GameObject> jackpotObject;
    engine::Ref<BFSTickerHandler> BFSTickerPanel;
    engine::Ref<engine::ui::Text> WinningWaysText;
    // The jackpot tiers' logos, by tier.
    std::vector<std::shared_ptr<engine::Sprite>> JackpotInfoSprites;
    // Free spins, popups, celebration and the pick-a-tile podium.
    engine::Ref<StickyWildUIHandler> StickyWild;
    std::shared_ptr<engine::Prefab> InGamePopUp, Celebration, PickaFeauturePanel;
    engine::Ref<engine::GameObject> celebrationPanel, pickaFeatureObject;
    engine::Ref<engine::GameObject> InfoPanel;
    engine::Vector2 InfoPanelAnchoredPosition{0, -375};

    // State.
    bool IsCardGambleClicked = false;
    bool IsOffPayline = false;
    int payLinesLoopingCount = 5;
    int ScatterCount = 0;
    bool bPaylineSoundPlay = false;
    bool bCardGambleFeature = false;
    int AutoSpinPaylineLoopCount = 1;
    int NormalSpinPaylineLoopCount = 5;
    std::string SpinPressDefaultDisplayMessage = "Good Luck!";
    std::map<int, std::pair<int, int>> mappingWinSlotsDict;
    float zFoldWidthOrHeight = 0.9f;
    Casino::Utilities::AspectRatio _CurrentRatio = Casino::Utilities::AspectRatio::None;
    std::deque<int> mBonusRoundIds;
    int iCurrentBonusId = DEFAULT_BONUS_ID;
    bool bAnyFeatureTrigger = false;
    int iterateCount = -1;
    int loopCount = 0;
    bool bPaylineShowLimitedCount = false;
    float fLongestAnimationDuration = 0.5f;
    bool bFeatureEnabled = false;
    bool bUpdatebalance = false;
    // The last "error" reply answered a spin that was waiting.
    bool errorAnswersSpin = false;

    // Virtual operations, in slot order.
    virtual void OnAwake();
    virtual void InitDeclareVariable();
    virtual void InitSlotTileSetup();
    virtual engine::Routine QueueHideIntroPage();
    virtual void AddPrePayBonusRoundsToQueue(float) {}
    virtual void AddPreSpinBonusRoundsToQueue();
    virtual void InitBonusRound(int iBonusId);
    virtual void OnBetLoss();
    virtual void InitPaylineCycle();
    virtual void InitGroupPayline();
    virtual void CalibrateFreeGame();
    virtual void OnStickyWildAction();
    virtual void OnResetAllStickyWildOverlay();
    virtual void OnStickyWildReset();
    virtual void UpdateStickyWildValueToWildPaylineCycle();
    virtual void CalibrateBaseGame();
    virtual void OkClick(bool isFreeSpinMode);
    virtual void OkClickOnReTrigger();
    virtual int GetMoreFreeSpinCount(int iTotalScatterSymLands);
    virtual void ShowFreeSpinTriggerPopUp(int iFreeSpinCount);
    virtual void ShowFreeSpinReTriggerPopUp(int iMoreFreeSpin);
    virtual void ShowTallyPopUp(const std::string &fTotalWin);
    virtual void ShowPickaFeatureWelcomePopUp();
    virtual void ShowPayLineIteration(const WinningLine &winningLineData);
    virtual void RemoveAllPayLinesAndGlow();
    virtual void EnableToGroupWinAmount();
    virtual void DisableToGroupWinAmount();
    virtual void EndPaylineCycle();
    virtual void DoUIChangesOnSpinFinished();
    virtual void DoUIChangesOnSpinPressed();
    virtual void OnSlotMachineStarted();
    virtual void OnSlotMachineStopped();
    virtual void SetUI();
    virtual void OnReelSetInfoAvailable();
    virtual void OnCardGambleClicked(bool doRemovePayline);
    virtual void ResetPanelCollectAction();
    virtual void OnAutoSpinStopButtonClick();
    virtual void EnableSpinButtons(bool makeActive);
    virtual void InstantiateJackPot();
    virtual void DestroyJackpotPanel();
    virtual void InstantiatePickaFeature();
    virtual void SendResponseNotAvailable();
    virtual void SendUnfinishedGameRequest();
    virtual void SetupUnfinishedGame();
    virtual void UnFinishedSpin();
    virtual void OnFeatureResponseReceieved(const OrderedJson &) {}
    virtual void OnFeatureUnfinishedResponseReceieved(const OrderedJson &) {}
    virtual void CheckCardGambleFeature();
    virtual void ResetSpinBaseVariable();
    virtual void BeforeSpinResetAllVariable();
    virtual void EnablingButtons(bool bEnable);
    virtual void PlayCustomSymbolAnimation(int, engine::Vector3) {}
    virtual void StopCustomSymbolAnimation(int) {}
    // Bonus free-spin offers.
    virtual void InstantiateBonusFreeSpin();
    virtual void SetBonusFreeSpins(bool bInitialize, bool bTickerEnable);
    virtual void OnButtonInteractionDuringBonusFreeSpins(bool bEnable);
    virtual void ShowBonusFreeSpinPopUp(Money iTotalBFSWin);
    virtual void ContinueToClick();
    virtual void OnUnfinishedBonusFreeSpins();
    virtual void ShowUnfinishedBFSTicker();
    // The deposit popup of the settings menu, when the balance does not cover the bet.
    virtual void ShowDepositPopUp();

    void OnButtonInteraction(bool brequire, bool bVolume, bool bOptional);
    void UpdateAmount(Money amount);
    void OnWalletUpdator(Money balance);
    void ChangeDisplayMessage(const std::string &Message);
    void OnButtonClick();
    void AddBonusRoundToQueue(int iBonusID);
    void CheckoutBonus();
    void ExecuteBonus() { CheckoutBonus(); }
    void ClearBonusRound();
    void PayoutToQueue(float totalAmount);
    void SetStaticSymbolTo(bool bEnable);
    void SetAutoSpinDashboardMessage();
    void ChangeSpinButtonsPanelTransformPosition(float position, bool bEnable);
    void CheckAutoSpinRunning();
    void UnFinishedForcedUpdateWinAmount();
    void OnDisableScatterAnimation();
    void HideIntroPage();
    void SetCanvasScalerMatchWidthOrHeight(float endValue, float duration);
    engine::Routine QueueAction(float time, std::function<void()> callBack);
    float GetLongestAnimationDuration(float fDuration);
    void HandleFeatureWin(Money totalWin);
    // The follow-up once the jackpot panel has closed.
    void UnFinishedBFSDuringJackpot();

    // Free spins, popups and celebration.
    engine::GameObject *InstantiateInGamePopUp();
    void OpenInGamePopUp(const std::string &text, InGamePopUpType type, bool bDoingFreeGame);
    void SetSlotBackground(int iBackgroundId);
    bool IsRespinRoundInProgress() const;
    void FreeSpinDisplayMessage(const std::string &message);
    void ReSpinDisplayMessage(const std::string &message);
    void BigWinAndSuperWinAnimationFinished(bool bDone);
    // "Free Spins c/t" of the last reply, and the spins left on the display.
    void WriteFreeSpinCounter();
    // The pick-a-tile bonus.
    void ContinueToPickaFeature() { InstantiatePickaFeature(); }
    void ShowPickaFeatureWonPopUp();
    void DestroyPickaFeature();

    // Win presentation.
    void OnShowAllWinningLinesCombination(bool bShowAnimation);
    void QueueShowGroupPayline();
    void PayLinesIteration();
    void ApplyBoxGlow(int count);
    void QueueShowPayline(bool bLoopRequire, std::function<void(bool)> action);
    void RemovePayLineIteration(int index);
    void DisableBoxGlow(int winBoxnumber);
    void ChangePayLineAmountPromptPosition(int tileId, bool bDoubleSymbolCombination);

    // Alerts, server errors and unfinished games.
    void SetAlert(const std::string &title, const std::string &description);
    void OnResponseNotAvailable();
    void OnErrorResponseAvailable();
    void UnFinishedGambleFeature();
    // Gamble panel.
    void ShowCardGamble();
    void EnableCardGambelPanel();
    void DisableCardGambelPanel();
    void GamblePanelButtonInteraction(bool interactable);
    void OnCardGambleDestroyed();
    // Whether the stopped spin offers the gamble: a manual base-game win with the player's gamble
    // switch on and the reply's GambleDetails allowing it.
    bool IsGambleOffered() const;
    // The card (or ladder) gamble screen under the main canvas; null without its template.
    engine::GameObject *CreateGambleScreen(bool ladder);
    // The reels hidden behind a gamble screen, or shown again.
    void SetReelsVisible(bool visible);

    // The cell picture at a grid position, or null.
    SlotAnimation *CellAtGridPosition(int position) const;
    const std::string &DisplayMessage() const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    const std::vector<WinningLine> &winningLines() const;
    engine::Ref<engine::ui::CanvasScaler> _CanvasScaler;
    std::uint64_t walletToken_ = 0;
    bool walletSubscribed_ = false;
    // Bumped whenever the line display is torn down, so that its pending steps die with it.
    unsigned cycleGeneration_ = 0;
    bool unfinishedAlertShown_ = false;
    // Bumped with each gamble offer, so that an earlier offer's waits do not act on a later one.
    unsigned gambleOffer_ = 0;
};

} // namespace Casino::Slots
