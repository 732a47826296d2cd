// Slider blackjack insurance, even money and side-bet results through the C API on the shipped
// content, with the scripted server.
#include <gtest/gtest.h>

#include "scenario/sliderblackjack/SliderTable.h"
#include "sliderblackjack/SBJBlackJackManager.h"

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
        t.script("dealer-pair");
        ASSERT_TRUE(t.tap("spot:main"));
        ASSERT_TRUE(t.tap("spot:dealerPair"));
        t.run(0.4);
        ASSERT_TRUE(t.tap("bet:deal"));
        t.run(0.9);
        EXPECT_FALSE(t.active(H + "DealerHand/WinAmount"));
        t.run(0.2);
        EXPECT_EQ(t.text(H + "DealerHand/WinAmount/Text"), std::optional<std::string>("$5.00"));
    }
    {
        // The pair win of the deal reply: its label glows and the win lands on the pair spot.
        SliderTable t;
        ASSERT_TRUE(t.road());
        t.script("pair-win");
        ASSERT_TRUE(t.tap("spot:main"));
        ASSERT_TRUE(t.tap("spot:pair"));
        t.run(0.4);
        ASSERT_TRUE(t.tap("bet:deal"));
        t.run(1.8);
        EXPECT_TRUE(t.active("Table/SideBetLabels/ColouredPair"));
        t.run(0.5);
        EXPECT_EQ(t.text(H + "PlayerHand/PairSpot/PairAmount/Text"), std::optional<std::string>("$12.00"));
        t.run(2.0);
        EXPECT_FALSE(t.active("Table/SideBetLabels/ColouredPair"));
    }
}

} // namespace
