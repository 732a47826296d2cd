// Classic blackjack's costs: a five-seat "NewGameResponse" (about 3 KiB) through
// GameManager.messageFromNative into the stored deal record, next to a bare parse of the same text
// (goal: at most 2 times); a five-seat round with one split, driven by stored replies at 60 frames a
// second of simulated time through the C API (goal: worst frame under 1.7 ms); and the rebuild of a
// five-seat unfinished round with two splits, insurance and side bets by the call that delivers its
// "NewGameResponse" (goal: under 5 ms); and a round of seven cards on the pro table, whose limits
// scroll and whose badge and glow frame move with each card (same frame goal).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "blackjack/AnimationManager.h"
#include "blackjack/Hand.h"
#include "blackjack/records/BJReply.h"
#include "blackjack/records/NewBJGameResponse.h"
#include "casino/module.h"
#include "engine/Log.h"
#include "host/GameManager.h"
#include "host/PlainRecord.h"
#include "support/BundleFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(CASINO_SOURCE_DIR) / "content";
const fs::path kPaths = fs::path(CASINO_SOURCE_DIR) / "tests/fixtures/blackjack/classic";
const fs::path kPath = kPaths / "five-seats-split";
const std::string kGame = "zudmhvelvetblackjack";
const std::string kPro = "zudblackjackpro";
constexpr double kFrame = 1.0 / 60;

constexpr auto &readText = bundlefolder::readFile;

// One module on the shipped content, its bundle packed into a local CDN folder.
struct Module {
    cm_module *m = nullptr;
    std::vector<std::string> out;
    fs::path dir;
    OrderedJson taps;
    std::string game;

    // The pro table has a scene and bundle of its own; the other ids share the velvet one.
    explicit Module(std::string gameId = kGame) : game(std::move(gameId)) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        dir = fs::temp_directory_path() / ("casino-bench-bj-" + std::to_string(::getpid()));
        fs::create_directories(dir / "cdn");
        fs::create_directories(dir / "data");
        const std::string bundle = game == kPro ? kPro : "zudvelvetblackjack";
        std::string cmd = "'" + std::string(CASINO_BINARY_DIR) + "/apps/bundle-packer/bundle-packer' '" +
                          (kContent / "bundles" / bundle).string() + "' '" + (dir / "cdn" / bundle).string() +
                          "' --name " + bundle + " >/dev/null";
        if (std::system(cmd.c_str()) != 0) std::abort();
        std::ofstream(dir / "cdn/manifest.json") << OrderedJson{
            {"ktza/" + bundle, {{"fileName", bundle}, {"filePath", bundle}, {"versionId", "1"}}}}.dump();
        taps = OrderedJson::parse(readText(kContent / "taps" / (game + ".json")));
        std::string content = kContent.string(), data = (dir / "data").string();
        cm_config c{};
        c.content_dir = content.c_str();
        c.data_dir = data.c_str();
        c.outbound = [](void *user, const char *json) { static_cast<Module *>(user)->out.push_back(json); };
        c.outbound_user = this;
        m = cm_create(&c);
        if (!m) std::abort();
        engine::Log::toCallback([](engine::LogLevel, std::string_view) {});
        cm_screen(m, taps["screen"]["width"].get<int>(), taps["screen"]["height"].get<int>(), CM_DEVICE_LANDSCAPE_LEFT);
    }
    ~Module() {
        cm_destroy(m);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void send(const std::string &t) { cm_message_from_native(m, t.c_str()); }
    bool sent(const std::string &type) const {
        return std::any_of(out.begin(), out.end(),
                           [&](const std::string &s) { return s.find("\"type\":\"" + type + "\"") != std::string::npos; });
    }
    bool tickUntil(const std::string &type) {
        for (int i = 0; i < 3000 && !sent(type); ++i) {
            cm_tick(m, kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return sent(type);
    }
    // The host's road to the loaded table.
    void road(const std::string &loadOverride = "") {
        std::string cdn = "file://" + (dir / "cdn").string();
        cm_tick(m, kFrame);
        send(R"({"type":"localizationInfo","args":{"language":"EN"}})");
        send(R"({"type":"cloudFrontDetails","args":{"cloudFrontJsonUrl":")" + cdn +
             R"(","cloudFrontJsonFileName":"manifest.json","cloudFrontJsonVersionId":"1","trackingInformation":{}}})");
        if (!tickUntil("requestForGameAvailability")) std::abort();
        send(R"({"type":"gameAvailable","args":{"gameName":")" + game + R"(","cloudFrontBaseUrl":")" +
             cdn + R"(","brandID":"ktza"}})");
        if (!tickUntil("gameAvailable")) std::abort();
        send(R"({"type":"setAndroidOrientation","args":{"orientation":2}})");
        send(loadOverride.empty() ? readText(kContent / "resources" / game / "JSONs/GameInfo.json") : loadOverride);
        for (int i = 0; i < 90; ++i) cm_tick(m, kFrame);
    }
    bool onScreen(const std::string &control, double &x, double &y, double &w, double &h) {
        auto it = taps["controls"].find(control);
        return it != taps["controls"].end() && cm_object_rect(m, it->get<std::string>().c_str(), &x, &y, &w, &h) == 0;
    }
    bool onScreen(const std::string &control) {
        double x, y, w, h;
        return onScreen(control, x, y, w, h);
    }
    bool tap(const std::string &control) {
        double x, y, w, h;
        if (!onScreen(control, x, y, w, h)) return false;
        cm_pointer(m, 0, CM_POINTER_DOWN, x + w / 2, y + h / 2);
        cm_pointer(m, 0, CM_POINTER_UP, x + w / 2, y + h / 2);
        return true;
    }
};

// The stored five-seat deal grown to a full table's size: every seat with a second hand and
// side-bet results.
std::string fullDeal() {
    auto j = OrderedJson::parse(readText(kPath / "01-NewGameResponse.json"));
    auto &data = j["args"]["data"];
    for (auto &seat : data["gameData"]) {
        auto second = seat["handInfo"][0];
        second["handIndex"] = 1;
        seat["handInfo"].push_back(second);
        data["sideBetResult"].push_back({{"seatNo", seat["seatNo"]}, {"dealerPairWinAmount", 0},
                                         {"playerPairWinAmount", 2600}, {"plusThreeWinAmount", 600},
                                         {"pairSideBetResultIdentifier", 3}, {"plusThreeSideBetResultIdentifier", 1}});
    }
    return j.dump();
}

void NewGameResponseIntoTheRecord(benchmark::State &state) {
    Module mod;
    const std::string text = fullDeal();
    // The game's own reader stores the record as the table does; no table is loaded yet, so the
    // dispatch reaches this listener alone.
    NewBJGameResponse stored;
    auto token = GameManager::OnServerMessageReceived.subscribe(
        [&](const std::string &, const OrderedJson &, const std::string &type, const OrderedJson &args) {
            if (type == "NewGameResponse") stored = BJReply::Read<NewBJGameResponse>(args);
        });
    for (int i = 0; i < 10; ++i) cm_tick(mod.m, kFrame);
    GameManager *gm = GameManager::instance();
    if (!gm) std::abort();
    for (auto _ : state) {
        gm->messageFromNative(text);
        benchmark::DoNotOptimize(stored.gameData.size());
    }
    GameManager::OnServerMessageReceived.unsubscribe(token);
    if (stored.gameData.size() != 5) state.SkipWithError("the record lost seats");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(NewGameResponseIntoTheRecord)->Unit(benchmark::kMicrosecond);

void BareParse(benchmark::State &state) {
    const std::string text = fullDeal();
    for (auto _ : state) benchmark::DoNotOptimize(OrderedJson::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BareParse)->Unit(benchmark::kMicrosecond);

// Frame times of a played round: mean, worst, 99th percentile and how many went over budget.
void frameCounters(benchmark::State &state, std::vector<double> frames) {
    double sum = 0, worst = 0;
    for (double f : frames) {
        sum += f;
        worst = std::max(worst, f);
    }
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["mean_ms"] = frames.empty() ? 0 : sum / static_cast<double>(frames.size());
    state.counters["worst_ms"] = worst;
    // On a loaded machine the worst frame is mostly the scheduler: the share over budget tells more.
    std::sort(frames.begin(), frames.end());
    state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
    state.counters["over_1.7ms"] =
        static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 1.7));
}

// The scripted server: each request the module sends (options by "selectedOptionId") gets the
// next replies of the path.
struct Server {
    fs::path path = kPath;
    OrderedJson steps = OrderedJson::parse(readText(path / "script.json"));
    std::size_t next = 0;
    void serve(Module &mod) {
        bool answer = false;
        for (auto &s : mod.out) {
            auto j = OrderedJson::parse(s, nullptr, false);
            if (next >= steps.size() || !j.is_object() || j.value("type", "") != "message") continue;
            std::string kind = j["args"].value("messageType", "");
            std::string key = kind == "MPGameOption" ? std::to_string(j["args"]["data"].value("selectedOptionId", -1)) : kind;
            answer |= steps[next]["on"].get<std::string>() == key;
        }
        mod.out.clear();
        if (!answer) return;
        for (auto &f : steps[next]["replies"]) mod.send(readText(path / f.get<std::string>()));
        ++next;
    }
};

// Frames of a dealt round, each timed, the server answering and the player moving every quarter
// second, until the round is back at betting (true) or a minute has passed.
template <class Move>
bool playRound(Module &mod, Server &server, std::vector<double> &frames, Move move) {
    for (int f = 0; f < 60 * 60; ++f) {
        auto t0 = std::chrono::steady_clock::now();
        cm_tick(mod.m, kFrame);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        server.serve(mod);
        if (f % 15 == 0) move();
        if (server.next == server.steps.size() && mod.onScreen("end:rebet")) return true;
    }
    return false;
}

void FiveSeatRoundWithASplit(benchmark::State &state) {
    Module mod;
    mod.road();
    std::vector<double> frames;
    bool ended = false;
    std::size_t server_next = 0;
    int rounds = 0;
    for (auto _ : state) {
        ++rounds;
        state.PauseTiming();
        Server server;
        if (mod.onScreen("end:rebetDeal")) {
            // Later rounds replay the same stakes.
            mod.out.clear();
            mod.tap("end:rebetDeal");
        } else {
            mod.tap("chip:1");
            cm_tick(mod.m, kFrame);
            for (int s = 1; s <= 5; ++s) {
                mod.tap("seat:" + std::to_string(s) + ":main");
                cm_tick(mod.m, kFrame);
            }
            for (int i = 0; i < 30; ++i) cm_tick(mod.m, kFrame);
            mod.out.clear();
            mod.tap("bet:deal");
        }
        state.ResumeTiming();
        // The player splits, then stands on every hand as its turn comes; the round ends at betting.
        ended = playRound(mod, server, frames, [&mod] {
            if (!mod.tap("play:split")) mod.tap("play:stand");
        });
        server_next = server.next;
        if (!ended) break;
    }
    if (!ended) {
        static std::string why;
        why = "round " + std::to_string(rounds) + " did not end (server step " + std::to_string(server_next) + ")";
        state.SkipWithError(why.c_str());
    }
    frameCounters(state, frames);
}
BENCHMARK(FiveSeatRoundWithASplit)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pro table: a 1.00 bet on seat 3, five hits to seven cards, a stand, the dealer to four cards;
// the limits scroll before the deal and again after the round.
void ProTableSevenCardRound(benchmark::State &state) {
    Module mod(kPro);
    mod.road();
    std::vector<double> frames;
    bool ended = false;
    for (auto _ : state) {
        state.PauseTiming();
        Server server{kPaths / "pro-seven-cards"};
        mod.out.clear();
        if (!mod.tap("end:rebetDeal")) {
            mod.tap("chip:1");
            cm_tick(mod.m, kFrame);
            mod.tap("seat:3:main");
            for (int i = 0; i < 30; ++i) cm_tick(mod.m, kFrame);
            mod.out.clear();
            mod.tap("bet:deal");
        }
        state.ResumeTiming();
        // Steps 1 to 5 answer the hits, the last one the stand.
        ended = playRound(mod, server, frames, [&mod, &server] {
            mod.tap(server.next + 1 < server.steps.size() ? "play:hit" : "play:stand");
        });
        if (!ended) break;
    }
    if (!ended) state.SkipWithError("the round did not end");
    frameCounters(state, frames);
}
BENCHMARK(ProTableSevenCardRound)->Unit(benchmark::kMillisecond)->Iterations(3);

// Five seats, seats 1 and 3 split, every first hand insured, side-bet results for all.
std::string unfinishedDeal() {
    auto hand = [](int c1, int c2, int total, int index, int insurance) {
        return OrderedJson{{"betOnHand", 100}, {"cardSum", total}, {"cardSumAce1", 0}, {"cards", {c1, c2}},
                           {"handIndex", index}, {"handResult", -1}, {"initialBetOnHand", 100},
                           {"insuranceBet", insurance}};
    };
    OrderedJson seats = OrderedJson::array(), side = OrderedJson::array();
    for (int s = 1; s <= 5; ++s) {
        OrderedJson hands = OrderedJson::array({hand(7, 20, 15, 0, 50)});
        if (s == 1 || s == 3) hands.push_back(hand(46, 3, 12, 1, 0));
        seats.push_back({{"seatNo", s}, {"playerName", "player"}, {"handInfo", hands}});
        side.push_back({{"seatNo", s}, {"dealerPairWinAmount", 0}, {"playerPairWinAmount", 0}, {"plusThreeWinAmount", 0},
                        {"pairSideBetResultIdentifier", -1}, {"plusThreeSideBetResultIdentifier", -1}});
    }
    return OrderedJson{{"type", "message"},
                       {"args", {{"messageType", "NewGameResponse"},
                                 {"data", {{"gameSequenceId", "restore"}, {"dealerCardInfo", {13, -1}},
                                           {"dealerCardSum", 11}, {"currentSeatNumber", 1}, {"gameData", seats},
                                           {"sideBetResult", side}}}}}}
        .dump();
}

void UnfinishedRoundRebuild(benchmark::State &state) {
    const std::string deal = unfinishedDeal();
    auto load = OrderedJson::parse(readText(kContent / "resources" / kGame / "JSONs/GameInfo.json"));
    load["args"]["hasUnfinishedGame"] = true;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Module mod;
            mod.road(load.dump());
            for (int s = 1; s <= 5; ++s)
                mod.send(R"({"type":"message","args":{"messageType":"PlayerBetNotify","data":{"seatNo":)" +
                         std::to_string(s) + R"(,"bet":100,"playerSideBet":100,"plusThreeBet":100}}})");
            cm_tick(mod.m, kFrame);
            GameManager *gm = GameManager::instance();
            if (!gm) std::abort();
            state.ResumeTiming();
            gm->messageFromNative(deal);
            state.PauseTiming();
            auto *am = AnimationManager::Instance();
            Hand *first = am ? am->ActiveHand(1) : nullptr;
            if (!first || !first->splithandInstance || am->activeHandsList.size() < 5) {
                state.SkipWithError("the round was not rebuilt");
                break;
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(UnfinishedRoundRebuild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
