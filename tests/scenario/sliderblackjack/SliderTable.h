#pragma once
// The slider blackjack through the C API on the shipped content, on the game harness, with a small
// scripted server: each request the module sends (by "messageType", options by "selectedOptionId")
// is answered, after the frame that sent it, with the next replies of the path's script,
// tests/fixtures/blackjack/slider/<path>/script.json.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/ScriptedServer.h"

class SliderTable {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char *R = "Canvas/";

    explicit SliderTable(std::string game = "zudsliderblackjack") : g(std::move(game)) {}
    // With another stored load message of the game's.
    static GameHarness::Options Load(const std::string &name) {
        GameHarness::Options o;
        o.load = name;
        return o;
    }
    SliderTable(std::string game, GameHarness::Options options) : g(std::move(game), std::move(options)) {}

    ::testing::AssertionResult road() {
        auto r = g.road();
        if (r) run(1.2);   // the default chip is tapped 1 s after the load
        return r;
    }
    void script(const std::string &path) { server_.play(std::string(CASINO_FIXTURES) + "/blackjack/slider", path); }
    // The replies of the next step, now, whatever was asked.
    void answerNext() {
        for (auto &r : server_.next()) g.send(r);
    }
    std::size_t stepsLeft() const { return server_.stepsLeft(); }
    // Stakes by these taps on the path's script, then Deal once the chips have landed.
    ::testing::AssertionResult deal(const std::string &path, const std::vector<std::string> &taps) {
        script(path);
        for (auto &c : taps)
            if (auto r = tap(c); !r) return r;
        run(0.4);
        return tap("bet:deal");
    }

    ::testing::AssertionResult tap(const std::string &control) {
        auto r = g.tap(control);
        run(1.0 / 60);
        return r;
    }
    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            g.h.tick(1.0 / 60);
            serve();
        }
    }
    std::vector<std::string> take() {
        serve();
        std::vector<std::string> t;
        t.swap(seen_);
        return t;
    }
    std::optional<std::string> text(const std::string &path) const { return g.text(R + path); }
    bool active(const std::string &path) const {
        auto *o = engine::GameObject::findByName(R + path);
        return o && o->activeInHierarchy();
    }
    engine::GameObject *object(const std::string &path) const { return engine::GameObject::findByName(R + path); }
    engine::Vector3 position(const std::string &path) const {
        auto *o = object(path);
        return o ? o->transform().position() : engine::Vector3{-1e6f, -1e6f, 0};
    }
    // Runs frame by frame while o flies (up to seconds): it ends where `to` then is (within 2 % of its way).
    ::testing::AssertionResult landsAt(engine::GameObject *o, std::function<engine::Vector3()> to, double seconds = 1) {
        if (!o) return ::testing::AssertionFailure() << "nothing flies";
        engine::Ref<engine::GameObject> ref(o);
        const engine::Vector3 from = o->transform().position();
        engine::Vector3 at = from;
        for (double t = 0; t < seconds && ref && !ref->isDestroying() && ref->activeInHierarchy(); t += 1.0 / 60) {
            at = ref->transform().position();
            run(1.0 / 60);
        }
        const engine::Vector3 end = to();
        const float off = (at - end).magnitude(), way = (end - from).magnitude();
        if (off <= 0.02f * way + 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "last seen " << off << " from its target, on a way of " << way;
    }
    ::testing::AssertionResult landsAt(engine::GameObject *o, const std::string &target, double seconds = 1) {
        return landsAt(o, [this, target] { return position(target); }, seconds);
    }
    // Runs frame by frame until the object at path shows (up to seconds).
    engine::GameObject *await(const std::string &path, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (auto *o = object(path); o && !o->isDestroying()) return o;
            run(1.0 / 60);
        }
        return nullptr;
    }
    std::string st(const std::string &x) const { return ScriptedServer::status(g.game(), x); }
    std::string gs(const std::string &x) const { return ScriptedServer::gameState(g.game(), x); }

    GameHarness g;

private:
    void serve() {
        auto sent = g.take();
        seen_.insert(seen_.end(), sent.begin(), sent.end());
        if (server_.asked(sent)) answerNext();
    }

    ScriptedServer server_;
    std::vector<std::string> seen_;
};
