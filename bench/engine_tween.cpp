// The reel load: 1,000 running tweens and 500 running two-tween sequences, updated once a frame.
// The goal is under a tenth of a 60 Hz frame (1.67 ms) per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "support/ScratchDir.h"

using namespace engine;

namespace {

// One directory serves the whole process: each engine here gets its path for both of its directory
// arguments.
scratch::Dir scratchDir("casino-bench-tween");

std::string tempDir() { return scratchDir.path().string(); }

void TweenFrame(benchmark::State &state) {
    Engine engine{{tempDir(), tempDir()}};
    // Room for the 1,000 standalone tweens and the 500 sequences started below.
    tweens().setCapacity(1000, 500);
    std::vector<GameObject *> cells;
    for (int i = 0; i < 1500; ++i) cells.push_back(GameObject::create("Cell" + std::to_string(i)));
    // Each tween lasts 0.05 s, three ticks of 1/60 s, and loops so the load stays level however
    // many iterations run.
    for (int i = 0; i < 1000; ++i)
        tween::localMoveY(cells[static_cast<std::size_t>(i)]->transform(), -100, 0.05f)
            ->setEase(Ease::Linear)
            .setLoops(-1, LoopType::Restart)
            .setUpdate(UpdateType::Fixed, true);
    // The last 500 cells carry a sequence each: 0.05 s down and 0.15 s back, so one loop takes 0.2
    // s or twelve ticks.
    for (int i = 1000; i < 1500; ++i) {
        Transform &t = cells[static_cast<std::size_t>(i)]->transform();
        auto s = tween::sequence();
        s->append(tween::localMoveY(t, -100, 0.05f)->setEase(Ease::Linear).shared_from_this())
            .append(tween::localMoveY(t, 0, 0.15f)->setEase(Ease::Linear).shared_from_this());
        s->setLoops(-1);
    }
    // One untimed tick keeps first-frame work out of the measurement.
    engine.tick(1.0 / 60);
    for (auto _ : state) engine.tick(1.0 / 60);
    state.counters["tweens"] = static_cast<double>(tweens().playingCount());
}
BENCHMARK(TweenFrame)->Unit(benchmark::kMicrosecond);

void EmptyFrame(benchmark::State &state) {
    Engine engine{{tempDir(), tempDir()}};
    // The same 1,500 objects without tweens give the baseline to subtract from TweenFrame.
    for (int i = 0; i < 1500; ++i) GameObject::create("Cell" + std::to_string(i));
    for (auto _ : state) engine.tick(1.0 / 60);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
