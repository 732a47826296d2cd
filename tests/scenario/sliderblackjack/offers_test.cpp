// Slider blackjack insurance, even money and side-bet results through the C API on the shipped
// content, with the scripted server.
#include <gtest/gtest.h>

#include "scenario/sliderblackjack/SliderTable.h"
#include "engine/tween/TweenManager.h"
#include "sliderblackjack/SBJBlackJackManager.h"
#include "sliderblackjack/SBJUIManager.h"

namespace {

using Texts = std::vector<std::string>;
const std::string H = "Table/MoveablePanel/HandRoot/";

std::string insurance(bool insure, int set) {
    return std::string(R"({"type":"message","args":{"messageType":"MPGameInsurance","data":{"seatNo":1,"insure":)") +
           (insure ? "true" : "false") + R"(,"displayedOptionsForSecs":"0","optionSelectedAt":"-1","optionSetId":)" +
           std::to_string(set) + "}}}";
}

// Main 4.00 dealt against the dealer's ace on a path; the offer is open.
struct Offered : SliderTable {
    explicit Offered(const std::string &path) {
        EXPECT_TRUE(road());
        script(path);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(tap("spot:main"));
        run(0.4);
        EXPECT_TRUE(tap("bet:deal"));
        run(1.2);
        EXPECT_FALSE(active("OfferPopUp"));   // not before the deal's end
        run(1.0);
        take();
    }
};

TEST(SliderBlackjackOffers, InsuranceTakesHalfTheStakeAndGoesToTheDealersTwentyOne) {
    Offered t("insurance-accept");
    ASSERT_TRUE(t.active("OfferPopUp/Panel/InsurancePanel"));
    ASSERT_TRUE(t.tap("offer:yes"));
    EXPECT_EQ(t.take(), (Texts{t.st("updateAppBalance"), insurance(true, -1)}));
    EXPECT_FALSE(t.active("OfferPopUp"));
    EXPECT_EQ(t.text("TopHud/Balance"), std::optional<std::string>("$994.00"));
    t.run(0.8);
    EXPECT_EQ(t.text(H + "DealerHand/InsuranceAmount/Text"), std::optional<std::string>("$2.00"));
    EXPECT_EQ(t.text("TopHud/Bet"), std::optional<std::string>("$6.00"));
    auto *holder = engine::GameObject::findByName("Canvas/" + H + "DealerHand/InsuranceBetHolder");
    ASSERT_GT(holder->childCount(), 0u);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(0.7);
    EXPECT_EQ(SBJBlackJackManager::Instance()->table.insuranceFlightY, -1000.f);
    EXPECT_FALSE(t.active(H + "DealerHand/InsuranceAmount"));
    t.run(0.5);
    EXPECT_EQ(holder->childCount(), 0u);
}

TEST(SliderBlackjackOffers, EvenMoneySendsElevenWithoutAFundsCheckAndDeclinesSendFalse) {
    {
        Offered t("even-money");
        ASSERT_TRUE(t.active("OfferPopUp/Panel/EvenMoneyPanel"));
        ASSERT_TRUE(t.tap("offer:yes"));
        EXPECT_EQ(t.take(), Texts{insurance(true, 11)});
    }
    {
        Offered t("insurance-decline-17");
        ASSERT_TRUE(t.tap("offer:no"));
        EXPECT_EQ(t.take(), Texts{insurance(false, -1)});
        t.run(0.5);
        EXPECT_TRUE(t.active("ActionPanel/Stand"));
    }
}

TEST(SliderBlackjackOffers, InsuranceWithoutTheFundsSendsNothingAndTheOfferStays) {
    Offered t("insurance-funds");
    ASSERT_TRUE(t.g.reply("LowBalance"));
    t.run(0.1);
    ASSERT_TRUE(t.tap("offer:yes"));
    EXPECT_TRUE(t.take().empty());
    EXPECT_TRUE(t.active("InsufficientPopUp"));
    ASSERT_TRUE(t.tap("funds:no"));
    EXPECT_TRUE(t.active("OfferPopUp"));
    ASSERT_TRUE(t.tap("offer:no"));
    EXPECT_EQ(t.take(), Texts{insurance(false, -1)});
}

TEST(SliderBlackjackOffers, SideBetResultsShowOnTheirBadges) {
    {
        // The dealer-pair win shows on the dealer's badge a second after the reply, not before.
        SliderTable t;
        ASSERT_TRUE(t.road());
        ASSERT_TRUE(t.deal("dealer-pair", {"spot:main", "spot:dealerPair"}));
        t.run(0.9);
        EXPECT_FALSE(t.active(H + "DealerHand/WinAmount"));
        t.run(0.2);
        EXPECT_EQ(t.text(H + "DealerHand/WinAmount/Text"), std::optional<std::string>("$5.00"));
    }
    {
        // The pair win of the deal reply: its label glows and the win lands on the pair spot.
        SliderTable t;
        ASSERT_TRUE(t.road());
        ASSERT_TRUE(t.deal("pair-win", {"spot:main", "spot:pair"}));
        t.run(1.8);
        EXPECT_TRUE(t.active("Table/SideBetLabels/ColouredPair"));
        t.run(0.5);
        EXPECT_EQ(t.text(H + "PlayerHand/PairSpot/PairAmount/Text"), std::optional<std::string>("$12.00"));
        t.run(2.0);
        EXPECT_FALSE(t.active("Table/SideBetLabels/ColouredPair"));
    }
}

float apart(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }

std::size_t live(engine::GameObject *parent) {
    std::size_t n = 0;
    if (parent)
        for (auto &c : parent->children()) n += !c->isDestroying();
    return n;
}

// The stakes for the offers fly too: insurance in from the bottom onto its holder, the even-money
// stake from the bottom off the top.
TEST(SliderBlackjackOffers, OfferStakesFlyInAndOut) {
    struct Case { const char *path, *to; } cases[] = {
        {"insurance-accept", "Table/MoveablePanel/HandRoot/DealerHand/InsuranceBetHolder"},
        {"even-money", "ScreenTopPosition"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        Offered t(c.path);
        ASSERT_TRUE(t.tap("offer:yes"));
        auto *stack = t.object(H + "DealerHand/InsuranceBetHolder/chipStack");
        ASSERT_NE(stack, nullptr);
        EXPECT_EQ(stack->childCount(), c.path == std::string("even-money") ? 4u : 2u);   // 4.00 or 2.00 in 1.00 chips
        EXPECT_LT(apart(stack->transform().position(), t.position("ScreenBottomPosition")), 1.f);
        EXPECT_TRUE(t.landsAt(stack, c.to));
        EXPECT_EQ(t.object(H + "DealerHand/InsuranceBetHolder/chipStack"), nullptr);
    }
}

// The pair result at the deal's end: a win stack flies from the dealer's cards onto the pair spot,
// a lost stake flies to them.
TEST(SliderBlackjackOffers, PairResultsMoveChipsBetweenThePairSpotAndTheDealer) {
    struct Case { const char *path; bool win; const char *badge; std::size_t chips; } cases[] = {
        {"pair-win", true, "$12.00", 3},   // 10.00, 1.00, 1.00
        {"pair-lose", false, nullptr, 0},
    };
    const std::string spot = H + "PlayerHand/PairSpot/PerfectBetReffPos";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        SliderTable t;
        ASSERT_TRUE(t.road());
        ASSERT_TRUE(t.deal(c.path, {"spot:main", "chip:1", "spot:pair"}));
        auto *pair = t.object(spot);
        ASSERT_EQ(live(pair), 1u);   // the 0.50 stake
        engine::GameObject *flying = nullptr;
        if (c.win) {
            flying = t.await(spot + "/chipStack", 3);
        } else {
            for (int i = 0; i < 3 * 60 && !engine::tweens().isTweening(pair->child(0)); ++i) t.run(1.0 / 60);
            flying = pair->child(0);
        }
        ASSERT_NE(flying, nullptr);
        const auto dealerCards = t.position(H + "DealerHand/SplitObject/CardLayout");
        if (c.win) {
            EXPECT_LT(apart(flying->transform().position(), dealerCards), 1.f);
        }
        EXPECT_TRUE(t.landsAt(flying, c.win ? spot : H + "DealerHand/SplitObject/CardLayout"));
        t.run(0.1);
        EXPECT_EQ(live(pair), c.chips);
        if (c.badge) {
            EXPECT_EQ(t.text(H + "PlayerHand/PairSpot/PairAmount/Text"), std::optional<std::string>(c.badge));
        } else {
            EXPECT_FALSE(t.active(H + "PlayerHand/PairSpot/PairAmount"));
        }
    }
}

// The reveal's dealer-pair settlement reads a record the scene may give: a win lands from the top
// of the screen on the dealer's pair spot, a loss sends the dealer-pair stake off the top.
TEST(SliderBlackjackOffers, TheDealerPairSettlementAtTheReveal) {
    const std::string spot = H + "DealerHand/PairSpot/PerfectBetReffPos";
    for (std::int32_t win : {800, 0}) {
        SCOPED_TRACE(win);
        SliderTable t;
        ASSERT_TRUE(t.road());
        BJSideBetResult r;
        r.dealerPairWinAmount = win;
        SBJBlackJackManager::Instance()->gameResponse.sideBetResult = {r};
        ASSERT_TRUE(t.deal("stand-dealer-bust", {"spot:main", "spot:dealerPair"}));
        t.run(2.0);
        auto *pair = t.object(spot);
        ASSERT_EQ(live(pair), 1u);
        ASSERT_TRUE(t.tap("play:stand"));
        const auto top = t.position("ScreenTopPosition");
        engine::GameObject *flying = nullptr;
        if (win > 0) {
            flying = t.await("ScreenTopPosition/chipStack", 3);
            ASSERT_NE(flying, nullptr);
            EXPECT_LT(apart(flying->transform().position(), top), 1.f);
        } else {
            for (int i = 0; i < 3 * 60 && !engine::tweens().isTweening(pair->child(0)); ++i) t.run(1.0 / 60);
            flying = pair->child(0);
        }
        EXPECT_TRUE(t.landsAt(flying, win > 0 ? spot : "ScreenTopPosition"));
        t.run(0.1);
        EXPECT_EQ(live(pair), SBJChipStack(win, true).size());
        if (win > 0) {
            EXPECT_EQ(t.text(H + "DealerHand/PairSpot/PairAmount/Text"), std::optional<std::string>("$8.00"));
        } else {
            EXPECT_FALSE(t.active(H + "DealerHand/PairSpot/PairAmount"));
        }
    }
}

} // namespace
