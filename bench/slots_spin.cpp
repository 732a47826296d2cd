// The frame cost of the five turning reels of the shipped zudyakrage template, quick and normal
// (goal: median and p99 under 0.33 ms); a whole manual three-line-win spin from tap to ready at 60
// frames a second (goal: at least 20 simulated seconds per wall second); reading and dispatching a
// spin reply of 64 winning lines next to a bare parse of the same text (goal: at most 2 times); a
// frame while the jackpot wheel turns with its pointer kicks and tick cues (goal: median and p99
// under 0.5 ms); building the bonus offer panel with 50 offer cards; frames of the gamble screens: the
// card screen's flashing card and its card flight, the ladder's blinking rungs and its mystery chase
// (median and p99).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "host/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "slots/BonusFreeSpin.h"
#include "slots/ButtonActions.h"
#include "slots/CardGambleUIHandler.h"
#include "slots/Information.h"
#include "slots/JackpotWheel.h"
#include "slots/LadderGambleUIHandler.h"
#include "slots/SlotGameUI.h"
#include "slots/SlotGlobals.h"
#include "slots/SlotMachineManagerUI.h"
#include "support/BundleFolder.h"
#include "support/ScratchDir.h"

namespace {

scratch::Dir scratchDir("casino-bench-slots");

const std::string kContent = std::string(CASINO_SOURCE_DIR) + "/content";
const auto resolve = bundlefolder::resolver(kContent + "/bundles/zudyakrage");
constexpr double kFrame = 1.0 / 60;

using bundlefolder::readFile;

// The title loaded in-process with its reel sets, the intro left aside.
struct Title {
    std::unique_ptr<engine::Engine> engine;
    GameManager *gm = nullptr;
    std::size_t sent = 0;

    // The host's stored offers, when given, come before the title is built.
    explicit Title(const std::string &offers = "") {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        const std::filesystem::path &dir = scratchDir.path();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{kContent, dir.string()});
        engine::Host::setOutbound([this](std::string_view) { ++sent; });
        gm = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        engine->tick(kFrame);
        gm->gameName = "zudyakrage";
        gm->gameLoadData = std::make_shared<const OrderedJson>(
            OrderedJson::parse(readFile(kContent + "/resources/zudyakrage/JSONs/GameInfo.json")));
        if (!offers.empty()) gm->messageFromNative(offers);
        auto game = std::dynamic_pointer_cast<engine::Prefab>(resolve(engine::Prefab::kAssetType, "zudyakrage"));
        engine::instantiate(*game);
        engine->tick(kFrame);
        gm->messageFromNative(readFile(kContent + "/resources/zudyakrage/JSONs/Replies/reelset.json"));
    }
    ~Title() { engine::Host::reset(); }
    Casino::Slots::SlotMachineManagerUI &machine() { return *Casino::Slots::SlotMachineManagerUI::Instance(); }
    Casino::Slots::SlotGlobals &globals() { return *Casino::Slots::SlotGlobals::Instance(); }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Frames while the reels turn: no reply comes, so they turn for as long as the benchmark runs.
void TurningReels(benchmark::State &state) {
    Title t;
    t.globals().setIsQuickSpinEnabled(state.range(0) == 1);
    t.globals().balanceAmount = 1'000'000'000;
    t.machine().StartSlotMachine();
    for (int i = 0; i < 30; ++i) t.engine->tick(kFrame);
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        t.engine->tick(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}
BENCHMARK(TurningReels)->ArgName("quick")->Arg(0)->Arg(1);

// Tap to ready: the round of a manual three-line win, until the line cycle runs over a ready machine.
void WholeWinningSpin(benchmark::State &state) {
    Title t;
    std::string win = readFile(kContent + "/resources/zudyakrage/JSONs/Replies/spin_win.json");
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        t.globals().balanceAmount = 1'000'000;
        auto start = std::chrono::steady_clock::now();
        t.machine().StartSlotMachine();
        t.engine->tick(kFrame);
        t.gm->messageFromNative(win);
        int frames = 1;
        auto &ui = *Casino::Slots::SlotGameUI::Instance();
        while (frames < 60 * 30) {
            t.engine->tick(kFrame);
            ++frames;
            if (!t.machine().IsTurning() && ui.spinButton && ui.spinButton->interactable) break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * kFrame;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(WholeWinningSpin)->Unit(benchmark::kMillisecond);

std::string replyOf64Lines() {
    OrderedJson lines = OrderedJson::array();
    for (int i = 0; i < 64; ++i)
        lines.push_back({{"lineNumber", i + 1}, {"lineWinAmount", 10 + i}, {"winningCombination", {i % 5, 5 + i % 5, 10 + i % 5}}});
    OrderedJson data = {{"gameSequenceId", "GS-1"},
                        {"SlotView", {{"slots", std::vector<int>(20, 3)}}},
                        {"ReelStopPositions", {{"reelSetNo", 1}, {"reelSetIdentifier", "MG"}, {"reelStopPos", {1, 2, 3, 4, 5}}}},
                        {"SlotGameResult", {{"tableBalance", 100000}, {"totalSlotWinAmount", 2656}, {"winningLines", lines}}},
                        {"GameOver", {{"tableBalance", 100000}, {"totalWin", 2656}}}};
    return OrderedJson{{"type", "message"}, {"args", {{"messageType", "NewGameResponse"}, {"data", data}}}}.dump();
}

void DispatchReply64Lines(benchmark::State &state) {
    Title t;
    std::string text = replyOf64Lines();
    auto &info = *Casino::Slots::Information::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        info.SendSpinRequest();   // a reply is taken only while one is expected
        state.ResumeTiming();
        t.gm->messageFromNative(text);
    }
}
BENCHMARK(DispatchReply64Lines);

void ParseReply64Lines(benchmark::State &state) {
    std::string text = replyOf64Lines();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(ParseReply64Lines);

// Frames while the wheel turns. Each spin starts as the last ends; the highlight and celebration
// between spins are left out.
void JackpotWheelFrame(benchmark::State &state) {
    Title t;
    t.globals().balanceAmount = 1'000'000'000;
    t.machine().StartSlotMachine();
    t.engine->tick(kFrame);
    t.gm->messageFromNative(readFile(kContent + "/resources/zudyakrage/JSONs/Replies/spin_jackpot_2.json"));
    for (int i = 0; i < 60 * 6; ++i) t.engine->tick(kFrame);
    auto *panel = Casino::Slots::JackpotUIHandler::Instance();
    if (!panel || !panel->wheel) {
        state.SkipWithError("the jackpot panel did not open");
        return;
    }
    auto &wheel = *panel->wheel;
    std::vector<double> ms;
    for (auto _ : state) {
        if (!wheel.IsSpinning()) {
            state.PauseTiming();
            panel->stopAllRoutines();
            panel->_wheelSpinCounter = -1;
            panel->spinButton->interactable = true;
            panel->spinButton->onClick.invoke();
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        t.engine->tick(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["kicks"] = wheel.KickCount();
}
BENCHMARK(JackpotWheelFrame)->Iterations(60 * 8 * 6);

// The offer panel's first frame, which makes one card per offer.
void OfferPanelOf50(benchmark::State &state) {
    OrderedJson offers = OrderedJson::array();
    for (int i = 0; i < 50; ++i)
        offers.push_back({{"userBonusSpinId", 100 + i}, {"totalSpins", 10}, {"availableSpins", i % 11},
                          {"betPerLine", {{"amount", 20}, {"currencyCode", "USD"}}}, {"accountCurrency", "USD"},
                          {"expiryDate", 1767225600000LL + i * 3600000LL}, {"bonusSpinName", "Offer" + std::to_string(i)},
                          {"totalWin", 0}, {"extendedAttributes", {{"isWinSpin", i % 2 == 0}}}});
    OrderedJson message = {{"type", "message"},
                           {"args", {{"messageType", "bonusFreespinResponse"}, {"data", {{"bonusSpins", offers}}}}}};
    Title t(message.dump());
    auto panel = std::dynamic_pointer_cast<engine::Prefab>(resolve(engine::Prefab::kAssetType, "BonusFreeSpinPanel"));
    auto *canvas = Casino::Slots::SlotGameUI::Instance()->mainCanvas.get();
    std::size_t cards = 0;
    for (auto _ : state) {
        auto *go = engine::instantiate(*panel, canvas);
        t.engine->tick(kFrame);
        state.PauseTiming();
        cards = go->getComponentInChildren<engine::ui::GridLayoutGroup>()->gameObject()->children().size();
        engine::destroyImmediate(go);
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(cards);
}
BENCHMARK(OfferPanelOf50)->Unit(benchmark::kMillisecond);

std::string stored(const std::string &name) {
    return readFile(kContent + "/resources/zudyakrage/JSONs/Replies/" + name + ".json");
}

void runFor(Title &t, double seconds) {
    for (double s = 0; s < seconds; s += kFrame) t.engine->tick(kFrame);
}

// A spin whose win is taken into the card (or ladder) gamble, up to the screen waiting for a choice.
void openGamble(Title &t, bool ladder) {
    t.globals().balanceAmount = 1'000'000;
    t.machine().StartSlotMachine();
    t.engine->tick(kFrame);
    t.gm->messageFromNative(stored("spin_gamble_win"));
    runFor(t, 3);
    auto *actions = Casino::Slots::ButtonActions::Instance();
    if (ladder) actions->OnLadderClick();
    else actions->OnCardGambleClick();
    t.gm->messageFromNative(stored(ladder ? "ladder_open" : "card_open"));
    runFor(t, 2.5);
}

void frameCounters(benchmark::State &state, const std::vector<double> &ms) {
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = percentile(ms, 0.99);
}

// Card gamble frames: waiting for a guess with the middle card flashing (flight 0), and the drawn
// card flying into the strip, guess after guess, the strip's pool recycled (flight 1).
void CardGambleFrame(benchmark::State &state) {
    Title t;
    openGamble(t, false);
    auto *card = engine::findObjectOfType<Casino::Slots::CardGambleUIHandler>();
    if (!card) {
        state.SkipWithError("no card gamble screen");
        return;
    }
    std::string win = stored("card_win");
    bool flight = state.range(0) == 1;
    std::vector<double> ms;
    for (auto _ : state) {
        if (flight && !card->isCollectCardTweening) {
            state.PauseTiming();
            card->RedCardSelected();
            t.gm->messageFromNative(win);
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        t.engine->tick(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    frameCounters(state, ms);
}
BENCHMARK(CardGambleFrame)->ArgName("flight")->Arg(0)->Arg(1);

// Ladder gamble frames: the win and loss rungs blinking in a normal step (mystery 0), and the chase
// light over the mystery rungs (mystery 1).
void LadderGambleFrame(benchmark::State &state) {
    Title t;
    openGamble(t, true);
    auto *ladder = engine::findObjectOfType<Casino::Slots::LadderGambleUIHandler>();
    if (!ladder) {
        state.SkipWithError("no ladder gamble screen");
        return;
    }
    if (state.range(0) == 1) {
        ladder->OnGambleClick();
        t.gm->messageFromNative(stored("ladder_mystery"));
        runFor(t, 1);
    }
    std::vector<double> ms;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        t.engine->tick(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    frameCounters(state, ms);
}
BENCHMARK(LadderGambleFrame)->ArgName("mystery")->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
