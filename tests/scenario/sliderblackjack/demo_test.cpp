// The demo's script of the slider table: its taps, each request answered by the next stored reply.
#include <gtest/gtest.h>

#include "support/DemoPlay.h"

TEST(SliderBlackjackDemo, TheScriptPlaysAWonRoundOnTheStoredReplies) {
    GameHarness g("zudsliderblackjack");
    ASSERT_TRUE(g.road());
    g.take();
    EXPECT_EQ(playDemo(g, 2000), "");
    EXPECT_EQ(g.text("Canvas/TopHud/Balance"), std::optional<std::string>("$1,003.00"));
    // New stake: the table is back to betting, zoomed out.
    EXPECT_EQ(engine::GameObject::findByName("Canvas/Table")->transform().localScale().x, 1.0f);
}
