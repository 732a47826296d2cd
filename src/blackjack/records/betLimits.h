#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One entry of the stake levels: entry 2k is level k's main-bet limit, 2k+1 its side-bet limit (cents).
struct betLimits {
    std::optional<std::string> betType;
    std::int32_t betId = 0;
    double minBet = 0;
    double maxBet = 0;
    std::vector<std::int32_t> betsArray;
    std::int32_t msgNumber = 0;

    template <class S, class F> static void fields(S &s, F &&f) {
        f("betType", s.betType);
        f("betId", s.betId);
        f("minBet", s.minBet);
        f("maxBet", s.maxBet);
        f("betsArray", s.betsArray);
        f("msgNumber", s.msgNumber);
    }
};
