/*
 * Holds the state of a blackjack round and declares the steps that act on it, so betting, dealing,
 * insurance offers and results work on the same seats, hands and chips. Hands are looked up by an
 * integer key; lookups return raw pointers, while long-lived links are stored as engine::Ref
 * handles. Steps that take time return engine::Routine and can pause, so flags such as
 * cardsAnimating are shared between them as members. BJUIManager drives the class from outside
 * through Instance(): it fills the chip rack, sets the card sprites, disables the buttons and then
 * opens betting.
 */
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "blackjack/ButtonType.h"
#include "blackjack/CardDrawType.h"
#include "blackjack/ChipType.h"
#include "blackjack/records/GameData.h"
#include "blackjack/records/MPBJGameResult.h"
#include "blackjack/records/MPBJInsuranceResponse.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Sprite.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
} // namespace engine::ui
class Chip;
class Hand;

// The table controller: seats in play, whose turn it is, the undo stack and remembered bets, the
// action buttons and every timed table sequence. Amounts are cents.
class AnimationManager : public engine::Component {
public:
    // Treat the result as possibly null. BJUIManager tests it at each use and skips the table side
    // of its work when there is no controller.
    static AnimationManager *Instance();
    static void SetInstance(AnimationManager *m);

    // Scene references.
    engine::Ref<engine::GameObject> handRoot;
    engine::Ref<engine::GameObject> rightDeck;
    engine::Ref<engine::GameObject> leftDeck;
    // Order matters: BJUIManager pairs entry i with entry i of the chip values in the load
    // message, so reordering the rack changes which chip shows which amount. With 7 chips here and
    // 5 values, the last two chips stay hidden.
    std::vector<engine::Ref<engine::GameObject>> allChips;
    engine::Ref<engine::GameObject> cardPrefab;
    engine::Ref<engine::GameObject> chipsPrefab;
    engine::Ref<engine::GameObject> alertPopUp;
    engine::Ref<engine::GameObject> prevWinChipsObject;
    engine::Ref<engine::GameObject> insurancePopUp;
    engine::Ref<engine::GameObject> evenMoneyPopUp;
    engine::Ref<engine::GameObject> insuranceCoinPoint;
    engine::Ref<engine::ui::Text> insuranceAmountText;
    std::shared_ptr<engine::Sprite> toggleRed, toggleGreen;
    engine::Ref<engine::GameObject> dealButton, hitButton, clearButton, standButton, rebetButton, rebetAndDeal,
        doubleAndDeal, doubleButton, doubleButton2, splitButton, surrunderButton, undoButton, dealerPairButton;
    std::shared_ptr<engine::Sprite> SelectedHand, NormalHand, LossHand, WinHand;

    // Found at start-up.
    engine::Ref<engine::GameObject> chipContent;
    engine::Ref<engine::GameObject> refferencePointForInstantiate;
    engine::Ref<Hand> DealerHand;
    engine::Ref<engine::GameObject> dealerHandTrans;
    std::vector<engine::Ref<Chip>> allChipList;
    // BJUIManager::OnStart overwrites this list with the asset mapper's cards, except for the
    // ZudblackJackPro variant, which keeps whatever the list already holds.
    std::vector<std::shared_ptr<engine::Sprite>> allCardsSprite;

    // Round state. Maps keep insertion order where the wire depends on it.
    std::vector<std::pair<std::int32_t, engine::Ref<Hand>>> activeHandsList;
    // A std::map iterates in ascending key order, so a walk over this one goes by seat number
    // whatever the order of insertion. The vector of pairs above keeps the order in which its
    // entries were appended, so the two are not interchangeable.
    std::map<std::int32_t, engine::Ref<Hand>> sortedDictionary;
    // Three amounts for each key. Indexing an absent key with operator[] inserts it with three
    // zeros, so a plain read can grow the map; use find to test whether a key has bets.
    std::map<std::int32_t, std::array<std::int64_t, 3>> allBetAmountDict;
    std::vector<ChipType> placedChips;
    engine::Ref<engine::GameObject> selectedChip;
    std::int64_t selectedChipValue = 0;
    engine::Ref<Hand> currentHand;
    std::vector<MPBJInsuranceResponse> insuredHands, evenMoneyHands;
    std::int32_t currentInsuredhandIndex = 0;
    engine::Ref<Hand> _insuranceHand, evenMoneyHand;
    engine::Ref<engine::ui::Toggle> applyToAll;
    std::vector<engine::Ref<engine::GameObject>> dealtCardList;
    std::vector<GameData> gameData;
    std::int64_t WinAmount = 0;
    // Starts closed. BJUIManager::OnStart opens it when no unfinished game is waiting and leaves
    // it false otherwise, also when it returns early for lack of game data.
    bool IsOpenToBet = false;
    bool cardsPlaced = false;
    bool cardsAnimating = false;
    bool allCardsOpened = false;
    bool isSplitAnimating = false;
    std::int32_t tempWorkIndex = -1;
    bool handlePlayerSideBetAtResult = false;
    std::int32_t chipOffset = 0;
    std::int32_t TotalInHand = 0;
    std::int32_t numOfCardsInRow = 5;
    // Five entries, valid for index 0 to 4. The operator[] of std::array does no range check, so
    // an index has to be tested before it is used here.
    std::array<float, 5> ContentXPosition{1, 1, 0.5f, 0, 0};

    // Seats.
    Hand *HandAt(std::int32_t childIndex) const;   // null outside the hand root
    Hand *ActiveHand(std::int32_t key) const;
    // Built on ActiveHand so that the two cannot disagree: a key for which that lookup gives null
    // counts as not active.
    bool IsActive(std::int32_t key) const { return ActiveHand(key) != nullptr; }
    void AddActiveHand(std::int32_t key, Hand *h);
    void RemoveActiveHand(std::int32_t key);
    std::vector<Hand *> AllHands() const;
    // The children of an object that are not being destroyed.
    static std::vector<engine::GameObject *> LiveChildren(engine::GameObject *parent);   // every Hand under the hand root, split clones included

    // Buttons and betting (betting controls).
    void EnableButtonsWithIds(const std::vector<std::int32_t> &ids);
    // Expressed as enabling an empty list, so EnableButtonsWithIds has to treat its argument as
    // the complete set of enabled buttons and switch off every id left out. If it merely added
    // buttons, this call would do nothing.
    void DisableButtons() { EnableButtonsWithIds({}); }
    void EnableButtonWithIndex(std::int32_t id);
    void RefreshUndoButtons();
    void ResetChipPosition();
    std::int64_t BetAChipFromHolder(std::int32_t index, engine::Vector3 whereToMove, std::int32_t betType,
                                    engine::GameObject *whichParent, std::int32_t type, std::int64_t betAmount);
    engine::GameObject *GetChipFromHolder(std::int64_t amount, engine::GameObject *parent, bool bInsuranceRequest);
    void SetDenomination(std::int64_t amount, engine::GameObject *parent);
    void AddExcessChips(std::int64_t amount, engine::GameObject *parent);
    void AddToPlacedChips(std::int32_t seatNumber, std::int64_t amount, std::int32_t type);
    void UndoAction();
    // Clears the list and nothing else. It does not call RefreshUndoButtons or change the bet
    // total, so a caller that needs those to match has to update them itself.
    void CleanPlacedChips() { placedChips.clear(); }
    bool IsValidBetPlaced();
    void DoubleAction();
    void DoubleAndDealAction();
    void RebetButtonAction();
    // Lays the remembered bets again on their seats (rebet, rebet and deal).
    void ReplayRememberedBets();
    void RebetAndDealButtonAction();
    void DealerPairButtonAction();
    void ClearBetButtonAction(bool chipClearRequire);
    void ClearPreviousWinningChips();
    // BJUIManager passes isReloadGame as true when the table has no usable game data, and as false
    // for refused bets and the notice about an unfinished game.
    void ShowAlertPopUp(const std::string &popUpMessage, ButtonType buttonId, bool isReloadGame);
    void CloseAlert();
    void HomeButtonAction();
    void SetPicture(engine::GameObject *chip, std::int64_t amount, bool insurance);

    // Dealing and decisions.
    void DealCardStart(std::int32_t workIndex, std::int32_t handIndex, bool updateEvent, bool isSplitAction,
                       bool bTotalBetUpdate);
    void PerformHitOrDealActionFromServer();
    engine::Routine QueueDealCardWithDelay(std::int32_t numberOfCardPerHand);
    engine::Routine QueueDealForDealerHand(std::int32_t index);
    void DistributeCard(Hand *hand, engine::GameObject *card, bool noAnimation);
    // The hand travels as a Ref held by value, so the routine can test it again after a wait, when
    // the object may have been destroyed in the meantime.
    engine::Routine QueueHitWithDelay(engine::Ref<Hand> activeHand, bool bSplit, std::int32_t iCardIdx);
    void DrawSplitCard(Hand *hand, CardDrawType type);
    engine::Routine QueueAddCardForDealer(std::int32_t index, bool canPlaySum);
    // Read-only view of the private flag: other classes can wait for the dealer's card but cannot
    // change the flag.
    bool dealerCardRunning() const { return dealerCardRunning_; }
    void StandAction();
    void HitAction();
    void DoubleBetAndStandAction();
    void SplitAction();
    void SendSplitRequestOnDelay();
    void SurrunderCoin();
    void SwitchActiveHandTurn(std::int32_t seatToAssign, bool needButtonEnabling);
    void UpdateSortedDictionary();
    void AddSplitHandToActiveHands(Hand *splitHand);
    void CheckAndAssignCurrentHand();
    void ScrollMoveForDeal(std::int32_t index);
    engine::GameObject *NewCard(Hand *hand);
    // A card of a restored round, placed without animation; -1 stays face down.
    engine::GameObject *CreateUnfinishedCard(Hand *hand, std::int32_t cardIndex);

    // Results and the end of the round.
    engine::Routine QueueShowResultFromServer(MPBJGameResult resultfromServer);
    static bool CheckedHandResult(std::int32_t iHandResult);
    // Coroutine arguments stay trivially destructible: the hand is passed as a pointer.
    engine::Routine QueuePerformResultAction(PlayerHandInfo handInfo, Hand *activehand, bool bAddWinAmount);
    void MoveWinningChipTohand(Hand *handInstance, std::int64_t winOnHand, bool bAddWinAmount);
    void MoveLosingChipToDealer(Hand *handInstance);
    engine::Routine QueueCheckAndFoldDealerCards();
    bool foldPending() const;
    engine::Routine QueueReceivedGameOverMsgFromServer();

    // Insurance and even-money offers: one panel per offered seat, walked in seat order.
    void ShowInsuranceOrEvenMoney(bool bUnfinishedGameResponse);
    engine::Routine QueueShowInsurancePopUp(std::int32_t index);
    engine::Routine QueueShowEvenMoneyPopUp(std::int32_t index);
    void AcceptInsurance();
    void DeclineInsurance();
    engine::Routine QueueApplyToAllInsurance(bool bAccepted);
    void AddListenersOnAcceptOrDeclineEvenMoney(bool accept, bool applyToAllSeats);
    void AcceptOrDeclineEvenMoney(bool doAccept, bool doShowEvenMoney);
    engine::Routine AcceptOrDeclineEvenMoneyForAll(bool accept);
    void OnToggleChange();
    // Appends without looking for a repeat, so adding the same response twice gives two entries,
    // and the order of the calls becomes the order of the list. AddEvenMoneyHand works the same
    // way on its own list.
    void AddInsuredHand(const MPBJInsuranceResponse &r) { insuredHands.push_back(r); }
    void AddEvenMoneyHand(const MPBJInsuranceResponse &r) { evenMoneyHands.push_back(r); }
    bool offerPanelOpen() const;
    // Half a stake for its insurance, rounded up to the cent.
    static std::int64_t InsuranceCost(std::int64_t stake) { return stake / 2 + stake % 2; }

    void PlaySound(const std::string &name);
    // True once the player or host left the game: nothing more is sent.
    static bool Left();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void wireButton(engine::GameObject *b, std::function<void()> fn);
    void WireApplyToAll(engine::GameObject *toggleObject);
    void showButton(engine::GameObject *b, bool on);
    bool dealerCardRunning_ = false;
    bool started_ = false;
};
