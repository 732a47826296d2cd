/*
 * Checks the blackjack messages in both directions. Incoming JSON goes through BJReply::Read,
 * which fills the record type named in the template argument from the message's "data" object.
 * Outgoing messages are built by BJRequests and compared as complete texts. Reading is lenient: a
 * field that is absent or of the wrong type keeps its default, and its neighbours are still read.
 * Card ids, which appear in the replies as plain numbers, are decoded separately by BJConstants.
 */
#include <gtest/gtest.h>

#include "blackjack/records/BJConstants.h"
#include "blackjack/records/BJReply.h"
#include "blackjack/records/BJRequests.h"
#include "blackjack/records/ChooseYourLimits.h"
#include "blackjack/records/MPBJCurrentPlayerHandData.h"
#include "blackjack/records/MPBJGameResult.h"
#include "blackjack/records/MPGameOption.h"
#include "blackjack/records/NewBJGameResponse.h"
#include "blackjack/records/SideBetData.h"

namespace {

// The text must be valid JSON; the tests for bad replies use valid JSON of the wrong shape.
OrderedJson args(const char *text) { return OrderedJson::parse(text); }

TEST(BlackjackRecords, DealReplyReadsEveryNestedLevel) {
    auto r = BJReply::Read<NewBJGameResponse>(args(R"({"messageType":"NewGameResponse","data":{
        "gameSequenceId":"g1","dealerCardInfo":[45,-1],"dealerCardSum":7,"currentSeatNumber":3,
        "sideBetResult":[{"seatNo":3,"playerPairWinAmount":2500,"pairSideBetResultIdentifier":3}],
        "gameData":[{"seatNo":3,"playerName":"p","handInfo":[
            {"betOnHand":100,"cardSum":17,"cardSumAce1":7,"cards":[26,5],"handIndex":0,"handResult":-1}]}]}})"));
    EXPECT_EQ(r.gameSequenceId, std::optional<std::string>("g1"));
    // The -1 is not a card id, but it stays in the list, so the positions of the cards are kept.
    EXPECT_EQ(r.dealerCardInfo, (std::vector<std::int32_t>{45, -1}));
    EXPECT_EQ(r.dealerCardSum, 7);
    EXPECT_EQ(r.currentSeatNumber, 3);
    ASSERT_EQ(r.sideBetResult.size(), 1u);
    EXPECT_EQ(r.sideBetResult[0].playerPairWinAmount, 2500);
    EXPECT_EQ(r.sideBetResult[0].pairSideBetResultIdentifier, 3);
    ASSERT_EQ(r.gameData.size(), 1u);
    EXPECT_EQ(r.gameData[0].seatNo, 3);
    ASSERT_EQ(r.gameData[0].handInfo.size(), 1u);
    const HandInfo &h = r.gameData[0].handInfo[0];
    EXPECT_EQ(h.betOnHand, 100);
    // Both sums are read from the message. They fit the cards: 26 is an ace and 5 is a six, so the
    // hand is 11 + 6 = 17, or 1 + 6 = 7 with the ace as one.
    EXPECT_EQ(h.cardSum, 17);
    EXPECT_EQ(h.cardSumAce1, 7);
    EXPECT_EQ(h.cards, (std::vector<std::int32_t>{26, 5}));
    EXPECT_EQ(h.handResult, -1);
}

TEST(BlackjackRecords, MissingOrForeignDataReadsAsDefaults) {
    // The texts go wrong at different levels: no data, data of the wrong kind, a root that is an
    // array, and fields of the wrong type. The text "2" is not converted to a number, nor the
    // number 1 to a boolean.
    for (const char *text : {R"({"messageType":"MPBJGameResult"})", R"({"data":[1,2]})", R"({"data":"x"})",
                             R"({"data":null})", R"([1])", R"({"data":{"resultType":"2","dealerBust":1}})"}) {
        auto r = BJReply::Read<MPBJGameResult>(args(text));
        EXPECT_EQ(r.resultType, -1) << text;   // absent: an interim result
        EXPECT_FALSE(r.dealerBust) << text;
        EXPECT_TRUE(r.playerHandsPayoffData.empty()) << text;
    }
    // An object where a list is expected reads as an empty list and does not stop the seat beside
    // it from being read.
    auto o = BJReply::Read<MPGameOption>(args(R"({"data":{"seatNo":99,"enabaledOptionIds":{"a":1}}})"));
    EXPECT_EQ(o.seatNo, 99);   // range checks belong to whoever uses the seat
    EXPECT_TRUE(o.enabaledOptionIds.empty());
}

TEST(BlackjackRecords, ResultsHandUpdatesAndLimits) {
    auto r = BJReply::Read<MPBJGameResult>(args(R"({"data":{"resultType":2,"dealerBust":true,
        "playerHandsPayoffData":[{"seatNumber":4,"playerHandInfo":[
            {"betOnHand":100,"handIndex":1,"handResult":6,"winOnHand":200}]}]}})"));
    // The 2 in the message is the value that marks a payoff, which sets it apart from the -1 of a
    // reply without a result type.
    EXPECT_EQ(r.resultType, BJConstants::GAME_PAYOFF_IDENTIFIER);
    EXPECT_TRUE(r.dealerBust);
    ASSERT_EQ(r.playerHandsPayoffData.size(), 1u);
    EXPECT_EQ(r.playerHandsPayoffData[0].seatNumber, 4);
    ASSERT_EQ(r.playerHandsPayoffData[0].playerHandInfo.size(), 1u);
    EXPECT_EQ(r.playerHandsPayoffData[0].playerHandInfo[0].winOnHand, 200);
    EXPECT_EQ(r.playerHandsPayoffData[0].playerHandInfo[0].handIndex, 1);

    auto u = BJReply::Read<MPBJCurrentPlayerHandData>(args(R"({"data":{"currentSeatNumber":4,
        "currentHandData":[{"handInfo":[{"cards":[46,1],"cardSum":10},{"cards":[7,38],"handIndex":1}]}]}})"));
    ASSERT_EQ(u.currentHandData.size(), 1u);
    // The first hand has no handIndex and still takes its place in the list.
    ASSERT_EQ(u.currentHandData[0].handInfo.size(), 2u);
    EXPECT_EQ(u.currentHandData[0].handInfo[1].handIndex, 1);

    // Limits come as whole or fractional numbers, and both are read into doubles, so the half in
    // 250000.5 is not lost.
    auto l = BJReply::Read<ChooseYourLimits>(
        args(R"({"data":{"betLimits":[{"minBet":100.0,"maxBet":250000.5},{"minBet":50,"maxBet":5000}]}})"));
    ASSERT_EQ(l.betLimits.size(), 2u);
    EXPECT_DOUBLE_EQ(l.betLimits[0].maxBet, 250000.5);
    EXPECT_DOUBLE_EQ(l.betLimits[1].minBet, 50);

    auto s = BJReply::Read<SideBetData>(args(R"({"data":{"sideBetResult":[]}})"));
    EXPECT_TRUE(s.sideBetResult.empty());
}

TEST(BlackjackRecords, CardIds) {
    // Ids 0 to 51 are four suits of 13: id / 13 gives the suit and id % 13 the value, counted from
    // the ace at 0. So 25 is 1 remainder 12, the king of diamonds, and 26 is 2 remainder 0, the
    // ace of hearts.
    struct Case {
        std::int64_t id;
        bool card;
        BJConstants::BJCardValues value;
        BJConstants::BJCardTypes type;
    };
    using V = BJConstants::BJCardValues;
    using T = BJConstants::BJCardTypes;
    for (const Case &c : {Case{0, true, V::Card_A, T::Club}, Case{25, true, V::Card_K, T::Diamond},
                          Case{26, true, V::Card_A, T::Heart}, Case{51, true, V::Card_K, T::Spade},
                          Case{-1, false, V::Card_Empty, T::Club}, Case{52, false, V::Card_Empty, T::Club},
                          Case{-2, false, V::Card_Empty, T::Club}, Case{1000, false, V::Card_Empty, T::Club}}) {
        EXPECT_EQ(BJConstants::IsCardId(c.id), c.card) << c.id;
        EXPECT_EQ(BJConstants::CardValue(c.id), c.value) << c.id;
        // An id outside the range also answers Club, so the suit means something only after
        // IsCardId or a value other than Card_Empty has confirmed a card.
        EXPECT_EQ(BJConstants::CardType(c.id), c.type) << c.id;
    }
}

TEST(BlackjackRecords, RequestTextsKeepKeyOrderAndWireTypes) {
    // Comparing whole texts fixes the key order and whether a value goes out as a number or as
    // text. Seats keep the order in which they were given, here 5 before 1.
    EXPECT_EQ(BJRequests::Deal({{5, 100, 0, 0}, {1, 300, 100, 100}}, 100),
              R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[)"
              R"({"seatNo":5,"bet":100,"playerSideBet":0,"plusThreeBet":0},)"
              R"({"seatNo":1,"bet":300,"playerSideBet":100,"plusThreeBet":100}],"dealerSideBet":100}}})");
    // Without players the list is sent empty rather than left out.
    EXPECT_EQ(BJRequests::Deal({}, 0),
              R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[],"dealerSideBet":0}}})");
    // The arguments are seat, option and hand, while the text puts the hand before the option; all
    // three are numbers, so a swap would still compile. The spelling enabaledOptionIds belongs to
    // the message format and must match the replies.
    EXPECT_EQ(BJRequests::Option(4, 8, 1),
              R"({"type":"message","args":{"messageType":"MPGameOption","data":)"
              R"({"seatNo":4,"currentHandIndex":1,"selectedOptionId":8,"enabaledOptionIds":[]}}})");
    // Two of these values are numbers written as text, but optionSetId is a real number, and -1
    // passes through unchanged.
    EXPECT_EQ(BJRequests::Insurance(2, true, -1),
              R"({"type":"message","args":{"messageType":"MPGameInsurance","data":{"seatNo":2,"insure":true,)"
              R"("displayedOptionsForSecs":"0","optionSelectedAt":"-1","optionSetId":-1}}})");
    EXPECT_EQ(BJRequests::Insurance(3, false, 11),
              R"({"type":"message","args":{"messageType":"MPGameInsurance","data":{"seatNo":3,"insure":false,)"
              R"("displayedOptionsForSecs":"0","optionSelectedAt":"-1","optionSetId":11}}})");
    EXPECT_EQ(BJRequests::BetLimit(4),
              R"({"type":"message","args":{"messageType":"ChooseYourLimits","data":)"
              R"({"requestName":"FeatureRequest","itemNo":4}}})");
}

} // namespace
