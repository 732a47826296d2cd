// A slider blackjack game left unfinished, rebuilt from the server's replay through the C API.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/sliderblackjack/SliderTable.h"

namespace {

using Texts = std::vector<std::string>;
// The tests load a table whose game info announces an unfinished game, feed in a stored script and
// check that cards, sums and bets are back and that play continues to the result. They cover both
// orders of events: OK tapped before the replay arrives, and the replay arriving while the notice
// is still open. answerNext() brings in the replay, and small helpers build the expected play
// message and read card names from the scene.
const std::string H = "Table/MoveablePanel/HandRoot/";

// Compared as exact text, so key order and key spelling must match what the game sends. option(4,
// 1) is a stand on the hand with index 1.
std::string option(int id, int index) {
    return R"({"type":"message","args":{"messageType":"MPGameOption","data":{"seatNo":1,"currentHandIndex":)" +
           std::to_string(index) + R"(,"selectedOptionId":)" + std::to_string(id) + R"(,"enabaledOptionIds":""}}})";
}

// Returns the cards in child order. Objects already being destroyed still hang under the layout,
// so they are skipped or they would count as extra cards. A missing layout gives an empty list.
std::vector<std::string> cardNames(const std::string &hand) {
    std::vector<std::string> names;
    if (auto *layout = engine::GameObject::findByName("Canvas/" + H + hand + "/SplitObject/CardLayout"))
        for (auto &c : layout->children())
            if (!c->isDestroying()) names.push_back(c->name());
    return names;
}

// Replaces the table's usual game info with the unfinished one. Unlike a fixture that loads
// itself, it leaves road() to the test.
struct Unfinished : SliderTable {
    Unfinished() : SliderTable("zudsliderblackjack", Load("GameInfoUnfinished")) {}
};

TEST(SliderBlackjackUnfinished, OkBeforeTheReplayStillRebuildsAndThePlayGoesOn) {
    Unfinished t;
    ASSERT_TRUE(t.road());
    t.script("unfinished-ok-first");
    auto sent = t.take();
    ASSERT_GE(sent.size(), 3u);
    // Only the last three messages are fixed; loading may send others before them.
    EXPECT_EQ(Texts(sent.end() - 3, sent.end()),
              (Texts{t.st("updateAppBalance"), t.st("gameLoaded"), R"({"type":"unFinishedGameStart"})"}));
    EXPECT_EQ(t.text("AlertPopUp/Panel/Text"), std::optional<std::string>("You have an unfinished game. It will now be resumed."));
    ASSERT_TRUE(t.tap("spot:main"));   // zoomed in: no bets
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$0.00"));
    ASSERT_TRUE(t.tap("alert:ok"));
    // The confirmation goes out on the tap, but GameStart waits until the replay has come in.
    EXPECT_EQ(t.take(), Texts{t.st("unfinishedOkayButtonAction")});
    t.answerNext();
    t.run(0.1);
    EXPECT_EQ(t.take(), Texts{t.gs("GameStart")});
    EXPECT_EQ(cardNames("PlayerHand"), (std::vector<std::string>{"35", "19"}));
    EXPECT_EQ(t.text(H + "PlayerHand/SumBadge/SumText"), std::optional<std::string>("17"));
    EXPECT_EQ(t.text(H + "PlayerHand/BetAmount/Text"), std::optional<std::string>("$3.00"));
    EXPECT_EQ(t.text(H + "PlayerHand/PairSpot/PairAmount/Text"), std::optional<std::string>("$1.00"));
    EXPECT_EQ(t.text(H + "DealerHand/PairSpot/PairAmount/Text"), std::optional<std::string>("$0.50"));
    // The total is the main bet plus both pair bets: 3.00 + 1.00 + 0.50 = 4.50.
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$4.50"));
    ASSERT_TRUE(t.tap("play:stand"));
    EXPECT_EQ(t.take(), Texts{option(4, 0)});
    // Leaves time for the rest of the round to play out; the result must then be reported before
    // the balance update.
    t.run(6);
    EXPECT_EQ(t.take(), (Texts{t.gs("GameOver"), t.st("updateAppBalance")}));
    EXPECT_TRUE(t.active("ResultPanel"));
}

TEST(SliderBlackjackUnfinished, ARebuiltSplitShowsEachHandsOwnCardsAndThePairOnce) {
    Unfinished t;
    ASSERT_TRUE(t.road());
    t.script("unfinished-split");
    t.answerNext();
    t.run(0.5);
    t.take();
    EXPECT_EQ(cardNames("PlayerHand"), (std::vector<std::string>{"7", "22"}));
    EXPECT_EQ(cardNames("SplitHand"), (std::vector<std::string>{"20", "4"}));
    // The pair bets enter this total once, although two hands are now on the table.
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$7.50"));
    // The notice still open: OK sends its confirmation once.
    ASSERT_TRUE(t.tap("alert:ok"));
    EXPECT_EQ(t.take(), Texts{t.st("unfinishedOkayButtonAction")});
    t.run(1.0);
    ASSERT_TRUE(t.tap("play:stand"));
    EXPECT_EQ(t.take(), Texts{option(4, 0)});
    // Gives the turn time to pass to the second hand, so the same button now sends hand index 1
    // instead of 0.
    t.run(0.5);
    ASSERT_TRUE(t.tap("play:stand"));
    EXPECT_EQ(t.take(), Texts{option(4, 1)});
    t.run(6);
    EXPECT_EQ(t.take(), (Texts{t.gs("GameOver"), t.st("updateAppBalance")}));
}

} // namespace
