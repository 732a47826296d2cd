#pragma once
// The demo's way through a game on the harness: its script's taps, each request answered by the next
// stored reply (or by the replies the script sends itself), for at most the given frames of 1/60 s.
// Gives the script's failure, "" when it played through; the texts sent are kept when asked, and
// afterFrame, when given, runs after each frame with its number.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/stdio/ScriptedPlay.h"
#include "support/GameHarness.h"

inline std::string playDemo(GameHarness &g, int frames, std::vector<std::string> *sent = nullptr,
                            const std::function<void(int)> &afterFrame = {}) {
    tools::ScriptedPlay play(g.options().content, g.game());
    EXPECT_TRUE(play.hasScript()) << g.game();
    for (int frame = 0; frame < frames && !play.over(); ++frame) {
        g.h.tick(1.0 / 60);
        for (auto &text : g.take()) {
            if (sent) sent->push_back(text);
            for (auto &reply : play.answer(text)) g.h.send(reply);
        }
        play.frame(g.h.module, 1.0 / 60);
        if (afterFrame) afterFrame(frame);
    }
    EXPECT_TRUE(play.over()) << g.game() << ": the script did not end in " << frames << " frames";
    return play.failure();
}
