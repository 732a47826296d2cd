#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "blackjack/CardDrawType.h"
#include "blackjack/PopUpType.h"
#include "blackjack/records/GameData.h"
#include "blackjack/records/HandInfo.h"
#include "blackjack/records/DealerSideBetData.h"
#include "blackjack/records/NewBJGameResponse.h"
#include "blackjack/records/PlayerSideBetData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

// One place at the table: the dealer (seat 0) or a player seat (1-5); a split creates a clone with
// the seat number + 10. Stakes are cents.
class Hand : public engine::Component {
public:
    static constexpr std::int32_t kSplitOffset = 10;

    std::int32_t seatNumber = 0;
    std::int32_t cardSum = 0;
    bool IsSplitActive = false;
    engine::Ref<engine::GameObject> sidebetPos;
    engine::Ref<engine::GameObject> chipsPos;
    engine::Ref<engine::GameObject> pairsPos;
    engine::Ref<engine::GameObject> surrenderPopup;
    engine::Ref<engine::GameObject> cardLayout;
    engine::Ref<engine::GameObject> coinLayout;
    engine::Ref<engine::GameObject> perfectBetReffPos;
    engine::Ref<engine::GameObject> sideBetReffPos;
    engine::Ref<engine::ui::Text> sumText;
    // Pro table: the glow frame around the cards and an empty seat's place-your-bets label.
    engine::Ref<engine::GameObject> cardsGlowTransform;
    engine::Ref<engine::ui::Text> placeYourBetsText;
    std::vector<engine::Ref<engine::GameObject>> pathPositions;
    std::vector<engine::Ref<engine::GameObject>> allChips;
    std::vector<engine::Ref<engine::GameObject>> handCards;
    std::int32_t handId = 0;
    std::int64_t betAmount = 0;
    std::int64_t perfectBetAmount = 0;
    std::int64_t sideBetAmount = 0;
    std::int64_t insuranceBetAmount = 0;
    bool IsDoubleEnabled = true;
    bool IsDealerHand = false;
    bool IsBusted = false;
    bool IsPushed = false;
    bool IsSideBetCleared = false;
    bool IsTurnCompleted = false;
    engine::Ref<engine::GameObject> cardGlow;
    std::int32_t handIndex = 0;
    engine::Vector3 sumDefaultPos{};
    engine::Ref<engine::ui::Text> betAmountText;
    engine::Ref<engine::ui::Text> sidebetAmtTxt;
    engine::Ref<engine::ui::Text> perfectPairBetAmtTxt;
    engine::Ref<Hand> splithandInstance;
    engine::Ref<Hand> parentHandInstance;
    bool handExist = true;
    bool IsResultShow = false;
    engine::Ref<engine::GameObject> insuranceChip;
    GameData handGameData;
    std::int32_t _DealerCardSum = 0;
    float _SplitCardOffSetValue = 0;
    bool _bSideBetHandled = false;
    std::int32_t _iDealDealerIndex = 33;
    std::int32_t _iSingleDigitCardSum = 10;
    std::string _prefixSoundFileName = "0";
    // Result flags over the cards (perfect tables): the holder, the win and the bust flag, and the
    // win flag's two labels.
    engine::Ref<engine::GameObject> winLooseFlag;
    engine::Ref<engine::GameObject> winFlag;
    engine::Ref<engine::GameObject> redFlag;
    engine::Ref<engine::ui::Text> winTypeText;
    engine::Ref<engine::ui::Text> winAmountText;

    // Server data and totals.
    void AssignServerDataToHand(const GameData &gameData);
    void SetHandsInfo(const HandInfo &info);
    void FoldCardsInDealAction(engine::GameObject *cardObject, bool isShowingFaceValue, std::int32_t dealIndex);
    void RevealingTheCard(engine::GameObject *cardObject, std::int32_t cardIndex, std::int32_t dealIndex);
    void FoldCardsInHitAction(engine::GameObject *cardObject, std::int32_t cardIndex) {
        RevealingTheCard(cardObject, cardIndex, 3);
    }
    void FoldRandomCardForDealer(engine::GameObject *cardObject, std::int32_t index) {
        RevealingTheCard(cardObject, index, 3);
    }
    void CalculateCardsSum(std::int32_t cardIndex, std::int32_t dealIndex);
    void RevealCardForDealer(std::int32_t newCardIndex, bool extraCards);
    void PlaySelectedHandSound(std::int32_t iCardSum);
    void SetSumTextEnable(bool bEnable);
    void SetSumText(const std::string &text);
    void SetSelectedHand(bool playSound);
    void ResetHand();
    // Pro table: the glow frame pulses around the cards of the hand in turn; the badge and the
    // frame follow the number of cards.
    static bool OnProTable();
    void PlayCardsHighlightAnimation();
    void StopCardsHighLightAnimation();
    void UpdateHandSumBgPosition();
    void SplitCards();
    void DrawSplitCard(CardDrawType type);
    // The last card id of the hand's server data; -1 when it has none.
    std::int32_t GetSplitCardIndex() const;
    std::int32_t GetSeatNumber() const { return seatNumber > kSplitOffset ? seatNumber - kSplitOffset : seatNumber; }
    void ResetSurrunderHand();
    engine::Routine CardsFoldAnimation();
    bool folding() const { return folding_; }
    void StartCardsFold();
    void ClearHand(bool needSwitch);
    // The spoken-total clip name: "04" ... "21".
    static std::string SumSoundName(std::int32_t total);

    // Bets and stacks.
    void BetButtonAction();
    void PerfectBetButtonAction();
    void SideBetButtonAction();
    void UpdateChips(std::int64_t prevBetAmount);
    void UpdateSideBet(std::int64_t prevBetAmount);
    void UpdatePerfectPairBet(std::int64_t prevBetAmount);
    void EnableBetButtons();
    void SetDenomination(std::int64_t amount, engine::GameObject *parent);
    void AddExcessChips(std::int64_t amt, engine::GameObject *parent);
    void UpdateBetAmounts(std::int64_t betamt, std::int64_t sidebetamt, std::int64_t perfectBetamt);
    void ResetAllChips(bool bClearing);
    void PlaceDoubleBet();
    void DoubleBetAction(bool bAterMPBJGameResult);
    void UpdateDoubleBetUNDOChips();
    void UpdateChipsValue(std::int64_t amountToDeduct, std::int32_t type);
    void SetbetAmountTextEnable(bool bEnable);
    void RefreshLabels();
    void WriteBetRecord();

    // Results.
    engine::Routine MoveLostChipsToDealer();
    // On the dealer hand: the table's insurance stake shown at the dealer; 0 clears it.
    void HandleInsuranceBet(std::int64_t insuranceAmount);
    // On the dealer hand: at the hole-card reveal (true) and at game over (false).
    void PerformInsuranceResult(bool isDealerCall);
    void HandleDealerSideBetWinning(std::int64_t dealerWinAmount, std::int32_t pairSideBetResultIdentifier);
    engine::Routine HighlightDealerSideBet(std::int32_t sideBetIdentifier);
    // The seat's pair and 21+3 results of the deal, once per round.
    engine::Routine ResetSideBets(NewBJGameResponse response);
    void StartResetSideBets(const NewBJGameResponse &deal);

    // Rebuilding a round left unfinished, from the server's records.
    static constexpr std::size_t kMaxRestoredCards = 24;
    void SetUnfinshPreviousBets(const HandInfo &info, const PlayerSideBetData *sideBetData);
    Hand *CreateUnfinishSplitHand(const GameData &gameData, const HandInfo &splitInfo);
    void DrawUnfinshCards(const HandInfo &info, const PlayerSideBetData *sideBetData, const BJSideBetResult *betResult);
    void DrawUnfinshDealerCards(const std::vector<std::int32_t> &cards, std::int32_t dealerCardsSum,
                                const DealerSideBetData *sideBetData);

    // Perfect tables.
    // Badge, glow and flag holder by the newest card's place in its row of three.
    void UpdateHandUI(float xOffset, float yOffset);
    // Lays this hand and its split clone side by side.
    void MoveSplitObjects(Hand *splitHand, bool noAnimation);
    void ShowGameResultForPerfectBlackJack(std::int32_t resultType, std::int64_t winAmount);
    engine::Routine ResetGameResultFlag(engine::Ref<engine::GameObject> flag);
    void RelayAfterSplit();

    void awake() override;

private:
    void FindResultFlagLabels();
    void placeOnSpot(std::int32_t betType);
    // A side-bet win flies from the dealer to its landing point and becomes the stack; a lost
    // stake's chips fly to the dealer.
    void FlyWinIn(std::int64_t win, engine::GameObject *landing, engine::GameObject *stack, engine::ui::Text *label,
                  bool clearStack);
    void LoseStake(engine::GameObject *stack, engine::ui::Text *label);
    engine::Routine InsuranceResult(bool isDealerCall);
    bool folding_ = false;
    bool awoken_ = false;
    bool glowPulsing_ = false;
    engine::Vector3 glowRestScale_{};
};
