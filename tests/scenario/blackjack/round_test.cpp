/*
 * Plays rounds at the blackjack table the way a player would and checks the messages the game
 * sends along with what the screen shows. Each test builds its own table, loads it with road(),
 * taps controls by name, lets time pass with run() and collects the sent texts with take(). A
 * take() before the step under test clears away earlier messages, so its place in the sequence
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/blackjack/BlackjackTable.h"

namespace {

using namespace bjtexts;

// The texts of t, in order, restricted to those in wanted.
Texts only(const Texts &t, const Texts &wanted) {
    // Repeats in t are kept, so comparing the result with an expected list checks how often a text
    // was sent as well as the order.
    Texts out;
    for (auto &s : t)
        if (has(wanted, s)) out.push_back(s);
    return out;
}

TEST(BlackjackRound, LoadsTheTableAndLabelsTheChips) {
    BlackjackTable t;
    ASSERT_TRUE(t.road());
    auto sent = t.take();
    EXPECT_EQ(only(sent, {t.st("gameLoaded"), t.st("updateAppBalance")}),
              (Texts{t.st("gameLoaded"), t.st("updateAppBalance")}))
        << dump(sent);
    const char *labels[] = {"0.5", "1", "5", "25", "1k"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t.text("Canvas/Scroll View/Viewport/Content/Chip" + std::to_string(i) + "/Label"),
                  std::optional<std::string>(labels[i]));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$1,000.00"));
}

TEST(BlackjackRound, AFiveCentChipAsksForAReload) {
    BlackjackTable t;
    // Chip values are in hundredths, so the 5 here is the five-cent chip.
    ASSERT_TRUE(t.road({{"positionalParamters", {50, 5, 100}}}));
    EXPECT_TRUE(has(t.take(), t.st("reloadGame")));
}

TEST(BlackjackRound, BetsReportTheirSpotsAndTheDealListsSeatsInBettingOrder) {
    BlackjackTable t;
    ASSERT_TRUE(t.road());
    t.run(1);
    t.take();
    ASSERT_TRUE(t.tap("chip:1"));
    // Seat 5 is bet on before seat 1 so that betting order and seat number order differ in the
    // deal message.
    ASSERT_TRUE(t.tap("seat:5:main"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.tap("seat:1:main"));
    ASSERT_TRUE(t.tap("seat:1:pair"));
    ASSERT_TRUE(t.tap("seat:1:21+3"));
    ASSERT_TRUE(t.tap("dealerPair"));
    t.run(0.5);
    auto bets = t.take();
    // Four main bets are expected: one tap on seat 5 and three on seat 1.
    EXPECT_EQ(only(bets, {t.gs("MainBet"), t.gs("PerfectBet"), t.gs("SideBet"), t.gs("DealersBet")}),
              (Texts{t.gs("MainBet"), t.gs("MainBet"), t.gs("MainBet"), t.gs("MainBet"), t.gs("PerfectBet"),
                     t.gs("SideBet"), t.gs("DealersBet")}))
        << dump(bets);
    ASSERT_TRUE(t.tap("bet:deal"));
    auto deal = t.take();
    // Amounts are in hundredths: three taps of the 1.00 chip on seat 1 give 300, and each single
    // tap gives 100.
    Texts want{t.st("updateAppBalance"),
               R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[)"
               R"({"seatNo":5,"bet":100,"playerSideBet":0,"plusThreeBet":0},)"
               R"({"seatNo":1,"bet":300,"playerSideBet":100,"plusThreeBet":100}],"dealerSideBet":100}}})",
               t.gs("Deal")};
    EXPECT_EQ(only(deal, want), want) << dump(deal);
}

TEST(BlackjackRound, StandAndLose) {
    BlackjackTable t;
    ASSERT_TRUE(t.road());
    t.run(1);
    t.script("stand-lose");
    ASSERT_TRUE(t.tap("chip:1"));
    ASSERT_TRUE(t.tap("seat:3:main"));
    t.run(0.5);
    ASSERT_TRUE(t.tap("bet:deal"));
    t.run(4);
    auto dealt = t.take();
    Texts want{t.gs("GameInProgress"), t.st("gameActive"), t.gs("GameStart")};
    EXPECT_EQ(only(dealt, want), want) << dump(dealt);
    ASSERT_TRUE(t.onScreen("play:stand"));
    ASSERT_TRUE(t.tap("play:stand"));
    // The server answers the stand with the dealer's hand, the result, the balance and the game
    // over at once: the game over is reported on its reply, not at the end of the animation.
    auto stand = t.take();
    Texts standWant{R"({"type":"message","args":{"messageType":"MPGameOption","data":{"seatNo":3,"currentHandIndex":0,"selectedOptionId":4,"enabaledOptionIds":[]}}})",
                    t.gs("Stand"), t.gs("GameOver"), t.st("gameIdle")};
    EXPECT_EQ(only(stand, standWant), standWant) << dump(stand);
    // The new balance must not be announced yet; it belongs to the end of the round, checked
    // below.
    EXPECT_FALSE(has(stand, t.st("updateAppBalance"))) << dump(stand);
    t.run(12);
    auto end = t.take();
    // No win: the stored balance is shown at once at the end of the round.
    EXPECT_EQ(only(end, {t.st("updateAppBalance")}), Texts{t.st("updateAppBalance")}) << dump(end);
    EXPECT_TRUE(t.onScreen("end:rebet"));
    EXPECT_TRUE(t.onScreen("end:rebetDeal"));
    EXPECT_TRUE(t.onScreen("end:doubleDeal"));
    // The lost 1.00 stake is all that is missing from the opening 1,000.00.
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
}

} // namespace
