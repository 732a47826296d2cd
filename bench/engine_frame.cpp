// One frame over 10,000 updating components against a plain loop making the same virtual calls,
// and instantiating then destroying a 1,000-object template.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/SceneLoader.h"
#include "support/ScratchDir.h"

using namespace engine;

namespace {

// Does next to nothing per update, so the time measured is mostly the cost of reaching it. It is
// registered at the end of the file for the template benchmark.
struct Spinner : Component {
    float angle = 0;
    void update() override { angle += 1.0f; }
};

// The same virtual call without anything a Component carries; the virtual destructor lets
// unique_ptr delete a PlainSpinner through it.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update() = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void update() override { angle += 1.0f; }
};

scratch::Dir scratchDir("casino-bench-frame");

std::string tempDir() { return scratchDir.path().string(); }

constexpr int kObjects = 10000;

void BM_EngineFrame(benchmark::State &state) {
    Engine e({tempDir(), tempDir()});
    for (int i = 0; i < kObjects; ++i) GameObject::create("o")->addComponent<Spinner>();
    // One frame off the clock, so first-frame work for the 10,000 new components stays out of the
    // loop.
    e.tick(0.016);
    for (auto _ : state) e.tick(0.016);
    // Rate and invert together give seconds per object: 100 frames in 10 ms are 1,000,000 updates,
    // so 1e-8, which the console shows as 10n.
    state.counters["per_object_ns"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same virtual calls on the same components, made by a bare loop: what the engine adds.
void BM_PlainLoopSameComponents(benchmark::State &state) {
    Engine e({tempDir(), tempDir()});
    // Borrowed pointers, valid while e lives. The engine is never ticked here, so the loop below
    // makes the calls by itself.
    std::vector<Component *> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(GameObject::create("o")->addComponent<Spinner>());
    for (auto _ : state) {
        for (auto *o : objects) o->update();
        // Makes the compiler treat the angles as read, so the additions cannot be dropped or
        // merged across passes.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoopSameComponents)->Unit(benchmark::kMicrosecond);

// The same calls on objects packed by a bare allocator, for scale.
void BM_PlainLoopPackedObjects(benchmark::State &state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto &o : objects) o->update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoopPackedObjects)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroyTemplate(benchmark::State &state) {
    Engine e({tempDir(), tempDir()});
    nlohmann::json root = {{"name", "Root"}, {"children", nlohmann::json::array()}};
    // 999 children plus the root make the 1,000 objects; the root itself has no component.
    for (int i = 0; i < 999; ++i)
        root["children"].push_back({{"name", "c" + std::to_string(i)}, {"components", {{{"type", "BenchSpinner"}}}}});
    Prefab prefab("Root", root, "bench.json");
    for (auto _ : state) {
        GameObject *go = instantiate(prefab);
        // Destroyed within the same pass, so the number of live objects does not grow with the
        // iterations.
        destroyImmediate(go);
    }
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate)->Unit(benchmark::kMillisecond);

} // namespace

// The name must match the "type" in the template's JSON, which is how the children get their
// Spinner.
ENGINE_REGISTER_COMPONENT(Spinner, "BenchSpinner") {}

BENCHMARK_MAIN();
