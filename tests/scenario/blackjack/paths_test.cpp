/*
 * Plays blackjack rounds from the first chip to the round-end buttons, driving the table only by
 * taps and scripted replies, and checks what it sends to the host and shows on screen. A test
 * places bets, names a reply script, deals, then alternates between running simulated time,
 * tapping a control and draining the sent messages. Draining clears the log, so where a test takes
 * decides which period its next checks cover. Waits are in simulated seconds and follow the
 * table's animations, so shortening one can make a tap miss its control. Amounts in messages are
 * in cents: 100 is the $1.00 chip.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "blackjack/GamePopUp.h"
#include "blackjack/Hand.h"
#include "engine/Engine.h"
#include "scenario/blackjack/BlackjackTable.h"

namespace {

using namespace bjtexts;
using Json = BlackjackTable::Json;


// A table at betting with a 1.00 chip selected.
struct Table : BlackjackTable {
    // The overrides replace single arguments of the stored load message. The checks are EXPECT
    // because googletest's ASSERT macros return from the function, which a constructor does not
    // allow. The final take drops the start-up messages, so a test's first take begins with its
    // own bets.
    explicit Table(const Json &load = Json::object()) {
        EXPECT_TRUE(road(load));
        run(1);
        EXPECT_TRUE(tap("chip:1"));
        take();
    }
    // A successful tap only means that the control was on screen, not that the table accepted the
    // chip. The limits test relies on this: its third chip is refused and yet the helper passes.
    void bet(int seat, int times = 1) {
        for (int i = 0; i < times; ++i) EXPECT_TRUE(tap("seat:" + std::to_string(seat) + ":main"));
        run(0.4);
    }
    // The script has to be set before the tap, because tap() serves replies within the same call.
    // The sent deal request is left in the log for the caller to read.
    void deal(const std::string &path) {
        script(path);
        EXPECT_TRUE(tap("bet:deal"));
    }
};

TEST(BlackjackPaths, InterimBlackjackIsSettledAtOnceAndTheFinalSkipsIt) {
    Table t;
    t.bet(5);
    t.bet(1);
    t.deal("hit-interim-blackjack");
    auto deal = t.take();
    auto sent = requests(deal, "deal");
    ASSERT_EQ(sent.size(), 1u) << dump(deal);
    // Seats are listed in the order they were bet on, not by number, so seat 5 comes before seat
    // 1.
    EXPECT_EQ(sent[0]["playersInfo"][0]["seatNo"], 5);
    EXPECT_EQ(sent[0]["playersInfo"][1]["seatNo"], 1);
    // The interim blackjack of seat 1 plays at once; the turn moves to seat 5 2.5 s after it.
    t.run(3);
    EXPECT_FALSE(t.onScreen("play:hit"));
    t.run(4);
    ASSERT_TRUE(t.onScreen("play:hit"));
    ASSERT_TRUE(t.tap("play:hit"));
    auto hit = t.take();
    auto options = requests(hit, "MPGameOption");
    ASSERT_EQ(options.size(), 1u) << dump(hit);
    EXPECT_EQ(options[0]["seatNo"], 5);
    EXPECT_EQ(options[0]["selectedOptionId"], 3);
    EXPECT_TRUE(has(hit, t.gs("Hit")));
    t.run(3);
    ASSERT_TRUE(t.onScreen("play:stand"));
    ASSERT_TRUE(t.tap("play:stand"));   // 20: no confirmation
    t.run(14);
    auto end = t.take();
    EXPECT_TRUE(t.onScreen("end:rebet")) << dump(end);
    // Blackjack 2.50 and a win 2.00: the win banner, then the stored balance.
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$1,002.50"));
}

// The money in this round: 1,000.00 less the stake is 999.00, the double takes another 1.00 and
// leaves 998.00, and the win on the 2.00 stake brings back 4.00, giving 1,002.00.
TEST(BlackjackPaths, DoubleChecksFundsDrawsOneCardAndTheDealerBusts) {
    Table t;
    t.bet(2);
    t.deal("double-dealer-bust");
    t.run(4);
    t.take();
    ASSERT_TRUE(t.onScreen("play:double"));
    ASSERT_TRUE(t.tap("play:double"));
    auto d = t.take();
    auto options = requests(d, "MPGameOption");
    ASSERT_EQ(options.size(), 1u) << dump(d);
    EXPECT_EQ(options[0]["selectedOptionId"], 6);
    EXPECT_TRUE(has(d, t.st("updateAppBalance")));   // the second stake is taken at the tap
    EXPECT_TRUE(has(d, t.gs("DoubleBet")));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$998.00"));
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$2.00"));
    bool bustShown = false;
    // The popup is temporary, so the screen is sampled after every frame for up to 8 simulated
    // seconds; one longer run could step past it.
    for (int i = 0; i < 8 * 60 && !bustShown; ++i) {
        t.run(1.0 / 60);
        for (auto *popup : engine::findObjectsOfType<GamePopUp>()) bustShown |= popup->shownText() == "23 BUST";
    }
    EXPECT_TRUE(bustShown);
    t.run(10);
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$1,002.00"));
}

TEST(BlackjackPaths, SplitPlaysBothHandsInTurn) {
    Table t;
    t.bet(4);
    t.deal("split");
    t.run(4);
    t.take();
    ASSERT_TRUE(t.onScreen("play:split"));
    ASSERT_TRUE(t.tap("play:split"));
    auto tap = t.take();
    EXPECT_TRUE(has(tap, t.st("updateAppBalance"))) << dump(tap);
    // The second stake is debited at the tap, but the split request goes out later. Looking for it
    // without running the table first would find nothing.
    EXPECT_TRUE(requests(tap, "MPGameOption").empty()) << dump(tap);
    t.run(0.6);
    auto later = t.take();
    auto split = requests(later, "MPGameOption");
    ASSERT_EQ(split.size(), 1u) << dump(later);
    EXPECT_EQ(split[0]["selectedOptionId"], 8);
    EXPECT_TRUE(has(later, t.gs("Split")));
    t.run(4);
    ASSERT_TRUE(t.tap("play:hit"));
    t.run(4);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(4);
    ASSERT_TRUE(t.onScreen("play:stand"));
    ASSERT_TRUE(t.tap("play:stand"));
    // Nothing has been taken since the split request was read, so this holds the hit and the stand
    // of hand 0 and then the stand of hand 1, in playing order.
    auto turns = requests(t.take(), "MPGameOption");
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0]["currentHandIndex"], 0);
    EXPECT_EQ(turns[1]["currentHandIndex"], 0);
    EXPECT_EQ(turns[2]["currentHandIndex"], 1);
    for (auto &o : turns) EXPECT_EQ(o["seatNo"], 4);
    t.run(16);
    EXPECT_TRUE(t.onScreen("end:rebet"));   // both hands settled
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$1,002.00"));
    // The next round on the same seat splits again.
    t.script("split");
    ASSERT_TRUE(t.tap("end:rebetDeal"));
    t.run(4);
    auto second = t.take();
    // A seat still holding its two hands from the last round could not offer a split here, so this
    // also checks that the round end resets it.
    ASSERT_TRUE(t.onScreen("play:split")) << dump(second);
    ASSERT_TRUE(t.tap("play:split"));
    t.run(0.6);
    auto again = requests(t.take(), "MPGameOption");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]["selectedOptionId"], 8);
}

TEST(BlackjackPaths, DealerBlackjackDuringTheDealIsReplayedAfterIt) {
    Table t;
    t.bet(3);
    t.deal("dealer-blackjack-held");
    t.take();
    // The deal animation runs about 2 s; nothing more until about 2 s after it ends.
    t.run(3.5);
    // Taking here separates the messages of the first 3.5 s from the later ones. A GameOver found
    // in the next take is therefore known to have been held back until after the deal.
    auto during = t.take();
    EXPECT_FALSE(has(during, t.gs("GameOver"))) << dump(during);
    t.run(2);
    auto after = t.take();
    EXPECT_TRUE(has(after, t.gs("GameOver"))) << dump(after);
    EXPECT_TRUE(has(after, t.st("gameIdle"))) << dump(after);
    t.run(10);
    EXPECT_TRUE(has(t.take(), t.st("updateAppBalance")));
    EXPECT_TRUE(t.onScreen("end:rebetDeal"));
}

TEST(BlackjackPaths, SurrenderSendsOptionFiveAndReportsNoState) {
    Table t;
    t.bet(1);
    t.deal("surrender");
    t.run(4);
    t.take();
    ASSERT_TRUE(t.tap("play:surrender"));
    auto s = t.take();
    auto o = requests(s, "MPGameOption");
    ASSERT_EQ(o.size(), 1u) << dump(s);
    EXPECT_EQ(o[0]["selectedOptionId"], 5);
    // The closing quote is left out on purpose, so a state whose name merely starts with Surrender
    // is caught too. The search is on raw text and expects compact JSON, with no space after the
    // colon.
    for (auto &x : s) EXPECT_EQ(x.find("\"state\":\"Surrender"), std::string::npos) << x;
    t.run(14);
    EXPECT_TRUE(t.onScreen("end:rebet"));
    // Half of the 1.00 stake comes back: 999.00 plus 0.50.
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.50"));
}

TEST(BlackjackPaths, PushShowsItsPopupAndCountsOnlyWhenFinal) {
    Table t;
    t.bet(5);
    t.deal("push");
    t.run(4);
    ASSERT_TRUE(t.tap("play:stand"));
    bool pushShown = false;
    for (int i = 0; i < 8 * 60 && !pushShown; ++i) {
        t.run(1.0 / 60);
        for (auto *popup : engine::findObjectsOfType<GamePopUp>()) pushShown |= popup->shownText() == "20 PUSH";
    }
    EXPECT_TRUE(pushShown);
    t.run(8);
    EXPECT_TRUE(t.onScreen("end:rebet"));
    // A push returns the stake and no more: 999.00 plus 1.00.
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$1,000.00"));
}

TEST(BlackjackPaths, SoftTotalAndQueuedHandUpdates) {
    Table t;
    t.bet(3);
    t.deal("soft-and-two-updates");
    t.run(4);
    EXPECT_EQ(t.text("Canvas/Table/Viewport/Content/HandRoot/Seat3/SumBadge/Text"), std::optional<std::string>("7/17"));
    ASSERT_TRUE(t.tap("play:hit"));   // a soft 17 asks first
    ASSERT_TRUE(t.tap("alert:yes"));
    // The second update waits for the first one's card.
    t.run(0.2);
    auto *seat = engine::GameObject::findByName("Canvas/Table/Viewport/Content/HandRoot/Seat3/CardsLayout");
    ASSERT_NE(seat, nullptr);
    // Two dealt cards and the first update's card make three; the fourth appears only once the
    // second update has had its turn.
    EXPECT_EQ(seat->childCount(), 3u);
    t.run(2);
    EXPECT_EQ(seat->childCount(), 4u);
    // The low total rose from 7 to 12. Counting the ace as 11 would now give 22, so the badge
    // drops the second number.
    EXPECT_EQ(t.text("Canvas/Table/Viewport/Content/HandRoot/Seat3/SumBadge/Text"), std::optional<std::string>("12"));
}

TEST(BlackjackPaths, AnErrorAnsweringTheDealReturnsTheTableToBetting) {
    Table t;
    t.bet(3);
    t.deal("error-on-deal");
    auto first = requests(t.take(), "deal");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
    t.run(0.5);
    ASSERT_TRUE(t.tap("dialog:1:0"));
    t.run(0.5);
    auto dismissed = t.take();
    EXPECT_TRUE(has(dismissed, t.st("updateAppBalance"))) << dump(dismissed);
    // The stake was debited when the deal was sent, so dismissing the error has to credit it back:
    // 999.00 becomes 1,000.00 again.
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$1,000.00"));
    ASSERT_TRUE(t.onScreen("bet:deal"));
    t.script("stand-lose");
    ASSERT_TRUE(t.tap("bet:deal"));
    auto again = requests(t.take(), "deal");
    ASSERT_EQ(again.size(), 1u);
    // The whole request is compared, so the bets must have stayed on the table with the same seats
    // and stakes after the error.
    EXPECT_EQ(again[0], first[0]);
    t.send(Json::parse(R"({"type":"message","args":{"messageType":"unloadGame"}})"));
    auto gone = t.take();
    EXPECT_TRUE(has(gone, t.st("gameUnloaded"))) << dump(gone);
    t.run(5);
    // type() gives an empty string for text without a JSON type, so any typed message sent in the
    // 5 s after leaving fails here.
    for (auto &x : t.take()) EXPECT_EQ(BlackjackTable::type(x), "") << "sent after leaving: " << x;
}

TEST(BlackjackPaths, ConfirmationsLimitsAndFunds) {
    // The balance is 3.00, and the minimum and maximum are both 2.00, so a seat is valid with
    // exactly two chips. That lets one table reach each refusal in turn.
    Table t({{"accountBalance", 300}, {"maxBetAmount", 200}, {"minBetAmount", 200}});
    // Over the maximum: the third chip is refused.
    t.bet(1, 3);
    auto over = t.take();
    EXPECT_EQ(count(over, t.gs("MainBet")), 2u) << dump(over);
    EXPECT_TRUE(has(over, t.gs("LimitPopup")));
    ASSERT_TRUE(t.tap("alert:ok"));
    // Below the minimum at the deal: nothing sent.
    t.bet(2);
    ASSERT_TRUE(t.tap("bet:deal"));
    auto low = t.take();
    EXPECT_TRUE(has(low, t.gs("LimitPopup")));
    EXPECT_TRUE(requests(low, "deal").empty());
    ASSERT_TRUE(t.tap("alert:ok"));
    // Over the balance: the funds alert; Deposit asks the host for its page.
    t.bet(2);
    ASSERT_TRUE(t.tap("bet:deal"));
    auto funds = t.take();
    // Seats 1 and 2 now hold 2.00 each, which meets both limits, but the total of 4.00 exceeds the
    // 3.00 balance. Both kinds of alert report LimitPopup; the deposit button tapped below tells
    // this one apart.
    EXPECT_TRUE(has(funds, t.gs("LimitPopup")));
    EXPECT_TRUE(requests(funds, "deal").empty());
    EXPECT_FALSE(has(funds, t.st("updateAppBalance")));
    ASSERT_TRUE(t.tap("alert:deposit"));
    EXPECT_TRUE(has(t.take(), t.st("openDepositeUrl")));
    // A wallet update changes the shown balance and tells the host nothing.
    t.send(Json::parse(R"({"type":"UpdatePlexaBalance","args":{"balance":50000,"gameName":"zudmhvelvetblackjackes"}})"));
    t.run(0.1);
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$500.00"));
    EXPECT_FALSE(has(t.take(), t.st("updateAppBalance")));
}

TEST(BlackjackPaths, HitAndStandConfirmations) {
    Table t;
    t.bet(3);
    t.deal("stand-lose");
    t.run(4);
    t.take();
    // Stand at 16 goes at once; a table test of the 9 and 17 cases: stand below 10 asks first.
    auto *seat = engine::GameObject::findByName("Canvas/Table/Viewport/Content/HandRoot/Seat3");
    ASSERT_NE(seat, nullptr);
    auto *hand = seat->getComponent<Hand>();
    ASSERT_NE(hand, nullptr);
    // The total is written straight into the hand, so a single dealt hand serves both cases. The
    // confirmation rule reads it at the tap.
    hand->cardSum = 9;
    ASSERT_TRUE(t.tap("play:stand"));
    auto ask = t.take();
    EXPECT_EQ(ask, (Texts{t.gs("LimitPopup"), t.gs("StandActionPopup")}));
    ASSERT_TRUE(t.tap("alert:no"));
    hand->cardSum = 17;
    ASSERT_TRUE(t.tap("play:hit"));
    // The exact match also covers the tap on No, whose messages fall in this same take: declining
    // sent no stand request.
    EXPECT_EQ(t.take(), (Texts{t.gs("LimitPopup")}));
    ASSERT_TRUE(t.tap("alert:yes"));
    auto hit = requests(t.take(), "MPGameOption");
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0]["selectedOptionId"], 3);
}

TEST(BlackjackPaths, RoundEndButtonsFollowBrandAndJurisdiction) {
    Table t({{"brandID", "DUNVALE"}, {"state_name", "NJ"}});
    t.bet(3);
    t.deal("stand-lose");
    t.run(4);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(12);
    EXPECT_TRUE(t.onScreen("end:rebet"));
    EXPECT_TRUE(t.onScreen("end:rebetDeal"));
    // The tests that load without these overrides do get this button, as the double-and-deal test
    // shows.
    EXPECT_FALSE(t.onScreen("end:doubleDeal"));
}

TEST(BlackjackPaths, UndoNeverTakesTheBottomEntryAndUndoesATableDouble) {
    Table t;
    t.bet(3);
    // With a single entry there is nothing to undo, so the button stays hidden; the second bet
    // brings it up.
    EXPECT_FALSE(t.onScreen("bet:undo"));
    t.bet(3);
    ASSERT_TRUE(t.onScreen("bet:undo"));
    ASSERT_TRUE(t.tap("bet:undo"));
    t.run(0.6);
    EXPECT_FALSE(t.onScreen("bet:undo"));
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$1.00"));
    ASSERT_TRUE(t.tap("bet:double"));
    t.run(0.6);
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$2.00"));
    ASSERT_TRUE(t.onScreen("bet:undo"));
    // The double counts as one entry, so one undo takes back the whole added 1.00.
    ASSERT_TRUE(t.tap("bet:undo"));
    t.run(0.6);
    EXPECT_EQ(t.text("Canvas/TopBar/Bet"), std::optional<std::string>("$1.00"));
    auto sent = t.take();
    EXPECT_TRUE(has(sent, t.gs("DoubleBet")));
    EXPECT_EQ(count(sent, t.gs("UndoBets")), 2u);
}

TEST(BlackjackPaths, DoubleAndDealReplaysTheRememberedBetsDoubled) {
    Table t;
    t.bet(3, 10);
    EXPECT_TRUE(t.tap("seat:3:pair"));
    EXPECT_TRUE(t.tap("seat:3:pair"));
    t.run(0.4);
    t.deal("stand-lose");
    t.run(4);
    ASSERT_TRUE(t.tap("play:stand"));
    t.run(12);
    t.take();
    ASSERT_TRUE(t.onScreen("end:doubleDeal"));
    t.script("stand-lose");
    ASSERT_TRUE(t.tap("end:doubleDeal"));
    auto sent = t.take();
    // Replaying the bets and doubling them is one debit, not two.
    EXPECT_EQ(count(sent, t.st("updateAppBalance")), 1u) << dump(sent);
    auto deal = requests(sent, "deal");
    ASSERT_EQ(deal.size(), 1u) << dump(sent);
    // Ten 1.00 chips are 1000, doubled to 2000; the two pair chips are 200, doubled to 400.
    EXPECT_EQ(deal[0]["playersInfo"][0]["bet"], 2000);
    EXPECT_EQ(deal[0]["playersInfo"][0]["playerSideBet"], 400);
    auto d = std::find(sent.begin(), sent.end(), t.gs("Deal"));
    ASSERT_NE(d, sent.end());
    // The search starts at the Deal report, so DoubleBetAndDeal has to come after it; finding it
    // earlier in the list would not pass.
    EXPECT_NE(std::find(d, sent.end(), t.gs("DoubleBetAndDeal")), sent.end());
}

} // namespace
