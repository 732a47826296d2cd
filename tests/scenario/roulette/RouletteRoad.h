#pragma once
// Classic roulette driven through the C API with the shipped content: the bundle packed from
// content/bundles and served by a loopback CDN, the stored load message and replies, controls
// tapped by their tap-map names.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteUIManager.h"

namespace roulettetest {

inline std::string source(const std::string &rel) { return std::string(CASINO_SOURCE_DIR) + "/" + rel; }

inline std::string readText(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

inline std::string state(const std::string &s, const std::string &game) {
    return R"({"type":"GameState","args":{"state":")" + s + R"(","gameName":")" + game + R"("}})";
}
inline std::string status(const std::string &type, const std::string &game) {
    return R"({"type":")" + type + R"(","args":{"gameName":")" + game + R"(","status":true}})";
}

class RouletteRoad : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> g;
    std::string game = "zudeuroroulettepro";
    OrderedJson taps;

    std::string S(const std::string &s) const { return state(s, game); }
    std::string St(const std::string &t) const { return status(t, game); }

    OrderedJson storedLoad() const { return OrderedJson::parse(g->storedText("GameInfo")); }
    std::string storedReply(const std::string &name) const {
        return OrderedJson::parse(g->storedText("Replies/" + name)).dump();
    }
    // A bet-limit reply: the straight-up and zero rows at one maximum, every other row at another.
    static std::string limitsReply(long long straight, long long others) {
        OrderedJson rows = OrderedJson::array();
        for (int i = 0; i < 12; ++i)
            rows.push_back({{"betId", i}, {"minBet", 10}, {"maxBet", i == 0 || i == 11 ? straight : others}});
        return OrderedJson{{"type", "message"},
                           {"args", {{"messageType", "BetLimitResponse"}, {"data", {{"betLimits", rows}}}}}}
            .dump();
    }
    static std::string spinReply(long long number, long long win, double balance) {
        OrderedJson data{{"gameSequenceId", "t-1"}, {"actionId", 1}, {"bet", 0}, {"bonusBet", 0},
                         {"spinResult", number}, {"tableBalance", balance}, {"totalWin", win}};
        return OrderedJson{{"type", "message"},
                           {"args", {{"messageType", "RouletteNewGameResponse"}, {"data", data}}}}
            .dump();
    }

    // The host road to the loaded game; with limitsFirst the stored bet-limit reply reaches the
    // first scene before the game is asked for.
    void open(const std::string &gameId, bool limitsFirst = false) {
        game = gameId;
        g.reset();
        g = std::make_unique<GameHarness>(gameId);
        taps = OrderedJson::parse(readText(source("content/taps/" + game + ".json")));
        if (limitsFirst) {
            g->h.tick();
            g->h.send(storedReply("BetLimitResponse"));
        }
        ASSERT_TRUE(g->road());
    }
    // The game as the stored load message (changed by edit) starts it, the feature popup closed.
    void load(const std::function<void(OrderedJson &)> &edit = {}) {
        if (edit) {
            OrderedJson msg = storedLoad();
            edit(msg);
            g->h.send(msg.dump());
            frames(3);
        }
        tap("feature:ok");
        take();
    }
    void limits() {
        g->h.send(storedReply("BetLimitResponse"));
        frames(1);
    }
    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) g->h.tick(dt);
    }
    void seconds(double s) { frames(static_cast<int>(s / 0.02 + 0.5)); }
    // Runs frames until a text went out; the seconds it took, or -1.
    double until(const std::string &text, double limit = 20) {
        for (double t = 0; t <= limit; t += 0.02) {
            for (auto &o : g->h.out)
                if (o == text) return t;
            g->h.tick(0.02);
        }
        return -1;
    }
    void tap(const std::string &name) {
        EXPECT_TRUE(g->tap(name));
        g->h.tick(0.02);
    }
    // A control that only a reply brings on screen.
    void tapAfterReply(const std::string &name) {
        EXPECT_TRUE(g->tap(name));
        g->h.tick(0.02);
    }
    std::vector<std::string> take() { return g->take(); }
    static RouletteUIManager &ui() {
        auto *m = RouletteManager::Instance();
        EXPECT_TRUE(m && m->uiManager);
        return *m->uiManager;
    }
    bool sent(const std::string &text) const {
        return std::find(g->h.out.begin(), g->h.out.end(), text) != g->h.out.end();
    }
};

} // namespace roulettetest
