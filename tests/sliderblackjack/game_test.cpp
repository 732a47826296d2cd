/*
 * Drives a slider blackjack game without a screen or network: tests press its button methods, feed
 * it hub replies as JSON, and move its clock with Advance. What the game sends out lands in a
 * recording host, and what a player would see is read from m.table. Take empties the record, so an
 * expectation covers just the traffic since the last Take, and helpers call it to drop messages a
 * test doesn't care about. Money is in whole cents throughout, so 100 is shown as "$1.00". Timings
 * matter: many checks sit just before and just after the moment a step ends.
 */
#include <gtest/gtest.h>

#include "sliderblackjack/SBJBlackJackManager.h"
#include "sliderblackjack/SBJCard.h"
#include "sliderblackjack/SBJRequests.h"
#include "sliderblackjack/SBJUIManager.h"

namespace {

// Messages, game states and statuses share one list, so a test can check their order across kinds,
// for instance that a balance status comes before the deal request.
struct RecordingHost : SBJHost {
    std::vector<std::string> out;   // "st(x)", "gs(x)", or the request text
    void SendMessageToHub(const std::string &r) override { out.push_back(r); }
    void SendGameState(std::string_view s) override { out.push_back("gs(" + std::string(s) + ")"); }
    void SendStatus(std::string_view s) override { out.push_back("st(" + std::string(s) + ")"); }
    void UnloadGame() override { out.emplace_back("unload"); }
    // std::exchange hands over the list and leaves an empty one behind, so a repeated Take with no
    // traffic in between returns nothing.
    std::vector<std::string> Take() { return std::exchange(out, {}); }
};

// Default limits in cents: main bets 1.00 to 20.00, side bets 0.50 to 5.00, balance 1000.00. Index
// 2 makes the 100 chip the default. Tests that need an odd stake or fewer chips pass their own
// list.
GameInfo LoadMessage(std::vector<std::int32_t> chips = {10, 50, 100, 500, 2500, 10000}) {
    GameInfo g;
    g.args.positionalParamters = std::move(chips);
    g.args.minBetAmount = 100;
    g.args.maxBetAmount = 2000;
    g.args.minSideBetAmount = 50;
    g.args.maxSideBetAmount = 500;
    g.args.accountBalance = 100000;
    g.args.defaultBetIndex = 2;
    g.args.gameCurrencyDetails.symbol = "$";
    return g;
}

// The data text is spliced in as raw JSON, so it may be an object or a bare value; a string must
// bring its own quotes, as the "text" case further down does.
OrderedJson Reply(const char *data) {
    return OrderedJson::parse(std::string(R"({"messageType":"x","data":)") + data + "}");
}

// A game started on the shipped slider scene, chips ready and the default chip selected.
struct Game : ::testing::Test {
    // Must stay above m: members are built in order and destroyed in reverse, so the host exists
    // for the whole life of the manager that refers to it.
    RecordingHost host;
    SBJBlackJackManager m{host, "zudsliderblackjack"};

    // Advancing a full second reaches the point where the default chip gets selected, and Take
    // then drops the start statuses. A test that checks those must call m.Start itself.
    void Start(GameInfo g = LoadMessage()) {
        m.Start(&g);
        m.Advance(1.0);
        host.Take();
    }
    // Places the chip several times on one spot, then waits once for all of them. The 0.4 s lets
    // the chips land, which the Deal button needs before it shows. Chip(2, Main, 3) stakes 3 x 100
    // = 300.
    void Chip(std::int32_t i, SBJBlackJackManager::Spot spot, int times = 1) {
        m.ChipButtonAction(i);
        for (int k = 0; k < times; ++k)
            m.BetButtonAction(spot);
        m.Advance(0.4);
    }
    // The member hides the free function of the same name, so the leading :: is needed to reach
    // the one that builds the JSON.
    void Reply(const char *type, const char *data) { m.ExecuteMessageFromHUB(type, ::Reply(data)); }
    // Main 3.00 (chip 2 = 1.00, three times), dealt [35, 19] 17 against [13, -1].
    void Dealt(const char *cards = "[35,19]", int sum = 17) {
        // Some tests call Dealt twice on the same manager, so the table view left by the earlier
        // deal is reset before the new start.
        m.ResetZoomUI();
        Start();
        Chip(2, SBJBlackJackManager::Spot::Main, 3);
        m.DealButton();
        // Drops the debit status and the deal request, which leaves GameStart as the one message
        // the check at the end may find.
        host.Take();
        const std::string deal = std::string(R"({"dealerCardInfo":[13,-1],"dealerCardSum":11,"gameData":[{"seatNo":1,"handInfo":[{"cards":)") +
                                 cards + R"(,"cardSum":)" + std::to_string(sum) + R"(,"handIndex":0}]}]})";
        Reply("NewGameResponse", deal.c_str());
        // The deal animation takes 1.6 s. Replies sent sooner are held back until it ends, so
        // tests that want an immediate reaction start from here.
        m.Advance(1.6);
        EXPECT_EQ(host.Take(), (std::vector<std::string>{"gs(GameStart)"}));
    }
};

// Deal takes main stake, player pair and dealer pair in that order. Option takes seat, option id,
// hand index, while the JSON puts the hand index before the option: Option(1, 4, 0) gives
// currentHandIndex 0 and selectedOptionId 4.
TEST(SliderBlackjackRequests, StakesGoOutAsWholeCentsAndOptionsCarryTheEmptyText) {
    EXPECT_EQ(SBJRequests::Deal(200, 50, 100),
              R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[{"seatNo":1,"bet":200,"playerSideBet":50,"plusThreeBet":0}],"dealerSideBet":100}}})");
    EXPECT_EQ(SBJRequests::Option(1, 4, 0),
              R"({"type":"message","args":{"messageType":"MPGameOption","data":{"seatNo":1,"currentHandIndex":0,"selectedOptionId":4,"enabaledOptionIds":""}}})");
}

TEST(SliderBlackjackCards, DealerSumsAndCardFaces) {
    // Cards run from 0 to 51 in suits of 13, with the ace first. {0, 13, 8} is ace, ace, nine: 11
    // + 1 + 9 = 21. {0, 5, 9} is ace, six, ten, where the ace must drop to 1 to give 17. The
    // number after the list says how many cards from the front are counted, so 0 gives 0.
    struct Case { std::vector<std::int32_t> cards; std::size_t last; std::int32_t sum; } cases[] = {
        {{0, 13, 8}, 3, 21}, {{0, 5, 9}, 3, 17}, {{9, 11}, 2, 20}, {{9, 11}, 0, 0},
        {{9, 11}, 7, 20},   // past the list stops at its end
        {{-1, 60, 9}, 3, 10},   // what is no card counts nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(SBJCard::DealerCardSum(c.cards, c.last), c.sum);
    // 51 = 3 x 13 + 12, the last rank of the fourth suit, while 13 opens the second suit. A value
    // of -1, as sent for the dealer's hidden card, maps to the empty card.
    EXPECT_EQ(SBJCard::GetCardForValue(51).cardValue, BJConstants::BJCardValues::Card_K);
    EXPECT_EQ(SBJCard::GetCardForValue(51).cardType, BJConstants::BJCardTypes::Spade);
    EXPECT_EQ(SBJCard::GetCardForValue(13).cardType, BJConstants::BJCardTypes::Diamond);
    EXPECT_EQ(SBJCard::GetCardForValue(-1).cardValue, BJConstants::BJCardValues::Card_Empty);
}

TEST_F(Game, StartReportsBalanceThenLoadedAndShowsOneChipPerValue) {
    GameInfo g = LoadMessage();
    m.Start(&g);
    // The balance status goes out before the loaded status, and both are sent inside Start, with
    // no time advanced.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"st(updateAppBalance)", "st(gameLoaded)"}));
    // Labels are the cent values divided by 100 without trailing zeros: 10 becomes "0.1" and 2500
    // becomes "25".
    EXPECT_EQ(m.table.chipLabels, (std::vector<std::string>{"0.1", "0.5", "1", "5", "25", "100"}));
    EXPECT_EQ(m.table.selectedChipId, -1);
    // The two steps add up to 0.99 and 1.01 s, so they bracket the one-second mark at which the
    // default chip is chosen. Until then the selection is -1.
    m.Advance(0.99);
    EXPECT_EQ(m.table.selectedChipId, -1);
    m.Advance(0.02);
    EXPECT_EQ(m.table.selectedChipId, 2);
    EXPECT_TRUE(m.table.chipPanelIn);
}

TEST_F(Game, FewerChipValuesShowFewerChipsAndABadDefaultSelectsTheFirst) {
    // With four chips the valid places are 0 to 3. A default of 5 lies outside them and falls back
    // to place 0 rather than to the nearest chip.
    GameInfo g = LoadMessage({10, 50, 100, 500});
    g.args.defaultBetIndex = 5;
    Start(g);
    EXPECT_EQ(m.table.chipValues.size(), 4u);
    EXPECT_EQ(m.table.selectedChipId, 0);
}

TEST_F(Game, BettingButtonsFollowTheChips) {
    Start();
    // Calls the buttons directly instead of through Chip, because that helper waits for the
    // landing and would skip the state in which Clear shows without Deal.
    m.ChipButtonAction(2);
    m.BetButtonAction(SBJBlackJackManager::Spot::Main);
    EXPECT_EQ(m.table.shownButtons, (std::set<std::int32_t>{1}));   // Clear at once
    m.Advance(0.4);
    EXPECT_EQ(m.table.shownButtons, (std::set<std::int32_t>{0, 1}));   // Deal when it lands
    m.BetButtonAction(SBJBlackJackManager::Spot::Main);
    EXPECT_EQ(m.table.shownButtons, (std::set<std::int32_t>{0, 1, 15}));   // Undo from the second
    // No time has passed since the second chip was placed, so undo has to work on a chip still on
    // its way: 200 - 100 leaves 100, and the bet text follows at once.
    m.UndoAction();
    EXPECT_EQ(m.table.mainHand.betAmount, 100);
    EXPECT_EQ(m.table.hudBetText, "$1.00");
    // Clearing must empty the undo memory along with the total; entries left behind would let Undo
    // take back chips that are no longer staked.
    m.ClearButton();
    EXPECT_TRUE(m.table.betMemory.empty());
    EXPECT_EQ(m.table.totalBetValue, 0);
}

TEST_F(Game, DealSendsIntegerCentsAfterDebitingExactly) {
    Start();
    // The spots map to separate request fields: Pair to playerSideBet (50), DealerPair to
    // dealerSideBet (100) and Main to bet (2 x 100 = 200).
    Chip(1, SBJBlackJackManager::Spot::Pair);
    Chip(2, SBJBlackJackManager::Spot::DealerPair);
    Chip(2, SBJBlackJackManager::Spot::Main, 2);
    m.DealButton();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{
                               "st(updateAppBalance)",
                               R"({"type":"message","args":{"messageType":"deal","data":{"playersInfo":[{"seatNo":1,"bet":200,"playerSideBet":50,"plusThreeBet":0}],"dealerSideBet":100}}})"}));
    // The debit is the sum of the three stakes, 200 + 50 + 100 = 350, taken when Deal is pressed
    // and before any reply from the hub.
    EXPECT_EQ(m.table.currentBalance, 100000 - 350);
    EXPECT_TRUE(m.table.zoomedIn);
}

TEST_F(Game, TenthsAddUpToWholeCents) {
    Start();
    // Three chips of 0.10 are a classic rounding trap, as 0.1 added three times in binary floating
    // point isn't exactly 0.3. The request must still carry the integer 30, and the text shows 30
    // + 100 cents as "$1.30".
    Chip(0, SBJBlackJackManager::Spot::Pair, 3);
    Chip(2, SBJBlackJackManager::Spot::Main);
    m.DealButton();
    const auto out = host.Take();
    // Fatal on purpose: the next line reads out[1], which exists only if both the status and the
    // request were sent.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[1].find(R"("playerSideBet":30,)"), std::string::npos) << out[1];
    EXPECT_EQ(m.table.hudBetText, "$1.30");
}

TEST_F(Game, DealRefusals) {
    Start();
    // A player pair bet without a main bet is refused with a popup. The dealer pair in the second
    // half is refused silently, so the two cases need separate checks.
    Chip(1, SBJBlackJackManager::Spot::Pair);
    m.DealButton();
    EXPECT_EQ(m.table.popup.key, "sidebet_popup");
    EXPECT_TRUE(host.Take().empty());

    m.AlertOk();
    m.ClearButton();
    Chip(2, SBJBlackJackManager::Spot::DealerPair);
    m.DealButton();   // only a dealer pair: nothing at all
    EXPECT_FALSE(m.table.popup.IsOpen());
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(Game, LimitsBySceneAndTheirAlertFollowsTheLanguage) {
    std::map<std::string, std::string> words{{"sbj_popup_panel", "Bet #.# to ###"}};
    // The text lookup captures words by reference, so changing the map later stands for a switch
    // of language. The template's #.# takes the minimum and ### the maximum.
    SBJBlackJackManager pro{host, "zudsliderperfectblackjackpro", [&](const std::string &k) { return words[k]; }};
    GameInfo g = LoadMessage();
    pro.Start(&g);
    pro.Advance(1);
    pro.ChipButtonAction(3);   // 5.00
    // The first 5.00 just reaches the side-bet maximum of 500 and is accepted. The second would
    // make 1000, so it is refused and the stake stays at 500.
    pro.BetButtonAction(SBJBlackJackManager::Spot::Pair);
    pro.BetButtonAction(SBJBlackJackManager::Spot::Pair);
    EXPECT_EQ(pro.table.popup.key, "sidebet_rule_popup");
    EXPECT_EQ(pro.table.mainHand.perfectBetAmount, 500);
    pro.AlertOk();
    pro.ChipButtonAction(5);   // 100.00 above the 20.00 maximum
    pro.BetButtonAction(SBJBlackJackManager::Spot::Main);
    EXPECT_EQ(pro.table.popup.text, "Bet $1.00 to $20.00");
    words["sbj_popup_panel"] = "Einsatz #.# bis ###";
    // The popup is still open here. Its text must be rebuilt from the new template with the same
    // limits filled in, not just looked up again.
    pro.OnLanguageChange();
    EXPECT_EQ(pro.table.popup.text, "Einsatz $1.00 bis $20.00");

    Start();   // the plain slider table has no side-bet maximum
    // The load message carries the same side-bet maximum of 500, yet this scene accepts 2 x 500 =
    // 1000: the limit depends on the scene name given to the manager.
    Chip(3, SBJBlackJackManager::Spot::Pair, 2);
    EXPECT_EQ(m.table.mainHand.perfectBetAmount, 1000);
}

TEST_F(Game, StandDealerBustRound) {
    Dealt();
    EXPECT_EQ(m.table.mainHand.cards, (std::vector<std::int32_t>{35, 19}));
    Reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[3,4,6]})");
    EXPECT_EQ(m.table.shownButtons, (std::set<std::int32_t>{3, 4, 6}));
    m.StandButton();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{SBJRequests::Option(1, 4, 0)}));
    // The four cards are seven, six, two and ten, which make the cardCount of 25. The dealer's
    // dealt first card stays on the table: the list checked below starts with 13, not with the 45
    // sent here.
    Reply("BJSetCards", R"({"cards":[45,44,27,48],"cardCount":25})");
    Reply("MPBJGameResult", R"({"dealerBust":true,"resultType":2,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":6,"winOnHand":600}]}]})");
    Reply("SetBet", R"({"balance":100300})");
    // Turning up the dealer's three further cards ends between 2.9 and 3.1 s. Until then the
    // result and the new balance are held, so neither gives the outcome away early.
    m.Advance(2.9);
    EXPECT_FALSE(m.table.resultPanelOpen);
    EXPECT_TRUE(host.Take().empty());
    m.Advance(0.2);
    EXPECT_EQ(m.table.dealerHand.cards, (std::vector<std::int32_t>{13, 44, 27, 48}));
    // The dealer busted: its chips go to the player first, the panel opens a second later.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"gs(GameOver)"}));
    EXPECT_FALSE(m.table.resultPanelOpen);
    m.Advance(1.0);
    EXPECT_TRUE(m.table.resultPanelOpen);
    // The balance from SetBet is reported only once the panel is open, 1 s after the reveal
    // because the dealer bust.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"st(updateAppBalance)"}));
    // The panel opens first and its text is filled in a moment later, hence the extra 0.1 s before
    // reading it.
    m.Advance(0.1);
    EXPECT_EQ(m.table.resultText, "popup_you_win\n$6.00");
    EXPECT_EQ(m.table.winText, "Win: $6.00");
    // The game has already announced GameOver itself, so the hub's own GameOver must neither send
    // it again nor close the panel.
    Reply("GameOver", "{}");
    EXPECT_TRUE(host.Take().empty());
    EXPECT_TRUE(m.table.resultPanelOpen);
}

TEST_F(Game, RepliesHeldDuringTheDealReplayAfterIt) {
    Start();
    Chip(2, SBJBlackJackManager::Spot::Main, 3);
    m.DealButton();
    // All three replies arrive with no time advanced, while the deal is still being animated. They
    // have to be kept and applied in sequence: the reveal needs the deal finished, and the result
    // needs the reveal finished.
    Reply("NewGameResponse", R"({"dealerCardInfo":[13,-1],"gameData":[{"seatNo":1,"handInfo":[{"cards":[9,10],"cardSum":20}]}]})");
    Reply("BJSetCards", R"({"cards":[13,9],"cardCount":20})");
    Reply("MPBJGameResult", R"({"resultType":2,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":1,"winOnHand":300}]}]})");
    host.Take();
    m.Advance(1.5);
    EXPECT_FALSE(m.revealRunning);
    m.Advance(0.2);   // the deal ends at 1.6 s and the reveal starts
    EXPECT_TRUE(m.revealRunning);
    m.Advance(2.0);
    EXPECT_TRUE(m.table.resultPanelOpen);
    EXPECT_EQ(m.table.resultText, "push_left_text");
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"gs(GameOver)"}));   // no SetBet arrived
}

TEST_F(Game, ConfirmationsForHitAbove16AndStandAt9OrLess) {
    // A sum of 17 is above the hit threshold, so Hit asks first and sends nothing until Yes is
    // pressed. Option id 3 is the hit, 4 the stand.
    Dealt("[9,7]", 17);
    Reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[3,4]})");
    host.Take();
    m.HitButton();
    EXPECT_EQ(m.table.popup.key, "popup_want_to_hit");
    EXPECT_TRUE(host.Take().empty());
    m.AlertYes();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{SBJRequests::Option(1, 3, 0)}));

    // The second Dealt restarts the same manager although the first round was never finished. No
    // option reply comes in this round, and Stand still asks for confirmation at 9. No drops the
    // request.
    Dealt("[2,6]", 9);
    m.StandButton();
    EXPECT_EQ(m.table.popup.key, "alert_popup_Panel");
    m.AlertNo();
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(Game, SplitGivesEachHandItsTurn) {
    Dealt("[7,20]", 16);
    Reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[3,4,8]})");
    m.SplitAction();
    // The second stake is debited at the press, but the split request (option 8) waits about 0.4
    // s, which the 0.39 and 0.41 s checks bracket. The bet text doubles from 3.00 to 6.00.
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"st(updateAppBalance)"}));
    m.Advance(0.39);
    EXPECT_TRUE(host.Take().empty());
    m.Advance(0.02);
    EXPECT_EQ(host.Take(), (std::vector<std::string>{SBJRequests::Option(1, 8, 0)}));
    EXPECT_EQ(m.table.hudBetText, "$6.00");
    Reply("currentHandData", R"({"currentHandData":[{"seatNo":1,"handInfo":[{"cards":[7,3],"cardSum":12},{"cards":[20,1],"cardSum":10}]}]})");
    // Options arriving now belong to hands that aren't laid out yet. They're kept until the
    // animation ends, so no button can be pressed for a hand that is still moving.
    Reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[3,4]})");
    EXPECT_TRUE(m.table.shownButtons.empty());   // stored while the split animates
    m.Advance(0.9);
    EXPECT_EQ(m.table.mainHand.cards, (std::vector<std::int32_t>{7, 3}));
    ASSERT_TRUE(m.table.splitHand);
    EXPECT_EQ(m.table.splitHand->cards, (std::vector<std::int32_t>{20, 1}));
    EXPECT_EQ(m.table.currentHand, SBJTable::Current::Main);
    // The main hand holds 12, above the stand threshold of 9, so the request goes out without a
    // popup. Its last argument, 0, names the main hand.
    m.StandButton();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{SBJRequests::Option(1, 4, 0)}));
    // Hand index 1 is the split hand. The view pans to it, and the next request must carry index
    // 1.
    Reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":1,"enabaledOptionIds":[3,4]})");
    EXPECT_TRUE(m.table.panTowardsSplit);
    m.HitButton();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{SBJRequests::Option(1, 3, 1)}));
    // This reply holds a single handInfo entry, so currentHandIndex decides where it goes. Here
    // that is the split hand, and the main hand must keep its two cards.
    Reply("currentHandData", R"({"currentHandIndex":1,"currentHandData":[{"seatNo":1,"handInfo":[{"cards":[20,1,4],"cardSum":15}]}]})");
    m.Advance(0.4);
    EXPECT_EQ(m.table.splitHand->cards, (std::vector<std::int32_t>{20, 1, 4}));
    EXPECT_EQ(m.table.mainHand.cards.size(), 2u);
}

TEST_F(Game, BustClearsEarlyOnlyWhenNoHandIsLeftAndGameOverReopensTheTable) {
    Dealt("[22,44]", 13);
    Reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[3,4]})");
    m.HitButton();
    Reply("currentHandData", R"({"currentHandData":[{"seatNo":1,"handInfo":[{"cards":[22,44,48],"cardSum":26}]}]})");
    m.Advance(0.4);
    // Hand result 4 is a bust. With no other hand to play, the cards go at once and no panel
    // opens, but the table stays zoomed in until the hub's GameOver arrives.
    Reply("MPBJGameResult", R"({"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":4}]}]})");
    EXPECT_TRUE(m.table.mainHand.cards.empty());   // cleared at once
    EXPECT_FALSE(m.table.resultPanelOpen);
    EXPECT_TRUE(m.table.zoomedIn);
    Reply("GameOver", "{}");
    EXPECT_FALSE(m.table.zoomedIn);
    host.Take();
    // One new chip must give exactly 100. A stake left over from the lost round would show up here
    // as 400.
    Chip(2, SBJBlackJackManager::Spot::Main);
    EXPECT_EQ(m.table.mainHand.betAmount, 100);

    // After a split a bust of the main hand leaves the split hand in play.
    Dealt("[7,20]", 16);
    Reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[8]})");
    m.SplitAction();
    m.Advance(0.5);
    Reply("currentHandData", R"({"currentHandData":[{"seatNo":1,"handInfo":[{"cards":[7,3],"cardSum":12},{"cards":[20,1],"cardSum":10}]}]})");
    m.Advance(0.9);
    // The main hand busts while the second entry has result -1 and is still undecided, so neither
    // hand may be cleared yet.
    Reply("MPBJGameResult", R"({"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":4},{"handResult":-1}]}]})");
    EXPECT_EQ(m.table.mainHand.cards.size(), 2u);
    EXPECT_TRUE(m.table.splitHand);
}

TEST_F(Game, BlackjackFourteenPaysAsTwo) {
    Dealt("[0,9]", 21);
    Reply("BJSetCards", R"({"cards":[13,9],"cardCount":20})");
    // 750 is the stake of 300 plus a blackjack paid at 3 to 2, that is 450. Result 14 must end in
    // the winning text and colour.
    Reply("MPBJGameResult", R"({"resultType":2,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":14,"winOnHand":750}]}]})");
    m.Advance(3);
    EXPECT_EQ(m.table.resultText, "popup_you_win\n$7.50");
    EXPECT_EQ(m.table.mainHand.winShown, 750);
    EXPECT_EQ(m.table.resultColour, SBJColour::Green);
}

TEST_F(Game, ResultAfterTheRevealOpensThePanelAndANewDealForgetsTheOldOne) {
    Dealt();
    Reply("BJSetCards", R"({"cards":[13,9],"cardCount":20})");
    // Three seconds are enough to finish the reveal, but with no result there is nothing to show,
    // so the panel stays shut. The late result then opens it at once, with no further time
    // advanced.
    m.Advance(3);
    EXPECT_FALSE(m.table.resultPanelOpen);
    Reply("MPBJGameResult", R"({"resultType":2,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":5}]}]})");
    EXPECT_TRUE(m.table.resultPanelOpen);
    m.Advance(0.1);
    EXPECT_EQ(m.table.resultText, "rebet_panel_information_bg");

    m.NewStakeButtonAction();
    m.Advance(0.5);
    Chip(2, SBJBlackJackManager::Spot::Main, 3);
    m.DealButton();
    Reply("NewGameResponse", R"({"dealerCardInfo":[13,-1],"gameData":[{"seatNo":1,"handInfo":[{"cards":[9,10],"cardSum":20}]}]})");
    // Both stored replies must be gone once the new deal is answered; otherwise the next reveal
    // could start or finish with the previous round's cards or result.
    EXPECT_FALSE(m.currentGameResult);
    EXPECT_FALSE(m.cardsInfo);
}

TEST_F(Game, NextGameFromThePanel) {
    // Main 11.00 against a 20.00 maximum.
    Start();
    // 2 x 500 + 100 = 1100. The stake is chosen so that repeating it fits the maximum of 2000
    // while doubling it to 2200 doesn't.
    Chip(3, SBJBlackJackManager::Spot::Main, 2);
    Chip(2, SBJBlackJackManager::Spot::Main);
    m.DealButton();
    Reply("NewGameResponse", R"({"dealerCardInfo":[13,-1],"gameData":[{"seatNo":1,"handInfo":[{"cards":[9,10],"cardSum":20}]}]})");
    m.Advance(1.6);
    Reply("BJSetCards", R"({"cards":[13,9],"cardCount":20})");
    Reply("MPBJGameResult", R"({"resultType":2,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":1,"winOnHand":1100}]}]})");
    m.Advance(3);
    host.Take();
    // Noted after the round is settled, so the checks below measure only what the panel's buttons
    // debit.
    const std::int64_t balance = m.table.currentBalance;

    m.DoubleAndDealAction();   // 22.00 is above the maximum
    EXPECT_TRUE(host.Take().empty());
    EXPECT_EQ(m.table.popup.key, "sbj_popup_panel");
    EXPECT_EQ(m.table.currentBalance, balance);
    EXPECT_TRUE(m.table.resultPanelOpen);
    m.AlertOk();

    // The earlier refusal must leave the old stake intact: the request carries 1100, not 2200, and
    // exactly that much is debited.
    m.RebetAndDealButtonAction();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"st(updateAppBalance)", SBJRequests::Deal(1100, 0, 0)}));
    EXPECT_EQ(m.table.currentBalance, balance - 1100);
}

TEST_F(Game, RebetWithTooLittleBalanceOffersADeposit) {
    Dealt();
    Reply("BJSetCards", R"({"cards":[13,9],"cardCount":20})");
    Reply("MPBJGameResult", R"({"resultType":2,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":5}]}]})");
    m.Advance(3);
    // A balance of 200 is below the last stake of 300, so rebet can't be paid. It opens the
    // deposit popup and sends no deal.
    m.OnWalletUpdator(200);
    host.Take();
    m.RebetAndDealButtonAction();
    EXPECT_EQ(m.table.popup.type, SBJInGamePopUpType::Insufficient);
    EXPECT_TRUE(host.Take().empty());
    m.FundsDeposit();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"st(openDepositeUrl)"}));
}

// Replies that do not fit are logged and dropped.
TEST_F(Game, RepliesThatDoNotFitChangeNothing) {
    Dealt("[7,20]", 16);
    // Covers missing hands, a hand index or seat that isn't in play, an empty card list, and text
    // or a list where an object is expected. These go through one running game in turn, so a later
    // case also meets whatever an earlier one left.
    const std::pair<const char *, const char *> bad[] = {
        {"currentHandData", R"({"currentHandData":[]})"},
        {"currentHandData", R"({"currentHandData":[{"handInfo":[]}]})"},
        {"MPGameOption", R"({"seatNo":1,"currentHandIndex":5,"enabaledOptionIds":[3]})"},
        {"MPGameOption", R"({"seatNo":2,"currentHandIndex":0,"enabaledOptionIds":[3]})"},
        {"MPBJGameResult", R"({"resultType":1,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":4}]}]})"},
        {"BJSetCards", R"({"cards":[],"cardCount":0})"},
        {"NewGameResponse", R"("text")"},
        {"BJSideBetResults", R"({"sideBetResult":[]})"},
    };
    for (const auto &[type, data] : bad) {
        SCOPED_TRACE(type);
        Reply(type, data);
        // Four seconds outlast the deal and a full dealer reveal, so anything a bad reply set
        // going would run within its own traced case.
        m.Advance(4);
    }
    m.SplitAction();
    m.Advance(0.5);
    Reply("currentHandData", R"({"currentHandData":[{"handInfo":[{"cards":[7,3],"cardSum":12}]}]})");
    // A fitting reply finishes the split within 0.9 s, so a split still pending after a full
    // second shows that this one was not used.
    m.Advance(1);
    EXPECT_TRUE(m.table.isSplitAnimating);   // a split reply with one hand is dropped
}

TEST_F(Game, ServerErrorAndUnload) {
    Start();
    m.OnServerMessageReceived("message", "error", ::Reply(R"({"title":"t","buttons":[]})"));
    // Fatal on purpose, since the next line dereferences the optional dialog. It holds the data
    // object of the error message.
    ASSERT_TRUE(m.table.errorDialog);
    EXPECT_EQ((*m.table.errorDialog)["title"], "t");
    m.OnServerMessageReceived("unloadGame", "", OrderedJson::object());
    EXPECT_EQ(host.Take(), (std::vector<std::string>{"unload"}));
}

} // namespace

namespace {

// Unlike Dealt, the helper here stops while the deal is still running, so offers reach the game
// early and must wait. The dealer shows card 13, an ace, and the chip list starts with 25 so that
// stakes with an odd half can be built.
struct Offers : Game {
    void DealtAgainstAnAce(std::int32_t chip, int times) {
        Start(LoadMessage({25, 50, 100, 500, 2500, 10000}));
        Chip(chip, SBJBlackJackManager::Spot::Main, times);
        m.DealButton();
        Reply("NewGameResponse", R"({"dealerCardInfo":[13,-1],"dealerCardSum":11,"gameData":[{"seatNo":1,"handInfo":[{"cards":[35,19],"cardSum":17,"handIndex":0}]}]})");
        host.Take();
    }
};

TEST_F(Offers, OnlyValidOffersForTheSeatOpenAtTheDealsEnd) {
    DealtAgainstAnAce(2, 2);
    // Not valid, another seat, then even money for seat 1 (asked twice).
    Reply("MPBJInsuranceResponse", R"({"insuranceValid":false,"optionSetId":-1,"seatNumber":1})");
    Reply("MPBJInsuranceResponse", R"({"insuranceValid":true,"optionSetId":-1,"seatNumber":2})");
    // Option set 11 is the even-money offer, while -1 in the next test opens insurance. The
    // repeated offer must not list the hand twice.
    Reply("MPBJInsuranceResponse", R"({"insuranceValid":true,"optionSetId":11,"seatNumber":1})");
    Reply("MPBJInsuranceResponse", R"({"insuranceValid":true,"optionSetId":11,"seatNumber":1})");
    EXPECT_TRUE(m.table.insuredHands.empty());
    EXPECT_EQ(m.table.evenMoneyHands.size(), 1u);
    // 1.5 s is still inside the deal; at 2.2 s the deal is over and the offer has opened.
    m.Advance(1.5);
    EXPECT_EQ(m.table.openOffer, SBJTable::Offer::None);
    m.Advance(0.7);
    ASSERT_EQ(m.table.openOffer, SBJTable::Offer::EvenMoney);
    m.AcceptInsurance();   // not the open offer
    EXPECT_TRUE(host.Take().empty());
    m.AcceptEvenMoney();
    EXPECT_EQ(host.Take(), (std::vector<std::string>{
                               R"({"type":"message","args":{"messageType":"MPGameInsurance","data":{"seatNo":1,"insure":true,"displayedOptionsForSecs":"0","optionSelectedAt":"-1","optionSetId":11}}})"}));
    EXPECT_EQ(m.table.openOffer, SBJTable::Offer::None);
    // The offer is already answered, so a second answer must send nothing. The hub would otherwise
    // get two decisions for one hand.
    m.DeclineEvenMoney();
    EXPECT_TRUE(host.Take().empty());
}

TEST_F(Offers, HalfAnOddStakeIsRoundedUpAndSettledAtTheHoleCard) {
    // 5 x 25 = 125, whose half is 62.5. It is rounded up to 63 cents, which is debited on
    // accepting and brings the total to 188.
    DealtAgainstAnAce(0, 5);   // 1.25
    Reply("MPBJInsuranceResponse", R"({"insuranceValid":true,"optionSetId":-1,"seatNumber":1})");
    m.Advance(2.0);
    ASSERT_EQ(m.table.openOffer, SBJTable::Offer::Insurance);
    const std::int64_t before = m.table.currentBalance;
    m.AcceptInsurance();
    EXPECT_EQ(m.table.currentBalance, before - 63);
    m.Advance(0.5);
    EXPECT_EQ(m.table.insuranceBetAmount, 63);
    EXPECT_EQ(m.table.totalBetValue, 125 + 63);
    // Card 44 is a six, so the dealer has 11 + 6 = 17 and no blackjack. The insurance is lost and
    // drops to 0 as the hole card is turned.
    Reply("BJSetCards", R"({"cards":[13,44],"cardCount":17})");
    m.Advance(0.6);
    EXPECT_EQ(m.table.insuranceBetAmount, 0);
    EXPECT_EQ(m.table.insuranceFlightY, 1000.f);
}

} // namespace

namespace {

TEST_F(Game, UnfinishedReplaysThatDoNotFitRebuildNothingAndOpenTheTable) {
    // Hands are rebuilt only for seat 1 and only when index 0 is there. The third case keeps card
    // 35 and drops 99 and -4, and its last entry repeats index 1 without a stake, so two hands of
    // 300 remain: 600 in total.
    struct Case { const char *gameData; std::size_t hands; } cases[] = {
        {R"([{"seatNo":2,"handInfo":[{"cards":[35,19],"cardSum":17,"handIndex":0,"betOnHand":300}]}])", 0},
        {R"([{"seatNo":1,"handInfo":[{"cards":[35,19],"cardSum":17,"handIndex":1,"betOnHand":300}]}])", 0},
        {R"([{"seatNo":1,"handInfo":[{"cards":[35,99,-4],"cardSum":17,"handIndex":0,"betOnHand":300},)"
         R"({"cards":[7],"cardSum":8,"handIndex":1,"betOnHand":300},{"cards":[8],"cardSum":9,"handIndex":1}]}])", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gameData);
        GameInfo g = LoadMessage();
        g.args.hasUnfinishedGame = true;
        Start(g);
        EXPECT_TRUE(m.table.zoomedIn);
        // "SetBet" while the notice is open applies at once.
        Reply("SetBet", R"({"balance":12345})");
        EXPECT_EQ(m.table.currentBalance, 12345);
        Reply("NewGameResponse", (std::string(R"({"dealerCardInfo":[45,-1],"dealerCardSum":7,"gameData":)") + c.gameData + "}").c_str());
        EXPECT_EQ(m.table.activeHandsList.size(), c.hands);
        // Start zooms in as soon as an unfinished game is announced. If nothing can be rebuilt,
        // the table must zoom out again, or the player couldn't place a bet.
        EXPECT_EQ(m.table.zoomedIn, c.hands > 0);
        if (c.hands > 0) {
            EXPECT_EQ(m.table.mainHand.cards, (std::vector<std::int32_t>{35}));
            EXPECT_EQ(m.table.totalBetValue, 600);
        }
        m.AlertOk();
        // A second press on the notice must not report it again, so the status is counted instead
        // of just looked for.
        m.AlertOk();
        EXPECT_EQ(std::count(host.out.begin(), host.out.end(), "st(unfinishedOkayButtonAction)"), 1);
        host.Take();
    }
}

} // namespace

TEST(SliderBlackjackScreenRules, ChipStacksUndoTargetsAndCanvasMatch) {
    using Stack = std::vector<std::pair<std::int64_t, std::int32_t>>;
    // Stakes split greedily from the largest chip down, as pairs of value and picture index: 1230
    // = 1000 + 2 x 100 + 3 x 10. The flag changes the index of the 10000 chip from 3 to 4, not its
    // value.
    EXPECT_EQ(SBJChipStack(1230, true), (Stack{{1000, 1}, {100, 0}, {100, 0}, {10, 0}, {10, 0}, {10, 0}}));
    EXPECT_EQ(SBJChipStack(3750, true), (Stack{{2500, 2}, {1000, 1}, {100, 0}, {100, 0}, {50, 0}}));
    EXPECT_EQ(SBJChipStack(12500, true), (Stack{{10000, 4}, {2500, 2}}));
    EXPECT_EQ(SBJChipStack(12500, false), (Stack{{10000, 3}, {2500, 2}}));
    // 5 is below the smallest chip of 10, so it gives no chips at all.
    EXPECT_TRUE(SBJChipStack(5, true).empty());
    EXPECT_EQ(SBJChipStack(2'000'000'000, true).size(), 40u);   // a huge stake stays a drawable stack
    EXPECT_EQ(SBJUndoTarget(500, true), 1);
    // -1 means that there is no target for this value, although a 1000 chip does have a picture
    // index in the stacks above.
    EXPECT_EQ(SBJUndoTarget(1000, true), -1);
    EXPECT_EQ(SBJUndoTarget(10000, true), 4);
    EXPECT_EQ(SBJUndoTarget(10000, false), 3);
    EXPECT_FLOAT_EQ(SBJCanvasMatch(960, false), 0.45f);
    EXPECT_FLOAT_EQ(SBJCanvasMatch(960, true), 0.3f);
    EXPECT_FLOAT_EQ(SBJCanvasMatch(1108, false), 0.f);
    EXPECT_FLOAT_EQ(SBJCanvasMatch(1080, false), 0.4f);
}
