// Frame costs of the video slots' features on the shipped titles: the super-big-win celebration
// with coins at 50 a second (zudyakrage), the new row dropping into the expanded grid
// (zudqrvcrownmints) and the multiplier wheel turning while it waits for its reply
// (zudhalvenorcoinwhirl). Goal for each: median and p99 under 0.5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "host/GameManager.h"
#include "slots/CelebrationHandler.h"
#include "slots/ExpandingReel.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotMachineManagerUI.h"
#include "slots/WheelFeature.h"
#include "slots/halvenorcoinwhirl/HalvenorCoinWhirlGameUI.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

scratch::Dir scratchDir("casino-bench-slotfeatures");
constexpr float kFrame = 1.f / 60;
const std::string kContent = std::string(CASINO_SOURCE_DIR) + "/content";

constexpr auto &readText = bundlefolder::readFile;

// A title from its bundle folder, loaded with its reel sets and a total bet of 100.
struct Title {
    std::unique_ptr<engine::Engine> engine;
    GameManager *gm = nullptr;
    std::string id;

    explicit Title(const std::string &game) : id(game) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{kContent, dir.string()});
        engine::Host::setOutbound([](std::string_view) {});
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(
            bundlefolder::resolver(kContent + "/bundles/" + game)(engine::Prefab::kAssetType, game));
        if (!prefab) std::abort();
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        tick();
        auto load = OrderedJson::parse(readText(kContent + "/resources/" + game + "/JSONs/GameInfo.json"));
        load["args"]["minBetAmount"] = 50;
        load["args"]["accountBalance"] = 1000000000;
        gm->gameName = game;
        gm->gameLoadData = std::make_shared<const OrderedJson>(load);
        engine::instantiate(*prefab);
        tick();
        reply("reelset");
    }
    ~Title() { engine::Host::reset(); }
    void tick() { engine->tick(kFrame); }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) tick();
    }
    void reply(const std::string &name) {
        gm->messageFromNative(readText(kContent + "/resources/" + id + "/JSONs/Replies/" + name + ".json"));
    }
    double timedFrame() {
        auto start = std::chrono::steady_clock::now();
        tick();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void report(benchmark::State &state, const std::vector<double> &ms) {
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}

// Frames of the super phase: the super heading, coins at 50 a second, the pulse and the count-up.
void SuperBigWinCelebration(benchmark::State &state) {
    Title t("zudyakrage");
    auto &machine = *Casino::Slots::SlotMachineManagerUI::Instance();
    auto &ui = *Casino::Slots::SlotGameUI::Instance();
    auto superPhase = [&] {
        auto *panel = ui.celebrationPanel.get();
        auto *c = panel ? panel->getComponent<Casino::Slots::CelebrationHandler>() : nullptr;
        auto *coins = c ? c->coinParticle.get() : nullptr;
        return coins && coins->emissionRate >= 50 && !c->IsEnding();
    };
    auto celebrate = [&] {
        for (int i = 0; i < 60 * 20 && !superPhase(); ++i) {
            if (!machine.IsTurning() && !ui.celebrationPanel && ui.spinButton && ui.spinButton->interactable) {
                machine.StartSlotMachine();
                t.tick();
                t.reply("spin_super_win");
            }
            t.tick();
        }
    };
    std::vector<double> ms;
    for (auto _ : state) {
        if (!superPhase()) {
            state.PauseTiming();
            t.run(3);   // the grouped win after the last celebration, then a new spin
            celebrate();
            state.ResumeTiming();
        }
        ms.push_back(t.timedFrame());
    }
    report(state, ms);
}
BENCHMARK(SuperBigWinCelebration);

// Frames while the new row drops in, one symbol after another; the free spins that would follow
// are held back so that only the drop is measured.
void ExpandedGridDrop(benchmark::State &state) {
    Title t("zudqrvcrownmints");
    auto &reels = *Casino::Slots::ExpandingReel::Instance();
    auto &g = *Casino::Slots::SlotGlobals::Instance();
    g.HasBetSteps = false;
    float window = reels.TileAnimationDelay * 5;
    float left = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        if (left <= 0) {
            state.PauseTiming();
            g.IsDoingFreeSpin = false;
            reels.BaseGameMode();
            t.run(0.6f);
            reels.ExtendedReelMode();
            // The shake and the frame's growth come first.
            t.run(reels.ExpandReelInfo.Duration + reels.ExpandReelInfo.ReelFrameDuration + kFrame);
            left = window;
            state.ResumeTiming();
        }
        ms.push_back(t.timedFrame());
        left -= kFrame;
    }
    report(state, ms);
}
BENCHMARK(ExpandedGridDrop);

// Frames of the large wheel turning full turns until a reply comes (none does here).
void TurningWheel(benchmark::State &state) {
    Title t("zudhalvenorcoinwhirl");
    auto &ui = static_cast<Casino::Slots::HalvenorCoinWhirl::HalvenorCoinWhirlGameUI &>(*Casino::Slots::SlotGameUI::Instance());
    auto &wheel = *ui.wheelFeature.get();
    wheel.TriggerFeature(0, 0);
    wheel.RotateWheel();
    t.run(2);   // flown in and turning
    std::vector<double> ms;
    for (auto _ : state) ms.push_back(t.timedFrame());
    report(state, ms);
}
BENCHMARK(TurningWheel);

} // namespace

BENCHMARK_MAIN();
