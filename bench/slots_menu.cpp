// The slot menu's costs on the shipped zudyakrage template: opening and closing each menu screen
// (instantiate, slide in to rest, slide out and destroy), reported as CPU time per screen; and
// building the bottom panel's pill popups for 20 bet steps and 10 auto-spin choices.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/assets/AssetBundle.h"
#include "host/GameManager.h"
#include "host/PlainRecord.h"
#include "slots/Information.h"
#include "slots/SettingsUIManager.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotHUDController.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

namespace {

// Both benchmarks build a Title, which packs the bundle folder with the packer tool, opens the
// result and brings the game up through the host's messages. They then reach the menu and the
// bottom panel through their singletons and drive them directly. All Titles share one engine that
// lives until the process ends, so each must remove its own objects before the next is built.
scratch::Dir scratchDir("casino-bench-slotsmenu");

namespace fs = std::filesystem;
using Casino::Slots::SettingsUIManager;
using Screen = SettingsUIManager::SETTINGS_SCREEN;

constexpr auto &readText = bundlefolder::readFile;

// The title on a fresh engine from its packed bundle, with a load message of `steps` bet steps.
struct Title {
    engine::GameObject *host = nullptr, *game = nullptr;
    std::shared_ptr<engine::AssetBundle> bundle;

    explicit Title(int steps = 3) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        // Static because the benchmark library may call a benchmark function several times while
        // it settles on an iteration count. Only the first Title creates the engine, and it is
        // never deleted.
        static engine::Engine *e = new engine::Engine({std::string(CASINO_SOURCE_DIR) + "/content", dir.string()});
        (void)e;
        fs::path packed = dir / "zudyakrage.bundle";
        // The single quotes keep paths with spaces in one piece. A non-zero exit aborts the run,
        // so an old or partial bundle is never measured.
        std::string cmd = "'" + std::string(CASINO_BINARY_DIR) + "/apps/bundle-packer/bundle-packer' '" +
                          CASINO_SOURCE_DIR + "/content/bundles/zudyakrage' '" + packed.string() + "' >/dev/null";
        if (std::system(cmd.c_str()) != 0) std::abort();
        bundle = engine::AssetBundle::openFile(packed.string());
        auto prefab = bundle ? bundle->load<engine::Prefab>("zudyakrage") : nullptr;
        if (!prefab) std::abort();
        host = engine::GameObject::create("GameManager");
        auto *gm = host->addComponent<GameManager>();
        tick();
        auto load = OrderedJson::parse(
            readText(std::string(CASINO_SOURCE_DIR) + "/content/resources/zudyakrage/JSONs/GameInfo.json"));
        OrderedJson list = OrderedJson::array();
        // Three steps give bets of 10, 20 and 30; twenty give 10 to 200.
        for (int i = 0; i < steps; ++i) list.push_back(10 * (i + 1));
        load["args"]["positionalParamters"] = list;
        // The load message goes in before the prefab is instantiated, while the reel sets follow
        // after the game has had a frame.
        gm->messageFromNative(load.dump());
        game = engine::instantiate(*prefab);
        tick();
        gm->messageFromNative(readText(std::string(CASINO_SOURCE_DIR) +
                                       "/content/resources/zudyakrage/JSONs/Replies/reelset.json"));
        for (int i = 0; i < 20; ++i) tick();
    }
    // The closing frame runs after both objects are marked for destruction, so the shared engine
    // can finish with them before another Title adds a new GameManager.
    ~Title() {
        engine::destroy(game);
        engine::destroy(host);
        tick();
    }
    static void tick() { engine::Engine::get().tick(1.f / 60); }
};

void BM_OpenAndCloseMenuScreen(benchmark::State &state) {
    Title t;
    auto &menu = *SettingsUIManager::Instance();
    auto screen = static_cast<Screen>(state.range(0));
    for (auto _ : state) {
        // GoToScreen takes no argument and works from selectedScreen, so the field has to be set
        // before each call.
        menu.selectedScreen = screen;
        menu.GoToScreen();
        // At least one frame runs before isTweening is tested, here and on the way back.
        do Title::tick();
        while (menu.isTweening);
        menu.selectedScreen = Screen::BACK;
        menu.GoToScreen();
        do Title::tick();
        while (menu.isTweening);
        // This extra frame is part of the measured time and leaves room for the closed screen to
        // be destroyed.
        Title::tick();
    }
    if (menu.prefabObj) state.SkipWithError("the screen was not destroyed");
}
BENCHMARK(BM_OpenAndCloseMenuScreen)
    ->ArgName("screen")
    ->Arg(static_cast<int>(Screen::PAYTABLE))
    ->Arg(static_cast<int>(Screen::BET_SETTINGS))
    ->Arg(static_cast<int>(Screen::AUTO_SPIN))
    ->Arg(static_cast<int>(Screen::SETTINGS))
    ->Arg(static_cast<int>(Screen::HELP))
    ->Unit(benchmark::kMillisecond);

void BM_BuildPillPopups(benchmark::State &state) {
    Title t(20);
    auto *info = Casino::Slots::Information::Instance();
    Casino::Slots::SlotGameData choices;
    for (int i = 0; i < 10; ++i) choices.autoSpinParamters.push_back(5 * (i + 1));
    info->SlotGameDataParams = choices;
    auto &panel = *Casino::Slots::SlotGameUI::Instance()->HudController->SlotBetUIPanel;
    // Destruction must be immediate, since the loop ends only when the child count reaches zero.
    // The button lists are emptied too, so they hold no pointers to destroyed pills and the final
    // count covers a single build.
    auto clear = [&] {
        for (auto *content : {panel.betSelectionContent.get(), panel.autoSpinContent.get()})
            while (content && content->childCount() > 0) engine::destroyImmediate(content->child(0));
        panel.BetAmountButtons.clear();
        panel.SpinValueButtons.clear();
    };
    for (auto _ : state) {
        state.PauseTiming();
        clear();
        state.ResumeTiming();
        panel.SetBetandAutoSpinsData();
    }
    // Counts the last build only: 20 bet steps and 10 auto-spin choices make 30 when each has its
    // pill.
    state.counters["pills"] = static_cast<double>(panel.BetAmountButtons.size() + panel.SpinValueButtons.size());
}
BENCHMARK(BM_BuildPillPopups)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
