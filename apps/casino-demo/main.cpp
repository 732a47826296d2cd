// casino-demo: the module with the local lobby standing in for the host app. It answers the
// module as a host would (language, CDN details from the local content folder, stored load
// messages), presses each game button of the lobby in turn, and prints the host traffic.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "casino/module.h"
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
                if (!LocalBridgeManager::Instance()->GetGameLoadResponse(current))
                    std::printf("demo: %s loads with its stored load message\n", current.c_str());
                phase = Phase::Playing;
                framesInGame = 0;
            } else {
                std::printf("demo: %s is not available\n", current.c_str());
                askNextGame();
            }
        } else if (type == "gameUnloaded" && phase == Phase::Unloading) {
            engine::SceneManager::loadScene("Lobby");
            phase = Phase::InLobby;
        }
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
            askNextGame();
        }
        if (phase == Phase::Playing && ++framesInGame == 300) {
            toModule({{"type", "unloadGame"}, {"args", {{"gameName", current}}}});
            phase = Phase::Unloading;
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
    std::string content = "content", data = "casino-demo-data", cdn;
    bool keepRunning = false;
    long maxFrames = 60 * 120;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--cdn" && i + 1 < argc) cdn = argv[++i];
        else if (a == "--keep-running") keepRunning = true;
        else if (a == "--max-frames" && i + 1 < argc) maxFrames = std::strtol(argv[++i], nullptr, 10);
        else {
            std::fprintf(stderr, "usage: casino-demo [--content DIR] [--data DIR] [--cdn DIR] [--keep-running] [--max-frames N]\n");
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
    const double dt = 1.0 / 60.0;
    long frame = 0;
    for (; frame < maxFrames && (keepRunning || demo.phase != Demo::Phase::Done); ++frame) {
        cm_tick(demo.module, dt);
        demo.step();
    }
    bool finished = demo.phase == Demo::Phase::Done;
    std::printf(finished ? "demo: done after %ld frames\n" : "demo: stuck after %ld frames\n", frame);
    cm_destroy(demo.module);
    return finished ? 0 : 1;
}
