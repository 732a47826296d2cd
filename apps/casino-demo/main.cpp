// casino-demo: the module with the local lobby standing in for the host app. It answers the
// module as a host would (language, CDN details from the local content folder, stored load
// messages), presses each game button of the lobby in turn, and prints the host traffic. A game
// with a demo script is played by it with its stored replies (bridge/stdio/ScriptedPlay.h) before it
// is unloaded; at the end the demo says which games were played and which could not be.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/stdio/ScriptedPlay.h"
#include "casino/module.h"
#include "engine/WallClock.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "assets/CloudFrontUrlHandler.h"
#include "host/Lobby.h"
#include "host/LocalBridgeManager.h"

namespace {

using Json = nlohmann::ordered_json;

struct Demo {
    cm_module *module = nullptr;
    std::string content;
    std::string cdn;   // the local CDN folder: manifest and packed bundles
    std::deque<std::string> fromModule;
    std::vector<std::string> games;
    std::size_t next = 0;
    std::string current;
    std::unique_ptr<tools::ScriptedPlay> play;
    std::vector<std::string> played, notPlayed;
    long framesInGame = 0;
    long framesWaiting = 0;
    enum class Phase { Starting, InLobby, Asking, Playing, Unloading, Done } phase = Phase::Starting;

    void toModule(const Json &msg) {
        std::string text = msg.dump();
        std::printf("host -> module: %s\n", text.c_str());
        cm_message_from_native(module, text.c_str());
    }

    void askNextGame() {
        if (next >= games.size()) {
            phase = Phase::Done;
            return;
        }
        current = games[next++];
        auto *button = engine::GameObject::findByName(current);
        if (!button || !button->activeInHierarchy()) {
            // the game's page is another tab: switch to it first, as a player would
            if (auto *lobby = engine::findObjectOfType<Lobby>())
                for (std::size_t i = 0; i < lobby->options.size(); ++i)
                    if (auto *page = lobby->options[i].OptionWindow.get(); page && page->find(current))
                        lobby->ClickTabOption(static_cast<int>(i));
            button = engine::GameObject::findByName(current);
        }
        if (!button) {
            std::printf("demo: no button for %s\n", current.c_str());
            askNextGame();
            return;
        }
        auto p = button->transform().position();
        std::printf("demo: pressing %s\n", current.c_str());
        phase = Phase::Asking;
        framesWaiting = 0;
        engine::ui::EventSystem::get().injectClick({p.x, p.y});
    }

    void onModuleMessage(const std::string &text) {
        auto msg = Json::parse(text, nullptr, false);
        if (!msg.is_object()) return;
        std::string type = msg.value("type", "");
        const Json args = msg.contains("args") && msg["args"].is_object() ? msg["args"] : Json::object();
        if (type == "initialised") {
            toModule({{"type", "localizationInfo"}, {"args", {{"language", "EN"}}}});
            std::string cdnUrl = "file://" + std::filesystem::absolute(cdn).string();
            toModule({{"type", "cloudFrontDetails"},
                      {"args", {{"cloudFrontJsonFileName", "manifest.json"},
                                {"cloudFrontJsonUrl", cdnUrl},
                                {"cloudFrontJsonVersionId", "1"},
                                {"trackingInformation", {{"x-demo-session", "local"}}}}}});
        } else if (type == "requestForGameAvailability") {
            // The host tells the module its CDN base with each game; the lobby asks with the handler's.
            if (auto *handler = CloudFrontUrlHandler::Instance())
                handler->CloudFrontBaseUrl = "file://" + std::filesystem::absolute(cdn).string();
            engine::SceneManager::loadScene("Lobby");
            phase = Phase::InLobby;
        } else if (type == "gameAvailable" && phase == Phase::Asking) {
            if (args.value("status", false)) {
                play = std::make_unique<tools::ScriptedPlay>(
                    content, current, [](const std::string &line) { std::printf("demo: %s\n", line.c_str()); });
                if (play->hasScript() && play->failure().empty())
                    cm_screen(module, play->tapMap().width, play->tapMap().height, play->tapMap().device);
                if (!LocalBridgeManager::Instance()->GetGameLoadResponse(current))
                    std::printf("demo: %s loads with its stored load message\n", current.c_str());
                phase = Phase::Playing;
                framesInGame = 0;
            } else {
                std::printf("demo: %s is not available\n", current.c_str());
                notPlayed.push_back(current + " (not available)");
                askNextGame();
            }
        } else if (phase == Phase::Playing && play) {
            for (auto &reply : play->answer(text)) {
                std::printf("host -> module: %s\n", reply.c_str());
                cm_message_from_native(module, reply.c_str());
            }
        } else if (type == "gameUnloaded" && phase == Phase::Unloading) {
            engine::SceneManager::loadScene("Lobby");
            phase = Phase::InLobby;
        }
    }

    // Unloads the game, noting whether it was played to the end of its script.
    void leave() {
        if (!play || !play->hasScript()) played.push_back(current + " (loaded and unloaded, no script)");
        else if (play->failure().empty()) played.push_back(current);
        else {
            std::printf("demo: %s could not be played: %s\n", current.c_str(), play->failure().c_str());
            notPlayed.push_back(current + " (" + play->failure() + ")");
        }
        toModule({{"type", "unloadGame"}, {"args", {{"gameName", current}}}});
        phase = Phase::Unloading;
    }

    // One step of the simulated host after each frame.
    void step() {
        while (!fromModule.empty()) {
            std::string m = std::move(fromModule.front());
            fromModule.pop_front();
            onModuleMessage(m);
        }
        if (phase == Phase::InLobby && engine::SceneManager::activeSceneName() == "Lobby" &&
            !engine::SceneManager::isLoadPending()) {
            if (games.empty())
                if (auto *lobby = engine::findObjectOfType<Lobby>())
                    for (auto &o : lobby->options)
                        if (auto *page = o.OptionWindow.get())
                            for (auto &b : page->children()) games.push_back(b->name());
            askNextGame();
        }
        if (phase == Phase::Asking && ++framesWaiting > 600) {
            std::printf("demo: stuck waiting for \"gameAvailable\" of %s\n", current.c_str());
            notPlayed.push_back(current + " (no \"gameAvailable\" answer)");
            askNextGame();
        }
        if (phase == Phase::Playing) {
            if (play && play->hasScript()) {
                play->frame(module, 1.0 / 60.0);
                if (play->over()) leave();
            } else if (++framesInGame == 300) {
                leave();
            }
        }
    }
};

Demo *g_demo = nullptr;

void outbound(void *, const char *json) {
    std::printf("module -> host: %s\n", json);
    g_demo->fromModule.push_back(json);
}

} // namespace

int main(int argc, char **argv) {
    std::string content = "content", data = "casino-demo-data", cdn, clock;
    bool keepRunning = false;
    long maxFrames = 60 * 120;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--cdn" && i + 1 < argc) cdn = argv[++i];
        else if (a == "--keep-running") keepRunning = true;
        else if (a == "--max-frames" && i + 1 < argc) maxFrames = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--clock" && i + 1 < argc) clock = argv[++i];
        else {
            std::fprintf(stderr, "usage: casino-demo [--content DIR] [--data DIR] [--cdn DIR] [--keep-running] [--max-frames N]\n"
                                 "                   [--clock 2026-12-26T09:05:00+01:00]\n");
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Demo demo;
    demo.content = content;
    demo.cdn = cdn.empty() ? content + "/cdn" : cdn;
    g_demo = &demo;
    cm_config cfg{};
    cfg.content_dir = content.c_str();
    cfg.data_dir = data.c_str();
    cfg.outbound = outbound;
    demo.module = cm_create(&cfg);
    if (!demo.module) {
        std::fprintf(stderr, "demo: the module did not start\n");
        return 1;
    }
    // The clocks the games show read this instant, running on with the frames.
    if (!clock.empty()) {
        auto at = engine::WallClock::parse(clock);
        if (!at || !engine::WallClock::get().fix(*at)) {
            std::fprintf(stderr, "demo: --clock %s is not an instant such as 2026-12-26T09:05:00+01:00\n", clock.c_str());
            cm_destroy(demo.module);
            return 2;
        }
    }
    const double dt = 1.0 / 60.0;
    long frame = 0;
    for (; frame < maxFrames && (keepRunning || demo.phase != Demo::Phase::Done); ++frame) {
        cm_tick(demo.module, dt);
        demo.step();
    }
    bool finished = demo.phase == Demo::Phase::Done;
    auto list = [](const std::vector<std::string> &v) {
        std::string s;
        for (auto &x : v) s += (s.empty() ? "" : ", ") + x;
        return s.empty() ? std::string("none") : s;
    };
    std::printf("demo: played: %s\n", list(demo.played).c_str());
    std::printf("demo: not played: %s\n", list(demo.notPlayed).c_str());
    std::printf(finished ? "demo: done after %ld frames\n" : "demo: stuck after %ld frames\n", frame);
    cm_destroy(demo.module);
    return finished ? 0 : 1;
}
