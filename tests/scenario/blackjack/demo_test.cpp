// The demo's script of the table: its taps, each request answered by the next stored reply (or the
// replies the script sends itself, as on the stake-level table).
#include <gtest/gtest.h>

#include "bridge/stdio/ScriptedPlay.h"
#include "support/GameHarness.h"

TEST(BlackjackDemo, TheScriptPlaysALostRoundOnTheStoredReplies) {
    for (const char *game : {"zudmhvelvetblackjackes", "zudvelvetblackjackprosp"}) {
        SCOPED_TRACE(game);
        GameHarness g(game);
        ASSERT_TRUE(g.road());
        g.take();
        tools::ScriptedPlay play(g.options().content, g.game(), nullptr);
        ASSERT_TRUE(play.hasScript());
        for (int frame = 0; frame < 2400 && !play.over(); ++frame) {
            g.h.tick(1.0 / 60);
            for (auto &text : g.take())
                for (auto &reply : play.answer(text)) g.h.send(reply);
            play.frame(g.h.module, 1.0 / 60);
        }
        EXPECT_TRUE(play.over());
        EXPECT_EQ(play.failure(), "");
        EXPECT_EQ(g.text("Canvas/TopBar/Balance"), std::optional<std::string>("$999.00"));
    }
}
