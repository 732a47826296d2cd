#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "blackjack/records/BJSetCards.h"
#include "blackjack/records/BJSideBetResult.h"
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
#include "host/GameInfo.h"
#include "host/PlainRecord.h"
#include "host/TableGameRecords.h"
#include "sliderblackjack/SBJTimeline.h"

// What the game says to the outside: the host's messages and the game-server requests. The default
// forwards to GameManager; tests record it.
class SBJHost {
public:
    virtual ~SBJHost() = default;
    virtual void SendMessageToHub(const std::string &request);
    virtual void SendGameState(std::string_view state);
    virtual void SendStatus(std::string_view type);   // "updateAppBalance", "gameLoaded", ...
    virtual void UnloadGame();
    virtual void PlaySound(const std::string &clip);
    // The sound button: effects on or off for the whole module, then the sound manager's volume and mute.
    virtual void SetSoundEffectsEnabled(bool on);
    virtual void SetSoundVolume(float volume);
    virtual void SetSoundMuted(bool muted);
    virtual bool SoundMuted() const;
    // The server's error dialog, opened under "Canvas"; dismissed is run when it is dismissed, when given.
    virtual void ShowErrorDialog(const OrderedJson &errorData, const std::string &currencySymbol,
                                 std::function<void()> dismissed);
};

enum class SBJInGamePopUpType { None, Insufficient, MainBet, SideBetRule, SideBet, HitConfirm, StandConfirm, Unfinished };

// The open alert or popup and what rebuilds its text after a language change.
struct SBJInGamePopUpHandler {
    SBJInGamePopUpType type = SBJInGamePopUpType::None;
    std::string key;
    std::string minText, maxText;   // the "#.#" and "###" amounts, kept as shown
    std::string text;
    bool IsOpen() const { return type != SBJInGamePopUpType::None; }
};

// One undo entry: a chip's value (cents), 0 main or 1 pair, and its seat (1 player, 0 dealer).
struct SBJChipType {
    std::int64_t amount = 0;
    std::int32_t type = 0;
    std::int32_t seatNumber = 0;
};

enum class SBJColour { White, Red, Green, Blue };

// A chip flight the screen shows; what the table holds once it lands is the game's own state.
struct SBJFlight {
    enum class Kind {
        WinChipToHand,        // one chip from the dealer's cards onto the hand
        PairWinToSpot,        // a win stack from the dealer's cards onto the hand's pair spot
        PairChipsToDealer,    // the hand's pair chips to the dealer's cards
        DealerChipsToPlayer,  // the dealer's stake chips to the player's stake (the dealer busts)
        InsuranceIn,          // the insurance stake from the screen's bottom onto its holder
        EvenMoneyOut,         // the main stake from the screen's bottom off the top
        DealerPairWinToSpot,  // a win stack from the screen's top onto the dealer's pair spot
        DealerPairChipsAway,  // the dealer's pair chips off the top
    };
    Kind kind = Kind::WinChipToHand;
    std::int32_t seatNumber = 1;   // the hand: 0 the dealer, 1 main, 11 the split clone
    std::int64_t cents = 0;
};

// The result banner of a hand.
enum class SBPopUpType : std::int32_t { kBusted = 1, kBlackJack = 2, kPush = 3 };
struct SBJBanner {
    SBPopUpType type = SBPopUpType::kBusted;
    std::string text;
    std::int32_t seatNumber = 1;
};

struct SBJHandData {
    std::int32_t seatNumber = 1;   // 1 main, 11 its split clone, 0 the dealer
    std::int32_t handIndex = 0;
    std::vector<std::int32_t> cards;   // card ids as dealt so far; -1 face down
    std::int32_t cardSum = 0;
    std::string totalText;
    SBJColour totalColour = SBJColour::White;
    std::int64_t betAmount = 0;        // cents
    std::int64_t perfectBetAmount = 0; // cents
    std::int64_t winShown = 0;         // the stake badge after a win chip landed
    bool standCompleted = false;
    bool isSplithand = false;          // split tapped, the server's split reply not yet in
    bool settled = false;

    std::int32_t WireSeat() const { return seatNumber > 10 ? seatNumber - 10 : seatNumber; }
};

// The table's state (stakes in cents, limits and balance in cents) and what it shows.
struct SBJTable {
    bool IsSliderBlackJack = false;
    std::string currencyCode;
    std::int64_t minBetAmount = 0, maxBetAmount = 0, minSideBetAmount = 0, maxSideBetAmount = 0;
    std::int64_t currentBalance = 0;
    std::int32_t defaultChipIndex = 0;

    std::vector<std::int64_t> chipValues;   // the shown panel chips, cents
    std::vector<std::string> chipLabels;
    std::int32_t selectedChipId = -1;
    bool chipPanelIn = false;

    SBJHandData mainHand, dealerHand;
    std::optional<SBJHandData> splitHand;
    enum class Current { None, Main, Split } currentHand = Current::None;
    std::vector<std::int32_t> activeHandsList;   // seats, enumeration order

    std::vector<SBJChipType> placedChips;
    std::map<std::int32_t, std::array<std::int64_t, 2>> betMemory;   // seat -> [main, pair], cents
    std::int64_t totalBetValue = 0;
    std::string hudBetText, hudBalanceText, winText, resultText;
    std::string minBetText, maxBetText;
    bool isSoundEnabled = true;
    std::string _last_localised_result_key, _last_localised_result_value;   // rebuilds resultText
    SBJColour resultColour = SBJColour::White;
    std::int64_t winAmount = 0;
    std::vector<std::int32_t> handResultIndex;

    std::set<std::int32_t> shownButtons;   // BJOptionId values
    bool cardsPlaced = false, canPlaceBet = true, isOpenToBet = false, zoomedIn = false;
    bool allCardsOpened = true, isSplitAnimating = false, resultPanelOpen = false, _bShowResult = false;
    std::int32_t tempWorkIndex = 0;
    bool panTowardsSplit = false;   // the table pans +220 to the split hand

    SBJInGamePopUpHandler popup;

    // Insurance and even money: the offers of this game, the one open, and the insurance stake (cents).
    std::vector<MPBJInsuranceResponse> insuredHands, evenMoneyHands;
    std::int32_t currentInsuredhandIndex = 0;
    enum class Offer { None, Insurance, EvenMoney } openOffer = Offer::None;
    std::int64_t insuranceBetAmount = 0;
    float insuranceFlightY = 0;   // where the settled insurance chips went: -1000 for a dealer 21, else 1000
    std::int32_t glowingLabel = 0;   // the side-bet label glowing: 1 red/black, 2 coloured, 3 perfect, 4 dealer pair
    std::optional<OrderedJson> errorDialog;   // the server error shown under "Canvas"
    // Started since the screen last showed the table; it takes them. A table without a screen keeps
    // the latest few.
    std::vector<SBJFlight> flights;
    std::vector<SBJBanner> banners;

    SBJHandData *Current_() {
        if (currentHand == Current::Main) return &mainHand;
        if (currentHand == Current::Split && splitHand) return &*splitHand;
        return nullptr;
    }
};

// The slider blackjack game: the controller of the round with its table. In a scene it is a
// component of the game template: it starts on its first frame, takes the server's replies through
// GameManager and moves its time with the frames. Tests drive it alone, with Advance.
class SBJBlackJackManager : public engine::Component {
public:
    using Localise = std::function<std::string(const std::string &key)>;

    static SBJBlackJackManager *Instance();

    SBJBlackJackManager();
    SBJBlackJackManager(SBJHost &host, std::string sceneName, Localise localise = {});

    // Start-up on the first frame: the load message when there is one.
    void Start(const GameInfo *loadData);
    void Advance(double seconds) { timeline.Advance(seconds); }
    void OnServerMessageReceived(std::string_view messageGroup, std::string_view messageType, const OrderedJson &args);
    void ExecuteMessageFromHUB(std::string_view messageType, const OrderedJson &args);
    void OnWalletUpdator(std::int64_t balance);
    void OnLanguageChange();

    // Player input.
    void ChipButtonAction(std::int32_t index);
    enum class Spot { Main, Pair, DealerPair };
    void BetButtonAction(Spot spot);
    void ClearButton();
    void UndoAction();
    void DealButton();
    void HitButton();
    void StandButton();
    void DoubleBetAndStandAction();
    void SplitAction();
    void RebetAndDealButtonAction();
    void DoubleAndDealAction();
    void NewStakeButtonAction();
    void AlertOk();
    void AlertYes();
    void AlertNo();
    void FundsDeposit();
    void FundsNo();
    void SoundButtonAction();
    void infoButtonPressedAction();
    // The error dialog of an unanswered deal was dismissed: its stakes go back to the balance.
    void OnDealError();
    void AcceptInsurance();
    void DeclineInsurance();
    void AcceptEvenMoney();
    void DeclineEvenMoney();

    // Checks: 0 funds (debits), 1 main maximum, 2 side maximum, 3 main stake at deal. Cents.
    bool CanPlaceBet(std::int32_t index, std::int64_t cents);
    bool CheckBalanceToPlaceBet(std::int64_t cents);
    bool IsValidBetPlaced();
    std::string GetBetText(std::int64_t cents) const;
    std::int32_t GetDealerCardSum(std::size_t lastIndex) const;
    void ResetZoomUI();

    SBJTable table;
    SBJTimeline timeline;

    std::string gameName;
    std::optional<GameInfo> loadData;
    std::optional<MPGameOption> currentGameOptions;
    std::optional<MPBJGameResult> currentGameResult;
    std::optional<NewBJGameResponse> dealResponse;
    std::optional<MPBJCurrentPlayerHandData> curHandData;
    std::optional<BJSetCards> cardsInfo;
    std::optional<CurrentSeatNumber> seatInfo;
    std::optional<BJSideBetResult> sideBetResult;
    std::optional<SetBet> finalbet;
    // The reveal's dealer-pair settlement reads this record; no reply fills it, the scene may.
    NewBJGameResponse gameResponse;
    std::optional<MPBJInsuranceResponse> insuranceResponse;
    std::int32_t activeHandsCount = 0;
    bool IsUnfinishedGame = false;
    std::optional<DealerSideBetData> dealerSideBetResponse;
    std::optional<std::vector<PlayerSideBetData>> allSeatData;
    bool canShowresult = false;
    bool hasCardsInfo = false;
    std::optional<BJSetCards> setCardsInfo;
    bool revealRunning = false, revealEnded = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void UpdateMinMaxText();
    void SetGameData(const GameInfoArgs &args);
    void OnStart();
    void UpdateBet(std::int64_t cents, bool setValue);
    void UpdateBalance(std::int64_t balance, bool notify);
    void ShowButtons(std::initializer_list<std::int32_t> ids, bool on);
    void HideActionButtons();
    void ShowAlert(SBJInGamePopUpType type, const std::string &key, std::int64_t minCents = -1, std::int64_t maxCents = -1);
    void ShowInsufficientPopUp();
    std::string Text(const std::string &key) const;
    void SetResultText(const std::string &key, const std::string &suffix);
    void ClearBetButtonAction();
    void ClearHands();
    bool DealCardStart();
    void DoHit();
    void DoStand();
    void SendOption(const SBJHandData &hand, std::int32_t option);

    void PerformDealAction();
    void StartUnfinishedGame();
    void PerFormGameOptionsAction(const MPGameOption *options);
    void PerformCurrentHandDetails(const MPBJCurrentPlayerHandData &details);
    void PerformSeatNumber();
    void PerformSetCardsAction(const BJSetCards &dealerInfo);
    void RevealDealerCards(const BJSetCards &dealerInfo);
    void PerformGameResultAction();
    void PerformSidebetResultsAction(const BJSideBetResult &result);
    void PerformInsuranceAction(const MPBJInsuranceResponse &reply);
    void ShowInsuranceOrEvenMoney(bool unfinished);
    void CloseOffer();
    void ResetSideBets();
    void UpdateDealerHandWinAmount(std::int64_t cents);
    void PerformSetBetAction();
    void PerformGameOverAction();
    void CheckForGameFinish();
    void ShowErrorMessage(const OrderedJson &errorData);
    void ForgetGame();

    void OpenResultPanel(const MPBJGameResult &result);
    void ShowBustedResult(const MPBJGameResult &result);
    void ShowResultPanel(const MPBJGameResult &result);
    void PerformResultAction(const PlayerHandInfo &info, SBJHandData &hand);
    void MoveWinningChipTohand(SBJHandData &hand, std::int64_t winOnHand);
    void HandleDealerSideBetWinning(std::int64_t cents);
    void AddFlight(SBJFlight::Kind kind, std::int32_t seat, std::int64_t cents);
    void ShowPopUp(SBPopUpType type, std::string text, std::int32_t seat);
    SBJHandData *HandAt(std::int32_t seat);
    void ShowResultFromServer(const MPBJGameResult &result);
    void ResetResultTextUI();
    void ClearTable();
    SBJHandData *HandFor(std::int32_t seatNumber, std::size_t k);
    std::int64_t MemorySum() const;
    void RestoreStakes(std::int64_t factor);

    SBJHost &host_;
    Localise localise_;
    std::uint64_t serverToken_ = 0, languageToken_ = 0;
    engine::Event<std::int64_t>::Token walletToken_{};
    bool subscribed_ = false, walletSubscribed_ = false;
    std::uint64_t game_ = 0;   // a new deal makes earlier games' timed steps moot
    bool setBetUsed_ = false;
    // The unfinished-game notice is open and not confirmed; the rebuild itself waits on IsUnfinishedGame.
    bool unfinishedNotice_ = false;
    std::optional<std::int64_t> pendingDealDebit_;   // a deal is out and not answered: what it took
};
