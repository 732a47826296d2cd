// Slider blackjack rounds through the C API on the shipped content: the host's road, taps by
// control name, a scripted server, exact texts out.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/sliderblackjack/SliderTable.h"

namespace {

using Texts = std::vector<std::string>;

// Puts each message on its own line under the failure text, so that a wrong order can be read off
// directly.
std::string dump(const Texts &t) {
    std::string s;
    for (auto &x : t) s += "\n  " + x;
    return s;
}

TEST(SliderBlackjackScenario, LoadShowsChipsLimitsAndBalance) {
    SliderTable t;
    ASSERT_TRUE(t.road());
    auto sent = t.take();
    // Has to stop the test here: with fewer than four messages, end() - 4 below would point before
    // the start of the vector.
    ASSERT_GE(sent.size(), 4u) << dump(sent);
    // Only the last four are compared, in order; whatever was sent earlier on the road is left
    // open.
    EXPECT_EQ(Texts(sent.end() - 4, sent.end()),
              (Texts{t.st("plexaOpen"), t.st("gameLoading"), t.st("updateAppBalance"), t.st("gameLoaded")}));
    const char *labels[] = {"0.1", "0.5", "1", "5", "25", "100"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.text("ChipPanel/Chip" + std::to_string(i) + "/ChipAmountText"), std::optional<std::string>(labels[i]));
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$1,000.00"));
    EXPECT_EQ(t.text("TopHud/MinBet"), std::optional<std::string>("MIN : $1.00"));
    EXPECT_EQ(t.text("TopHud/MaxBet"), std::optional<std::string>("MAX : $20.00"));
    // The chips count from 0, so Chip2 is the 1.00 chip. Its glow depends on the extra 1.2 s that
    // road() runs, as the default chip is tapped a second after the load.
    EXPECT_TRUE(t.active("ChipPanel/Chip2/SelectedGlow"));
}

// The whole message is compared as text, so key order and spelling count as much as the values.
// Stakes are in cents: 300 is the 3.00 that Table::dealt puts on the main spot.
const std::string kDeal = R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[{"seatNo":1,"bet":300,"playerSideBet":0,"plusThreeBet":0}],"dealerSideBet":0}}})";
// The message for a player's move. The tests below use id 3 for hit, 4 for stand and 8 for split;
// index 0 is the first hand and 1 the hand made by the split.
std::string option(int id, int index) {
    return R"({"type":"message","args":{"messageType":"MPGameOption","data":{"seatNo":1,"currentHandIndex":)" +
           std::to_string(index) + R"(,"selectedOptionId":)" + std::to_string(id) + R"(,"enabaledOptionIds":""}}})";
}

// A table at betting with the default 1.00 chip selected.
struct Table : SliderTable {
    // Drops the messages of the load, so that a test's first take() returns only what its own taps
    // caused.
    Table() {
        EXPECT_TRUE(road());
        take();
    }
    // Main 3.00, then Deal on the path's script.
    void dealt(const std::string &path) {
        // The script has to be in place before Deal, since the request is answered after the frame
        // that sent it.
        script(path);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(tap("spot:main"));
        // Lets the three chips land before Deal is tapped; the longer run below brings the table
        // to the player's turn.
        run(0.4);
        EXPECT_TRUE(tap("bet:deal"));
        run(2.0);
    }
};

TEST(SliderBlackjackScenario, StakesGoOutAsCentsAndTheDealerBustEndsInTheResultPanel) {
    Table t;
    t.script("stand-dealer-bust");
    // Each spot takes the chip selected at the time of the tap: 0.50 on the pair, then 1.00 on the
    // dealer pair and twice 1.00 on the main spot. That makes 3.50 in all, while the badge on the
    // hand shows only the main 2.00.
    ASSERT_TRUE(t.tap("chip:1"));
    ASSERT_TRUE(t.tap("spot:pair"));
    ASSERT_TRUE(t.tap("chip:2"));
    ASSERT_TRUE(t.tap("spot:dealerPair"));
    ASSERT_TRUE(t.tap("spot:main"));
    ASSERT_TRUE(t.tap("spot:main"));
    t.run(0.4);
    EXPECT_EQ(t.text("Table/MoveablePanel/HandRoot/PlayerHand/BetAmount/Text"), std::optional<std::string>("$2.00"));
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$3.50"));
    // Placing chips is local to the table; nothing goes out until Deal.
    EXPECT_TRUE(t.take().empty());
    ASSERT_TRUE(t.tap("bet:deal"));
    // The three stakes travel in separate fields, 200, 50 and 100 cents, and the balance update
    // goes out ahead of the deal.
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"),
                               R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[{"seatNo":1,"bet":200,"playerSideBet":50,"plusThreeBet":0}],"dealerSideBet":100}}})",
                               t.gs("GameStart")}));
    // The stakes are already off the balance in this frame: 1,000.00 - 3.50 = 996.50.
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$996.50"));
    t.run(2.0);
    EXPECT_EQ(t.text("Table/MoveablePanel/HandRoot/PlayerHand/SumBadge/SumText"), std::optional<std::string>("17"));
    EXPECT_TRUE(t.active("ActionPanel/Stand"));
    EXPECT_FALSE(t.active("ActionPanel/Split"));
    ASSERT_TRUE(t.tap("play:stand"));
    EXPECT_EQ(t.take(), Texts{option(4, 0)});
    t.run(6.0);
    // GameOver comes first here because the dealer busts, which holds back the panel and its
    // balance update.
    EXPECT_EQ(t.take(), (Texts{t.gs("GameOver"), t.st("updateAppBalance")}));
    EXPECT_TRUE(t.active("ResultPanel"));
    EXPECT_EQ(t.text("ResultPanel/ResultText"), std::optional<std::string>("YOU WIN\n$6.00"));
    EXPECT_EQ(t.text("Table/MoveablePanel/HandRoot/DealerHand/SumBadge/SumText"), std::optional<std::string>("25:BUST"));
    // The win and the balance are those of the stored replies and do not follow the stakes placed
    // here: 996.50 + 6.00 would be 1,002.50. A change to the taps above leaves both texts as they
    // are.
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$1,003.00"));
    EXPECT_EQ(engine::GameObject::findByName("Canvas/Table/MoveablePanel/HandRoot/DealerHand/SplitObject/CardLayout")->childCount(), 4u);
}

const std::string H = "Table/MoveablePanel/HandRoot/";

TEST(SliderBlackjackScenario, SplitGivesEachHandTheTurnTheServerNames) {
    Table t;
    t.dealt("split-both-turns");
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"), kDeal, t.gs("GameStart")}));
    ASSERT_TRUE(t.active("ActionPanel/Split"));
    ASSERT_TRUE(t.tap("play:split"));
    // Split sends only the balance update at once. The option itself follows within the next 0.4
    // s, so the two are taken separately.
    EXPECT_EQ(t.take(), Texts{t.st("updateAppBalance")});
    t.run(0.4);
    EXPECT_EQ(t.take(), Texts{option(8, 0)});
    t.run(1.5);
    auto *split = engine::GameObject::findByName("Canvas/" + H + "SplitHand");
    // Stops the test if the split made no hand, because the pointer is used again further down.
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(split->siblingIndex(), 2);
    EXPECT_EQ(t.text(H + "PlayerHand/SumBadge/SumText"), std::optional<std::string>("18"));
    EXPECT_EQ(t.text(H + "SplitHand/SumBadge/SumText"), std::optional<std::string>("13"));
    EXPECT_FALSE(t.active("ActionPanel/Split"));
    ASSERT_TRUE(t.tap("play:stand"));
    EXPECT_EQ(t.take(), Texts{option(4, 0)});
    t.run(0.5);
    // The options name the split hand: its hit goes out with its index and its card lands on it.
    ASSERT_TRUE(t.tap("play:hit"));
    EXPECT_EQ(t.take(), Texts{option(3, 1)});
    t.run(1.0);
    // The card counts show where the hit went: the split hand grows from two cards to three and
    // the first hand keeps its two.
    EXPECT_EQ(split->find("SplitObject/CardLayout")->childCount(), 3u);
    EXPECT_EQ(engine::GameObject::findByName("Canvas/" + H + "PlayerHand/SplitObject/CardLayout")->childCount(), 2u);
    ASSERT_TRUE(t.tap("play:stand"));
    EXPECT_EQ(t.take(), Texts{option(4, 1)});
    t.run(6.0);
    // Both hands are played out, yet the game's end is sent only once.
    EXPECT_EQ(t.take(), (Texts{t.gs("GameOver"), t.st("updateAppBalance")}));
    // Each hand's line overwrites the last; the dealer's bust is said once.
    EXPECT_EQ(t.text("ResultPanel/ResultText"), std::optional<std::string>("YOU WIN\n$6.00"));
    EXPECT_EQ(t.text(H + "DealerHand/SumBadge/SumText"), std::optional<std::string>("25:BUST"));
}

// On this path the round closes without a result panel. A second after the hit the cards are gone
// and the table is back at normal scale, with no further message sent by then.
TEST(SliderBlackjackScenario, ABustClearsTheTableAndGameOverOpensItToBets) {
    Table t;
    t.dealt("hit-bust");
    t.take();
    ASSERT_TRUE(t.tap("play:hit"));
    EXPECT_EQ(t.take(), Texts{option(3, 0)});
    t.run(1.0);
    EXPECT_TRUE(t.take().empty());
    EXPECT_FALSE(t.active("ResultPanel"));
    EXPECT_EQ(engine::GameObject::findByName("Canvas/" + H + "PlayerHand/SplitObject/CardLayout")->childCount(), 0u);
    EXPECT_EQ(engine::GameObject::findByName("Canvas/Table")->transform().localScale().x, 1.0f);
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$997.00"));
    ASSERT_TRUE(t.tap("spot:main"));
    t.run(0.5);
    // Exactly 1.00: the 3.00 of the lost round is no longer counted, and the spot takes new chips
    // without any button in between.
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$1.00"));
    EXPECT_TRUE(t.active("BetButtons/Deal"));
}

TEST(SliderBlackjackScenario, NextGameButtonsCheckLimitsAndFunds) {
    Table t;
    // Two 5.00 chips and one 1.00 chip make 11.00. That is within the limits by itself but above
    // the 20.00 maximum when doubled, so the two next-game buttons get different answers. The one
    // script serves both rounds, its replies being used up in order.
    ASSERT_TRUE(t.deal("next-game", {"chip:3", "spot:main", "spot:main", "chip:2", "spot:main"}));
    t.run(2.0);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(6.0);
    t.take();
    ASSERT_TRUE(t.active("ResultPanel"));
    // 22.00 is above the 20.00 maximum: refused before anything is cleared or sent.
    ASSERT_TRUE(t.tap("result:doubleDeal"));
    EXPECT_TRUE(t.take().empty());
    EXPECT_EQ(t.text("AlertPopUp/Panel/Text"), std::optional<std::string>("The main bet must be between $1.00 and $20.00."));
    ASSERT_TRUE(t.tap("alert:ok"));
    // The refusal leaves the panel in place, so the player can still choose the plain rebet.
    EXPECT_TRUE(t.active("ResultPanel"));
    ASSERT_TRUE(t.tap("result:rebetDeal"));
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"),
                               R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[{"seatNo":1,"bet":1100,"playerSideBet":0,"plusThreeBet":0}],"dealerSideBet":0}}})",
                               t.gs("GameStart")}));
    t.run(2.0);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(6.0);
    t.take();
    // Sent directly, outside the path's script. The short run gives the module time to take in the
    // lower balance before the tap.
    ASSERT_TRUE(t.g.reply("LowBalance"));
    t.run(0.1);
    ASSERT_TRUE(t.tap("result:rebetDeal"));
    // The same 11.00 passed the limits in the round before, so this time it is the funds that stop
    // it, and no deal goes out.
    EXPECT_TRUE(t.take().empty());
    EXPECT_EQ(t.text("InsufficientPopUp/Panel/DescriptionText"),
              std::optional<std::string>("Insufficient balance to play this game. Add funds to keep playing."));
    ASSERT_TRUE(t.active("InsufficientPopUp"));
    ASSERT_TRUE(t.tap("funds:deposit"));
    EXPECT_EQ(t.take(), Texts{t.st("openDepositeUrl")});
    EXPECT_FALSE(t.active("InsufficientPopUp"));
}

// Paths that end in the result panel: what its line says and what the player's total shows.
TEST(SliderBlackjackScenario, ResultLines) {
    // A null move means that the round ends without the player acting. The line names the full
    // return: 7.50 on 3.00 for the blackjack, and 12.00 on the 6.00 that the double makes of the
    // stake. The blackjack's total keeps both of its values, "11/21".
    struct Case { const char *path, *move, *line, *total; bool dealerBust; } cases[] = {
        {"blackjack-14", nullptr, "YOU WIN\n$7.50", "11/21", false},
        {"held-during-deal", nullptr, "DEALER WINS", "17", false},
        {"push", "play:stand", "PUSH", "20", false},
        {"double", "play:double", "YOU WIN\n$12.00", "21", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Table t;
        t.dealt(c.path);
        if (c.move) {
            ASSERT_TRUE(t.tap(c.move));
        }
        t.run(6.0);
        auto sent = t.take();
        // Guards the end() - 2 below. Only the last two messages are compared, because the earlier
        // ones differ with the move.
        ASSERT_GE(sent.size(), 2u);
        // After a dealer's bust the panel, and with it the balance, comes a second after the game's end.
        const Texts end = c.dealerBust ? Texts{t.gs("GameOver"), t.st("updateAppBalance")}
                                       : Texts{t.st("updateAppBalance"), t.gs("GameOver")};
        EXPECT_EQ(Texts(sent.end() - 2, sent.end()), end) << dump(sent);
        EXPECT_EQ(t.text("ResultPanel/ResultText"), std::optional<std::string>(c.line));
        EXPECT_EQ(t.text(H + "PlayerHand/SumBadge/SumText"), std::optional<std::string>(c.total));
    }
}

// The outcome is known to the module while cards are still being dealt, and must not show early.
// At 1.2 s the dealer's second card lies face down and there is no panel; the reveal, the balance
// update and GameOver come in the 3 s after that.
TEST(SliderBlackjackScenario, RepliesHeldDuringTheDealWaitForItsEnd) {
    Table t;
    ASSERT_TRUE(t.deal("held-during-deal", {"spot:main"}));
    t.run(1.2);
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"),
                               R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[{"seatNo":1,"bet":100,"playerSideBet":0,"plusThreeBet":0}],"dealerSideBet":0}}})",
                               t.gs("GameStart")}));
    auto *dealer = engine::GameObject::findByName("Canvas/" + H + "DealerHand/SplitObject/CardLayout");
    ASSERT_EQ(dealer->childCount(), 2u);
    EXPECT_FALSE(dealer->child(1)->find("CardFace")->activeSelf());
    EXPECT_FALSE(t.active("ResultPanel"));
    t.run(3.0);
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"), t.gs("GameOver")}));
    EXPECT_TRUE(dealer->child(1)->find("CardFace")->activeSelf());
    // The card object bears this name once it has been turned over, so the held reply has reached
    // the card that was already on the table, not a new one.
    EXPECT_EQ(dealer->child(1)->name(), "12");
    EXPECT_EQ(t.text(H + "DealerHand/SumBadge/SumText"), std::optional<std::string>("20"));
    // Again the balance of the stored reply: the 1.00 staked here would by itself leave 999.00.
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$997.00"));
}

} // namespace

namespace {

// The dealer pair is staked on the dealer's seat: its chip lands there and rebet keeps both stakes.
TEST(SliderBlackjackScenario, RebetRemembersTheMainAndTheDealerPairStakesApart) {
    Table t;
    t.script("next-game");
    ASSERT_TRUE(t.tap("spot:main"));
    ASSERT_TRUE(t.tap("spot:main"));
    // The main chips have to land first. The lookup below goes by the chip's value, and a 1.00
    // chip still in flight could be found in place of the dealer pair's.
    t.run(0.4);
    ASSERT_TRUE(t.tap("spot:dealerPair"));
    // Looked up right after the tap, while the chip still hangs directly under the canvas. A null
    // result would fail the check with "nothing flies".
    EXPECT_TRUE(t.landsAt(engine::GameObject::findByName("Canvas/NewChip__100"), H + "DealerHand/PairSpot/PerfectBetReffPos"));
    const std::string deal = R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[{"seatNo":1,"bet":200,"playerSideBet":0,"plusThreeBet":0}],"dealerSideBet":100}}})";
    ASSERT_TRUE(t.tap("bet:deal"));
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"), deal, t.gs("GameStart")}));
    t.run(2.0);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(6.0);
    t.take();
    ASSERT_TRUE(t.tap("result:rebetDeal"));
    // The text is the same as for the first deal, 200 on the main spot and 100 on the dealer pair.
    // Had the rebet kept just the total of 300, the two fields would differ.
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"), deal, t.gs("GameStart")}));
}

} // namespace
