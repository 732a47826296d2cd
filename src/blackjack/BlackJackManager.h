#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "blackjack/GameType.h"
#include "blackjack/records/BJConstants.h"
#include "blackjack/records/BJSetCards.h"
#include "blackjack/records/BJSideBetResult.h"
#include "blackjack/records/ChooseYourLimits.h"
#include "blackjack/records/CurrentSeatNumber.h"
#include "blackjack/records/DealerSideBetData.h"
#include "blackjack/records/MPBJCurrentPlayerHandData.h"
#include "blackjack/records/MPBJGameResult.h"
#include "blackjack/records/MPBJInsuranceResponse.h"
#include "blackjack/records/MPGameOption.h"
#include "blackjack/records/NewBJGameResponse.h"
#include "blackjack/records/PlayerSideBetData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "host/GameInfo.h"
#include "host/PlainRecord.h"
#include "host/TableGameRecords.h"

class BJUIManager;
class GamePopUp;
class Hand;
class Card;

// The classic blackjack round controller: reads the load message, keeps the last reply of each
// kind and hands each to the table when its step comes.
class BlackJackManager : public engine::Component {
public:
    static BlackJackManager *Instance();

    // Scene settings.
    engine::Ref<BJUIManager> uiManager;
    std::string ChipPath;
    BJConstants::CurrentGame CurrentGame = BJConstants::CurrentGame::VelvetBlackJackPro;

    // State.
    std::map<std::string, std::int32_t> gamesDictionary;
    std::string gameName;
    std::optional<GameType> CurrentGameType;
    GameInfo loadData;
    bool IsUnfinishedGame = false;
    NewBJGameResponse dealResponse;
    std::deque<MPBJCurrentPlayerHandData> CurrentPlayerHandQueue;
    std::optional<MPBJCurrentPlayerHandData> curHandData;
    MPGameOption currentGameOptions;
    bool _enableButtons = false;
    std::optional<CurrentSeatNumber> seatInfo;
    bool isCurrentSeatChanged = true;
    BJSetCards cardsInfo;
    bool hasCardsInfo = false;
    std::optional<MPBJGameResult> currentGameResult;
    bool _bAddDelay = false;
    bool IsMPGameResultShow = false;
    MPBJInsuranceResponse insuranceResponse;
    std::vector<std::int32_t> UnFinishedInsuredHands;
    BJSideBetResult sideBetResult;
    // Used once: forgotten when applied and when a deal is sent.
    std::optional<SetBet> finalbet;
    bool setBetStepDone = false;
    std::vector<PlayerSideBetData> allSeatData;
    std::optional<DealerSideBetData> dealerSideBetResponse;
    ChooseYourLimits chooseBetLimits;
    std::int32_t activeHandsCount = 0;
    std::int32_t CurrentClickOptionId = 0;
    engine::Ref<GamePopUp> DealerGamePopUp;
    // A deal was sent and no "NewGameResponse" has answered it yet: the debit it made.
    std::optional<std::int64_t> pendingDealDebit;

    // Requests.
    void SendDealRequestToHub();
    void SendOptionResponseToHub(std::int32_t seatNumber, std::int32_t selectedOption, std::int32_t curHandIndex);
    void SendInsuranceResponseToHub(std::int32_t seatNumber, bool status, std::int32_t optionSetID);
    void SendBetLimitRequest(std::int32_t itemNo);
    static std::int64_t ConvertToInt(std::int64_t cents) { return cents; }

    std::int32_t GetGamesId() const;
    std::int32_t GetDealerCardSum(std::int32_t lastIndex) const;
    // A detached card: rank value mod 13, suit value div 13.
    static std::unique_ptr<Card> GetCardForValue(std::int32_t value);
    void ShowCheckingForBJPopUp(std::int32_t dealerCardSum, float delay);
    void PerFormGameOptionsAction(bool canPlayerSound);
    void CheckForGameFinish();
    void CheckAndPerformNextCurrentHand(Hand *refHand);
    void PerformSetBetAction();
    void PerformSeatNumber();
    void PerformSetCardsAction();
    void PerformGameResultAction();
    void PerformGameOverAction();
    void PerformDealAction();
    // Rebuilds the round left unfinished from its "NewGameResponse", without animation.
    void StartUnfinishedGame();
    void PerformCurrentHandDetails(const MPBJCurrentPlayerHandData &details);
    void StartDealerReveal();
    // True once the game was left: it sends nothing until the next load message.
    bool left() const { return left_; }
    void SetLeft(bool l) { left_ = l; }
    // Sends a game state when the game is still open.
    void SendState(std::string_view state);

    static GameType VariantFor(const std::string &gameName);
    static std::int32_t GamesIdFor(const std::string &gameName, const std::string &brand, const std::string &state);

    void OnServerMessage(const std::string &group, const OrderedJson &whole, const std::string &type,
                         const OrderedJson &args);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Routine ShowOptions(bool canPlayerSound);
    engine::Routine SeatChange();
    engine::Routine DealerRevealStart();
    engine::Routine RevealRoutine();
    engine::Routine ReplayAfterDeal();
    void OnDealError();
    // A "deal" went out and its "NewGameResponse" has not come yet.
    bool awaitingDeal_ = false;
    bool restored_ = false;   // the unfinished round has been rebuilt
    std::uint64_t serverToken_ = 0;
    std::uint64_t leftToken_ = 0;
    bool left_ = false;
    bool subscribed_ = false;
};
