#pragma once
// The classic blackjack table through the C API on the shipped content, with a small scripted
// server: each request the module sends (by "messageType", options by "selectedOptionId") is
// answered with the next replies of the path's script, tests/fixtures/blackjack/classic/<path>/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ModuleHarness.h"
#include "support/ScriptedServer.h"
#include "casino/module.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"

// What the module sent, as the tests read it.
namespace bjtexts {
using Texts = std::vector<std::string>;
inline bool has(const Texts &t, const std::string &s) { return std::find(t.begin(), t.end(), s) != t.end(); }
inline std::size_t count(const Texts &t, const std::string &s) {
    return static_cast<std::size_t>(std::count(t.begin(), t.end(), s));
}
inline std::string dump(const Texts &t) {
    std::string s;
    for (auto &x : t) s += "\n  " + x;
    return s;
}
// The game-server requests of one kind among the texts, their "data".
inline std::vector<nlohmann::ordered_json> requests(const Texts &t, const std::string &kind) {
    std::vector<nlohmann::ordered_json> out;
    for (auto &s : t) {
        auto j = nlohmann::ordered_json::parse(s, nullptr, false);
        if (j.is_object() && j.value("type", "") == "message" && j["args"].value("messageType", "") == kind)
            out.push_back(j["args"]["data"]);
    }
    return out;
}
} // namespace bjtexts

class BlackjackTable {
public:
    using Json = nlohmann::ordered_json;

    // bundle: the table's bundle folder, the shipped one of its scene unless given.
    explicit BlackjackTable(std::string game = "zudmhvelvetblackjackes", std::string bundle = {})
        : game_(std::move(game)), bundle_(bundle.empty() ? content() + "/bundles/" + sceneBundle(game_) : std::move(bundle)),
          h(ModuleHarness::realContent(), false) {
        auto map = Json::parse(testsupport::readFile(content() + "/taps/" + game_ + ".json"));
        taps_ = map["controls"];
        h.create();
        if (h.module) cm_screen(h.module, map["screen"]["width"].get<int>(), map["screen"]["height"].get<int>(),
                                CM_DEVICE_LANDSCAPE_LEFT);
    }

    static std::string content() { return ModuleHarness::realContent(); }
    // The pro table has a scene and bundle of its own; the other classic ids share the velvet one.
    static std::string sceneBundle(const std::string &game) {
        return game == "zudblackjackpro" ? "zudblackjackpro" : "zudvelvetblackjack";
    }
    static std::string fixtures() { return std::string(CASINO_FIXTURES) + "/blackjack/classic"; }

    // The host's road to the loaded table; the load message is the stored one unless given.
    ::testing::AssertionResult road(const Json &loadOverrides = Json::object()) {
        if (!h.module) return ::testing::AssertionFailure() << "no module";
        h.tick();
        std::string cdn = "file://" + cdnFolder();
        send({{"type", "localizationInfo"}, {"args", {{"language", "EN"}}}});
        send({{"type", "cloudFrontDetails"},
              {"args", {{"cloudFrontJsonUrl", cdn}, {"cloudFrontJsonFileName", "manifest.json"},
                        {"cloudFrontJsonVersionId", "1"}, {"trackingInformation", Json::object()}}}});
        if (!runUntilSent("requestForGameAvailability")) return stuck("no requestForGameAvailability");
        send({{"type", "gameAvailable"}, {"args", {{"gameName", game_}, {"cloudFrontBaseUrl", cdn}, {"brandID", "ktza"}}}});
        if (!runUntilSent("gameAvailable")) return stuck("no gameAvailable");
        // The host fixes the table's orientation before it loads the game.
        send({{"type", "setAndroidOrientation"}, {"args", {{"orientation", orientation}}}});
        Json load = Json::parse(testsupport::readFile(content() + "/resources/" + game_ + "/JSONs/GameInfo.json"));
        for (auto &[k, v] : loadOverrides.items()) load["args"][k] = v;
        h.take();
        send(load);
        run(0.1);
        return ::testing::AssertionSuccess();
    }

    ::testing::AssertionResult tap(const std::string &control) {
        if (!taps_.contains(control)) return ::testing::AssertionFailure() << "no control " << control;
        std::string path = taps_[control].get<std::string>();
        double x, y, w, hh;
        if (cm_object_rect(h.module, path.c_str(), &x, &y, &w, &hh) != 0)
            return ::testing::AssertionFailure() << control << " (" << path << ") is not on screen";
        cm_pointer(h.module, 0, CM_POINTER_DOWN, x + w / 2, y + hh / 2);
        cm_pointer(h.module, 0, CM_POINTER_UP, x + w / 2, y + hh / 2);
        h.tick(1.0 / 60);
        serve();
        return ::testing::AssertionSuccess();
    }
    bool onScreen(const std::string &control) {
        if (!taps_.contains(control)) return false;
        double x, y, w, hh;
        return cm_object_rect(h.module, taps_[control].get<std::string>().c_str(), &x, &y, &w, &hh) == 0;
    }

    // The path whose replies answer the module's requests from now on.
    void script(const std::string &path) { server_.play(scripts, path); }
    // Replies of the next step sent now, whatever was asked.
    void answerNext() {
        for (auto &r : server_.next()) send(r);
    }
    std::size_t stepsLeft() const { return server_.stepsLeft(); }

    void send(const Json &m) { h.send(m.dump()); }
    void run(double seconds, double dt = 1.0 / 60) {
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            h.tick(dt);
            serve();
        }
    }
    // Everything sent since the last take.
    std::vector<std::string> take() {
        std::vector<std::string> t;
        t.swap(seen_);
        for (auto &s : h.take()) t.push_back(s);
        return t;
    }
    static std::string type(const std::string &text) {
        auto j = Json::parse(text, nullptr, false);
        return j.is_object() && j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    }
    static std::string st(const std::string &g, const std::string &x) { return ScriptedServer::status(g, x); }
    static std::string gs(const std::string &g, const std::string &x) { return ScriptedServer::gameState(g, x); }
    std::string st(const std::string &x) const { return st(game_, x); }
    std::string gs(const std::string &x) const { return gs(game_, x); }
    std::optional<std::string> text(const std::string &path) const {
        auto *go = engine::GameObject::findByName(path);
        if (!go || !go->activeInHierarchy()) return std::nullopt;
        if (auto *t = go->getComponent<engine::ui::Text>()) return t->text;
        return std::nullopt;
    }

    const std::string game_;
    const std::string bundle_;
    ModuleHarness h;
    // The folder of the paths that script() plays.
    std::string scripts = fixtures();
    int orientation = 2;   // the host's code: 1 portrait, 2 landscape

private:
    // Requests just sent get their replies after this frame, as a server would.
    void serve() {
        auto sent = h.take();
        seen_.insert(seen_.end(), sent.begin(), sent.end());
        if (server_.asked(sent)) answerNext();
    }
    bool runUntilSent(const std::string &t) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            h.tick(1.0 / 60);
            for (auto &s : h.out)
                if (type(s) == t) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    ::testing::AssertionResult stuck(const std::string &why) {
        auto r = ::testing::AssertionFailure() << why;
        for (auto &s : h.out) r << "\n  sent " << s;
        for (auto &l : h.logs) r << "\n  log " << l;
        return r;
    }
    std::string cdnFolder() {
        // Packed once per test program and bundle folder, and removed when it ends.
        struct Folder {
            std::string bundle, path;
            ~Folder() {
                std::error_code ec;
                if (!path.empty()) std::filesystem::remove_all(path, ec);
            }
        };
        static std::vector<std::unique_ptr<Folder>> packed;
        for (auto &p : packed)
            if (p->bundle == bundle_) return p->path;
        packed.push_back(std::make_unique<Folder>());
        packed.back()->bundle = bundle_;
        std::string &folder = packed.back()->path;
        auto dir = std::filesystem::temp_directory_path() /
                   ("casino-bj-cdn-" + std::to_string(::getpid()) + "-" + std::to_string(packed.size()));
        std::filesystem::create_directories(dir);
        std::string packer = std::string(CASINO_BINARY_DIR) + "/apps/bundle-packer/bundle-packer";
        // The packed bundle has the name its table's scene loads.
        const std::string name = sceneBundle(game_);
        std::string cmd = "'" + packer + "' '" + bundle_ + "' '" + (dir / name).string() + "' --name " + name + " >/dev/null";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
        Json manifest = {{"ktza/" + name, {{"fileName", name}, {"filePath", name}, {"versionId", "1"}}}};
        std::ofstream(dir / "manifest.json") << manifest.dump();
        folder = dir.string();
        return folder;
    }

    Json taps_;
    ScriptedServer server_;
    std::vector<std::string> seen_;
};
