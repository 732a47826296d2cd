// The slider roulette's costs: the ball-physics wheel alone, spin after spin to the stop, with the
// number to land on set when the ball comes to rest (simulated time to the stop and CPU per spin);
// and one frame of the whole game from its shipped template while the wheel turns with 20 chips on
// the table (goal: at most 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneLoader.h"
#include "engine/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "host/GameManager.h"
#include "sliderroulette/GameUI.h"
#include "sliderroulette/RouletteWheel.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using Casino::SliderGames::Roulette::RouletteWheel;

// Two benchmarks each stage the content into their own subfolder of one scratch directory and
// start their own engine on it. The first builds a bare wheel from four objects and calls its step
// function directly, so no engine frame runs inside its timed loop. The second loads the scenes,
// feeds the game manager its load data, instantiates the template, places chips and presses Spin
// through the real buttons, then times whole engine ticks. Both depend on that order of setup,
// since the state they measure is reached only through it.
const fs::path kBundle = fs::path(CASINO_SOURCE_DIR) / "content/bundles/zudslidereuroroulette";

scratch::Dir scratchDir("casino-bench-sroulette");

fs::path stage(const char *what) {
    auto dir = scratchDir / what;
    bundlefolder::makeStage(dir, fs::path(CASINO_SOURCE_DIR) / "content");
    return dir;
}

void WheelToTheStop(benchmark::State &state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    auto dir = stage("wheel");
    engine::Engine e({(dir / "content").string(), (dir / "data").string()});
    engine::SceneManager::reloadBuildList();
    engine::SceneManager::loadSceneNow("Game");
    auto *go = engine::GameObject::create("Wheel");
    auto *ring = engine::GameObject::create("Numbers", go);
    auto *pivot = engine::GameObject::create("BallPivot", go);
    auto *ball = engine::GameObject::create("Ball", pivot);
    auto *wheel = go->addComponent<RouletteWheel>();
    wheel->numbersTransform = ring;
    wheel->ballPivotTransform = pivot;
    wheel->ballRectTransform = ball;
    wheel->noOfNumbers = 37;
    // Called by hand once the three transforms and the number count are in place.
    wheel->awake();
    auto &tweens = e.service<engine::TweenManager>();
    engine::Random random;
    // The fixed seed gives the same sequence of landing numbers on every run, so the counters can
    // be compared between runs.
    random.seed(23);
    const float dt = 0.02f;
    double total = 0, longest = 0;
    long spins = 0;
    for (auto _ : state) {
        wheel->winningNumber = -1;
        wheel->StartSpin({0, 0, 1});
        long steps = 0;
        // The step limit ends a spin that never stops: 100000 steps of 0.02 s are 2000 simulated
        // seconds, and such a spin would show up in the longest time.
        while (wheel->spinWheel && steps < 100000) {
            wheel->Step(dt);
            ++steps;
            // The number is supplied only once the linear speed has run out, and only once per
            // spin because -1 marks it as not yet chosen. The loop then goes on until the wheel
            // itself clears spinWheel, so the time includes the settling after the ball has
            // slowed.
            if (wheel->winningNumber < 0 && wheel->linearSpeed <= 0) wheel->winningNumber = random.range(0, 37);
        }
        // Simulated time, not wall time: 500 steps count as 10 s.
        double seconds = static_cast<double>(steps) * dt;
        total += seconds;
        longest = std::max(longest, seconds);
        ++spins;
        // No engine tick runs in this loop, so tweens left by one spin are dropped here instead of
        // piling up over the 10000 spins.
        tweens.killAll();
    }
    state.counters["mean_s_to_stop"] = total / static_cast<double>(spins);
    state.counters["longest_s_to_stop"] = longest;
}
BENCHMARK(WheelToTheStop)->Iterations(10000)->Unit(benchmark::kMicrosecond);

void FrameWhileTheWheelTurns(benchmark::State &state) {
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
    auto dir = stage("frame");
    engine::Engine e({(dir / "content").string(), (dir / "data").string()});
    engine::Host::setOutbound([](std::string_view) {});
    engine::SceneManager::reloadBuildList();
    engine::SceneManager::loadSceneNow("0SplashScreen");
    e.tick(0.02);
    engine::SceneManager::loadSceneNow("Game");
    GameManager *gm = GameManager::instance();
    gm->gameName = "zudslidereuroroulette";
    // Name and load data are set before the template is instantiated, so the game's objects find
    // them from their first frame.
    gm->gameLoadData = std::make_shared<const OrderedJson>(OrderedJson::parse(
        R"({"type":"loadGame","args":{"gameName":"zudslidereuroroulette","accountBalance":10000000,)"
        R"("positionalParamters":[10,50,100,500,1000,5000],"minBetAmount":100,"maxBetAmount":10000000,)"
        R"("gameCurrencyDetails":{"defaultFractionDigits":2,"symbol":"$"}}})"));
    auto game = engine::Prefab::parse("SliderRoulette", bundlefolder::readFile(kBundle / "templates/SliderRoulette.json"),
                                      "SliderRoulette", bundlefolder::resolver(kBundle));
    engine::GameObject *root = engine::instantiate(*game);
    gm->messageFromNative(
        R"({"type":"message","args":{"messageType":"BetLimitResponse","data":{"betLimits":[)"
        R"({"betId":0,"minBet":10,"maxBet":100000},{"betId":1,"minBet":10,"maxBet":100000},)"
        R"({"betId":3,"minBet":10,"maxBet":100000},{"betId":6,"minBet":10,"maxBet":100000}]}}})");
    for (int i = 0; i < 20; ++i) e.tick(0.02);
    const char *cells[] = {"1", "5", "9", "13", "17", "21", "25", "29", "33", "36", "0", "10102", "10405",
                           "30001", "30008", "42", "43", "44", "11215", "30020"};
    // Each cell gets one press and one frame. A cell or button that is not found is passed over,
    // which would leave fewer than 20 chips on the table.
    for (auto *c : cells) {
        if (auto *cell = root->find(std::string("Canvas/GameplayUI/Table36/") + c))
            if (auto *b = cell->getComponent<engine::ui::Button>()) b->press();
        e.tick(0.02);
    }
    if (auto *spin = root->find("Canvas/BottomHud/Spin")) spin->getComponent<engine::ui::Button>()->press();
    // One simulated second passes before timing, which keeps the start of the spin out of the
    // measured frames.
    for (int i = 0; i < 60; ++i) e.tick(1.0 / 60);
    for (auto _ : state) e.tick(1.0 / 60);
    auto *wheel = Casino::SliderGames::Roulette::GameUI::Instance()->ActiveWheel();
    // Read after the last timed frame: 0 means the wheel was no longer turning by then, so the
    // timings may include frames at rest.
    state.counters["wheel_turning"] = wheel && wheel->spinWheel ? 1 : 0;
    engine::destroyImmediate(root);
}
BENCHMARK(FrameWhileTheWheelTurns)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
