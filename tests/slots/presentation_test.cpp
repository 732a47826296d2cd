// Win presentation: the grouped win, the line cycle, its cues and labels, and the round ends of
// manual, scatter-only and auto spins.
#include "SlotTestFixture.h"

#include "engine/ui/Button.h"
#include "slots/SlotAnimation.h"

namespace {

using slottest::SlotFixture;

// Brings a spin to the moment its presentation begins, so the tests can time the steps from there.
// The messages of the start are dropped, and what a test reads afterwards begins with the reply.
struct Presentation : SlotFixture {
    // Runs until the reels have handed over to the presentation.
    void landOn(const std::string &name) {
        machine().StartSlotMachine();
        tick();
        take();
        reply(name);
        // Steps in hundredths of a second to stop close to the hand-over. The bound of 1000 steps,
        // 10 seconds, keeps reels that never stop from hanging the test.
        for (int i = 0; i < 1000 && machine().IsTurning(); ++i) tick(0.01);
    }
};

// The three lines add up to the grouped amount: 1.00 + 0.60 + 0.40 = 2.00. The round is reported
// over before the grouped win has finished, while the spin button comes back with the first single
// line.
TEST_F(Presentation, ManualWinShowsAllLinesThenEachLineInTurn) {
    ready();
    landOn("spin_win3");
    EXPECT_EQ(takeKinds(), (std::vector<std::string>{"GameState GameInProgress", "GameState GameOver", "updateAppBalance"}));
    EXPECT_EQ(ui().DisplayMessage(), "You have won $2.00");
    EXPECT_FALSE(ui().spinButton->interactable);
    run(1.4, 0.01);
    EXPECT_FALSE(ui().spinButton->interactable) << "the grouped win lasts 1.5 s";
    // Passes 1.5 seconds from just below to just above, so a step that is much too long or too
    // short fails.
    run(0.2, 0.01);
    EXPECT_TRUE(ui().spinButton->interactable);
    EXPECT_EQ(ui().DisplayMessage(), "Line 1 wins $1.00");
    run(1.5, 0.01);
    EXPECT_EQ(ui().DisplayMessage(), "Line 2 wins $0.60");
    run(1.5, 0.01);
    EXPECT_EQ(ui().DisplayMessage(), "Line 3 wins $0.40");
    run(1.5, 0.01);
    EXPECT_EQ(ui().DisplayMessage(), "Line 1 wins $1.00") << "the cycle repeats";
    // The flag turns true when the first pass is over, and from then on the cues stay quiet.
    EXPECT_TRUE(ui().bPaylineSoundPlay) << "line cues only in the first pass";
    EXPECT_TRUE(ui().CellAtGridPosition(5)->IsAnimating());

    // A new spin during the cycle must clear it at once. The checks follow without a frame in
    // between, so the label and the cells have to be reset by the start itself.
    machine().StartSlotMachine();
    EXPECT_EQ(ui().iterateCount, -1);
    EXPECT_FALSE(ui().PaylineAmount->activeSelf());
    EXPECT_FALSE(ui().CellAtGridPosition(5)->IsAnimating());
    auto kinds = takeKinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[1], "NewSpinRequest");
    // Longer than one 1.5-second step, so a step left over from the old cycle would have replaced
    // the text.
    run(2, 0.01);
    EXPECT_EQ(ui().DisplayMessage(), "Good Luck!") << "the old cycle's pending step is gone";
}

// The second argument picks which of the two anchors is moved, true for the first and false for
// the second. The label then has to take that anchor's world position, not its anchored one.
TEST_F(Presentation, LineLabelSitsOnItsAnchor) {
    ready();
    landOn("spin_win3");
    ui().ChangePayLineAmountPromptPosition(1, true);
    EXPECT_FLOAT_EQ(ui().PaylineTransform[0]->transform().anchoredPosition().x, -265.f);
    ui().ChangePayLineAmountPromptPosition(7, false);
    EXPECT_FLOAT_EQ(ui().PaylineTransform[1]->transform().anchoredPosition().x, 0.f);
    EXPECT_FLOAT_EQ(ui().PaylineAmount->transform().position().x, ui().PaylineTransform[1]->transform().position().x);
    EXPECT_FLOAT_EQ(ui().PaylineAmount->transform().position().y, ui().PaylineTransform[1]->transform().position().y);
}

// No payline has won, so there is no line cycle to finish the round. It must end by itself, or the
// next start would send no request.
TEST_F(Presentation, ScatterOnlyWinEndsItsRound) {
    ready();
    landOn("spin_scatter_only");
    run(2, 0.01);
    EXPECT_FALSE(machine().IsSlotSpinning);
    EXPECT_EQ(ui().DisplayMessage(), "You have won $3.00");
    take();
    machine().StartSlotMachine();
    auto kinds = takeKinds();
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ(kinds[1], "NewSpinRequest");
}

// The amount is 3,000,000,000 cents, above the 2,147,483,647 that a signed 32-bit number can hold.
TEST_F(Presentation, WinsBeyond32BitsAreShownWhole) {
    ready();
    landOn("spin_big_win");
    // The title celebrates first; the grouped win follows.
    EXPECT_EQ(ui().DisplayMessage(), "Congratulation");
    for (int i = 0; i < 1500 && ui().DisplayMessage() == "Congratulation"; ++i) tick(0.01);
    EXPECT_EQ(ui().DisplayMessage(), "You have won $30,000,000.00");
}

// Answers three automatic spins in a row and waits for a fourth request. In an automatic round the
// next request follows without a press, so it could overtake the end of the round before it.
TEST_F(Presentation, AutoSpinChainReportsEachRoundEndBeforeTheNextRequest) {
    ready();
    globals().IsAutoSpinning = true;
    globals().maxAutoSpinCount = 5;
    globals().autoSpinCount = 1;
    machine().StartSlotMachine();
    for (const char *r : {"spin_lose", "spin_win3", "spin_lose_2"}) {
        // Replies are sent only once the model waits for one; an earlier reply would be dropped as
        // stale.
        for (int i = 0; i < 1000 && !info().IsSpinResponseExpected(); ++i) tick(0.01);
        ASSERT_TRUE(info().IsSpinResponseExpected()) << r;
        tick();
        reply(r);
    }
    for (int i = 0; i < 1000 && !info().IsSpinResponseExpected(); ++i) tick(0.01);
    auto kinds = takeKinds();
    std::vector<std::string> order;
    // Leaves out balance and progress messages, so that two equal neighbours mean two requests
    // without an end between them, or two ends without a request.
    for (auto &k : kinds)
        if (k == "GameState GameOver" || k == "NewSpinRequest") order.push_back(k);
    ASSERT_GE(order.size(), 5u);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) EXPECT_NE(order[i], order[i + 1]) << i;
    EXPECT_EQ(order[0], "NewSpinRequest");
}

// A step lasts 0.5 + 1.2 = 1.7 seconds here. The checks at 1.65 and 1.75 stand on either side of
// the end of the grouped win. The single line then ends its first pass at 3.4, between the checks
// at 3.3 and 3.5.
TEST_F(Presentation, TheLongestAnimationSetsEachStepsLength) {
    ready();
    // Changed before the spin, so that the longest duration is measured with it.
    machine().symbolInfo[12].Payline[0].Duration = 1.2f;   // the line is three scatters
    landOn("spin_long_animation");
    EXPECT_EQ(ui().fLongestAnimationDuration, 1.2f);
    run(1.65, 0.01);
    EXPECT_FALSE(ui().spinButton->interactable) << "0.5 s plus the longest animation";
    run(0.1, 0.01);
    EXPECT_TRUE(ui().spinButton->interactable);
    EXPECT_EQ(ui().DisplayMessage(), "Line 1 wins $0.80");
    run(1.55, 0.01);
    EXPECT_FALSE(ui().bPaylineSoundPlay);
    run(0.2, 0.01);
    EXPECT_TRUE(ui().bPaylineSoundPlay) << "the second pass is silent";
}

} // namespace
