// The stake chooser of the stake-level table: the server's levels, the chosen level's limits and
// chips, and stakes remembered from a lower level.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/blackjack/BlackjackTable.h"

namespace {

using namespace bjtexts;
using Json = BlackjackTable::Json;

std::size_t indexOf(const Texts &t, const std::string &s) {
    return static_cast<std::size_t>(std::find(t.begin(), t.end(), s) - t.begin());
}

struct Stakes : BlackjackTable {
    Stakes() : BlackjackTable("zudvelvetblackjackprosp") {
        EXPECT_TRUE(road());
        run(1);
        script("stake-levels");
        take();
    }
    std::vector<bool> chips() {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i) out.push_back(onScreen("chip:" + std::to_string(i)));
        return out;
    }
};

TEST(BlackjackStakes, TheChooserAppliesARowAndTellsTheServer) {
    Stakes t;
    EXPECT_FALSE(t.onScreen("stake:0"));
    t.answerNext();
    t.run(0.2);
    auto opened = t.take();
    EXPECT_TRUE(has(opened, t.gs("StakeLimitPage"))) << dump(opened);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(t.onScreen("stake:" + std::to_string(k))) << k;
    EXPECT_EQ(t.text("Canvas/StakeChooser/Stake2/Amount"), std::optional<std::string>("$25 - 5000"));
    EXPECT_EQ(t.text("Canvas/StakeChooser/Stake2/MaxSide"), std::optional<std::string>("$250"));
    ASSERT_TRUE(t.tap("stake:2"));
    auto chosen = t.take();
    auto sent = requests(chosen, "ChooseYourLimits");
    ASSERT_EQ(sent.size(), 1u) << dump(chosen);
    EXPECT_EQ(sent[0], Json::parse(R"({"requestName":"FeatureRequest","itemNo":4})"));
    ASSERT_TRUE(has(chosen, t.gs("StakeSelected")));
    auto request = std::find_if(chosen.begin(), chosen.end(),
                                [](auto &s) { return s.find("\"ChooseYourLimits\"") != std::string::npos; });
    EXPECT_LT(indexOf(chosen, t.gs("StakeSelected")), static_cast<std::size_t>(request - chosen.begin()));
    EXPECT_FALSE(t.onScreen("stake:0"));
    EXPECT_EQ(t.text("Canvas/StakeInfo/Title"), std::optional<std::string>("VIP Stake"));
    EXPECT_EQ(t.text("Canvas/StakeInfo/Min"), std::optional<std::string>("$25"));

    // A second offer of two levels: the third row stays hidden; the close button applies item 2.
    t.answerNext();   // the request above
    t.answerNext();
    t.run(0.2);
    EXPECT_TRUE(t.onScreen("stake:0"));
    EXPECT_TRUE(t.onScreen("stake:1"));
    EXPECT_FALSE(t.onScreen("stake:2"));
    t.take();
    ASSERT_TRUE(t.tap("stake:close"));
    auto closed = requests(t.take(), "ChooseYourLimits");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0]["itemNo"], 2);
    EXPECT_EQ(t.text("Canvas/StakeInfo/Title"), std::optional<std::string>("Expert Stake"));
}

// The low level of the second offer has a maximum of 10.00: the 25.00 and 100.00 chips are hidden,
// and the load message's default index (1) picks among the shown chips.
TEST(BlackjackStakes, ChipsAboveTheMaximumAreHidden) {
    Stakes t;
    t.answerNext();
    t.run(0.2);
    ASSERT_TRUE(t.tap("stake:0"));
    EXPECT_EQ(t.chips(), (std::vector<bool>{true, true, true, true, true}));
    t.answerNext();
    t.answerNext();
    t.run(0.2);
    ASSERT_TRUE(t.tap("stake:0"));
    EXPECT_EQ(t.chips(), (std::vector<bool>{true, true, true, false, false}));
    // The selected chip is the second shown one, 1.00.
    ASSERT_TRUE(t.tap("seat:3:main"));
    ASSERT_TRUE(t.tap("seat:3:main"));
    t.run(0.4);
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$2.00"));
}

// A stake remembered at a lower level is checked against the new level before anything is taken:
// double and deal of 1.00 (2.00) at a level whose minimum is 5.00 is refused with nothing debited.
TEST(BlackjackStakes, DoubleAndDealOfAStakeBelowTheNewMinimumTakesNothing) {
    Stakes t;
    t.answerNext();
    t.run(0.2);
    ASSERT_TRUE(t.tap("stake:0"));
    t.run(0.5);
    ASSERT_TRUE(t.tap("chip:1"));
    ASSERT_TRUE(t.tap("seat:3:main"));
    t.run(0.4);
    t.script("stand-lose");
    ASSERT_TRUE(t.tap("bet:deal"));
    t.run(5);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(15);
    ASSERT_TRUE(t.onScreen("end:doubleDeal"));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
    // The server offers its levels again; the player takes the expert one (5.00 to 1,000.00).
    t.script("stake-levels");
    t.answerNext();
    t.run(0.2);
    ASSERT_TRUE(t.tap("stake:1"));
    t.run(0.5);
    t.take();
    ASSERT_TRUE(t.onScreen("end:doubleDeal"));
    ASSERT_TRUE(t.tap("end:doubleDeal"));
    t.run(0.5);
    auto sent = t.take();
    EXPECT_TRUE(has(sent, t.gs("LimitPopup"))) << dump(sent);
    EXPECT_FALSE(has(sent, t.st("updateAppBalance"))) << dump(sent);
    EXPECT_TRUE(requests(sent, "deal").empty());
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
}

} // namespace
