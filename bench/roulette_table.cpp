// Classic roulette's costs: one frame of the European game while the ball rolls with 40 chips on
// the table (goal: at most 1 ms of CPU a frame), and a placement with its undo through the table's
// placement path over 150 spots (reported per placement).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/assets/AssetBundle.h"
#include "host/GameManager.h"
#include "host/PlainRecord.h"
#include "roulette/ButtonListener.h"
#include "roulette/RouletteManager.h"
#include "roulette/RouletteSelectedNumbers.h"
#include "roulette/RouletteUIManager.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

namespace {

scratch::Dir scratchDir("casino-bench-roulette");

namespace fs = std::filesystem;

using bundlefolder::readFile;

// The European game on a fresh engine: its template from the packed bundle, a rich load message,
// limits that take any stake.
struct Table {
    engine::GameObject *host = nullptr, *game = nullptr;
    GameManager *gm = nullptr;
    std::shared_ptr<engine::AssetBundle> bundle;

    Table() {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const fs::path &dir = scratchDir.path();
        static engine::Engine *e = new engine::Engine({std::string(CASINO_SOURCE_DIR) + "/content", dir.string()});
        (void)e;
        fs::path packed = dir / "zudeuroroulettepro.bundle";
        std::string cmd = "'" + std::string(CASINO_BINARY_DIR) + "/apps/bundle-packer/bundle-packer' '" +
                          CASINO_SOURCE_DIR + "/content/bundles/zudeuroroulettepro' '" + packed.string() + "' >/dev/null";
        if (std::system(cmd.c_str()) != 0) std::abort();
        bundle = engine::AssetBundle::openFile(packed.string());
        auto prefab = bundle ? bundle->load<engine::Prefab>("RouletteGame") : nullptr;
        if (!prefab) std::abort();
        host = engine::GameObject::create("GameManager");
        gm = host->addComponent<GameManager>();
        tick();
        auto load = OrderedJson::parse(
            readFile(std::string(CASINO_SOURCE_DIR) + "/content/resources/zudeuroroulettepro/JSONs/GameInfo.json"));
        load["args"]["accountBalance"] = 1000000000;
        load["args"]["maxBetAmount"] = 1000000000;
        gm->messageFromNative(load.dump());
        game = engine::instantiate(*prefab);
        tick();
        OrderedJson rows = OrderedJson::array();
        for (int i = 0; i < 12; ++i) rows.push_back({{"betId", i}, {"minBet", 10}, {"maxBet", 100000000}});
        gm->messageFromNative(OrderedJson{{"type", "message"},
                                          {"args", {{"messageType", "BetLimitResponse"}, {"data", {{"betLimits", rows}}}}}}
                                  .dump());
        ui().CloseBetLimitAlert();
        if (ui().featureePopUpObject) ui().featureePopUpObject->setActive(false);
    }
    ~Table() {
        engine::destroy(game);
        engine::destroy(host);
        tick();
    }
    static void tick() { engine::Engine::get().tick(1.f / 60); }
    static RouletteManager &rm() { return *RouletteManager::Instance(); }
    static RouletteUIManager &ui() { return *rm().uiManager; }
    // The table's spots, in their order in the template.
    std::vector<RouletteSelectedNumbers *> spots() const {
        std::vector<RouletteSelectedNumbers *> out;
        for (auto *s : game->getComponentsInChildren<RouletteSelectedNumbers>(true))
            if (s->buttonListener && !s->buttonListener->allSelectedNumbers) out.push_back(s);
        return out;
    }
};

void BM_FrameWhileTheBallRolls(benchmark::State &state) {
    Table t;
    auto spots = t.spots();
    for (std::size_t i = 0; i < 40; ++i) t.ui().OnBetPlaced(*spots[(i * 7) % spots.size()], false);
    // No reply comes and the loss limit holds the overdue alert back: the ball keeps rolling.
    t.gm->IsLossLimitBreached = true;
    t.ui().OnSpinButtonAction();
    for (int i = 0; i < 240; ++i) Table::tick();
    for (auto _ : state) Table::tick();
    state.counters["chips"] = static_cast<double>(t.rm().chipObjectsStack.size());
}
BENCHMARK(BM_FrameWhileTheBallRolls)->Unit(benchmark::kMicrosecond);

void BM_PlacementAndUndo(benchmark::State &state) {
    Table t;
    auto spots = t.spots();
    spots.resize(std::min<std::size_t>(spots.size(), 150));
    ButtonListener *listener = spots.front()->buttonListener.get();
    std::size_t i = 0;
    for (auto _ : state) {
        listener->Betplacement(*spots[i++ % spots.size()]);
        t.rm().OnUndoAction();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["spots"] = static_cast<double>(spots.size());
}
BENCHMARK(BM_PlacementAndUndo)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace

BENCHMARK_MAIN();
