// The slider roulette through the C API on the shipped content: the host's road, taps by control
// name, stored replies in, exact texts out.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/GameHarness.h"

namespace {

// The tests bring a full or mini roulette up through road(), tap controls by name, feed in server
// replies and compare both the labels on screen and the messages sent. take() empties the queue,
// so each comparison covers what was sent since the previous take(), in order. Messages are
// compared as text, not as parsed JSON. Stakes and wins travel in cents and are shown in dollars.
const std::string R = "SliderRoulette(Clone)/Canvas/";

// Key order is part of the expected text here, so a message with the same values in another order
// would fail.
std::string status(const std::string &type, const std::string &game) {
    return R"({"type":")" + type + R"(","args":{"gameName":")" + game + R"(","status":true}})";
}
std::string state(const std::string &s, const std::string &game) {
    return R"({"type":"GameState","args":{"state":")" + s + R"(","gameName":")" + game + R"("}})";
}

TEST(SliderRouletteScenario, LoadBetSpinAndTheRoundsEnd) {
    const std::string game = "zudslidereuroroulette";
    GameHarness g(game);
    ASSERT_TRUE(g.road());
    auto sent = g.take();
    // Loading may send more before these three, so only the end of the list is compared.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()),
              (std::vector<std::string>{status("plexaOpen", game), status("gameLoading", game), status("gameLoaded", game)}));
    EXPECT_EQ(g.text(R + "TopHud/Balance"), std::optional<std::string>("$1,000.00"));
    g.run(0.3);
    // The chips run from high to low: place 0 reads 50 and place 4 reads 0.5.
    EXPECT_EQ(g.text(R + "BottomHud/ChipBar/Chip0/Amount"), std::optional<std::string>("50"));
    EXPECT_EQ(g.text(R + "BottomHud/ChipBar/Chip4/Amount"), std::optional<std::string>("0.5"));
    ASSERT_TRUE(g.reply("BetLimitResponse"));
    // The game reports itself active only once the bet limits are in.
    EXPECT_EQ(g.take(), std::vector<std::string>{status("gameActive", game)});

    // 5.00 on 17
    ASSERT_TRUE(g.tap("chipBar"));
    g.run(0.3);
    ASSERT_TRUE(g.tap("chip:2"));
    g.run(0.3);
    ASSERT_TRUE(g.tap("cell:17"));
    // One tap with the chosen chip stakes 5.00, and the balance shown drops at once, 1,000.00 -
    // 5.00 = 995.00, before any spin is asked for.
    EXPECT_EQ(g.text(R + "TopHud/Bet"), std::optional<std::string>("$5.00"));
    EXPECT_EQ(g.text(R + "TopHud/Balance"), std::optional<std::string>("$995.00"));
    ASSERT_TRUE(g.tap("spin"));
    g.run(0.3);
    // Both state messages go out before the request. The map holds the cell and its stake in
    // cents, so 5.00 on 17 becomes "500".
    EXPECT_EQ(g.take(), (std::vector<std::string>{
                            state("GameStart", game), state("SpinStart", game),
                            R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"500"}}}})"}));
    // A single number pays 35 to 1 and the stake comes back: 500 x 36 = 18000 cents. Added to the
    // 99500 left after the bet, that makes a table balance of 117500.
    g.send(nlohmann::ordered_json::parse(
        R"({"type":"message","args":{"messageType":"RouletteNewGameResponse","data":{"spinResult":17,"totalWin":18000,"tableBalance":117500}}})"));
    // Long enough for the wheel and the win display to finish. The balance update has to come
    // before both closing states.
    g.run(13);
    EXPECT_EQ(g.take(), (std::vector<std::string>{status("updateAppBalance", game), state("GameOver", game),
                                                  state("SpinEnded", game)}));
    EXPECT_EQ(g.text(R + "TopHud/Balance"), std::optional<std::string>("$1,175.00"));
    EXPECT_EQ(g.text(R + "GameplayUI/Wheel36/FeaturesPanel/WinDisplay/WinText"), std::optional<std::string>("$180.00"));
    EXPECT_EQ(g.text(R + "TopHud/History/Slot12"), std::optional<std::string>("17"));

    // Double & spin doubles the map; the host leaves mid-round and hears nothing more.
    ASSERT_TRUE(g.tap("doubleSpin"));
    // The button doubles the stake from 500 to 1000 cents and starts the round itself, with no tap
    // on spin. The request is again the third message, after two others.
    auto again = g.take();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2], R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"1000"}}}})");
    g.send(nlohmann::ordered_json::parse(R"({"type":"unloadGame","args":{"gameName":"zudslidereuroroulette"}})"));
    EXPECT_EQ(g.take(), std::vector<std::string>{status("gameUnloaded", game)});
    // The spin was still waiting for its reply at the unload. Twelve seconds give leftover timers
    // of that round time to run out, and none of them may send.
    g.run(12);
    EXPECT_TRUE(g.take().empty());
}

// The outside bets read what they pay on; red and black show their colour.
TEST(SliderRouletteScenario, OutsideBetsAreNamed) {
    struct Case {
        const char *game, *table;
        std::vector<std::pair<const char *, const char *>> captions;
    };
    // The mini table has no dozens or columns, so it lists four outside cells against ten, and its
    // cells sit under a different path.
    for (const Case &c : {Case{"zudslidereuroroulette", "GameplayUI/Table36/",
                               {{"42", "1st 12"}, {"43", "2nd 12"}, {"44", "3rd 12"}, {"45", "1-18"}, {"46", "19-36"},
                                {"47", "ODD"}, {"48", "EVEN"}, {"39", "2 to 1"}, {"40", "2 to 1"}, {"41", "2 to 1"}}},
                          Case{"zudminislidereuroroulette", "Mini/Table12/Cells/",
                               {{"45", "1-6"}, {"46", "7-12"}, {"47", "ODD"}, {"48", "EVEN"}}}}) {
        SCOPED_TRACE(c.game);
        // Built inside the loop, so one game is torn down before the next is loaded.
        GameHarness g(c.game);
        ASSERT_TRUE(g.road());
        for (auto [cell, caption] : c.captions)
            EXPECT_EQ(g.text(R + c.table + cell + "/Caption"), std::optional<std::string>(caption)) << "cell " << cell;
    }
}

TEST(SliderRouletteScenario, MiniWheelWithoutAReplyEndsInTheReloadAlert) {
    const std::string game = "zudminislidereuroroulette";
    GameHarness g(game);
    ASSERT_TRUE(g.road());
    g.take();
    ASSERT_TRUE(g.reply("BetLimitResponse"));
    g.run(0.3);
    // No chip is picked first, so the starting chip is used. Two taps on the same cell add up to
    // one entry of 100 cents, 50 for each tap.
    ASSERT_TRUE(g.tap("cell:7"));
    ASSERT_TRUE(g.tap("cell:7"));
    ASSERT_TRUE(g.tap("spin"));
    g.run(0.3);
    auto sent = g.take();
    // One more than in the full game's first spin, because the message sent on the bet limits was
    // not taken beforehand. The request is the last.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3], R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"7":"100"}}}})");
    // No reply is sent, so the wait has to run out within these ten seconds and raise the alert.
    // The reload is requested only when OK is tapped.
    g.run(10);
    EXPECT_EQ(g.text(R + "BetLimitPanel/Box/Description"),
              std::optional<std::string>("Something went wrong. Please reload the game."));
    ASSERT_TRUE(g.tap("alert:ok"));
    EXPECT_EQ(g.take(), std::vector<std::string>{status("reloadGame", game)});
}

TEST(SliderRouletteScenario, ServerDialogsShowTheirButtons) {
    GameHarness g("zudslidereuroroulette");
    ASSERT_TRUE(g.road());
    ASSERT_TRUE(g.reply("BetLimitResponse"));
    // n is the number of buttons and i the one tapped, six dialogs in all; dialog:3:0 is the first
    // button of Error3.
    for (int n = 1; n <= 3; ++n)
        for (int i = 0; i < n; ++i) {
            // The error is sent anew for every button, since each tap needs an open dialog of its
            // own.
            ASSERT_TRUE(g.reply("Error" + std::to_string(n)));
            g.run(0.2);
            ASSERT_TRUE(g.tap("dialog:" + std::to_string(n) + ":" + std::to_string(i)));
            g.run(0.2);
        }
    // Button 2 of three closes the module; OK dismisses; RELOAD asks for the game again.
    auto sent = g.take();
    // The queue was not emptied between the dialogs, so the reload request is looked for anywhere
    // in it.
    EXPECT_NE(std::find(sent.begin(), sent.end(), status("reloadGame", "zudslidereuroroulette")), sent.end());
}

} // namespace
