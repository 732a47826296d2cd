// casino-demo: the module with the local lobby standing in for the host app. It answers the
// module as a host would (language, CDN details from the local content folder, stored load
// messages), presses each game button of the lobby in turn, and prints the host traffic. A game
// with a demo script is played by it with its stored replies (bridge/stdio/ScriptedPlay.h) before it
// is unloaded; at the end the demo says which games were played and which could not be.
// Headless, it writes a few PNGs of what it showed (--shots DIR, build/demo-shots by default). With
// --window it shows the module in a window in real time, the mouse as the pointer, and after the
// tour the lobby stays for a person to play (stored replies answer the games) until the window
// is closed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <SDL.h>

#include "bridge/stdio/ScriptedPlay.h"
#include "bridge/stdio/ToolCommands.h"
#include "casino/module.h"
#include "engine/WallClock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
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
    long playFrames = 0;
    long lobbyFrames = 0;
    std::string shots;   // where headless frames go; empty: none
    bool interactive = false;   // after the tour a person plays
    enum class Phase { Starting, InLobby, Asking, Playing, Unloading, Done } phase = Phase::Starting;

    void shot(const std::string &name) {
        if (shots.empty()) return;
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
        std::string error, file = shots + "/" + name + ".png";
        if (tools::snapshot(module, file, error)) std::printf("demo: drew %s\n", file.c_str());
        else std::printf("demo: could not draw %s: %s\n", file.c_str(), error.c_str());
    }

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
        } else if (type == "gameAvailable" && phase == Phase::Done && interactive) {
            // A person pressed a game in the lobby: load it and answer its requests.
            if (!args.value("status", false) || !args.contains("gameName") || !args["gameName"].is_string()) return;
            current = args["gameName"].get<std::string>();
            play = std::make_unique<tools::ScriptedPlay>(content, current);
            if (play->failure().empty() && play->tapMap().width > 0)
                cm_screen(module, play->tapMap().width, play->tapMap().height, play->tapMap().device);
            LocalBridgeManager::Instance()->GetGameLoadResponse(current);
        } else if (phase == Phase::Done && interactive && play && type != "gameUnloaded" && type != "plexaClose") {
            for (auto &reply : play->answer(text)) cm_message_from_native(module, reply.c_str());
        } else if ((type == "gameUnloaded" || type == "plexaClose") && phase == Phase::Done && interactive) {
            play.reset();
            engine::SceneManager::loadScene("Lobby");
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
                playFrames = 0;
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
        shot(current + "-end");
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
            !engine::SceneManager::isLoadPending() && lobbyFrames++ == 0)
            shot("lobby");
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
            if (++playFrames == 240) shot(current);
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

// The module in a window: frames in real time, drawn through cm_render and shown with the
// window's accelerated renderer, the mouse as the pointer; until the window is closed.
int runWindow(Demo &demo) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "demo: no window: %s\n", SDL_GetError());
        return 1;
    }
    int w = engine::Screen::width(), h = engine::Screen::height();
    // A phone screen is taller than most displays: the window starts at a size that fits.
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    float fit = std::min({1.f, 0.9f * float(usable.w) / float(w), 0.9f * float(usable.h) / float(h)});
    SDL_Window *win = SDL_CreateWindow("casino module", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       int(float(w) * fit), int(float(h) * fit), SDL_WINDOW_RESIZABLE);
    SDL_Renderer *r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (win && !r) r = SDL_CreateRenderer(win, -1, 0);
    if (!r) {
        std::fprintf(stderr, "demo: no window: %s\n", SDL_GetError());
        if (win) SDL_DestroyWindow(win);
        SDL_Quit();
        return 1;
    }
    SDL_Texture *frame = nullptr;
    std::vector<unsigned char> pixels;
    bool down = false, running = true;
    Uint64 last = SDL_GetPerformanceCounter();
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) running = false;
            // With a logical size set, SDL gives mouse positions in screen pixels of the module.
            else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
                down = true;
                cm_pointer(demo.module, 0, CM_POINTER_DOWN, e.button.x, e.button.y);
            } else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && down) {
                down = false;
                cm_pointer(demo.module, 0, CM_POINTER_UP, e.button.x, e.button.y);
            } else if (e.type == SDL_MOUSEMOTION && down) {
                cm_pointer(demo.module, 0, CM_POINTER_MOVE, e.motion.x, e.motion.y);
            }
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(0.1, double(now - last) / double(SDL_GetPerformanceFrequency()));
        last = now;
        cm_tick(demo.module, dt);
        demo.step();
        int sw = engine::Screen::width(), sh = engine::Screen::height();
        if (!frame || sw != w || sh != h) {
            if (frame) SDL_DestroyTexture(frame);
            w = sw, h = sh;
            frame = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            SDL_RenderSetLogicalSize(r, w, h);
        }
        pixels.resize(std::size_t(w) * std::size_t(h) * 4);
        if (frame && cm_render(demo.module, pixels.data(), w, h, w * 4) == 0) {
            SDL_UpdateTexture(frame, nullptr, pixels.data(), w * 4);
            SDL_RenderClear(r);
            SDL_RenderCopy(r, frame, nullptr, nullptr);
            SDL_RenderPresent(r);
        }
    }
    if (frame) SDL_DestroyTexture(frame);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    std::string content = "content", data = "casino-demo-data", cdn, clock;
    bool keepRunning = false, window = false;
    std::string shots = "build/demo-shots";
    long maxFrames = 60 * 60 * 10;   // ten simulated minutes: every game of the tour, with room to spare
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--cdn" && i + 1 < argc) cdn = argv[++i];
        else if (a == "--keep-running") keepRunning = true;
        else if (a == "--max-frames" && i + 1 < argc) maxFrames = std::strtol(argv[++i], nullptr, 10);
        else if (a == "--clock" && i + 1 < argc) clock = argv[++i];
        else if (a == "--window") window = true;
        else if (a == "--shots" && i + 1 < argc) shots = argv[++i];
        else {
            std::fprintf(stderr, "usage: casino-demo [--content DIR] [--data DIR] [--cdn DIR] [--keep-running] [--max-frames N]\n"
                                 "                   [--clock 2026-12-26T09:05:00+01:00] [--window] [--shots DIR]\n");
            return 2;
        }
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Demo demo;
    demo.content = content;
    demo.cdn = cdn.empty() ? content + "/cdn" : cdn;
    demo.shots = window ? std::string() : shots;
    demo.interactive = window;
    g_demo = &demo;
    cm_config cfg{};
    cfg.content_dir = content.c_str();
    cfg.data_dir = data.c_str();
    cfg.outbound = outbound;
    // A phone with auto-rotation on, so that each game turns to the orientation its tap map holds the device in.
    cfg.autorotate = [](void *) { return 1; };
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
    if (window) {
        int rc = runWindow(demo);
        cm_destroy(demo.module);
        return rc;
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
