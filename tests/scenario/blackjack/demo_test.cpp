// The demo's script of the table: its taps, each request answered by the next stored reply (or the
// replies the script sends itself, as on the stake-level table).
#include <gtest/gtest.h>

#include "support/DemoPlay.h"

TEST(BlackjackDemo, TheScriptPlaysALostRoundOnTheStoredReplies) {
    for (const char *game : {"zudmhvelvetblackjackes", "zudvelvetblackjackprosp", "zudblackjackpro"}) {
        SCOPED_TRACE(game);
        GameHarness g(game);
        ASSERT_TRUE(g.road());
        g.take();
        EXPECT_EQ(playDemo(g, 2400), "");
        EXPECT_EQ(g.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
    }
}
