// Host-message dispatch next to a bare parse of the same game-server reply (goal: dispatch at most
// 1.5 times the parse), and the module's start from engine creation to "initialised".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/assets/Resources.h"
#include "host/GameManager.h"
#include "support/ScratchDir.h"

namespace {

// At namespace scope, so the benchmarks below hand the same folder to each engine they build, one
// after another.
scratch::Dir scratchDir("casino-bench-dispatch");

std::string dataDir() { return scratchDir.path().string(); }

std::string contentDir() { return std::string(CASINO_SOURCE_DIR) + "/content"; }

// A slot spin reply of about the given size: reel stops, win lines and padding symbols.
std::string reply(std::size_t bytes) {
    // The ordered variant writes keys in the order they are inserted, so "type" comes before
    // "args" in the text.
    nlohmann::ordered_json data;
    data["gameSequenceId"] = "GS-000000001";
    data["balance"] = 123456789;
    data["reelStops"] = {3, 17, 42, 8, 29};
    data["wins"] = nlohmann::ordered_json::array();
    nlohmann::ordered_json msg;
    msg["type"] = "message";
    msg["args"] = {{"messageType", "NewGameResponse"}, {"gameName", "zudyakrage"}, {"data", data}};
    int line = 0;
    // The size is a lower bound: wins are added until the text reaches it, so the result
    // overshoots by less than one entry. The message is dumped anew on each pass, which is slow
    // but happens before the timed loops.
    while (msg.dump().size() < bytes) {
        msg["args"]["data"]["wins"].push_back({{"line", ++line},
                                               {"symbol", "WILD"},
                                               {"count", 3 + line % 3},
                                               {"amount", 1500 * line},
                                               {"positions", {0, 6, 12, 8, 4}},
                                               {"multiplier", 1.5}});
    }
    return msg.dump();
}

// A running engine with one GameManager and one listener. The engine has to exist before the
// GameObject is created, and gm is a plain pointer that the fixture does not delete.
struct DispatchFixture {
    std::unique_ptr<engine::Engine> engine;
    GameManager *gm = nullptr;
    GameManager::ServerMessageEvent::Token token = 0;
    std::size_t seen = 0;

    DispatchFixture() {
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{contentDir(), dataDir()});
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        // The event is static and outlives the fixture, while the listener holds this; the token
        // is kept so the destructor can take the listener off again.
        token = GameManager::OnServerMessageReceived.subscribe(
            [this](const std::string &, const OrderedJson &, const std::string &type, const OrderedJson &) {
                seen += type.size();
            });
    }
    ~DispatchFixture() {
        // Without this, the next fixture's messages would still reach a listener whose object is
        // gone.
        GameManager::OnServerMessageReceived.unsubscribe(token);
        // Reset by hand rather than left to the member's destructor, so that what the engine logs
        // on its way down still goes to the silent callback.
        engine.reset();
        engine::Log::toStderr();
    }
};

void Dispatch(benchmark::State &state) {
    // The argument is in KiB: 2 asks for at least 2048 bytes, 64 for at least 65536.
    std::string text = reply(static_cast<std::size_t>(state.range(0)) * 1024);
    DispatchFixture f;
    for (auto _ : state) f.gm->messageFromNative(text);
    benchmark::DoNotOptimize(f.seen);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BareParse(benchmark::State &state) {
    std::string text = reply(static_cast<std::size_t>(state.range(0)) * 1024);
    for (auto _ : state) {
        // The plain json type sorts its keys. Freeing the parsed tree at the end of each pass is
        // part of the measured time.
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The dispatcher's own parse: key order kept.
void OrderedParse(benchmark::State &state) {
    std::string text = reply(static_cast<std::size_t>(state.range(0)) * 1024);
    for (auto _ : state) {
        // With exceptions off, malformed text would yield a discarded value instead of a throw.
        auto j = OrderedJson::parse(text, nullptr, false);
        benchmark::DoNotOptimize(j);
    }
}

// What cm_create and the first frame do: engine, first scene, GameManager's start.
void CreateToInitialised(benchmark::State &state) {
    engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
    bool initialised = false;
    // The flag follows the latest outbound message, so "initialised" must be the last one sent by
    // the time it is checked.
    engine::Host::setOutbound([&](std::string_view t) { initialised = t == R"({"type":"initialised"})"; });
    std::string data = dataDir();
    for (auto _ : state) {
        initialised = false;
        auto e = std::make_unique<engine::Engine>(engine::EngineConfig{contentDir(), data});
        e->service<engine::Resources>();
        engine::SceneManager::loadSceneNow(engine::SceneManager::sceneNameByBuildIndex(0));
        // A frame of zero length: start-up must get as far as the message without any time
        // passing.
        e->tick(0);
        if (!initialised) state.SkipWithError("no initialised");
        // Teardown is kept off the clock, and the old engine is gone before the next pass builds
        // its own.
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    // The outbound handler refers to locals of this function, so the host is reset before they go
    // out of scope.
    engine::Host::reset();
    engine::Log::toStderr();
}

} // namespace

BENCHMARK(Dispatch)->Arg(2)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareParse)->Arg(2)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(OrderedParse)->Arg(2)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(CreateToInitialised)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
