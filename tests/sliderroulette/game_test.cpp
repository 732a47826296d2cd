// The game on its shipped template: set-up from the load message, limits, betting, the spin request,
// the wheel's stop and the round's end.
#include "SliderGame.h"

#include "sliderroulette/Globals.h"
#include "sliderroulette/RouletteTableController.h"
#include "sliderroulette/RouletteWheel.h"

using namespace sliderroulette_test;
using namespace Casino::SliderGames::Roulette;

namespace {

// Walks the load in two steps. load() alone fills the top HUD and reports gameLoaded while the
// table stays blocked; gameActive and the lifted blocker come with limits().
TEST_F(SliderGame, LoadSetsUpTheScreenAndReportsLoadedAtOnce) {
    load();
    EXPECT_EQ(take(), std::vector<std::string>{status("gameLoaded")});
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$1,000.00");
    EXPECT_EQ(text("Canvas/TopHud/Bet"), "$0.00");
    EXPECT_EQ(text("Canvas/TopHud/UserId"), "ID: 4711");
    EXPECT_EQ(text("Canvas/TopHud/CurrencyCode"), "USD");
    EXPECT_EQ(text("Canvas/TopHud/Min36"), "MIN : $1.00");
    EXPECT_EQ(text("Canvas/TopHud/Max36"), "MAX : $1,000.00");
    EXPECT_TRUE(at("Canvas/GameplayUI/Table36/Blocker")->activeSelf());
    tick(0.3);
    std::vector<std::string> labels;
    for (int i = 0; i < 6; ++i) labels.push_back(text("Canvas/BottomHud/ChipBar/Chip" + std::to_string(i) + "/Amount"));
    EXPECT_EQ(labels, (std::vector<std::string>{"50", "10", "5", "1", "0.5", "0.1"}));
    // The 0.5 chip comes first among its siblings although its name makes it the fifth, so the
    // bar's order can't be read from the object names.
    EXPECT_EQ(at("Canvas/BottomHud/ChipBar/Chip4")->siblingIndex(), 0);
    limits();
    EXPECT_EQ(take(), std::vector<std::string>{status("gameActive")});
    EXPECT_FALSE(at("Canvas/GameplayUI/Table36/Blocker")->activeSelf());
}

TEST_F(SliderGame, ABetAndASpinSendTheRequestAndTheReplyEndsTheRound) {
    ready();
    choose(2);   // 5.00
    cell("17");
    EXPECT_EQ(text("Canvas/TopHud/Bet"), "$5.00");
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$995.00");
    tap("Canvas/BottomHud/Spin");
    // The tap by itself sends nothing; the texts go out during the 0.3 seconds that follow, so a
    // check made straight after the tap would miss them.
    EXPECT_TRUE(take().empty());
    tick(0.3);
    // The stake travels as a text in hundredths: 5.00 on cell 17 becomes "17":"500". Both states
    // come before the request.
    EXPECT_EQ(take(), (std::vector<std::string>{
                          state("GameStart"), state("SpinStart"),
                          R"({"type":"message","args":{"messageType":"RouletteNewGameRequest","data":{"betDetails":{"17":"500"}}}})"}));
    // Amounts are hundredths as well: 100000 less the stake of 500 plus the win of 18000 gives
    // 117500.
    spinReply(17, 18000, 117500);
    int stops = 0;
    auto token = RouletteWheel::OnRouletteWheelStopped.subscribe([&](int n) {
        ++stops;
        EXPECT_EQ(n, 17);
    });
    // At most 1500 frames of 0.02, or 30 seconds, so a wheel that fails to stop ends the loop and
    // the count below fails the test.
    for (int i = 0; i < 1500 && stops == 0; ++i) tick(0.02);
    RouletteWheel::OnRouletteWheelStopped.unsubscribe(token);
    ASSERT_EQ(stops, 1);
    EXPECT_EQ(take(), std::vector<std::string>{status("updateAppBalance")});
    EXPECT_EQ(text("Canvas/TopHud/Balance"), "$1,175.00");
    EXPECT_EQ(text("Canvas/GameplayUI/Wheel36/FeaturesPanel/WinDisplay/WinText"), "$180.00");
    tick(0.4);
    // Bounds the pause between the stop and the round's end: nothing by 0.4 seconds, both states
    // by 0.6.
    EXPECT_TRUE(take().empty());
    tick(0.2);
    EXPECT_EQ(take(), (std::vector<std::string>{state("GameOver"), state("SpinEnded")}));
    EXPECT_EQ(text("Canvas/TopHud/History/Slot12"), "17");
}

} // namespace
