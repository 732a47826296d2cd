#pragma once
// The game road for scenario tests: one game through the C API on the real content, as the host
// app would drive it. Games' tests live in tests/scenario/<game>/ (test program
// test_scenario_<game>, linking casino_bridge) and start like this:
//
//   GameHarness g("zudyakrage");   // content/bundles/* packed into a temporary CDN with a manifest
//   ASSERT_TRUE(g.road());         // screen of content/taps/zudyakrage.json, "localizationInfo",
//                                  // "cloudFrontDetails", "gameAvailable" on the module's request, then
//                                  // the stored load message content/resources/zudyakrage/JSONs/GameInfo.json
//   g.take();                      // the texts the module sent so far (exact texts: assert them)
//   ASSERT_TRUE(g.tap("Spin"));    // a control of the tap map, pressed at its rectangle's centre
//   g.run(0.5);                    // frames of 1/60 s for that many seconds
//   auto sent = g.take();
//   ASSERT_TRUE(g.reply("NewSpinResponse"));   // content/resources/zudyakrage/JSONs/Replies/NewSpinResponse.json
//   EXPECT_EQ(g.text("Game(Clone)/Hud/Balance"), "$1,000.00");
//
// Paths are hierarchy paths of the loaded scenes; an instantiated template's root is named after the
// template with "(Clone)". tests/scenario/game_road_test.cpp checks every content/taps/*.json
// against its game after this road (its "before" controls tapped first).
// After the road the harness answers nothing by itself: the test sends every reply. The engine's
// random source is seeded (seed()) and the wall clock fixed (fixClock()) before the road, so runs
// repeat; both can be set again. g.h is the module harness underneath (logs, send, tick).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/stdio/TapMap.h"
#include "bridge/stdio/ToolCommands.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "support/ModuleHarness.h"
#include "support/TestSupport.h"

class GameHarness {
public:
    struct Options {
        std::string content = ModuleHarness::realContent();
        std::string bundles = std::string(CASINO_SOURCE_DIR) + "/content/bundles";
        std::string brand = "ktza";
        std::string language = "EN";
        // The stored load message the road ends with, content/resources/<game>/JSONs/<load>.json.
        std::string load = "GameInfo";
    };

    explicit GameHarness(std::string gameId) : GameHarness(std::move(gameId), Options{}) {}
    GameHarness(std::string gameId, Options options)
        : game_(std::move(gameId)), options_(std::move(options)), h(options_.content, false) {
        std::string error;
        std::string file = tools::TapMap::fileFor(options_.content, game_);
        if (!file.empty() && std::filesystem::exists(file)) {
            map_ = tools::TapMap::read(file, error);
            if (!map_) ADD_FAILURE() << error;
        }
        h.create();
        if (!h.module) return;
        if (map_) cm_screen(h.module, map_->width, map_->height, map_->device);
        seed(1);
        fixClock("2026-03-14T15:09:26+01:00");
    }

    const std::string &game() const { return game_; }
    const Options &options() const { return options_; }
    const std::optional<tools::TapMap> &tapMap() const { return map_; }

    void seed(std::uint64_t s) { engine::Random::get().seed(s); }
    // An instant such as "2026-12-26T09:05:00+01:00".
    void fixClock(const std::string &instant) {
        auto at = engine::WallClock::parse(instant);
        ASSERT_TRUE(at && engine::WallClock::get().fix(*at)) << instant;
    }

    // The host's road up to the loaded game; a failure says where it stopped and what the module logged.
    ::testing::AssertionResult road() {
        if (!h.module) return ::testing::AssertionFailure() << "the module did not start";
        h.tick();
        if (!sentType("initialised")) return stuck("no \"initialised\"");
        std::string cdn = "file://" + cdnFolder();
        if (cdn == "file://") return ::testing::AssertionFailure() << "the bundles were not packed";
        send({{"type", "localizationInfo"}, {"args", {{"language", options_.language}}}});
        send({{"type", "cloudFrontDetails"},
              {"args", {{"cloudFrontJsonUrl", cdn}, {"cloudFrontJsonFileName", "manifest.json"},
                        {"cloudFrontJsonVersionId", "1"}, {"trackingInformation", nlohmann::ordered_json::object()}}}});
        if (!runUntilSent("requestForGameAvailability")) return stuck("no \"requestForGameAvailability\"");
        send({{"type", "gameAvailable"},
              {"args", {{"gameName", game_}, {"cloudFrontBaseUrl", cdn}, {"brandID", options_.brand}}}});
        if (!runUntilSent("gameAvailable")) return stuck("no \"gameAvailable\" answer");
        for (auto &t : h.out)
            if (typeOf(t) == "gameAvailable" && t.find("\"status\":true") == std::string::npos)
                return stuck("the game is not available: " + t);
        std::string load = storedText(options_.load);
        if (load.empty()) return stuck("no stored load message " + storedFile(options_.load));
        h.send(load);
        run(0.1);
        return ::testing::AssertionSuccess();
    }

    // A control of the tap map, pressed and released at the centre of its rectangle.
    ::testing::AssertionResult tap(const std::string &control) {
        if (!map_) return ::testing::AssertionFailure() << game_ << " has no tap map";
        const std::string *path = map_->path(control);
        if (!path) return ::testing::AssertionFailure() << "the tap map of " << game_ << " has no control " << control;
        return tapPath(*path);
    }
    ::testing::AssertionResult tapPath(const std::string &path) {
        std::string error;
        if (!tools::tapObject(h.module, path, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }

    // The text shown by the active object at a path (a Text, rich text or text mesh), or nothing.
    std::optional<std::string> text(const std::string &path) const {
        engine::GameObject *go = engine::GameObject::findByName(path);
        if (!go || !go->activeInHierarchy()) return std::nullopt;
        if (auto *t = go->getComponent<engine::ui::Text>()) return t->text;
        if (auto *t = go->getComponent<engine::ui::TextMesh>()) return t->text;
        return std::nullopt;
    }

    // A stored reply, content/resources/<game>/JSONs/Replies/<name>.json: one host message, or a
    // list of them sent in order.
    ::testing::AssertionResult reply(const std::string &name) {
        std::string text = storedText("Replies/" + name);
        if (text.empty()) return ::testing::AssertionFailure() << "no stored reply " << storedFile("Replies/" + name);
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        if (j.is_discarded()) return ::testing::AssertionFailure() << storedFile("Replies/" + name) << " is not JSON";
        if (!j.is_array()) j = nlohmann::ordered_json::array({j});
        for (auto &m : j) send(m);
        return ::testing::AssertionSuccess();
    }

    void send(const nlohmann::ordered_json &message) { h.send(message.dump()); }
    // Frames of dt seconds for that many seconds.
    void run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt) h.tick(dt);
    }
    std::vector<std::string> take() { return h.take(); }
    // The game-server requests ("type" "message") among texts.
    static std::vector<nlohmann::ordered_json> requests(const std::vector<std::string> &texts) {
        std::vector<nlohmann::ordered_json> out;
        for (auto &t : texts) {
            auto j = nlohmann::ordered_json::parse(t, nullptr, false);
            if (j.is_object() && j.value("type", "") == "message") out.push_back(std::move(j));
        }
        return out;
    }
    static std::string typeOf(const std::string &text) {
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        return j.is_object() && j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    }

    std::string storedFile(const std::string &name) const {
        return options_.content + "/resources/" + game_ + "/JSONs/" + name + ".json";
    }
    std::string storedText(const std::string &name) const {
        if (!std::filesystem::exists(storedFile(name))) return {};
        return testsupport::readFile(storedFile(name));
    }

    // Frames with short real pauses (files are read off the main thread) until a text of that type
    // was sent.
    bool runUntilSent(const std::string &type, double seconds = 20) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            h.tick(1.0 / 60);
            if (sentType(type)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

private:
    bool sentType(const std::string &type) const {
        for (auto &t : h.out)
            if (typeOf(t) == type) return true;
        return false;
    }
    ::testing::AssertionResult stuck(const std::string &why) const {
        auto r = ::testing::AssertionFailure() << game_ << ": the road stopped: " << why << "\nsent:";
        for (auto &t : h.out) r << "\n  " << t;
        r << "\nlog:";
        for (auto &l : h.logs) r << "\n  " << l;
        return r;
    }
    // The bundles folder packed once per test program and folder.
    std::string cdnFolder() const {
        struct Packed {
            std::string key, folder;
            ~Packed() {
                std::error_code ec;
                if (!folder.empty()) std::filesystem::remove_all(folder, ec);
            }
        };
        static std::vector<std::unique_ptr<Packed>> packed;
        for (auto &p : packed)
            if (p->key == options_.bundles + "|" + options_.brand) return p->folder;
        static int counter = 0;
        auto folder = std::filesystem::temp_directory_path() /
                      ("casino-game-cdn-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::path packer = std::filesystem::path(CASINO_BINARY_DIR) / "apps/bundle-packer/bundle-packer";
        std::string cmd = "'" + packer.string() + "' --cdn '" + options_.bundles + "' '" + folder.string() + "' --brand '" +
                          options_.brand + "' >/dev/null";
        if (std::system(cmd.c_str()) != 0) {
            ADD_FAILURE() << "the bundle packer failed: " << cmd;
            return {};
        }
        auto p = std::make_unique<Packed>();
        p->key = options_.bundles + "|" + options_.brand;
        p->folder = folder.string();
        packed.push_back(std::move(p));
        return folder.string();
    }

    std::string game_;
    Options options_;
    std::optional<tools::TapMap> map_;

public:
    ModuleHarness h;
};
