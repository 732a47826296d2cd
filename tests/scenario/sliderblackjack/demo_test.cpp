// The demo's script of the slider table: its taps, each request answered by the next stored reply.
#include <gtest/gtest.h>

#include "bridge/stdio/ScriptedPlay.h"
#include "support/GameHarness.h"

TEST(SliderBlackjackDemo, TheScriptPlaysAWonRoundOnTheStoredReplies) {
    GameHarness g("zudsliderblackjack");
    ASSERT_TRUE(g.road());
    g.take();
    tools::ScriptedPlay play(g.options().content, g.game(), nullptr);
    ASSERT_TRUE(play.hasScript());
    for (int frame = 0; frame < 2000 && !play.over(); ++frame) {
        g.h.tick(1.0 / 60);
        for (auto &text : g.take())
            for (auto &reply : play.answer(text)) g.h.send(reply);
        play.frame(g.h.module, 1.0 / 60);
    }
    EXPECT_TRUE(play.over());
    EXPECT_EQ(play.failure(), "");
    EXPECT_EQ(g.text("Canvas/TopHud/Balance"), std::optional<std::string>("$1,003.00"));
    // New stake: the table is back to betting, zoomed out.
    EXPECT_EQ(engine::GameObject::findByName("Canvas/Table")->transform().localScale().x, 1.0f);
}
