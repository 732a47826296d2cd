// A slider blackjack round with a split, stepped at 60 frames a second of simulated time (goal: the
// worst frame under 1.7 ms), a language change with an alert and the result line open, and the
// rebuild of an unfinished split game with side bets.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "sliderblackjack/SBJBlackJackManager.h"

namespace {

struct NullHost : SBJHost {
    void SendMessageToHub(const std::string &) override {}
    void SendGameState(std::string_view) override {}
    void SendStatus(std::string_view) override {}
    void UnloadGame() override {}
};

OrderedJson Reply(const char *data) {
    OrderedJson a = OrderedJson::object();
    a["data"] = OrderedJson::parse(data);
    return a;
}

GameInfo Load() {
    GameInfo g;
    g.args.positionalParamters = {10, 50, 100, 500, 2500, 10000};
    g.args.minBetAmount = 100;
    g.args.maxBetAmount = 100000;
    g.args.accountBalance = 1000000;
    g.args.gameCurrencyDetails.symbol = "$";
    return g;
}

// This thread's CPU time in nanoseconds: a frame's own cost, not the time other programs on a shared
// machine take from it.
double CpuNow() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// Runs one split round; returns the worst frame in nanoseconds of CPU time.
double SplitRound(SBJBlackJackManager &m) {
    double worst = 0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            const double t0 = CpuNow();
            m.Advance(1.0 / 60);
            worst = std::max(worst, CpuNow() - t0);
        }
    };
    auto reply = [&](const char *type, const char *data) {
        const double t0 = CpuNow();
        m.ExecuteMessageFromHUB(type, Reply(data));
        worst = std::max(worst, CpuNow() - t0);
    };
    m.ChipButtonAction(2);
    m.BetButtonAction(SBJBlackJackManager::Spot::Main);
    m.BetButtonAction(SBJBlackJackManager::Spot::Pair);
    frames(30);
    m.DealButton();
    reply("NewGameResponse", R"({"dealerCardInfo":[13,-1],"gameData":[{"seatNo":1,"handInfo":[{"cards":[7,20],"cardSum":16}]}]})");
    frames(100);
    reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[3,4,8]})");
    m.SplitAction();
    frames(30);
    reply("currentHandData", R"({"currentHandData":[{"seatNo":1,"handInfo":[{"cards":[7,3],"cardSum":12},{"cards":[20,1],"cardSum":10}]}]})");
    reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":0,"enabaledOptionIds":[3,4]})");
    frames(60);
    m.StandButton();
    reply("MPGameOption", R"({"seatNo":1,"currentHandIndex":1,"enabaledOptionIds":[3,4]})");
    m.StandButton();
    reply("BJSetCards", R"({"cards":[13,44,27,48],"cardCount":25})");
    reply("MPBJGameResult", R"({"dealerBust":true,"resultType":2,"playerHandsPayoffData":[{"seatNumber":1,"playerHandInfo":[{"handResult":6,"winOnHand":400},{"handResult":6,"winOnHand":400}]}]})");
    reply("SetBet", R"({"balance":1000400})");
    frames(240);
    reply("GameOver", "{}");
    m.NewStakeButtonAction();
    frames(60);
    return worst;
}

void BM_SplitRoundAt60Fps(benchmark::State &state) {
    NullHost host;
    SBJBlackJackManager m{host, "zudsliderblackjack"};
    GameInfo g = Load();
    m.Start(&g);
    m.Advance(1);
    double worst = 0;
    for (auto _ : state)
        worst = std::max(worst, SplitRound(m));
    state.counters["worst_frame_ms"] = worst / 1e6;
}
BENCHMARK(BM_SplitRoundAt60Fps)->Unit(benchmark::kMillisecond);

void BM_LanguageChangeWithAlertAndResultLine(benchmark::State &state) {
    NullHost host;
    SBJBlackJackManager m{host, "zudsliderblackjack", [](const std::string &k) { return k + " #.# ###"; }};
    GameInfo g = Load();
    m.Start(&g);
    m.Advance(1);
    m.ChipButtonAction(5);
    for (int i = 0; i < 20; ++i)
        m.BetButtonAction(SBJBlackJackManager::Spot::Main);   // ends on the maximum alert
    m.table._last_localised_result_key = "popup_you_win";
    m.table._last_localised_result_value = "\n$6.00";
    for (auto _ : state) {
        m.OnLanguageChange();
        benchmark::DoNotOptimize(m.table.popup.text);
    }
}
BENCHMARK(BM_LanguageChangeWithAlertAndResultLine);

// The replay of an unfinished game: the side-bet notices, then a split hand rebuilt at once.
void BM_UnfinishedSplitRebuild(benchmark::State &state) {
    NullHost host;
    GameInfo g = Load();
    g.args.hasUnfinishedGame = true;
    const OrderedJson player = Reply(R"({"seatNo":1,"bet":300,"playerSideBet":100,"plusThreeBet":0})");
    const OrderedJson dealer = Reply(R"({"dealerSideBet":50})");
    const OrderedJson replay = Reply(
        R"({"dealerCardInfo":[45,-1],"dealerCardSum":7,"gameData":[{"seatNo":1,"handInfo":[)"
        R"({"cards":[7,22],"cardSum":18,"handIndex":0,"betOnHand":300},{"cards":[20,4],"cardSum":13,"handIndex":1,"betOnHand":300}]}]})");
    for (auto _ : state) {
        state.PauseTiming();
        SBJBlackJackManager m{host, "zudsliderblackjack"};
        m.Start(&g);
        state.ResumeTiming();
        m.ExecuteMessageFromHUB("PlayerBetNotify", player);
        m.ExecuteMessageFromHUB("DealerBetNotify", dealer);
        m.ExecuteMessageFromHUB("NewGameResponse", replay);
        m.Advance(1.1);
        benchmark::DoNotOptimize(m.table.totalBetValue);
    }
}
BENCHMARK(BM_UnfinishedSplitRebuild)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
