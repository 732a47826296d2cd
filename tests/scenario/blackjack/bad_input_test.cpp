// Server replies and load messages that do not fit: each is logged and dropped or clamped, and the
// table goes on playing.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenario/blackjack/BlackjackTable.h"

namespace {

using Json = BlackjackTable::Json;
using namespace bjtexts;

Json msg(const std::string &kind, const Json &data) {
    return {{"type", "message"}, {"args", {{"messageType", kind}, {"data", data}}}};
}
Json hand(const Json &cards, int index = 0, long long win = 0) {
    return {{"betOnHand", 100}, {"cardSum", 16}, {"cardSumAce1", 0}, {"cards", cards}, {"handIndex", index},
            {"handResult", -1}, {"initialBetOnHand", 100}, {"insuranceBet", 0}, {"winOnHand", win}};
}
Json deal(const Json &gameData) {
    return msg("NewGameResponse", {{"gameSequenceId", "x"}, {"dealerCardInfo", {45, -1}}, {"dealerCardSum", 7},
                                   {"currentSeatNumber", 3}, {"gameData", gameData}, {"sideBetResult", Json::array()}});
}
Json seatHands(int seat, const Json &hands) { return {{"seatNo", seat}, {"playerName", "p"}, {"handInfo", hands}}; }
Json result(int kind, int seat, int index, int code, long long win) {
    return msg("MPBJGameResult", {{"resultType", kind}, {"dealerBust", false},
                                  {"playerHandsPayoffData", {{{"seatNumber", seat}, {"playerHandInfo", {
                                      {{"betOnHand", 100}, {"handIndex", index}, {"handResult", code}, {"winOnHand", win}}}}}}}});
}

// A table with 1.00 on seat 3 and the deal sent.
struct Dealt : BlackjackTable {
    Dealt() {
        EXPECT_TRUE(road());
        run(1);
        EXPECT_TRUE(tap("chip:1"));
        EXPECT_TRUE(tap("seat:3:main"));
        run(0.4);
        EXPECT_TRUE(tap("bet:deal"));
        take();
    }
    bool stillAnswers() {
        send(Json::parse(R"({"type":"message","args":{"messageType":"unloadGame"}})"));
        return has(take(), st("gameUnloaded"));
    }
};

// Deal replies whose seats, hands or cards do not fit: no crash, no card from outside the deck, and
// the module still answers.
TEST(BlackjackBadInput, DealRepliesThatDoNotFit) {
    const std::vector<std::pair<const char *, Json>> cases = {
        {"card ids -2, 52, 1000", deal({seatHands(3, {hand({-2, 52})}), seatHands(3, {hand({1000, 7})})})},
        {"seat 0", deal({seatHands(0, {hand({22, 44})})})},
        {"seat 6", deal({seatHands(6, {hand({22, 44})})})},
        {"seat -1", deal({seatHands(-1, {hand({22, 44})})})},
        {"seat 99", deal({seatHands(99, {hand({22, 44})})})},
        {"hand index 2", deal({seatHands(3, {hand({22, 44}, 2)})})},
        {"no cards", deal({seatHands(3, {hand(Json::array())})})},
        {"no hands", deal({seatHands(3, Json::array())})},
        {"data not an object", msg("NewGameResponse", "x")},
        {"data a list", msg("NewGameResponse", Json::array({1, 2}))},
    };
    for (auto &[name, reply] : cases) {
        SCOPED_TRACE(name);
        Dealt t;
        t.send(reply);
        t.run(6);
        t.send(msg("MPGameOption", {{"seatNo", 3}, {"currentHandIndex", 0}, {"enabaledOptionIds", {3, 4}}}));
        t.run(3);
        EXPECT_TRUE(t.stillAnswers());
    }
}

// Mid-turn replies that name no seat or hand in play, or carry no usable data, are dropped: the
// round then plays to its end as if they had never come, through a dealer list far too long, a
// one-card dealer list and wins at the ends of the range.
TEST(BlackjackBadInput, MidRoundRepliesAreDroppedAndTheRoundEnds) {
    Dealt t;
    t.script("stand-lose");
    t.answerNext();
    t.run(5);
    ASSERT_TRUE(t.onScreen("play:stand"));
    std::vector<Json> bad;
    for (int s : {0, 6, -1, 99}) {
        bad.push_back(msg("MPGameOption", {{"seatNo", s}, {"currentHandIndex", 0}, {"enabaledOptionIds", {3, 4}}}));
        bad.push_back(msg("CurrentSeatNumber", {{"currentSeatNumber", s}}));
        bad.push_back(result(4, s, 0, 3, 200));
        bad.push_back(msg("MPBJInsuranceResponse", {{"insuranceValid", true}, {"optionSetId", 11}, {"seatNumber", s}}));
        bad.push_back(msg("currentHandData", {{"currentSeatNumber", s}, {"currentHandIndex", 0},
                                              {"currentHandData", {seatHands(s, {hand({22, 44, 1})})}}}));
    }
    bad.push_back(msg("MPGameOption", {{"seatNo", 3}, {"currentHandIndex", 2}, {"enabaledOptionIds", {3}}}));
    bad.push_back(msg("currentHandData", {{"currentSeatNumber", 3}, {"currentHandData", Json::array()}}));
    bad.push_back(msg("currentHandData", {{"currentSeatNumber", 3}, {"currentHandData", {seatHands(3, Json::array())}}}));
    bad.push_back(msg("currentHandData", {{"currentSeatNumber", 3}, {"currentHandIndex", 2},
                                          {"currentHandData", {seatHands(3, {hand({22, 44, 1}, 2)})}}}));
    bad.push_back(msg("currentHandData", {{"currentSeatNumber", 3}, {"currentHandIndex", 0},
                                          {"currentHandData", {seatHands(3, {hand({22, 44, -2, 52, 1000})})}}}));
    for (const char *kind : {"MPGameOption", "currentHandData", "MPBJGameResult", "CurrentSeatNumber", "BJSetCards"})
        bad.push_back(msg(kind, 5));
    bad.push_back(deal({seatHands(3, {hand({22, 44})})}));   // a second deal reply
    for (auto &m : bad) {
        t.send(m);
        t.run(0.1);
    }
    t.run(3);
    ASSERT_TRUE(t.onScreen("play:stand")) << "the turn was lost";
    ASSERT_TRUE(t.tap("play:stand"));
    t.send(msg("BJSetCards", {{"cards", {45}}, {"cardCount", 7}}));
    Json many = Json::array();
    for (int i = 0; i < 10000; ++i) many.push_back(i % 52);
    t.send(msg("BJSetCards", {{"cards", many}, {"cardCount", 17}}));
    t.send(result(2, 3, 0, 3, 2147483647LL));
    t.send(msg("SetBet", {{"balance", 99900}}));
    t.send(msg("GameOver", Json::object()));
    t.run(40);
    auto end = t.take();
    EXPECT_TRUE(t.onScreen("end:rebet")) << dump(end);
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
}

TEST(BlackjackBadInput, NegativeWinIsNotPaid) {
    Dealt t;
    t.script("stand-lose");
    t.answerNext();
    t.run(5);
    ASSERT_TRUE(t.tap("play:stand"));
    t.send(msg("BJSetCards", {{"cards", {45, 48}}, {"cardCount", 17}}));
    t.send(result(2, 3, 0, 3, -2147483648LL));
    t.send(msg("SetBet", {{"balance", 99900}}));
    t.send(msg("GameOver", Json::object()));
    t.run(20);
    EXPECT_TRUE(t.onScreen("end:rebet"));
    EXPECT_EQ(t.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
}

// The chip rack takes as many chips as both the rack and the load message have; a chip below 10
// cents (negative included) asks the host for a reload.
TEST(BlackjackBadInput, ChipValuesFromTheLoadMessage) {
    struct Case {
        Json chips;
        bool reload;
        int shown;
    };
    const std::vector<Case> cases = {
        {{100, 500}, false, 2},
        {{50, 100, 500, 2500, 10000, 50000, 100000, 500000}, false, 5},
        {{-100, 100, 500}, true, -1},
        {{50, 5, 100, 500, 2500}, true, -1},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.chips.dump());
        BlackjackTable t;
        ASSERT_TRUE(t.road({{"positionalParamters", c.chips}, {"defaultBetIndex", 1}}));
        t.run(1);
        auto sent = t.take();
        EXPECT_EQ(has(sent, t.st("reloadGame")), c.reload) << dump(sent);
        if (c.shown < 0) continue;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(t.onScreen("chip:" + std::to_string(i)), i < c.shown) << i;
    }
}

} // namespace
