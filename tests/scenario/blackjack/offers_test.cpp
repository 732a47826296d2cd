// Insurance and even-money offers after a deal with the dealer's ace up, and the side-bet payouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "blackjack/AnimationManager.h"
#include "blackjack/GamePopUp.h"
#include "engine/Engine.h"
#include "scenario/blackjack/BlackjackTable.h"

namespace {

using namespace bjtexts;
using Json = BlackjackTable::Json;

Json insurance(int seat, bool insure, int optionSetId) {
    return {{"seatNo", seat}, {"insure", insure}, {"displayedOptionsForSecs", "0"}, {"optionSelectedAt", "-1"},
            {"optionSetId", optionSetId}};
}

// 1.00 on each given seat, in that order, then the deal of the path.
struct Table : BlackjackTable {
    Table(std::initializer_list<int> seats, const std::string &path, const Json &load = Json::object()) {
        EXPECT_TRUE(road(load));
        run(1);
        EXPECT_TRUE(tap("chip:1"));
        for (int s : seats) EXPECT_TRUE(tap("seat:" + std::to_string(s) + ":main"));
        run(0.4);
        script(path);
        EXPECT_TRUE(tap("bet:deal"));
        take();
    }
    // Runs until the control shows, at most the given time.
    bool waitFor(const std::string &control, double seconds = 8) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (onScreen(control)) return true;
            run(0.1);
        }
        return onScreen(control);
    }
};

TEST(BlackjackOffers, InsuranceIsOfferedSeatBySeat) {
    Table t({1, 3}, "insurance-each");
    ASSERT_TRUE(t.waitFor("offer:accept"));
    // Every seat has an offer: the first panel offers the toggle.
    EXPECT_TRUE(t.onScreen("offer:applyToAll"));
    EXPECT_FALSE(t.onScreen("play:stand")) << "options wait for the offers";
    ASSERT_TRUE(t.tap("offer:accept"));
    auto first = t.take();
    auto sent = requests(first, "MPGameInsurance");
    ASSERT_EQ(sent.size(), 1u) << dump(first);
    EXPECT_EQ(sent[0], insurance(1, true, -1));
    EXPECT_TRUE(has(first, t.st("updateAppBalance")));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$997.50"));
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$2.50"));
    EXPECT_EQ(t.text("Canvas/Table/Viewport/Content/InsuranceAmount/Text"), std::optional<std::string>("$0.50"));
    // Seat 3's panel: no toggle.
    ASSERT_TRUE(t.waitFor("offer:decline"));
    EXPECT_FALSE(t.onScreen("offer:applyToAll"));
    ASSERT_TRUE(t.tap("offer:decline"));
    auto second = t.take();
    sent = requests(second, "MPGameInsurance");
    ASSERT_EQ(sent.size(), 1u) << dump(second);
    EXPECT_EQ(sent[0], insurance(3, false, -1));
    EXPECT_FALSE(has(second, t.st("updateAppBalance")));
    // The dealer's blackjack: no "LOST"; the round ends.
    bool lost = false;
    for (int i = 0; i < 20 * 10 && !t.onScreen("end:rebet"); ++i) {
        t.run(0.1);
        for (auto *p : engine::findObjectsOfType<GamePopUp>()) lost |= p->shownText() == "LOST";
    }
    EXPECT_FALSE(lost);
    EXPECT_TRUE(t.onScreen("end:rebet"));
}

TEST(BlackjackOffers, TakenInsuranceIsMarkedLostAtTheReveal) {
    Table t({2}, "insurance-lost");
    ASSERT_TRUE(t.waitFor("offer:accept"));
    EXPECT_TRUE(t.onScreen("offer:applyToAll"));   // the only seat has an offer
    ASSERT_TRUE(t.tap("offer:accept"));
    ASSERT_TRUE(t.waitFor("play:stand"));
    ASSERT_TRUE(t.tap("play:stand"));
    // The hole card turns 0.6 s after the dealer's cards come; "LOST" follows half a second later.
    double revealAt = -1, lostAt = -1;
    for (double at = 0; at < 6 && lostAt < 0; at += 1.0 / 60) {
        t.run(1.0 / 60);
        auto dealer = t.text("Canvas/Table/Viewport/Content/HandRoot/Dealer/SumBadge/Text");
        if (revealAt < 0 && dealer == std::optional<std::string>("17")) revealAt = at;
        for (auto *p : engine::findObjectsOfType<GamePopUp>())
            if (p->shownText() == "LOST") lostAt = at;
    }
    ASSERT_GE(revealAt, 0);
    ASSERT_GE(lostAt, 0);
    EXPECT_NEAR(lostAt - revealAt, 0.5, 0.15);
}

TEST(BlackjackOffers, EvenMoneyIsAnsweredWithoutADebit) {
    Table t({2}, "even-money");
    ASSERT_TRUE(t.waitFor("evenMoney:accept"));
    EXPECT_FALSE(t.onScreen("offer:accept"));
    ASSERT_TRUE(t.tap("evenMoney:accept"));
    auto sent = t.take();
    auto r = requests(sent, "MPGameInsurance");
    ASSERT_EQ(r.size(), 1u) << dump(sent);
    EXPECT_EQ(r[0], insurance(2, true, 11));
    EXPECT_FALSE(has(sent, t.st("updateAppBalance")));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
}

// Insuring every seat costs half of all stakes at once; a balance short of it shows the funds alert
// and keeps the panel, and declining every seat then sends one decline each and debits nothing.
TEST(BlackjackOffers, InsureAllNeedsTheFundsForEverySeat) {
    Table t({1, 2}, "insure-all-funds", {{"accountBalance", 250}});
    ASSERT_TRUE(t.waitFor("offer:applyToAll"));
    ASSERT_TRUE(t.tap("offer:applyToAll"));
    ASSERT_TRUE(t.tap("offer:accept"));
    t.run(0.5);
    auto refused = t.take();
    EXPECT_TRUE(has(refused, t.gs("LimitPopup"))) << dump(refused);
    EXPECT_TRUE(requests(refused, "MPGameInsurance").empty());
    EXPECT_TRUE(t.onScreen("offer:accept")) << "the panel stays";
    ASSERT_TRUE(t.tap("alert:noDeposit"));
    ASSERT_TRUE(t.onScreen("offer:applyToAll"));
    ASSERT_TRUE(t.tap("offer:decline"));
    t.run(0.5);
    auto declined = t.take();
    auto r = requests(declined, "MPGameInsurance");
    ASSERT_EQ(r.size(), 2u) << dump(declined);
    EXPECT_EQ(r[0], insurance(1, false, -1));
    EXPECT_EQ(r[1], insurance(2, false, -1));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$0.50"));
    EXPECT_TRUE(t.waitFor("play:stand")) << "the options follow the walk";
}

// Each seat's insurance cost is half its stake rounded up to the cent, and insuring all grows the
// dealer's insurance display seat by seat.
TEST(BlackjackOffers, InsureAllAddsEachSeatsHalf) {
    Table t({2, 1}, "insure-all-funds");
    auto *am = AnimationManager::Instance();
    ASSERT_NE(am, nullptr);
    EXPECT_EQ(AnimationManager::InsuranceCost(101), 51);
    EXPECT_EQ(AnimationManager::InsuranceCost(100), 50);
    ASSERT_TRUE(t.waitFor("offer:applyToAll"));
    ASSERT_TRUE(t.tap("offer:applyToAll"));
    ASSERT_TRUE(t.tap("offer:accept"));
    auto sent = t.take();
    auto r = requests(sent, "MPGameInsurance");
    ASSERT_EQ(r.size(), 2u) << dump(sent);
    // In the order the seats took their first chip.
    EXPECT_EQ(r[0]["seatNo"], 2);
    EXPECT_EQ(r[1]["seatNo"], 1);
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$997.00"));
    t.run(0.5);
    EXPECT_EQ(t.text("Canvas/Table/Viewport/Content/InsuranceAmount/Text"), std::optional<std::string>("$1.00"));
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$3.00"));
}

// Side bets: the seat's pair and 21+3 wins from the deal replace their stacks; the dealer pair's
// win comes half a second after its reply; the round's banner shows every win together.
TEST(BlackjackOffers, SideBetPayouts) {
    BlackjackTable t;
    ASSERT_TRUE(t.road());
    t.run(1);
    ASSERT_TRUE(t.tap("chip:1"));
    for (const char *c : {"seat:3:main", "seat:3:pair", "seat:3:21+3", "dealerPair"}) ASSERT_TRUE(t.tap(c));
    t.run(0.4);
    t.script("side-bets");
    ASSERT_TRUE(t.tap("bet:deal"));
    const std::string seat = "Canvas/Table/Viewport/Content/HandRoot/Seat3/";
    const std::string dealer = "Canvas/Table/Viewport/Content/HandRoot/Dealer/";
    for (int i = 0; i < 80 && !t.onScreen("play:stand"); ++i) t.run(0.1);
    ASSERT_TRUE(t.onScreen("play:stand"));
    t.run(1);
    EXPECT_EQ(t.text(seat + "perfectPairbetAmount/Text"), std::optional<std::string>("$26.00"));
    EXPECT_EQ(t.text(seat + "sideBetamount/Text"), std::optional<std::string>("$6.00"));
    EXPECT_EQ(t.text(dealer + "sideBetamount/Text"), std::optional<std::string>("$1.00"));
    auto *am = AnimationManager::Instance();
    ASSERT_NE(am, nullptr);
    EXPECT_EQ(am->WinAmount, 3200);
    // The stand is answered with the dealer pair's result first.
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(0.4);
    EXPECT_EQ(t.text(dealer + "sideBetamount/Text"), std::optional<std::string>("$1.00")) << "paid too early";
    t.run(0.5);
    EXPECT_EQ(t.text(dealer + "sideBetamount/Text"), std::optional<std::string>("$12.00"));
    EXPECT_EQ(am->WinAmount, 4400);
    // The banner: 26 + 6 + 12 + the main hand's 2.
    bool banner = false;
    for (int i = 0; i < 200 && !banner; ++i) {
        t.run(0.1);
        banner = t.text("Canvas/WinPanel/Text") == std::optional<std::string>("$46.00");
    }
    EXPECT_TRUE(banner);
}

} // namespace
