// Outside text at its largest: a 24 MB manifest read and looked up, and a 1.3 MB host message of
// 100k keys dispatched, each next to a bare parse of the same text (goal: within a small factor of
// it, and linear in the size).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "assets/CloudFrontUrlHandler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "host/GameManager.h"
#include "support/ScratchDir.h"

namespace {

scratch::Dir scratchDir("casino-bench-parse");

std::string dataDir() { return scratchDir.path().string(); }

constexpr int kManifestEntries = 60000;

// About 24 MB: 60k entries of some 400 bytes, the one looked up last.
const std::string &manifest() {
    static const std::string text = [] {
        std::string s = "{";
        std::string notes(260, 'n');
        for (int i = 0; i < kManifestEntries; ++i) {
            std::string n = std::to_string(i);
            s += "\"KTZA/bundle" + n + "\":{\"fileName\":\"file" + n + "\",\"filePath\":\"bundles/file" + n +
                 ".bundle\",\"fileSize\":\"1234567\",\"versionId\":\"v" + n + "-3HL4kq+tJl.c_p-X\",\"notes\":\"" +
                 notes + "\"},";
        }
        s.back() = '}';
        return s;
    }();
    return text;
}

// About 1.3 MB: a reply whose data holds 100k keys.
const std::string &wideMessage() {
    static const std::string text = [] {
        std::string s = R"({"type":"message","args":{"messageType":"NewGameResponse","gameName":"zudyakrage","data":{)";
        for (int i = 0; i < 100000; ++i) s += "\"k" + std::to_string(i) + "\":" + std::to_string(i % 10) + ",";
        s.back() = '}';
        return s + "}}";
    }();
    return text;
}

struct Core {
    std::unique_ptr<engine::Engine> engine;
    GameManager *gm = nullptr;
    CloudFrontUrlHandler *cf = nullptr;
    Core() {
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        engine = std::make_unique<engine::Engine>(
            engine::EngineConfig{std::string(CASINO_SOURCE_DIR) + "/content", dataDir()});
        auto *go = engine::GameObject::create("GameManager");
        gm = go->addComponent<GameManager>();
        cf = go->addComponent<CloudFrontUrlHandler>();
    }
    ~Core() {
        engine.reset();
        engine::Log::toStderr();
    }
};

void ManifestReadAndLookUp(benchmark::State &state) {
    const std::string &text = manifest();
    Core core;
    std::string last = "ktza/bundle" + std::to_string(kManifestEntries - 1);
    for (auto _ : state) {
        core.cf->OnJsonDataFetched(text);
        core.cf->OnCloudFrontResponse(last);
        if (core.cf->CloudFrontVersionId.empty()) state.SkipWithError("entry not found");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The library's own parse of the same text, keys sorted: the figure to compare with.
void BareParse(benchmark::State &state, const std::string &(*source)()) {
    const std::string &text = source();
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void WideMessageDispatch(benchmark::State &state) {
    const std::string &text = wideMessage();
    Core core;
    std::size_t seen = 0;
    auto token = GameManager::OnServerMessageReceived.subscribe(
        [&](const std::string &, const OrderedJson &, const std::string &, const OrderedJson &data) {
            seen += data.size();
        });
    for (auto _ : state) core.gm->messageFromNative(text);
    GameManager::OnServerMessageReceived.unsubscribe(token);
    benchmark::DoNotOptimize(seen);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}


} // namespace

BENCHMARK(ManifestReadAndLookUp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareParse, Manifest, manifest)->Unit(benchmark::kMillisecond);
BENCHMARK(WideMessageDispatch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareParse, WideMessage, wideMessage)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
