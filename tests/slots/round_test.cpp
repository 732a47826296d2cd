// One base-game round in-process: readiness, the spin request, the reels landing on the reply, the
// presented result and the round end.
#include "SlotTestFixture.h"

#include "engine/ui/Button.h"

namespace {

using slottest::SlotFixture;

TEST_F(SlotFixture, LoadAnnouncesBalanceThenLoadedAndWaitsForReelSets) {
    load();
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"updateAppBalance"});
    // gameLoaded is sent only once a frame has run, not during the load itself.
    tick();
    EXPECT_EQ(takeKinds(), (std::vector<std::string>{"gameLoaded", "GameState QuickSpin"}));
    EXPECT_FALSE(ui().spinButton->interactable);
    // A start before the reel sets have arrived must send nothing; the reelset reply below is what
    // enables the button.
    machine().StartSlotMachine();
    EXPECT_TRUE(take().empty());
    reply("reelset");
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"updateAppBalance"});
    EXPECT_TRUE(ui().spinButton->interactable);
    EXPECT_EQ(ui().DisplayMessage(), "Please place your bet");
}

TEST_F(SlotFixture, SpinSendsTheRequestThenStopsOnTheReply) {
    ready();
    machine().StartSlotMachine();
    // Taken without a tick in between, so all four texts must have been sent by the start call
    // itself, in this order.
    auto sent = take();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(kind(sent[0]), "updateAppBalance");
    EXPECT_EQ(sent[1], R"({"type":"message","args":{"messageType":"NewSpinRequest","data":{"betPerLine":20,"noOfLines":1024,"extendedAttributes":{"GM":"False"},"isAutoSpin":false}}})");
    EXPECT_EQ(kind(sent[2]), "GameState SpinStart");
    EXPECT_EQ(kind(sent[3]), "GameState GameStart");
    // The balance drops by 50 as the spin starts, before any reply; it is not betPerLine times
    // noOfLines.
    EXPECT_EQ(globals().balanceAmount, 10000 - 50);
    run(3);
    EXPECT_TRUE(take().empty()) << "no reply, no stop";
    EXPECT_TRUE(machine().IsTurning());
    reply("spin_lose");
    // Sent on the reply while the reels still turn; GameOver follows only after the frames run
    // below.
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"GameState GameInProgress"});
    run(5);
    EXPECT_EQ(takeKinds(), std::vector<std::string>{"GameState GameOver"});
    EXPECT_FALSE(machine().IsTurning());
    EXPECT_EQ(ui().DisplayMessage(), "Please place your bet");
    auto view = OrderedJson::parse(slottest::fixture("spin_lose"))["args"]["data"]["SlotView"]["slots"];
    // The view lists five reels per row, so row 1 of reel 2 is entry 1 * 5 + 2 = 7.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(shown(c, r), view[r * 5 + c].get<int>()) << "reel " << c << " row " << r;
}

} // namespace
