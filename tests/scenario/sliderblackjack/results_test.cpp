// Slider blackjack results through the C API on the shipped content: the win chips that fly to the
// hands, the dealer's chips after its bust, and the result banners.
#include <gtest/gtest.h>

#include "scenario/sliderblackjack/SliderTable.h"
#include "sliderblackjack/SBJUIManager.h"

namespace {

using Texts = std::vector<std::string>;
// Paths here start below the canvas, because the SliderTable lookups they go to put "Canvas/" in
// front.
const std::string H = "Table/MoveablePanel/HandRoot/";

float apart(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }

// Names of the children in order. Children already marked for destruction are skipped, so a chip
// that has just been replaced does not count. A null parent gives an empty list, which means an
// empty result alone does not prove that the parent exists.
std::vector<std::string> names(engine::GameObject *parent) {
    std::vector<std::string> out;
    if (parent)
        for (auto &c : parent->children())
            if (!c->isDestroying()) out.push_back(c->name());
    return out;
}

// The chip names expected for an amount, in the order SBJChipStack gives them; 500 cents gives the
// single name "stack coin500". The split into denominations comes from the game's own function, so
// a comparison with it checks which amount lies on a hand, not how that amount is divided.
std::vector<std::string> stackOf(std::int64_t cents) {
    std::vector<std::string> out;
    for (auto [denomination, face] : SBJChipStack(cents, true)) out.push_back("stack coin" + std::to_string(denomination));
    return out;
}

// Main 3.00 dealt on a path, then the player's moves; the table is left at the reveal.
struct Round : SliderTable {
    // EXPECT is used throughout because the ASSERT macros return from the function and cannot
    // stand in a constructor. A failed step therefore does not stop the test; the later checks run
    // on whatever state was reached.
    Round(const std::string &path, std::vector<std::string> moves) {
        EXPECT_TRUE(road());
        script(path);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(tap("spot:main"));
        run(0.4);
        EXPECT_TRUE(tap("bet:deal"));
        run(2.0);
        for (auto &m : moves) {
            EXPECT_TRUE(tap(m)) << m;
            // The short wait leaves the question open for the "alert:yes" that follows in the
            // moves. Other moves get 1.5 s for their replies and animations before the next tap.
            run(m == "play:hit" ? 0.1 : 1.5);   // 18 asks before it hits
        }
    }
};

TEST(SliderBlackjackResults, WinChipsFlyFromTheDealersCardsOntoEachWinningHand) {
    struct Win { const char *hand; std::int64_t cents; const char *badge; };
    struct Case { const char *path; std::vector<std::string> moves; std::vector<Win> wins; const char *hudWin; } cases[] = {
        {"stand-dealer-bust", {"play:stand"}, {{"PlayerHand", 600, "$6.00"}}, "Win: $6.00"},
        {"push", {"play:stand"}, {{"PlayerHand", 300, "$3.00"}}, "Win: $3.00"},
        {"blackjack-14", {}, {{"PlayerHand", 750, "$7.50"}}, "Win: $7.50"},
        {"split-bust", {"play:split", "play:hit", "alert:yes", "play:stand"}, {{"SplitHand", 600, "$6.00"}}, "Win: $6.00"},
        {"held-during-deal", {}, {}, "Win: $0.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Round t(c.path, c.moves);
        for (const Win &w : c.wins) {
            SCOPED_TRACE(w.hand);
            const std::string layout = H + w.hand + "/CoinLayout";
            // The flying chip carries its value in cents in its name. await looks before each
            // frame it runs, so the chip is caught as it appears and its position is still the
            // starting point.
            auto *chip = t.await(layout + "/NewChip__" + std::to_string(w.cents), 8);
            ASSERT_NE(chip, nullptr);
            EXPECT_LT(apart(chip->transform().position(), t.position(H + "DealerHand/SplitObject/CardLayout")), 1.f);
            EXPECT_TRUE(t.landsAt(chip, H + w.hand));
            t.run(0.1);
            EXPECT_EQ(t.text(H + w.hand + "/BetAmount/Text"), std::optional<std::string>(w.badge));
            // The layout holds exactly the stack of the returned amount: the flying chip is gone,
            // and the 3.00 stake has been replaced, not added to.
            EXPECT_EQ(names(t.object(layout)), stackOf(w.cents));
        }
        t.run(3.0);
        ASSERT_TRUE(t.active("ResultPanel"));
        EXPECT_EQ(t.text("TopHud/Win"), std::optional<std::string>(c.hudWin));
        if (c.wins.empty()) {
            // A lost hand gets no chip; its stake stays until the table is cleared.
            EXPECT_EQ(names(t.object(H + "PlayerHand/CoinLayout")), stackOf(300));
            EXPECT_EQ(t.text(H + "PlayerHand/BetAmount/Text"), std::optional<std::string>("$3.00"));
        }
    }
}

// The two hands are settled apart. The first goes over at 28 and keeps its lost 3.00 on the table,
// while the panel speaks only of the 6.00 of the hand that won.
TEST(SliderBlackjackResults, ABustedHandAfterASplitLosesAndTheOtherStillWins) {
    Round t("split-bust", {"play:split", "play:hit", "alert:yes", "play:stand"});
    t.run(5.0);
    ASSERT_TRUE(t.active("ResultPanel"));
    EXPECT_EQ(t.text(H + "PlayerHand/SumBadge/SumText"), std::optional<std::string>("28:BUST"));
    EXPECT_EQ(t.text("ResultPanel/ResultText"), std::optional<std::string>("YOU WIN\n$6.00"));
    EXPECT_EQ(names(t.object(H + "PlayerHand/CoinLayout")), stackOf(300));
}

TEST(SliderBlackjackResults, ADealersBustSendsItsChipsToThePlayerASecondBeforeThePanel) {
    SliderTable t;
    ASSERT_TRUE(t.road());
    ASSERT_TRUE(t.deal("dealer-pair", {"spot:main", "spot:dealerPair"}));
    t.run(2.5);
    // The dealer-pair win of "BJSideBetResults" stacks on the dealer's side.
    auto *dealerChips = t.object(H + "DealerHand/CoinLayout");
    ASSERT_EQ(names(dealerChips), stackOf(500));
    t.take();
    ASSERT_TRUE(t.tap("play:stand"));
    bool over = false;
    // One frame at a time, so the loop stops in the frame that sends GameOver and the waits below
    // count from there. Taking the messages on each pass also leaves the record empty for the
    // later checks.
    for (int i = 0; i < 8 * 60 && !over; ++i) {
        t.run(1.0 / 60);
        for (auto &s : t.take()) over |= s == t.gs("GameOver");
    }
    ASSERT_TRUE(over);
    EXPECT_FALSE(t.active("ResultPanel"));
    // They join the player's stake.
    auto *playerChips = t.object(H + "PlayerHand/CoinLayout");
    ASSERT_EQ(names(playerChips), (std::vector<std::string>{"stack coin100", "stack coin500"}));
    auto *moved = playerChips->child(1);
    // The chip is already a child of the player's layout but still far from it, so the change of
    // parent comes before the flight.
    EXPECT_GT(apart(moved->transform().position(), playerChips->transform().position()), 100.f);
    t.run(0.55);
    EXPECT_LT(apart(moved->transform().position(), playerChips->transform().position()), 0.5f);
    EXPECT_TRUE(names(dealerChips).empty());
    // Now 0.9 s after GameOver: no panel and no message yet. The next 0.2 s crosses the one second
    // mark, where the panel and the balance update come together.
    t.run(0.35);
    EXPECT_FALSE(t.active("ResultPanel"));
    EXPECT_TRUE(t.take().empty());
    t.run(0.2);
    EXPECT_TRUE(t.active("ResultPanel"));
    EXPECT_EQ(t.take(), Texts{t.st("updateAppBalance")});
}

// The banner of a hand's result: which picture, what it says, and its life over the hand.
TEST(SliderBlackjackResults, BannersSayTheHandsOwnResultAndGoAgain) {
    struct Case { const char *path; std::vector<std::string> moves; const char *hand, *text; bool busted; } cases[] = {
        {"push", {"play:stand"}, "PlayerHand", "20 PUSH", false},
        {"blackjack-14", {}, "PlayerHand", "BLACKJACK", false},
        {"split-bust", {"play:split", "play:hit", "alert:yes", "play:stand"}, "PlayerHand", "28 BUST", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Round t(c.path, c.moves);
        auto *banner = t.await(H + c.hand + "/GamePopUp", 8);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(t.text(H + c.hand + "/GamePopUp/Text"), std::optional<std::string>(c.text));
        EXPECT_EQ(t.active(H + c.hand + "/GamePopUp/BustedBg"), c.busted);
        EXPECT_EQ(t.active(H + c.hand + "/GamePopUp/BjBg"), !c.busted);
        EXPECT_FLOAT_EQ(banner->transform().localPosition().x, -40.f);
        // The banner is caught on its first frame, while it is still small. It is full size by 0.7
        // s, still so at 2.0 s, and removed by 2.8 s.
        EXPECT_LT(banner->transform().localScale().x, 0.2f);
        t.run(0.7);
        EXPECT_FLOAT_EQ(banner->transform().localScale().x, 1.f);
        t.run(1.3);
        EXPECT_FLOAT_EQ(banner->transform().localScale().x, 1.f);
        t.run(0.8);
        // Looked up again by path, since the pointer from the await may no longer be valid once
        // the banner is destroyed.
        EXPECT_EQ(t.object(H + c.hand + "/GamePopUp"), nullptr);
    }
}

} // namespace
