// A round left unfinished: the table opens with the notice, rebuilds the round from the server's
// state without dealing, and plays it to its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "blackjack/AnimationManager.h"
#include "blackjack/BlackJackManager.h"
#include "blackjack/Card.h"
#include "blackjack/Hand.h"
#include "scenario/blackjack/BlackjackTable.h"

namespace {

using namespace bjtexts;
using Json = BlackjackTable::Json;

int cardsOf(Hand *h) {
    int n = 0;
    for (auto *c : AnimationManager::LiveChildren(h->cardLayout.get())) n += c->getComponent<Card>() ? 1 : 0;
    return n;
}

TEST(BlackjackUnfinished, TheRoundIsRebuiltAndPlaysToItsEnd) {
    BlackjackTable t("zudvelvetblackjackprosp");
    ASSERT_TRUE(t.road({{"hasUnfinishedGame", true}}));
    t.run(0.5);
    auto start = t.take();
    EXPECT_TRUE(has(start, R"({"type":"unFinishedGameStart"})") || has(start, t.st("unFinishedGameStart"))) << dump(start);
    EXPECT_TRUE(has(start, t.gs("LimitPopup")));
    ASSERT_TRUE(t.onScreen("alert:ok"));
    ASSERT_TRUE(t.tap("alert:ok"));
    EXPECT_TRUE(has(t.take(), t.st("unfinishedOkayButtonAction")));

    t.script("unfinished");
    t.answerNext();
    t.run(0.2);
    auto rebuilt = t.take();
    EXPECT_TRUE(has(rebuilt, t.gs("GameInProgress"))) << dump(rebuilt);
    EXPECT_EQ(count(rebuilt, t.st("gameActive")), 2u) << dump(rebuilt);
    EXPECT_FALSE(has(rebuilt, t.gs("StakeLimitPage"))) << "the chooser stays shut during the round";
    auto level = requests(rebuilt, "ChooseYourLimits");
    ASSERT_EQ(level.size(), 1u) << dump(rebuilt);
    EXPECT_EQ(level[0]["itemNo"], 4);
    EXPECT_EQ(t.text("Canvas/StakeInfo/Title"), std::optional<std::string>("VIP Stake"));

    auto *am = AnimationManager::Instance();
    ASSERT_NE(am, nullptr);
    Hand *seat2 = am->ActiveHand(2), *seat4 = am->ActiveHand(4);
    ASSERT_TRUE(seat2 && seat4);
    ASSERT_NE(seat2->splithandInstance.get(), nullptr);
    EXPECT_EQ(seat2->splithandInstance->seatNumber, 12);
    EXPECT_EQ(cardsOf(seat2), 2);
    EXPECT_EQ(cardsOf(seat2->splithandInstance.get()), 2);
    EXPECT_EQ(cardsOf(seat4), 0) << "a busted hand shows no cards";
    EXPECT_EQ(cardsOf(am->DealerHand.get()), 2);
    // Stakes: 1.00 + 1.00 + 2.00, the insurance 0.50 and the dealer pair 1.00.
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$5.50"));
    EXPECT_EQ(t.text("Canvas/Table/Viewport/Content/InsuranceAmount/Text"), std::optional<std::string>("$0.50"));
    // A rebet after the restore lays the stake as first placed.
    EXPECT_EQ(am->allBetAmountDict[4][0], 100);

    // The options come a second after the rebuild; both hands of seat 2 play.
    for (int i = 0; i < 40 && !t.onScreen("play:stand"); ++i) t.run(0.1);
    ASSERT_TRUE(t.tap("play:stand"));
    for (int i = 0; i < 40 && !t.onScreen("play:stand"); ++i) t.run(0.1);
    ASSERT_TRUE(t.tap("play:stand"));
    auto end = t.take();
    auto turns = requests(end, "MPGameOption");
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0]["currentHandIndex"], 0);
    EXPECT_EQ(turns[1]["currentHandIndex"], 1);
    // The last stand is answered with the dealer's cards, the balance, the result and game over.
    t.run(20);
    for (auto &x : t.take()) end.push_back(x);
    EXPECT_TRUE(has(end, t.st("BalanceDetailReq"))) << dump(end);
    EXPECT_TRUE(has(end, t.gs("GameOver"))) << dump(end);
    EXPECT_TRUE(has(end, t.st("gameIdle")));
    EXPECT_TRUE(t.onScreen("end:rebet"));
    EXPECT_FALSE(BlackJackManager::Instance()->IsUnfinishedGame);
}

// Without an unfinished round a "NumberType" is ignored; a level outside the stored levels too.
TEST(BlackjackUnfinished, NumberTypeOnlyForAnUnfinishedRoundAndItsLevels) {
    for (bool unfinished : {false, true}) {
        SCOPED_TRACE(unfinished);
        BlackjackTable t("zudvelvetblackjackprosp");
        ASSERT_TRUE(t.road({{"hasUnfinishedGame", unfinished}}));
        t.run(0.5);
        t.script("stake-levels");
        t.answerNext();
        t.run(0.2);
        t.take();
        for (int n : {4, 9, 5, -1}) {
            t.send(Json::parse(R"({"type":"message","args":{"messageType":"NumberType","data":{"number":)" +
                               std::to_string(n) + "}}}"));
            t.run(0.1);
        }
        auto sent = requests(t.take(), "ChooseYourLimits");
        ASSERT_EQ(sent.size(), unfinished ? 1u : 0u);
        if (unfinished) {
            EXPECT_EQ(sent[0]["itemNo"], 4);
        }
    }
}

// Restored records that do not fit are dropped one by one: seats off the table, a split record for
// a seat that is not there, insurance stakes negative or past any balance, side-bet results of seats
// not in play. What fits is rebuilt and the module still answers.
TEST(BlackjackUnfinished, RestoreRecordsThatDoNotFit) {
    BlackjackTable t("zudvelvetblackjackprosp");
    ASSERT_TRUE(t.road({{"hasUnfinishedGame", true}}));
    t.run(0.5);
    auto hand = [](Json cards, int total, int index, long long insurance) {
        return Json{{"betOnHand", 100}, {"cardSum", total}, {"cardSumAce1", 0}, {"cards", cards}, {"handIndex", index},
                    {"handResult", -1}, {"initialBetOnHand", 100}, {"insuranceBet", insurance}};
    };
    Json seats = Json::array();
    for (int s : {0, 6, -1, 99}) seats.push_back({{"seatNo", s}, {"handInfo", {hand({1, 2}, 5, 0, 0)}}});
    seats.push_back({{"seatNo", 3}, {"handInfo", {hand({7, 20}, 15, 0, -50), hand({1, 2}, 5, 2, 0)}}});
    seats.push_back({{"seatNo", 5}, {"handInfo", {hand({46, 3}, 12, 1, 0)}}});
    seats.push_back({{"seatNo", 1}, {"handInfo", {hand({-2, 52, 1000}, 0, 0, 2147483647LL)}}});
    Json side = Json::array({{{"seatNo", 4}, {"playerPairWinAmount", 100}}, {{"seatNo", 77}}});
    t.send({{"type", "message"}, {"args", {{"messageType", "NewGameResponse"}, {"data", {
        {"dealerCardInfo", {13, -1, 99}}, {"dealerCardSum", 11}, {"currentSeatNumber", 99}, {"gameData", seats},
        {"sideBetResult", side}}}}}});
    t.run(3);
    auto *am = AnimationManager::Instance();
    ASSERT_NE(am, nullptr);
    EXPECT_NE(am->ActiveHand(3), nullptr);
    EXPECT_EQ(am->ActiveHand(0), nullptr);
    EXPECT_EQ(cardsOf(am->ActiveHand(3)), 2);
    EXPECT_EQ(am->ActiveHand(5), nullptr) << "a split record without its seat's hand";
    t.send(Json::parse(R"({"type":"message","args":{"messageType":"unloadGame"}})"));
    EXPECT_TRUE(has(t.take(), t.st("gameUnloaded")));
}

} // namespace
